// Irregular-block layout attempts on sides 8 and 9, one symmetry class per
// run; the counter is the share of attempts that complete a layout.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/board.h"
#include "generator/blocks.h"

namespace {

void BM_BlockLayoutAttempt(benchmark::State& state) {
  ResetBoard();
  NN = NX = NY = static_cast<int>(state.range(1));
  const int type = static_cast<int>(state.range(0));
  std::srand(17);
  long made = 0, tries = 0;
  for (auto _ : state) {
    ++tries;
    if (BlockLayoutAttempt(type) == 9) ++made;
  }
  state.counters["complete"] = tries ? static_cast<double>(made) / static_cast<double>(tries) : 0.0;
}
BENCHMARK(BM_BlockLayoutAttempt)
    ->ArgsProduct({{kBlockSymNone, kBlockSymMirror, kBlockSymPoint}, {8, 9}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
