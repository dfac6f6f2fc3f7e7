/*
 * Holds the board as shared globals and places values on it. A placement through change writes the
 * value, marks it used in its units, then clears the candidates it rules out in lines, boxes,
 * cages, diagonals, colour groups and marked neighbours. The bit masks mirror the candidate cube
 * so that open positions can be read without scanning; RebuildMasks derives them, and later writes
 * to the cube need a matching mask update. Callers start with ResetBoard, then set flags and
 * sizes, then call SetBoxGeometry.
 */
#include "engine/board.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/msgbox.h"
#include "platform/trace.h"

VariantFlags vflags;

int NN = 9;
int NX = 9, NY = 9;
int NB = 3;
int boxw = 3, boxh = 3, boxnx = 3, boxny = 3;

// Slot 0 holds the cell's value, 0 when empty; slot k is nonzero while k is still a candidate.
int aa[kAxis][kAxis][kSlots];
int aa2[kAxis][kAxis];

// Bit k of a cell is its candidate flag k. It follows the flags whether or not the cell is filled,
// unlike the two open tables below.
CandMask cellcand[kAxis][kAxis];
// Bit y of colopen[k][x] and bit x of rowopen[k][y] are set while the cell (x, y) is empty and
// still allows k.
CandMask colopen[kValues][kAxis];
CandMask rowopen[kValues][kAxis];
CandMask emptycol[kAxis];
// While false, the mask upkeep returns at once and the cube alone counts.
bool masksLive;
bool masksBuilt;
// Lets change take its short path, which looks at no variant flag. It may be set only for a 9 x 9
// board with 3 x 3 boxes and no extra rules.
bool masksPlainNine;
int maskside = kMaskSide;
bool maskcheck;
int maskfaults;

// In these tables [unit][value] becomes 1 once the value is placed in that unit; a second
// placement there is a conflict.
int boxused[kUnits][kValues];
int colused[kUnits][kValues];
int rowused[kUnits][kValues];
int diagused[kUnits][kValues];
int karaused[kUnits][kValues];

int filledcount;
int changeflag;

// Steps are stored from index 1, so SolveStepCount is also the index of the last one.
SolveStep SolveSteps[kMaxSolveSteps];
int SolveStepCount;

int markx[kAxis][kAxis];
int marky[kAxis][kAxis];

int groupn;
int groupof[kAxis][kAxis];
// The cells of all cages in one list; cage g owns the entries groupfirst[g] to grouplast[g], both
// included.
CellXY toshixy[kMaxGroupCells];
int groupfirst[kMaxGroups];
int grouplast[kMaxGroups];
int groupsize[kMaxGroups];
int grouptotal[kMaxGroups];
int groupstraight[kMaxGroups];
std::string groupop[kMaxGroups];
int cagefinished[kMaxGroups];

int cageclue[kAxis][kAxis];
std::string opstr[kAxis][kAxis];

int kara[kAxis][kAxis];
int karab[kAxis][kAxis];
// For a colour's entry e, items 0 and 1 are the cell on the current grid, and items 2 and 3 are
// its place on the whole board.
int karalist[kMaxColours][kAxis][4];
int karan;
int aaboard[kAxis][kAxis][kSlots];

int cupselp[kAxis][kAxis];

int fmarka[kAxis][kAxis];
int fmarkb[kAxis][kAxis];
int ineqa[kAxis][kAxis];
int ineqb[kAxis][kAxis];
int cupsel[kAxis][kAxis];
int guusu[kAxis][kAxis];
int guusub[kAxis][kAxis];
int diagid[kAxis][kAxis];
int taikakunum;

int karamode;
int recw, rech;
int curmontype;
int curmonw;
int curmonnn9;

int bkn;
int bktype[kMaxSubGrids + 1];
int bksize[kMaxSubGrids + 1];
// Whole-board position of a sub-grid's first cell. Local and whole coordinates differ by this less
// 1.
int bkx0[kMaxSubGrids + 1];
int bky0[kMaxSubGrids + 1];
int blocksolved[kMaxSubGrids + 1];
int bnT;
int blockno;

int kaiumu;
int kailevel;

int mondain;
int msgflag;
int batchc;

