#!/usr/bin/env python3
"""Makes parity-couple boards: a random full board, COUPLES couples of
neighbouring cells of different parity (each cell in one couple at most),
the givens thinned one at a time in a shuffled order while a level-3 solve
by vorlan-bench still finds the board unique.

usage: bench/make_couple_sets.py VORLAN_BENCH COUNT SEED OUTPUT [COUPLES]
(bench/data/variant_couples.dat: 40 boards, seed 20270106, 20 couples)
"""
from set_maker import thinned_sets_main


def couples(rng, solution, want):
    """Couples of neighbours of different parity, each cell in one at most:
    1 the partner is to the right, 2 below."""
    grid = [0] * 81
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
                grid[i] = kind
                taken[i] = taken[j] = True
                made += 1
                break
    return grid


if __name__ == '__main__':
    thinned_sets_main(__doc__, 'p', 20, couples)
