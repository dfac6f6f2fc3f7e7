/*
 * Makes puzzles by emptying full grids outside the cells of a layout, and thins a loaded board
 * block by block. The generators share one path: OnPaternC builds a grid in aa2, cells are
 * emptied, SolveInBatch grades the rest, and a board with kaiumu 1 is appended to a file.
 * OnMonsaku4svara starts from the board's own givens instead and empties cells as long as the
 * solution stays unique. All of them work on the global board, so a grid must be put back or built
 * anew before the next cut. lastpattern gathers the counts for the closing report.
 */
#include "generator/patterns_gen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/board.h"
#include "engine/scoped_value.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/pattern_file.h"
#include "generator/patterns.h"
#include "generator/progress_line.h"
#include "generator/reducers.h"
#include "generator/symmetric.h"
#include "platform/edition.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

PatternRunInfo lastpattern;

namespace {

// The uncut grid, from which each layout's cut starts again.
int fullgrid[kAxis][kAxis];
// The cut board with the most solved cells so far for one layout, kept because the next try
// overwrites sban.
int bestgrid[kAxis][kAxis];

// Consecutive boards, inequality boards without boxes and boards of both
// marks are graded at level 1.
int PatternLevel(int level) {
  return vflags.renzokuc == 1 || vflags.fudoc == 1 || vflags.renfudoc == 1 ? 1 : level;
}

// Counts the cells with a value in slot 0 of aa. Taken after a solve, it tells how far the solver
// got and so ranks boards that are not unique.
int FixedCells() {
  int n = 0;
  for (int x = 1; x <= NX; ++x)
    for (int y = 1; y <= NY; ++y) n += aa[x][y][0] > 0;
  return n;
}

// The grid just built into slot 0 of aa, aakai2, sban and the full grid.
// False when a cell holds no value of 1..NN.
bool TakeGrid() {
  // The copy runs to the end even when a bad value turns up, so on false the tables hold the
  // incomplete grid and the caller must not cut it.
  bool ok = true;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      const int v = aa2[x][y];
      aa[x][y][0] = aakai2[x][y] = sban[x][y] = fullgrid[x][y] = v;
      if (v < 1 || v > NN) ok = false;
    }
  return ok;
}

void PutFullGridBack() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) sban[x][y] = aa2[x][y] = fullgrid[x][y];
}

// Blocks of boards with sub-grids of several sizes each keep their own side.
int BlockSide(int b) { return bksize[b] > 0 ? bksize[b] : NN; }

void Message(const char* fmt, int a, int b, int c) {
  char text[128];
  std::snprintf(text, sizeof text, fmt, a, b, c);
  ui::MessageBox(text);
}

}  // namespace

// Empties the cells the code does not keep and returns how many of them held a value. A full 9 x 9
// grid under code 92 keeps 9 + 9 - 1 = 17 cells, as the diagonals share the centre, and returns
// 64. Codes other than 0 and 90..92 keep everything and return 0; code 0 with a layout number
// outside 1..kMaxLayouts empties the whole board.
int ApplyPatternCode(int code, int layout) {
  const bool hasLayout = layout >= 1 && layout <= kMaxLayouts;
  int removed = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      bool keep;
      if (code == 90) keep = x == y;
      else if (code == 91) keep = x + y == NN + 1;
      else if (code == 92) keep = x == y || x + y == NN + 1;
      else if (code == 0) keep = hasLayout && x < kLayoutAxis && y < kLayoutAxis && genptn[layout][x][y] != 0;
      else keep = true;
      if (keep) continue;
      removed += sban[x][y] > 0;
      sban[x][y] = aa2[x][y] = 0;
      // The lattice holds cells at odd indexes: cell (3,5) is at [5][9].
      blocklattice[2 * x - 1][2 * y - 1][0] = 0;
    }
  return removed;
}

