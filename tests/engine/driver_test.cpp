// The logic driver and its standard techniques: the order of its single-value
// steps, its messages, the method entries and their cap, and the line-box,
// identical-set and pointing passes.
#include "engine/driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "solve_data.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace {

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetAll();
    ResetSolve();
    ui::SetMessageBoxFn([this](const std::string& text, const std::string&, ui::Buttons) {
      messages.push_back(text);
      return ui::Answer::Ok;
    });
  }
  void TearDown() override { ui::SetMessageBoxFn({}); }

  // An empty board of side n with every candidate open.
  void Empty(int n) {
    fixture::SetValues(std::vector<std::string>(n, std::string(n, '.')));
    fixture::OpenCandidates();
  }

  // The givens of a puzzle placed as the solve set-up does.
  void SetUpPuzzle(const std::string& line, bool reset = true) {
    solvedata::Load(line, reset);
    fixture::OpenCandidates();
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y)
        if (aa2[x][y] > 0) {
          ASSERT_EQ(change(x, y, aa2[x][y], 0), 0);
        }
    kailevel = 1;
  }

  std::vector<std::string> messages;
};

const solvedata::Puzzle& Easy() {
  static const std::vector<solvedata::Puzzle> p = solvedata::Read("easy_intermediate.txt");
  return p.at(0);
}
const solvedata::Puzzle& Intermediate() {
  static const std::vector<solvedata::Puzzle> p = solvedata::Read("easy_intermediate.txt");
  return p.at(1);
}

TEST_F(Driver, SinglesSolveAtLevelZeroAndLeaveTheGrade) {
  SetUpPuzzle(Easy().line);
  EXPECT_EQ(check(0), 9);
  EXPECT_EQ(kailevel, 1);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(Easy().solution));
}

TEST_F(Driver, LineBoxReasoningNeedsMethodTwo) {
  SetUpPuzzle(Intermediate().line);
  EXPECT_EQ(check(0), 0);
  EXPECT_EQ(kailevel, 1);
  EXPECT_EQ(check(1), 9);
  EXPECT_EQ(kailevel, 2);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(Intermediate().solution));
}

TEST_F(Driver, MethodEntryCapStopsAsStuckNotAsContradiction) {
  SetUpPuzzle(Intermediate().line);
  methodcap = 0;  // the cap fires after the first success
  EXPECT_EQ(check(1), 0);
  EXPECT_EQ(kailevel, 2);
  // The solve goes on by trial and still finds the one solution.
  solvedata::Load(Intermediate().line);
  methodcap = 0;
  EXPECT_EQ(kai(3), 1);
  EXPECT_EQ(kailevel, 4);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(Intermediate().solution));
}

TEST_F(Driver, TraceLinesOfTheMethodsAndIdenticalSets) {
  std::string path = fixture::TempPath("driver_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  SetUpPuzzle(Intermediate().line);
  check(2);
  Empty(9);
  for (int k = 3; k <= 9; ++k) aa[1][1][k] = aa[1][5][k] = 0;  // a pair in column 1
  for (int k = 1; k <= 9; ++k)
    if (k != 3 && k != 4) aa[4][4][k] = aa[5][6][k] = 0;  // a pair in box 5
  chkother2();
  trace::Close(trace::Debug);
  std::ifstream in(path, std::ios::binary);
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("■■　解法2開始 回数=1\n"), std::string::npos);
  EXPECT_NE(log.find("chkother2-1 1列 1(1,2) 2ｹ\n"), std::string::npos);
  EXPECT_NE(log.find("chkother2 5ﾌﾞﾛｯｸ 3(5,4) 2ｹ\n"), std::string::npos);
  std::remove(path.c_str());
}

TEST_F(Driver, StuckBoardEntersMethodThreeFromLevelTwo) {
  Empty(9);
  kailevel = 1;
  EXPECT_EQ(check(1), 0);
  EXPECT_EQ(kailevel, 2);
  EXPECT_EQ(check(2), 0);
  EXPECT_EQ(kailevel, 3);
  EXPECT_EQ(filledcount, 0);
}

TEST_F(Driver, ColumnValueWithoutPlaceIsAContradiction) {
  Empty(9);
  for (int y = 1; y <= 9; ++y) aa[1][y][5] = 0;
  msgflag = 1;
  EXPECT_EQ(check(0), 1);
  ASSERT_EQ(messages.size(), 1u);
  // The last place the scans found was value 4 of column 1 at row 9.
  EXPECT_EQ(messages[0], "check縦方向ｴﾗｰ s1==0 (1,9)=5");
}

