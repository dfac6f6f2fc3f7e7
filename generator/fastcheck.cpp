#include "generator/fastcheck.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/driver.h"
#include "engine/fastcount.h"
#include "engine/solve.h"
#include "engine/chains.h"
#include "engine/subset_walk.h"
#include "engine/xwing.h"
#include "platform/trace.h"

namespace fastcheck {

bool enabled = true;

namespace {

using Mask = std::uint16_t;  // bit v: value v (1..9)
constexpr Mask kAll = 0x3FE;

inline Mask Bit(int v) { return static_cast<Mask>(1u << v); }
// Set bits of masks below 1024 (values and positions 1..9), by table: the
// portable build has no population-count instruction.
struct PopTable {
  std::uint8_t n[1024];
  constexpr PopTable() : n() {
    for (int i = 1; i < 1024; ++i) n[i] = static_cast<std::uint8_t>(n[i >> 1] + (i & 1));
  }
};
constexpr PopTable kPop;
inline int Pop(unsigned m) { return kPop.n[m & 1023u]; }
inline bool Single(Mask m) { return m != 0 && (m & (m - 1)) == 0; }
inline int Lowest(Mask m) { return std::countr_zero(static_cast<unsigned>(m)); }

// ---- The driver's passes on masks, in the engine's coordinates ----

// cand[x][y]: open values of an empty cell (0 once placed); val[x][y]: the
// placed value. Units numbered as the engine numbers them.
struct Board {
  Mask cand[10][10];
  int val[10][10];
  Mask colused[10], rowused[10], boxused[10];
  int filled;
};

Board bd;

inline int BoxNo(int x, int y) { return ((x - 1) / 3) * 3 + (y - 1) / 3 + 1; }
inline bool Full() { return bd.filled >= 81; }

// The placement of change on a plain board: 0 placed, 1 refused.
int Place(int x, int y, int n) {
  bd.val[x][y] = n;
  const Mask b = Bit(n);
  const int box = BoxNo(x, y);
  if (bd.boxused[box] & b) return 1;
  bd.boxused[box] |= b;
  if (bd.colused[x] & b) return 1;
  bd.colused[x] |= b;
  if (bd.rowused[y] & b) return 1;
  bd.rowused[y] |= b;
  if (++bd.filled >= 2 * 81) return 1;
  bd.cand[x][y] = 0;
  const Mask keep = static_cast<Mask>(~b);
  for (int i = 1; i <= 9; ++i) {
    bd.cand[x][i] &= keep;
    bd.cand[i][y] &= keep;
  }
  const int x0 = ((x - 1) / 3) * 3 + 1, y0 = ((y - 1) / 3) * 3 + 1;
  for (int i = x0; i < x0 + 3; ++i)
    for (int j = y0; j < y0 + 3; ++j) bd.cand[i][j] &= keep;
  return 0;
}

// The solve's set-up: every candidate open, the givens placed column by
// column. False when a given is out of range or refused.
bool Setup(const int (&g)[kAxis][kAxis]) {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) bd.cand[x][y] = kAll, bd.val[x][y] = 0;
  for (int i = 0; i < 10; ++i) bd.colused[i] = bd.rowused[i] = bd.boxused[i] = 0;
  bd.filled = 0;
  bool ok = true;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const int v = g[x][y];
      if (v <= 0) continue;
      if (v > 9 || Place(x, y, v) != 0) ok = false;
    }
  return ok;
}

// Values open in exactly one and in at least one of the unit's empty cells.
template <typename CellFn>
inline void CountUnit(CellFn cell, Mask* once, Mask* some) {
  Mask one = 0, two = 0;
  for (int i = 0; i < 9; ++i) {
    int x, y;
    cell(i, &x, &y);
    const Mask m = bd.cand[x][y];
    two |= one & m;
    one |= m;
  }
  *once = one & static_cast<Mask>(~two);
  *some = one;
}

// Hidden singles of one unit in value order, counted again after each
// placement. 0 went through, otherwise the driver's result.
template <typename CellFn>
int UnitSingles(CellFn cell, const Mask& used, int* t) {
  Mask once, some;
  CountUnit(cell, &once, &some);
  for (int v = 1; v <= 9; ++v) {
    const Mask b = Bit(v);
    if (used & b) continue;
    if (!(some & b)) return 1;
    if (!(once & b)) continue;
    int px = 0, py = 0;
    for (int i = 0; i < 9; ++i) {
      int x, y;
      cell(i, &x, &y);
      if (bd.cand[x][y] & b) px = x, py = y;
    }
    if (int r = Place(px, py, v); r != 0) return r;
    ++*t;
    CountUnit(cell, &once, &some);
  }
  return 0;
}

