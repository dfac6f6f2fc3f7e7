/*
 * Solves boards made of several 9 x 9 or smaller grids that share cells. One grid at a time is
 * loaded into the low corner of aa and aa2, solved there by kai, and written back to a whole-board
 * copy, so that its finds reach the grids that overlap it. Sweeps over the grids go on until all
 * are solved, a failure ends them or a fixed number is reached. samuraikai does this for fixed
 * layouts, fukugokai for a table of sub-grids, and samuraikensa tries values on top of samuraikai
 * to look for a second solution. During a sweep aa and aa2 hold a single grid, so the whole board
 * must be copied out before and put back after.
 */
#include "engine/multigrid.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/cages.h"
#include "engine/rulechk.h"
#include "engine/solve.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

// Raised by fukugokai late in its sweeps and cleared at its start.
int fukugotrialc;
// Number 1..9 of the grid, counted along the rows of grids, whose candidates aawclset cuts.
int mybk;
// Whole 27 x 27 board, indexed [x][y] from 1, that aawclset reads; it is not owned here, and while
// it is null aawclset does nothing.
const int (*aawclsource)[kAxis];
int samuraifirst[kAxis][kAxis];
int samuraihavefirst;
// Outcome of the last comparison with samuraifirst; storing the first solution does not change it,
// so it stays 0 until a second solved board has been compared.
int samuraiwstate;

// Left column and top row of the five grids. The centre comes last, so in each sweep it starts
// from what the corners have just found; the corners get its finds one sweep later.
const int kSamuraiOrigin[5][2] = {{1, 1}, {13, 1}, {1, 13}, {13, 13}, {7, 7}};

namespace {

constexpr int kCopySlots = 27;  // candidate slots 0..26 travel with a cell
constexpr int kSamuraiSweeps = 11;
constexpr int kFukugoSweeps = 16;

// Whole-board copy of values and candidate slots 0..26.
struct BoardCopy {
  // Both are flat, x first, and include the unused index 0. Reserve must succeed before any other
  // method is called, since V and C index without a check.
  std::vector<int> value;
  std::vector<int> cand;
  bool Reserve() {
    try {
      value.assign(kAxis * kAxis, 0);
      cand.assign(kAxis * kAxis * kCopySlots, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  int& V(int x, int y) { return value[x * kAxis + y]; }
  int* C(int x, int y) { return &cand[(x * kAxis + y) * kCopySlots]; }
  void Take() {
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) {
        // A value is held twice, in aa2 and in slot 0 of aa, and both are carried.
        V(x, y) = aa2[x][y];
        std::memcpy(C(x, y), aa[x][y], sizeof(int) * kCopySlots);
      }
  }
  void Give() {
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) {
        aa2[x][y] = V(x, y);
        std::memcpy(aa[x][y], C(x, y), sizeof(int) * kCopySlots);
      }
  }
};

// One 9 x 9 grid of a samurai or three-by-three board: grid cell (j, i) is
// whole-board cell cell(j, i).
template <typename CellFn>
void GridIn(BoardCopy& w, CellFn cell) {
  // The source is the copy and not aa, because aa[1..9][1..9] is itself part of the whole board
  // and is overwritten here.
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 9; ++i) {
      int X, Y;
      cell(j, i, &X, &Y);
      aa2[j][i] = w.V(X, Y);
      std::memcpy(aa[j][i], w.C(X, Y), sizeof(int) * kCopySlots);
    }
}

// The way back, with the same cell mapping; cells shared with another grid are updated for it as
// well.
template <typename CellFn>
void GridOut(BoardCopy& w, CellFn cell) {
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 9; ++i) {
      int X, Y;
      cell(j, i, &X, &Y);
      w.V(X, Y) = aa2[j][i];
      std::memcpy(w.C(X, Y), aa[j][i], sizeof(int) * kCopySlots);
    }
}