// With groupc 1 the groups take the place of boxes, and change records them in boxused under the
// group number instead.
bool BoxesAreUnits() {
  const VariantFlags& f = vflags;
  if (f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1 || f.taikakuc == 2 || f.noboxc == 1 ||
      f.groupc == 3 || f.groupc == 1)
    return false;
  return true;
}

int inboard(int x, int y) { return (x >= 1 && x <= NN && y >= 1 && y <= NN) ? 1 : 0; }

namespace {

// Bit k set for the flags k = 1..nn of a cell that are not 0.
inline CandMask CellBits(const int* c, int nn) {
  CandMask m = 0;
  for (int k = 1; k <= nn; ++k) m |= CandMask{c[k] != 0} << k;
  return m;
}
// Here the side is known at compile time, so the compiler can unroll the loop for the common sides
// 9 and 16.
template <int N>
inline CandMask CellBits(const int* c) {
  CandMask m = 0;
  for (int k = 1; k <= N; ++k) m |= CandMask{c[k] != 0} << k;
  return m;
}

}  // namespace

// Derives all masks from the cube, or turns them off when the side does not fit. Call it after the
// cube has been written directly, since such writes leave the masks behind.
void RebuildMasks() {
  const int nn = NN;
  masksLive = nn >= 1 && nn <= maskside && nn <= kMaskSide;
  if (!masksLive) return;
  // The open tables are filled by adding bits, so old ones must go first; cellcand is simply
  // overwritten.
  for (int k = 1; k <= nn; ++k)
    for (int i = 1; i <= nn; ++i) colopen[k][i] = rowopen[k][i] = 0;
  for (int x = 1; x <= nn; ++x) {
    emptycol[x] = 0;
    for (int y = 1; y <= nn; ++y) {
      const int* c = aa[x][y];
      const CandMask m = nn == 9 ? CellBits<9>(c) : nn == 16 ? CellBits<16>(c) : CellBits(c, nn);
      cellcand[x][y] = m;
      // A filled cell keeps its candidate bits but is no open position for any value.
      if (c[0] != 0) continue;
      emptycol[x] |= CandMask{1} << y;
      // Taking away the lowest set bit visits just the candidates: with 2 and 5, m is 36, k is 2,
      // then 36 & 35 leaves 32 and k is 5.
      for (CandMask b = m; b; b &= b - 1) {
        const int k = __builtin_ctzll(b);
        colopen[k][x] |= CandMask{1} << y;
        rowopen[k][y] |= CandMask{1} << x;
      }
    }
  }
}

namespace {

// The mask upkeep of the clears below, for cells and values in range.

// Value n cleared in column x and row y (cells 1..nn) and every value in the
// placed cell (x, y).
inline void LinesMasksCleared(int x, int y, int n, int nn) {
  const CandMask keep = ~(CandMask{1} << n), notx = ~(CandMask{1} << x), noty = ~(CandMask{1} << y);
  CandMask* rows = rowopen[n];
  CandMask* cols = colopen[n];
  for (int i = 1; i <= nn; ++i) cellcand[x][i] &= keep, cellcand[i][y] &= keep;
  // The rows where n is open in column x lose x, the columns where it is
  // open in row y lose y: the positions of the other lines stay.
  for (CandMask m = cols[x]; m; m &= m - 1) rows[__builtin_ctzll(m)] &= notx;
  for (CandMask m = rows[y]; m; m &= m - 1) cols[__builtin_ctzll(m)] &= noty;
  // Emptied last, because the loops above read them to find the crossing lines that need a change.
  cols[x] = rows[y] = 0;
  cellcand[x][y] = 0;  // its open bits went with its slot 0
}

// Value n cleared in the w x h cells from (x0, y0).
inline void BoxMasksCleared(int x0, int y0, int n, int w, int h) {
  const CandMask keep = ~(CandMask{1} << n);
  // A run of h bits from y0: h = 3 and y0 = 4 give 7 << 4 = 112, which is bits 4, 5 and 6.
  const CandMask ys = ((CandMask{1} << h) - 1) << y0;
  const CandMask xs = ((CandMask{1} << w) - 1) << x0;
  for (int i = x0; i < x0 + w; ++i) {
    colopen[n][i] &= ~ys;
    for (int j = y0; j < y0 + h; ++j) cellcand[i][j] &= keep;
  }
  for (int j = y0; j < y0 + h; ++j) rowopen[n][j] &= ~xs;
}

// The cell (x, y) emptied or filled: its values gain or lose it as a position.
inline void SlotZeroMasks(int x, int y, bool empty) {
  if (empty) emptycol[x] |= CandMask{1} << y;
  else emptycol[x] &= ~(CandMask{1} << y);
  // Walks cellcand, so it has to run before the cell's candidate bits are cleared; otherwise its
  // open bits would stay behind.
  for (CandMask b = cellcand[x][y]; b; b &= b - 1) {
    const int k = __builtin_ctzll(b);
    if (empty) colopen[k][x] |= CandMask{1} << y, rowopen[k][y] |= CandMask{1} << x;
    else colopen[k][x] &= ~(CandMask{1} << y), rowopen[k][y] &= ~(CandMask{1} << x);
  }
}

}  // namespace