// Tries each grid on all layouts before building the next one, so 300 grids and 4 layouts give up
// to 1200 candidates. A unique board does not end the search.
void OnPtrnMonsaku3() {
  lastpattern = PatternRunInfo{};
  if (!LoadReductionPatternFile()) return;
  if (repeatn < 1 || repeatn > 90000) repeatn = 300;
  if (genptnn < 1) return;  // no layout: no grid would be tried
  const int level = AskSolveLevel();
  batchc = 1;
  for (int t = 1; t <= repeatn; ++t) {
    const int made = OnPaternC(0);
    // A failure without paternfatal falls through to TakeGrid, which ends the run if the grid has
    // a cell outside 1..NN.
    if (!made && paternfatal) break;  // no grid can be made for this board
    ++lastpattern.grids;
    if (!TakeGrid()) {
      TRACE_GEN(" \n** ■■OnPtrnMonsaku3 正解がない問題です ** \n");
      break;
    }
    for (int e = 1; e <= genptnn; ++e) {
      ptrnno = e;
      ShowProgressLine(t, 1, 1, "OnPtrnMonsaku3");
      // The previous layout emptied cells of sban and aa2; without this the next cut would start
      // from its leftovers.
      PutFullGridBack();
      ApplyPatternCode(ptnparam[0], e);
      // The record number joins grid and layout: grid 3 on layout 12 is 312.
      AppendProblemRecord("検証ﾊﾟﾀｰﾝ1.dat", 100 * t + e);
      SolveInBatch(PatternLevel(level));
      ++lastpattern.candidates;
      if (kaiumu == 1) {
        TRACE_GEN(" \n** ○○○○　OnPtrnMonsaku3 ﾊﾟﾀｰﾝ減少OK　回数=%d   ﾊﾟﾀｰﾝNO.=%d ** \n", t, e);
        AppendProblemRecord("paternok1.dat", 100 * t + e);
        ++lastpattern.unique;
      } else {
        TRACE_GEN(" \n** ■■OnPtrnMonsaku3 ﾊﾟﾀｰﾝ減少ｴﾗｰ　回数=%d   ﾊﾟﾀｰﾝNO.=%d ** \n", t, e);
      }
    }
  }
  batchc = 0;
  viewhooks::Invalidate();
  ReportGivenUp(lastpattern.unique, lastpattern.candidates - lastpattern.unique);
}

// Works the other way round from OnPtrnMonsaku3: one layout at a time, with a new grid for each
// try, until a board is unique or the tries run out. The best board of each layout is written as
// well, unique or not.
void OnPtrnMonsaku3a() {
  lastpattern = PatternRunInfo{};
  if (!LoadReductionPatternFile()) return;
  if (repeatn < 1) repeatn = 300;
  const int level = AskSolveLevel();
  batchc = 1;
  bool fatal = false;
  for (int p = 1; p <= genptnn && !fatal; ++p) {
    int best = 0;
    bool haveBest = false;
    // Counting from 0 through repeatn gives repeatn + 1 tries, 301 for the default of 300.
    for (int t = 0; t <= repeatn; ++t) {
      if (p <= 200) lastpattern.tries[p] = t + 1;
      ptrnno = p;
      ShowProgressLine(t, 1, 1, "OnPtrnMonsaku3a");
      const int made = OnPaternC(0);
      if (!made && paternfatal) {
        fatal = true;  // every further try would fail the same way
        break;
      }
      ++lastpattern.grids;
      if (!TakeGrid()) {
        TRACE_GEN(" \n** ■■OnPtrnMonsaku3 正解がない問題です. 回数=%d   ﾊﾟﾀｰﾝNO.=%d ** \n", t, p);
        // An incomplete grid uses up a try but does not end the layout.
        continue;
      }
      ApplyPatternCode(ptnparam[0], p);
      AppendProblemRecord("検証ﾊﾟﾀｰﾝ2.dat", p + 1000 * t);
      SolveInBatch(PatternLevel(level));
      ++lastpattern.candidates;
      const int n = FixedCells();
      // haveBest lets the first candidate in even if no cell was solved; after that only a higher
      // count replaces it, so ties keep the earlier board.
      if (n > best || !haveBest) {
        if (n > best) best = n;
        haveBest = true;
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) bestgrid[x][y] = sban[x][y];
      }
      if (kaiumu == 1) {
        TRACE_GEN(" \n** ○○○○　OnPtrnMonsaku3 ﾊﾟﾀｰﾝ減少OK　回数=%d ﾊﾟﾀｰﾝNO.=%d 正解個数=%d ** \n", t, p, n);
        AppendProblemRecord("paternok2.dat", p + 100 * t);
        ++lastpattern.unique;
        break;
      }
      TRACE_GEN(" \n** ■■OnPtrnMonsaku3 ﾊﾟﾀｰﾝ減少ｴﾗｰ　回数=%d   ﾊﾟﾀｰﾝNO.=%d 正解個数=%d ** \n", t, p, n);
    }
    // The best board of the layout; none when no grid could be made.
    if (!haveBest) continue;
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) sban[x][y] = bestgrid[x][y];
    // The number shows the result: layout 4 with 63 solved cells is 6304.
    AppendProblemRecord("paternmax2.dat", p + 100 * best);
  }
  batchc = 0;
  vflags.taikakuc = 0;
  viewhooks::Invalidate();
  // A layout without a unique board was given up.
  ReportGivenUp(lastpattern.unique, genptnn - lastpattern.unique);
}

