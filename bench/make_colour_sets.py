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
import sys
import tempfile

from set_maker import full_board, unique


def record(number, givens, colours):
    rows = lambda cells: ''.join(''.join('%3d' % cells[r * 9 + c] for c in range(9)) + '\n' for r in range(9))
    return 'sudokur %03d\n9 9\n' % number + rows(givens) + rows(colours)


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
                if not unique(bench, path, record(1, givens, colours)):
                    givens[i] = v
            records.append(record(number, givens, colours))
            print(number, sum(1 for v in givens if v), file=sys.stderr)
    with open(output, 'w') as f:
        f.write(''.join(records))


if __name__ == '__main__':
    main()
