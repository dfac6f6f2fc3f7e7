/*
 * Decides whether a filled board obeys its rules. The rules switched on in vflags are tested one
 * after another on the values in aa2, and the first one broken ends the test. Boards made of
 * several grids go through the same test: each grid is copied in turn into the low corner of aa2,
 * the size, boxes and, on compound boards, flags and mark tables are set to suit it, and rulechk
 * runs there. Those checks share one save area and one whole-board copy, so they must save before
 * they change anything, restore before they return, and cannot be nested.
 */
#include "engine/rulechk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/cages.h"
#include "platform/msgbox.h"


// The row index is the kind number. A zero leaves the flag alone in ApplyKindRule, and the last
// column tells CheckSubGrid which pair of whole-board mark tables to copy. Inequality with boxes
// uses fudoc 2 because rulechk drops the box test only at fudoc 1.
const BlockKind blockkind[kBlockKinds] = {
    // taikakuc guusuc karac renzokuc fudoc renfudoc groupc jointc cupselc marks
    {0, 0, 0, 0, 0, 0, 0, 0, 0, KindMarks::None},        // 0 plain grid with boxes
    {1, 0, 0, 0, 0, 0, 0, 0, 0, KindMarks::None},        // 1 diagonals
    {0, 1, 0, 0, 0, 0, 0, 0, 0, KindMarks::None},        // 2 even cells
    {0, 0, 1, 0, 0, 0, 0, 0, 0, KindMarks::None},        // 3 colour groups
    {0, 0, 0, 1, 0, 0, 0, 0, 0, KindMarks::Marks},       // 4 consecutive marks
    {0, 0, 0, 0, 1, 0, 0, 0, 0, KindMarks::Marks},       // 5 inequality, no boxes
    {0, 0, 0, 0, 0, 1, 0, 0, 0, KindMarks::Marks},       // 6 consecutive and inequality
    {0, 0, 0, 0, 0, 0, 1, 0, 0, KindMarks::Marks},       // 7 irregular blocks (walls)
    {0, 0, 0, 0, 2, 0, 0, 0, 0, KindMarks::Inequality},  // 8 inequality with boxes
    {0, 0, 0, 0, 0, 0, 0, 1, 0, KindMarks::Marks},       // 9 joint marks
    {0, 0, 0, 0, 2, 0, 0, 0, 0, KindMarks::Inequality},  // 10 inequality with boxes
    {0, 0, 0, 0, 0, 0, 0, 0, 1, KindMarks::None},        // 11 couples
    {0, 0, 0, 0, 0, 0, 0, 0, 0, KindMarks::None},        // 12 6x6 sub-grid
    {0, 0, 0, 0, 0, 0, 0, 0, 0, KindMarks::None},        // 13 rows, columns and boxes only
};

// Merges a kind into flags that may already be set: kind 8 applied to flags with taikakuc 1 gives
// fudoc 2 and keeps taikakuc 1. A kind outside the table changes nothing.
void ApplyKindRule(int kind, VariantFlags* f) {
  if (kind < 0 || kind >= kBlockKinds) return;
  const BlockKind& k = blockkind[kind];
  auto raise = [](int& flag, int v) {
    if (v != 0) flag = v;
  };
  raise(f->taikakuc, k.taikakuc);
  raise(f->guusuc, k.guusuc);
  raise(f->karac, k.karac);
  raise(f->renzokuc, k.renzokuc);
  raise(f->fudoc, k.fudoc);
  raise(f->renfudoc, k.renfudoc);
  raise(f->groupc, k.groupc);
  raise(f->jointc, k.jointc);
  raise(f->cupselc, k.cupselc);
}

// The nine flags are cleared first because ApplyKindRule can only set them; otherwise the previous
// sub-grid's rule would stay on. Flags outside these nine, such as wac and noboxc, keep the
// board's setting.
void SetBlockKindFlags(int kind) {
  VariantFlags& f = vflags;
  f.taikakuc = f.guusuc = f.karac = f.renzokuc = f.fudoc = f.renfudoc = f.groupc = f.jointc = f.cupselc = 0;
  ApplyKindRule(kind, &f);
}

