// Samurai and three-by-three puzzles made from a collection of 9x9 problems:
// every made puzzle checked unique by the engine and by the independent
// counter, its grids consistent with the problems they came from, the output
// read back through the collection reader and the loader.
#include "gen_support.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/commands.h"
#include "app/samurai_commands.h"
#include "engine/multigrid.h"
#include "engine/solve.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/solve_entry.h"
#include "generator/reducers.h"
#include "generator/samurai_gen.h"
#include "platform/trace.h"
#include "support/full_disk.h"
#include "generator/progress_line.h"
#include "res/menus.h"

using namespace gentest;

namespace {

struct Problem {
  std::string puzzle, solution;  // 81 characters each, '.' empty
};

std::vector<Problem> Problems() {
  std::vector<Problem> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/samurai/qqwing_simple10.txt");
  std::string line;
  while (std::getline(in, line))
    if (line.size() == 163) out.push_back({line.substr(0, 81), line.substr(82)});
  EXPECT_EQ(out.size(), 10u);
  return out;
}

int At(const std::string& s, int x, int y) {
  const char c = s[static_cast<size_t>((y - 1) * 9 + (x - 1))];
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

std::string Record(const std::string& head, const std::string& cells) {
  std::string r = head + "\n9 9\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      char buf[8];
      std::snprintf(buf, sizeof buf, x < 9 ? "%2d " : "%2d\n", At(cells, x, y));
      r += buf;
    }
  return r;
}

class SamuraiGen : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    ResetMultigrid();
    ResetSolve();
    ResetReducerTables();
    ResetSamuraiTables();
    problems_ = Problems();
  }
  void TearDown() override {
    ResetMultigrid();
    ResetSolve();
    GeneratorTest::TearDown();
  }

  // The first n problems as the open collection "set.dat", their answers in
  // "set.das" (stored scrambled); badAnswer gives that problem a wrong answer.
  void OpenCollection(int n, int badAnswer = 0) {
    if (richCorners_)
      for (auto& pr : problems_)
        for (int y = 1; y <= 9; ++y)
          for (int x = 1; x <= 9; ++x)
            if ((x <= 3 || x >= 7) && (y <= 3 || y >= 7)) pr.puzzle[(y - 1) * 9 + x - 1] = pr.solution[(y - 1) * 9 + x - 1];
    std::string coll_text, answers;
    for (int i = 0; i < n; ++i) {
      char head[32];
      std::snprintf(head, sizeof head, "sudoku %03d", i + 1);
      coll_text += Record(head, problems_[i].puzzle);
      std::string sol = problems_[i].solution;
      if (i + 1 == badAnswer) std::swap(sol[0], sol[1]);
      answers += Record(head, sol);
    }
    std::ofstream(Path("set.dat"), std::ios::binary) << coll_text;
    std::ofstream(Path("set.das"), std::ios::binary) << ScrambleBytes(answers);
    ASSERT_TRUE(ReadCollectionFile(Path("set.dat"), false, 2));
    ASSERT_EQ(coll.moncount, n);
  }

  // Reads an output collection back; its problems replace the input's.
  int ReadBack(const char* file, int type) {
    EXPECT_TRUE(ReadCollectionFile(Path(file), false, 2)) << file;
    for (int k = 1; k <= coll.moncount; ++k) EXPECT_EQ(coll.montype[k], type) << k;
    return coll.moncount;
  }

  // Loads output record k; its number (the problem that formed its centre
  // or tenth grid).
  int LoadOutput(int k) {
    mondain = k;
    FileIn(2);
    EXPECT_EQ(boardproblem, k);
    const std::string& t = coll.montitle[k];
    return std::atoi(t.substr(t.find(' ') + 1).c_str());
  }

  // The loaded board's givens for the counter of its kind, checked unique
  // by the counter and by the engine's solve at level 3, which must agree.
  std::vector<int> UniqueSolution(brute::Spec s) {
    const int n = s.n;
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) s.givens[s.Cell(x, y)] = sban[x][y] > 0 ? sban[x][y] : 0;
    brute::Result r = brute::Count(s, 2);
    EXPECT_EQ(r.count, 1);
    batchc = 1;
    SolveLoadedBoard(3, false);
    batchc = 0;
    EXPECT_EQ(kaiumu, 1);
    if (r.count != 1) return {};
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x)
        if (s.maxValue[s.Cell(x, y)] == 9) { EXPECT_EQ(aa[x][y][0], r.first[s.Cell(x, y)]) << x << "," << y; }
    return r.first;
  }

  std::vector<Problem> problems_;
  // Problems with their four corner boxes given: every prepared samurai
  // corner is then a full grid, which the level-0 solve always finishes.
  bool richCorners_ = false;
};

