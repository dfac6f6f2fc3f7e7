/*
 * Counts the solutions of a puzzle by exhaustive search, up to a limit. The builders describe the
 * puzzle in a Spec as units of different values, largest values per cell and givens. Count or
 * CountShuffled makes a Search from it, CountWith places and checks the givens, and Run fills the
 * rest by backtracking. The recursion works on one shared set of values and masks, so each Place
 * must be undone by Unplace. Valid checks each full grid against the Spec before it is counted.
 */
#include "support/brute.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace brute {

Spec Standard(int n, int boxw, int boxh) {
  Spec s;
  s.n = n;
  s.givens.assign(n * n, 0);
  for (int y = 1; y <= n; ++y) {
    std::vector<int> row;
    for (int x = 1; x <= n; ++x) row.push_back(s.Cell(x, y));
    s.alldiff.push_back(row);
  }
  for (int x = 1; x <= n; ++x) {
    std::vector<int> col;
    for (int y = 1; y <= n; ++y) col.push_back(s.Cell(x, y));
    s.alldiff.push_back(col);
  }
  // With a zero width or height there are only rows and columns, which leaves room for AddRegions
  // to supply the regions. For n = 6 and boxes 3 wide and 2 high, the loops make three bands of
  // two boxes.
  if (boxw > 0 && boxh > 0) {
    for (int by = 0; by < n / boxh; ++by)
      for (int bx = 0; bx < n / boxw; ++bx) {
        std::vector<int> box;
        for (int dy = 1; dy <= boxh; ++dy)
          for (int dx = 1; dx <= boxw; ++dx) box.push_back(s.Cell(bx * boxw + dx, by * boxh + dy));
        s.alldiff.push_back(box);
      }
  }
  return s;
}

// On an odd side both diagonals hold the centre cell, (5, 5) for n = 9, which is fine as the units
// are independent.
void AddDiagonals(Spec& s) {
  std::vector<int> d1, d2;
  for (int i = 1; i <= s.n; ++i) {
    d1.push_back(s.Cell(i, i));
    d2.push_back(s.Cell(i, s.n + 1 - i));
  }
  s.alldiff.push_back(d1);
  s.alldiff.push_back(d2);
}

// Cells belong together by letter alone, whether or not they touch. The map needs n rows of n
// characters, and the regions are added to the units s already has.
void AddRegions(Spec& s, const std::vector<std::string>& map) {
  std::vector<std::pair<char, std::vector<int>>> regions;
  for (int y = 1; y <= s.n; ++y)
    for (int x = 1; x <= s.n; ++x) {
      char c = map[y - 1][x - 1];
      auto it = std::find_if(regions.begin(), regions.end(), [&](auto& r) { return r.first == c; });
      if (it == regions.end()) {
        regions.push_back({c, {}});
        it = regions.end() - 1;
      }
      it->second.push_back(s.Cell(x, y));
    }
  for (auto& r : regions) s.alldiff.push_back(r.second);
}

namespace {

void AddGrid9(Spec& s, int x0, int y0) {
  for (int i = 0; i < 9; ++i) {
    std::vector<int> row, col, box;
    for (int j = 0; j < 9; ++j) {
      row.push_back(s.Cell(x0 + j, y0 + i));
      col.push_back(s.Cell(x0 + i, y0 + j));
      // i numbers the box and j the cell in it, both by rows. For i = 4 and j = 5 the cell is (x0
      // + 5, y0 + 4), in the middle box.
      box.push_back(s.Cell(x0 + i % 3 * 3 + j % 3, y0 + i / 3 * 3 + j / 3));
    }
    s.alldiff.push_back(row);
    s.alldiff.push_back(col);
    s.alldiff.push_back(box);
    for (int j = 0; j < 9; ++j) s.maxValue[s.Cell(x0 + j, y0 + i)] = 9;
  }
}

Spec Blank(int n) {
  Spec s;
  s.n = n;
  s.givens.assign(n * n, 0);
  // A cell outside every grid keeps the maximum 1. It can take just one value, so it does not
  // multiply the number of solutions.
  s.maxValue.assign(n * n, 1);
  return s;
}

}  // namespace