namespace {

// Working tables of the group tests.
int gcount[kMaxGroups];
int gsum[kMaxGroups];
// Indexed by group, then value. GroupTests clears only values 0 to NN, which is enough because
// rulechk has already refused larger ones.
unsigned char gseen[kMaxGroups][kValues];

inline int V(int x, int y) { return aa2[x][y]; }

bool AllDifferentBox(int x0, int y0) {
  unsigned char seen[kValues] = {};
  for (int x = x0; x < x0 + boxw; ++x)
    for (int y = y0; y < y0 + boxh; ++y) {
      // Box sizes times box counts are not checked against NN, so a box could reach past the
      // tables; such a box fails instead of being read.
      if (x >= kAxis || y >= kAxis) return false;
      int v = V(x, y);
      if (v < 1 || v > NN || seen[v]) return false;
      seen[v] = 1;
    }
  return true;
}

// The pairs of neighbours, rows outer and columns inner, each cell's right
// pair before its lower pair: fn(x1, y1, x2, y2, mark, horizontal) returns
// false to fail the check.
template <typename Fn>
bool EachPair(Fn fn) {
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      // The pairs stop one short of the edge, so fn never sees a cell beyond NN. The walking order
      // also decides which broken pair is reported first.
      if (x < NN && !fn(x, y, x + 1, y, MarkRight(x, y), true)) return false;
      if (y < NN && !fn(x, y, x, y + 1, MarkBelow(x, y), false)) return false;
    }
  return true;
}

// The text depends on direction and on whether a mark was present without consecutive values or
// missing despite them. The position shown is the left or upper cell of the pair.
void ConsecutiveMessage(bool horizontal, bool marked, int x, int y) {
  if (!msgflag) return;
  const char* fmt = horizontal ? (marked ? "横が連続でないｴﾗｰ i=%d j=%d" : "横が連続であるｴﾗｰ i=%d j=%d")
                               : (marked ? "縦が連続でないｴﾗｰ i=%d j=%d" : "縦が連続であるｴﾗｰ i=%d j=%d");
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, x, y);
  ui::MessageBox(buf);
}

// Arithmetic cage g under its operator; quotients must be exact.
bool ArithCageHolds(int g) {
  const long long t = grouptotal[g];
  long long sum = 0, prod = 1;
  for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
    int v = V(toshixy[k].x, toshixy[k].y);
    sum += v;
    // The product sticks at kBoundCap instead of overflowing. The division tests this before
    // multiplying: with a cap of 100, a product of 30 and a value of 4, 30 exceeds 100 / 4 = 25,
    // so the result becomes 100.
    prod = prod > kBoundCap / (v > 0 ? v : 1) ? kBoundCap : prod * v;
  }
  // Difference and quotient use the first and last cell of the cage list, larger value on top, so
  // cell order does not matter. Values 2 and 6 give difference 4 and quotient 3; 4 and 6 give no
  // quotient, since 6 % 4 is 2.
  const int a = V(toshixy[groupfirst[g]].x, toshixy[groupfirst[g]].y);
  const int b = V(toshixy[grouplast[g]].x, toshixy[grouplast[g]].y);
  const int hi = a > b ? a : b, lo = a > b ? b : a;
  const bool plus = sum == t, times = prod == t, minus = std::abs(a - b) == t;
  const bool divide = lo > 0 && hi % lo == 0 && hi / lo == t;
  const std::string& op = groupop[g];
  if (op == "+") return plus;
  if (op == "*") return times;
  if (op == "-") return minus;
  if (op == "/") return divide;
  // Without an operator, a difference or quotient only on two cells.
  const bool pair = grouplast[g] - groupfirst[g] == 1;
  // With cells 2 and 3, the totals 5, 6 and 1 all pass, as sum, product and difference. A single
  // cell passes when it equals the total.
  return plus || times || (pair && (minus || divide));
}