// 1 solved, 8 stop, other: unfinished; copies the grid back unless 8.
template <typename CellFn>
int SolveGrid(BoardCopy& w, int level, CellFn cell) {
  // An unfinished grid is copied back too, so the candidates it lost still help its neighbours and
  // its own next try.
  GridIn(w, cell);
  int r = kai(level);
  if (r != kKaiNotUnique) GridOut(w, cell);
  return r;
}

// The four 3 x 6 areas of the 21 x 21 board that lie in no grid. Column 11, row 3 is such a cell;
// column 11, row 8 lies in the centre grid.
bool SamuraiGap(int x, int y) {
  bool midCol = x >= 10 && x <= 12, midRow = y >= 10 && y <= 12;
  bool outerRow = (y >= 1 && y <= 6) || (y >= 16 && y <= 21);
  bool outerCol = (x >= 1 && x <= 6) || (x >= 16 && x <= 21);
  return (midCol && outerRow) || (midRow && outerCol);
}

// Whole-board cell of the tenth grid, which is picked out of the other nine. Type 2 takes the
// middle box of each grid, columns 4..6, 13..15 and 22..24, so j = 4 gives 13; otherwise it is the
// middle cell of each box, columns 2, 5, 8 and so on, and j = 4 gives 11.
void TenthCell(int j, int i, int* X, int* Y) {
  if (vflags.cluelesstype == 2) {
    int k = (j - 1) / 3, l = (i - 1) / 3;
    *X = 9 * k + 3 + (j - 1) % 3 + 1;
    *Y = 9 * l + 3 + (i - 1) % 3 + 1;
  } else {
    *X = 3 * j - 1;
    *Y = 3 * i - 1;
  }
}

}  // namespace

void ResetMultigrid() {
  fukugotrialc = 0;
  mybk = 0;
  aawclsource = nullptr;
  std::memset(samuraifirst, 0, sizeof samuraifirst);
  samuraihavefirst = 0;
  samuraiwstate = 0;
}

// Type 1 asks for the cells of the grid that crosses the others, the centre or tenth one; type 2
// for cells that belong to any grid. samuraikensa tries them in that order.
int samuraiarea(int type, int x, int y) {
  const VariantFlags& f = vflags;
  if (type == 1) {
    if (f.samuraic == 1) return (x >= 7 && x <= 15 && y >= 7 && y <= 15) ? 1 : 0;
    if (f.cluelessc == 1 && f.cluelesstype == 1) return (x % 3 == 2 && y % 3 == 2) ? 1 : 0;
    if (f.cluelessc == 1 && f.cluelesstype == 2) {
      // The remainders 4..6 name the same cells as TenthCell does for type 2.
      int a = x % 9, b = y % 9;
      return (a >= 4 && a <= 6 && b >= 4 && b <= 6) ? 1 : 0;
    }
    return 0;
  }
  if (type == 2) {
    if (f.samuraic == 1) return SamuraiGap(x, y) ? 0 : 1;
    if (f.cluelessc == 1) return 1;
    return 0;
  }
  return 0;
}