// Brings the masks up to date after the caller has cleared n along both lines and emptied the
// cell's candidates in the cube. It does not touch the cube itself.
void MaskLinesCleared(int x, int y, int n) {
  const int nn = NN;
  if (!masksLive || x < 1 || x > nn || y < 1 || y > nn || n < 1 || n > nn) return;
  LinesMasksCleared(x, y, n, nn);
}

// Both corners are included and clipped to the board: with NN = 9, x0 = 0 and x1 = 10 become 1 and
// 9.
void MaskBoxCleared(int x0, int y0, int x1, int y1, int n) {
  const int nn = NN;
  if (!masksLive || n < 1 || n > nn) return;
  if (x0 < 1) x0 = 1;
  if (y0 < 1) y0 = 1;
  if (x1 > nn) x1 = nn;
  if (y1 > nn) y1 = nn;
  if (x0 > x1 || y0 > y1) return;
  BoxMasksCleared(x0, y0, n, x1 - x0 + 1, y1 - y0 + 1);
}

// Compares each mask bit with the cube. Candidate bits must match in filled cells too, while open
// bits must be clear there. With the masks off there is nothing to compare and the answer is true.
bool MasksMatchCube() {
  if (!masksLive) return true;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (((emptycol[x] >> y) & 1) != (aa[x][y][0] == 0)) return false;
      for (int k = 1; k <= NN; ++k) {
        const bool flag = aa[x][y][k] != 0, open = flag && aa[x][y][0] == 0;
        if (((cellcand[x][y] >> k) & 1) != flag) return false;
        if (((colopen[k][x] >> y) & 1) != open || ((rowopen[k][y] >> x) & 1) != open) return false;
      }
    }
  return true;
}

namespace {

// The cell's open bits follow its slot 0: set while it is empty.
void MaskSlotZero(int x, int y) {
  if (!masksLive || x < 1 || x > NN || y < 1 || y > NN) return;
  SlotZeroMasks(x, y, aa[x][y][0] == 0);
}

}  // namespace

// Writes one slot and its mask bits together. The cube comes first because the slot 0 upkeep reads
// the new value back from it.
void aaset(int x, int y, int k, int v) {
  aa[x][y][k] = v;
  if (!masksLive) return;
  if (k == 0) {
    MaskSlotZero(x, y);
  } else if (v == 0) {
    MaskClear(x, y, k);
  } else if (x >= 1 && x <= NN && y >= 1 && y <= NN && k >= 1 && k <= NN) {
    cellcand[x][y] |= CandMask{1} << k;
    // A filled cell takes the candidate bit but must not appear as an open position.
    if (aa[x][y][0] == 0) colopen[k][x] |= CandMask{1} << y, rowopen[k][y] |= CandMask{1} << x;
  }
}

