#!/usr/bin/env python3
"""Makes colour-group boards with random colour maps: a random full board,
then COLOURS colours of nine cells each, one cell of every value anywhere on
the board (not one per box as the template has), the givens thinned one at a
time in a shuffled order while a level-3 solve by vorlan-bench still finds
the board unique.

usage: bench/make_colour_sets.py VORLAN_BENCH COUNT SEED OUTPUT [COLOURS]
(bench/data/variant_colour_random.dat: 40 boards, seed 20270105, 5 colours)
"""
from set_maker import thinned_sets_main


def colours(rng, solution, ncolours):
    """COLOURS colours of nine cells, one cell of every value each."""
    grid = [0] * 81
    for colour in range(1, ncolours + 1):
        for v in range(1, 10):
            free = [i for i in range(81) if solution[i] == v and grid[i] == 0]
            grid[rng.choice(free)] = colour
    return grid


if __name__ == '__main__':
    thinned_sets_main(__doc__, 'r', 5, colours)