// Each of the nine grids of the loaded three-by-three board lost givens.
void ExpectReducedGrids() {
  for (int g = 0; g < 9; ++g) {
    int n = 0;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) n += sban[9 * (g % 3) + x][9 * (g / 3) + y] > 0;
    EXPECT_LT(n, 60) << g + 1;
  }
}

// Whole-board cell of corner r's cell (x, y).
int CornerX(int r, int x) { return kSamuraiOrigin[r - 1][0] + x - 1; }
int CornerY(int r, int y) { return kSamuraiOrigin[r - 1][1] + y - 1; }

bool InSharedBox(int r, int x, int y) { return IsInOverlapBlock(r, x, y) == 1; }

// Cells of the samurai board outside every grid.
bool SamuraiGap(int x, int y) {
  const bool midCol = x >= 10 && x <= 12, midRow = y >= 10 && y <= 12;
  const bool outerRow = y <= 6 || y >= 16, outerCol = x <= 6 || x >= 16;
  return (midCol && outerRow) || (midRow && outerCol);
}

TEST_F(SamuraiGen, WithoutCollectionEveryCommandOnlyTellsSo) {
  CommandTable table;
  RegisterSamuraiCommands(table);
  using namespace res;
  for (int id : {ID_SAMURAI_SYM, ID_SAMURAI_MAKE, ID_SAMURAI_PASS, ID_CLUELESS1, ID_CLUELESS2})
    EXPECT_TRUE(table.Dispatch(id)) << id;
  ASSERT_EQ(headless::Messages().size(), 5u);
  for (const auto& m : headless::Messages()) EXPECT_EQ(m.text, "問題集は選択されていません");
  for (const char* f : {kSamuraiSymmetricFile, kSamuraiFile, kClueless1File, kClueless2File})
    EXPECT_FALSE(std::filesystem::exists(Path(f))) << f;
  EXPECT_EQ(batchc, 0);
}

TEST_F(SamuraiGen, MissingAnswerFileStopsBeforeAnyPuzzle) {
  OpenCollection(5);
  std::filesystem::remove(Path("set.das"));
  OnMakeSamurai();
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, std::string(kMsgNoAnswerFile) + Path("set.das"));
  EXPECT_EQ(Slurp(Path(kSamuraiFile)), "");
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(cluelessgen, 0);
  EXPECT_EQ(lastsamurai.built, 0);
}

TEST_F(SamuraiGen, OutputThatCannotBeOpenedStopsTheCommand) {
  OpenCollection(5);
  std::filesystem::create_directory(Path(kClueless1File));
  OnClueless1Monsaku();
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, std::string(kMsgCannotOpen) + kClueless1File);
  EXPECT_EQ(coll.ansloaded, 0);
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(NX, 9);
}

// A puzzle whose record the output did not take is given up, not made: the
// count says what the file holds.
TEST_F(SamuraiGen, PuzzlesTheFullDiskDidNotTakeAreNotCountedAsMade) {
  richCorners_ = true;
  OpenCollection(3);
  {
    fixture::FullDisk disk(fixture::FullDisk::Kind::kSizeLimit, "samurai_full");
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    disk.Fill(16);
    OnMakeSamuraiSymmetric();
  }
  EXPECT_EQ(lastsamurai.built, 0);
  EXPECT_EQ(lastsamurai.givenup, 3);
  EXPECT_EQ(std::filesystem::file_size(kSamuraiSymmetricFile), 0u);
  std::vector<std::string> texts;
  for (const auto& m : headless::Messages()) texts.push_back(m.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "write error"), 3);
  char summary[64];
  std::snprintf(summary, sizeof summary, kMsgMadeGivenUp, 0, 3);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), summary);
}

