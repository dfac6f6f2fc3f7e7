#include "files/solve_entry.h"

#include <cstring>

#include "engine/board.h"
#include "engine/multigrid.h"
#include "engine/scoped_value.h"
#include "engine/solve.h"
#include "engine/xwing.h"
#include "files/document.h"
#include "files/view_hooks.h"

int solveref[kAxis][kAxis];
int solverefvalid = 0;

namespace {
int savedPlay[kAxis][kAxis];
}

namespace {
int Clamp(int v) { return v < 0 ? 0 : v > kAxis - 1 ? kAxis - 1 : v; }
}  // namespace

int SolverSide() {
  if (vflags.samuraic == 1 || vflags.cluelessc == 1) return 9;
  if (vflags.fukugoc == 1) {
    int side = 0;
    for (int k = 1; k <= bkn; ++k) side = bksize[k] > side ? bksize[k] : side;
    return side > 0 ? side : NN;
  }
  return NN;
}

void SolveLoadedBoard(int mode, bool copyToBoard) {
  // The subset table follows the side of the grids being solved.
  int side = SolverSide();
  if (side != combhnn) {
    int keep = NN;
    NN = side;
    OnCombinationCheck();
    NN = keep;
    combhnn = side;
  }
  if (karamode == 2) vflags.karac = 2;
  viewhooks::CloseAnswerWindow();

  const bool interactive = batchc != 1;
  if (interactive) std::memcpy(savedPlay, aa2, sizeof aa2);

  // Boards of several grids are loaded over their whole extent: the solvers
  // of those boards start from every cell's value.
  const bool multi = vflags.samuraic == 1 || vflags.cluelessc == 1;
  const bool whole = multi || vflags.fukugoc == 1;
  const int nx = Clamp(whole ? NX : NN), ny = Clamp(whole ? NY : NN);
  const bool playBoard = mode == NN;
  for (int y = 1; y <= ny; ++y)
    for (int x = 1; x <= nx; ++x) {
      if (vflags.groupc == 2) {
        aa[x][y][0] = 0;
        for (int k = 1; k <= NN && k < kSlots; ++k) aa[x][y][k] = 1;
      } else if (playBoard) {
        aa[x][y][0] = aa2[x][y] > 0 ? aa2[x][y] : 0;
      } else {
        int v = sban[x][y] > 0 ? sban[x][y] : 0;
        aa[x][y][0] = v;
        if (sban[x][y] >= 0) aa2[x][y] = v;  // holes keep their mark
      }
    }

  int level = mode == 9 ? 0 : mode;
  kaiumu = 0;
  if (vflags.samuraic == 1 || vflags.cluelessc == 1) {
    kailevel = kGradeNone;
    if (samuraikai(level) == kGridsSolved) {
      kaiumu = 1, kailevel = kGradeMethod3;
    } else if (level >= 3) {
      int r = samuraikensa();
      if (r == kSamuraiUnique) kaiumu = 1, kailevel = kGradeUniqueByTrial;
      else if (r == kSamuraiSecond) kaiumu = 0, kailevel = kGradeSeveral;
      else kaiumu = 0, kailevel = kGradeNone;
    } else {
      kailevel = kGradeNone;  // not the grade a grid's solve left
    }
    NN = NX;
  } else if (vflags.fukugoc == 1) {
    kailevel = kGradeNone;
    if (fukugokai(level) == kGridsSolved) kaiumu = 1, kailevel = kGradeMethod3;
    else kailevel = kGradeNone;
  } else {
    if (kai(level) == kKaiSolved) kaiumu = 1;
  }

  if (interactive) std::memcpy(aa2, savedPlay, sizeof aa2);
  if (copyToBoard)
    for (int y = 1; y <= ny; ++y)
      for (int x = 1; x <= nx; ++x)
        if (sban[x][y] >= 0) aa2[x][y] = aa[x][y][0];

  // The placement log is in board coordinates only on single grids (the
  // multi-grid solvers log each grid in its own).
  solverefvalid = whole ? 0 : 1;
  // The cells of the loaded extent, where the log's cells lie.
  for (int y = 0; y <= ny; ++y)
    for (int x = 0; x <= nx; ++x) solveref[x][y] = aa[x][y][0];
}

void SolveInBatch(int level) {
  viewhooks::CloseAnswerWindow();
  const ScopedValue batch(batchc, 1);
  SolveLoadedBoard(level, false);
}
