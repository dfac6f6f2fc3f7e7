// Building the table of subsets, from nothing and for a side already covered.
#include <benchmark/benchmark.h>

#include "engine/board.h"
#include "engine/xwing.h"

namespace {

void BM_CombinationTableFirstBuild(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Without this reset, iterations after the first would find the table already built.
    ResetXwing();
    state.ResumeTiming();
    NN = side;
    EnsureCombinations(side);
    // The index stops at 8, so sides 9 and 16 both read entry 8.
    benchmark::DoNotOptimize(combhn[side > 8 ? 8 : side - 1]);
  }
}
BENCHMARK(BM_CombinationTableFirstBuild)->Arg(9)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_CombinationCheckCoveredSide(benchmark::State& state) {
  NN = 16;
  // Builds the table for 16 before timing starts; the loop then switches between two sides it
  // already covers.
  OnCombinationCheck();
  for (auto _ : state) {
    NN = 9;
    OnCombinationCheck();
    NN = 16;
    OnCombinationCheck();
    benchmark::DoNotOptimize(combhn[8]);
  }
}
BENCHMARK(BM_CombinationCheckCoveredSide)->Unit(benchmark::kMicrosecond);

}  // namespace