TEST_F(SamuraiGen, SymmetricPuzzlesAreUniqueWithFourWayCorners) {
  richCorners_ = true;
  OpenCollection(3);
  OnMakeSamuraiSymmetric();
  EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(lastsamurai.built, 3);
  EXPECT_GT(lastsamurai.records, 0);
  // The last puzzle stays on the board.
  EXPECT_EQ(vflags.samuraic, 1);
  EXPECT_EQ(NX, 21);
  EXPECT_EQ(NN, 9);

  // It solves as it stands, to the same solution the record gives.
  int left[kAxis][kAxis];
  batchc = 1;
  SolveLoadedBoard(3, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 1);
  std::memcpy(left, solveref, sizeof left);

  ASSERT_EQ(ReadBack(kSamuraiSymmetricFile, kTypeSamurai), 3);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const int p = LoadOutput(k);
    EXPECT_EQ(p, k);
    ASSERT_EQ(vflags.samuraic, 1);
    ASSERT_EQ(NX, 21);
    // The centre grid is the problem as it was, shared boxes included.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) EXPECT_EQ(sban[x + 6][y + 6], At(problems_[p - 1].puzzle, x, y)) << x << "," << y;
    for (int y = 1; y <= 21; ++y)
      for (int x = 1; x <= 21; ++x)
        if (SamuraiGap(x, y)) { EXPECT_EQ(sban[x][y], 0); }
    // Every corner's givens lie in whole four-way orbits.
    for (int r = 1; r <= 4; ++r)
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
          const bool g = sban[CornerX(r, x)][CornerY(r, y)] > 0;
          EXPECT_EQ(g, sban[CornerX(r, 10 - x)][CornerY(r, y)] > 0) << r << ":" << x << "," << y;
          EXPECT_EQ(g, sban[CornerX(r, x)][CornerY(r, 10 - y)] > 0) << r << ":" << x << "," << y;
        }
    const std::vector<int> sol = UniqueSolution(brute::Samurai());
    ASSERT_FALSE(sol.empty());
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) EXPECT_EQ(sol[(y + 5) * 21 + (x + 5)], At(problems_[p - 1].solution, x, y));
    if (k == 3)
      for (int y = 1; y <= 21; ++y)
        for (int x = 1; x <= 21; ++x)
          if (!SamuraiGap(x, y)) { EXPECT_EQ(left[x][y], sol[(y - 1) * 21 + x - 1]) << x << "," << y; }
  }
}

// Values of a corner's solution against its problem's answer: a relabelling.
void ExpectRelabelling(const std::vector<int>& sol, int r, const std::string& answer, std::map<int, int>* map) {
  map->clear();
  std::set<int> images;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int a = At(answer, x, y), v = sol[(CornerY(r, y) - 1) * 21 + CornerX(r, x) - 1];
      auto it = map->emplace(a, v).first;
      EXPECT_EQ(it->second, v) << r << ":" << x << "," << y;
      images.insert(v);
    }
  EXPECT_EQ(images.size(), 9u);
}

TEST_F(SamuraiGen, CornersComeFromTheNextProblemsWrappingRound) {
  OpenCollection(5);
  OnMakeSamurai();
  EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  EXPECT_EQ(lastsamurai.built, 5);
  // The last one, built on problem 5, took 1, 2, 3, 4.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(lastsamurai.source[r], r);

  ASSERT_EQ(ReadBack(kSamuraiFile, kTypeSamurai), 5);
  const int k = 3;
  ASSERT_EQ(LoadOutput(k), 3);
  const std::vector<int> sol = UniqueSolution(brute::Samurai());
  ASSERT_FALSE(sol.empty());
  const int from[5] = {0, 4, 5, 1, 2};
  for (int r = 1; r <= 4; ++r) {
    std::map<int, int> map;
    ExpectRelabelling(sol, r, problems_[from[r] - 1].solution, &map);
    // The shared box shows exactly the centre's givens.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (InSharedBox(r, x, y)) {
          EXPECT_EQ(sban[CornerX(r, x)][CornerY(r, y)], At(problems_[2].puzzle, CornerX(r, x) - 6, CornerY(r, y) - 6));
        }
  }
}

