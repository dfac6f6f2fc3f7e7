// Results, grades and answers of real puzzles at every level, recorded from
// the solver: the generators grade by these passes, so a faster pass must
// leave all three exactly as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"
#include "platform/trace.h"
#include "support/fixture.h"
#include "solve_data.h"

namespace {

struct Expected {
  std::string puzzle;
  int result[4];
  int grade[4];
  std::string answer[4];  // "-" when unsolved
};

// Lines "<puzzle> <result> <grade> <answer>" for levels 0..3.
std::vector<Expected> ReadExpected() {
  std::vector<Expected> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/level_results.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream s(line);
    Expected e;
    s >> e.puzzle;
    for (int l = 0; l < 4; ++l) s >> e.result[l] >> e.grade[l] >> e.answer[l];
    if (s) out.push_back(e);
  }
  return out;
}

char Cell(int v) { return v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10); }

std::string Answer(int r) {
  if (r != 1) return "-";
  std::string a;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) a += Cell(aa2[x][y]);
  return a;
}

TEST(LevelResults, EveryLevelKeepsItsResultGradeAndAnswer) {
  const std::vector<Expected> all = ReadExpected();
  ASSERT_GE(all.size(), 40u);
  int grades[6] = {};
  for (const Expected& e : all) {
    for (int l = 0; l < 4; ++l) {
      solvedata::Load(e.puzzle);
      const int r = kai(l);
      EXPECT_EQ(r, e.result[l]) << "level " << l << " " << e.puzzle;
      EXPECT_EQ(kailevel, e.grade[l]) << "level " << l << " " << e.puzzle;
      EXPECT_EQ(Answer(r), e.answer[l]) << "level " << l << " " << e.puzzle;
    }
    if (e.grade[3] >= 0 && e.grade[3] <= 5) ++grades[e.grade[3]];
  }
  // The sample covers every outcome of a level-3 solve.
  for (int g = 0; g <= 5; ++g) EXPECT_GT(grades[g], 0) << "grade " << g;
}


// FNV-1a of a file's bytes, and its line count.
std::pair<unsigned long long, int> Digest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned long long h = 1469598103934665603ull;
  int lines = 0;
  char c;
  while (in.get(c)) {
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    lines += c == '\n';
  }
  return {h, lines};
}

// The debug log of grading a dozen puzzles at level 2 (every technique's
// trace lines, in order), compared as a digest of the whole log.
TEST(LevelResults, GradingWritesTheSameDebugLog) {
  std::vector<std::string> puzzles;
  {
    std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/traced_sample.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
      if (line.size() >= 81) puzzles.push_back(line.substr(0, 81));
  }
  ASSERT_EQ(puzzles.size(), 12u);
  const std::string path = fixture::TempPath("level_results_debug.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  solvedata::Load(puzzles[0]);
  for (size_t p = 0; p < puzzles.size(); ++p) {
    solvedata::Load(puzzles[p], false);
    mondain = static_cast<int>(p) + 1;
    kai(2);
  }
  trace::Close(trace::Debug);
  const auto [hash, lines] = Digest(path);
  std::remove(path.c_str());
  EXPECT_EQ(lines, 5587);
  EXPECT_EQ(hash, 10447880554018749049ull);
}

}  // namespace
