#include "engine/xwing.h"

#include <bit>
#include <cstdint>

#include "engine/board.h"
#include "engine/chains.h"
#include "engine/subset_walk.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

int combh[kCombSizes][kCombSubsets][kCombElems];
int combhn[kCombSizes];
int combhnn = 9;
int xwingc = 0;

int peerlist[kMaxPeers + 1][2];
int peercount;

namespace {

constexpr int kMaxCombSide = kCombElems - 1;  // positions 1..25

// Subsets of each size already written, as a prefix of the pattern order.
int combhfilled[kCombSizes];
// Side that combhn currently describes (0: nothing built yet).
int combhside;

// The chains of a value depend only on where it is open. A walk that
// removed nothing is remembered by those positions and not walked again
// while they stay the same; while the log is open only one that found no
// chain at all, since a chain writes its lines even when it removes nothing.
struct ChainMemo {
  struct Entry {
    bool valid = false, silent = false;
    unsigned colbits[10] = {};
  } entry[10];

  template <typename M>
  bool Skips(int k, const M* colbits) const {
    const Entry& e = entry[k];
    if (!e.valid || (!e.silent && trace::IsOpen(trace::Debug))) return false;
    for (int x = 1; x <= 9; ++x)
      if (e.colbits[x] != colbits[x]) return false;
    return true;
  }
  void Keep(int k, const unsigned* colbits, int chains, int removals) {
    Entry& e = entry[k];
    e.valid = removals == 0;
    e.silent = chains == 0;
    for (int x = 1; x <= 9; ++x) e.colbits[x] = colbits[x];
  }
};
ChainMemo chainmemo;

inline bool Open(int x, int y, int k) { return aa[x][y][0] == 0 && aa[x][y][k] != 0; }

long long Binomial(int n, int s) {
  if (s < 0 || s > n) return 0;
  long long r = 1;
  for (int i = 1; i <= s; ++i) r = r * (n - s + i) / i;
  return r;
}

// Builds the table for side n; shows the capacity message at most once.
void BuildCombinations(int n) {
  int side = n > kMaxCombSide ? kMaxCombSide : n;
  bool overflow = n > kMaxCombSide;
  for (int s = 0; s < kCombSizes; ++s) combhn[s] = 0;
  int maxs = side - 1 < kCombMaxSize ? side - 1 : kCombMaxSize;
  for (int s = 2; s <= maxs; ++s) {
    long long total = Binomial(side, s);
    int stored = total > kCombSubsets - 1 ? kCombSubsets - 1 : static_cast<int>(total);
    if (total > stored) overflow = true;
    if (combhfilled[s] < stored) {
      unsigned pattern = (1u << s) - 1;
      for (int i = 1; i <= stored; ++i) {
        if (i > combhfilled[s]) combhset(pattern, side, s, i);
        pattern = nextcomb(pattern);
      }
      combhfilled[s] = stored;
    }
    combhn[s] = stored;
  }
  combhside = side;
  if (overflow) ui::MessageBox("combhエラー");
}

// Set bits of a candidate mask (at most 25, usually a handful).
inline int Bits(std::uint64_t v) {
  int n = 0;
  for (; v; v &= v - 1) ++n;
  return n;
}

// Naked subsets of one unit. cell(p) gives the column and row of position p.
// A box walk stops at the first placed cell among the other positions.
template <typename CellFn, typename FoundFn, typename RemoveFn>
int SubsetsOfUnit(int s, CellFn cell, bool stopAtPlaced, FoundFn found, RemoveFn removed) {
  int any = 0;
  std::uint64_t mask[kCombElems + 1];
  bool placed[kCombElems + 1];
  for (int q = 1; q <= NN && q <= kCombElems; ++q) {
    int x, y;
    cell(q, &x, &y);
    placed[q] = aa[x][y][0] != 0;
    std::uint64_t m = 0;
    for (int k = 1; k <= NN; ++k)
      if (aa[x][y][k] != 0) m |= std::uint64_t{1} << k;
    mask[q] = m;
  }
  for (int i = 1; i <= combhn[s]; ++i) {
    const int* e = combh[s][i];
    if (e[s] > NN) break;  // later subsets reach further still
    std::uint64_t uni = 0;
    bool skip = false;
    for (int p = 1; p <= s && !skip; ++p) {
      if (placed[e[p]]) {
        skip = true;
        break;
      }
      uni |= mask[e[p]];
      if (Bits(uni) > s) skip = true;
    }
    if (skip || Bits(uni) != s) continue;
    found(e, uni);
    bool in[kCombElems + 1] = {};
    for (int p = 1; p <= s; ++p) in[e[p]] = true;
    for (int q = 1; q <= NN; ++q) {
      if (q <= kCombElems && in[q]) continue;
      int x, y;
      cell(q, &x, &y);
      if (stopAtPlaced && aa[x][y][0] != 0) break;
      for (int k = 1; k <= NN; ++k) {
        if (!(uni & (std::uint64_t{1} << k)) || aa[x][y][k] == 0) continue;
        removed(x, y, k);
        aaset(x, y, k, 0);
        any = 1;
        if (q <= kCombElems) mask[q] &= ~(std::uint64_t{1} << k);
      }
    }
  }
  return any;
}

// Set bits of a 32-bit mask without a library call.
inline int Pop32(std::uint32_t v) {
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Set bits of a candidate mask of the subset walk: by table for sides up to 9.
inline int SubsetPop(std::uint32_t v) { return v < 1024 ? kPopTable.n[v] : Pop32(v); }

// Candidate masks (bit k: value k open in the flags) of the cells, taken at
// the start of a subset pass and kept in step with its removals; bit 0 is
// set on placed cells, whose masks never join a subset.
std::uint32_t cellmask[kAxis][kAxis];


// The same walk as SubsetsOfUnit for sides up to 16 with every subset in the
// table: only subsets of the empty cells holding at most s candidates can be
// naked subsets, so only those are taken, in the same increasing order.
// xs, ys and placed describe positions 1..NN of the unit; first holds the
// positions eligible at the start.
template <typename FoundFn, typename RemoveFn>
int SubsetsOfEmpty(int s, const int* xs, const int* ys, const bool* placed, unsigned first, bool stopAtPlaced,
                   FoundFn found, RemoveFn removed) {
  // The unit's masks, kept in step with cellmask: only this walk changes them.
  std::uint32_t cur[kCombElems];
  for (int q = 1; q <= NN; ++q) cur[q] = cellmask[xs[q]][ys[q]];
  auto eligible = [&] {
    unsigned e = 0;
    for (int q = 1; q <= NN; ++q)
      if (!placed[q] && SubsetPop(cur[q]) <= s) e |= 1u << (q - 1);
    return e;
  };
  int pos[16];
  int m = Positions(first, pos);
  if (m < s) return 0;
  std::uint32_t mk[16];  // the masks of pos[0..m)
  for (int j = 0; j < m; ++j) mk[j] = cur[pos[j]];
  // Most units hold no naked subset of this size: then there is nothing to
  // report or remove.
  if (!SomeNaked(mk, m, 0, s, 0u, s, [](unsigned v) { return SubsetPop(v); })) return 0;
  int any = 0;
  for (unsigned c = (1u << s) - 1; c < (1u << m); c = nextcomb(c)) {
    std::uint32_t uni = 0;
    for (unsigned b = c; b; b &= b - 1) uni |= mk[std::countr_zero(b)];
    if (SubsetPop(uni) != s) continue;
    int e[kCombElems];
    unsigned full = 0;
    int n = 0;
    for (unsigned b = c; b; b &= b - 1) {
      e[++n] = pos[std::countr_zero(b)];
      full |= 1u << (e[n] - 1);
    }
    found(e, std::uint64_t{uni});
    bool grown = false, cleared = false;
    for (int q = 1; q <= NN; ++q) {
      if (full & (1u << (q - 1))) continue;
      if (stopAtPlaced && placed[q]) break;
      const int x = xs[q], y = ys[q];
      std::uint32_t hit = cur[q] & uni;
      if (hit == 0) continue;
      for (; hit; hit &= hit - 1) {
        const int k = std::countr_zero(hit);
        removed(x, y, k);
        aaset(x, y, k, 0);
      }
      any = 1;
      cleared = true;
      cellmask[x][y] &= ~uni;
      cur[q] &= ~uni;
      if (!placed[q] && SubsetPop(cur[q]) <= s) grown = true;
    }
    if (grown) {
      // A cell left with few enough candidates joins the later subsets.
      m = Positions(eligible(), pos);
      c = Compress(full, pos, m);
    }
    if (cleared)
      for (int j = 0; j < m; ++j) mk[j] = cur[pos[j]];
  }
  return any;
}

// The subset pass of a unit depends only on its cells' candidates and which
// of them are placed. A unit and size that removed nothing is remembered
// with those and passed over while they stay the same; while the log is open
// only one that found no subset at all, since a subset writes its lines even
// when it removes nothing. Kept for the fast walk (sides up to 16), on the
// pass's own masks (cellmask).
struct SubsetMemo {
  static constexpr int kSide = 16;
  struct Unit {
    std::uint32_t cells[kSide + 1] = {};  // the cells' masks
    unsigned char state[kCombMaxSize + 1] = {};  // 0 nothing kept, 1 removed nothing, 2 found nothing
    int xs[kSide + 1] = {}, ys[kSide + 1] = {};
    const std::uint32_t* at[kSide + 1] = {};  // cellmask of each position
    bool placed[kSide + 1] = {};
    unsigned eligible[kCombMaxSize + 1] = {};  // empty positions with at most s candidates
    int empty = 0;              // empty positions
    bool placedBare = false;    // no placed position holds a candidate flag
    // Sizes (bit s) whose walk finds nothing, as the counts show: too few
    // empty positions of at most s candidates, or too few values open in no
    // more than the other positions.
    unsigned barren = 0;
  };
  Unit unit[3][kSide + 1];  // columns, rows, boxes by number
  int nn = 0, bw = 0, bh = 0;

  static void Cell(int kind, int index, int p, int* x, int* y) {
    if (kind == 0) {
      *x = index, *y = p;
    } else if (kind == 1) {
      *x = p, *y = index;
    } else {
      *x = ((index - 1) % boxnx) * boxw + 1 + (p - 1) % boxw;
      *y = ((index - 1) / boxnx) * boxh + 1 + (p - 1) / boxw;
    }
  }
  // What is kept of a unit whose cells have changed is forgotten.
  void Refresh(int kind, int index) {
    Unit& u = unit[kind][index];
    bool same = true;
    for (int p = 1; p <= NN; ++p) {
      const std::uint32_t c = *u.at[p];
      if (c != u.cells[p]) same = false, u.cells[p] = c;
    }
    if (same) return;
    for (unsigned char& st : u.state) st = 0;
    // Empty positions by their number of candidates; the placed ones last.
    unsigned bycount[kSide + 2] = {};
    // The number of empty positions holding each value, one binary digit
    // per word and the values as its bits.
    std::uint32_t d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    std::uint32_t values = 0;
    int empty = 0;
    bool bare = true;
    for (int p = 1; p <= NN; ++p) {
      const std::uint32_t c = u.cells[p];
      const bool placed = (c & 1u) != 0;
      u.placed[p] = placed;
      bare = bare && (!placed || c == 1u);
      // The rest counts the empty positions only, without a branch.
      const std::uint32_t e = c & (placed ? 0u : ~0u);
      empty += !placed;
      bycount[placed ? kSide + 1 : SubsetPop(c)] |= 1u << (p - 1);
      values |= e;
      const std::uint32_t c0 = d0 & e, c1 = d1 & c0, c2 = d2 & c1, c3 = d3 & c2;
      d0 ^= e, d1 ^= c0, d2 ^= c1, d3 ^= c2, d4 ^= c3;
    }
    u.empty = empty;
    u.placedBare = bare;
    const std::uint32_t digit[5] = {d0, d1, d2, d3, d4};
    u.eligible[0] = bycount[0];
    for (int s = 1; s <= kCombMaxSize; ++s) u.eligible[s] = u.eligible[s - 1] | bycount[s];
    u.barren = 0;
    for (int s = 2; s <= kCombMaxSize; ++s)
      if (SubsetPop(u.eligible[s]) < s) u.barren |= 1u << s;
    // A naked subset of s of the m empty positions, when these hold m values
    // in all, leaves the other m - s values open only in the other m - s
    // positions: the sizes where too few values are open in that few.
    if (SubsetPop(values) != u.empty) return;
    std::uint32_t few = 0;  // values open in 1..t positions
    for (int t = 1; t < u.empty; ++t) {
      std::uint32_t exactly = values;
      for (int d = 0; d < 5; ++d) exactly &= (t >> d) & 1 ? digit[d] : ~digit[d];
      few |= exactly;
      const int s = u.empty - t;
      if (s >= 2 && s <= kCombMaxSize && SubsetPop(few) < t) u.barren |= 1u << s;
    }
  }
  // The units of a cell.
  void RefreshCell(int x, int y, bool boxes) {
    Refresh(0, x);
    Refresh(1, y);
    if (boxes) Refresh(2, ((y - 1) / boxh) * boxnx + (x - 1) / boxw + 1);
  }
  // Brings every unit up to the board; everything when the geometry is another.
  void RefreshAll(bool boxes) {
    if (nn != NN || bw != boxw || bh != boxh) {
      for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i <= kSide; ++i) {
          Unit& u = unit[kind][i];
          u = Unit{};
          if (i == 0 || i > NN) continue;
          for (int p = 1; p <= NN; ++p) {
            Cell(kind, i, p, &u.xs[p], &u.ys[p]);
            u.at[p] = &cellmask[u.xs[p]][u.ys[p]];
          }
          u.cells[1] = ~0u;  // never a real cell: the first refresh fills the unit
        }
      nn = NN, bw = boxw, bh = boxh;
    }
    for (int kind = 0; kind < (boxes ? 3 : 2); ++kind)
      for (int i = 1; i <= NN; ++i) Refresh(kind, i);
  }
  bool Skips(int kind, int index, int s, bool unread) const {
    const int st = unit[kind][index].state[s];
    return st == 2 || (st == 1 && unread);
  }
};
SubsetMemo subsetmemo;

void TraceFound(const int* e, int s, std::uint64_t uni) {
  if (!trace::IsOpen(trace::Debug)) return;
  for (int p = 1; p <= s; ++p) TRACE_DEBUG("%d ", e[p]);
  TRACE_DEBUG("\n　数値　");
  for (int k = 1; k <= NN; ++k)
    if (uni & (std::uint64_t{1} << k)) TRACE_DEBUG("%d ", k);
  TRACE_DEBUG("\n");
}

}  // namespace