// The colouring chains of value k, walked as the engine walks them.
struct MaskChainHooks {
  Mask keep;
  void LineChain(bool, const int (*)[2]) const {}
  void BoxChain(int, int, int, int, const ChainPair&) const {}
  void Removed(bool, bool, int x, int y) const { bd.cand[x][y] &= keep; }
};

void Chains(int k, unsigned* colbits, unsigned* rowbits) {
  MaskChainHooks hooks{static_cast<Mask>(~Bit(k))};
  WalkColouringChains(colbits, rowbits, hooks);
}

void ChainsEach() {
  unsigned colbits[10][10] = {}, rowbits[10][10] = {};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      for (Mask m = bd.cand[x][y]; m; m &= m - 1) {
        const int k = Lowest(m);
        colbits[k][x] |= 1u << y;
        rowbits[k][y] |= 1u << x;
      }
  for (int k = 1; k <= 9; ++k) Chains(k, colbits[k], rowbits[k]);
}

// One sweep of the single-value steps; 0 went through (t counts the
// placements), otherwise the driver's result.
int Sweep(int* t) {
  for (int bx = 1; bx <= 3; ++bx)
    for (int by = 1; by <= 3; ++by) {
      const int x0 = (bx - 1) * 3 + 1, y0 = (by - 1) * 3 + 1;
      // Columns outside, rows inside, as the engine scans a box.
      auto cell = [x0, y0](int i, int* x, int* y) { *x = x0 + i / 3, *y = y0 + i % 3; };
      if (int r = UnitSingles(cell, bd.boxused[(bx - 1) * 3 + by], t); r != 0) return r;
    }
  if (!Full())
    for (int x = 1; x <= 9; ++x) {
      auto cell = [x](int i, int* cx, int* cy) { *cx = x, *cy = i + 1; };
      if (int r = UnitSingles(cell, bd.colused[x], t); r != 0) return r;
    }
  if (!Full())
    for (int y = 1; y <= 9; ++y) {
      auto cell = [y](int i, int* cx, int* cy) { *cx = i + 1, *cy = y; };
      if (int r = UnitSingles(cell, bd.rowused[y], t); r != 0) return r;
    }
  if (!Full())
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        if (bd.val[x][y] != 0) continue;
        const Mask m = bd.cand[x][y];
        if (m == 0) return 1;
        if (Single(m)) {
          if (Place(x, y, Lowest(m)) != 0) return 1;
          ++*t;
        }
      }
  ChainsEach();
  return 0;
}

// Line-box intersections driven by the empty cells.
bool Intersections() {
  bool removed = false;
  auto clear = [&](int x, int y, Mask values) {
    if (bd.cand[x][y] & values) {
      removed = true;
      bd.cand[x][y] &= static_cast<Mask>(~values);
    }
  };
  for (int x = 1; x <= 9; ++x) {
    int n = 0, empties[9];
    Mask placed = 0;
    for (int y = 1; y <= 9; ++y) {
      if (bd.val[x][y] == 0) empties[n++] = y;
      else placed |= Bit(bd.val[x][y]);
    }
    if (n < 1 || n > 3) continue;
    const int band = (empties[0] - 1) / 3;
    bool same = true;
    for (int i = 1; i < n; ++i) same = same && (empties[i] - 1) / 3 == band;
    if (!same) continue;
    const Mask open = kAll & static_cast<Mask>(~placed);
    const int x0 = ((x - 1) / 3) * 3 + 1, y0 = band * 3 + 1;
    for (int i = x0; i < x0 + 3; ++i) {
      if (i == x) continue;
      for (int j = y0; j < y0 + 3; ++j) clear(i, j, open);
    }
  }
  for (int y = 1; y <= 9; ++y) {
    int n = 0, empties[9];
    Mask placed = 0;
    for (int x = 1; x <= 9; ++x) {
      if (bd.val[x][y] == 0) empties[n++] = x;
      else placed |= Bit(bd.val[x][y]);
    }
    if (n < 1 || n > 3) continue;
    const int band = (empties[0] - 1) / 3;
    bool same = true;
    for (int i = 1; i < n; ++i) same = same && (empties[i] - 1) / 3 == band;
    if (!same) continue;
    const Mask open = kAll & static_cast<Mask>(~placed);
    const int x0 = band * 3 + 1, y0 = ((y - 1) / 3) * 3 + 1;
    for (int j = y0; j < y0 + 3; ++j) {
      if (j == y) continue;
      for (int i = x0; i < x0 + 3; ++i) clear(i, j, open);
    }
  }
  for (int bx = 0; bx < 3; ++bx)
    for (int by = 0; by < 3; ++by) {
      const int x0 = bx * 3 + 1, y0 = by * 3 + 1;
      int n = 0, ex[9], ey[9];
      Mask placed = 0;
      for (int i = x0; i < x0 + 3; ++i)
        for (int j = y0; j < y0 + 3; ++j) {
          if (bd.val[i][j] == 0) ex[n] = i, ey[n] = j, ++n;
          else placed |= Bit(bd.val[i][j]);
        }
      if (n < 2 || n > 3) continue;
      bool oneCol = true, oneRow = true;
      for (int i = 1; i < n; ++i) {
        oneCol = oneCol && ex[i] == ex[0];
        oneRow = oneRow && ey[i] == ey[0];
      }
      const Mask open = kAll & static_cast<Mask>(~placed);
      if (oneCol) {
        for (int j = 1; j <= 9; ++j)
          if (j < y0 || j >= y0 + 3) clear(ex[0], j, open);
      } else if (oneRow) {
        for (int i = 1; i <= 9; ++i)
          if (i < x0 || i >= x0 + 3) clear(i, ey[0], open);
      }
    }
  return removed;
}