int samuraikai(int level) {
  BoardCopy w;
  if (!w.Reserve()) return kGridsUnsolved;

  // Read before NN becomes 9 for the single grids; the resets below run up to this side.
  const int entry = NN;
  // k starts at 1, so the values in slot 0 survive the reset.
  for (int x = 1; x <= entry && x < kAxis; ++x)
    for (int y = 1; y <= entry && y < kAxis; ++y)
      for (int k = 1; k <= 9; ++k) aa[x][y][k] = 1;
  for (int u = 1; u <= entry && u < kUnits; ++u)
    for (int k = 1; k <= entry && k < kValues; ++k)
      boxused[u][k] = colused[u][k] = rowused[u][k] = diagused[u][k] = karaused[u][k] = 0;

  // Must come before the first SolveGrid, which overwrites the low corner of aa and aa2.
  w.Take();
  NN = 9;
  NB = 3;
  boxw = boxh = boxnx = boxny = 3;

  int result = kGridsUnsolved;
  int sweep = 0;
  if (vflags.samuraic == 1) {
    int solved[5] = {};
    for (sweep = 0; sweep < kSamuraiSweeps && result == kGridsUnsolved; ++sweep) {
      for (int g = 0; g < 5 && result == kGridsUnsolved; ++g) {
        if (solved[g]) continue;
        const int x0 = kSamuraiOrigin[g][0], y0 = kSamuraiOrigin[g][1];
        // A grid that is neither solved nor refused is tried again in the next sweep, with
        // whatever the others have added. One kKaiNotUnique ends the whole board at once.
        int r = SolveGrid(w, level, [x0, y0](int j, int i, int* X, int* Y) {
          *X = x0 + j - 1;
          *Y = y0 + i - 1;
        });
        if (r == kKaiSolved) solved[g] = 1;
        else if (r == kKaiNotUnique) result = kGridsFailed;
      }
      if (result == kGridsUnsolved && solved[0] && solved[1] && solved[2] && solved[3] && solved[4])
        result = kGridsSolved;
    }
  } else if (vflags.cluelessc == 1) {
    int solved[10] = {};
    for (sweep = 0; sweep < kSamuraiSweeps && result == kGridsUnsolved; ++sweep) {
      for (int g = 0; g < 9 && result == kGridsUnsolved; ++g) {
        if (solved[g]) continue;
        // g runs along the rows of grids: g = 5 starts at column 9 * 2 + 1 = 19, row 9 * 1 + 1 =
        // 10.
        const int x0 = 9 * (g % 3) + 1, y0 = 9 * (g / 3) + 1;
        int r = SolveGrid(w, level, [x0, y0](int j, int i, int* X, int* Y) {
          *X = x0 + j - 1;
          *Y = y0 + i - 1;
        });
        if (r == kKaiSolved) solved[g] = 1;
        else if (r == kKaiNotUnique) result = kGridsFailed;
      }
      if (result != kGridsUnsolved) break;
      // The tenth grid comes after the nine, so it takes in what they found in the same sweep.
      int r = SolveGrid(w, level, TenthCell);
      if (r == kKaiSolved) solved[9] = 1;
      else if (r == kKaiNotUnique) result = kGridsFailed;
      if (result == kGridsUnsolved) {
        bool all = true;
        for (int g = 0; g < 10; ++g) all = all && solved[g];
        if (all) result = kGridsSolved;
      }
    }
  }

  // Done on failure as well, since aa still holds the last grid in its low corner.
  w.Give();
  if (result == kGridsSolved) TRACE_DEBUG("■■ samurai kaiari kaisu=%d\n", sweep - 1);
  return result;
}

// The first call after samuraihavefirst is cleared stores the board as the reference; later calls
// compare with it. It reads slot 0 of aa over NX x NY, so it has to run while the solved board is
// still there, before a trial is undone.
int samuraiWchk() {
  if (!samuraihavefirst) {
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y) samuraifirst[x][y] = aa[x][y][0];
    kailog("■解 最初の正解");
    samuraihavefirst = 1;
    return kFirstStored;
  }
  samuraiwstate = kFirstSame;
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (aa[x][y][0] != samuraifirst[x][y]) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "■解 tigaubasyo i=%d j=%d", x, y);
        kailog(buf);
        // The first differing cell, in row order, is left in bekaix and bekaiy.
        bekaix = x;
        bekaiy = y;
        samuraiwstate = kFirstDifferent;
        return kFirstDifferent;
      }
  TRACE_DEBUG("\n　　■■Wchk (最初の正解と同じ)\n");
  return samuraiwstate;
}

namespace {

// Candidate lists and values of the whole board, kept around each trial.
struct TrialState {
  // samuraikai rewrites values and candidates all over the board, so a trial is undone from a full
  // copy together with filledcount.
  BoardCopy copy;
  int filled = 0;
  void Save() {
    copy.Take();
    filled = filledcount;
  }
  void Restore() {
    copy.Give();
    filledcount = filled;
  }
};

}  // namespace

