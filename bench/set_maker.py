"""What the bench set makers share: full boards, the uniqueness test
through vorlan-bench and the thinning of boards with a second grid."""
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


def unique(bench, path, text):
    """Whether vorlan-bench solves the one record text, written to path, at
    level 3 with one solution."""
    with open(path, 'w') as f:
        f.write(text)
    out = subprocess.run([bench, '--level', '3', path], capture_output=True, text=True, check=True).stdout
    return out.split()[2] == '1'


def grid_rows(cells):
    """A 9 x 9 grid as a record writes it."""
    return ''.join(''.join('%3d' % cells[r * 9 + c] for c in range(9)) + '\n' for r in range(9))


def thinned_sets_main(doc, letter, default_extra, draw):
    """The main of a maker of boards with a second grid (colours, couples):
    VORLAN_BENCH COUNT SEED OUTPUT [EXTRA]. For each board a random full
    board, its second grid from draw(rng, solution, extra), then the givens
    thinned one at a time in a shuffled order while the board stays unique."""
    if len(sys.argv) not in (5, 6):
        sys.exit(doc)
    bench, count, seed, output = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    extra = int(sys.argv[5]) if len(sys.argv) == 6 else default_extra
    record = lambda number, givens, second: 'sudoku%s %03d\n9 9\n' % (letter, number) + grid_rows(givens) + grid_rows(second)
    rng = random.Random(seed)
    records = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'one.dat')
        for number in range(1, count + 1):
            solution = full_board(rng)
            second = draw(rng, solution, extra)
            givens = solution[:]
            order = list(range(81))
            rng.shuffle(order)
            for i in order:
                v, givens[i] = givens[i], 0
                if not unique(bench, path, record(1, givens, second)):
                    givens[i] = v
            records.append(record(number, givens, second))
            print(number, sum(1 for v in givens if v), file=sys.stderr)
    with open(output, 'w') as f:
        f.write(''.join(records))