unsigned nextcomb(unsigned pattern) {
  unsigned b = pattern & (0u - pattern);
  if (b == 0) return 0;
  unsigned c = pattern + b;
  return c | ((((c & (0u - c)) / b) >> 1) - 1);
}

void combhset(unsigned pattern, int nn, int s, int i) {
  if (s < 1 || s >= kCombSizes || i < 1 || i >= kCombSubsets) return;
  int p = 0;
  for (int j = 1; j <= nn && j <= kMaxCombSide && p < s; ++j)
    if (pattern & (1u << (j - 1))) combh[s][i][++p] = j;
}

void OnCombinationCheck() {
  BuildCombinations(NN);
  combhnn = NN;
}

int EnsureCombinations(int n) {
  int side = n > kMaxCombSide ? kMaxCombSide : n;
  if (combhside < side) BuildCombinations(n);
  return combhside;
}

void ResetXwing() {
  for (int s = 0; s < kCombSizes; ++s) combhn[s] = combhfilled[s] = 0;
  combhside = 0;
  combhnn = 9;
  xwingc = 0;
  peercount = 0;
  chainmemo = ChainMemo{};
  subsetmemo = SubsetMemo{};
}

void xWing(int k, int n) {
  if (k < 1 || k > NN || n < 2) return;
  for (int pass = 0; pass < 2; ++pass) {
    const bool cols = pass == 0;  // base lines are columns, then rows
    const char* dir = cols ? "縦" : "横";
    auto open = [&](int line, int pos) { return cols ? Open(line, pos, k) : Open(pos, line, k); };
    for (int i = 1; i <= NN - n + 1; ++i) {
      int c = 0;
      for (int p = 1; p <= NN; ++p) c += open(i, p);
      if (c < 2 || c > n) continue;
      bool uni[kAxis] = {};
      bool set[kAxis] = {};
      int lines[kAxis];
      int nlines = 0;
      for (int l = i; l <= NN; ++l) {
        int cl = 0;
        for (int p = 1; p <= NN; ++p) cl += open(l, p);
        if (cl < 2 || cl > n) continue;
        for (int p = 1; p <= NN; ++p)
          if (open(l, p)) uni[p] = true;
        set[l] = true;
        lines[nlines++] = l;
      }
      int nuni = 0;
      for (int p = 1; p <= NN; ++p) nuni += uni[p];
      if (nuni != n || nlines != n) continue;
      TRACE_DEBUG("x-Wing%s n=%d  k=%d retun=%d ", dir, n, k, nlines);
      for (int q = 0; q < nlines; ++q) TRACE_DEBUG(" %d ", lines[q]);
      TRACE_DEBUG("\n");
      for (int p = 1; p <= NN; ++p) {
        if (!uni[p]) continue;
        for (int l = 1; l <= NN; ++l) {
          if (set[l] || !open(l, p)) continue;
          int x = cols ? l : p, y = cols ? p : l;
          TRACE_DEBUG("mondain=%d x-Wing%s n=%d  k=%d (%d,%d)\n", mondain, dir, n, k, x, y);
          if (xwingc == 1) aaset(x, y, k, 0);
        }
      }
    }
  }
}

