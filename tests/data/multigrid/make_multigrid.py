#!/usr/bin/env python3
"""Makes the multi-grid fixtures in this folder: a solution by randomised
backtracking, then givens removed while the board stays solvable by singles
(or, for the board of several solutions, while two of them stay reachable).
samurai_hard.txt was then cut from samurai_singles.txt by removing givens
while the test support's brute-force counter still found one solution, and
compound_consecutive.txt was made with that counter too (a shuffled first
solution, its marks, then givens removed while it stays unique)."""
import random, sys

class Board:
    def __init__(self, nx, ny):
        self.nx, self.ny = nx, ny
        self.dom = {}        # cell -> max value
        self.units = []      # lists of cells; each holds 1..len exactly once
        self.parity = {}     # cell -> 0 even / 1 odd
    def add_grid(self, x0, y0, n, bw, bh, diag=False):
        cells = [(x0 + j, y0 + i) for i in range(n) for j in range(n)]
        for c in cells:
            self.dom[c] = min(self.dom.get(c, n), n)
        for i in range(n):
            self.units.append([(x0 + j, y0 + i) for j in range(n)])
            self.units.append([(x0 + i, y0 + j) for j in range(n)])
        for by in range(n // bh):
            for bx in range(n // bw):
                self.units.append([(x0 + bx * bw + dx, y0 + by * bh + dy) for dy in range(bh) for dx in range(bw)])
        if diag:
            self.units.append([(x0 + i, y0 + i) for i in range(n)])
            self.units.append([(x0 + n - 1 - i, y0 + i) for i in range(n)])
    def finish(self):
        self.cells = sorted(self.dom)
        self.uof = {c: [] for c in self.cells}
        for u, unit in enumerate(self.units):
            for c in unit:
                self.uof[c].append(u)
        self.peers = {c: set() for c in self.cells}
        for unit in self.units:
            for c in unit:
                self.peers[c].update(unit)
        for c in self.cells:
            self.peers[c].discard(c)
    def allowed(self, c, val):
        m = set(range(1, self.dom[c] + 1))
        if c in self.parity:
            m = {v for v in m if v % 2 == (1 if self.parity[c] else 0)}
        for p in self.peers[c]:
            if val.get(p):
                m.discard(val[p])
        return m
    def solve(self, val, limit=1, rng=None, out=None):
        """Counts solutions up to limit; the first is appended to out."""
        best, bm = None, None
        for c in self.cells:
            if val.get(c):
                continue
            m = self.allowed(c, val)
            if best is None or len(m) < len(bm):
                best, bm = c, m
                if len(m) <= 1:
                    break
        if best is None:
            if out is not None and not out:
                out.append(dict(val))
            return 1
        vals = sorted(bm)
        if rng:
            rng.shuffle(vals)
        n = 0
        for v in vals:
            val[best] = v
            n += self.solve(val, limit - n, rng, out)
            val[best] = 0
            if n >= limit:
                break
        return n
    def singles(self, givens):
        if not hasattr(self, 'idx'):
            self.idx = {c: i for i, c in enumerate(self.cells)}
            self.pl = [[self.idx[p] for p in self.peers[c]] for c in self.cells]
            self.ul = [[self.idx[c] for c in u] for u in self.units]
            self.base = []
            for c in self.cells:
                m = 0
                for v in range(1, self.dom[c] + 1):
                    if c in self.parity and v % 2 != (1 if self.parity[c] else 0):
                        continue
                    m |= 1 << v
                self.base.append(m)
        n = len(self.cells)
        cand = list(self.base)
        val = [0] * n
        todo = []
        for c, v in givens.items():
            if v:
                todo.append((self.idx[c], v))
        def place(i, v):
            if val[i]:
                return val[i] == v
            if not cand[i] >> v & 1:
                return False
            val[i] = v
            cand[i] = 0
            bit = ~(1 << v)
            for p in self.pl[i]:
                cand[p] &= bit
            return True
        for i, v in todo:
            if not place(i, v):
                return False
        changed = True
        while changed:
            changed = False
            for i in range(n):
                if val[i]:
                    continue
                m = cand[i]
                if m == 0:
                    return False
                if m & (m - 1) == 0:
                    place(i, m.bit_length() - 1); changed = True
            for u in self.ul:
                k = len(u)
                seen = 0; once = 0; twice = 0
                for i in u:
                    if val[i]:
                        seen |= 1 << val[i]
                    else:
                        m = cand[i]
                        twice |= once & m
                        once |= m
                for v in range(1, k + 1):
                    b = 1 << v
                    if seen & b:
                        continue
                    if not once & b:
                        return False
                    if not twice & b:
                        for i in u:
                            if not val[i] and cand[i] & b:
                                if not place(i, v):
                                    return False
                                changed = True
                                break
        return all(val)

def reduce(b, sol, rng, keep=lambda g: True, fraction=1.0):
    givens = dict(sol)
    order = list(b.cells)
    rng.shuffle(order)
    order = order[: int(len(order) * fraction)]
    for c in order:
        v = givens[c]
        givens[c] = 0
        if not (b.singles(givens) and keep(givens)):
            givens[c] = v
    return givens

def rows(b, val, hole='-'):
    out = []
    for y in range(1, b.ny + 1):
        r = ''
        for x in range(1, b.nx + 1):
            c = (x, y)
            if c not in b.dom:
                r += hole
            else:
                v = val.get(c, 0)
                r += '.' if not v else '0123456789abcdefg'[v]
        out.append(r)
    return out

def samurai():
    b = Board(21, 21)
    for x0, y0 in [(1, 1), (13, 1), (1, 13), (13, 13), (7, 7)]:
        b.add_grid(x0, y0, 9, 3, 3)
    b.finish()
    return b

def clueless(t):
    b = Board(27, 27)
    for a in range(3):
        for bb in range(3):
            b.add_grid(9 * bb + 1, 9 * a + 1, 9, 3, 3)
    if t == 1:
        cell = lambda x, y: (3 * x - 1, 3 * y - 1)
    else:
        cell = lambda x, y: (9 * ((x - 1) // 3) + 3 + (x - 1) % 3 + 1, 9 * ((y - 1) // 3) + 3 + (y - 1) % 3 + 1)
    for i in range(1, 10):
        b.units.append([cell(j, i) for j in range(1, 10)])
        b.units.append([cell(i, j) for j in range(1, 10)])
    for by in range(3):
        for bx in range(3):
            b.units.append([cell(bx * 3 + dx, by * 3 + dy) for dy in range(1, 4) for dx in range(1, 4)])
    b.finish()
    return b

def write(path, head, b, puzzle, solution, extra=()):
    with open(path, 'w') as f:
        for h in head:
            f.write(h + '\n')
        f.write('cells\n')
        f.write('\n'.join(rows(b, puzzle)) + '\n')
        f.write('solution\n')
        f.write('\n'.join(rows(b, solution)) + '\n')
        for name, lines in extra:
            f.write(name + '\n' + '\n'.join(lines) + '\n')

def fill(b, rng):
    out = []
    assert b.solve({}, 1, rng, out) == 1
    return out[0]

def main():
    rng = random.Random(20261218)
    # Samurai solvable by singles.
    b = samurai()
    sol = fill(b, rng)
    g = reduce(b, sol, rng)
    write('samurai_singles.txt', ['samurai'], b, g, sol)
    # Samurai with two solutions: a rectangle in the top-left grid, outside the centre.
    for y1 in range(1, 7):
        for y2 in range(y1 + 1, 7):
            if (y1 - 1) // 3 != (y2 - 1) // 3: continue
            for x1 in range(1, 7):
                for x2 in range(x1 + 1, 7):
                    if (x1 - 1) // 3 == (x2 - 1) // 3: continue
                    if sol[(x1, y1)] == sol[(x2, y2)] and sol[(x2, y1)] == sol[(x1, y2)]:
                        rect = [(x1, y1), (x2, y1), (x1, y2), (x2, y2)]
                        break
                else: continue
                break
            else: continue
            break
        else: continue
        break
    alt = dict(sol)
    (a, bb) = (sol[rect[0]], sol[rect[1]])
    alt[rect[0]], alt[rect[3]], alt[rect[1]], alt[rect[2]] = bb, bb, a, a
    def both(gv):
        s1 = dict(gv); s1[rect[0]] = a
        s2 = dict(gv); s2[rect[0]] = bb
        return b.singles(s1) and b.singles(s2)
    g3 = dict(sol)
    for c in rect: g3[c] = 0
    order = list(b.cells); rng.shuffle(order)
    for c in order:
        if not g3[c]: continue
        v = g3[c]; g3[c] = 0
        if not both(g3): g3[c] = v
    write('samurai_two.txt', ['samurai'], b, g3, sol, [('other', rows(b, alt))])
    # Three-by-three, both kinds, solvable by singles.
    for t in (1, 2):
        b = clueless(t)
        sol = fill(b, rng)
        g = reduce(b, sol, rng)
        write('threebythree_%d.txt' % t, ['threebythree %d' % t], b, g, sol)
    # Compound "z": two 9x9 sharing a box and a 6x6 sharing a 3x2 box.
    b = Board(18, 19)
    subs = [(0, 1, 1, 9), (0, 7, 7, 9), (0, 13, 14, 6)]
    for k, x0, y0, n in subs:
        b.add_grid(x0, y0, n, 3, 3 if n == 9 else 2)
    b.finish()
    sol = fill(b, rng)
    g = reduce(b, sol, rng)
    write('compound_z.txt', ['type 18', 'nn9 2'] + ['sub %d %d %d %d' % s for s in subs], b, g, sol)
    # Variety "F": diagonal, colour, even and 6x6 sub-grids.
    b = Board(21, 19)
    subs = [(1, 1, 1, 9), (3, 7, 7, 9), (2, 13, 1, 9), (12, 13, 14, 6)]
    colour = {}
    for k, x0, y0, n in subs:
        b.add_grid(x0, y0, n, 3, 3 if n == 9 else 2, diag=(k == 1))
    x0, y0 = 7, 7
    rel = {(1, 1): 1, (0, 0): 2, (2, 2): 3, (0, 2): 4, (2, 0): 5}
    for (dx, dy), c in rel.items():
        unit = [(x0 + bx * 3 + dx, y0 + by * 3 + dy) for by in range(3) for bx in range(3)]
        b.units.append(unit)
        for cell in unit: colour[cell] = c
    b.finish()
    sol = fill(b, rng)
    even = {}
    for j in range(9):
        for i in range(9):
            even[(13 + j, 1 + i)] = 1 if sol[(13 + j, 1 + i)] % 2 == 0 else 0
    for c, e in even.items():
        b.parity[c] = 0 if e else 1
    g = reduce(b, sol, rng)
    crow = [''.join(str(colour.get((x, y), 0)) for x in range(1, b.nx + 1)) for y in range(1, b.ny + 1)]
    erow = [''.join(str(even[(x, y)]) if (x, y) in even else '-' for x in range(1, b.nx + 1)) for y in range(1, b.ny + 1)]
    write('compound_variety.txt', ['type 11'] + ['sub %d %d %d %d' % s for s in subs], b, g, sol,
          [('colour', crow), ('even', erow)])
    # Compound "a": two 12x12 sharing a 4x3 box.
    b = Board(20, 21)
    subs = [(0, 1, 1, 12), (0, 9, 10, 12)]
    for k, x0, y0, n in subs:
        b.add_grid(x0, y0, n, 4, 3)
    b.finish()
    sol = fill(b, rng)
    g = reduce(b, sol, rng)
    write('compound_a12.txt', ['type 16'] + ['sub %d %d %d %d' % s for s in subs], b, g, sol)

def irregular():
    """Variety board: a plain 9x9 and an irregular-block 9x9 sharing a box."""
    rng = random.Random(7)
    region = [[(y // 3) * 3 + x // 3 + 1 for x in range(9)] for y in range(9)]
    # Trade one cell between boxes 1|2, 5|6 and 7|8 along their border.
    for (ax, ay), (bx, by) in [((2, 0), (3, 2)), ((5, 3), (6, 5)), ((2, 6), (3, 8))]:
        region[ay][ax], region[by][bx] = region[by][bx], region[ay][ax]
    b = Board(15, 15)
    b.add_grid(1, 1, 9, 3, 3)
    x0 = y0 = 7
    cells = [(x0 + j, y0 + i) for i in range(9) for j in range(9)]
    for c in cells:
        b.dom[c] = 9
    for i in range(9):
        b.units.append([(x0 + j, y0 + i) for j in range(9)])
        b.units.append([(x0 + i, y0 + j) for j in range(9)])
    for r in range(1, 10):
        b.units.append([(x0 + j, y0 + i) for i in range(9) for j in range(9) if region[i][j] == r])
    b.finish()
    sol = fill(b, rng)
    g = reduce(b, sol, rng)
    regrows = []
    for y in range(1, 16):
        r = ''
        for x in range(1, 16):
            r += str(region[y - y0][x - x0]) if 0 <= x - x0 < 9 and 0 <= y - y0 < 9 else '-'
        regrows.append(r)
    write('compound_irregular.txt', ['type 11', 'sub 0 1 1 9', 'sub 7 7 7 9'], b, g, sol, [('regions', regrows)])

main()
irregular()
