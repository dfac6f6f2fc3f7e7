#!/usr/bin/env python3
"""Boards with wrong values: what the answer check meets when the player has
entered a value that is not the answer's. Each board of a collection, COPIES
times, with WRONG empty cells given a value other than their answer's, so
that no solution is left.

usage: make_wrong_values.py SET ANSWERS OUT COPIES WRONG
  SET      a collection of single grids (values, or values with marks
           between them: an n x n board written (2n - 1) x (2n - 1))
  ANSWERS  vorlan-bench --level 3 SET: the answer is the fifth column
  OUT      the collection written

bench/data/variant_consecutive_wrong.dat is
  make_wrong_values.py bench/data/variant_consecutive.dat ANSWERS OUT 2 1
"""
import random
import sys

src, ans, dst, copies, wrong = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
random.seed(5)
answers = [l.split()[4] for l in open(ans) if len(l.split()) > 5]
records, cur = [], []
for line in open(src).read().split('\n'):
    if line.startswith('sudoku') and cur:
        records.append(cur)
        cur = []
    if line:
        cur.append(line)
if cur:
    records.append(cur)
if len(records) != len(answers):
    sys.exit('%d boards, %d answers' % (len(records), len(answers)))
out, count = [], 0
for record, answer in zip(records, answers):
    side = int(record[1].split()[0])
    n = int(len(answer) ** 0.5 + 0.5)
    if n * n != len(answer) or side not in (n, 2 * n - 1):
        sys.exit('%s: a board of side %d, an answer of %d cells' % (record[0], side, len(answer)))
    step = 1 if side == n else 2  # marks stand between the cells
    grid = [l.split() for l in record[2:2 + side]]
    empty = [(y, x) for y in range(n) for x in range(n) if grid[y * step][x * step] == '0']
    for _ in range(copies):
        g = [row[:] for row in grid]
        for (y, x) in random.sample(empty, wrong):
            right = int(answer[y * n + x], 36)
            g[y * step][x * step] = str(random.choice([v for v in range(1, n + 1) if v != right]))
        count += 1
        out.append(record[0].split()[0] + ' %03d' % (count % 1000))
        out.append(record[1])
        out += [' '.join('%2s' % v for v in row) for row in g]
        out += record[2 + side:]
open(dst, 'w').write('\n'.join(out) + '\n')
print(count)