namespace {

inline void ClearValue(int x, int y, int k) {
  if (k >= 1 && k <= NN) ClearCand(x, y, k);
}

// Clears values lo..hi (clipped to 1..NN) in a cell.
inline void ClearRange(int x, int y, int lo, int hi) {
  if (lo < 1) lo = 1;
  if (hi > NN) hi = NN;
  for (int k = lo; k <= hi; ++k) ClearCand(x, y, k);
}

// Tests and sets one used flag; true when it was already set.
inline bool UseOnce(int (&table)[kUnits][kValues], int unit, int n) {
  if (table[unit][n]) return true;
  table[unit][n] = 1;
  return false;
}

// Right, left, below, above, with the mark between the cell and that neighbour.
inline bool NeighbourMark(int x, int y, int dir, int* nx, int* ny, int* mark) {
  switch (dir) {
    case 0:
      if (x >= NN) return false;
      *nx = x + 1, *ny = y, *mark = MarkRight(x, y);
      return true;
    case 1:
      // A mark is kept with the left or upper cell of its pair, so the left neighbour's right mark
      // is the one between the two.
      if (x <= 1) return false;
      *nx = x - 1, *ny = y, *mark = MarkRight(x - 1, y);
      return true;
    case 2:
      if (y >= NN) return false;
      *nx = x, *ny = y + 1, *mark = MarkBelow(x, y);
      return true;
    default:
      if (y <= 1) return false;
      *nx = x, *ny = y - 1, *mark = MarkBelow(x, y - 1);
      return true;
  }
}

// change's warning when a placement overwrites another value.
void ShowOverwrite(int x, int y, int n) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "change で既に別の値が設定済み (%d,%d)=%d->%d bnT=%d", x, y, aa[x][y][0], n, bnT);
  ui::MessageBox(buf);
}
inline void WarnOverwrite(int x, int y, int n) {
  // Writing the same value again is no overwrite, and nothing is shown while msgflag is 0.
  if (aa[x][y][0] != 0 && aa[x][y][0] != n && msgflag) ShowOverwrite(x, y, n);
}

// change on a plain 9 x 9 board with 3 x 3 boxes while the masks are live:
// the same writes in the same order, with the steps that do nothing on such
// a board left out and the masks kept in step inline.
int PlaceOnPlainNine(int x, int y, int n) {
  WarnOverwrite(x, y, n);
  int* cell = aa[x][y];
  cell[0] = n;
  // Runs while the cell still has its candidate bits, which tell which open positions to drop;
  // LinesMasksCleared wipes them further down.
  SlotZeroMasks(x, y, false);
  if (SolveStepCount + 1 < kMaxSolveSteps) SolveSteps[++SolveStepCount] = {x, y, n};
  changeflag = 1;
  aa2[x][y] = n;

  // Boxes are numbered down each column of boxes: x = 5, y = 7 gives bands 1 and 2, so box 1 * 3 +
  // 2 + 1 = 6.
  const int bandx = (x - 1) / 3, bandy = (y - 1) / 3;
  // The test stops at the first conflict. The value and any flag set before it stay in place, as
  // in change.
  if (UseOnce(boxused, bandx * 3 + bandy + 1, n) || UseOnce(colused, x, n) || UseOnce(rowused, y, n)) return 1;
  if (++filledcount >= 2 * 81) return 1;

  // The cell, its column, its row and its box.
  for (int k = 1; k <= 9; ++k) cell[k] = 0;
  for (int i = 1; i <= 9; ++i) aa[x][i][n] = 0, aa[i][y][n] = 0;
  LinesMasksCleared(x, y, n, 9);
  const int x0 = bandx * 3 + 1, y0 = bandy * 3 + 1;
  for (int i = x0; i < x0 + 3; ++i)
    for (int j = y0; j < y0 + 3; ++j) aa[i][j][n] = 0;
  BoxMasksCleared(x0, y0, n, 3, 3);
  return 0;
}

}  // namespace

