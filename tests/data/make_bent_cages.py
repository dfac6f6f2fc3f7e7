#!/usr/bin/env python3
"""Makes bent_cages.txt: arithmetic-cage puzzles (rows and columns, no boxes)
with one staircase cage from the top-left corner whose values repeat and
which carries no operator ('?'): on 5 x 5 the five cells (1,1) (2,1) (2,2)
(3,2) (3,3) holding 1 2 1 2 1 (total 7), on 9 x 9 the seven cells on to
(4,4) holding 1 2 1 2 1 2 1 (total 10). The other cages are dominoes and
trominoes with their operators. Each puzzle is counted unique here.
Format as keen_cages.txt; '?' for the operator of a cage without one."""
import os
import random

here = os.path.dirname(os.path.abspath(__file__))


def stair(length):
    cells = [(1, 1)]
    while len(cells) < length:
        x, y = cells[-1]
        cells.append((x + 1, y) if len(cells) % 2 else (x, y + 1))
    return cells


def latin(n, fixed, rng):
    grid = {}
    grid.update(fixed)
    order = [(x, y) for y in range(1, n + 1) for x in range(1, n + 1) if (x, y) not in fixed]

    def ok(x, y, v):
        return all(grid.get((i, y)) != v for i in range(1, n + 1)) and all(grid.get((x, j)) != v for j in range(1, n + 1))

    def fill(i):
        if i == len(order):
            return True
        x, y = order[i]
        vals = list(range(1, n + 1))
        rng.shuffle(vals)
        for v in vals:
            if ok(x, y, v):
                grid[(x, y)] = v
                if fill(i + 1):
                    return True
                del grid[(x, y)]
        return False

    return grid if fill(0) else None


def result(op, vals):
    if op == "+":
        return sum(vals)
    if op == "*":
        p = 1
        for v in vals:
            p *= v
        return p
    a, b = max(vals), min(vals)
    if op == "-":
        return a - b
    return a // b if a % b == 0 else None


def holds(op, total, vals, missing, n):
    if missing:
        if op == "+":
            return sum(vals) + missing <= total <= sum(vals) + missing * n
        if op == "*":
            p = 1
            for v in vals:
                p *= v
            return total % p == 0
        return True
    if op == "?":
        return any(result(o, vals) == total for o in "+*-/" if o in "+*" or len(vals) == 2)
    return result(op, vals) == total


def count(n, cages, limit=2):
    """Solutions of the cage puzzle up to limit, by backtracking."""
    cage_of = {}
    for i, c in enumerate(cages):
        for cell in c["cells"]:
            cage_of[cell] = i
    grid = {}
    cells = [(x, y) for y in range(1, n + 1) for x in range(1, n + 1)]
    found = [0]

    def cand(x, y):
        used = {grid.get((i, y)) for i in range(1, n + 1)} | {grid.get((x, j)) for j in range(1, n + 1)}
        out = []
        c = cages[cage_of[(x, y)]]
        for v in range(1, n + 1):
            if v in used:
                continue
            grid[(x, y)] = v
            vals = [grid[p] for p in c["cells"] if p in grid]
            if holds(c["op"], c["total"], vals, len(c["cells"]) - len(vals), n):
                out.append(v)
            del grid[(x, y)]
        return out

    def go():
        if found[0] >= limit:
            return
        best, bc = None, None
        for cell in cells:
            if cell in grid:
                continue
            cs = cand(*cell)
            if best is None or len(cs) < len(bc):
                best, bc = cell, cs
                if not cs:
                    return
        if best is None:
            found[0] += 1
            return
        for v in bc:
            grid[best] = v
            go()
            del grid[best]

    go()
    return found[0]


def make(n, length, rng):
    st = stair(length)
    fixed = {c: (1 if i % 2 == 0 else 2) for i, c in enumerate(st)}
    while True:
        grid = latin(n, fixed, rng)
        if grid is None:
            continue
        cages = [{"cells": st, "op": "?", "total": sum(fixed.values())}]
        taken = set(st)
        for y in range(1, n + 1):
            for x in range(1, n + 1):
                if (x, y) in taken:
                    continue
                cells = [(x, y)]
                taken.add((x, y))
                want = rng.choice([2, 2, 2, 3])
                while len(cells) < want:
                    nb = [(a + dx, b + dy) for a, b in cells for dx, dy in ((1, 0), (0, 1))
                          if 1 <= a + dx <= n and 1 <= b + dy <= n and (a + dx, b + dy) not in taken]
                    if not nb:
                        break
                    c = rng.choice(nb)
                    cells.append(c)
                    taken.add(c)
                vals = [grid[c] for c in cells]
                if len(cells) == 1:
                    op = "+"
                elif len(cells) == 2:
                    op = rng.choice([o for o in "+-*/" if result(o, vals) is not None])
                else:
                    op = rng.choice("+*")
                cages.append({"cells": cells, "op": op, "total": result(op, vals)})
        if count(n, cages) == 1:
            return grid, cages


def line(n, grid, cages):
    ids = {}
    for i, c in enumerate(cages):
        for cell in c["cells"]:
            ids[cell] = i
    cells = ",".join(str(ids[(x, y)]) for y in range(1, n + 1) for x in range(1, n + 1))
    clues = ",".join("%s%d" % (c["op"], c["total"]) for c in cages)
    sol = "".join(str(grid[(x, y)]) for y in range(1, n + 1) for x in range(1, n + 1))
    return "%d %s %s %s" % (n, cells, clues, sol)


rng = random.Random(25)
out = ["# Arithmetic-cage puzzles with a staircase cage of repeated values and no operator (made by make_bent_cages.py).",
       "# Format of keen_cages.txt; '?' is a cage without an operator. Each counted unique when made."]
for n, length in ((5, 5), (9, 7)):
    grid, cages = make(n, length, rng)
    out.append(line(n, grid, cages))
open(os.path.join(here, "bent_cages.txt"), "w").write("\n".join(out) + "\n")
