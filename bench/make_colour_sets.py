#!/usr/bin/env python3
"""Makes colour-group boards with random colour maps: a random full board,
then COLOURS colours of nine cells each, one cell of every value anywhere on
the board (not one per box as the template has), the givens thinned one at a
time in a shuffled order while a level-3 solve by vorlan-bench still finds
the board unique.

usage: bench/make_colour_sets.py VORLAN_BENCH COUNT SEED OUTPUT [COLOURS]
(bench/data/variant_colour_random.dat: 40 boards, seed 20270105, 5 colours)
"""
import os
import random
import subprocess
import sys
import tempfile


def full_board(rng):
    g = [0] * 81

    def fits(i, v):
        r, c = divmod(i, 9)
        for k in range(9):
            if g[r * 9 + k] == v or g[k * 9 + c] == v:
                return False
        br, bc = r // 3 * 3, c // 3 * 3
        return all(g[(br + a) * 9 + bc + b] != v for a in range(3) for b in range(3))

    def fill(i):
        if i == 81:
            return True
        values = list(range(1, 10))
        rng.shuffle(values)
        for v in values:
            if fits(i, v):
                g[i] = v
                if fill(i + 1):
                    return True
                g[i] = 0
        return False

    fill(0)
    return g


def record(number, givens, colours):
    rows = lambda cells: ''.join(''.join('%3d' % cells[r * 9 + c] for c in range(9)) + '\n' for r in range(9))
    return 'sudokur %03d\n9 9\n' % number + rows(givens) + rows(colours)


def unique(bench, path, givens, colours):
    with open(path, 'w') as f:
        f.write(record(1, givens, colours))
    out = subprocess.run([bench, '--level', '3', path], capture_output=True, text=True, check=True).stdout
    return out.split()[2] == '1'


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    bench, count, seed, output = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    ncolours = int(sys.argv[5]) if len(sys.argv) == 6 else 5
    rng = random.Random(seed)
    records = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'one.dat')
        for number in range(1, count + 1):
            solution = full_board(rng)
            colours = [0] * 81
            for colour in range(1, ncolours + 1):
                for v in range(1, 10):
                    free = [i for i in range(81) if solution[i] == v and colours[i] == 0]
                    colours[rng.choice(free)] = colour
            givens = solution[:]
            order = list(range(81))
            rng.shuffle(order)
            for i in order:
                v, givens[i] = givens[i], 0
                if not unique(bench, path, givens, colours):
                    givens[i] = v
            records.append(record(number, givens, colours))
            print(number, sum(1 for v in givens if v), file=sys.stderr)
    with open(output, 'w') as f:
        f.write(''.join(records))


if __name__ == '__main__':
    main()
