/*
 * Cuts a full grid down to the cells that a layout or diagonal rule keeps, and judges what is
 * left. UsedLayout turns the code into a layout number, Keeps answers for one cell, and
 * PatternCandidate empties the rest, solves, may fall back on yamanobori, and writes an accepted
 * puzzle. The board in sban and aa2 is cut in place, so each candidate needs a full grid there
 * first. Both commands load the pattern file before a run, since layouts and fixed values come
 * from it.
 */
#include "generator/pattern_mode.h"

#include <cstdio>

#include "engine/board.h"
#include "engine/scoped_value.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "generator/progress_line.h"
#include "files/writer.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/hillclimb.h"
#include "generator/pattern_file.h"
#include "generator/patterns.h"
#include "generator/patterns_gen.h"
#include "generator/reducers.h"
#include "generator/symmetric.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/trace.h"

namespace {

bool Diagonal(int code) { return code == 90 || code == 91 || code == 92; }

// The layout a code names for layout number layout of the run; 0 for the
// diagonal rules and for keeping every cell.
int UsedLayout(int code, int layout) {
  // Code 0 follows the run through the loaded layouts, while another positive code pins one: code
  // 12 means layout 12 whatever number the run has reached.
  if (code == 0) return layout;
  if (code == 99) return ptnparam[2];
  if (code > 0 && !Diagonal(code)) return code;
  return 0;
}

// On side 9, code 91 keeps (1,9), (2,8) and so on, where x + y is 10. A layout number outside
// 1..genptnn keeps no cell, nor does a cell beyond 25, where genptn ends.
bool Keeps(int code, int used, int x, int y) {
  if (code == 90) return x == y;
  if (code == 91) return x + y == NN + 1;
  if (code == 92) return x == y || x + y == NN + 1;
  if (code < 0) return true;
  return used >= 1 && used <= genptnn && x < kLayoutAxis && y < kLayoutAxis && genptn[used][x][y] != 0;
}

int diagonalLayout[kLayoutAxis][kLayoutAxis];
int saved[kAxis][kAxis];

}  // namespace

int ForcedSymmetry(int code) {
  switch (code) {
    case 87: return 2;
    case 88: return 3;
    case 89: return 4;
    case 86: return 5;
    default: return 0;
  }
}

int PatternLayoutCount(int code) {
  if (code == 0) return genptnn;
  const int used = UsedLayout(code, 1);
  const bool named = code == 99 || (code > 0 && !Diagonal(code));
  if (named && (used < 1 || used > genptnn)) {
    // A layout the file did not hold would empty the whole board.
    TRACE_GEN(" \n** ■■OnMonsaku4sn(2or4) ﾊﾟﾀｰﾝNo.=%d がない ** \n", used);
    return 0;
  }
  return 1;
}