// Returns 1 when the groups hold, 0 for a wrong total, failed arithmetic cage or incomplete group,
// and -1 for a cell outside the valid groups or a value repeated in its group. rulechk hands this
// on, so callers must compare with 1 and not merely test for nonzero.
int GroupTests() {
  const VariantFlags& f = vflags;
  int gn = groupn < kMaxGroups ? groupn : kMaxGroups - 1;
  if (f.groupc == 3) {
    for (int g = 1; g <= gn; ++g)
      if (grouptotal[g] >= 1 && !ArithCageHolds(g)) return 0;
    return 1;
  }
  if (f.groupc != 1 && f.groupc != 2) return 1;
  // Slot 0 is cleared too, because with groupc 2 a cell may carry group number 0.
  for (int g = 0; g <= gn; ++g) {
    gcount[g] = gsum[g] = 0;
    std::memset(gseen[g], 0, static_cast<size_t>(NN) + 1);
  }
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      int g = groupof[x][y];
      if (f.groupc == 2) {
        if (g < 0 || g >= kMaxGroups) return -1;
        // With groupc 2 a group without a total is no constraint, so its cells are neither summed
        // nor tested for repeats. With groupc 1 every cell must lie in a group from 1 to gn.
        if (g > gn || grouptotal[g] < 1) continue;
      } else if (g < 1 || g > gn) {
        return -1;
      }
      int v = V(x, y);
      if (gseen[g][v]) return -1;
      gseen[g][v] = 1;
      ++gcount[g];
      gsum[g] += v;
    }
  for (int g = 1; g <= gn; ++g) {
    if (f.groupc == 2) {
      if (grouptotal[g] >= 1 && gsum[g] != grouptotal[g]) return 0;
      continue;
    }
    // An irregular block must have exactly its recorded number of cells and hold 1 up to that
    // number: a block of 5 needs 1 to 5. A block larger than NN fails.
    if (gcount[g] != groupsize[g]) return 0;
    for (int v = 1; v <= groupsize[g]; ++v)
      if (v > NN || !gseen[g][v]) return 0;
  }
  return 1;
}

}  // namespace

