"""What the bench set makers share: full boards and the uniqueness test
through vorlan-bench."""
import subprocess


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
