/*
 * Turns the walls of the board into numbered groups of cells and narrows the candidates of sum and
 * arithmetic cages. groupchk floods the cells between walls into one contiguous run of toshixy per
 * group, and each later pass walks a cage from groupfirst to grouplast, so it has to run first.
 * bminmaxset then settles operators that follow from totals and sizes, sogochk and sogochk1 work
 * on sum cages, and shisokuchk with shisokuchk2 on the other operators. The passes share the
 * candidate cube, cagefinished, and changeflag as the sign of progress. In sogochk, shisokuchk and
 * the finish checks a result of 0 means a contradiction.
 */
#include "engine/cages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/msgbox.h"
#include "platform/trace.h"

// Working tables of the combination search. sogochk clears them and fills avail for a cage, the
// search adds to usable, count and last, and sogochk reads these back before the next cage.
SogoState sogostate;
// While true, sogochk1 uses bit sets on the cages that fit them; false sends every cage through
// sogocomb2, with the same removals.
bool sumsets = true;

namespace {

// Visit marks of groupchk: 0 none, 1 reached, 2 expanded.
int visit[kAxis][kAxis];
int lastgroupn;  // groups of the previous build, whose operators are cleared

inline bool IsEmpty(int x, int y) { return aa[x][y][0] == 0; }

// i is an index into toshixy, not a group number. The result is the placed value, 0 for an empty
// cell.
inline int Cell0(int i, int* x, int* y) {
  *x = toshixy[i].x;
  *y = toshixy[i].y;
  return aa[*x][*y][0];
}

// Saturating product for bounds and cage results.
inline long long MulCap(long long a, long long b) {
  // Has to come first, since the next test divides by b.
  if (a == 0 || b == 0) return 0;
  // Compares by division before multiplying, so the product of two positive operands is formed
  // only when it stays within the cap.
  if (a > kBoundCap / b) return kBoundCap;
  long long p = a * b;
  return p > kBoundCap ? kBoundCap : p;
}

bool IsArith() { return vflags.groupc == 3; }

// Cages that the sum passes look at.
bool SumCage(int g) {
  // A total of 0 means a cage without a clue, which gives the sum passes nothing to work with.
  if (cagefinished[g] == 1 || grouptotal[g] < 1) return false;
  // On arithmetic boards a cage whose operator is still unknown is left out too, until bminmaxset
  // settles it as a sum.
  if (IsArith() && groupop[g] != "+") return false;
  return true;
}

// The cage's first cell: where operators are shown.
void SetOperator(int g, const char* op) {
  // Both copies are written together: the passes read groupop, while opstr holds the text by cell.
  // The first cell is the leftmost one in the topmost row of the cage, because groupchk scans row
  // by row.
  groupop[g] = op;
  const CellXY& c = toshixy[groupfirst[g]];
  opstr[c.x][c.y] = op;
}

void DumpCube() {
  // Without an open debug log the whole walk over the cube is skipped.
  if (!trace::IsOpen(trace::Debug)) return;
  for (int y = 1; y <= NN; ++y) {
    for (int x = 1; x <= NN; ++x) {
      TRACE_DEBUG("%2d ", aa[x][y][0]);
      for (int k = 1; k <= NN; ++k) TRACE_DEBUG("%d", aa[x][y][k]);
      TRACE_DEBUG(" ");
    }
    TRACE_DEBUG("\n");
  }
}

// Removes candidate k of (x, y) when open; counts it in changeflag.
inline void Remove(int x, int y, int k) {
  // The lower bound protects slot 0, which holds the placed value. Only a flag that was still open
  // raises changeflag, so a repeated removal does not look like progress.
  if (k >= 1 && k <= NN && aa[x][y][k] != 0) {
    aaset(x, y, k, 0);
    ++changeflag;
  }
}

// Takes a long long so that products and differences are tested before they are narrowed to int or
// used as an index.
inline bool InRange(long long v) { return v >= 1 && v <= NN; }

}  // namespace

// Entries of sogostate's tables that may be non-zero: the combination
// search writes values 1..NN and depths below NN only.
static int sogoextent = kValues;

void ResetCages() {
  std::memset(&sogostate, 0, sizeof sogostate);
  // All tables are zero now, so the next ClearSogoState need clear no more than the current board
  // uses.
  sogoextent = 0;
  std::memset(visit, 0, sizeof visit);
  lastgroupn = 0;
}

// ---------------------------------------------------------------------------
// Building the groups.

