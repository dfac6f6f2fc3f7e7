// The hill climb on a spoilt puzzle and the pattern mode of the symmetric
// generator on a dense layout, in a scratch folder (both write their files).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/document.h"
#include "generator/hillclimb.h"
#include "generator/pattern_file.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"

namespace {

const char* kPuzzle[9] = {"13..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1",
                          "7...2...6", ".6....28.", "...419..5", "....8..79"};

// Moves the whole process into a folder of its own for as long as the object lives. The process id
// in the name keeps two runs at the same time apart.
struct Scratch {
  std::filesystem::path old, dir;
  Scratch() {
    old = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / ("vorlan_ptn_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~Scratch() {
    // The old folder is restored first, so the one being removed is no longer the current one.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};

void BM_HillClimbSpoiltPuzzle(benchmark::State& state) {
  trace::CloseAll();
  headless::Install();
  Scratch scratch;
  NN = NX = NY = 9;
  NB = 3;
  SetBoxGeometry();
  OnCombinationCheck();
  // One pattern is in use, and the loop below fills it at index 1 of genptn.
  genptnn = 1;
  for (auto _ : state) {
    // Givens and pattern are written again in each iteration, so the climbs all start from the
    // same board.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const char c = kPuzzle[y - 1][x - 1];
        sban[x][y] = aa2[x][y] = c == '.' ? 0 : c - '0';
        genptn[1][x][y] = c != '.';
      }
    benchmark::DoNotOptimize(yamanobori(1));
    // Without this the next iteration would start with the previous one's file in the folder.
    std::filesystem::remove("yamanobori.dat");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HillClimbSpoiltPuzzle)->Unit(benchmark::kMillisecond);

void BM_PatternModeDenseLayout(benchmark::State& state) {
  trace::CloseAll();
  headless::Install();
  Scratch scratch;
  // Nine rows follow the header. A cell is 0 where x + y divides by 3, three times in a row of
  // nine, which leaves 54 ones and 27 zeros.
  std::string text = "s 1 9 1\n1 1\np\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) text += std::string((x + y) % 3 == 0 ? "0" : "1") + (x < 9 ? " " : "\n");
  ReadReductionPatternText(text);
  OnCombinationCheck();
  // A fixed seed makes std::rand give the same sequence from run to run.
  std::srand(7);
  batchc = 1;
  for (auto _ : state) benchmark::DoNotOptimize(OnMonsaku4sn(9, 2));
  // The flag is a global that outlives this benchmark, so it is put back for the next one.
  batchc = 0;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PatternModeDenseLayout)->Unit(benchmark::kMillisecond);

}  // namespace