TEST_F(Driver, MessagesOnlyWhileMsgflagIsSet) {
  Empty(9);
  for (int y = 1; y <= 9; ++y) aa[1][y][5] = 0;
  EXPECT_EQ(check(0), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Driver, ColourSubGridPassesOverAValueWithoutPlace) {
  Empty(9);
  vflags.karac = 2;
  for (int y = 1; y <= 9; ++y) aa[1][y][5] = 0;
  EXPECT_EQ(check(0), 0);
}

TEST_F(Driver, EmptyCellWithoutCandidateIsAContradiction) {
  Empty(9);
  for (int k = 1; k <= 9; ++k) aa[4][4][k] = 0;
  EXPECT_EQ(check(0), 1);
}

TEST_F(Driver, FullBoardBreakingARuleIsAContradiction) {
  const std::string& sol = Easy().solution;
  std::string bad = sol;
  std::swap(bad[0], bad[9]);  // (1,1) and (1,2) exchanged: rows 1 and 2 break
  solvedata::Load(bad);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      int v = aa[x][y][0];
      boxused[boxof(x, y)][v] = colused[x][v] = rowused[y][v] = 1;
    }
  filledcount = 81;
  EXPECT_EQ(check(3), 1);
  solvedata::Load(sol);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      int v = aa[x][y][0];
      boxused[boxof(x, y)][v] = colused[x][v] = rowused[y][v] = 1;
    }
  filledcount = 81;
  EXPECT_EQ(check(3), 9);
}

TEST_F(Driver, IrregularAndSumBoardsNeverEnterMethodTwo) {
  for (int variant = 0; variant < 2; ++variant) {
    Empty(9);
    if (variant == 0) vflags.groupc = 1;
    else vflags.wac = 1;
    kailevel = 1;
    EXPECT_EQ(check(3), 0);
    EXPECT_EQ(kailevel, 1) << variant;
  }
}

TEST_F(Driver, RefusedValueIsNeverOverwritten) {
  // (1,1) holds 5 from a placement that did not go through: its candidates
  // are still open. 7 has no other place in box 1.
  Empty(9);
  aa[1][1][0] = 5;
  aa2[1][1] = 5;
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y)
      if (x != 1 || y != 1) aa[x][y][7] = 0;
  EXPECT_EQ(check(0), 1);
  EXPECT_EQ(aa[1][1][0], 5);
  EXPECT_EQ(aa2[1][1], 5);
}

TEST_F(Driver, ChkotherColumnBandClearsTheRestOfTheBox) {
  Empty(9);
  for (int y = 4; y <= 9; ++y) ASSERT_EQ(change(1, y, y, 0), 0);
  EXPECT_EQ(chkother(), 1);
  // 1, 2 and 3 must go into column 1 of box 1.
  EXPECT_EQ(fixture::Candidates(2, 1), "456789");
  EXPECT_EQ(fixture::Candidates(3, 3), "456789");
  EXPECT_EQ(fixture::Candidates(1, 2), "123");
  EXPECT_EQ(fixture::Candidates(2, 4), "123789");  // outside box 1: only its own units
  EXPECT_EQ(chkother(), 0);                           // nothing left to clear
}

TEST_F(Driver, ChkotherUsesTheBoxShapeOfTheBoard) {
  // 6x6: boxes of 3 columns by 2 rows.
  Empty(6);
  ASSERT_EQ(boxw, 3);
  ASSERT_EQ(boxh, 2);
  for (int y = 3; y <= 6; ++y) ASSERT_EQ(change(1, y, y, 0), 0);
  EXPECT_EQ(chkother(), 1);
  EXPECT_EQ(fixture::Candidates(2, 1), "3456");
  EXPECT_EQ(fixture::Candidates(3, 2), "3456");
  EXPECT_EQ(fixture::Candidates(2, 3), "1256");  // row 3 is the next box: untouched by the rule
}

TEST_F(Driver, BoxReasoningOnlyWhereBoxesAreUnits) {
  Empty(9);
  vflags.taikakuc = 2;
  for (int y = 4; y <= 9; ++y) ASSERT_EQ(change(1, y, y, 0), 0);
  EXPECT_EQ(chkother(), 0);
  EXPECT_EQ(fixture::Candidates(2, 1), "123456789");
  aa[2][1][5] = 0;  // 5 of box 1 only in column 1... not a unit here
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y)
      if (x != 1) aa[x][y][5] = 0;
  EXPECT_EQ(aacheck(), 0);
}