int groupchk() {
  // Cells are 1-based in tables of 99 entries, so 98 is the last usable index. At most 98 * 98 =
  // 9604 cells are then listed, which fits toshixy and the group tables.
  int nx = NX, ny = NY;
  if (nx > kAxis - 1) nx = kAxis - 1;
  if (ny > kAxis - 1) ny = kAxis - 1;

  // Operators and flags of the previous build never outlive it.
  int clearto = lastgroupn > groupn ? lastgroupn : groupn;
  if (clearto > kMaxGroups - 1) clearto = kMaxGroups - 1;
  // Runs to the larger of the two counts, so entries are also cleared when the new board will have
  // fewer groups than the last.
  for (int g = 1; g <= clearto; ++g) {
    grouptotal[g] = 0;
    groupop[g].clear();
    groupstraight[g] = 0;
  }

  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) visit[x][y] = 0;

  int len = 0;  // cells listed
  int g = 0;
  for (int sy = 1; sy <= ny; ++sy)
    for (int sx = 1; sx <= nx; ++sx) {
      if (visit[sx][sy]) continue;
      if (g + 1 >= kMaxGroups || len >= kMaxGroupCells) break;
      // A group is flooded completely before the scan meets the next start cell, so its cells lie
      // side by side in toshixy and the new start closes the range of the group before.
      if (g > 0) grouplast[g] = len - 1;
      ++g;
      groupfirst[g] = len;
      toshixy[len++] = {sx, sy};
      groupof[sx][sy] = g;
      visit[sx][sy] = 1;
      int size = 1;
      int maxy = sy;  // no cell of the group lies outside rows sy..maxy
      // Each pass expands the cells reached so far. A neighbour above or to the left may lie
      // behind the scan and waits for the next pass; the flood ends with a pass that expands
      // nothing. Rows above sy need no look, as the scan has already given all their cells a
      // group.
      bool changed = true;
      while (changed) {
        changed = false;
        for (int y = sy; y <= maxy; ++y)
          for (int x = 1; x <= nx; ++x) {
            if (visit[x][y] != 1) continue;
            // Marks the cell as expanded, so later passes do not go through its neighbours again.
            visit[x][y] = 2;
            changed = true;
            static const int dx[4] = {1, 0, -1, 0};
            static const int dy[4] = {0, 1, 0, -1};
            for (int d = 0; d < 4; ++d) {
              int ax = x + dx[d], ay = y + dy[d];
              if (ax < 1 || ax > nx || ay < 1 || ay > ny) continue;
              if (visit[ax][ay]) continue;
              int wall;
              // A wall is stored at the cell to its left or above it. The walls to the right and
              // below are therefore read at the cell itself, those to the left and above at the
              // neighbour.
              switch (d) {
                case 0: wall = markx[x][y]; break;
                case 1: wall = marky[x][y]; break;
                case 2: wall = markx[x - 1][y]; break;
                default: wall = marky[x][y - 1]; break;
              }
              // Only the value 1 is a wall. The tables also hold marks such as 10 to 12, and these
              // do not part a group.
              if (wall == 1) continue;
              visit[ax][ay] = 1;
              groupof[ax][ay] = g;
              toshixy[len++] = {ax, ay};
              ++size;
              // Widens the rows of the next passes, and of this one, as the group grows downwards.
              if (ay > maxy) maxy = ay;
            }
          }
      }
      groupsize[g] = size;
    }
  groupn = g;
  // No further start cell follows the last group, so its range is closed here.
  if (g > 0) grouplast[g] = len - 1;
  lastgroupn = groupn;

  // Irregular blocks (groupc 1) keep the total 0, so passes that ask for a clue skip them.
  for (int i = 1; i <= groupn; ++i) grouptotal[i] = 0;

  if (vflags.groupc >= 2) {
    for (int i = 1; i <= groupn; ++i) {
      groupstraight[i] = 0;
      groupop[i].clear();
      bool clue = false;
      for (int k = groupfirst[i]; k <= grouplast[i]; ++k) {
        int x = toshixy[k].x, y = toshixy[k].y;
        if (cageclue[x][y] <= 0) continue;
        // A cage may carry one clue only. A second one ends the build with 0 and a message; the
        // cages after this one have no totals then.
        if (clue) {
          ui::MessageBox("ブロックエラー");
          return 0;
        }
        clue = true;
        grouptotal[i] = cageclue[x][y];
        if (vflags.groupc == 3) {
          // A one-cell cage has no operator. The text is cleared before it is copied, so that both
          // tables end up empty.
          if (groupsize[i] == 1) opstr[x][y].clear();
          groupop[i] = opstr[x][y];
        }
      }
      // A cage is straight when all its cells share a column or a row, and then no value can
      // repeat in it. A single cell counts as straight.
      bool samex = true, samey = true;
      const CellXY& f = toshixy[groupfirst[i]];
      for (int k = groupfirst[i]; k <= grouplast[i]; ++k) {
        if (toshixy[k].x != f.x) samex = false;
        if (toshixy[k].y != f.y) samey = false;
      }
      groupstraight[i] = (samex || samey) ? 1 : 0;
    }
  }

  if (trace::IsOpen(trace::Debug)) {
    TRACE_DEBUG("group check\n");
    for (int y = 1; y <= ny; ++y)
      for (int x = 1; x <= nx; ++x) TRACE_DEBUG(x == nx ? "%2d\n" : "%2d ", groupof[x][y]);
    for (int i = 1; i <= groupn; ++i) {
      TRACE_DEBUG("gNo.=%2d 個数=%d ﾌﾞﾛｯｸ演算子=%s ﾌﾞﾛｯｸ数値=%d  ｽﾄﾚｰﾄか？=%d  ", i, groupsize[i], groupop[i].c_str(),
                  grouptotal[i], groupstraight[i]);
      for (int k = groupfirst[i]; k <= grouplast[i]; ++k) TRACE_DEBUG("(%2d,%2d) ", toshixy[k].x, toshixy[k].y);
      TRACE_DEBUG("\n");
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Arithmetic cages before solving.

void MakeCageBounds(int nn, CageBounds& b) {
  // The index of every table is a number of cells. bmin and bmax bound the sum of that many
  // different values, bxmin and bxmax the product. With nn = 9 and three cells: 1+2+3 = 6, 9+8+7 =
  // 24, 1*2*3 = 6 and 9*8*7 = 504. The tables ending in 2 allow each value twice once there are
  // more than two cells.
  std::memset(&b, 0, sizeof b);
  if (nn < 1) return;
  if (nn > kValues - 1) nn = kValues - 1;
  b.bmin[0] = b.bmax[0] = 0;
  // The empty product is 1; starting from 0 would keep every product at 0.
  b.bxmin[0] = b.bxmax[0] = 1;
  for (int k = 1; k <= nn; ++k) {
    b.bmin[k] = b.bmin[k - 1] + k;
    b.bmax[k] = b.bmax[k - 1] + (nn - k + 1);
    b.bxmin[k] = MulCap(b.bxmin[k - 1], k);
    b.bxmax[k] = MulCap(b.bxmax[k - 1], nn - k + 1);
  }
  for (int k = 1; k <= nn; ++k) {
    if (k <= 2) {
      b.bmin2[k] = b.bmin[k], b.bmax2[k] = b.bmax[k];
      b.bxmin2[k] = b.bxmin[k], b.bxmax2[k] = b.bxmax[k];
      continue;
    }
    // h values are used twice each, and an odd cell takes the next value. With nn = 9 and k = 5, h
    // is 2: the least sum is 2*3 + 3 = 9, from 1+1+2+2+3, and the greatest is 2*17 + 7 = 41, from
    // 9+9+8+8+7.
    int h = k / 2;
    if (k % 2 == 0) {
      b.bmin2[k] = 2 * b.bmin[h];
      b.bmax2[k] = 2 * b.bmax[h];
      b.bxmin2[k] = MulCap(b.bxmin[h], b.bxmin[h]);
      b.bxmax2[k] = MulCap(b.bxmax[h], b.bxmax[h]);
    } else {
      b.bmin2[k] = 2 * b.bmin[h] + (h + 1);
      b.bmax2[k] = 2 * b.bmax[h] + (nn - h);
      b.bxmin2[k] = MulCap(h + 1, MulCap(b.bxmin[h], b.bxmin[h]));
      b.bxmax2[k] = MulCap(nn - h, MulCap(b.bxmax[h], b.bxmax[h]));
    }
  }
}

// Bounds for s cells when a value may stand in up to m of them. With nn = 6, s = 3 and m = 2 the
// least values are 1, 1, 2 and the greatest 6, 6, 5, which gives sums 4 to 17 and products 2 to
// 180.
RepeatBounds BoundsWithRepeats(int nn, int s, int m) {
  RepeatBounds r{0, 0, 1, 1};
  // Keeps the divisions by m below defined, also for the 0 that CageRepeats gives for an empty
  // range.
  if (m < 1) m = 1;
  // The smallest values, each m times, and the largest.
  for (int t = 0; t < s; ++t) {
    const int lo = t / m + 1, hi = nn - t / m;
    r.smin += lo;
    r.smax += hi;
    r.pmin = MulCap(r.pmin, lo);
    // hi falls to 0 or less when the cage has more cells than nn * m. The 0 then keeps a negative
    // factor out of MulCap.
    r.pmax = MulCap(r.pmax, hi > 0 ? hi : 0);
  }
  return r;
}

namespace {
// Matching of CageRepeats: the cell's row taken for each column, 0 none.
int rowofcol[kAxis];
// Columns already tried in the current search. CageRepeats clears it before each new row, and
// without it the recursion could run in circles.
bool seencol[kAxis];

// One augmenting step of a bipartite matching between the rows and columns of cage g. Row y takes
// a free column among its cells, or one whose present row can move to another column. On success
// rowofcol holds one more pair; on failure it is unchanged.
bool Augment(int g, int y) {
  for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
    if (toshixy[k].y != y) continue;
    const int x = toshixy[k].x;
    if (x < 0 || x >= kAxis || seencol[x]) continue;
    seencol[x] = true;
    if (rowofcol[x] == 0 || Augment(g, rowofcol[x])) {
      rowofcol[x] = y;
      return true;
    }
  }
  return false;
}
}  // namespace

// The most cells of the cage of which no two share a row or column, which is how often one value
// can stand in it; boxes are not considered. For the cells (1,1), (2,1) and (1,2) the last two
// differ in both, so the result is 2. A straight cage gives 1, a group number out of range 0.
int CageRepeats(int g) {
  if (g < 1 || g >= kMaxGroups || groupfirst[g] > grouplast[g]) return 0;
  std::memset(rowofcol, 0, sizeof rowofcol);
  bool triedrow[kAxis] = {};
  int m = 0;
  for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
    const int y = toshixy[k].y;
    // Each row is matched once, however many cells of the cage lie in it.
    if (y < 1 || y >= kAxis || triedrow[y]) continue;
    triedrow[y] = true;
    std::memset(seencol, 0, sizeof seencol);
    if (Augment(g, y)) ++m;
  }
  return m;
}

