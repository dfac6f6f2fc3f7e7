// Solving a samurai board grid by grid, and its uniqueness trial.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/multigrid.h"
#include "engine/xwing.h"

namespace {

// Keeps the lines after "cells" and stops at "solution"; a file that does not open gives no rows.
std::vector<std::string> Cells(const char* name) {
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/multigrid/" + name);
  std::vector<std::string> rows;
  std::string line;
  bool on = false;
  while (std::getline(in, line)) {
    if (line == "cells") on = true;
    else if (line == "solution") break;
    else if (on) rows.push_back(line);
  }
  return rows;
}

int Value(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  return 0;
}

// Needs at least 21 rows of 21 characters. The box sizes are set by hand because SetBoxGeometry
// would make 7 x 7 boxes of a side of 21 (21 / 3), not the 3 x 3 boxes of the grids.
void PutSamurai(const std::vector<std::string>& rows) {
  ResetBoard();
  ResetMultigrid();
  vflags.samuraic = 1;
  NX = NY = NN = 21;
  NB = 3;
  boxw = boxh = boxnx = boxny = 3;
  for (int y = 1; y <= 21; ++y)
    for (int x = 1; x <= 21; ++x) aa2[x][y] = aa[x][y][0] = Value(rows[y - 1][x - 1]);
}

void BM_SamuraiSolveLevel2(benchmark::State& state) {
  auto rows = Cells("samurai_singles.txt");
  for (auto _ : state) {
    // Filling the board is kept out of the measured time, and each iteration starts from the same
    // givens.
    state.PauseTiming();
    PutSamurai(rows);
    state.ResumeTiming();
    benchmark::DoNotOptimize(samuraikai(2));
  }
}
BENCHMARK(BM_SamuraiSolveLevel2)->Unit(benchmark::kMillisecond);

void BM_SamuraiUniquenessTrial(benchmark::State& state) {
  auto rows = Cells("samurai_hard.txt");
  for (auto _ : state) {
    state.PauseTiming();
    PutSamurai(rows);
    state.ResumeTiming();
    // This solve is inside the timed part, so the figure covers the solve and the trial together.
    samuraikai(2);
    benchmark::DoNotOptimize(samuraikensa());
  }
}
BENCHMARK(BM_SamuraiUniquenessTrial)->Unit(benchmark::kMillisecond);

}  // namespace