TEST_F(SamuraiGen, PassModeKeepsTheCornerProblemsGivensRelabelled) {
  OpenCollection(5);
  OnMakeSamuraiPass();
  EXPECT_EQ(samuraipass, 0);
  EXPECT_EQ(lastsamurai.built, 5);
  ASSERT_EQ(ReadBack(kSamuraiFile, kTypeSamurai), 5);
  for (int k : {1, 5}) {
    SCOPED_TRACE(k);
    ASSERT_EQ(LoadOutput(k), k);
    const std::vector<int> sol = UniqueSolution(brute::Samurai());
    ASSERT_FALSE(sol.empty());
    for (int r = 1; r <= 4; ++r) {
      const int q = (k + r - 1) % 5 + 1;
      std::map<int, int> map;
      ExpectRelabelling(sol, r, problems_[q - 1].solution, &map);
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
          if (InSharedBox(r, x, y)) continue;
          const int g = At(problems_[q - 1].puzzle, x, y);
          EXPECT_EQ(sban[CornerX(r, x)][CornerY(r, y)], g ? map[g] : 0) << r << ":" << x << "," << y;
        }
    }
  }
}

TEST_F(SamuraiGen, ThreeByThreeOfBoxCentresHasNoGivenThereAndIsUnique) {
  OpenCollection(2);
  std::vector<std::pair<int, int>> placed;
  viewhooks::Hooks hooks;
  hooks.placeMainWindow = [&](int w, int h) { placed.emplace_back(w, h); };
  viewhooks::Install(hooks);
  OnClueless1Monsaku();
  viewhooks::Reset();
  // The window was last sized for the 27 x 27 board.
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.back(), std::make_pair(31 * 28 + 304, 31 * 28 + 96));
  EXPECT_EQ(CellSize, 28);
  EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  EXPECT_EQ(lastsamurai.built, 2);
  EXPECT_EQ(cluelessgen, 0);
  EXPECT_EQ(aawclsource, nullptr);
  // The grids were made in a random order of all nine.
  std::set<int> order(lastsamurai.order + 1, lastsamurai.order + 10);
  EXPECT_EQ(order.size(), 9u);
  EXPECT_EQ(*order.begin(), 1);
  EXPECT_EQ(*order.rbegin(), 9);

  ASSERT_EQ(ReadBack(kClueless1File, kTypeClueless1), 2);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const int p = LoadOutput(k);
    ASSERT_EQ(vflags.cluelessc, 1);
    ASSERT_EQ(vflags.cluelesstype, 1);
    ASSERT_EQ(NX, 27);
    for (int y = 2; y <= 27; y += 3)
      for (int x = 2; x <= 27; x += 3) EXPECT_EQ(sban[x][y], 0) << x << "," << y;
    ExpectReducedGrids();
    const std::vector<int> sol = UniqueSolution(brute::ThreeByThree(1));
    ASSERT_FALSE(sol.empty());
    // The tenth grid is the problem's answer.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) EXPECT_EQ(sol[(3 * y - 2) * 27 + 3 * x - 2], At(problems_[p - 1].solution, x, y));
  }
}