Spec Samurai() {
  Spec s = Blank(21);
  // Top left corners, counted from 1. The middle grid shares one box with each corner grid; that
  // box is entered as a unit twice, which changes nothing.
  const int origin[5][2] = {{1, 1}, {13, 1}, {1, 13}, {13, 13}, {7, 7}};
  for (const auto& o : origin) AddGrid9(s, o[0], o[1]);
  return s;
}

Spec ThreeByThree(int tenth) {
  Spec s = Blank(27);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) AddGrid9(s, 9 * b + 1, 9 * a + 1);
  // Maps a cell of the tenth grid to the board. With tenth 1 it takes the centre of each 3x3 box,
  // so (4, 1) is (11, 2); otherwise it takes the middle box of each 9x9 grid, so (4, 1) is (13,
  // 4).
  auto cell = [&](int x, int y) {
    if (tenth == 1) return s.Cell(3 * x - 1, 3 * y - 1);
    return s.Cell(9 * ((x - 1) / 3) + 3 + (x - 1) % 3 + 1, 9 * ((y - 1) / 3) + 3 + (y - 1) % 3 + 1);
  };
  for (int i = 1; i <= 9; ++i) {
    std::vector<int> row, col, box;
    for (int j = 1; j <= 9; ++j) {
      row.push_back(cell(j, i));
      col.push_back(cell(i, j));
      box.push_back(cell((i - 1) % 3 * 3 + (j - 1) % 3 + 1, (i - 1) / 3 * 3 + (j - 1) / 3 + 1));
    }
    s.alldiff.push_back(row);
    s.alldiff.push_back(col);
    s.alldiff.push_back(box);
  }
  return s;
}

namespace {
int CharValue(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 0;
}
}  // namespace

void SetGivens(Spec& s, const std::vector<std::string>& rows) {
  // Earlier givens are dropped, and cells that short or missing rows do not reach stay empty.
  s.givens.assign(s.n * s.n, 0);
  for (int y = 1; y <= s.n && y <= static_cast<int>(rows.size()); ++y)
    for (int x = 1; x <= s.n && x <= static_cast<int>(rows[y - 1].size()); ++x)
      s.givens[s.Cell(x, y)] = CharValue(rows[y - 1][x - 1]);
}

void SetGivensLine(Spec& s, const std::string& line) {
  s.givens.assign(s.n * s.n, 0);
  for (int i = 0; i < s.n * s.n && i < static_cast<int>(line.size()); ++i) s.givens[i] = CharValue(line[i]);
}

namespace {

// Serves both the search and the final check. With complete false, a cage with empty cells passes
// as long as it might still be filled; with complete true, an empty cell fails a cage that has a
// total.
bool CageHolds(const Spec::Cage& c, const std::vector<int>& v, bool complete, int n) {
  std::vector<int> vals;
  int missing = 0;
  for (int cell : c.cells) {
    if (v[cell]) vals.push_back(v[cell]);
    else ++missing;
  }
  if (c.distinct) {
    std::vector<int> sorted = vals;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  }
  // Without a positive total only the rule on different values applies.
  if (c.total <= 0) return true;
  if (missing > 0) {
    if (complete) return false;
    if (c.op == '+') {
      int sum = 0;
      for (int x : vals) sum += x;
      // Each empty cell adds between 1 and n. For a total of 17 with a 7 placed, one cell left and
      // n = 9, at most 16 can be reached, so the branch ends here.
      return sum + missing <= c.total && sum + missing * n >= c.total;
    }
    if (c.op == '*') {
      long prod = 1;
      for (int x : vals) prod *= x;
      // The product so far must divide the total: a 5 can never be part of 12.
      return c.total % prod == 0;
    }
    // The other operators are judged only once the cage is full.
    return true;
  }
  auto test = [&](char op) {
    long sum = 0, prod = 1;
    for (int x : vals) sum += x, prod *= x;
    int hi = *std::max_element(vals.begin(), vals.end());
    switch (op) {
      case '+': return sum == c.total;
      case '*': return prod == c.total;
      // Difference and quotient need exactly two cells and ignore their order.
      case '-': return vals.size() == 2 && std::abs(vals[0] - vals[1]) == c.total;
      case '/': {
        if (vals.size() != 2) return false;
        int lo = std::min(vals[0], vals[1]);
        // The remainder is tested too, since 7 / 2 would otherwise pass for 3.
        return lo > 0 && hi % lo == 0 && hi / lo == c.total;
      }
    }
    return false;
  };
  // With '?' the operator is open, and one that gives the total is enough: 3 is met by 1 and 2 as
  // a sum or by 1 and 3 as a product.
  if (c.op == '?') return test('+') || test('-') || test('*') || test('/');
  return test(c.op);
}

bool PairHolds(const Spec::Pair& p, int a, int b) {
  // A pair with an empty cell is undecided and counts as holding until both values are there.
  if (!a || !b) return true;
  switch (p.kind) {
    case Spec::PairKind::Consecutive:
    case Spec::PairKind::Joint: return std::abs(a - b) == 1;
    case Spec::PairKind::NotConsecutive:
    case Spec::PairKind::NotJoint: return std::abs(a - b) != 1;
    case Spec::PairKind::Less: return a < b;
    case Spec::PairKind::Sum: return a + b == p.value;
    case Spec::PairKind::DifferentParity: return (a % 2) != (b % 2);
  }
  return true;
}

struct Search {
  // A reference, so the Spec must outlive the search.
  const Spec& s;
  long limit;
  Result r;
  std::vector<int> v;
  std::vector<std::vector<int>> unitsOf, cagesOf, pairsOf;
  // Bit k is set while value k stands in the unit, so values must stay below 64.
  std::vector<uint64_t> used;  // per alldiff unit
  std::vector<char> even, odd;
  std::vector<int> order;  // value order tried at each cell
  std::mt19937 rng;
  bool shuffle = false;