int CommonPeerCells(int x1, int y1, int x2, int y2, int (*list)[2]) {
  int n = 0;
  auto add = [&](int x, int y) {
    if (n < kMaxPeers) list[n][0] = x, list[n][1] = y, ++n;
  };
  const int a1 = (x1 - 1) / 3, c1 = (y1 - 1) / 3;
  const int a2 = (x2 - 1) / 3, c2 = (y2 - 1) / 3;
  if (a1 == a2 && c1 == c2) {
    for (int y = c1 * 3 + 1; y <= c1 * 3 + 3; ++y)
      for (int x = a1 * 3 + 1; x <= a1 * 3 + 3; ++x)
        if (!(x == x1 && y == y1) && !(x == x2 && y == y2)) add(x, y);
    if (x1 == x2)
      for (int y = 1; y <= 9; ++y)
        if ((y - 1) / 3 != c1) add(x1, y);
    if (y1 == y2)
      for (int x = 1; x <= 9; ++x)
        if ((x - 1) / 3 != a1) add(x, y1);
  } else if (a1 != a2 && c1 != c2) {
    add(x1, y2);
    add(x2, y1);
  } else if (a1 == a2) {
    for (int y = c1 * 3 + 1; y <= c1 * 3 + 3; ++y) add(x2, y);
    for (int y = c2 * 3 + 1; y <= c2 * 3 + 3; ++y) add(x1, y);
    if (x1 == x2)
      for (int y = 1; y <= 9; ++y)
        if ((y - 1) / 3 != c1 && (y - 1) / 3 != c2) add(x1, y);
  } else {
    for (int x = a1 * 3 + 1; x <= a1 * 3 + 3; ++x) add(x, y2);
    for (int x = a2 * 3 + 1; x <= a2 * 3 + 3; ++x) add(x, y1);
    if (y1 == y2)
      for (int x = 1; x <= 9; ++x)
        if ((x - 1) / 3 != a1 && (x - 1) / 3 != a2) add(x, y1);
  }
  return n;
}