// Tries each open candidate of each empty cell with samuraikai and learns from the outcomes. Two
// different solved boards prove a second solution; candidates that fail are removed, and the board
// is solved again without them. Area 1 is worked through before area 2, each for up to six scans
// and only while the last scan changed something.
int samuraikensa() {
  TrialState st;
  if (!st.copy.Reserve()) return kSamuraiNoVerdict;
  bekaix = bekaiy = 0;
  samuraiwstate = 0;
  samuraihavefirst = 0;

  // Unique, a second solution, or no verdict yet (go on).
  auto verdictAfter = [&](int r) {
    // Used after steps forced by failed trials. A board solved that way counts as unique if it
    // matches the stored solution or is itself the first one stored.
    if (r != kGridsSolved) return kSamuraiNoVerdict;
    return samuraiWchk() == kFirstDifferent ? kSamuraiSecond : kSamuraiUnique;
  };

  for (int m = 1; m <= 2; ++m) {
    int changes = 1;
    for (int scan = 1; scan <= 6 && changes > 0; ++scan) {
      changes = 0;
      for (int y = 1; y <= NY; ++y)
        for (int x = 1; x <= NX; ++x) {
          if (aa[x][y][0] > 0 || samuraiarea(m, x, y) != 1) continue;
          int cands[10], n = 0;
          for (int k = 1; k <= 9; ++k)
            if (aa[x][y][k] != 0) cands[n++] = k;
          TRACE_DEBUG("samuraikensa0 (m-kaisu-i-j)=%d-%d-%d-%d 可能性k　n=%d ", m, scan, x, y, n);
          for (int q = 0; q < n; ++q) TRACE_DEBUG("%d ", cands[q]);
          TRACE_DEBUG("\n");

          int results[10];
          for (int q = 0; q < n; ++q) {
            const int c = cands[q];
            // Saved anew for each candidate, so all of them start from the same board.
            st.Save();
            TRACE_DEBUG("samuraikensa1 (sss m-kaisu-i-j k )=%d,%d-%d-%d-%d,%d\n", filledcount, m, scan, x, y, c);
            aa[x][y][0] = c;
            ++filledcount;
            int r = samuraikai(2);
            results[q] = r;
            TRACE_DEBUG("samuraikensa2 (sss m-kaisu-i-j k  r1)=%d,%d-%d-%d-%d,%d,%d\n", filledcount, m, scan, x, y, c,
                        r);
            if (r == kGridsSolved) {
              samuraiWchk();
              // The state is tested and not the return value: the first solved trial only stores
              // its board and the search goes on.
              if (samuraiwstate == kFirstDifferent) return kSamuraiSecond;  // the second solution stays on the board
            }
            st.Restore();
          }
          TRACE_DEBUG("samuraikensa3 (m-kaisu-i-j)=%d-%d-%d-%d 可能性k-r1　n=%d ", m, scan, x, y, n);
          for (int q = 0; q < n; ++q) TRACE_DEBUG("%d-%d ", cands[q], results[q]);
          TRACE_DEBUG("\n");

          int n0 = 0, n1 = 0, n9 = 0, rest = 0;
          for (int q = 0; q < n; ++q) {
            if (results[q] == kGridsSolved) ++n9;
            else if (results[q] == kGridsFailed) ++n1;
            else ++n0;
            // With all but one candidate failed, rest is the survivor. For 2, 5, 8 with 2 and 8
            // failed, n1 is 2 and rest is 5. A cell with a single candidate that did not fail gets
            // here as well, with n1 = 0.
            if (results[q] != kGridsFailed) rest = cands[q];
          }
          if (n > 0 && n1 == n - 1) {
            TRACE_DEBUG("samuraikensa4 解が１つで他はすべてｴﾗｰ時 n1=%d nn1=%d k=%d\n", n, n1, rest);
            // The last trial has been undone, so the value goes on the board as it was before the
            // trials. It and what samuraikai finds from it stay for the cells that follow.
            aa[x][y][0] = rest;
            ++changes;
            int v = verdictAfter(samuraikai(2));
            if (v == kSamuraiUnique) TRACE_DEBUG("◆　return(9)　samuraikensa4 解が１つで他はすべてｴﾗｰ時\n");
            if (v != kSamuraiNoVerdict) return v;
          } else if (n1 > 0) {
            // Also reached when all candidates failed, which leaves the cell with none.
            for (int q = 0; q < n; ++q)
              if (results[q] == kGridsFailed) {
                aa[x][y][cands[q]] = 0;
                ++changes;
              }
            int r = samuraikai(2);
            if (r == kGridsSolved) {
              TRACE_DEBUG("samuraikensa5 ｴﾗｰが少しある時 nn0=%d nn1=%d nn9=%d\n", n0, n1, n9);
              TRACE_DEBUG("◆　return(9)　samuraikensa5 ｴﾗｰが少しある時 \n");
            }
            int v = verdictAfter(r);
            if (v != kSamuraiNoVerdict) return v;
          }
        }
    }
  }

  // At least two trials ended in the same solution and none in another. That is no proof, so the
  // solution goes on the board but the result stays without a verdict.
  if (samuraiwstate == kFirstSame) {
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y) {
        aa[x][y][0] = samuraifirst[x][y];
        aa2[x][y] = samuraifirst[x][y];
      }
  }
  return kSamuraiNoVerdict;
}