TEST_F(SamuraiGen, ThreeByThreeOfCentreBoxesWrapsRoundFewProblems) {
  // Three problems for nine grids: the grid numbers past the end wrap round
  // as often as needed.
  OpenCollection(3);
  std::vector<int> shown;
  SetProgressLineHandler([&](int problemno, int blockno, int count, const std::string& text) {
    EXPECT_EQ(problemno, 1);
    EXPECT_EQ(text, "CluelessMonsaku2");
    EXPECT_EQ(count, static_cast<int>(shown.size()) + 1);
    shown.push_back(blockno);
  });
  ASSERT_TRUE(trace::Open(trace::Gen, Path("monkaichk.dat")));
  OnClueless2Monsaku();
  trace::Close(trace::Gen);
  SetProgressLineHandler(nullptr);
  EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  EXPECT_EQ(lastsamurai.built, 1);
  // One progress line and one log line per grid, in the order they were made.
  ASSERT_EQ(shown, std::vector<int>(lastsamurai.order + 1, lastsamurai.order + 10));
  const std::string log = Slurp(Path("monkaichk.dat"));
  size_t at = 0;
  for (int mm = 1; mm <= 9; ++mm) {
    char line[80];
    std::snprintf(line, sizeof line, "\n  ■■ 問題No.=%3d  mm=%d  m=%d　■■\n", 1, mm, lastsamurai.order[mm]);
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
  for (int g = 1; g <= 9; ++g) EXPECT_EQ(lastsamurai.source[g], g % 3 + 1) << g;

  ASSERT_EQ(ReadBack(kClueless2File, kTypeClueless2), 1);
  ASSERT_EQ(LoadOutput(1), 1);
  ASSERT_EQ(vflags.cluelesstype, 2);
  for (int y = 1; y <= 27; ++y)
    for (int x = 1; x <= 27; ++x)
      if (IsCentreCell(2, x, y)) { EXPECT_EQ(sban[x][y], 0) << x << "," << y; }
  ExpectReducedGrids();
  const std::vector<int> sol = UniqueSolution(brute::ThreeByThree(2));
  ASSERT_FALSE(sol.empty());
  for (int g = 1; g <= 9; ++g) {
    const int bx = (g - 1) % 3, by = (g - 1) / 3;
    // Each grid is its problem's answer relabelled; its centre box is the
    // matching box of problem 1's answer.
    std::map<int, int> map;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const int v = sol[(9 * by + y - 1) * 27 + 9 * bx + x - 1];
        auto it = map.emplace(At(problems_[g % 3].solution, x, y), v).first;
        EXPECT_EQ(it->second, v) << g << ":" << x << "," << y;
        if (x >= 4 && x <= 6 && y >= 4 && y <= 6) {
          EXPECT_EQ(v, At(problems_[0].solution, 3 * bx + x - 3, 3 * by + y - 3)) << g << ":" << x << "," << y;
        }
      }
  }
}

TEST_F(SamuraiGen, ProblemsThatCannotServeGiveNoPuzzle) {
  // Problem 2's answer does not fit its grid: no samurai is built on it or
  // with it as a corner; the others are.
  richCorners_ = true;
  OpenCollection(5, 2);
  OnMakeSamurai();
  // Built on 1 (corners 2..5) and on 2 fail; 3 (4,5,1,2), 4 (5,1,2,3), 5 (1,2,3,4) fail too.
  EXPECT_EQ(lastsamurai.built, 0);
  EXPECT_EQ(lastsamurai.givenup, 5);
  OnMakeSamuraiSymmetric();
  EXPECT_EQ(lastsamurai.built, 4);
  EXPECT_EQ(lastsamurai.givenup, 1);
  ASSERT_EQ(headless::Messages().size(), 2u);
  EXPECT_EQ(headless::Messages()[0].text, "作成数=0,断念数=5\n");
  EXPECT_EQ(headless::Messages()[1].text, "作成数=4,断念数=1\n");
  ASSERT_EQ(ReadBack(kSamuraiSymmetricFile, kTypeSamurai), 4);
  std::set<int> numbers;
  for (int k = 1; k <= 4; ++k) numbers.insert(LoadOutput(k));
  EXPECT_EQ(numbers, (std::set<int>{1, 3, 4, 5}));
}

