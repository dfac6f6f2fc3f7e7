// Temporary definitions until the completed-board checks land; the real
// definitions replace this file. rulechk checks only what plain boards have:
// every cell filled, rows, columns, and boxes and diagonals where they are
// units. The multi-grid checks report nothing complete meanwhile.
#include "engine/board.h"
#include "engine/rulechk.h"

namespace {
bool AllDifferent(const int* v, int n) {
  bool seen[kValues] = {};
  for (int i = 0; i < n; ++i) {
    if (v[i] < 1 || v[i] > NN || seen[v[i]]) return false;
    seen[v[i]] = true;
  }
  return true;
}
}  // namespace

int rulechk() {
  int line[kAxis];
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y)
      if (aa2[x][y] < 1 || aa2[x][y] > NN) return 0;
  for (int x = 1; x <= NN; ++x) {
    for (int y = 1; y <= NN; ++y) line[y - 1] = aa2[x][y];
    if (!AllDifferent(line, NN)) return 0;
  }
  for (int y = 1; y <= NN; ++y) {
    for (int x = 1; x <= NN; ++x) line[x - 1] = aa2[x][y];
    if (!AllDifferent(line, NN)) return 0;
  }
  if (BoxesAreUnits() && vflags.groupc == 0 && boxw >= 1 && boxh >= 1) {
    for (int bx = 0; bx < boxnx; ++bx)
      for (int by = 0; by < boxny; ++by) {
        int n = 0;
        for (int i = 1; i <= boxw; ++i)
          for (int j = 1; j <= boxh; ++j) line[n++] = aa2[bx * boxw + i][by * boxh + j];
        if (!AllDifferent(line, n)) return 0;
      }
  }
  if (vflags.taikakuc > 0) {
    for (int i = 1; i <= NN; ++i) line[i - 1] = aa2[i][i];
    if (!AllDifferent(line, NN)) return 0;
    for (int i = 1; i <= NN; ++i) line[i - 1] = aa2[i][NN + 1 - i];
    if (!AllDifferent(line, NN)) return 0;
  }
  return 1;
}

int samurairulechk() { return 0; }
int fukugorulechk() { return 0; }
