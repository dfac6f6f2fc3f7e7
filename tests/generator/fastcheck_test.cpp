// The generator's fast removal test against the engine's batch solve: the
// same verdict at every level on real puzzles, on random givens and along
// removal walks like the generator's own, also with a low cap on method
// entries; the solution count against the independent counter.
#include "generator/fastcheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/driver.h"
#include "engine/solve.h"
#include "engine/xwing.h"
#include "files/document.h"
#include "files/solve_entry.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"
#include "support/brute.h"

namespace {

using Givens = int[kAxis][kAxis];

class FastCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    trace::CloseAll();
    ResetBoard();
    ResetDocumentGrid();
    ResetSolve();
    NN = NX = NY = 9;
    SetBoxGeometry();
    OnCombinationCheck();
    batchc = 1;
    methodcap = 100;
  }
  void TearDown() override {
    batchc = 0;
    methodcap = 100;
  }

  static int Engine(const Givens& g, int level) {
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) sban[x][y] = g[x][y];
    SolveLoadedBoard(level, false);
    return kaiumu;
  }

  // Both verdicts at every level; the count where the level decides it.
  void Compare(const Givens& g, const std::string& what) {
    ASSERT_TRUE(fastcheck::Applies());
    for (int level = 0; level <= 3; ++level) {
      const int engine = Engine(g, level);
      ASSERT_EQ(fastcheck::Verdict(g, level), engine) << what << " level " << level;
      if (level < 3) {
        ASSERT_EQ(fastcheck::DriverResult(g, level) == 9, engine == 1) << what << " level " << level;
      }
      ++compared_;
    }
  }

  static brute::Spec SpecOf(const Givens& g) {
    brute::Spec s = brute::Standard(9, 3, 3);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) s.givens[s.Cell(x, y)] = g[x][y];
    return s;
  }

  // A random solution grid from the independent counter.
  static void RandomGrid(unsigned seed, Givens& g) {
    brute::Spec s = brute::Standard(9, 3, 3);
    brute::Result r = brute::CountShuffled(s, seed, 1);
    ASSERT_EQ(r.count, 1);
    std::memset(g, 0, sizeof(Givens));
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) g[x][y] = r.first[s.Cell(x, y)];
  }

  // Half-turn orbits removed in a random order, each kept when the engine
  // finds the puzzle still solved at the level: the generator's workload.
  void Walk(const Givens& full, int level, unsigned seed) {
    static Givens g;
    std::memcpy(g, full, sizeof(Givens));
    std::mt19937 rng(seed);
    std::vector<int> order(45);
    for (int k = 0; k < 45; ++k) order[k] = k + 1;
    std::shuffle(order.begin(), order.end(), rng);
    const fastcheck::Solution known = fastcheck::MakeSolution(full);
    bool bySingles = true;  // the board of the walk is filled by singles alone
    for (int k : order) {
      int x, y, ox[8], oy[8];
      Representative(2, 9, k, &x, &y);
      const int n = OrbitCells(2, x, y, 9, 9, ox, oy);
      int removed[8] = {}, xs[8], ys[8], m = 0;
      for (int c = 0; c < n; ++c)
        if ((removed[c] = g[ox[c]][oy[c]]) > 0) g[ox[c]][oy[c]] = 0, xs[m] = ox[c], ys[m] = oy[c], ++m;
      const int engine = Engine(g, level);
      if (bySingles && fastcheck::SinglesRefill(g, known, xs, ys, m)) {
        ASSERT_EQ(engine, 1) << "seed " << seed << " level " << level;
        ++refilled_;
      }
      if (fastcheck::OpenExchange(g, known, xs, ys, m)) {
        ASSERT_EQ(engine, 0) << "seed " << seed << " level " << level;
        ASSERT_EQ(fastcheck::CountSolutions(g, 2), 2);
        ++exchanges_;
      }
      bool singles = false;
      const int verdict = fastcheck::Verdict(g, level, known, &singles, xs, ys, m);
      ASSERT_EQ(verdict, engine) << "seed " << seed << " level " << level;
      if (verdict == 1) bySingles = bySingles && singles;
      ASSERT_EQ(fastcheck::Verdict(g, level), engine) << "seed " << seed << " level " << level << " cap " << methodcap;
      ASSERT_EQ(fastcheck::Verdict(g, level, fastcheck::MakeSolution(full)), engine) << "seed " << seed << " level " << level;
      if (level < 3) {
        ASSERT_EQ(fastcheck::DriverResult(g, level) == 9, engine == 1) << "seed " << seed << " level " << level;
      }
      ++compared_;
      if (engine != 1)
        for (int c = 0; c < n; ++c)
          if (removed[c]) g[ox[c]][oy[c]] = removed[c];
    }
  }

  int compared_ = 0, refilled_ = 0, exchanges_ = 0;
};