void multicalor2(int x1, int y1, int x2, int y2) { peercount = CommonPeerCells(x1, y1, x2, y2, peerlist + 1); }

namespace {

inline bool ColourBoard() { return NN == 9 && boxw == 3 && boxh == 3 && BoxesAreUnits(); }

// The engine's hooks of the chain walk: trace lines and the removals, counted.
struct EngineChainHooks {
  int k;
  mutable int chains = 0, removals = 0;
  void LineChain(bool cols, const int (*c)[2]) const {
    ++chains;
    TRACE_DEBUG("multicalor%s mondain=%d k=%d (%d,%d)-(%d,%d)  (%d,%d)-(%d,%d)\n", cols ? "縦" : "横", mondain, k,
                c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1], c[3][0], c[3][1]);
  }
  void BoxChain(int ax, int ay, int bx, int by, const ChainPair& pr) const {
    ++chains;
    TRACE_DEBUG("multicalor Block mondain=%d k=%d (%d,%d)-(%d,%d)  (%d,%d)-(%d,%d)\n", mondain, k, ax, ay, bx, by,
                pr.x1, pr.y1, pr.x2, pr.y2);
  }
  void Removed(bool box, bool cols, int x, int y) const {
    ++removals;
    if (box)
      TRACE_DEBUG("multicalor Block aa[x][y][k]=0 mondain=%d k=%d (%d,%d)\n", mondain, k, x, y);
    else
      TRACE_DEBUG("multicalor%s mondain=%d aa[x][y][k]=0 k=%d (%d,%d)\n", cols ? "縦" : "横", mondain, k, x, y);
    aaset(x, y, k, 0);
  }
};


