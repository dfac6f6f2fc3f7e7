// Killer and arithmetic-cage puzzles solved at level 3, the group builder
// on the largest board, and the completed-board check.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/cages.h"
#include "engine/rulechk.h"
#include "engine/solve.h"

namespace {

struct Puzzle {
  int n = 0;
  std::vector<int> cage;
  std::vector<std::string> clues;
};

// Each line holds the side, the cage index of each cell row by row, and the clues in cage order,
// with commas inside the two lists. Empty lines and lines starting with # are skipped.
std::vector<Puzzle> Load(const char* name) {
  std::vector<Puzzle> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/" + name);
  std::string line, item;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    Puzzle p;
    std::string cells, clues;
    ls >> p.n >> cells >> clues;
    for (std::istringstream cs(cells); std::getline(cs, item, ',');) p.cage.push_back(std::stoi(item));
    for (std::istringstream cs(clues); std::getline(cs, item, ',');) p.clues.push_back(item);
    out.push_back(p);
  }
  return out;
}

// Turns the cage indices into walls and clues on a freshly reset board, then builds the groups.
void SetUp(const Puzzle& p, int groupc) {
  ResetBoard();
  NN = NX = NY = p.n;
  SetBoxGeometry();
  vflags.groupc = groupc;
  // Board coordinates start at 1 and the list at 0: on side 9, cell (3, 2) reads entry 1 * 9 + 2 =
  // 11.
  auto id = [&](int x, int y) { return p.cage[(y - 1) * p.n + (x - 1)]; };
  std::vector<bool> seen(p.clues.size());
  for (int y = 1; y <= p.n; ++y)
    for (int x = 1; x <= p.n; ++x) {
      // A wall stands wherever two neighbours belong to different cages. The last column and row
      // are left out because they have no neighbour on that side.
      if (x < p.n) WallRight(x, y) = id(x, y) != id(x + 1, y);
      if (y < p.n) WallBelow(x, y) = id(x, y) != id(x, y + 1);
      int c = id(x, y);
      // The scan runs row by row, so a clue lands on the leftmost cell of its cage's top row.
      if (seen[c]) continue;
      seen[c] = true;
      // The first character of a clue is its operation and the rest its number: "+7" stores 7
      // here, and "+" below when groupc is 3.
      cageclue[x][y] = std::stoi(p.clues[c].substr(1));
      if (groupc == 3) opstr[x][y] = p.clues[c].substr(0, 1);
    }
  // Comes last because the groups follow from the walls set above.
  groupchk();
}

void Solve(benchmark::State& state, const char* file, int groupc) {
  static std::vector<Puzzle> puzzles;
  puzzles = Load(file);
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  size_t i = 0;
  long solved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Solving changes the board, so each iteration sets up the next puzzle afresh, outside the
    // timing and wrapping round at the end of the list.
    SetUp(puzzles[i++ % puzzles.size()], groupc);
    state.ResumeTiming();
    solved += kai(3) == 1;
  }
  state.counters["solved"] = static_cast<double>(solved);
}

void BM_KillerSolveLevel3(benchmark::State& state) { Solve(state, "killer_cages.txt", 2); }
BENCHMARK(BM_KillerSolveLevel3)->Unit(benchmark::kMillisecond);

void BM_ArithmeticSolveLevel3(benchmark::State& state) { Solve(state, "keen_cages.txt", 3); }
BENCHMARK(BM_ArithmeticSolveLevel3)->Unit(benchmark::kMillisecond);

// 98 x 98 cells in 2 x 2 blocks.
void BM_GroupBuilderLargestBoard(benchmark::State& state) {
  ResetBoard();
  NN = NX = NY = 98;
  vflags.groupc = 1;
  for (int x = 1; x <= 98; ++x)
    for (int y = 1; y <= 98; ++y) {
      // Walls after every even column and row leave 49 * 49 = 2401 blocks of four cells.
      WallRight(x, y) = x % 2 == 0;
      WallBelow(x, y) = y % 2 == 0;
    }
  for (auto _ : state) benchmark::DoNotOptimize(groupchk());
}
BENCHMARK(BM_GroupBuilderLargestBoard)->Unit(benchmark::kMillisecond);

void BM_RuleCheckFullKiller(benchmark::State& state) {
  auto puzzles = Load("killer_cages.txt");
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  SetUp(puzzles[0], 2);
  // The board is solved once before the loop, so only the check is timed.
  kai(3);
  for (auto _ : state) benchmark::DoNotOptimize(rulechk());
}
BENCHMARK(BM_RuleCheckFullKiller)->Unit(benchmark::kMicrosecond);

}  // namespace
