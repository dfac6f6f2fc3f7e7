// Building compound puzzles: one puzzle per iteration from a collection
// problem and its answer, with the reducer of a plain compound command (1
// four-way, 6 left-right, 2 corner test, 4 corners and the problem's layout)
// on a five-block samurai-shaped layout (0) or two blocks sharing a box (1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/scramble.h"
#include "generator/compound_builder.h"
#include "generator/compound_pattern.h"
#include "generator/gentables.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"

namespace {

const char* kPuzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const char* kAnswer = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Lays out 81 digits as a collection record: a name line, a size line, then nine rows. The
// separator after a cell is a space, or a line break when i % 9 is 8, as at cells 8, 17 and 80.
std::string Record(const char* cells) {
  std::string s = "sudoku 001\n9 9\n";
  for (int i = 0; i < 81; ++i) s += std::string(1, cells[i]) + (i % 9 == 8 ? "\n" : " ");
  return s;
}

void BuildCompound(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  // The second line of a pattern gives the corners of the blocks in pairs. In the two-block layout
  // they are (1, 1) and (7, 7), so with side 9 the blocks overlap in columns and rows 7 to 9, one
  // box.
  const char* pattern = state.range(1) == 0 ? "n 5 1 ppppp\n1 1 13 1 1 13 13 13 7 7\n" : "n 2 1 pp\n1 1 7 7\n";
  headless::Install();
  trace::CloseAll();
  const auto old = std::filesystem::current_path();
  // The process id keeps the folders of simultaneous runs apart.
  const auto dir = std::filesystem::temp_directory_path() / ("vorlan_compoundbench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Files named without a folder, such as coll.dat below, now land in the scratch folder.
  std::filesystem::current_path(dir);
  ResetBoard();
  ResetDocumentGrid();
  ResetCollection();
  ResetPlayState();
  ResetGeneratorTables();
  // The side has to be set before the combination table is prepared for it.
  NN = 9;
  OnCombinationCheck();
  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before it is read back.
  std::ofstream("coll.dat", std::ios::binary) << Record(kPuzzle);
  std::ofstream("coll.das", std::ios::binary) << ScrambleBytes(Record(kAnswer));
  std::string error;
  // The steps run in this order and stop at the first failure: problems, answers, pattern text,
  // finished patterns.
  if (!ReadCollectionFile((dir / "coll.dat").string(), false, 2) || LoadAnswerFile() != 0 ||
      !ReadCompoundPatternText(pattern, false, &error) ||
      !FinishCompoundPatterns(&error)) {
    state.SkipWithError("set-up failed");
    return;
  }
  SetUpCompoundPattern(1, false);
  ComputeOverlapTables();
  const int width = NX, height = NY;
  // Seeded once, not per iteration: the iterations differ from each other, but a new run starts
  // from the same sequence.
  std::srand(1);
  long made = 0;
  batchc = 1;
  for (auto _ : state) {
    // The pattern is laid out again before each build, and this counts towards the measured time.
    SetUpCompoundPattern(1, false);
    int r = fukugo01(kind, 1, width, height);
    made += r;
    benchmark::DoNotOptimize(r);
  }
  batchc = 0;
  // The old folder is restored first, so the scratch folder is no longer the current one when it
  // is deleted.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BuildCompound)
    ->Args({1, 0})
    ->Args({6, 0})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