TEST_F(SamuraiGen, OrdinaryCollectionGivesASamuraiOnEveryProblemThatServes) {
  // Simple problems leave few givens in the centre's corner boxes; every
  // one still gets its samurai. Problem 4's answer does not fit: it is
  // given up, and the command says how many were made and given up.
  OpenCollection(8, 4);
  OnMakeSamuraiSymmetric();
  EXPECT_EQ(lastsamurai.built, 7);
  EXPECT_EQ(lastsamurai.givenup, 1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "作成数=7,断念数=1\n");
  ASSERT_EQ(ReadBack(kSamuraiSymmetricFile, kTypeSamurai), 7);
  std::set<int> numbers;
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    const int p = LoadOutput(k);
    numbers.insert(p);
    const std::vector<int> sol = UniqueSolution(brute::Samurai());
    ASSERT_FALSE(sol.empty());
    for (int r = 1; r <= 4; ++r) {
      int givens = 0;
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
          const int g = sban[CornerX(r, x)][CornerY(r, y)];
          givens += g > 0;
          if (InSharedBox(r, x, y)) {
            EXPECT_EQ(g, At(problems_[p - 1].puzzle, CornerX(r, x) - 6, CornerY(r, y) - 6)) << r << ":" << x << "," << y;
          }
        }
      EXPECT_LT(givens, 60) << r;
    }
  }
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 5, 6, 7, 8}));
}

TEST_F(SamuraiGen, SixBySixCollectionGivesNothing) {
  const std::string text =
      "sudoku 001\n6 6\n 1  0  0  0  0  0\n 0  0  0  0  0  0\n 0  0  0  0  0  0\n"
      " 0  0  0  0  0  0\n 0  0  0  0  0  0\n 0  0  0  0  0  0\n";
  const std::string answer =
      "sudoku 001\n6 6\n1 2 3 4 5 6\n4 5 6 1 2 3\n2 3 1 5 6 4\n5 6 4 2 3 1\n3 1 2 6 4 5\n6 4 5 3 1 2\n";
  std::ofstream(Path("six.dat"), std::ios::binary) << text;
  std::ofstream(Path("six.das"), std::ios::binary) << ScrambleBytes(answer);
  ASSERT_TRUE(ReadCollectionFile(Path("six.dat"), false, 2));
  OnClueless2Monsaku();
  OnMakeSamuraiSymmetric();
  ASSERT_EQ(headless::Messages().size(), 2u);
  for (const auto& m : headless::Messages()) EXPECT_EQ(m.text, "作成数=0,断念数=1\n");
  EXPECT_EQ(lastsamurai.built, 0);
  EXPECT_EQ(Slurp(Path(kClueless2File)), "");
  EXPECT_EQ(Slurp(Path(kSamuraiSymmetricFile)), "");
}

// The corner reducer on its own: a full corner grid whose shared box shows
// some of the centre's givens.
class CornerReducer : public SamuraiGen {
 protected:
  // A full grid from the counter on the 9x9 board as givens.
  void FullBoard(unsigned seed) {
    OpenCollection(1);
    mondain = 1;
    FileIn(2);
    brute::Result r = brute::CountShuffled(brute::Standard(9, 3, 3), seed, 1);
    ASSERT_EQ(r.count, 1);
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) sban[x][y] = aa2[x][y] = aa[x][y][0] = r.first[(y - 1) * 9 + x - 1];
  }
};

