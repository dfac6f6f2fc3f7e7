#!/usr/bin/env python3
"""Makes killer boards with few cages: a random full board split into one-cell
cages, then TRIES times two neighbouring cages whose values differ merged
into one of at most MAXSIZE cells, kept while a level-3 solve by
vorlan-bench still finds the board unique. No givens.

usage: bench/make_killer_sets.py VORLAN_BENCH COUNT SEEDS OUTPUT [MAXSIZE [TRIES]]
COUNT boards from each of the seeds (separated by commas), numbered on.
(bench/data/variant_killer_merged.dat: 10 boards each of seeds 20270101 and
20270102, cages of at most 6 cells, 400 tries)
"""
import os
import random
import sys
import tempfile

from set_maker import full_board, unique


def record(number, solution, cage):
    totals = [0] * 81
    cells = {}
    for i in range(81):
        cells.setdefault(cage[i], []).append(i)
    for members in cells.values():
        totals[min(members)] = sum(solution[i] for i in members)
    below = [1 if i // 9 == 8 or cage[i] != cage[i + 9] else 0 for i in range(81)]
    right = [1 if i % 9 == 8 or cage[i] != cage[i + 1] else 0 for i in range(81)]
    rows = lambda values: ''.join(''.join('%3d' % values[r * 9 + c] for c in range(9)) + '\n' for r in range(9))
    return 'sudokuk %03d\n9 9\n' % number + rows(totals) + rows(below) + rows(right)


def main():
    if len(sys.argv) not in (5, 6, 7):
        sys.exit(__doc__)
    bench, count, output = sys.argv[1], int(sys.argv[2]), sys.argv[4]
    seeds = [int(s) for s in sys.argv[3].split(',')]
    maxsize = int(sys.argv[5]) if len(sys.argv) > 5 else 6
    tries = int(sys.argv[6]) if len(sys.argv) > 6 else 400
    records = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'one.dat')
        for number in range(1, count * len(seeds) + 1):
            if (number - 1) % count == 0:
                rng = random.Random(seeds[(number - 1) // count])
            solution = full_board(rng)
            cage = list(range(81))
            for _ in range(tries):
                i = rng.randrange(81)
                r, c = divmod(i, 9)
                near = [j for j in (i - 9, i + 9, i - 1 if c else -1, i + 1 if c != 8 else -1)
                        if 0 <= j < 81 and cage[j] != cage[i]]
                if not near:
                    continue
                j = rng.choice(near)
                a = [k for k in range(81) if cage[k] == cage[i]]
                b = [k for k in range(81) if cage[k] == cage[j]]
                values = [solution[k] for k in a + b]
                if len(a) + len(b) > maxsize or len(set(values)) != len(values):
                    continue
                before = cage[:]
                for k in b:
                    cage[k] = cage[i]
                if not unique(bench, path, record(1, solution, cage)):
                    cage = before
            records.append(record(number, solution, cage))
            print(number, len(set(cage)), file=sys.stderr)
    with open(output, 'w') as f:
        f.write(''.join(records))


if __name__ == '__main__':
    main()