// Naked subsets of size s in one unit (positions 1..9 through cell), taken
// among the empty cells of at most s candidates in increasing order; a box
// walk stops at the first placed cell among the other positions.
template <typename CellFn>
bool Subsets(int s, CellFn cell, bool stopAtPlaced) {
  int xs[10], ys[10];
  bool placed[10];
  for (int q = 1; q <= 9; ++q) {
    cell(q, &xs[q], &ys[q]);
    placed[q] = bd.val[xs[q]][ys[q]] != 0;
  }
  auto mask = [&](int q) -> Mask& { return bd.cand[xs[q]][ys[q]]; };
  auto eligible = [&] {
    unsigned e = 0;
    for (int q = 1; q <= 9; ++q)
      if (!placed[q] && Pop(mask(q)) <= s) e |= 1u << (q - 1);
    return e;
  };
  int pos[9];
  int m = Positions(eligible(), pos);
  if (m < s) return false;
  {
    Mask mk[9];
    for (int j = 0; j < m; ++j) mk[j] = mask(pos[j]);
    if (!SomeNaked(mk, m, 0, s, 0u, s, [](unsigned v) { return Pop(v); })) return false;
  }
  bool any = false;
  for (unsigned c = (1u << s) - 1; c < (1u << m); c = nextcomb(c)) {
    unsigned uni = 0;
    for (unsigned b = c; b; b &= b - 1) uni |= mask(pos[std::countr_zero(b)]);
    if (Pop(uni) != s) continue;
    unsigned full = 0;
    for (unsigned b = c; b; b &= b - 1) full |= 1u << (pos[std::countr_zero(b)] - 1);
    bool grown = false;
    for (int q = 1; q <= 9; ++q) {
      if (full & (1u << (q - 1))) continue;
      if (stopAtPlaced && placed[q]) break;
      Mask& mq = mask(q);
      if ((mq & uni) == 0) continue;
      any = true;
      mq &= static_cast<Mask>(~uni);
      if (!placed[q] && Pop(mq) <= s) grown = true;
    }
    if (grown) {
      m = Positions(eligible(), pos);
      c = Compress(full, pos, m);
    }
  }
  return any;
}

bool NakedSubsets() {
  bool any = false;
  for (int s = 2; s <= 8; ++s)
    for (int x = 1; x <= 9; ++x)
      any |= Subsets(s, [x](int p, int* cx, int* cy) { *cx = x, *cy = p; }, false);
  for (int s = 2; s <= 8; ++s)
    for (int y = 1; y <= 9; ++y)
      any |= Subsets(s, [y](int p, int* cx, int* cy) { *cx = p, *cy = y; }, false);
  for (int s = 2; s <= 8; ++s)
    for (int rb = 1; rb <= 3; ++rb)
      for (int cb = 1; cb <= 3; ++cb) {
        const int x0 = (cb - 1) * 3 + 1, y0 = (rb - 1) * 3 + 1;
        any |= Subsets(
            s,
            [x0, y0](int p, int* cx, int* cy) {
              *cx = x0 + (p - 1) % 3;
              *cy = y0 + (p - 1) / 3;
            },
            true);
      }
  return any;
}