namespace {

CageBounds bounds;  // rebuilt by every bminmaxset

void TraceBounds() {
  if (!trace::IsOpen(trace::Debug)) return;
  TRACE_DEBUG("■ﾏｽの数とｸﾞﾙｰﾌﾟ計の最小、最大値 NN=%d\n", NN);
  TRACE_DEBUG("            1     2     3     4     5     6     7     8     9      \n");
  struct Row {
    const char* label;
    const long long* v;
  } rows[] = {{"+bmin[]   ", bounds.bmin},       {"\n+bmax[]   ", bounds.bmax},   {"\n+bmin2[]  ", bounds.bmin2},
              {"\n+bmax2[]  ", bounds.bmax2},    {"\n\n*bxmin[]   ", bounds.bxmin}, {"\n*bxmax[]   ", bounds.bxmax},
              {"\n*bxmin2[]  ", bounds.bxmin2}, {"\n*bxmax2[]  ", bounds.bxmax2}};
  for (const Row& r : rows) {
    TRACE_DEBUG("%s", r.label);
    for (int k = 1; k <= NN && k < kValues; ++k) TRACE_DEBUG("%3lld   ", r.v[k]);
  }
  TRACE_DEBUG("\n◆四則ｷﾗｰ　 演算子計算　NN=%d\n", NN);
}

bool IsSurePrimeSum(int v) {
  // A prime above NN is neither a product, a difference nor a quotient of values 1..NN.
  static const int primes[] = {11, 13, 17, 19, 23};
  // The list ends at 23, so a larger prime returns false here. With NN = 9 a total of 11 can only
  // be a sum; with NN = 12 it can also be 1*11 or 11/1, hence the test against NN.
  for (int p : primes)
    if (v == p) return v > NN;
  return false;
}

// Writes the cube directly: the candidate masks do not follow and changeflag does not count it.
// Masks in use have to be rebuilt afterwards. With emptyOnly, flags in placed cells stay as they
// are.
void ClearInCage(int g, int i, bool emptyOnly) {
  for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
    int x = toshixy[k].x, y = toshixy[k].y;
    if (emptyOnly && !IsEmpty(x, y)) continue;
    if (i >= 1 && i <= NN) aa[x][y][i] = 0;
  }
}

}  // namespace