// Compares positions, not digits: on side 9 a given at (2,3) needs givens at (8,3), (2,7) and
// (8,7). Cells on a middle line mirror onto themselves, and a board without givens passes.
int IsFourWaySymmetric() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (sban[x][y] <= 0) continue;
      const int mx = NX - x + 1, my = NY - y + 1;
      // The loops run to NN but the mirrors come from NX and NY, so the range test guards the
      // lookup when these differ.
      auto given = [](int a, int b) { return a >= 1 && a < kAxis && b >= 1 && b < kAxis && sban[a][b] > 0; };
      if (!given(mx, y) || !given(x, my) || !given(mx, my)) return 0;
    }
  return 1;
}

namespace {

// Puzzles on the usable layouts 1..count, as a batch run; stops at the
// first layout that cannot be had.
void MakeOnLayouts(int count, const bool* usable) {
  const ScopedValue batch(batchc, 1);
  const bool trace = IsDeveloperEdition() && debugflag == 1;
  for (int i = 1; i <= count; ++i) {
    if (!usable[i]) continue;
    const int w = coll.monw[i];
    // Each layout gets up to 1000 grids; the first unique puzzle ends it.
    for (int t = 0; t < 1000; ++t) {
      if (i <= 200) lastpattern.tries[i] = t + 1;
      const int made = OnPaternC(0);
      if (!made && paternfatal) return;
      ++lastpattern.grids;
      bool ok = true;
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y)
          if (aa2[x][y] < 1 || aa2[x][y] > NN) ok = false;
      if (!ok) {
        TRACE_DEBUG(" \n** ■■OnPaternC()で 正解がない問題です ** \n");
        // An incomplete grid gives up this layout and goes on to the next, while paternfatal above
        // ends them all.
        break;
      }
      for (int x = 1; x <= NX; ++x)
        for (int y = 1; y <= NY; ++y) {
          // monban is in reading order from 0: on width 9, cell (4,3) is 2 * 9 + 3 = 21. An index
          // past kMonCells counts as no given.
          const int cell = (y - 1) * w + (x - 1);
          const bool given = cell < kMonCells && coll.monban[i][cell] >= 1;
          sban[x][y] = aa2[x][y] = given ? aa2[x][y] : 0;
        }
      AppendProblemRecord(devstreams::pregrade, i + 1000 * mondain);
      ++lastpattern.candidates;
      SolveInBatch(0);
      if (trace) TRACE_DEBUG("■OnAnswer(0)CHK mondai NO.=%d 回数=%d kai kaiumu=%d\n", i, t, kaiumu);
      if (kaiumu == 1) {
        AppendProblemRecord(devstreams::easy, i + 1000 * mondain);
        ++lastpattern.unique;
        break;
      }
      // Reached only when level 0 found no unique solution, so a puzzle lands in either the easy
      // or the middle file, not both.
      SolveInBatch(2);
      if (trace) TRACE_DEBUG("■OnAnswer(2)CHK mondai NO.=%d 回数=%d kai kaiumu=%d\n", i, t, kaiumu);
      if (kaiumu == 1) {
        AppendProblemRecord(devstreams::middle, i + 1000 * mondain);
        ++lastpattern.unique;
        break;
      }
    }
  }
}

}  // namespace

void OnUseExistingPatterns() {
  lastpattern = PatternRunInfo{};
  if (coll.moncount < 1) {
    ui::MessageBox(kMsgNoPatternCollection);
    return;
  }
  const bool fourWayOnly = ui::MessageBox(kAskFourWayOnly, "", ui::Buttons::YesNo) == ui::Answer::Yes;
  const int count = coll.moncount;
  static bool usable[MONDAINZ + 1];
  for (int i = 1; i <= count; ++i) usable[i] = true;
  if (fourWayOnly)
    for (int i = 1; i <= count; ++i) {
      mondain = i;
      // IsFourWaySymmetric reads sban, so the problem has to be loaded before the test.
      FileIn(2);
      usable[i] = IsFourWaySymmetric() == 1;
    }

  // Every problem of the board's size is a layout to make a puzzle on.
  int layouts = 0;
  for (int i = 1; i <= count; ++i) {
    // Layouts are read at the board's NX and NY, so problems of another size are left out and do
    // not count as given up.
    usable[i] = usable[i] && coll.monw[i] == NX && coll.monh[i] == NY;
    layouts += usable[i];
  }
  MakeOnLayouts(count, usable);
  viewhooks::Invalidate();
  ReportGivenUp(lastpattern.unique, layouts - lastpattern.unique);
}