// The driver on the set-up board.
int Drive(int level) {
  int kk2 = 0, kk3 = 0;
  for (;;) {
    for (;;) {
      int t = 0;
      if (int r = Sweep(&t); r != 0) return r;
      if (t == 0) break;
    }
    // Every placement passed the unit checks: a full board keeps the rules.
    if (Full()) return 9;
    if (level <= 0) return 0;
    ++kk2;
    bool ok = Intersections();
    if (!ok) {
      if (level == 1) return 0;
      ++kk3;
      ok = NakedSubsets();
      if (!ok) return 0;
    }
    if (kk2 > methodcap || kk3 > methodcap) return 0;
  }
}

// ---- Counting solutions ----

using fastcount::Grid;
using fastcount::kBand;
using fastcount::kBoxBits;
using fastcount::kColBits;
using fastcount::kRowBits;

}  // namespace

bool Applies() {
  const VariantFlags& f = vflags;
  const VariantFlags plain{};
  if (std::memcmp(&f, &plain, sizeof f) != 0) return false;
  return enabled && NN == 9 && NX == 9 && NY == 9 && boxw == 3 && boxh == 3 && boxnx == 3 && boxny == 3 &&
         karamode != 2 && cluelessgen == 0 && xwingc == 0 && msgflag == 0 && trialdepthlimit == 0 &&
         !trace::IsOpen(trace::Debug) && !trace::IsOpen(trace::Gen);
}

namespace {

inline int BoxOf(int r, int c) { return (r / 3) * 3 + c / 3; }
using fastcount::CellBit;

// The counter's grid from the givens; false when they clash. A known grid
// that disagrees with a given is dropped.
bool Load(const Givens& gv, Grid& grid, const Solution** known) {
  if (!gv.valid) return false;
  int held = 0;
  for (int b = 0; b < 3; ++b) {
    grid.empty[b] = kBand & ~gv.held[b];
    held += Pop(gv.held[b] & kRowBits) + Pop(gv.held[b] >> 9 & kRowBits) + Pop(gv.held[b] >> 18);
  }
  grid.left = 81 - held;
  for (int d = 0; d < 9; ++d)
    for (int b = 0; b < 3; ++b) grid.scanned[d][b] = ~0u;
  for (int d = 0; d < 9; ++d) {
    grid.rows[d] = gv.rows[d], grid.cols[d] = gv.cols[d], grid.boxes[d] = gv.boxes[d];
    const std::uint32_t cols = gv.cols[d];
    const std::uint32_t colmask = cols | cols << 9 | cols << 18;
    for (int b = 0; b < 3; ++b) {
      if (*known && (gv.at[d][b] & ~(*known)->at[d][b])) *known = nullptr;
      grid.at[d][b] = gv.at[d][b];
      std::uint32_t shut = colmask;
      for (int i = 0; i < 3; ++i) {
        if (gv.rows[d] >> (b * 3 + i) & 1u) shut |= kRowBits << (i * 9);
        if (gv.boxes[d] >> (b * 3 + i) & 1u) shut |= kBoxBits << (i * 3);
      }
      grid.open[d][b] = grid.empty[b] & ~shut;
    }
  }
  return true;
}

int DecideUnique(const Givens& gv, const int (&g)[kAxis][kAxis], const Solution* known, int level, bool* bySingles,
                 const int* xs = nullptr, const int* ys = nullptr, int n = 0) {
  // The driver's passes only remove candidates that no solution needs, so
  // it fills the board only when the solution is unique. And every sweep
  // takes all the singles there are: when singles alone fill the board,
  // the driver fills it too, whatever else it does on the way. Only the
  // unique boards that need more are left to its passes.
  if (bySingles) *bySingles = false;
  if (known && !known->valid) known = nullptr;
  Grid grid;
  if (!Load(gv, grid, &known) || !fastcount::Propagate(grid)) return 0;
  if (grid.left == 0) {
    if (bySingles) *bySingles = true;
    return 1;
  }
  fastcount::Counter counter;
  counter.keep = false;
  counter.limit = 2;
  counter.known = known ? known->digit : nullptr;
  for (int i = 0; i < n; ++i) {
    const int r = ys[i] - 1, c = xs[i] - 1;
    if (r >= 0 && r < 9 && c >= 0 && c < 9) counter.first[r / 3] |= CellBit(r, c);
  }
  counter.Search(grid, false);
  if (counter.found != 1) return 0;
  if (level >= 3) return 1;
  return DriverResult(g, level) == 9 ? 1 : 0;
}

}  // namespace

