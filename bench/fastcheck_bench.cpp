// The generator's fast removal test on its own: unique expert puzzles, and
// the same puzzles with one half-turn pair of givens taken out (most of them
// then have several solutions), at each level.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/puzzle_line.h"
#include "generator/fastcheck.h"

namespace {

struct Board {
  int g[kAxis][kAxis];
};

const std::vector<Board>& Boards(bool thinned) {
  static std::vector<Board> sets[2];
  std::vector<Board>& out = sets[thinned];
  if (!out.empty()) return out;
  for (const std::string& line :
       puzzleline::ReadFile(std::string(VORLAN_TEST_DATA) + "/../../bench/data/qqwing_expert_1000.txt")) {
    if (puzzleline::Side(line) != 9) continue;
    static Board b;
    std::memset(&b, 0, sizeof b);
    for (int i = 0; i < 81; ++i) b.g[i % 9 + 1][i / 9 + 1] = puzzleline::CharValue(line[static_cast<size_t>(i)]);
    if (thinned) {
      for (int i = 0; i < 81; ++i) {
        int x = i % 9 + 1, y = i / 9 + 1;
        if (b.g[x][y] > 0) {
          b.g[x][y] = b.g[10 - x][10 - y] = 0;
          break;
        }
      }
    }
    out.push_back(b);
  }
  return out;
}

void FastCheckVerdict(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::vector<Board>& boards = Boards(state.range(1) != 0);
  size_t i = 0;
  long unique = 0;
  for (auto _ : state) {
    unique += fastcheck::Verdict(boards[i].g, level);
    if (++i == boards.size()) i = 0;
  }
  state.counters["unique"] = static_cast<double>(unique) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<long>(state.iterations()));
}

}  // namespace

BENCHMARK(FastCheckVerdict)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);