namespace {

// Side and box geometry of sub-grid t as the solver gives it (NN otherwise
// kept at base).
int SubGridSide(int t, int base) {
  // On compound boards the sub-grids up to curmonnn9 have side 9 and the later ones 6. For the
  // kinds in the range below, the side comes from recw: 17 gives 8 + 1 = 9.
  const int kind = bktype[t];
  if (curmontype == kTypeCompound96) return t <= curmonnn9 ? 9 : 6;
  if (curmontype == kTypeVariety9) return kind == kSubGridSix ? 6 : 9;
  if (kind >= kSubGridConsecutive && kind <= kSubGridConsIneq) return recw / 2 + 1;
  return base;
}

// Sub-grids of both sizes follow one another, so all box values are set each time. Side 6 has
// boxes 3 wide and 2 high, two across and three down. Other board types keep the geometry they
// came with.
void SetSubGridGeometry(int t) {
  const int kind = bktype[t];
  bool six = false, nine = false;
  if (curmontype == kTypeCompound96) six = t > curmonnn9, nine = !six;
  else if (curmontype == kTypeVariety9) six = kind == kSubGridSix, nine = !six;
  if (nine) {
    NN = 9;
    NB = 3;
    boxw = boxh = boxnx = boxny = 3;
  } else if (six) {
    NN = 6;
    boxnx = 2, boxny = 3, boxw = 3, boxh = 2;
  }
}


}  // namespace