Givens MakeGivens(const int (&g)[kAxis][kAxis]) {
  Givens gv{};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const int v = g[x][y];
      if (v <= 0) continue;
      if (v > 9) return gv;
      const int r = y - 1, c = x - 1, d = v - 1, box = BoxOf(r, c);
      if ((gv.rows[d] >> r & 1u) || (gv.cols[d] >> c & 1u) || (gv.boxes[d] >> box & 1u)) return gv;
      gv.rows[d] |= static_cast<std::uint16_t>(1u << r);
      gv.cols[d] |= static_cast<std::uint16_t>(1u << c);
      gv.boxes[d] |= static_cast<std::uint16_t>(1u << box);
      gv.at[d][r / 3] |= CellBit(r, c);
      gv.held[r / 3] |= CellBit(r, c);
    }
  gv.valid = true;
  return gv;
}

void TakeGiven(Givens& gv, int x, int y, int v) {
  if (x < 1 || x > 9 || y < 1 || y > 9 || v < 1 || v > 9) return;
  const int r = y - 1, c = x - 1, d = v - 1;
  if (!(gv.at[d][r / 3] & CellBit(r, c))) return;
  gv.at[d][r / 3] &= ~CellBit(r, c);
  gv.held[r / 3] &= ~CellBit(r, c);
  gv.rows[d] &= static_cast<std::uint16_t>(~(1u << r));
  gv.cols[d] &= static_cast<std::uint16_t>(~(1u << c));
  gv.boxes[d] &= static_cast<std::uint16_t>(~(1u << BoxOf(r, c)));
}

int CountSolutions(const int (&g)[kAxis][kAxis], int limit) {
  Grid grid;
  fastcount::Counter counter;
  counter.keep = false;
  counter.limit = limit;
  const Solution* none = nullptr;
  if (!Load(MakeGivens(g), grid, &none)) return 0;
  counter.Search(grid, false);
  return counter.found;
}

int DriverResult(const int (&g)[kAxis][kAxis], int level) {
  if (!Setup(g)) return 1;
  return Drive(level);
}

int Verdict(const int (&g)[kAxis][kAxis], int level) { return DecideUnique(MakeGivens(g), g, nullptr, level, nullptr); }

Solution MakeSolution(const int (&grid)[kAxis][kAxis]) {
  Solution s{};
  std::uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int v = grid[x][y];
      if (v < 1 || v > 9) return s;
      const int r = y - 1, c = x - 1;
      rows[r] |= Bit(v), cols[c] |= Bit(v), boxes[BoxOf(r, c)] |= Bit(v);
      s.digit[r * 9 + c] = static_cast<unsigned char>(v - 1);
      s.at[v - 1][r / 3] |= CellBit(r, c);
    }
  for (int i = 0; i < 9; ++i)
    if (rows[i] != kAll || cols[i] != kAll || boxes[i] != kAll) return s;
  s.valid = true;
  return s;
}

int Verdict(const int (&g)[kAxis][kAxis], int level, const Solution& known) {
  return DecideUnique(MakeGivens(g), g, &known, level, nullptr);
}

int Verdict(const int (&g)[kAxis][kAxis], int level, const Solution& known, bool* bySingles, const int* xs,
            const int* ys, int n) {
  return DecideUnique(MakeGivens(g), g, &known, level, bySingles, xs, ys, n);
}

int Verdict(const Givens& gv, const int (&g)[kAxis][kAxis], int level, const Solution& known, bool* bySingles,
            const int* xs, const int* ys, int n) {
  return DecideUnique(gv, g, &known, level, bySingles, xs, ys, n);
}

namespace {

// The cells where digit d may go, given only the givens.
void OpenCells(const Givens& gv, int d, std::uint32_t* open) {
  const std::uint32_t cols = gv.cols[d];
  const std::uint32_t colmask = cols | cols << 9 | cols << 18;
  for (int b = 0; b < 3; ++b) {
    std::uint32_t shut = colmask | gv.held[b];
    for (int i = 0; i < 3; ++i) {
      if (gv.rows[d] >> (b * 3 + i) & 1u) shut |= kRowBits << (i * 9);
      if (gv.boxes[d] >> (b * 3 + i) & 1u) shut |= kBoxBits << (i * 3);
    }
    open[b] = kBand & ~shut;
  }
}

}  // namespace

