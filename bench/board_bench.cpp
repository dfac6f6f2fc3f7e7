// Placement: filling a whole grid through change, on the fixed tables.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/board.h"

namespace {

// A valid full grid of side n = b*b by the pattern (b*(r%b) + r/b + c) % n + 1.
std::vector<int> PatternGrid(int b) {
  const int n = b * b;
  std::vector<int> g(n * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) g[r * n + c] = (b * (r % b) + r / b + c) % n + 1;
  return g;
}

void OpenBoard(int n) {
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      aa[x][y][0] = 0;
      for (int k = 1; k <= n; ++k) aa[x][y][k] = 1;
    }
  for (int u = 0; u <= n; ++u)
    for (int k = 0; k <= n; ++k) boxused[u][k] = colused[u][k] = rowused[u][k] = 0;
  filledcount = 0;
  SolveStepCount = 0;
}

void BM_FillGrid(benchmark::State& state) {
  const int b = static_cast<int>(state.range(0));
  const int n = b * b;
  ResetBoard();
  NN = NX = NY = n;
  SetBoxGeometry();
  const std::vector<int> grid = PatternGrid(b);
  for (auto _ : state) {
    state.PauseTiming();
    OpenBoard(n);
    state.ResumeTiming();
    int conflicts = 0;
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) conflicts += change(x, y, grid[(y - 1) * n + x - 1], 0);
    benchmark::DoNotOptimize(conflicts);
    if (conflicts != 0 || filledcount != n * n) state.SkipWithError("the grid did not fill");
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_FillGrid)->Arg(3)->Arg(4)->Arg(5);

}  // namespace
