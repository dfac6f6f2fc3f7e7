// Solver benchmarks on real puzzles: qqwing's expert 9x9 puzzles, and the
// 16x16 and 25x25 instances of the gecode example.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/puzzle_line.h"
#include "engine/board.h"
#include "engine/solve.h"
#include "platform/trace.h"

namespace {

// Reads a set on its first request and keeps it for the process, so repeated runs of a benchmark
// do not read the file again. The reference holds until a call with a new name grows the cache;
// SolveSet makes no such call while it uses one.
const std::vector<std::string>& Puzzles(const char* name) {
  static std::vector<std::pair<std::string, std::vector<std::string>>> cache;
  for (auto& [n, p] : cache)
    if (n == name) return p;
  cache.push_back({name, puzzleline::ReadFile(std::string(VORLAN_TEST_DATA) + "/../../bench/data/" + name)});
  return cache.back().second;
}

// Solves the puzzles of a set in turn at a level, one puzzle per iteration.
void SolveSet(benchmark::State& state, const char* name, int level, size_t limit) {
  trace::CloseAll();
  const auto& all = Puzzles(name);
  const size_t n = std::min(all.size(), limit);
  // Also guards the wrap below, where i is taken modulo n.
  if (n == 0) {
    state.SkipWithError("no puzzles");
    return;
  }
  size_t i = 0;
  long solved = 0;
  for (auto _ : state) {
    const std::string& p = all[i];
    puzzleline::Load(p, puzzleline::Side(p));
    int r = kai(level);
    solved += r == 1;
    benchmark::DoNotOptimize(r);
    // Wraps to the first puzzle after the last, so a long run goes round the set again.
    i = (i + 1) % n;
  }
  // This is the share of iterations that ended solved, from 0 to 1, since an iteration solves one
  // puzzle.
  state.counters["solved"] = benchmark::Counter(static_cast<double>(solved) / state.iterations());
  state.SetItemsProcessed(state.iterations());
}

// The same puzzles run at levels 3, 2 and 0, so the three times can be compared directly.
void BM_Qqwing9Level3(benchmark::State& s) { SolveSet(s, "qqwing_expert_1000.txt", 3, 1000); }
void BM_Qqwing9Level2(benchmark::State& s) { SolveSet(s, "qqwing_expert_1000.txt", 2, 1000); }
void BM_Qqwing9Level0(benchmark::State& s) { SolveSet(s, "qqwing_expert_1000.txt", 0, 1000); }
void BM_Gecode16Level3(benchmark::State& s) { SolveSet(s, "gecode_16x16.txt", 3, 50); }
// The last argument is an upper limit; a file with fewer puzzles is used whole.
void BM_Gecode25Level2(benchmark::State& s) { SolveSet(s, "gecode_25x25.txt", 2, 16); }

}  // namespace

BENCHMARK(BM_Qqwing9Level3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qqwing9Level2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qqwing9Level0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gecode16Level3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gecode25Level2)->Unit(benchmark::kMicrosecond);