bool SinglesRefill(const Givens& given, const Solution& known, const int* xs, const int* ys, int n) {
  if (!known.valid || !given.valid || n < 0 || n > 8) return false;
  Givens gv = given;
  auto sees = [&](int r, int c, int d) {
    return ((gv.rows[d] >> r) | (gv.cols[d] >> c) | (gv.boxes[d] >> BoxOf(r, c))) & 1u;
  };
  int left = n;
  bool done[8] = {};
  for (bool progress = true; progress && left > 0;) {
    progress = false;
    for (int i = 0; i < n; ++i) {
      if (done[i]) continue;
      const int r = ys[i] - 1, c = xs[i] - 1;
      if (r < 0 || r > 8 || c < 0 || c > 8 || (gv.held[r / 3] & CellBit(r, c))) return false;
      const int d = known.digit[r * 9 + c];
      if (sees(r, c, d)) return false;
      bool forced = true;
      for (int e = 0; e < 9 && forced; ++e) forced = e == d || sees(r, c, e);
      if (!forced) {
        // The only place of d in its row, column or box.
        std::uint32_t open[3];
        OpenCells(gv, d, open);
        const int b = r / 3;
        const std::uint32_t cell = CellBit(r, c);
        const std::uint32_t row = open[b] & (kRowBits << ((r % 3) * 9));
        const std::uint32_t box = open[b] & (kBoxBits << ((c / 3) * 3));
        int incol = 0;
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t f = open[k] >> c;
          incol += static_cast<int>((f & 1u) + (f >> 9 & 1u) + (f >> 18 & 1u));
        }
        forced = row == cell || box == cell || incol == 1;
      }
      if (!forced) continue;
      gv.rows[d] |= static_cast<std::uint16_t>(1u << r);
      gv.cols[d] |= static_cast<std::uint16_t>(1u << c);
      gv.boxes[d] |= static_cast<std::uint16_t>(1u << BoxOf(r, c));
      gv.held[r / 3] |= CellBit(r, c);
      done[i] = true;
      --left;
      progress = true;
    }
  }
  return left == 0;
}

bool SinglesRefill(const int (&g)[kAxis][kAxis], const Solution& known, const int* xs, const int* ys, int n) {
  return SinglesRefill(MakeGivens(g), known, xs, ys, n);
}

bool OpenExchange(const Givens& gv, const Solution& known, const int* xs, const int* ys, int n) {
  if (!known.valid || !gv.valid) return false;
  auto empty = [&](int r, int c) { return !(gv.held[r / 3] & CellBit(r, c)); };
  // The column of digit d in row r, and its row in column c, in the known grid.
  auto colOf = [&](int d, int r) { return std::countr_zero((known.at[d][r / 3] >> ((r % 3) * 9)) & kRowBits); };
  auto rowOf = [&](int d, int c) {
    for (int b = 0; b < 3; ++b)
      if (const std::uint32_t f = known.at[d][b] & (kColBits << c)) return b * 3 + std::countr_zero(f) / 9;
    return 0;
  };
  for (int i = 0; i < n; ++i) {
    const int r0 = ys[i] - 1, c0 = xs[i] - 1;
    if (r0 < 0 || r0 > 8 || c0 < 0 || c0 > 8 || !empty(r0, c0)) continue;
    const int a = known.digit[r0 * 9 + c0];
    for (int b = 0; b < 9; ++b) {
      if (b == a) continue;
      // The cells of a and b joined along rows and columns close a cycle
      // through (r0, c0); exchanging a and b along it keeps every row and
      // column, and every box that holds as many of its a as of its b.
      int balance[9] = {};
      bool open = true;
      int r = r0, c = c0;
      for (int step = 0; step < 9 && open; ++step) {
        balance[BoxOf(r, c)] += 1;  // an a
        const int cb = colOf(b, r);
        if (!empty(r, cb)) open = false;
        balance[BoxOf(r, cb)] -= 1;  // the b of its row
        r = rowOf(a, cb);            // the a of that b's column
        c = cb;
        if (!empty(r, c)) open = false;
        if (r == r0 && c == c0) break;
      }
      if (!open) continue;
      bool even = true;
      for (int k = 0; k < 9; ++k) even = even && balance[k] == 0;
      if (even) return true;
    }
  }
  return false;
}

bool OpenExchange(const int (&g)[kAxis][kAxis], const Solution& known, const int* xs, const int* ys, int n) {
  return OpenExchange(MakeGivens(g), known, xs, ys, n);
}

}  // namespace fastcheck