  explicit Search(const Spec& spec, long lim) : s(spec), limit(lim) {
    int cells = s.n * s.n;
    unitsOf.resize(cells);
    cagesOf.resize(cells);
    pairsOf.resize(cells);
    even.assign(cells, 0);
    odd.assign(cells, 0);
    // Turns the lists around, from cells per unit to units per cell, and likewise for cages and
    // pairs. A move then checks only what touches its cell.
    for (size_t u = 0; u < s.alldiff.size(); ++u)
      for (int c : s.alldiff[u]) unitsOf[c].push_back(static_cast<int>(u));
    for (size_t k = 0; k < s.cages.size(); ++k)
      for (int c : s.cages[k].cells) cagesOf[c].push_back(static_cast<int>(k));
    for (size_t k = 0; k < s.pairs.size(); ++k) {
      pairsOf[s.pairs[k].a].push_back(static_cast<int>(k));
      pairsOf[s.pairs[k].b].push_back(static_cast<int>(k));
    }
    for (int c : s.evenCells) even[c] = 1;
    for (int c : s.oddCells) odd[c] = 1;
    for (int val = 1; val <= s.n; ++val) order.push_back(val);
    used.assign(s.alldiff.size(), 0);
    v.assign(cells, 0);
  }

  uint64_t Allowed(int cell) const {
    int top = cell < static_cast<int>(s.maxValue.size()) ? s.maxValue[cell] : s.n;
    // Sets the bits 1 to top and leaves bit 0 clear, as 0 means empty. For top = 9 that is 511
    // shifted left once, or 1022.
    uint64_t full = ((uint64_t{1} << top) - 1) << 1;
    uint64_t m = full;
    for (int u : unitsOf[cell]) m &= ~used[u];
    if (even[cell])
      for (int k = 1; k <= s.n; k += 2) m &= ~(uint64_t{1} << k);
    if (odd[cell])
      for (int k = 2; k <= s.n; k += 2) m &= ~(uint64_t{1} << k);
    return m;
  }

  bool Consistent(int cell) {
    for (int k : cagesOf[cell])
      if (!CageHolds(s.cages[k], v, false, s.n)) return false;
    for (int k : pairsOf[cell]) {
      const auto& p = s.pairs[k];
      if (!PairHolds(p, v[p.a], v[p.b])) return false;
    }
    return true;
  }

  bool Place(int cell, int val) {
    uint64_t bit = uint64_t{1} << val;
    // All units are tested before anything changes, so a refused value leaves nothing to undo.
    for (int u : unitsOf[cell])
      if (used[u] & bit) return false;
    v[cell] = val;
    for (int u : unitsOf[cell]) used[u] |= bit;
    return true;
  }