// Works in two rounds: the first finds operators from totals and bounds, the second removes
// candidates by the operators known by then. The order matters, because a cage without an operator
// gets only the weaker tests below.
void bminmaxset() {
  MakeCageBounds(NN, bounds);
  TraceBounds();

  for (int g = 1; g <= groupn; ++g) {
    long long v = grouptotal[g];
    int s = groupsize[g];
    // An operator that came with the puzzle is not replaced; only cages with a total and no
    // operator are examined.
    if (v < 1 || !groupop[g].empty()) continue;
    // The two cells share a row or column and so differ. That rules out 1*1 and a quotient of 1,
    // and the least sum is 3, so a difference remains.
    if (v == 1 && s == 2) SetOperator(g, "-");
    if (IsSurePrimeSum(static_cast<int>(v))) {
      SetOperator(g, "+");
    } else if (s > 2 && s < kValues) {
      // In a straight cage the values differ. Three cells with total 6 hold 1, 2, 3 whether added
      // or multiplied, so "*" loses nothing. 7 is no product of different values here, as 1*1*7
      // repeats the 1. Otherwise a total outside one pair of bounds leaves the other operator:
      // with NN = 9, four cells and total 20, the least product is 24, so it is a sum.
      if (groupstraight[g]) {
        if (s == 3 && v == 6) SetOperator(g, "*");
        else if (v == 7) SetOperator(g, "+");
        else if (v < bounds.bmin[s] || v > bounds.bmax[s]) SetOperator(g, "*");
        else if (v < bounds.bxmin[s] || v > bounds.bxmax[s]) SetOperator(g, "+");
      } else {
        // A bent cage repeats a value as often as its shape allows.
        const RepeatBounds r = BoundsWithRepeats(NN, s, CageRepeats(g));
        // For an L of three cells and NN = 6 the sums run from 4 to 17 and the products from 2 to
        // 180. Totals 3 and 20 must be products, while 10 fits both and leaves the operator open.
        if (v < r.smin || v > r.smax) SetOperator(g, "*");
        else if (v < r.pmin || v > r.pmax) SetOperator(g, "+");
      }
    }
    // Above NN + (NN - 1) a pair has no sum, and differences and quotients do not exceed NN. With
    // NN = 9, 18 can only be a product.
    if (s == 2 && v > bounds.bmax[2]) SetOperator(g, "*");
    TRACE_DEBUG("　gn.=%2d  ﾏｽ数=%2d  計=%d \t  演算子=%s\n", g, s, static_cast<int>(v), groupop[g].c_str());
  }

  for (int g = 1; g <= groupn; ++g) {
    int v = grouptotal[g];
    int s = groupsize[g];
    if (v < 1) continue;
    const std::string op = groupop[g];
    // A one-cell cage is a given: its total is placed at once, provided it is a value of the
    // board.
    if (s == 1) {
      groupop[g].clear();
      const CellXY& c = toshixy[groupfirst[g]];
      if (InRange(v)) {
        change(c.x, c.y, v, 130);
        ++changeflag;
      }
      continue;
    }
    if (op == "*") {
      // A factor has to divide the total, and in small cages the rest must be made up too. A pair
      // needs a different partner: with NN = 9 and total 9, 3 is removed because it would need a
      // second 3, while 1 and 9 stay. Three cells may repeat a value in this test, and larger
      // cages are tested for divisibility alone.
      for (int i = 1; i <= NN; ++i) {
        bool keep = v % i == 0;
        if (keep && s == 2) {
          keep = false;
          for (int j = 1; j <= NN && !keep; ++j)
            if (j != i && i * j == v) keep = true;
        } else if (keep && s == 3) {
          keep = false;
          for (int j = 1; j <= NN && !keep; ++j)
            for (int k = 1; k <= NN && !keep; ++k)
              if (static_cast<long long>(i) * j * k == v) keep = true;
        }
        if (!keep) ClearInCage(g, i, false);
      }
    } else if (op == "-") {
      // A value goes when its partner would lie outside the board on both sides. With NN = 6 and
      // total 4, 3 and 4 go; 1, 2, 5 and 6 stay.
      for (int i = 1; i <= NN; ++i)
        if (i + v > NN && i - v < 1) ClearInCage(g, i, true);
    } else if (op == "/") {
      // A value stays as the smaller number if its multiple fits, or as the larger if v divides
      // it. With NN = 6 and total 3, 4 and 5 go.
      for (int i = 1; i <= NN; ++i)
        if (static_cast<long long>(i) * v > NN && i % v != 0) ClearInCage(g, i, true);
    } else if (op.empty() && s == 2) {
      for (int i = 1; i <= NN; ++i) {
        bool keep = false;
        for (int j = 1; j <= NN && !keep; ++j) {
          if (j == i) continue;
          // Any operator may justify the value. j / i needs no test of its own: for i = 1 the
          // product 1 * v already keeps it, and for i and v of 2 or more, j = i * v within NN
          // means that i + v is within NN as well, so the difference keeps i.
          if (i * j == v || i + j == v || i - j == v || j - i == v || i / j == v) keep = true;
        }
        if (!keep) ClearInCage(g, i, false);
      }
    } else if (op.empty() && s == 3 && groupstraight[g]) {
      // i < j < k tries every set of three different values once. If none multiplies to the total,
      // the cage is a sum. With NN = 9 and total 9 only 1*1*9 and 1*3*3 exist, both with a repeat,
      // so "+" is set.
      bool product = false;
      for (int i = 1; i <= NN && !product; ++i)
        for (int j = i + 1; j <= NN && !product; ++j)
          for (int k = j + 1; k <= NN && !product; ++k)
            if (static_cast<long long>(i) * j * k == v) product = true;
      if (!product) {
        // Only the operator is set here. The "+" lets the cage pass SumCage, and the sum passes
        // then narrow its candidates.
        SetOperator(g, "+");
        TRACE_DEBUG("演算子が不明でﾏｽ数が3個の場合(->+  g=%d 計=%d\n", g, v);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Sum cages.

int sogocomb(int strict, int rest, int cells, int depth) {
  // depth values are already on the stack, and cells more must add up to rest. With strict set the
  // values ascend, so each set is found once; otherwise each order counts separately. For 7 in
  // three cells with NN = 9 and all values available, 1, 2, 4 is found, and starting from 2 stops
  // at once because 2+3+4 is 9. usable and count only grow, so the caller clears them first.
  SogoState& st = sogostate;
  if (rest < 1 || cells < 1 || depth >= kValues - 1) return 0;
  int top = 0;  // largest value of the combination so far
  for (int i = 0; i < depth; ++i)
    if (st.stack[i] > top) top = st.stack[i];
  // The last value is forced to be the rest, so it is only checked and not searched for.
  if (cells == 1) {
    if (rest > NN || st.inuse[rest] || !st.avail[rest]) return 0;
    if (strict && rest <= top) return 0;
    st.stack[depth] = rest;
    for (int i = 0; i <= depth; ++i) st.usable[st.stack[i]] = 1;
    ++st.count;
    // last is overwritten by every combination found. It names the one combination only when count
    // is 1.
    for (int i = 0; i <= depth; ++i) st.last[i] = st.stack[i];
    st.lastlen = depth + 1;
    return 1;
  }
  int found = 0;
  for (int i = 1; i <= NN; ++i) {
    if (st.inuse[i] || !st.avail[i]) continue;
    if (strict && i <= top) continue;
    // Strict: the later cells take values above i, so at least
    // (cells-1)*i + (cells-1)*cells/2 more; nothing larger than i can fit either.
    if (strict && static_cast<long long>(i) * cells + (cells - 1) * cells / 2 > rest) break;
    // Nor when even the largest values for the later cells fall short.
    if (strict && i + static_cast<long long>(cells - 1) * NN - static_cast<long long>(cells - 1) * (cells - 2) / 2 < rest)
      continue;
    st.inuse[i] = 1;
    st.stack[depth] = i;
    // The search goes on after a success, because usable and count have to cover every
    // combination.
    if (sogocomb(strict, rest - i, cells - 1, depth + 1)) found = 1;
    st.inuse[i] = 0;
  }
  return found;
}

namespace {

constexpr int kComboTop = 16;  // most values the combination table holds

// Every set of distinct values 1..n (bit v - 1 for v) by its size and sum,
// each list in the order sogocomb finds them (sorted values compared
// left to right).
struct ComboTable {
  int n = 0;
  std::vector<std::vector<std::uint32_t>> lists;  // [size * (top + 1) + sum]
  int top = 0;                                    // largest sum
  const std::vector<std::uint32_t>& At(int size, int sum) const { return lists[size * (top + 1) + sum]; }
};

// Holds the table for one n and rebuilds it when n changes, so a returned reference describes n
// only until a call with another side.
const ComboTable& CombosFor(int n) {
  static ComboTable t;
  if (t.n == n) return t;
  t.n = n;
  t.top = n * (n + 1) / 2;
  t.lists.assign((n + 1) * (t.top + 1), {});
  // Goes through all 2^n sets, which is why callers keep n within kComboTop. Binary 1011 stands
  // for 1, 2 and 4 and is filed under size 3, sum 7.
  for (std::uint32_t m = 0; m < (std::uint32_t{1} << n); ++m) {
    int sum = 0;
    for (int v = 1; v <= n; ++v)
      if (m >> (v - 1) & 1) sum += v;
    t.lists[std::popcount(m) * (t.top + 1) + sum].push_back(m);
  }
  // Of two sets of one size, the one holding the smallest value they do
  // not share comes first.
  for (auto& l : t.lists)
    std::sort(l.begin(), l.end(), [](std::uint32_t a, std::uint32_t b) {
      // d & (~d + 1) is the lowest bit in which the sets differ. {1,2,9} comes before {1,3,8}, as
      // 2 is the smallest value they do not share. The order decides which match ends up in
      // st.last.
      const std::uint32_t d = a ^ b;
      return d != 0 && (a & (d & (~d + 1))) != 0;
    });
  return t;
}

}  // namespace

// Gives the answers of a strict sogocomb from depth 0 by filtering the table. The caller prepares
// avail and clears usable and count in the same way, and boards too large for the table go to the
// search itself.
int sogocombsets(int total, int cells) {
  SogoState& st = sogostate;
  if (NN < 1 || NN > kComboTop || total < 1 || cells < 1) return sogocomb(1, total, cells, 0);
  if (cells > NN) return 0;
  const ComboTable& t = CombosFor(NN);
  // With the test on cells above, this keeps the index into the lists within the table.
  if (total > t.top) return 0;
  std::uint32_t open = 0;
  for (int v = 1; v <= NN; ++v)
    if (st.avail[v] && !st.inuse[v]) open |= std::uint32_t{1} << (v - 1);
  std::uint32_t usable = 0, last = 0;
  int count = 0;
  // A set counts only if all its values are open. The last one that passes is kept, as the search
  // would leave it.
  for (std::uint32_t m : t.At(cells, total))
    if ((m & ~open) == 0) ++count, usable |= m, last = m;
  if (count == 0) return 0;
  for (int v = 1; v <= NN; ++v)
    if (usable >> (v - 1) & 1) st.usable[v] = 1;
  st.count += count;
  int len = 0;
  for (int v = 1; v <= NN; ++v)
    if (last >> (v - 1) & 1) st.last[len++] = v;
  st.lastlen = len;
  return 1;
}

// Returns 1 while a cell is empty, 0 when the full cage misses its total and 2 when it meets it.
// Only the last case marks the cage as finished.
int cagedone(int g) {
  int sum = 0;
  for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
    int v = aa[toshixy[k].x][toshixy[k].y][0];
    if (v == 0) return 1;
    sum += v;
  }
  if (sum != grouptotal[g]) return 0;
  cagefinished[g] = 1;
  return 2;
}

namespace {
// Reachable partial sums of sogocomb2, one flag per sum 0..total.
char reach[2][kMaxGroupCells * (kValues - 1) + 1];
}  // namespace

// Whether the cells at positions depth+1.. (all but the fixed one) can bring
// partial up to exactly total, values repeating freely: placed cells give
// their value, empty cells any open candidate. Computed over the reachable
// sums, with the same answers as the cell-by-cell search.
int sogocomb2(int g, int fixed, int total, int partial, int depth) {
  // For partial 4, total 10, one cell open for 1 and 2 and one placed 5, the sums go from 4 to 5
  // and 6, then to 10, while 11 is dropped. 10 is reached, so the answer is 1.
  const int size = groupsize[g];
  int rest = 0;
  for (int pos = depth + 1; pos <= size; ++pos)
    if (pos != fixed) ++rest;
  // Every other cell adds at least 1, so a partial sum already at the total cannot end there. A
  // cage with no other cell gets 0 as well.
  if (rest == 0 || partial >= total || total < 1) return 0;
  if (total >= static_cast<int>(sizeof reach[0])) return 0;
  if (static_cast<long long>(total) - partial > static_cast<long long>(rest) * NN) return 0;
  char* cur = reach[0];
  char* nxt = reach[1];
  std::memset(cur, 0, total + 1);
  cur[partial] = 1;
  for (int pos = depth + 1; pos <= size; ++pos) {
    if (pos == fixed) continue;
    std::memset(nxt, 0, total + 1);
    const int x = toshixy[groupfirst[g] + pos - 1].x, y = toshixy[groupfirst[g] + pos - 1].y;
    const int placed = aa[x][y][0];
    bool any = false;
    // Sums already at the total are not carried on, since each further cell would exceed it.
    for (int s = 0; s < total; ++s) {
      if (!cur[s]) continue;
      if (placed) {
        if (s + placed <= total) nxt[s + placed] = 1, any = true;
        continue;
      }
      for (int d = 1; d <= NN && s + d <= total; ++d)
        if (aa[x][y][d]) nxt[s + d] = 1, any = true;
    }
    if (!any) return 0;
    char* t = cur;
    cur = nxt;
    nxt = t;
  }
  return cur[total] ? 1 : 0;
}

namespace {

using SumSet = std::uint64_t;  // bit s: the partial sum s is reachable
constexpr int kSumSetTop = 62;  // largest total the bit sets hold

// The sums a + b for every a of x and b of y, up to top (x the sparser).
inline SumSet AddSets(SumSet x, SumSet y, int top) {
  // Bits 0 to top. At the largest total, 62, the shift still fits the 64 bits.
  const SumSet keep = (SumSet{2} << top) - 1;
  SumSet out = 0;
  y &= keep;
  while (x != 0) {
    // Each value a of x shifts the whole of y by a, so the cost follows the bits of x. {1,3} and
    // {0,4} give {1,3,5,7}.
    const int a = std::countr_zero(x);
    if (a > top) break;
    out |= y << a;
    x &= x - 1;
  }
  return out & keep;
}

// The values one position of the cage brings to its sum: a placed cell its
// value, an empty cell its open candidates.
inline SumSet PositionSet(int x, int y) {
  // A cell without any candidate gives the empty set, which then empties every sum built with it.
  const int placed = aa[x][y][0];
  if (placed != 0) return SumSet{1} << placed;
  // cellcand uses the same layout, bit k for value k, so a live mask is taken as it is.
  if (masksLive && NN <= kSumSetTop) return cellcand[x][y];
  SumSet m = 0;
  for (int d = 1; d <= NN && d <= kSumSetTop; ++d)
    if (aa[x][y][d]) m |= SumSet{1} << d;
  return m;
}

// Whether the bit sets can stand in for sogocomb2 on cage g: the total and
// every placed value fit.
bool SumSetsFit(int g) {
  const int total = grouptotal[g];
  if (total < 1 || total > kSumSetTop || NN < 1) return false;
  for (int pos = 1; pos <= groupsize[g]; ++pos) {
    const CellXY& c = toshixy[groupfirst[g] + pos - 1];
    const int placed = aa[c.x][c.y][0];
    if (placed < 0 || placed > kSumSetTop) return false;
  }
  // The positions must cover exactly the listed cells, since SumCageBySets counts them from
  // groupfirst.
  return groupsize[g] == grouplast[g] - groupfirst[g] + 1;
}

// sogochk1's removals on one cage through bit sets: a candidate k of the
// cell at position p stays when k and the sums the other positions can
// bring (positions before p as they stand now, after p as they stood) reach
// the total, exactly as sogocomb2 asks it cell by cell.
void SumCageBySets(int g) {
  const int size = groupsize[g], total = grouptotal[g];
  SumSet after[kMaxGroupCells + 2];
  // Bit 0 alone stands for the sum 0, reached with no cells. after[pos] holds the sums of
  // positions pos to the last one.
  after[size + 1] = 1;
  for (int pos = size; pos >= 1; --pos) {
    const CellXY& c = toshixy[groupfirst[g] + pos - 1];
    after[pos] = AddSets(PositionSet(c.x, c.y), after[pos + 1], total);
  }
  const long long rest = size - 1;
  SumSet before = 1;
  for (int p = 1; p <= size; ++p) {
    const CellXY& c = toshixy[groupfirst[g] + p - 1];
    const int x = c.x, y = c.y;
    if (IsEmpty(x, y)) {
      const SumSet others = AddSets(before, after[p + 1], total);
      for (int k = 1; k <= NN; ++k) {
        if (aa[x][y][k] == 0) continue;
        // Repeats the early refusals of sogocomb2, so both ways agree on one-cell cages and on
        // candidates at or above the total. The test k < total also keeps the shift from going
        // negative.
        const bool reach = rest > 0 && k < total && total - k <= rest * NN && ((others >> (total - k)) & 1) != 0;
        if (!reach) {
          aaset(x, y, k, 0);
          TRACE_DEBUG("■sogochk g=%d, (%d,%d)k=%d num=%d\n", g, x, y, k, p);
        }
      }
    }
    // Comes after the removals at p, so the positions that follow see the narrowed cell, as in the
    // cell-by-cell loop.
    before = AddSets(PositionSet(x, y), before, total);
  }
}

}  // namespace

// Tests every candidate of the open sum cages against what the other cells can still add, with
// values free to repeat. Unlike the combination pass it therefore also serves bent arithmetic
// cages.
int sogochk1() {
  for (int g = 1; g <= groupn; ++g) {
    if (!SumCage(g)) continue;
    if (sumsets && SumSetsFit(g)) {
      SumCageBySets(g);
    } else {
      int p = 0;
      for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
        ++p;
        int x = toshixy[i].x, y = toshixy[i].y;
        if (!IsEmpty(x, y)) continue;
        for (int k = 1; k <= NN; ++k) {
          if (aa[x][y][k] == 0) continue;
          // k is the partial sum and the cell's own position is skipped. Depth 0 makes the walk
          // begin at the cage's first cell.
          if (sogocomb2(g, p, grouptotal[g], k, 0) == 0) {
            aaset(x, y, k, 0);
            TRACE_DEBUG("■sogochk g=%d, (%d,%d)k=%d num=%d\n", g, x, y, k, p);
          }
        }
      }
    }
    // Follows all removals of the cage and places cells left with a single candidate.
    for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
      int x = toshixy[i].x, y = toshixy[i].y;
      if (!IsEmpty(x, y)) continue;
      int n = 0, only = 0;
      for (int k = 1; k <= NN; ++k)
        if (aa[x][y][k] == 1) ++n, only = k;
      if (n == 1) change(x, y, only, 33);
    }
  }
  return 1;
}

namespace {

// Clears sogostate as a whole memset would, touching only the entries that
// can be non-zero.
void ClearSogoState(SogoState& st) {
  // Covers what an earlier, larger board may have written as well as the current values. After
  // side 16 the first clear on side 9 takes 17 entries, the later ones 10.
  const int n = std::min(kValues, std::max(sogoextent, NN + 1));
  std::memset(st.inuse, 0, n * sizeof st.inuse[0]);
  std::memset(st.avail, 0, n * sizeof st.avail[0]);
  std::memset(st.usable, 0, n * sizeof st.usable[0]);
  std::memset(st.stack, 0, n * sizeof st.stack[0]);
  std::memset(st.last, 0, n * sizeof st.last[0]);
  st.count = st.lastlen = 0;
  sogoextent = std::min(kValues, NN + 1);
}

}  // namespace

int sogochk() {
  // For each open sum cage the placed values are taken off the total, and the rest is split into
  // different values over the empty cells. A cage that cannot be completed returns 0 at once;
  // otherwise sogochk1 runs over all cages at the end.
  SogoState& st = sogostate;
  const bool arith = IsArith();
  for (int g = 1; g <= groupn; ++g) {
    if (!SumCage(g)) continue;
    const bool repeats = arith && !groupstraight[g];  // values may repeat

    ClearSogoState(st);
    for (int k = 1; k <= NN; ++k) st.avail[k] = 1;

    // kei1 ends as the sum still missing and bn1 as the number of empty cells. lx, ly is the last
    // empty cell, which matters only when it is the sole one.
    int bn1 = 0, kei1 = grouptotal[g];
    int lx = 0, ly = 0;
    for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
      int x, y;
      int v = Cell0(i, &x, &y);
      if (v == 0) {
        ++bn1;
        lx = x, ly = y;
      } else {
        kei1 -= v;
        if (!repeats && v >= 1 && v <= NN) st.avail[v] = 0;
      }
    }
    // A value open in no cell of the cage cannot take part in a combination. Both branches compute
    // the same; the masks save the walk over the cube.
    if (masksLive) {
      // The values open in some cell of the cage, from the masks.
      CandMask open = 0;
      for (int i = groupfirst[g]; i <= grouplast[g]; ++i) open |= cellcand[toshixy[i].x][toshixy[i].y];
      for (int k = 1; k <= NN; ++k)
        if (!(open >> k & 1)) st.avail[k] = 0;
    } else {
      for (int k = 1; k <= NN; ++k) {
        bool open = false;
        for (int i = groupfirst[g]; i <= grouplast[g] && !open; ++i)
          if (aa[toshixy[i].x][toshixy[i].y][k]) open = true;
        if (!open) st.avail[k] = 0;
      }
    }
    TRACE_DEBUG("g=%d,  kei1=%d,bn1=%d\n", g, kei1, bn1);

    if (bn1 == 0) {
      if (cagedone(g) == 0) return 0;
      continue;
    }
    if (!arith) {
      // Sums of bn1 distinct values 1..NN.
      long long lo = static_cast<long long>(bn1) * (bn1 + 1) / 2;
      long long hi = static_cast<long long>(bn1) * NN - static_cast<long long>(bn1) * (bn1 - 1) / 2;
      // With NN = 9 and two empty cells the missing sum must lie between 3 and 17.
      if (kei1 < lo || kei1 > hi) {
        TRACE_DEBUG("\n##err same min max##\n ");
        return 0;
      }
    }
    // One empty cell has to take the missing sum. Unless values may repeat, that value must still
    // be open there and not yet stand in the cage.
    if (bn1 == 1 && kei1 >= 1 && kei1 <= NN) {
      if (!repeats) {
        if (aa[lx][ly][kei1] == 0) {
          TRACE_DEBUG("\n##err sumi##\n ");
          return 0;
        }
        for (int i = groupfirst[g]; i <= grouplast[g]; ++i)
          if (aa[toshixy[i].x][toshixy[i].y][0] == kei1) {
            TRACE_DEBUG("\n##err same num##\n ");
            return 0;
          }
      }
      change(lx, ly, kei1, 30);
      ++changeflag;
      if (cagedone(g) == 0) return 0;
      continue;
    }
    // Splitting into different values would wrongly drop candidates of a bent arithmetic cage, so
    // these wait for sogochk1.
    if (repeats) continue;
    if (!sogocombsets(kei1, bn1)) {
      TRACE_DEBUG("\n##err bunkatu##\n ");
      return 0;
    }
    if (trace::IsOpen(trace::Debug)) {
      for (int k = 1; k <= NN; ++k) TRACE_DEBUG("%d-%d, ", k, st.usable[k]);
      TRACE_DEBUG("\n");
    }
    if (masksLive) {
      CandMask unusable = 0;
      for (int k = 1; k <= NN; ++k)
        if (!st.usable[k]) unusable |= CandMask{1} << k;
      for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
        int x = toshixy[i].x, y = toshixy[i].y;
        if (!IsEmpty(x, y)) continue;
        // b is a copy of the cell's mask, so the removals do not disturb the loop.
        for (CandMask b = cellcand[x][y] & unusable; b; b &= b - 1) Remove(x, y, __builtin_ctzll(b));
      }
    } else {
      for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
        int x = toshixy[i].x, y = toshixy[i].y;
        if (!IsEmpty(x, y)) continue;
        for (int k = 1; k <= NN; ++k)
          if (aa[x][y][k] != 0 && !st.usable[k]) Remove(x, y, k);
      }
    }
    // With a single combination left, each of its values must appear in the cage. If 1, 2, 4 is
    // the only one and 4 is open in one cell, 4 is placed there.
    if (st.count == 1) {
      for (int j = 0; j < st.lastlen; ++j) {
        int d = st.last[j];
        int n = 0, cx = 0, cy = 0;
        for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
          int x = toshixy[i].x, y = toshixy[i].y;
          if (aa[x][y][d]) ++n, cx = x, cy = y;
        }
        if (n == 1 && IsEmpty(cx, cy)) {
          change(cx, cy, d, 31);
          ++changeflag;
        }
      }
    }
  }
  TRACE_DEBUG(" \n** aa[i][j][k] ** sogochk 前\n");
  DumpCube();
  sogochk1();
  TRACE_DEBUG(" \n** aa[i][j][k] ** sogochk 後\n");
  DumpCube();
  return 1;
}

