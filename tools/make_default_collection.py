#!/usr/bin/env python3
"""Builds the shipped default collection data/divovu4.zod and its answer file
data/divovu4.zos from the first 100 puzzles of bench/data/qqwing_expert_1000.txt.
Both are stored scrambled with the byte named in files/scramble.h."""
import pathlib
import re

root = pathlib.Path(__file__).resolve().parent.parent
key = int(re.search(r"kScrambleByte = (0x[0-9A-Fa-f]+)", (root / "files/scramble.h").read_text()).group(1), 16)


def solve(cells):
    """Plain backtracking with the most constrained cell first; returns (solution, count up to 2)."""
    rows = [set() for _ in range(9)]
    cols = [set() for _ in range(9)]
    boxes = [set() for _ in range(9)]
    for i, v in enumerate(cells):
        if v:
            rows[i // 9].add(v), cols[i % 9].add(v), boxes[(i // 27) * 3 + (i % 9) // 3].add(v)
    found = []

    def go():
        best, options = None, None
        for i, v in enumerate(cells):
            if v == 0:
                opts = [d for d in range(1, 10)
                        if d not in rows[i // 9] and d not in cols[i % 9] and d not in boxes[(i // 27) * 3 + (i % 9) // 3]]
                if best is None or len(opts) < len(options):
                    best, options = i, opts
                    if not opts:
                        return
        if best is None:
            found.append(list(cells))
            return
        r, c, b = best // 9, best % 9, (best // 27) * 3 + (best % 9) // 3
        for d in options:
            cells[best] = d
            rows[r].add(d), cols[c].add(d), boxes[b].add(d)
            go()
            rows[r].discard(d), cols[c].discard(d), boxes[b].discard(d)
            cells[best] = 0
            if len(found) > 1:
                return

    go()
    return (found[0] if found else None), len(found)


def record(no, values):
    text = "sudoku %03d\n9 9\n" % no
    for r in range(9):
        text += " ".join("%2d" % v for v in values[r * 9:r * 9 + 9]) + "\n"
    return text


puzzles = (root / "bench/data/qqwing_expert_1000.txt").read_text().split()
problems, answers = "", ""
no = 0
for line in puzzles:
    cells = [int(c) if c.isdigit() else 0 for c in line[:81]]
    solution, count = solve(list(cells))
    if count != 1:
        continue
    no += 1
    problems += record(no, cells)
    answers += record(no, solution)
    if no == 100:
        break

scramble = lambda s: bytes(b ^ key for b in s.encode("ascii"))
(root / "data/divovu4.zod").write_bytes(scramble(problems))
(root / "data/divovu4.zos").write_bytes(scramble(answers))
print("wrote", no, "problems")