  void Unplace(int cell) {
    // The bit comes from the value still in the cell, so v is cleared last. Call this only for a
    // cell that Place has filled, or bits set by other cells would go.
    uint64_t bit = uint64_t{1} << v[cell];
    for (int u : unitsOf[cell]) used[u] &= ~bit;
    v[cell] = 0;
  }

  void Run() {
    if (r.count >= limit) return;
    // 99 is more than a 64-bit mask can count, so the first empty cell always replaces it.
    int best = -1, bestCount = 99;
    uint64_t bestMask = 0;
    for (int c = 0; c < s.n * s.n; ++c) {
      if (v[c]) continue;
      uint64_t m = Allowed(c);
      int k = std::popcount(m);
      // The cell with the fewest candidates keeps the tree small. One candidate cannot usefully be
      // beaten, and none means a dead end: the loop over the values then tries nothing and the
      // call returns.
      if (k < bestCount) {
        best = c, bestCount = k, bestMask = m;
        if (k <= 1) break;
      }
    }
    // No empty cell is left. Only the first solution is kept; later ones are just counted.
    if (best < 0) {
      if (Valid(s, v)) {
        if (r.count == 0) r.first = v;
        ++r.count;
      }
      return;
    }
    // A copy for each call, because a deeper call shuffles its own while this loop is still
    // running.
    std::vector<int> vals = order;
    if (shuffle) std::shuffle(vals.begin(), vals.end(), rng);
    for (int val : vals) {
      if (r.count >= limit) break;
      if (!(bestMask & (uint64_t{1} << val))) continue;
      // Cannot fail: bestMask was built from the same used masks, and Unplace has restored them
      // after each earlier value.
      Place(best, val);
      if (Consistent(best)) Run();
      Unplace(best);
    }
  }
};

}  // namespace

bool Valid(const Spec& s, const std::vector<int>& values) {
  int cells = s.n * s.n;
  if (static_cast<int>(values.size()) != cells) return false;
  // The range is checked first because the values below serve as shift counts.
  for (int c = 0; c < cells; ++c)
    if (values[c] < 1 || values[c] > (c < static_cast<int>(s.maxValue.size()) ? s.maxValue[c] : s.n)) return false;
  for (const auto& u : s.alldiff) {
    uint64_t seen = 0;
    for (int c : u) {
      uint64_t bit = uint64_t{1} << values[c];
      if (seen & bit) return false;
      seen |= bit;
    }
  }
  for (const auto& c : s.cages)
    if (!CageHolds(c, values, true, s.n)) return false;
  for (const auto& p : s.pairs)
    if (!PairHolds(p, values[p.a], values[p.b])) return false;
  for (int c : s.evenCells)
    if (values[c] % 2) return false;
  for (int c : s.oddCells)
    if (values[c] % 2 == 0) return false;
  // Givens count only if there is one for each cell; a 0 among them leaves the cell free.
  for (int c = 0; c < cells; ++c)
    if (s.givens.size() == values.size() && s.givens[c] && s.givens[c] != values[c]) return false;
  return true;
}

namespace {
Result CountWith(Search& search) {
  const Spec& s = search.s;
  for (int c = 0; c < s.n * s.n; ++c) {
    int g = c < static_cast<int>(s.givens.size()) ? s.givens[c] : 0;
    if (!g) continue;
    // The range test comes before Place, which shifts by the value. Two equal givens in a unit
    // make Place fail, and the result is then a count of 0.
    if (g < 1 || g > s.n || !search.Place(c, g)) return search.r;  // contradictory givens
  }
  // Cages and pairs are tested once all givens stand. Parity and maximum values of givens are left
  // to Valid, on the full grid.
  for (int c = 0; c < s.n * s.n; ++c)
    if (search.v[c] && !search.Consistent(c)) return search.r;
  search.Run();
  return search.r;
}
}  // namespace

Result Count(const Spec& s, long limit) {
  Search search(s, limit);
  return CountWith(search);
}

// Shuffling changes the order in which solutions turn up and so which one is first, but not how
// many there are. With a limit of 1 the seed picks the solution returned.
Result CountShuffled(const Spec& s, unsigned seed, long limit) {
  Search search(s, limit);
  search.shuffle = true;
  search.rng.seed(seed);
  return CountWith(search);
}

}  // namespace brute