int rulechk() {
  const VariantFlags& f = vflags;
  // NN serves as an index into both the board and the value tables, so it must be below both
  // limits. The next step, which bounds every value, has to stay ahead of the others because they
  // index seen by value without checking.
  if (NN < 1 || NN >= kAxis || NN >= kValues) return 0;

  // 1. Every cell holds a value.
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y)
      if (V(x, y) < 1 || V(x, y) > NN) return 0;

  // 2. Boxes, where they are units; killer boards of 9 or more values too.
  const bool boxes = f.renzokuc != 1 && f.fudoc != 1 && f.renfudoc != 1 && f.wac != 1 && f.taikakuc != 2 &&
                     f.noboxc != 1 && (f.groupc == 0 || (f.groupc == 2 && NN >= 9));
  // fudoc 2 keeps the boxes while fudoc 1 drops them, and groupc 1 and 3 run without them. A
  // killer board of 6 values skips this test.
  if (boxes) {
    if (boxw < 1 || boxh < 1) return 0;
    for (int bx = 0; bx < boxnx; ++bx)
      for (int by = 0; by < boxny; ++by)
        if (!AllDifferentBox(bx * boxw + 1, by * boxh + 1)) return 0;
  }

  // 3, 4. Columns and rows.
  for (int x = 1; x <= NN; ++x) {
    unsigned char seen[kValues] = {};
    for (int y = 1; y <= NN; ++y) {
      if (seen[V(x, y)]) return 0;
      seen[V(x, y)] = 1;
    }
  }
  for (int y = 1; y <= NN; ++y) {
    unsigned char seen[kValues] = {};
    for (int x = 1; x <= NN; ++x) {
      if (seen[V(x, y)]) return 0;
      seen[V(x, y)] = 1;
    }
  }

  // 5. Consecutive marks.
  if (f.renzokuc == 1 || f.renfudoc == 1) {
    bool ok = EachPair([](int x1, int y1, int x2, int y2, int mark, bool horizontal) {
      bool cons = std::abs(V(x1, y1) - V(x2, y2)) == 1;
      // Marks bind both ways: a marked pair must differ by 1, and a pair with mark 0 must not.
      // Other marks, such as the inequality signs of a renfudoc board, are passed over here and
      // tested in the next step.
      if (mark == markcons && !cons) {
        ConsecutiveMessage(horizontal, true, x1, y1);
        return false;
      }
      if (mark == 0 && cons) {
        ConsecutiveMessage(horizontal, false, x1, y1);
        return false;
      }
      return true;
    });
    if (!ok) return 0;
  }

  // 6. Inequality marks.
  if (f.fudoc >= 1 || f.renfudoc == 1) {
    bool ok = EachPair([](int x1, int y1, int x2, int y2, int mark, bool) {
      // The sign reads from the left or upper cell to the other, so marklt accepts 3 beside 7 but
      // not 7 beside 3. Equal values fail either sign, and unmarked pairs say nothing.
      if (mark == marklt) return V(x1, y1) < V(x2, y2);
      if (mark == markgt) return V(x1, y1) > V(x2, y2);
      return true;
    });
    if (!ok) return 0;
  }

  // 7. Joint marks.
  if (f.jointc == 1) {
    bool ok = EachPair([](int x1, int y1, int x2, int y2, int mark, bool) {
      bool joint = std::abs(V(x1, y1) - V(x2, y2)) == 1;
      // Strict both ways: without a mark of 1, neighbours such as 4 and 5 fail.
      return mark == 1 ? joint : !joint;
    });
    if (!ok) return 0;
  }

  // 8. Sum marks.
  if (f.wac == 1) {
    bool ok = EachPair([](int x1, int y1, int x2, int y2, int mark, bool) {
      // The mark is the required sum itself: 10 accepts 4 and 6. Zero or less means no condition.
      return mark <= 0 || V(x1, y1) + V(x2, y2) == mark;
    });
    if (!ok) return 0;
  }

  // 9. Diagonals.
  if (f.taikakuc > 0) {
    // Two tables, because on an odd-sized board the centre cell belongs to both diagonals. With NN
    // 9, k = 2 reads (2,2) and (2,8).
    unsigned char d1[kValues] = {}, d2[kValues] = {};
    for (int k = 1; k <= NN; ++k) {
      int a = V(k, k), b = V(k, NN + 1 - k);
      if (d1[a] || d2[b]) return 0;
      d1[a] = d2[b] = 1;
    }
  }

  // 10. Couples; a partner outside the grid is no couple.
  if (f.cupselc == 1) {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        int px = x, py = y;
        if (cupselp[x][y] == 1) px = x + 1;
        else if (cupselp[x][y] == 2) py = y + 1;
        else continue;
        if (px > NN || py > NN) continue;
        // The two cells of a couple must differ in parity: 4 with 7 passes, 4 with 8 fails.
        if (V(x, y) % 2 == V(px, py) % 2) return 0;
      }
  }

  // 11. Even cells.
  if (f.guusuc == 1) {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        // On these boards an unmarked cell is a condition too: 1 demands an even value and 0 an
        // odd one. Other entries are left free.
        if (guusu[x][y] == 1 && V(x, y) % 2 == 1) return 0;
        if (guusu[x][y] == 0 && V(x, y) % 2 == 0) return 0;
      }
  }

  // 12. Colour groups in grid coordinates.
  if (f.karac == 1) {
    // Runs only for karac 1; CheckSubGrid sets 2 when colours span sub-grids. Looking for every
    // value from 1 to NN among NN listed cells also catches repeats, since a repeat leaves another
    // value missing.
    int cn = karan < kMaxColours ? karan : kMaxColours - 1;
    for (int c = 1; c <= cn; ++c) {
      unsigned char seen[kValues] = {};
      for (int e = 1; e <= NN; ++e) {
        int x = karalist[c][e][0], y = karalist[c][e][1];
        if (x < 0 || x >= kAxis || y < 0 || y >= kAxis) continue;
        int v = V(x, y);
        if (v >= 0 && v < kValues) seen[v] = 1;
      }
      for (int v = 1; v <= NN; ++v)
        if (!seen[v]) return 0;
    }
  }

  // 13. Groups.
  return GroupTests();
}