// chkother on the masks clears what its scans of the cube clear, the flags
// left on placed cells included, on every kind of unit it takes.
TEST_F(Driver, ChkotherOnTheMasksClearsWhatItsScansClear) {
  // The cells the boxes reach, past the grid where they do not tile it.
  auto reach = [] { return NN + (boxw > boxh ? boxw : boxh); };
  auto cube = [&] {
    std::vector<int> c;
    for (int x = 1; x <= reach(); ++x)
      for (int y = 1; y <= reach(); ++y)
        for (int k = 0; k <= NN; ++k) c.push_back(aa[x][y][k]);
    return c;
  };
  auto restore = [&](const std::vector<int>& c) {
    size_t i = 0;
    for (int x = 1; x <= reach(); ++x)
      for (int y = 1; y <= reach(); ++y)
        for (int k = 0; k <= NN; ++k) aa[x][y][k] = c[i++];
  };
  // Both ways from the same cube; what the scans returned.
  auto both = [&](const std::string& name) {
    const std::vector<int> start = cube();
    const int scans = chkother();
    const std::vector<int> byScans = cube();
    restore(start);
    RebuildMasks();
    EXPECT_TRUE(masksLive) << name;
    const int masks = chkother();
    EXPECT_TRUE(MasksMatchCube()) << name;
    masksLive = false;
    EXPECT_EQ(masks, scans) << name;
    EXPECT_EQ(cube(), byScans) << name;
    return scans;
  };
  // Placed without clearing anything: the cell keeps its flags.
  auto bare = [](int x, int y, int v) { aa[x][y][0] = v; };
  struct Case {
    const char* name;
    int n;
    void (*set)(void (*bare)(int, int, int));
  };
  const Case cases[] = {
      {.name = "column band",
       .n = 9,
       .set = [](auto) {
         for (int y = 4; y <= 9; ++y) change(1, y, y, 0);
       }},
      {.name = "row band",
       .n = 9,
       .set = [](auto) {
         for (int x = 1; x <= 6; ++x) change(x, 5, x + 3, 0);
       }},
      {.name = "7x7 column band, boxes past the grid holding flags",
       .n = 7,
       .set = [](auto) {
         for (int y = 4; y <= 7; ++y) change(7, y, y, 0);
         aa[8][2][1] = 1;  // left by a larger board, which the masks do not follow
         cellcand[8][2] = 0;
       }},
      {.name = "6x6 column band",
       .n = 6,
       .set = [](auto) {
         for (int y = 3; y <= 6; ++y) change(4, y, y, 0);
       }},
      {.name = "box in one column",
       .n = 9,
       .set = [](auto) {
         for (int i = 0; i < 6; ++i) change(5 + i / 3, 4 + i % 3, i + 1, 0);
       }},
      {.name = "box in one row, flags on its placed cells",
       .n = 9,
       .set = [](auto put) {
         for (int i = 0; i < 6; ++i) put(7 + i % 3, 8 + i / 3, i + 2);
       }},
      {.name = "line bands, flags on placed cells",
       .n = 9,
       .set = [](auto put) {
         for (int y = 1; y <= 6; ++y) put(9, y, y);
         for (int x = 4; x <= 9; ++x) put(x, 2, x - 3);
         put(2, 3, 9);  // in the part of box 1 that row 2 clears
       }},
  };
  for (const Case& c : cases) {
    Empty(c.n);
    c.set(bare);
    EXPECT_EQ(both(c.name), 1) << c.name;
  }
  // Real boards where the single-value steps stop.
  std::vector<solvedata::Puzzle> all = solvedata::Read("qqwing_expert_200.txt");
  all.resize(60);
  const std::vector<solvedata::Puzzle> hard = solvedata::Read("hardest_sample.txt");
  all.insert(all.end(), hard.begin(), hard.begin() + 10);
  int cleared = 0;
  for (const auto& p : all) {
    SetUpPuzzle(p.line, false);
    check(0);
    cleared += both(p.line);
  }
  EXPECT_GE(cleared, 10);
}

