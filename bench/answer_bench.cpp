// The solve command on real puzzles: OnAnswer as the menu runs it (the
// answer window's copy included) and as the generators run it (batchc).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/view.h"
#include "bench/puzzle_line.h"
#include "engine/board.h"
#include "files/document.h"
#include "platform/edition.h"
#include "platform/trace.h"

namespace {

const std::vector<std::string>& Set(const char* name) {
  static std::vector<std::pair<std::string, std::vector<std::string>>> cache;
  for (auto& [n, p] : cache)
    if (n == name) return p;
  cache.push_back({name, puzzleline::ReadFile(std::string(VORLAN_TEST_DATA) + "/../../bench/data/" + name)});
  return cache.back().second;
}

// One puzzle of the set per iteration, solved through the view's solve command.
void AnswerSet(benchmark::State& state, const char* name, int mode, bool batch, size_t limit) {
  trace::CloseAll();
  EditionMode = 1;
  const auto& all = Set(name);
  const size_t n = std::min(all.size(), limit);
  if (n == 0) {
    state.SkipWithError("no puzzles");
    return;
  }
  CVorlanView view;
  size_t i = 0;
  long solved = 0;
  for (auto _ : state) {
    const std::string& p = all[i];
    puzzleline::Load(p, puzzleline::Side(p));
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) sban[x][y] = aa2[x][y];
    batchc = batch ? 1 : 0;
    view.OnAnswer(mode);
    batchc = 0;
    solved += kaiumu;
    i = (i + 1) % n;
  }
  view.CloseAnswerWindow();
  state.counters["solved"] = benchmark::Counter(static_cast<double>(solved) / state.iterations());
  state.SetItemsProcessed(state.iterations());
}

void BM_OnAnswer3_Top1465(benchmark::State& s) { AnswerSet(s, "top1465.txt", 3, false, 1465); }
void BM_OnAnswer3_Clue17(benchmark::State& s) { AnswerSet(s, "clue17_1000.txt", 3, false, 1000); }
void BM_OnAnswer3_Qqwing(benchmark::State& s) { AnswerSet(s, "qqwing_expert_1000.txt", 3, false, 1000); }
void BM_OnAnswer3_QqwingBatch(benchmark::State& s) { AnswerSet(s, "qqwing_expert_1000.txt", 3, true, 1000); }
void BM_OnAnswer3_Gecode16(benchmark::State& s) { AnswerSet(s, "gecode_16x16.txt", 3, false, 55); }
// The trial search does not finish the minimal 25x25 instances: graded at level 2.
void BM_OnAnswer2_Gecode25(benchmark::State& s) { AnswerSet(s, "gecode_25x25.txt", 2, false, 16); }

}  // namespace

BENCHMARK(BM_OnAnswer3_Top1465)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnAnswer3_Clue17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnAnswer3_Qqwing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnAnswer3_QqwingBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnAnswer3_Gecode16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnAnswer2_Gecode25)->Unit(benchmark::kMillisecond);