// ---------------------------------------------------------------------------
// Multi-grid checks. They work grid by grid in the grid area of the tables
// and put back everything they change.

namespace {

// The full board while aa2's low corner is being overwritten by single grids. Each grid must be
// read from here, as aa2 no longer holds the original there.
int wholecopy[kAxis][kAxis];

// Everything a multi-grid check may change except aa2 itself, which goes to wholecopy. The group
// fields are valid only while groups is true.
struct Saved {
  int nn, nx, ny, nb, bw, bh, bnx, bny;
  VariantFlags flags;
  int slot0[kAxis][kAxis];
  int mx[kAxis][kAxis], my[kAxis][kAxis];
  int gu[kAxis][kAxis], ka[kAxis][kAxis], cu[kAxis][kAxis];
  int kl[kMaxColours][kAxis][4];
  int kn;
  // Groups, saved only when a sub-grid rebuilds them.
  bool groups;
  int gn;
  int gof[kAxis][kAxis];
  CellXY txy[kMaxGroupCells];
  int gfirst[kMaxGroups], glast[kMaxGroups], gsize[kMaxGroups], gtotal[kMaxGroups], gstraight[kMaxGroups];
  std::string gop[kMaxGroups];
};
Saved saved;

void SaveGeometry() {
  saved.nn = NN, saved.nx = NX, saved.ny = NY, saved.nb = NB;
  saved.bw = boxw, saved.bh = boxh, saved.bnx = boxnx, saved.bny = boxny;
  saved.flags = vflags;
}

void RestoreGeometry() {
  NN = saved.nn, NX = saved.nx, NY = saved.ny, NB = saved.nb;
  boxw = saved.bw, boxh = saved.bh, boxnx = saved.bnx, boxny = saved.bny;
  vflags = saved.flags;
}

// CopyWhole and WriteWhole must be called with the same sizes, or stale cells from an earlier
// check would be written into the board.
void CopyWhole(int nx, int ny) {
  for (int x = 1; x <= nx && x < kAxis; ++x)
    for (int y = 1; y <= ny && y < kAxis; ++y) wholecopy[x][y] = aa2[x][y];
}

void WriteWhole(int nx, int ny) {
  for (int x = 1; x <= nx && x < kAxis; ++x)
    for (int y = 1; y <= ny && y < kAxis; ++y) aa2[x][y] = wholecopy[x][y];
}

// The grid whose top left cell is (x0, y0) of the whole board into aa2[1..9][1..9].
void Grid9(int x0, int y0) {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) aa2[x][y] = wholecopy[x0 + x - 1][y0 + y - 1];
}

// Only the values rulechk works from are set; NX and NY keep the whole board's size.
void Geometry9() {
  NN = 9, NB = 3;
  boxw = boxh = boxnx = boxny = 3;
}

void Geometry6() {
  NN = 6;
  boxw = 3, boxh = 2, boxnx = 2, boxny = 3;
}

// The 21 by 21 board has four empty areas, each between two corner grids and outside the centre
// grid, which spans 7 to 15. Cell (11,3) is a gap, but (11,8) belongs to the centre grid. Gap
// cells may hold anything.
bool SamuraiGap(int x, int y) {
  bool midx = x >= 10 && x <= 12, midy = y >= 10 && y <= 12;
  bool edgex = x <= 6 || x >= 16, edgey = y <= 6 || y >= 16;
  return (midx && edgey) || (midy && edgex);
}

