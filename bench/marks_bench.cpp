// Solving inequality and consecutive puzzles of another program, by the
// logic passes alone (level 2) and with the trial search (level 3).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/marks.h"
#include "engine/solve.h"

namespace {

struct MarkPuzzle {
  bool consecutive = false;
  int n = 0;
  std::string givens, right, below;
};

// Fields are split on white space, and a line is kept when n is at least 4 and the givens number n
// * n, so side 4 needs 16 characters. A file that does not open gives an empty list, which
// SolveAll reports as a skip.
std::vector<MarkPuzzle> Load() {
  std::vector<MarkPuzzle> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/sgt_unequal.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string kind;
    MarkPuzzle p;
    ss >> kind >> p.n >> p.givens >> p.right >> p.below;
    p.consecutive = kind == "C";
    if (p.n >= 4 && static_cast<int>(p.givens.size()) == p.n * p.n) out.push_back(p);
  }
  return out;
}

int Code(char c) {
  switch (c) {
    case '<': return marklt;
    case '>': return markgt;
    case '|': return markcons;
    default: return 0;
  }
}

// The resets come first because ResetBoard puts the flags and sizes back to their defaults.
// SetBoxGeometry reads NN, so it has to follow the new size.
void Pose(const MarkPuzzle& p) {
  ResetBoard();
  ResetMarks();
  NN = NX = NY = p.n;
  SetBoxGeometry();
  if (p.consecutive) vflags.renzokuc = 1;
  else vflags.fudoc = 1;
  // Cells run row by row: with n = 5, c = 7 is x = 3, y = 2.
  for (int c = 0; c < p.n * p.n; ++c) {
    int x = c % p.n + 1, y = c / p.n + 1;
    MarkRight(x, y) = Code(p.right[c]);
    MarkBelow(x, y) = Code(p.below[c]);
    char g = p.givens[c];
    aa[x][y][0] = g >= '1' && g <= '9' ? g - '0' : 0;
  }
}

void SolveAll(benchmark::State& state, int level) {
  const std::vector<MarkPuzzle> puzzles = Load();
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  long solved = 0;
  for (auto _ : state)
    for (const MarkPuzzle& p : puzzles) {
      Pose(p);
      // The comparison adds 1 for a result of 1 and 0 for other results.
      solved += kai(level) == 1;
    }
  // Dividing by the iterations turns the running total into the puzzles solved in one pass over
  // the list.
  state.counters["solved_per_run"] =
      benchmark::Counter(static_cast<double>(solved) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}

void BM_MarkPuzzlesByLogic(benchmark::State& state) { SolveAll(state, 2); }
void BM_MarkPuzzlesWithTrial(benchmark::State& state) { SolveAll(state, 3); }
BENCHMARK(BM_MarkPuzzlesByLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkPuzzlesWithTrial)->Unit(benchmark::kMillisecond);

}  // namespace