// The walk of value k where the memo does not skip it.
void WalkValue(int k, unsigned* colbits, unsigned* rowbits) {
  unsigned before[10];
  for (int x = 1; x <= 9; ++x) before[x] = colbits[x];
  EngineChainHooks hooks{k};
  WalkColouringChains(colbits, rowbits, hooks);
  chainmemo.Keep(k, before, hooks.chains, hooks.removals);
}

void Multicalor(int k, unsigned* colbits, unsigned* rowbits) {
  if (!chainmemo.Skips(k, colbits)) WalkValue(k, colbits, rowbits);
}

}  // namespace

void multicalor(int k) {
  // Only a 9 x 9 board whose 3 x 3 boxes are units.
  if (!ColourBoard() || k < 1 || k > 9) return;
  unsigned colbits[10] = {}, rowbits[10] = {};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (Open(x, y, k)) colbits[x] |= 1u << y, rowbits[y] |= 1u << x;
  Multicalor(k, colbits, rowbits);
}

void multicalorEach() {
  if (!ColourBoard()) return;
  // The chains of one value change only that value's candidates: each
  // value's masks are taken when its turn comes, or in one scan of the cube.
  if (masksLive) {
    for (int k = 1; k <= 9; ++k) {
      if (chainmemo.Skips(k, colopen[k])) continue;
      unsigned colbits[10] = {}, rowbits[10] = {};
      for (int i = 1; i <= 9; ++i) colbits[i] = unsigned(colopen[k][i]), rowbits[i] = unsigned(rowopen[k][i]);
      WalkValue(k, colbits, rowbits);
    }
    return;
  }
  unsigned colbits[10][10] = {}, rowbits[10][10] = {};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const int* c = aa[x][y];
      if (c[0] != 0) continue;
      for (int k = 1; k <= 9; ++k)
        if (c[k] != 0) colbits[k][x] |= 1u << y, rowbits[k][y] |= 1u << x;
    }
  for (int k = 1; k <= 9; ++k) Multicalor(k, colbits[k], rowbits[k]);
}