// ---------------------------------------------------------------------------
// Arithmetic cages.

int shisokuchk1(int g) {
  // Returns 1 while a cell is empty or the operator is unknown, 0 for a wrong result and 2 for a
  // right one, which also finishes the cage. a and b are the first and last cell, so differences
  // and quotients are meant for pairs and hold in either order.
  const std::string& op = groupop[g];
  long long acc = op == "*" ? 1 : 0;
  int a = 0, b = 0;
  for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
    int v = aa[toshixy[k].x][toshixy[k].y][0];
    if (v == 0) return 1;
    if (op == "+") acc += v;
    else if (op == "*") acc = MulCap(acc, v);
    if (k == groupfirst[g]) a = v;
    if (k == grouplast[g]) b = v;
  }
  const long long t = grouptotal[g];
  bool right;
  if (op == "+" || op == "*") right = acc == t;
  else if (op == "/") right = (b > 0 && a % b == 0 && a / b == t) || (a > 0 && b % a == 0 && b / a == t);
  else if (op == "-") right = a - b == t || b - a == t;
  else return 1;
  if (!right) return 0;
  cagefinished[g] = 1;
  return 2;
}

int shisokuchk() {
  // Undoes the operator with the placed values to find what the one empty cell needs. For "*" with
  // total 24 and 2 and 3 placed, 24 becomes 12 and then 4, so 4 is placed.
  for (int g = 1; g <= groupn; ++g) {
    const int v = grouptotal[g];
    if (v < 1) continue;
    const std::string& op = groupop[g];
    long long rem = v;
    int other = 0, empties = 0, ex = 0, ey = 0;
    for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
      int x, y;
      int val = Cell0(i, &x, &y);
      if (val == 0) {
        ++empties;
        ex = x, ey = y;
        continue;
      }
      if (op == "+") {
        rem -= val;
      } else if (op == "*") {
        // A placed value that does not divide what is left is a contradiction, even while several
        // cells are empty.
        if (rem % val != 0) {
          TRACE_DEBUG("\n##err  ##\n ");
          return 0;
        }
        rem /= val;
      } else if (op == "-" || op == "/") {
        other = val;
      }
    }
    if (empties != 1) continue;

    int place = 0, code = 0;
    if (op == "+" || op == "*") {
      // The range test comes first because rem is used as an index right after it.
      if (!InRange(rem) || aa[ex][ey][rem] == 0) return 0;
      place = static_cast<int>(rem);
      code = op == "+" ? 131 : 132;
    } else if ((op == "-" || op == "/") && groupsize[g] == 2) {
      // a is the partner above the placed value and b the one below. With NN = 6, "-" and total 2,
      // a placed 5 gives 7 and 3, so 3 is placed; a placed 3 gives 5 and 1, and only these two
      // candidates stay.
      long long a, b;
      bool bok;
      if (op == "-") {
        a = other + static_cast<long long>(v), b = other - static_cast<long long>(v);
        bok = InRange(b);
      } else {
        a = static_cast<long long>(other) * v, b = other / v;
        bok = InRange(b) && other % v == 0;
      }
      if (InRange(a) && !InRange(b)) place = static_cast<int>(a);
      else if (!InRange(a) && bok) place = static_cast<int>(b);
      if (place) code = 133;
      for (int k = 1; k <= NN; ++k)
        if (k != a && k != b) Remove(ex, ey, k);
      if (place && aa[ex][ey][place] == 0) return 0;
    }
    if (place) {
      change(ex, ey, place, code);
      ++changeflag;
      // The placement filled the cage, so anything but 2 means that it misses its total.
      if (shisokuchk1(g) < 2) return 0;
    }
  }
  return 1;
}

// For two-cell "-" cages, keeps a candidate only if the other cell can hold a value v above or
// below it, open or placed. With NN = 6, total 3 and 1 and 2 open in the partner, only 4 and 5 can
// stay. The second cell is tested against the already narrowed first one. The result is 1 in every
// case.
int shisokuchk2() {
  for (int g = 1; g <= groupn; ++g) {
    const int v = grouptotal[g];
    if (cagefinished[g] == 1 || v < 1 || groupop[g] != "-" || groupsize[g] != 2) continue;
    const CellXY c[2] = {toshixy[groupfirst[g]], toshixy[groupfirst[g] + 1]};
    for (int t = 0; t < 2; ++t) {
      const CellXY& me = c[t];
      const CellXY& pa = c[1 - t];
      auto partnerHas = [&](int k) {
        return k >= 1 && k <= NN && (aa[pa.x][pa.y][k] != 0 || aa[pa.x][pa.y][0] == k);
      };
      for (int k = 1; k <= NN; ++k) {
        if (aa[me.x][me.y][k] == 0) continue;
        bool stays = (k + v <= NN && partnerHas(k + v)) || (k - v >= 1 && partnerHas(k - v));
        if (!stays) Remove(me.x, me.y, k);
      }
    }
  }
  return 1;
}