int SamuraiGrids() {
  for (int x = 1; x <= 21; ++x)
    for (int y = 1; y <= 21; ++y)
      if (!SamuraiGap(x, y) && (aa2[x][y] < 1 || aa2[x][y] > 9)) return 0;
  CopyWhole(21, 21);
  Geometry9();
  // The centre grid shares a box with each corner grid. Both grids read the shared cells from the
  // same copy, so they need no separate comparison.
  static const int origins[5][2] = {{1, 1}, {13, 1}, {1, 13}, {13, 13}, {7, 7}};
  int result = 1;
  for (const auto& o : origins) {
    Grid9(o[0], o[1]);
    if (rulechk() != 1) {
      result = 0;
      // Leaves the loop instead of returning, so that the whole board is still written back.
      break;
    }
  }
  WriteWhole(21, 21);
  return result;
}

int ThreeByThreeGrids() {
  for (int x = 1; x <= 27; ++x)
    for (int y = 1; y <= 27; ++y)
      if (aa2[x][y] < 1 || aa2[x][y] > 9) return 0;
  CopyWhole(27, 27);
  Geometry9();
  int result = 1;
  for (int a = 0; a < 3 && result; ++a)
    for (int b = 0; b < 3 && result; ++b) {
      // The outer loop a counts rows of grids and b columns: a = 1, b = 2 starts at (19,10).
      Grid9(9 * b + 1, 9 * a + 1);
      if (rulechk() != 1) result = 0;
    }
  const int type = vflags.cluelesstype;
  if (result && (type == 1 || type == 2)) {
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        // Builds the tenth grid from cells of the other nine. Type 1 takes the centre cell of
        // every box: x = 1, 2, 3 read columns 2, 5, 8. Type 2 takes the centre box of every grid:
        // x = 4 gives k = 1 and column 9 + 3 + 0 + 1 = 13. The result must pass rulechk like an
        // ordinary grid.
        if (type == 1) {
          aa2[x][y] = wholecopy[3 * x - 1][3 * y - 1];
        } else {
          int k = (x - 1) / 3, l = (y - 1) / 3;
          aa2[x][y] = wholecopy[9 * k + 3 + (x - 1) % 3 + 1][9 * l + 3 + (y - 1) % 3 + 1];
        }
      }
    if (rulechk() != 1) result = 0;
  }
  WriteWhole(27, 27);
  return result;
}

}  // namespace

// Samurai is looked at first, and a board with neither flag yields 0. Without the restore the
// caller would be left with a 9 by 9 geometry.
int samurairulechk() {
  SaveGeometry();
  int r = 0;
  if (vflags.samuraic == 1) r = SamuraiGrids();
  else if (vflags.cluelessc == 1) r = ThreeByThreeGrids();
  RestoreGeometry();
  return r;
}

namespace {

void SaveGridTables() {
  std::memcpy(saved.mx, markx, sizeof markx);
  std::memcpy(saved.my, marky, sizeof marky);
  std::memcpy(saved.gu, guusu, sizeof guusu);
  std::memcpy(saved.ka, kara, sizeof kara);
  std::memcpy(saved.cu, cupselp, sizeof cupselp);
  std::memcpy(saved.kl, karalist, sizeof karalist);
  saved.kn = karan;
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) saved.slot0[x][y] = aa[x][y][0];
  // The group tables are copied only if a sub-grid needs them, so each check starts with none
  // saved.
  saved.groups = false;
}

