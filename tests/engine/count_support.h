// Shared by the counter tests: the loaded board's givens and the boards
// made from them.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/board.h"
#include "files/document.h"

namespace counttest {

// The givens of the loaded board as the solve places them (none on killer
// boards), by cell.
inline std::vector<int> Givens() {
  std::vector<int> g(NN * NN, 0);
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) g[(y - 1) * NN + x - 1] = vflags.groupc == 2 ? 0 : std::max(sban[x][y], 0);
  return g;
}

// The board with the first six givens emptied (variant 1), or its first
// given moved on by one (variant 2, a board that often has no solution
// left); variant 0 leaves it as it is.
inline std::vector<int> Vary(std::vector<int> g, int variant, int n) {
  int taken = 0;
  for (int& v : g) {
    if (v == 0) continue;
    if (variant == 1 && taken < 6) v = 0, ++taken;
    if (variant == 2) {
      v = v % n + 1;
      break;
    }
  }
  return g;
}

}  // namespace counttest