// Places n and returns 0, or 1 on a conflict. Nothing is undone on a conflict: the value, the
// recorded step and the flags set so far remain, so the caller has to restore the board itself.
// The argument kata goes only to the trace.
int change(int x, int y, int n, int kata) {
  if (masksPlainNine && masksLive && x >= 1 && x <= 9 && y >= 1 && y <= 9 && n >= 1 && n <= 9) return PlaceOnPlainNine(x, y, n);
  // 1. Overwrite check.
  WarnOverwrite(x, y, n);

  // 2. Record.
  aa[x][y][0] = n;
  MaskSlotZero(x, y);
  // When the list is full the placement still goes ahead; it is just not recorded.
  if (SolveStepCount + 1 < kMaxSolveSteps) {
    ++SolveStepCount;
    SolveSteps[SolveStepCount] = {x, y, n};
  }
  changeflag = 1;
  aa2[x][y] = n;
  TRACE_DEBUG("change (%2d,%2d)=%d kata=%d  blockno.=%d \n", x, y, n, kata, bnT);

  const VariantFlags& f = vflags;
  const int g = groupof[x][y];

  // 3. Cage elimination.
  if (f.groupc >= 2 && g > 0 && grouptotal[g] >= 1 && !(f.groupc == 3 && !groupstraight[g])) {
    // This happens before the conflict checks, so the cage loses n even when the call then returns
    // 1. With groupc 3, cages without groupstraight keep it.
    for (int i = groupfirst[g]; i <= grouplast[g]; ++i) ClearValue(toshixy[i].x, toshixy[i].y, n);
  }

  // 4. Used flags, in order; the first one already set is a conflict.
  int bandx = 0, bandy = 0;  // the box's column and row of boxes, where boxes are units
  if (f.groupc == 1) {
    if (g <= 0 || g >= kUnits) return 1;
    if (UseOnce(boxused, g, n)) return 1;
  } else if (BoxesAreUnits()) {
    bandx = (x - 1) / boxw, bandy = (y - 1) / boxh;
    // On a 12 x 12 board with boxes 4 wide and 3 high, boxny is 4; x = 6, y = 8 gives bands 1 and
    // 2 and box 1 * 4 + 2 + 1 = 7.
    const int b = bandx * boxny + bandy + 1;
    if (b <= 0 || b >= kUnits) return 1;
    if (UseOnce(boxused, b, n)) return 1;
  }
  if (f.taikakuc > 0) {
    // The centre of a board with an odd side lies on both diagonals and must pass both tests.
    if (x == y && UseOnce(diagused, 1, n)) return 1;
    if (x + y == NN + 1 && UseOnce(diagused, 2, n)) return 1;
  }
  int colour = 0;
  int wx = x, wy = y;  // whole-board coordinates of the cell
  if (f.karac == 1) {
    colour = kara[x][y];
  } else if (f.karac == 2) {
    // A sub-grid that starts at column 13 has its local column 2 at 2 + 13 - 1 = 14 of the whole
    // board.
    if (bnT >= 1 && bnT <= kMaxSubGrids) wx = x + bkx0[bnT] - 1, wy = y + bky0[bnT] - 1;
    if (wx >= 0 && wx < kAxis && wy >= 0 && wy < kAxis) colour = karab[wx][wy];
  }
  if (colour >= kMaxColours) return 1;
  if (colour > 0 && UseOnce(karaused, colour, n)) return 1;
  if (UseOnce(colused, x, n)) return 1;
  if (UseOnce(rowused, y, n)) return 1;

  // 5. Count, with its guard.
  ++filledcount;
  if (filledcount >= 2 * NN * NN) return 1;

  // 6. Row, column and the cell itself.
  for (int k = 1; k <= NN; ++k) aa[x][y][k] = 0;
  for (int i = 1; i <= NN; ++i) {
    aa[x][i][n] = 0;
    aa[i][y][n] = 0;
  }
  // Has to follow the three clears above: it covers both lines and the cell in one go, so the
  // masks are out of step until it has run.
  MaskLinesCleared(x, y, n);

  // 7. Block.
  bool skipTo11 = false;
  if (f.groupc == 1) {
    if (g > 0)
      for (int i = groupfirst[g]; i <= grouplast[g]; ++i) ClearValue(toshixy[i].x, toshixy[i].y, n);
  } else if (f.taikakuc == 2 || f.noboxc == 1 || f.groupc == 3) {
    // no boxes
  } else if (f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1) {
    // Boards of these mark types have no boxes to clear, and they also pass over the couple,
    // diagonal and colour steps.
    skipTo11 = true;
  } else {
    const int x0 = bandx * boxw + 1, y0 = bandy * boxh + 1;
    for (int i = x0; i < x0 + boxw && i < kAxis; ++i)
      for (int j = y0; j < y0 + boxh && j < kAxis; ++j) aa[i][j][n] = 0;
    // The loops end before x0 + boxw and y0 + boxh, while this call takes the last cell itself,
    // hence the - 1.
    MaskBoxCleared(x0, y0, std::min(x0 + boxw, kAxis) - 1, std::min(y0 + boxh, kAxis) - 1, n);
  }

  if (!skipTo11) {
    // 8. Couple partner loses the values of n's parity.
    if (f.cupselc > 0) {
      // A cupselp of 1 ties the cell to its right neighbour and 2 to the one below, so the left
      // and upper neighbours are asked as well. px stays 0 when the cell has no partner.
      int px = 0, py = 0;
      if (cupselp[x][y] == 1) px = x + 1, py = y;
      else if (x > 1 && cupselp[x - 1][y] == 1) px = x - 1, py = y;
      else if (cupselp[x][y] == 2) px = x, py = y + 1;
      else if (y > 1 && cupselp[x][y - 1] == 2) px = x, py = y - 1;
      if (px > 0 && px < kAxis && py < kAxis)
        for (int k = (n % 2 == 0) ? 2 : 1; k <= NN; k += 2) ClearCand(px, py, k);
    }

    // 9. Diagonals.
    if (f.taikakuc > 0) {
      if (x == y)
        for (int i = 1; i <= NN; ++i) ClearCand(i, i, n);
      if (x + y == NN + 1)
        for (int i = 1; i <= NN; ++i) ClearCand(i, NN + 1 - i, n);
    }

    // 10. Colour groups.
    if (colour > 0) {
      if (f.karac == 1) {
        for (int e = 1; e <= NN; ++e) ClearCand(karalist[colour][e][0], karalist[colour][e][1], n);
      } else if (f.karac == 2) {
        for (int e = 1; e <= NN; ++e) {
          int ex = karalist[colour][e][2], ey = karalist[colour][e][3];
          if (ex < 0 || ex >= kAxis || ey < 0 || ey >= kAxis) continue;
          // The whole-board copy loses n for the entire group, while the cube below covers just
          // the members inside the current grid.
          aaboard[ex][ey][n] = 0;
          int gx = ex, gy = ey;
          // The reverse of the shift in step 4: whole column 14 with a start of 13 is local column
          // 2.
          if (bnT >= 1 && bnT <= kMaxSubGrids) gx = ex - bkx0[bnT] + 1, gy = ey - bky0[bnT] + 1;
          if (inboard(gx, gy) && aa[gx][gy][n] != 0) {
            TRACE_DEBUG("change (%2d,%2d)=%d blockno.=%d  m1=%d n1=%d \n", x, y, n, blockno, gx, gy);
            ClearCand(gx, gy, n);
          }
        }
      }
    }
  }

  int nx, ny, mark;
  // 11. Consecutive marks.
  if (f.renzokuc == 1 || f.renfudoc == 1) {
    for (int d = 0; d < 4; ++d) {
      if (!NeighbourMark(x, y, d, &nx, &ny, &mark)) continue;
      // With n = 4, a marked neighbour keeps only 3 and 5, and one without a mark loses both.
      // Other marks rule out nothing here, as they belong to step 12.
      if (mark == markcons) {
        for (int k = 1; k <= NN; ++k)
          if (k != n - 1 && k != n + 1) ClearCand(nx, ny, k);
      } else if (mark == 0) {
        // For n = 1 or n = NN one of the two values is off the board, and ClearValue ignores it.
        ClearValue(nx, ny, n - 1);
        ClearValue(nx, ny, n + 1);
      }
    }
  }

  // 12. Inequality marks.
  if (f.fudoc >= 1 || f.renfudoc == 1) {
    for (int d = 0; d < 4; ++d) {
      if (!NeighbourMark(x, y, d, &nx, &ny, &mark)) continue;
      bool after = (d == 0 || d == 2);  // neighbour is the second cell of the pair
      if (mark == marklt) {
        // Take n = 4 and a less-than mark: the second cell of the pair must be larger and loses 1
        // to 4, while the first must be smaller and loses 4 to NN.
        if (after) ClearRange(nx, ny, 1, n);
        else ClearRange(nx, ny, n, NN);
      } else if (mark == markgt) {
        if (after) ClearRange(nx, ny, n, NN);
        else ClearRange(nx, ny, 1, n);
      }
    }
  }

  // 13. Joint marks.
  if (f.jointc == 1) {
    for (int d = 0; d < 4; ++d) {
      if (!NeighbourMark(x, y, d, &nx, &ny, &mark)) continue;
      if (mark == 1) {
        for (int k = 1; k <= NN; ++k)
          if (k != n - 1 && k != n + 1) ClearCand(nx, ny, k);
      } else {
        // Unlike step 11, any mark other than 1 rules out the neighbouring values.
        ClearValue(nx, ny, n - 1);
        ClearValue(nx, ny, n + 1);
      }
    }
  }

  // 14. Sum marks: the partner takes s - n.
  if (f.wac == 1) {
    static const int kKata[4] = {51, 52, 53, 54};
    for (int d = 0; d < 4; ++d) {
      if (!NeighbourMark(x, y, d, &nx, &ny, &mark)) continue;
      if (mark <= 0) continue;
      // A mark of 10 with n = 3 asks for 7. A partner off the range, or one that already holds
      // another value, is a conflict.
      int p = mark - n;
      if (p < 1 || p > NN) return 1;
      int held = aa[nx][ny][0];
      if (held != 0 && held != p) return 1;
      // Filling the partner may force its own neighbours in turn. The chain ends because this cell
      // is already filled: coming back, the partner finds the value it expects.
      if (held == 0 && change(nx, ny, p, kKata[d]) == 1) return 1;
    }
  }

  return 0;
}

