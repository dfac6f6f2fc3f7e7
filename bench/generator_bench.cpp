// Generating half-turn symmetric 9x9 puzzles at each level: one puzzle (one
// grid, 100 removal trials, written to the generator's files in a scratch
// folder) per iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/document.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"

namespace {

void GenerateSymmetric(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  headless::Install();
  trace::CloseAll();
  const auto old = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / ("vorlan_genbench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The generator writes its files to the current folder, so the run moves into a scratch folder
  // of its own.
  std::filesystem::current_path(dir);
  ResetBoard();
  ResetDocumentGrid();
  ResetGridTables();
  ResetSymmetricTables();
  // The side comes first: the box geometry and the combination table are both prepared for it.
  NN = NX = NY = 9;
  SetBoxGeometry();
  OnCombinationCheck();
  // The same seed at each level makes every run start from the same random sequence.
  std::srand(1);
  long made = 0, givens = 0;
  batchc = 1;
  for (auto _ : state) {
    int r = OnMonsaku4sn(2, level);
    made += r;
    givens += lastrun.best;
    benchmark::DoNotOptimize(r);
  }
  batchc = 0;
  // Go back before deleting, so the process does not stand in a removed folder.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
  // Average givens per puzzle made; the test avoids dividing by zero when no puzzle came out.
  state.counters["givens"] = made ? static_cast<double>(givens) / static_cast<double>(made) : 0;
}

}  // namespace

BENCHMARK(GenerateSymmetric)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