void SaveGroups() {
  // A second irregular sub-grid in the same check must not save again: the tables then hold the
  // previous sub-grid's groups and would replace the originals.
  if (saved.groups) return;
  saved.groups = true;
  saved.gn = groupn;
  std::memcpy(saved.gof, groupof, sizeof groupof);
  std::memcpy(saved.txy, toshixy, sizeof toshixy);
  std::memcpy(saved.gfirst, groupfirst, sizeof groupfirst);
  std::memcpy(saved.glast, grouplast, sizeof grouplast);
  std::memcpy(saved.gsize, groupsize, sizeof groupsize);
  std::memcpy(saved.gtotal, grouptotal, sizeof grouptotal);
  std::memcpy(saved.gstraight, groupstraight, sizeof groupstraight);
  for (int g = 0; g < kMaxGroups; ++g) saved.gop[g] = groupop[g];
}

void RestoreGridTables() {
  std::memcpy(markx, saved.mx, sizeof markx);
  std::memcpy(marky, saved.my, sizeof marky);
  std::memcpy(guusu, saved.gu, sizeof guusu);
  std::memcpy(kara, saved.ka, sizeof kara);
  std::memcpy(cupselp, saved.cu, sizeof cupselp);
  std::memcpy(karalist, saved.kl, sizeof karalist);
  karan = saved.kn;
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) aa[x][y][0] = saved.slot0[x][y];
  if (saved.groups) {
    groupn = saved.gn;
    std::memcpy(groupof, saved.gof, sizeof groupof);
    std::memcpy(toshixy, saved.txy, sizeof toshixy);
    std::memcpy(groupfirst, saved.gfirst, sizeof groupfirst);
    std::memcpy(grouplast, saved.glast, sizeof grouplast);
    std::memcpy(groupsize, saved.gsize, sizeof groupsize);
    std::memcpy(grouptotal, saved.gtotal, sizeof grouptotal);
    std::memcpy(groupstraight, saved.gstraight, sizeof groupstraight);
    // Swapping avoids copying the strings. The sub-grid's operators left in saved.gop do not
    // matter, as the next SaveGroups overwrites them.
    for (int g = 0; g < kMaxGroups; ++g) groupop[g].swap(saved.gop[g]);
    saved.groups = false;
  }
}

// Sub-grid p: its rules, geometry and tables in the grid area; then rulechk.
int CheckSubGrid(int p, int& n) {
  // n is both input and output: board types other than the two below use the caller's size and the
  // board's own boxes. An early return leaves the tables half filled, which is fine because
  // fukugorulechk restores them in every case.
  const int kind = bktype[p];
  SetBlockKindFlags(kind);
  const bool colours = vflags.karac == 1;

  if (curmontype == kTypeVariety9) {
    if (kind == kSubGridSix) Geometry6();
    else Geometry9();
    n = NN;
  } else if (curmontype == kTypeCompound96) {
    // The first curmonnn9 sub-grids are 9 by 9 and the rest 6 by 6: with curmonnn9 at 2, p = 1 and
    // 2 use nine values and p = 3 uses six.
    if (p - 1 < curmonnn9) Geometry9();
    else Geometry6();
    n = NN;
  }
  if (n < 1) n = bksize[p] > 0 ? bksize[p] : NN;  // a board not set up by the loader
  if (n < 1 || n >= kAxis) return 0;

  int count[kMaxColours] = {};
  if (colours) {
    for (int c = 0; c <= 5; ++c)
      for (int e = 0; e < kAxis; ++e) karalist[c][e][0] = karalist[c][e][1] = karalist[c][e][2] = karalist[c][e][3] = 0;
    karan = 0;
  }
  const KindMarks marks = (kind >= 0 && kind < kBlockKinds) ? blockkind[kind].marks : KindMarks::None;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      // i is the row and j the column, while the tables take the column first. With bkx0 at 7, j =
      // 3 reads whole-board column 9.
      const int X = bkx0[p] + j - 1, Y = bky0[p] + i - 1;
      if (X < 0 || X >= kAxis || Y < 0 || Y >= kAxis) return 0;
      if (vflags.cupselc == 1) cupselp[j][i] = cupsel[X][Y];
      if (vflags.guusuc == 1) guusu[j][i] = guusub[X][Y];
      if (colours) kara[j][i] = karab[X][Y];
      if (marks == KindMarks::Marks) {
        marky[j][i] = fmarka[X][Y];
        markx[j][i] = fmarkb[X][Y];
      } else if (marks == KindMarks::Inequality) {
        marky[j][i] = ineqa[X][Y];
        markx[j][i] = ineqb[X][Y];
      }
      aa2[j][i] = wholecopy[X][Y];
      const int c = karab[X][Y];
      if (colours && c > 0 && c < kMaxColours) {
        // Entries start at 1 to match the loop in rulechk. The first two slots hold the place
        // within the sub-grid, the last two the place on the whole board.
        int e = ++count[c];
        if (e < kAxis) {
          karalist[c][e][0] = j, karalist[c][e][1] = i;
          karalist[c][e][2] = X, karalist[c][e][3] = Y;
        }
        if (c > karan) karan = c;
      }
    }
  // Colours running across sub-grids cannot be judged inside one, so 2 turns off the colour step
  // of rulechk; WholeBoardColoursHold tests them at the end.
  if (karamode == 2) vflags.karac = 2;
  if (vflags.groupc == 1) {
    // The originals must be saved before groupchk rebuilds the tables. NX and NY take the
    // sub-grid's size only for that call.
    SaveGroups();
    int nx = NX, ny = NY;
    NX = NY = n;
    groupchk();
    NX = nx, NY = ny;
  }
  NN = n;
  // Folds the -1 of the group tests into 0.
  return rulechk() == 1 ? 1 : 0;
}