// Depends on NN and yflag, so both must be set before the call. Sides other than 9, 16, 21 and 25
// leave NB as it was.
void SetBoxGeometry() {
  if (NN == 9 || NN == 21) NB = 3;
  else if (NN == 16) NB = 4;
  else if (NN == 25) NB = 5;
  const bool y = vflags.yflag != 0;
  switch (NN) {
    case 4: boxw = 2, boxh = 2; break;
    case 5:
    case 6: boxw = 3, boxh = 2; break;
    case 7: boxw = 3, boxh = 3; break;
    case 8: boxw = 4, boxh = 2; break;
    case 9: boxw = 3, boxh = 3; break;
    // The flag turns the boxes: without it a side of 12 has boxes 4 wide and 3 high, giving 3
    // across and 4 down.
    case 12: boxw = y ? 3 : 4, boxh = y ? 4 : 3; break;
    case 15: boxw = y ? 3 : 5, boxh = y ? 5 : 3; break;
    case 16: boxw = 4, boxh = 4; break;
    case 25: boxw = 5, boxh = 5; break;
    default:
      // A side not listed is divided by NB, so 21 with NB = 3 gives boxes of 7. The box counts are
      // then NB itself, which is why this case returns early.
      boxw = boxh = (NB > 0 ? NN / NB : NN);
      if (boxw < 1) boxw = boxh = 1;
      boxnx = boxny = NB;
      return;
  }
  boxnx = NN / boxw;
  boxny = NN / boxh;
}