TEST_F(Driver, Chkother2ClearsAPairFromTheOtherCells) {
  Empty(9);
  auto only = [](int x, int y, std::vector<int> keep) {
    for (int k = 1; k <= 9; ++k) aa[x][y][k] = 0;
    for (int k : keep) aa[x][y][k] = 1;
  };
  // Column 1: {1,2}, {1,2}, {1,2,3} at rows 1, 5, 9 (three boxes apart).
  only(1, 1, {1, 2});
  only(1, 5, {1, 2});
  only(1, 9, {1, 2, 3});
  EXPECT_EQ(chkother2(), 1);
  EXPECT_EQ(fixture::Candidates(1, 9), "3");
  EXPECT_EQ(fixture::Candidates(1, 3), "3456789");
  EXPECT_EQ(fixture::Candidates(1, 1), "12");
  EXPECT_EQ(fixture::Candidates(1, 5), "12");
  EXPECT_EQ(fixture::Candidates(2, 1), "123456789");  // row 1 has no pair
}

TEST_F(Driver, Chkother2BoxesFollowTheBoxShape) {
  // 6x6, boxes 3 wide and 2 high: (1,1) and (3,2) share a box but not a
  // 2x2 square of the band count.
  Empty(6);
  for (int k = 3; k <= 6; ++k) aa[1][1][k] = aa[3][2][k] = 0;
  EXPECT_EQ(chkother2(), 1);
  EXPECT_EQ(fixture::Candidates(2, 2), "3456");
  EXPECT_EQ(fixture::Candidates(3, 1), "3456");
  EXPECT_EQ(fixture::Candidates(4, 1), "123456");  // next box
}

TEST_F(Driver, AacheckPointsAlongTheColumn) {
  Empty(9);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y)
      if (x != 2) aa[x][y][5] = 0;
  // 5 of box 1 lies in its second column: six cells below lose it.
  EXPECT_EQ(aacheck(), 6);
  for (int y = 4; y <= 9; ++y) EXPECT_EQ(aa[2][y][5], 0) << y;
  EXPECT_EQ(aa[2][2][5], 1);
  EXPECT_EQ(aa[1][5][5], 1);
}

// Soundness on real puzzles: after any pass, the solution's value is still
// open in every empty cell and every placed value is the solution's.
void ExpectSound(const std::vector<int>& sol, const char* what) {
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      int s = sol[(y - 1) * NN + (x - 1)];
      bool ok = aa[x][y][0] != 0 ? aa[x][y][0] == s : aa[x][y][s] == 1;
      if (!ok) {
        ADD_FAILURE() << what << " lost " << s << " at (" << x << "," << y << "), cell holds " << aa[x][y][0];
        return;
      }
    }
}

TEST_F(Driver, NoPassRemovesTheSolutionsCandidate) {
  std::vector<solvedata::Puzzle> all = solvedata::Read("qqwing_expert_200.txt");
  std::vector<solvedata::Puzzle> top = solvedata::Read("top1465_sample.txt");
  all.insert(all.end(), top.begin(), top.begin() + 5);
  std::vector<solvedata::Puzzle> hard = solvedata::Read("hardest_sample.txt");
  all.insert(all.end(), hard.begin(), hard.begin() + 1);  // slow for the brute-force counter
  int checked = 0;
  for (const auto& p : all) {
    SetUpPuzzle(p.line, false);
    // The known solution: the brute-force counter's, or for half of the
    // qqwing puzzles qqwing's own (the counter is slow under the sanitizers).
    brute::Result b;
    if (p.solution.empty() || checked % 2 == 0) {
      b = brute::Count(solvedata::Spec(p.line), 2);
      ASSERT_EQ(b.count, 1) << p.line;
      if (!p.solution.empty()) {
        ASSERT_EQ(b.first, solvedata::Values(p.solution));
      }
    } else {
      b.count = 1;
      b.first = solvedata::Values(p.solution);
    }
    int r = check(0);
    ASSERT_NE(r, 1) << p.line;
    ExpectSound(b.first, "singles");
    chkother();
    ExpectSound(b.first, "chkother");
    chkother2();
    ExpectSound(b.first, "chkother2");
    aacheck();
    ExpectSound(b.first, "aacheck");
    if (checked++ % 4 == 0) {  // the subset passes are slow under the sanitizers
      r = check(2);
      ASSERT_NE(r, 1) << p.line;
      ExpectSound(b.first, "check(2)");
    }
  }
  EXPECT_GE(checked, 206);  // a few hundred real puzzles
}

}  // namespace