// Colour groups in whole-board coordinates, which the sub-grids cannot see
// whole: no value twice in one colour.
bool WholeBoardColoursHold(int nx, int ny) {
  static unsigned char seen[kMaxColours][kValues];
  std::memset(seen, 0, sizeof seen);
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) {
      int c = karab[x][y], v = aa2[x][y];
      // Only repeats count against a colour, so one with fewer cells than values can pass.
      // Uncoloured cells and empty ones are skipped.
      if (c <= 0 || c >= kMaxColours || v < 1 || v >= kValues) continue;
      if (seen[c][v]) return false;
      seen[c][v] = 1;
    }
  return true;
}

}  // namespace

int fukugorulechk() {
  SaveGeometry();
  SaveGridTables();
  const int nx = NX < kAxis ? NX : kAxis - 1, ny = NY < kAxis ? NY : kAxis - 1;
  // Has to follow SaveGridTables, which keeps the slot 0 values that are overwritten here.
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) aa[x][y][0] = -1;
  CopyWhole(nx, ny);

  int n = curmonw;
  // On these boards the size comes from recw: 17 gives 17 / 2 + 1 = 9.
  if (vflags.renzokuc || vflags.fudoc == 1 || vflags.renfudoc) n = recw / 2 + 1;

  int result = 1;
  const int count = bkn < kMaxSubGrids ? bkn : kMaxSubGrids;
  for (int p = 1; p <= count; ++p)
    if (CheckSubGrid(p, n) != 1) {
      result = 0;
      break;
    }
  WriteWhole(nx, ny);
  RestoreGridTables();
  RestoreGeometry();
  // Comes last because it reads the whole board from aa2, which holds single grids until
  // WriteWhole has run.
  if (result == 1 && karamode == 2 && !WholeBoardColoursHold(nx, ny)) result = 0;
  return result;
}

// The multi-grid flags are tested before the plain case, since rulechk alone sees just the first
// NN by NN cells. A plain board can return -1 as well as 0 on failure, so only 1 means the rules
// hold.
int BoardRuleCheck() {
  if (vflags.samuraic == 1 || vflags.cluelessc == 1) return samurairulechk();
  if (vflags.fukugoc == 1) return fukugorulechk();
  return rulechk();
}
