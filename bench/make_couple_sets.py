#!/usr/bin/env python3
"""Makes parity-couple boards: a random full board, COUPLES couples of
neighbouring cells of different parity (each cell in one couple at most),
the givens thinned one at a time in a shuffled order while a level-3 solve
by vorlan-bench still finds the board unique.

usage: bench/make_couple_sets.py VORLAN_BENCH COUNT SEED OUTPUT [COUPLES]
(bench/data/variant_couples.dat: 40 boards, seed 20270106, 20 couples)
"""
import os
import random
import sys
import tempfile

from set_maker import full_board, unique


def record(number, givens, couples):
    rows = lambda cells: ''.join(''.join('%3d' % cells[r * 9 + c] for c in range(9)) + '\n' for r in range(9))
    return 'sudokup %03d\n9 9\n' % number + rows(givens) + rows(couples)


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    bench, count, seed, output = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    want = int(sys.argv[5]) if len(sys.argv) == 6 else 20
    rng = random.Random(seed)
    records = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'one.dat')
        for number in range(1, count + 1):
            solution = full_board(rng)
            # 1: the partner is to the right, 2: below.
            couples = [0] * 81
            taken = [False] * 81
            made = 0
            for i in rng.sample(range(81), 81):
                if made == want:
                    break
                r, c = divmod(i, 9)
                sides = [(1, i + 1)] if c < 8 else []
                if r < 8:
                    sides.append((2, i + 9))
                rng.shuffle(sides)
                for kind, j in sides:
                    if not taken[i] and not taken[j] and solution[i] % 2 != solution[j] % 2:
                        couples[i] = kind
                        taken[i] = taken[j] = True
                        made += 1
                        break
            givens = solution[:]
            order = list(range(81))
            rng.shuffle(order)
            for i in order:
                v, givens[i] = givens[i], 0
                if not unique(bench, path, record(1, givens, couples)):
                    givens[i] = v
            records.append(record(number, givens, couples))
            print(number, sum(1 for v in givens if v), file=sys.stderr)
    with open(output, 'w') as f:
        f.write(''.join(records))


if __name__ == '__main__':
    main()