std::vector<std::string> PuzzleLines(const std::string& name) {
  std::vector<std::string> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/" + name, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, line.find(':'));
    if (line.size() == 81) out.push_back(line);
  }
  return out;
}

void FromLine(const std::string& line, Givens& g) {
  std::memset(g, 0, sizeof(Givens));
  for (int i = 0; i < 81; ++i) {
    const char ch = line[static_cast<size_t>(i)];
    g[i % 9 + 1][i / 9 + 1] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
  }
}

TEST_F(FastCheck, RealPuzzlesGetTheEnginesVerdictAtEveryLevel) {
  static Givens g;
  int files = 0;
  // The hardest sets only in part: the engine's trial search takes long on them.
  struct Set {
    const char* name;
    size_t most;
  };
  for (Set set : {Set{"easy_intermediate.txt", 500}, Set{"qqwing_expert_200.txt", 60}, Set{"17clue_sample.txt", 30},
                  Set{"top1465_sample.txt", 25}, Set{"hardest_sample.txt", 20}, Set{"serg_sample_100.txt", 50},
                  Set{"tdoku_counts.txt", 500}, Set{"level_results.txt", 500}, Set{"traced_sample.txt", 500}}) {
    const char* name = set.name;
    std::vector<std::string> lines = PuzzleLines(name);
    if (lines.size() > set.most) lines.resize(set.most);
    files += !lines.empty();
    for (const std::string& line : lines) {
      FromLine(line, g);
      Compare(g, std::string(name) + " " + line);
    }
  }
  EXPECT_GE(files, 7);
  EXPECT_GT(compared_, 900);
}

TEST_F(FastCheck, RemovalWalksGetTheEnginesVerdict) {
  static Givens full;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    RandomGrid(seed, full);
    for (int level = 0; level <= 3; ++level) Walk(full, level, seed * 10 + level);
  }
  EXPECT_EQ(compared_, 12 * 4 * 45);
  // Both shortcuts of the generator were taken, and held.
  EXPECT_GT(refilled_, 200);
  EXPECT_GT(exchanges_, 50);
}

// The driver stops as stuck after so many method entries; the fast test
// stops at the same entry.
TEST_F(FastCheck, CapOnMethodEntriesIsKept) {
  static Givens full;
  int stuckByCap = 0;
  for (int cap : {0, 1, 2, 4}) {
    methodcap = cap;
    for (unsigned seed = 21; seed <= 26; ++seed) {
      RandomGrid(seed, full);
      for (int level = 1; level <= 2; ++level) Walk(full, level, seed * 7 + level + cap);
    }
  }
  // The cap must matter on some of these boards, or the test shows nothing.
  static Givens g;
  for (const std::string& line : PuzzleLines("qqwing_expert_200.txt")) {
    FromLine(line, g);
    methodcap = 100;
    const int free = fastcheck::Verdict(g, 2);
    methodcap = 1;
    const int capped = fastcheck::Verdict(g, 2);
    ASSERT_EQ(capped, Engine(g, 2)) << line;
    stuckByCap += free == 1 && capped == 0;
  }
  EXPECT_GT(stuckByCap, 0);
}

TEST_F(FastCheck, RandomGivensGetTheEnginesVerdict) {
  static Givens full, g;
  std::mt19937 rng(99);
  for (unsigned seed = 31; seed <= 70; ++seed) {
    RandomGrid(seed, full);
    const int keep = 20 + static_cast<int>(seed % 21);  // 20..40 givens
    std::vector<int> cells(81);
    for (int i = 0; i < 81; ++i) cells[i] = i;
    std::shuffle(cells.begin(), cells.end(), rng);
    std::memset(g, 0, sizeof(Givens));
    for (int i = 0; i < keep; ++i) {
      const int c = cells[static_cast<size_t>(i)];
      g[c % 9 + 1][c / 9 + 1] = full[c % 9 + 1][c / 9 + 1];
    }
    Compare(g, "seed " + std::to_string(seed));
  }
}

