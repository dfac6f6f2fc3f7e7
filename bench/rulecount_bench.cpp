// The rule counter's first count, from the values the logic passes leave, on
// the slowest consecutive-mark boards of bench/data (no boxes, a given or
// two) and merged killer cages (no givens): the count that guides the trial
// search.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/rulecount.h"
#include "engine/solve.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/solve_entry.h"

namespace {

std::string BenchData(const char* name) { return std::string(VORLAN_TEST_DATA) + "/../../bench/data/" + name; }

// Board p of the set as the trial search starts on it: its model and the
// values placed.
bool Pose(const std::string& set, int p, rulecount::Model* m, std::vector<int>* root) {
  batchc = 1;
  if (!ReadCollectionFile(set, false, 2) || !LoadProblem(p)) return false;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) aa[x][y][0] = sban[x][y] > 0 ? sban[x][y] : 0;
  kai(2);
  root->assign(NN * NN, 0);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) (*root)[(y - 1) * NN + x - 1] = aa[x][y][0];
  return rulecount::BuildModel(m);
}

void Count(benchmark::State& state, const char* set) {
  rulecount::Model m;
  std::vector<int> root;
  if (!Pose(BenchData(set), static_cast<int>(state.range(0)), &m, &root)) {
    state.SkipWithError("board not loaded");
    return;
  }
  long nodes = 0;
  for (auto _ : state) {
    rulecount::Counter c(&m);
    c.limit = 2;
    c.nodeLimit = 2000000;
    c.Count(root);
    nodes = c.nodes;
    benchmark::DoNotOptimize(c.found);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_RuleCountConsecutive(benchmark::State& state) { Count(state, "variant_consecutive.dat"); }
BENCHMARK(BM_RuleCountConsecutive)->Arg(9)->Arg(40)->Arg(15)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_RuleCountConsecutiveWrong(benchmark::State& state) { Count(state, "variant_consecutive_wrong.dat"); }
BENCHMARK(BM_RuleCountConsecutiveWrong)->Arg(30)->Arg(29)->Unit(benchmark::kMillisecond);

void BM_RuleCountConsecutiveInequality(benchmark::State& state) { Count(state, "variant_cons_ineq.dat"); }
BENCHMARK(BM_RuleCountConsecutiveInequality)->Arg(34)->Unit(benchmark::kMillisecond);

void BM_RuleCountKillerMerged(benchmark::State& state) { Count(state, "variant_killer_merged.dat"); }
BENCHMARK(BM_RuleCountKillerMerged)->Arg(2)->Arg(14)->Arg(16)->Arg(17)->Unit(benchmark::kMillisecond);

}  // namespace