// Clears the board and all variant settings, so flags and sizes set before the call are lost. The
// limits and switches maskside, maskcheck and masksPlainNine keep their values.
void ResetBoard() {
  vflags = VariantFlags{};
  NN = 9, NX = 9, NY = 9, NB = 3;
  boxw = boxh = boxnx = boxny = 3;
  std::memset(aa, 0, sizeof aa);
  std::memset(aa2, 0, sizeof aa2);
  // The mask tables need no clearing: with this off they are not kept up, and RebuildMasks writes
  // the part it uses afresh.
  masksLive = false;
  masksBuilt = false;
  std::memset(boxused, 0, sizeof boxused);
  std::memset(colused, 0, sizeof colused);
  std::memset(rowused, 0, sizeof rowused);
  std::memset(diagused, 0, sizeof diagused);
  std::memset(karaused, 0, sizeof karaused);
  filledcount = 0;
  changeflag = 0;
  std::memset(SolveSteps, 0, sizeof SolveSteps);
  SolveStepCount = 0;
  std::memset(markx, 0, sizeof markx);
  std::memset(marky, 0, sizeof marky);
  groupn = 0;
  std::memset(groupof, 0, sizeof groupof);
  std::memset(toshixy, 0, sizeof toshixy);
  std::memset(groupfirst, 0, sizeof groupfirst);
  std::memset(grouplast, 0, sizeof grouplast);
  std::memset(groupsize, 0, sizeof groupsize);
  std::memset(grouptotal, 0, sizeof grouptotal);
  std::memset(groupstraight, 0, sizeof groupstraight);
  // Strings own memory, so they are emptied one by one; a memset would destroy their inner state.
  for (auto& s : groupop) s.clear();
  std::memset(cagefinished, 0, sizeof cagefinished);
  std::memset(cageclue, 0, sizeof cageclue);
  for (auto& row : opstr)
    for (auto& s : row) s.clear();
  std::memset(kara, 0, sizeof kara);
  std::memset(karab, 0, sizeof karab);
  std::memset(karalist, 0, sizeof karalist);
  karan = 0;
  std::memset(aaboard, 0, sizeof aaboard);
  std::memset(cupselp, 0, sizeof cupselp);
  std::memset(fmarka, 0, sizeof fmarka);
  std::memset(fmarkb, 0, sizeof fmarkb);
  std::memset(ineqa, 0, sizeof ineqa);
  std::memset(ineqb, 0, sizeof ineqb);
  std::memset(cupsel, 0, sizeof cupsel);
  std::memset(guusu, 0, sizeof guusu);
  std::memset(guusub, 0, sizeof guusub);
  std::memset(diagid, 0, sizeof diagid);
  taikakunum = 0;
  karamode = 0;
  recw = rech = 0;
  curmontype = curmonw = curmonnn9 = 0;
  bkn = 0;
  std::memset(bktype, 0, sizeof bktype);
  std::memset(bksize, 0, sizeof bksize);
  std::memset(bkx0, 0, sizeof bkx0);
  std::memset(bky0, 0, sizeof bky0);
  std::memset(blocksolved, 0, sizeof blocksolved);
  bnT = 0;
  blockno = 0;
  kaiumu = 0;
  kailevel = 0;
  mondain = 0;
  msgflag = 0;
  batchc = 0;
}