// Solves the sub-grids listed in bktype, bkx0 and bky0, numbered from 1. Values of the whole board
// live in w and candidates in aaboard; each sub-grid is copied from them to aa, solved and copied
// back.
int fukugokai(int level) {
  BoardCopy w;
  if (!w.Reserve()) return kGridsUnsolved;
  fukugotrialc = 0;
  if (karamode == 2) vflags.karac = 2;

  const VariantFlags& f = vflags;
  if (f.renzokuc || f.fudoc == 1 || f.renfudoc) NN = recw / 2 + 1;
  const int base = NN;
  const int nsub = bkn < 0 ? 0 : (bkn > kMaxSubGrids ? kMaxSubGrids : bkn);

  // Every cell opens the values of the smallest sub-grid holding it.
  static int cellside[kAxis][kAxis];
  // The array is static and keeps the last call's sides, so it is cleared each time.
  std::memset(cellside, 0, sizeof cellside);
  for (int t = 1; t <= nsub; ++t) {
    int s = SubGridSide(t, base);
    for (int j = 1; j <= s; ++j)
      for (int i = 1; i <= s; ++i) {
        int X = bkx0[t] + j - 1, Y = bky0[t] + i - 1;
        if (X < 1 || X >= kAxis || Y < 1 || Y >= kAxis) continue;
        // A cell shared by a grid of side 9 and one of side 6 opens just 1..6, as a larger value
        // could not stand in the smaller grid. Cells in no sub-grid keep side 0 and open nothing.
        if (cellside[X][Y] == 0 || s < cellside[X][Y]) cellside[X][Y] = s;
      }
  }
  for (int x = 1; x <= NX && x < kAxis; ++x)
    for (int y = 1; y <= NY && y < kAxis; ++y) {
      int s = cellside[x][y];
      for (int k = 1; k < kCopySlots; ++k) aa[x][y][k] = (k <= s) ? 1 : 0;
    }
  for (int u = 1; u < kUnits; ++u)
    for (int k = 1; k < kCopySlots && k < kValues; ++k)
      boxused[u][k] = colused[u][k] = rowused[u][k] = diagused[u][k] = karaused[u][k] = 0;
  // Candidates go to the shared aaboard and not to w, because MarkOutsideColours reads the whole
  // board from there while a sub-grid occupies aa.
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) {
      w.V(x, y) = aa2[x][y];
      std::memcpy(aaboard[x][y], aa[x][y], sizeof(int) * kCopySlots);
    }

  // Colour groups in whole-board coordinates.
  if (vflags.karac == 2) {
    int count[10] = {};
    for (int c = 0; c < 10; ++c)
      for (int e = 0; e < kAxis; ++e) karalist[c][e][0] = karalist[c][e][1] = karalist[c][e][2] = karalist[c][e][3] = 0;
    for (int x = 1; x <= NX && x < kAxis; ++x)
      for (int y = 1; y <= NY && y < kAxis; ++y) {
        int c = karab[x][y];
        if (c <= 0 || c >= 10) continue;
        if (++count[c] >= kAxis) continue;  // never past the list's end
        // Lists start at entry 1. Fields 0 and 1 are for the position in a sub-grid, 2 and 3 for
        // the one on the whole board; groups that span the board leave the first two at 0.
        int* e = karalist[c][count[c]];
        e[0] = 0, e[1] = 0, e[2] = x, e[3] = y;
      }
  }

  // Writes the whole board back from the copies.
  auto writeBack = [&]() {
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) {
        aa2[x][y] = w.V(x, y);
        std::memcpy(aa[x][y], aaboard[x][y], sizeof(int) * kCopySlots);
      }
  };

  for (int t = 1; t <= nsub; ++t) blocksolved[t] = 0;
  int result = kGridsUnsolved;
  int sweep = 0;
  for (sweep = 0; sweep < kFukugoSweeps && result == kGridsUnsolved; ++sweep) {
    for (int t = 1; t <= nsub; ++t) {
      if (blocksolved[t]) continue;
      // Tells MarkOutsideColours which sub-grid is loaded.
      bnT = t;
      const int kind = bktype[t];
      SetBlockKindFlags(kind);
      // Set after SetBlockKindFlags, so that karac is 2 on these boards whatever that call leaves
      // in it.
      if (karamode == 2) vflags.karac = 2;
      if (kind >= kSubGridConsecutive && kind <= kSubGridConsIneq) NN = recw / 2 + 1;
      else NN = base;
      // Comes after the choice of NN, which it overrides on boards that mix sides 9 and 6.
      SetSubGridGeometry(t);
      const int n = NN;
      if (n < 1 || n >= kAxis) continue;

      int count[kMaxColours] = {};
      if (vflags.karac == 1) {
        for (int c = 0; c <= 5; ++c)
          for (int e = 0; e < kAxis; ++e)
            karalist[c][e][0] = karalist[c][e][1] = karalist[c][e][2] = karalist[c][e][3] = 0;
        karan = 0;
      }
      int evens = 0;
      const bool marks = vflags.renzokuc || vflags.fudoc == 1 || vflags.renfudoc || kind > kSubGridConsIneq;
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          const int X = bkx0[t] + j - 1, Y = bky0[t] + i - 1;
          if (X < 0 || X >= kAxis || Y < 0 || Y >= kAxis) continue;
          aa2[j][i] = w.V(X, Y);
          std::memcpy(aa[j][i], aaboard[X][Y], sizeof(int) * kCopySlots);
          if (vflags.karac == 1) {
            int c = karab[X][Y];
            kara[j][i] = c;
            if (c > 0 && c < kMaxColours) {
              if (c > karan) karan = c;
              if (++count[c] < kAxis) {
                int* e = karalist[c][count[c]];
                e[0] = j, e[1] = i, e[2] = X, e[3] = Y;
              }
            }
          }
          if (vflags.cupselc) cupselp[j][i] = cupsel[X][Y];
          if (vflags.guusuc) {
            guusu[j][i] = guusub[X][Y];
            if (guusub[X][Y] > 0) ++evens;
          }
          if (vflags.fudoc == 2) {
            marky[j][i] = ineqa[X][Y];
            markx[j][i] = ineqb[X][Y];
          } else if (marks) {
            marky[j][i] = fmarka[X][Y];
            markx[j][i] = fmarkb[X][Y];
          }
        }

      if (vflags.karac == 1) {
        // Each colour up to the highest one met needs exactly n cells, so a number skipped in
        // between also fails, with a count of 0.
        for (int c = 1; c <= karan; ++c)
          if (count[c] != n) {
            if (msgflag) ui::MessageBox("エラー（カラー数独のカラーﾏｽ数が９でない）");
            writeBack();
            return kGridsFailed;
          }
      }
      // Half of each row rounded down, times the rows: 36 even cells for side 9, 18 for side 6.
      if (vflags.guusuc && evens != (n / 2) * n) {
        if (msgflag) ui::MessageBox("エラー（偶数数独の偶数ﾏｽ数が３６でない）");
        writeBack();
        return kGridsFailed;
      }
      if (vflags.groupc == 1) {
        // groupchk is run with the board size set to the sub-grid's, and the real size is put back
        // at once because later loops depend on it.
        const int sx = NX, sy = NY;
        NX = NY = n;
        groupchk();
        NX = sx, NY = sy;
      }

      TRACE_GEN(" \n** kai()前 ** mondai 問題NO.=%03d ﾌﾞﾛｯｸNO.=%d\n", mondain, t);
      blockno = t;
      // The values the sub-grid started with, kept to trace those that kai changed; they have no
      // effect on the result.
      static int kept[kAxis][kAxis];
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) kept[j][i] = aa[j][i][0];
      const int r = kai(level);
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
          if (kept[j][i] > 0 && aa[j][i][0] != kept[j][i])
            TRACE_GEN(" ●●aachk bnT=%03d (%d,%d)=%d,%d\n", t, j, i, kept[j][i], aa[j][i][0]);

      if (r == kKaiSolved) blocksolved[t] = 1;
      // Unlike samuraikai, this does not end the board: the grid's changes are dropped and it is
      // tried again in the next sweep.
      if (r == kKaiNotUnique) continue;
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          const int X = bkx0[t] + j - 1, Y = bky0[t] + i - 1;
          if (X < 0 || X >= kAxis || Y < 0 || Y >= kAxis) continue;
          w.V(X, Y) = aa2[j][i];
          std::memcpy(aaboard[X][Y], aa[j][i], sizeof(int) * kCopySlots);
        }
    }
    // Without any sub-grid the board never counts as solved.
    bool all = nsub > 0;
    for (int t = 1; t <= nsub; ++t) all = all && blocksolved[t];
    if (all) result = kGridsSolved;
    // sweep counts from 0, so this takes effect from the tenth sweep on.
    if (sweep == 8) fukugotrialc = 1;
  }

  writeBack();
  if (result == kGridsSolved) TRACE_DEBUG("■■ fukugo kaiari kaisu=%d\n", sweep - 1);
  return result;
}