int kkdomei() {
  if (NN == 6 || NN < 2 || NN > kMaxCombSide) return 0;
  EnsureCombinations(NN);

  if (trace::IsOpen(trace::Debug)) {
    TRACE_DEBUG(" ** aa[i][j][k] ** kai=%d\n", 1);
    for (int y = 1; y <= NN; ++y) {
      for (int x = 1; x <= NN; ++x) {
        for (int k = 1; k <= NN; ++k) TRACE_DEBUG("%d", aa[x][y][k]);
        TRACE_DEBUG(" ");
      }
      TRACE_DEBUG("\n");
    }
  }

  int any = 0;
  const int maxs = NN - 1 < kCombMaxSize ? NN - 1 : kCombMaxSize;

  // Sides up to 16 with the whole table in place take the walk over the
  // empty cells; larger sides walk the stored subsets.
  bool fast = NN <= 16;
  for (int s = 2; s <= maxs && fast; ++s) fast = combhn[s] >= Binomial(NN, s);
  if (fast) {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        std::uint32_t m = 0;
        if (masksLive) {
          m = static_cast<std::uint32_t>(cellcand[x][y]);
        } else {
          for (int k = 1; k <= NN; ++k)
            if (aa[x][y][k] != 0) m |= 1u << k;
        }
        cellmask[x][y] = m | (aa[x][y][0] != 0 ? 1u : 0u);
      }
  }
  const bool boxes = BoxesAreUnits() && boxw * boxh == NN && boxw * boxnx == NN && boxh * boxny == NN;
  if (fast) subsetmemo.RefreshAll(boxes);
  const bool unread = !trace::IsOpen(trace::Debug);
  const bool counts = masksLive && unread;
  // kind: 0 columns, 1 rows, 2 boxes; index the unit's number.
  auto walk = [boxes](SubsetMemo::Unit& u, int s, bool stopAtPlaced, auto found, auto removed) {
    int finds = 0, changed = 0;
    int cx[kAxis], cy[kAxis];
    auto counted = [&](const int* el, std::uint64_t uni) {
      ++finds;
      found(el, uni);
    };
    auto noted = [&](int x, int y, int k) {
      if (changed < kAxis) cx[changed] = x, cy[changed] = y;
      ++changed;
      removed(x, y, k);
    };
    const int r = SubsetsOfEmpty(s, u.xs, u.ys, u.placed, u.eligible[s], stopAtPlaced, counted, noted);
    if (r == 0) {
      u.state[s] = finds > 0 ? 1 : 2;
    } else {
      // The removals changed the units of their cells.
      if (changed > kAxis) subsetmemo.RefreshAll(boxes);
      else
        for (int i = 0; i < changed; ++i) subsetmemo.RefreshCell(cx[i], cy[i], boxes);
    }
    return r;
  };
  // Whether the walk of a unit and size can be left out.
  auto passed = [fast, unread, counts](int kind, int index, int s) {
    if (!fast) return false;
    if (subsetmemo.Skips(kind, index, s, unread)) return true;
    SubsetMemo::Unit& u = subsetmemo.unit[kind][index];
    // All empty cells together hold as many values as cells; with nothing on
    // the placed cells that set removes nothing, and unread it says nothing.
    if (s == u.empty && u.placedBare && unread) return true;
    if (counts && (u.barren & (1u << s))) {
      u.state[s] = 2;
      return true;
    }
    return false;
  };
  auto unit = [fast, &walk](int kind, int index, int s, auto cell, bool stopAtPlaced, auto found, auto removed) {
    if (!fast) return SubsetsOfUnit(s, cell, stopAtPlaced, found, removed);
    return walk(subsetmemo.unit[kind][index], s, stopAtPlaced, found, removed);
  };

  // Columns.
  for (int s = 2; s <= maxs; ++s)
    for (int x = 1; x <= NN; ++x)
      if (!passed(0, x, s))
        any |= unit(
            0, x, s, [x](int p, int* cx, int* cy) { *cx = x, *cy = p; }, false,
            [&](const int* e, std::uint64_t uni) {
              TRACE_DEBUG("□kk国同盟の成立 %d列 kk国=%d\n　行　", x, s);
              TraceFound(e, s, uni);
            },
            [&](int cx, int cy, int k) {
              TRACE_DEBUG("　■kk国同盟の成立 %d列 kk国=%d 行=%d 数値=%d\n", cx, s, cy, k);
            });

  // Rows.
  for (int s = 2; s <= maxs; ++s)
    for (int y = 1; y <= NN; ++y)
      if (!passed(1, y, s))
        any |= unit(
            1, y, s, [y](int p, int* cx, int* cy) { *cx = p, *cy = y; }, false,
            [&](const int* e, std::uint64_t uni) {
              TRACE_DEBUG("□kk国同盟の成立 %d行 kk国=%d\n　列　", y, s);
              TraceFound(e, s, uni);
            },
            [&](int cx, int cy, int k) {
              TRACE_DEBUG("　■kk国同盟の成立 %d列 kk国=%d 行=%d 数値=%d\n", cx, s, cy, k);
            });

  // Boxes, only where they are units and tile the grid.
  if (boxes) {
    for (int s = 2; s <= maxs; ++s)
      for (int rb = 1; rb <= boxny; ++rb)
        for (int cb = 1; cb <= boxnx; ++cb) {
          const int x0 = (cb - 1) * boxw + 1, y0 = (rb - 1) * boxh + 1;
          if (passed(2, (rb - 1) * boxnx + cb, s)) continue;
          any |= unit(
              2, (rb - 1) * boxnx + cb, s,
              [x0, y0](int p, int* cx, int* cy) {
                *cx = x0 + (p - 1) % boxw;
                *cy = y0 + (p - 1) / boxw;
              },
              true,
              [&](const int* e, std::uint64_t uni) {
                TRACE_DEBUG("□kk国同盟の成立 %dﾌﾞﾛｯｸ kk国=%d\n　ﾌﾞﾛｯｸNO.　", (rb - 1) * boxnx + cb, s);
                TraceFound(e, s, uni);
              },
              [&](int cx, int cy, int k) {
                TRACE_DEBUG("　■kk国同盟の成立 (%d-%d)ﾌﾞﾛｯｸ %d列 kk国=%d 行=%d 数値=%d\n", rb, cb, cx, s, cy, k);
              });
        }
  }
  return any;
}