TEST_F(CornerReducer, KeepsTheSharedPatternAndStaysUnique) {
  FullBoard(7);
  std::memset(sharedgivens, 0, sizeof sharedgivens);
  // Corner 2 shares columns 1..3, rows 7..9; the centre has givens on its diagonal.
  for (int i = 0; i < 3; ++i) sharedgivens[1 + i][7 + i] = sban[1 + i][7 + i];
  int full[10][10];
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) full[x][y] = sban[x][y];
  devstreams::OpenAll();
  ASSERT_EQ(OnMonsakuSamurai(2), 1);
  devstreams::CloseAll();
  // The hard board and, from the put-back, the medium and easy ones.
  int hard[10][10];
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) hard[x][y] = hardban[x][y];
  ASSERT_GT(lastsamurai.middleAt, 0);
  ASSERT_GT(lastsamurai.easyAt, 0);
  int givens[3] = {0, 0, 0};
  const char* files[3] = {"sudokhad.dat", "sudokmid.dat", "sudokeas.dat"};
  for (int f = 0; f < 3; ++f) {
    ASSERT_TRUE(ReadCollectionFile(Path(files[f]), false, 2)) << files[f];
    ASSERT_EQ(coll.moncount, 1) << files[f];
    EXPECT_EQ(coll.montitle[1], "sudoku 001\n");
    for (int k = 0; k < 81; ++k) {
      const int v = coll.monban[1][k], x = k % 9 + 1, y = k / 9 + 1;
      givens[f] += v > 0;
      if (f == 0) { EXPECT_EQ(v, hard[x][y]); }
      if (v > 0) { EXPECT_EQ(v, full[x][y]); }
      if (hard[x][y] > 0) { EXPECT_EQ(v, hard[x][y]); }
    }
  }
  EXPECT_LE(givens[0], givens[1]);
  EXPECT_LE(givens[1], givens[2]);
  // batchc is 0: the counts are shown.
  ASSERT_EQ(headless::Messages().size(), 1u);
  char text[96];
  std::snprintf(text, sizeof text, "現在数=%d,削減数=%d,変更後数=%d\n", lastsamurai.tried, lastsamurai.removed,
                lastsamurai.tried - lastsamurai.removed);
  EXPECT_EQ(headless::Messages()[0].text, text);
  EXPECT_EQ(lastsamurai.removed, 4 * lastsamurai.records);
  EXPECT_GT(lastsamurai.records, 0);
  EXPECT_EQ(lastsamurai.tried % 4, 0);

  brute::Spec s = brute::Standard(9, 3, 3);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int g = hardban[x][y];
      if (g) { EXPECT_EQ(g, full[x][y]); }
      s.givens[s.Cell(x, y)] = g;
      if (InSharedBox(2, x, y)) { EXPECT_EQ(g, sharedgivens[x][y]) << x << "," << y; }
      EXPECT_EQ(g > 0, hardban[10 - x][y] > 0);
      EXPECT_EQ(g > 0, hardban[x][10 - y] > 0);
    }
  EXPECT_EQ(brute::Count(s, 2).count, 1);
}

TEST_F(CornerReducer, BlanksMirroredIntoEveryCornerBoxThatLeaveItOpenStayInTheSharedBoxOnly) {
  // With no shared given the four corner boxes go empty; find a grid where
  // that leaves two solutions. The corner is still made: the shared box
  // stays empty, the rest is reduced and unique.
  unsigned seed = 1;
  for (;; ++seed) {
    ASSERT_LT(seed, 200u);
    brute::Result r = brute::CountShuffled(brute::Standard(9, 3, 3), seed, 1);
    brute::Spec s = brute::Standard(9, 3, 3);
    s.givens = r.first;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (IsInCornerBlockPair(1, x, y) || IsInCornerBlockPair(2, x, y)) s.givens[s.Cell(x, y)] = 0;
    if (brute::Count(s, 2).count == 2) break;
  }
  FullBoard(seed);
  int full[10][10];
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) full[x][y] = sban[x][y];
  std::memset(sharedgivens, 0, sizeof sharedgivens);
  batchc = 1;
  ASSERT_EQ(OnMonsakuSamurai(4), 1);
  batchc = 0;
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_GT(lastsamurai.records, 0);
  brute::Spec s = brute::Standard(9, 3, 3);
  int givens = 0;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int g = hardban[x][y];
      if (InSharedBox(4, x, y)) { EXPECT_EQ(g, 0) << x << "," << y; }
      if (g) { EXPECT_EQ(g, full[x][y]); }
      s.givens[s.Cell(x, y)] = g;
      givens += g > 0;
    }
  EXPECT_LT(givens, 60);
  EXPECT_EQ(brute::Count(s, 2).count, 1);
}

}  // namespace
