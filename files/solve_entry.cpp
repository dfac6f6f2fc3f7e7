#include "files/solve_entry.h"

#include <cstring>

#include "engine/board.h"
#include "engine/multigrid.h"
#include "engine/solve.h"
#include "engine/xwing.h"
#include "files/document.h"
#include "files/view_hooks.h"

namespace {
int savedPlay[kAxis][kAxis];
}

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

  const bool playBoard = mode == NN;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (vflags.groupc == 2) {
        aa[x][y][0] = 0;
        for (int k = 1; k <= NN; ++k) aa[x][y][k] = 1;
      } else if (playBoard) {
        aa[x][y][0] = aa2[x][y] > 0 ? aa2[x][y] : 0;
      } else {
        int v = sban[x][y] > 0 ? sban[x][y] : 0;
        aa[x][y][0] = v;
        aa2[x][y] = v;
      }
    }

  int level = mode == 9 ? 0 : mode;
  kaiumu = 0;
  if (vflags.samuraic == 1 || vflags.cluelessc == 1) {
    kailevel = 0;
    if (samuraikai(level) == 9) {
      kaiumu = 1, kailevel = 3;
    } else if (level >= 3) {
      int r = samuraikensa();
      if (r == 9) kaiumu = 1, kailevel = 4;
      else if (r == 1) kaiumu = 0, kailevel = 5;
      else kaiumu = 0, kailevel = 0;
    }
    NN = NX;
  } else if (vflags.fukugoc == 1) {
    kailevel = 0;
    if (fukugokai(level) == 9) kaiumu = 1, kailevel = 3;
  } else {
    if (kai(level) == 1) kaiumu = 1;
  }

  if (interactive) std::memcpy(aa2, savedPlay, sizeof aa2);
  if (copyToBoard)
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) aa2[x][y] = aa[x][y][0];
}