PatternVerdict PatternCandidate(int code, int layout, int attempts, int limit) {
  const int used = UsedLayout(code, layout);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (!Keeps(code, used, x, y)) {
        sban[x][y] = aa2[x][y] = 0;
        blocklattice[2 * x - 1][2 * y - 1][0] = 0;
      }
      // Laid on after the cut, so a fixed value stands even on a cell the layout drops, and
      // replaces the grid's own digit.
      if (seigenc == 1 && ptnseigen[x][y] > 0) sban[x][y] = aa2[x][y] = ptnseigen[x][y];
    }
  int givens = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) givens += sban[x][y] > 0;
  lastrun.best = givens;

  std::FILE* f = safefile::OpenForAppend("kensyopatern.dat");
  if (!f) {
    ui::MessageBox("can not open the File! File neme=kensyopatern.dat");
    return kPatternFileError;
  }
  AppendGridRecord(f, bnT);
  std::fclose(f);

  SolveInBatch(2);
  bool unique = kaiumu == 1;
  if (!unique && yamaflag == 1) {
    int r;
    if (Diagonal(code)) {
      for (int x = 1; x < kLayoutAxis; ++x)
        for (int y = 1; y < kLayoutAxis; ++y) diagonalLayout[x][y] = x <= NN && y <= NN && Keeps(code, 0, x, y);
      r = yamanobori(diagonalLayout, code);
    } else {
      r = yamanobori(used);
    }
    if (r == 1) {
      unique = true;
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) aakai2[x][y] = aa2[x][y];
    }
  }
  int n = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) n += aa[x][y][0] > 0;
  // With fukugoc set, a nearly full solve is enough: on side 9 the limit is 72.9, so 73 filled
  // cells pass and 72 do not.
  const bool accepted = unique || (vflags.fukugoc == 1 && n > 0.9 * NN * NN);
  if (!accepted) {
    TRACE_GEN(" \n** ■■OnMonsaku4sn(2or4) ﾊﾟﾀｰﾝ減少ｴﾗｰ　ﾌﾞﾛｯｸNO.=%d 回数=%d ﾊﾟﾀｰﾝNo.=%d 正解個数=%d ** \n", bnT,
              attempts, layout, n);
    // The same layout gets another grid until attempts reaches limit; with varietyc and code 0 one
    // failure already moves on.
    return (vflags.varietyc == 1 && code == 0) || attempts >= limit ? kPatternNextLayout : kPatternNewGrid;
  }
  TRACE_GEN(" \n** ○○○○　OnMonsaku4sn(2or4) ﾊﾟﾀｰﾝ減少OK　回数=%d 正解個数=%d ** \n", attempts, n);

  if (seigenc == 1 && used > 0 && unique) {
    // The fixed values outside the layout go again, but only while the
    // puzzle stays unique without them.
    int emptied = 0;
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        saved[x][y] = sban[x][y];
        if (!Keeps(code, used, x, y) && sban[x][y] > 0) {
          sban[x][y] = aa2[x][y] = 0;
          ++emptied;
        }
      }
    if (emptied > 0) {
      SolveInBatch(2);
      if (kaiumu != 1) {
        // The extra solve brings kaiumu and the solver's grid back in line with the restored
        // board.
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) sban[x][y] = aa2[x][y] = saved[x][y];
        SolveInBatch(2);
      }
    }
  }

  if (vflags.fudoc == 2) {
    const ScopedValue batch(batchc, 1);
    ReduceBetweenMarks(2);
    return kPatternAccepted;
  }
  // A puzzle the outputs did not take is not accepted (the failure was told).
  const bool kept = AppendGridRecord("ﾊﾟﾀｰﾝ正解追記.dat", mondain);
  // The second append runs even when the first failed, because kept is tested last.
  if (!AppendGridRecord(devstreams::hard, mondain) || !kept) return kPatternNextLayout;
  if (seigenc == 1 || vflags.varietyc == 1) return kPatternAcceptedDone;
  return kPatternAccepted;
}

void OnPatternMakeCur() {
  if (!LoadReductionPatternFile()) return;
  const int level = AskSolveLevel();
  const int made = OnMonsaku4sn(9, level);
  // Left at 1, the fixed values of this file would be laid over later candidates too.
  seigenc = 0;
  viewhooks::Invalidate();
  ReportGivenUp(made, 1 - made);
}

void OnPatternMakePzl() {
  if (coll.moncount < 1) {
    ui::MessageBox(kMsgNoPatternCollection);
    return;
  }
  if (!LoadReductionPatternFile()) return;
  const int level = AskSolveLevel();
  batchc = 1;
  int made = 0;
  for (int i = 1; i <= 2000; ++i) {
    // With 3 problems the runs take 2, 3, 1, 2 and so on; the remainder plus 1 stays within
    // 1..moncount.
    mondain = i % coll.moncount + 1;
    FileIn(2);
    made += OnMonsaku4sn(9, level);
  }
  batchc = 0;
  viewhooks::Invalidate();
  ReportGivenUp(made, 2000 - made);
}
