#!/usr/bin/env python3
"""Makes outside_killer.dat: killer puzzles of ../killer_cages.txt (made by
sgt-solo) written in the outside site's text form that the killer converter
reads: a title line, a size line, then the cage totals (the total at the
first cell of each cage in reading order, 0 elsewhere), the cage numbers
(from 1) and the solution, each as rows of numbers. A 6 x 6 record stands
between them; the converter reads it over."""
import os

here = os.path.dirname(os.path.abspath(__file__))
rows = [l.split() for l in open(os.path.join(here, "..", "killer_cages.txt")) if not l.startswith("#")]


def record(title, n, cages, totals, solution):
    out = [title, "%d %d" % (n, n)]
    seen = set()
    tot = []
    for i, c in enumerate(cages):
        tot.append(totals[c] if c not in seen else 0)
        seen.add(c)
    for grid, width in ((tot, 3), ([c + 1 for c in cages], 3), (solution, 2)):
        for y in range(n):
            out.append("".join("%*d" % (width, v) for v in grid[y * n:(y + 1) * n]).lstrip())
    return out


lines = [" Killer puzzles of an outside site (made by sgt-solo), one record per puzzle"]
for k, (title, pick) in enumerate((("sudokuk 001 solo", 0), ("sudokuk 003 solo", 1)), 1):
    n, cages, clues, sol = rows[pick]
    cages = [int(c) for c in cages.split(",")]
    totals = [int(t[1:]) for t in clues.split(",")]
    lines += record(title, int(n), cages, totals, [int(ch) for ch in sol])
    lines.append("")
    if k == 1:
        # A 6 x 6 killer (3 x 2 boxes): dominoes along each row.
        sol6 = [1, 2, 3, 4, 5, 6, 4, 5, 6, 1, 2, 3, 2, 3, 1, 5, 6, 4, 5, 6, 4, 2, 3, 1, 3, 1, 2, 6, 4, 5, 6, 4, 5, 3, 1, 2]
        cages6 = [i // 2 for i in range(36)]
        totals6 = [sol6[2 * c] + sol6[2 * c + 1] for c in range(18)]
        lines += record("sudokuk 002 six", 6, cages6, totals6, sol6)
        lines.append("")
open(os.path.join(here, "outside_killer.dat"), "w").write("\n".join(lines))