// Thins the board in sban by type: 2 tries mirrored pairs and 4 mirrored groups of four, each
// solved on its own; 8 empties fixed cells and 9 the cells outside each block's layout, both
// followed by a single solve. Cancel at either question leaves the board alone.
void OnMonsaku4svara(int type) {
  lastpattern = PatternRunInfo{};
  const ui::Answer corners = ui::MessageBox(kAskKeepCorners, "", ui::Buttons::YesNoCancel);
  if (corners == ui::Answer::Cancel) return;
  const ui::Answer lv = ui::MessageBox(kAskVarietyLevel, "", ui::Buttons::YesNoCancel);
  if (lv == ui::Answer::Cancel) return;
  const bool keepCorners = corners == ui::Answer::Yes;
  const int level = lv == ui::Answer::Yes ? 0 : 3;
  // The pattern reducers work the board as a compound one, once asked.
  if (type == 8 || type == 9) vflags.fukugoc = 1;

  if (bkn < 1) {
    // A board without sub-grids is one block at (1, 1).
    bkn = 1;
    bkx0[1] = bky0[1] = 1;
    bksize[1] = NN;
  }
  int before = 0;
  for (int x = 1; x <= NX; ++x)
    for (int y = 1; y <= NY; ++y) before += sban[x][y] > 0;

  int removed = 0;
  bool unique = false;
  if (type == 2 || type == 4) {
    const bool cornerRule = keepCorners && vflags.renzokuc != 1 && vflags.fudoc != 1;
    for (int b = 1; b <= bkn && b <= kMaxSubGrids; ++b) {
      const int x0 = bkx0[b], y0 = bky0[b], side = BlockSide(b);
      // Rounding up includes the middle column: side 9 gives 5, and the mirrors cover 6..9.
      const int half = (side + 1) / 2;
      const int rows = type == 4 ? half : side;
      for (int y = 1; y <= rows; ++y)
        for (int x = 1; x <= half; ++x) {
          if (cornerRule && IsInCornerSquare(9, 3, x, y) != 0) continue;
          // In a block of side 9 at (1,1), x = 2 and y = 3 name (2,3), (8,3), (2,7) and (8,7);
          // type 2 uses just the first two.
          int gx[4] = {x0 + x - 1, x0 + side - x, x0 + x - 1, x0 + side - x};
          int gy[4] = {y0 + y - 1, y0 + y - 1, y0 + side - y, y0 + side - y};
          const int cells = type == 4 ? 4 : 2;
          bool inside = true;
          for (int c = 0; c < cells; ++c)
            inside = inside && gx[c] >= 1 && gx[c] < kAxis && gy[c] >= 1 && gy[c] < kAxis;
          if (!inside || sban[gx[0]][gy[0]] <= 0) continue;
          // The last solve may have left its values in slot 0, so it is reset to the present
          // givens, with holes as 0, before each trial.
          for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) aa[i][j][0] = sban[i][j] > 0 ? sban[i][j] : 0;
          int old[4], oldplay[4];
          for (int c = 0; c < cells; ++c) old[c] = sban[gx[c]][gy[c]], oldplay[c] = aa2[gx[c]][gy[c]];
          int taken = 0;
          for (int c = 0; c < cells; ++c) {
            int& g = sban[gx[c]][gy[c]];
            if (g < 0) continue;  // never a hole
            // A cell named twice in the group counts once.
            if (g > 0) ++taken;
            g = aa2[gx[c]][gy[c]] = aa[gx[c]][gy[c]][0] = 0;
          }
          SolveInBatch(level);
          if (kaiumu == 1) {
            TRACE_GEN(" ■数値減少vara kaiumu==1 (%2d,%2d),(%2d,%2d),(%2d,%2d)\n", x, y, gx[0], gy[0], gx[1], gy[1]);
            // The cells stay empty, so later groups are tried on the thinner board and the scan
            // order affects which givens survive.
            removed += taken;
          } else {
            // All old values were read before any cell was cleared, so a cell named twice gets its
            // digit back too.
            for (int c = cells - 1; c >= 0; --c) sban[gx[c]][gy[c]] = old[c], aa2[gx[c]][gy[c]] = oldplay[c];
          }
        }
    }
    if (removed == 0) {
      if (batchc != 1) ui::MessageBox(kMsgNothingRemoved);
      return;
    }
    // Each removal that stayed was confirmed by its own solve, so no final check is made.
    unique = true;
  } else if (type == 9 || type == 8) {
    for (int b = 1; b <= bkn && b <= kMaxSubGrids; ++b) {
      const int x0 = bkx0[b], y0 = bky0[b];
      // Takes coordinates within block b and skips holes and cells off the table. sban and aa2 use
      // board coordinates, but blocklattice keeps the block's own, with b as last index.
      auto clear = [&](int x, int y) {
        const int X = x0 + x - 1, Y = y0 + y - 1;
        if (X < 1 || X >= kAxis || Y < 1 || Y >= kAxis || sban[X][Y] < 0) return;
        removed += sban[X][Y] > 0;
        sban[X][Y] = aa2[X][Y] = 0;
        if (type == 8) aa[X][Y][0] = 0;
        if (2 * x - 1 < kAxis && 2 * y - 1 < kAxis) blocklattice[2 * x - 1][2 * y - 1][b] = 0;
      };
      if (type == 9) {
        const int layout = b < kPatternParams ? ptnparam[b] : 0;
        // Entry 0 leaves the block as it is.
        if (layout == 0) continue;
        if (layout < 1 || layout > genptnn) {
          // A layout the file did not hold would empty the whole block.
          TRACE_GEN(" \n** ■■OnMonsaku4svara ﾊﾟﾀｰﾝNO.=%d がない ﾌﾞﾛｯｸNO.=%d ** \n", layout, b);
          continue;
        }
        for (int x = 1; x <= BlockSide(b) && x < kLayoutAxis; ++x)
          for (int y = 1; y <= BlockSide(b) && y < kLayoutAxis; ++y)
            if (genptn[layout][x][y] == 0) clear(x, y);
      } else if (bktype[b] >= 0) {
        clear(4, 4);
        clear(6, 6);
      }
    }
    SolveInBatch(level);
    unique = kaiumu == 1;
    if (unique && type == 8 && batchc != 1) ui::MessageBox(kMsgPatternReduceOk);
    if (!unique) {
      TRACE_GEN(" \n** ■■OnMonsaku4svara　ﾊﾟﾀｰﾝ減少不可　回数=%d ** \n", 1);
      if (batchc != 1) ui::MessageBox(kMsgPatternReduceFailed);
    }
  } else {
    return;
  }
  lastpattern.removed = removed;
  if (!unique) {
    viewhooks::Invalidate();
    return;
  }
  for (int x = 1; x <= NX; ++x)
    for (int y = 1; y <= NY; ++y) {
      hardban[x][y] = sban[x][y];
      // Givens take the solver's value and blanks become 0; holes, being negative in sban, keep
      // what aa2 has.
      if (sban[x][y] >= 0) aa2[x][y] = sban[x][y] > 0 ? aa[x][y][0] : 0;
    }
  if (batchc != 1) Message("現在数=%d,削減数=%d,変更後数=%d\n", before, removed, before - removed);
  AppendProblemRecord(devstreams::hard, mondain);
  viewhooks::Invalidate();
}

void OnReduceVarietyLeftRight() { OnMonsaku4svara(2); }
// Type 4 empties a cell together with its left-right, top-bottom and double mirror.
void OnReduceVarietyPointSym() { OnMonsaku4svara(4); }

void OnReduceVarietyPattern() {
  // The layouts apply to the blocks of the loaded board: its size stays.
  const int nn = NN, nx = NX, ny = NY, nb = NB, bw = boxw, bh = boxh, bnx = boxnx, bny = boxny;
  if (!LoadReductionPatternFile()) return;
  // The reader sets these to the side on the file's 's' line, so a file of side 9 would shrink a
  // larger board to 9. It also clears fukugoc, which type 9 sets again.
  NN = nn, NX = nx, NY = ny, NB = nb, boxw = bw, boxh = bh, boxnx = bnx, boxny = bny;
  OnMonsaku4svara(9);
}

// Type 8 needs no pattern file, as its cells are fixed in the reducer.
void OnReduceVarietyPattern2() { OnMonsaku4svara(8); }