// Marks, per colour, the values that stand on cells outside the loaded sub-grid, so that a colour
// group spanning several sub-grids is not given a value twice. It depends on bnT and aaboard as
// fukugokai sets them.
void MarkOutsideColours() {
  for (int c = 1; c < kMaxColours; ++c)
    for (int v = 0; v <= NN && v < kValues; ++v) karaused[c][v] = 0;
  // Offset from board to sub-grid position: with bkx0 = 7 it is 6, and board column 10 is column 4
  // of the sub-grid.
  const int ox = (bnT >= 1 && bnT <= kMaxSubGrids) ? bkx0[bnT] - 1 : 0;
  const int oy = (bnT >= 1 && bnT <= kMaxSubGrids) ? bky0[bnT] - 1 : 0;
  for (int x = 1; x <= NX && x < kAxis; ++x)
    for (int y = 1; y <= NY && y < kAxis; ++y) {
      const int c = karab[x][y], v = aaboard[x][y][0];
      if (c <= 0 || c >= kMaxColours || v < 1 || v > NN) continue;
      if (inboard(x - ox, y - oy)) continue;  // placed again by kai as a given
      karaused[c][v] = 1;
    }
}

// Takes from the tenth-grid cells of grid mybk the values that already stand in the same
// tenth-grid row or column in the other grids. It works on the loaded grid in aa and reads the
// others from aawclsource.
void aawclset() {
  if (cluelessgen != 1 && cluelessgen != 2) return;
  static const int kPos1[3] = {2, 5, 8}, kPos2[3] = {4, 5, 6};
  const int* pos = cluelessgen == 2 ? kPos2 : kPos1;
  if (!aawclsource || mybk < 1 || mybk > 9) return;
  const int (*src)[kAxis] = aawclsource;

  if (trace::IsOpen(trace::Debug)) {
    TRACE_DEBUG(" ** aawcl[i][j] ** mybk=%d\n", mybk);
    for (int y = 1; y <= 27; ++y) {
      for (int x = 1; x <= 27; ++x) TRACE_DEBUG("%d ", src[x][y]);
      TRACE_DEBUG("\n");
    }
  }

  const int row = (mybk - 1) / 3, col = (mybk - 1) % 3;
  // R gets the two other grids in the same row of grids, C the two in the same column: for mybk =
  // 5 these are 4, 6 and 2, 8.
  int R[2], C[2], nr = 0, nc = 0;
  for (int f = 1; f <= 9; ++f) {
    if (f == mybk) continue;
    if ((f - 1) / 3 == row) R[nr++] = f;
    if ((f - 1) % 3 == col) C[nc++] = f;
  }
  for (int a = 0; a < 3; ++a) {
    const int j = pos[a];
    for (int b = 0; b < 3; ++b) {
      const int k = pos[b];
      for (int q = 0; q < 2; ++q) {
        const int f = R[q];
        // x0 is the column just before grid f, Y the board row of local row j. For f = 6 and
        // positions 2, 5, 8, the cells read are in columns 20, 23 and 26.
        const int x0 = 9 * ((f - 1) % 3), Y = 9 * ((f - 1) / 3) + j;
        for (int p = 0; p < 3; ++p) {
          int v = src[x0 + pos[p]][Y];
          // A 0 in the source is an empty cell and must be skipped, as slot 0 of aa holds the
          // value and not a candidate.
          if (v > 0 && v < kSlots) aa[k][j][v] = 0;
        }
        const int l = C[q];
        const int X = 9 * ((l - 1) % 3) + k, y0 = 9 * ((l - 1) / 3);
        for (int p = 0; p < 3; ++p) {
          int v = src[X][y0 + pos[p]];
          if (v > 0 && v < kSlots) aa[k][j][v] = 0;
        }
      }
    }
  }
}