// Makes a zeroed table in one block, row pointers first and values behind them, so a single free
// of the returned pointer releases it. With 8-byte pointers, a = 2 and b = 3 take 16 + 48 = 64
// bytes. A size of 0 or less, or a failed allocation, gives nullptr.
double** alloc2d(int a, int b) {
  if (a <= 0 || b <= 0) return nullptr;
  size_t bytes = sizeof(double*) * static_cast<size_t>(a) + sizeof(double) * static_cast<size_t>(a) * b;
  void* block = std::calloc(1, bytes);
  if (!block) return nullptr;
  double** rows = static_cast<double**>(block);
  double* values = reinterpret_cast<double*>(rows + a);
  for (int i = 0; i < a; ++i) rows[i] = values + static_cast<size_t>(i) * b;
  return rows;
}

// The same single block with two levels of pointers before the values, also released by one free.
double*** alloc3d(int a, int b, int c) {
  if (a <= 0 || b <= 0 || c <= 0) return nullptr;
  size_t na = static_cast<size_t>(a), nb = static_cast<size_t>(b), nc = static_cast<size_t>(c);
  size_t bytes = sizeof(double**) * na + sizeof(double*) * na * nb + sizeof(double) * na * nb * nc;
  void* block = std::calloc(1, bytes);
  if (!block) return nullptr;
  double*** first = static_cast<double***>(block);
  double** second = reinterpret_cast<double**>(first + na);
  double* values = reinterpret_cast<double*>(second + na * nb);
  for (size_t i = 0; i < na; ++i) {
    first[i] = second + i * nb;
    // With b = 3 and c = 4, first[1][2] starts at value (1 * 3 + 2) * 4 = 20, so the values lie in
    // index order without gaps.
    for (size_t j = 0; j < nb; ++j) first[i][j] = values + (i * nb + j) * nc;
  }
  return first;
}
