// The shared solution counter on its own: solutions of each puzzle of a
// set counted up to two, as the trial search and the removal test ask.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/puzzle_line.h"
#include "engine/fastcount.h"

namespace {

// Reads the 9x9 puzzles of a set into counter grids; lines of another side are skipped.
std::vector<fastcount::Grid> Grids(const std::string& file) {
  std::vector<fastcount::Grid> out;
  for (const std::string& line : puzzleline::ReadFile(std::string(VORLAN_TEST_DATA) + "/../../bench/data/" + file)) {
    if (puzzleline::Side(line) != 9) continue;
    fastcount::Grid g;
    fastcount::Clear(g);
    bool ok = true;
    for (int i = 0; i < 81 && ok; ++i) {
      const int v = puzzleline::CharValue(line[static_cast<size_t>(i)]);
      // Rows, columns and digits start at 0 here: character 40 goes to row 4, column 4, and a
      // given 7 is placed as 6. A given that cannot be placed ends the loop, and the puzzle is
      // left out.
      if (v > 0) ok = fastcount::Place(g, i / 9, i % 9, v - 1);
    }
    if (ok) out.push_back(g);
  }
  return out;
}

void CountUpToTwo(benchmark::State& state, const char* file) {
  const std::vector<fastcount::Grid> grids = Grids(file);
  if (grids.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  size_t i = 0;
  long unique = 0;
  for (auto _ : state) {
    // Counting works on a copy, so the stored puzzle is the same each time the loop comes round to
    // it.
    fastcount::Grid g = grids[i];
    // A limit of two is enough to tell a single solution from several; puzzles with none or with
    // two add nothing.
    unique += fastcount::Count(g, 2) == 1;
    if (++i == grids.size()) i = 0;
  }
  // The share of iterations whose puzzle had exactly one solution.
  state.counters["unique"] = static_cast<double>(unique) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<long>(state.iterations()));
}

}  // namespace

BENCHMARK_CAPTURE(CountUpToTwo, top1465, "top1465.txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountUpToTwo, clue17, "clue17_1000.txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountUpToTwo, qqwing_expert, "qqwing_expert_1000.txt")->Unit(benchmark::kMicrosecond);