TEST_F(FastCheck, SolutionCountsAgreeWithTheIndependentCounter) {
  static Givens g;
  // Lines "puzzle:count" or "puzzle:count:solution" with the exact number
  // of solutions.
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/tdoku_counts.txt", std::ios::binary);
  int counted = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t a = line.find(':');
    if (a != 81) continue;
    FromLine(line.substr(0, 81), g);
    const long known = std::stol(line.substr(a + 1));
    EXPECT_EQ(fastcheck::CountSolutions(g, 3), known < 3 ? known : 3) << line;
    ++counted;
  }
  EXPECT_GT(counted, 40);
  // And 17-clue puzzles less one given (several solutions) against the
  // independent counter.
  const std::vector<std::string> clue17 = PuzzleLines("17clue_sample.txt");
  for (size_t i = 0; i < clue17.size() && i < 6; ++i) {
    FromLine(clue17[i], g);
    EXPECT_EQ(fastcheck::CountSolutions(g, 2), 1) << clue17[i];
    for (int c = 0; c < 81; ++c)
      if (g[c % 9 + 1][c / 9 + 1] > 0) {
        g[c % 9 + 1][c / 9 + 1] = 0;
        break;
      }
    EXPECT_EQ(fastcheck::CountSolutions(g, 2), brute::Count(SpecOf(g), 2).count) << clue17[i];
  }
  for (const std::string& line : PuzzleLines("serg_sample_100.txt")) {
    FromLine(line, g);
    EXPECT_EQ(fastcheck::CountSolutions(g, 2), 2) << line;
  }
  // Givens that break a rule, and an empty board.
  std::memset(g, 0, sizeof(Givens));
  EXPECT_EQ(fastcheck::CountSolutions(g, 2), 2);
  g[1][1] = g[5][1] = 7;
  EXPECT_EQ(fastcheck::CountSolutions(g, 2), 0);
  EXPECT_EQ(fastcheck::Verdict(g, 0), 0);
  EXPECT_EQ(fastcheck::DriverResult(g, 2), 1);
  g[5][1] = 10;
  EXPECT_EQ(fastcheck::Verdict(g, 3), 0);
}

// A known solution only speeds the search: one that is not a solution of
// the givens, or no valid grid at all, is passed over.
TEST_F(FastCheck, KnownSolutionOnlyGuidesTheSearch) {
  static Givens full, other, wrong, g;
  RandomGrid(5, full);
  RandomGrid(6, other);
  std::memcpy(wrong, full, sizeof(Givens));
  std::swap(wrong[1][1], wrong[2][1]);  // two equal values in columns 1 and 2
  // The full grid less two givens of one row: two solutions exactly when
  // the swap of the two values keeps every box and column right.
  for (int x1 = 1; x1 <= 9; ++x1)
    for (int x2 = x1 + 1; x2 <= 9; ++x2) {
      std::memcpy(g, full, sizeof(Givens));
      g[x1][4] = g[x2][4] = 0;
      const int want = brute::Count(SpecOf(g), 2).count == 1;
      for (int level = 0; level <= 3; ++level) {
        EXPECT_EQ(fastcheck::Verdict(g, level, fastcheck::MakeSolution(full)), want);
        EXPECT_EQ(fastcheck::Verdict(g, level, fastcheck::MakeSolution(other)), want);
        EXPECT_EQ(fastcheck::Verdict(g, level, fastcheck::MakeSolution(wrong)), want);
      }
    }
  EXPECT_TRUE(fastcheck::MakeSolution(full).valid);
  EXPECT_FALSE(fastcheck::MakeSolution(wrong).valid);
  // Eight givens in all: several solutions whatever grid is offered.
  std::memset(g, 0, sizeof(Givens));
  for (int x = 1; x <= 8; ++x) g[x][x] = full[x][x];
  EXPECT_EQ(fastcheck::Verdict(g, 3, fastcheck::MakeSolution(full)), 0);
  EXPECT_EQ(fastcheck::Verdict(g, 3, fastcheck::MakeSolution(wrong)), 0);
}

TEST_F(FastCheck, OnlyPlainBoardsWithTheLogsClosed) {
  EXPECT_TRUE(fastcheck::Applies());
  vflags.taikakuc = 1;
  EXPECT_FALSE(fastcheck::Applies());
  vflags = VariantFlags{};
  msgflag = 1;
  EXPECT_FALSE(fastcheck::Applies());
  msgflag = 0;
  xwingc = 1;
  EXPECT_FALSE(fastcheck::Applies());
  xwingc = 0;
  trialdepthlimit = 3;
  EXPECT_FALSE(fastcheck::Applies());
  trialdepthlimit = 0;
  karamode = 2;
  EXPECT_FALSE(fastcheck::Applies());
  karamode = 0;
  NN = NX = NY = 6;
  SetBoxGeometry();
  EXPECT_FALSE(fastcheck::Applies());
  NN = NX = NY = 9;
  SetBoxGeometry();
  const std::string log = (std::filesystem::temp_directory_path() / "vorlan_fastcheck_gen.txt").string();
  ASSERT_TRUE(trace::Open(trace::Gen, log));
  EXPECT_FALSE(fastcheck::Applies());
  trace::CloseAll();
  std::remove(log.c_str());
  fastcheck::enabled = false;
  EXPECT_FALSE(fastcheck::Applies());
  fastcheck::enabled = true;
  EXPECT_TRUE(fastcheck::Applies());
}

}  // namespace
