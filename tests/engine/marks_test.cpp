#include "engine/marks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/trace.h"
#include "support/fixture.h"

namespace {

class Marks : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetAll();
    ResetMarks();
  }
  void TearDown() override {
    ui::SetMessageBoxFn(nullptr);
    trace::CloseAll();
  }
  // An empty n x n board, every candidate open.
  void Empty(int n) {
    fixture::SetValues(std::vector<std::string>(n, std::string(n, '.')));
    fixture::OpenCandidates();
  }
  // Leaves exactly the listed candidates open in an empty cell.
  static void Cands(int x, int y, const std::string& values) {
    aa[x][y][0] = 0;
    for (int k = 1; k <= NN; ++k) aa[x][y][k] = 0;
    for (char c : values) aa[x][y][fixture::CharValue(c)] = 1;
  }
  // A cell holding a value, its candidates closed as a placement leaves them.
  static void Hold(int x, int y, int v) {
    for (int k = 1; k <= NN; ++k) aa[x][y][k] = 0;
    aa[x][y][0] = v;
    aa2[x][y] = v;
  }
  static std::string C(int x, int y) { return fixture::Candidates(x, y); }
  // Records message box texts.
  std::vector<std::string> boxes;
  void RecordBoxes() {
    ui::SetMessageBoxFn([this](const std::string& text, const std::string&, ui::Buttons) {
      boxes.push_back(text);
      return ui::Answer::Ok;
    });
  }
};

// Debug log captured in a temporary file for the duration of a test.
class DebugLog {
 public:
  DebugLog() : path_(std::filesystem::temp_directory_path() / ("vorlan_marks_" + std::to_string(::getpid()))) {
    trace::Open(trace::Debug, path_.string());
  }
  ~DebugLog() {
    trace::Close(trace::Debug);
    std::filesystem::remove(path_);
  }
  std::string Text() {
    trace::Flush(trace::Debug);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  std::filesystem::path path_;
};

// ---- kohominmax ----

TEST_F(Marks, KohominmaxReadsValueOrCandidateBounds) {
  Empty(9);
  Cands(2, 2, "358");
  Hold(3, 3, 6);
  Cands(4, 4, "");
  EXPECT_EQ(kohominmax(2, 2, 1), 3);
  EXPECT_EQ(kohominmax(2, 2, 2), 8);
  EXPECT_EQ(kohominmax(2, 2, 3), 0);
  EXPECT_EQ(kohominmax(3, 3, 1), 6);
  EXPECT_EQ(kohominmax(3, 3, 2), 6);
  EXPECT_EQ(kohominmax(4, 4, 1), 0);
  EXPECT_EQ(kohominmax(4, 4, 2), 0);
}

// ---- checkminmax ----

TEST_F(Marks, CheckminmaxBoundsFromEachSide) {
  // The cell (2,2) of a 4x4 board against a neighbour holding a value, for
  // every side and both inequality directions.
  struct Case {
    const char* mark;  // fixture mark notation
    int nx, ny, held;
    const char* left;  // candidates left in (2,2)
  };
  const Case cases[] = {
      {.mark = "2,2>11", .nx = 3, .ny = 2, .held = 3, .left = "12"},  // (2,2) < right neighbour 3
      {.mark = "2,2>12", .nx = 3, .ny = 2, .held = 2, .left = "34"},  // (2,2) > right neighbour 2
      {.mark = "1,2>11", .nx = 1, .ny = 2, .held = 2, .left = "34"},  // left neighbour 2 < (2,2)
      {.mark = "1,2>12", .nx = 1, .ny = 2, .held = 3, .left = "12"},  // left neighbour 3 > (2,2)
      {.mark = "2,2v11", .nx = 2, .ny = 3, .held = 3, .left = "12"},  // (2,2) < neighbour below
      {.mark = "2,2v12", .nx = 2, .ny = 3, .held = 2, .left = "34"},
      {.mark = "2,1v11", .nx = 2, .ny = 1, .held = 2, .left = "34"},  // neighbour above < (2,2)
      {.mark = "2,1v12", .nx = 2, .ny = 1, .held = 3, .left = "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    fixture::ResetAll();
    Empty(4);
    fixture::SetMarks({c.mark});
    Hold(c.nx, c.ny, c.held);
    EXPECT_EQ(checkminmax(), 1);
    EXPECT_EQ(C(2, 2), c.left);
    EXPECT_EQ(checkminmax(), 0);
  }
}

TEST_F(Marks, CheckminmaxRepeatsUntilNothingChanges) {
  Empty(4);
  fixture::SetMarks({"1,1>11", "2,1>11"});
  Cands(1, 1, "124");
  Cands(2, 1, "124");
  Hold(3, 1, 3);
  EXPECT_EQ(checkminmax(), 1);
  EXPECT_EQ(C(1, 1), "1");
  EXPECT_EQ(C(2, 1), "2");
}

TEST_F(Marks, CheckminmaxNeighbourWithoutCandidatesGivesBoundZero) {
  Empty(4);
  fixture::SetMarks({"1,1>11", "1,2>12", "1,3>11"});
  Cands(2, 1, "");
  Cands(2, 2, "");
  Cands(2, 3, "");
  Hold(1, 3, 2);  // a held value must survive a bound of 0
  checkminmax();
  EXPECT_EQ(C(1, 1), "");      // smaller than nothing
  EXPECT_EQ(C(1, 2), "1234");  // larger than nothing
  EXPECT_EQ(aa[1][3][0], 2);
  EXPECT_EQ(aa[1][1][0], 0);
}

TEST_F(Marks, CheckminmaxIgnoresConsecutiveMarks) {
  Empty(4);
  vflags.renfudoc = 1;
  fixture::SetMarks({"1,1>10"});
  Hold(2, 1, 2);
  EXPECT_EQ(checkminmax(), 0);
  EXPECT_EQ(C(1, 1), "1234");
}

TEST_F(Marks, CheckminmaxWritesItsTraceLine) {
  DebugLog log;
  Empty(4);
  fixture::SetMarks({"1,1>11"});
  Hold(2, 1, 3);
  checkminmax();
  EXPECT_EQ(log.Text(), "checkminmax右2( 1, 1) k=3\ncheckminmax右2( 1, 1) k=4\n");
}

// ---- renzokukuhaku ----

TEST_F(Marks, RenzokukuhakuFillsARunWhoseUnionMatchesItsLength) {
  Empty(9);
  vflags.fudoc = 1;
  fixture::SetMarks({"2,4>11", "3,4>11", "4,4>12"});
  Cands(2, 4, "25");
  Cands(3, 4, "57");
  Cands(4, 4, "27");
  EXPECT_EQ(renzokukuhaku(), 1);
  EXPECT_EQ(aa2[2][4], 2);
  EXPECT_EQ(aa2[3][4], 5);
  EXPECT_EQ(aa2[4][4], 7);
  EXPECT_EQ(aa[4][4][0], 7);
  // Placed through change: the row lost those values elsewhere.
  EXPECT_EQ(C(8, 4), "134689");
  EXPECT_EQ(SolveStepCount, 3);
}

TEST_F(Marks, RenzokukuhakuRunEndsBeforeACellWithoutRightMark) {
  Empty(9);
  vflags.fudoc = 1;
  fixture::SetMarks({"2,4>11", "3,4>11"});
  Cands(2, 4, "25");
  Cands(3, 4, "25");
  Cands(4, 4, "7");
  EXPECT_EQ(renzokukuhaku(), 1);
  EXPECT_EQ(aa2[2][4], 2);
  EXPECT_EQ(aa2[3][4], 5);
  EXPECT_EQ(aa[4][4][0], 0);  // not part of the run
}

TEST_F(Marks, RenzokukuhakuColumnFallingRun) {
  Empty(6);
  vflags.fudoc = 1;
  fixture::SetMarks({"5,1v12", "5,2v12", "5,3v11"});
  Cands(5, 1, "46");
  Cands(5, 2, "24");
  Cands(5, 3, "26");
  EXPECT_EQ(renzokukuhaku(), 1);
  EXPECT_EQ(aa2[5][1], 6);
  EXPECT_EQ(aa2[5][2], 4);
  EXPECT_EQ(aa2[5][3], 2);
}

TEST_F(Marks, RenzokukuhakuLeavesLooseOrConsecutiveRuns) {
  Empty(9);
  vflags.fudoc = 1;
  fixture::SetMarks({"2,4>11", "3,4>11", "4,4>12"});
  Cands(2, 4, "25");
  Cands(3, 4, "58");
  Cands(4, 4, "27");
  EXPECT_EQ(renzokukuhaku(), 0);  // four values for three cells
  EXPECT_EQ(aa[2][4][0], 0);

  fixture::ResetAll();
  Empty(9);
  vflags.renfudoc = 1;
  fixture::SetMarks({"1,1>10", "2,1>10", "1,1v10", "1,2v10"});
  Cands(1, 1, "12");
  Cands(2, 1, "12");
  Cands(1, 2, "12");
  EXPECT_EQ(renzokukuhaku(), 0);
  EXPECT_EQ(SolveStepCount, 0);
}

TEST_F(Marks, RenzokukuhakuTraceLine) {
  DebugLog log;
  Empty(4);
  vflags.fudoc = 1;
  fixture::SetMarks({"1,2>11", "2,2>12"});
  Cands(1, 2, "13");
  Cands(2, 2, "3");
  renzokukuhaku();
  std::string t = log.Text();
  EXPECT_NE(t.find("change 連続空白ﾏｽと残り可能数が同じ　横( 1, 2)=1 kata=11\n"), std::string::npos) << t;
  EXPECT_NE(t.find("change 連続空白ﾏｽと残り可能数が同じ　横( 2, 2)=3 kata=11\n"), std::string::npos) << t;
}

// ---- renzokuflag ----

TEST_F(Marks, RenzokuflagNarrowsRisingAndFallingRuns) {
  Empty(6);
  vflags.fudoc = 1;
  // Row 1: rising run of three over {1..6}; row 2: falling run of three.
  fixture::SetMarks({"1,1>11", "2,1>11", "3,1>12", "1,2>12", "2,2>12", "3,2>11"});
  EXPECT_EQ(renzokuflag(), 0);
  EXPECT_EQ(C(1, 1), "1234");
  EXPECT_EQ(C(2, 1), "2345");
  EXPECT_EQ(C(3, 1), "3456");
  EXPECT_EQ(C(1, 2), "3456");
  EXPECT_EQ(C(2, 2), "2345");
  EXPECT_EQ(C(3, 2), "1234");
  EXPECT_EQ(C(4, 1), "123456");  // outside the runs
}

TEST_F(Marks, RenzokuflagTraceCodes) {
  DebugLog log;
  Empty(4);
  vflags.fudoc = 1;
  fixture::SetMarks({"1,1>11", "2,1>12", "4,1v12", "4,2v12"});
  renzokuflag();
  std::string t = log.Text();
  // Row run (1,1) < (2,1): the first cell loses 4 from above, the second 1 from below.
  EXPECT_NE(t.find("change 連続空白ﾏｽでﾌﾗｸﾞ減　横( 1, 1)=4 kata=51\n"), std::string::npos) << t;
  EXPECT_NE(t.find("change 連続空白ﾏｽでﾌﾗｸﾞ減　横( 2, 1)=1 kata=52\n"), std::string::npos) << t;
  // Column (4,1) > (4,2); (4,3) has no mark below and ends the run unjoined.
  EXPECT_NE(t.find("change 連続空白ﾏｽでﾌﾗｸﾞ減　縦( 4, 1)=1 kata=64\n"), std::string::npos) << t;
  EXPECT_NE(t.find("change 連続空白ﾏｽでﾌﾗｸﾞ減　縦( 4, 2)=4 kata=63\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("縦( 4, 3)"), std::string::npos) << t;
}

TEST_F(Marks, RenzokuflagSkipsARunWithoutCandidates) {
  Empty(6);
  vflags.fudoc = 1;
  fixture::SetMarks({"1,1>11", "2,1>11"});
  Cands(1, 1, "");
  Cands(2, 1, "");
  EXPECT_EQ(renzokuflag(), 0);
  EXPECT_EQ(aa[1][1][0], 0);
  EXPECT_EQ(aa[2][1][0], 0);
}

// ---- minmaxichi ----

TEST_F(Marks, MinmaxichiPutsTheLargestOnTheOnlyPeak) {
  Empty(4);
  vflags.fudoc = 1;
  fixture::SetMarks({"1,1>11", "2,1>11", "3,1>12"});  // a < b < c > d
  EXPECT_EQ(minmaxichi(), 1);
  EXPECT_EQ(aa2[3][1], 4);
  EXPECT_EQ(SolveStepCount, 1);  // two ends could hold the smallest
}

TEST_F(Marks, MinmaxichiPutsTheSmallestInTheOnlyValley) {
  Empty(4);
  vflags.fudoc = 1;
  fixture::SetMarks({"1,1>12", "2,1>11", "3,1>11"});  // a > b < c < d
  EXPECT_EQ(minmaxichi(), 1);
  EXPECT_EQ(aa2[2][1], 1);
  EXPECT_EQ(SolveStepCount, 1);  // peaks at a and d: no place for 4
}

TEST_F(Marks, MinmaxichiColumnWithPlacedCellsAround) {
  Empty(5);
  vflags.fudoc = 1;
  change(2, 1, 5, 0);
  change(2, 5, 1, 0);
  fixture::SetMarks({"2,2v12", "2,3v11"});  // b > c < d
  ASSERT_EQ(C(2, 2), "234");
  EXPECT_EQ(minmaxichi(), 1);
  EXPECT_EQ(aa2[2][3], 2);
}

TEST_F(Marks, MinmaxichiLeavesLinesWhoseMissingValuesMayLieElsewhere) {
  // Each row has a solution the naive placement would rule out.
  struct Case {
    const char* name;
    std::vector<std::string> marks;
    std::vector<std::string> row;  // '.' empty
  };
  const Case cases[] = {
      // 4,1,2,3: the 4 sits in the unmarked empty cell before the segment.
      {"empty cell before", {"2,1>11"}, {"...."}},
      // 1,2,4,3: b and c are not compared.
      {"unmarked pair", {"1,1>11"}, {"...."}},
      // 2,3,1,4 with the 1 given: two stretches of empty cells.
      {"held cell between", {"1,1>11"}, {"..1."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::ResetAll();
    Empty(4);
    vflags.fudoc = 1;
    fixture::SetMarks(c.marks);
    for (int x = 1; x <= 4; ++x)
      if (c.row[0][x - 1] != '.') change(x, 1, c.row[0][x - 1] - '0', 0);
    int before = SolveStepCount;
    EXPECT_EQ(minmaxichi(), 0);
    EXPECT_EQ(SolveStepCount, before);
  }
}

TEST_F(Marks, MinmaxichiTraceLines) {
  DebugLog log;
  Empty(4);
  vflags.fudoc = 1;
  fixture::SetMarks({"3,1v12", "3,2v11", "3,3v11"});
  minmaxichi();
  std::string t = log.Text();
  EXPECT_NE(t.find("change /最小値位置が決まる　縦( 3, 2)=1 kata=32\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("最大値"), std::string::npos) << t;
}

// ---- wachk ----

TEST_F(Marks, WachkSumTen) {
  Empty(9);
  vflags.wac = 1;
  fixture::SetMarks({"4,4>10"});
  Cands(5, 4, "12378");
  EXPECT_EQ(wachk(), 1);
  // 5 would equal its partner; 1, 4, 5, 6 lack their partner 9, 6, 5, 4.
  EXPECT_EQ(C(4, 4), "23789");
  EXPECT_EQ(C(5, 4), "12378");  // each still has its partner
}

TEST_F(Marks, WachkSmallSumAcrossTheBelowEdgeAndItsGuards) {
  Empty(9);
  vflags.wac = 1;
  fixture::SetMarks({"6,6v4"});
  EXPECT_EQ(wachk(), 1);
  EXPECT_EQ(C(6, 6), "13");
  EXPECT_EQ(C(6, 7), "13");

  fixture::ResetAll();
  Empty(9);
  fixture::SetMarks({"6,6v4"});
  EXPECT_EQ(wachk(), 0);  // not a sum board
  EXPECT_EQ(C(6, 6), "123456789");

  fixture::ResetAll();
  Empty(9);
  vflags.wac = 1;
  fixture::SetMarks({"6,6v4"});
  Hold(6, 7, 1);
  EXPECT_EQ(wachk(), 0);  // the partner already holds its value
}

// ---- checkcupsel ----

TEST_F(Marks, CheckcupselPartnerTakesTheOtherParity) {
  Empty(9);
  vflags.cupselc = 1;
  cupselp[3][3] = 1;  // (3,3)-(4,3)
  cupselp[6][6] = 2;  // (6,6)-(6,7)
  Cands(3, 3, "248");
  Cands(6, 7, "579");
  EXPECT_EQ(checkcupsel(), 1);
  EXPECT_EQ(C(4, 3), "13579");
  EXPECT_EQ(C(6, 6), "2468");
  EXPECT_EQ(checkcupsel(), 0);
}

TEST_F(Marks, CheckcupselWaitsWhileACellHoldsAValue) {
  Empty(9);
  vflags.cupselc = 1;
  cupselp[3][3] = 1;
  cupselp[9][9] = 1;  // partner outside the grid
  Hold(3, 3, 4);
  Cands(9, 9, "2");
  EXPECT_EQ(checkcupsel(), 0);
  EXPECT_EQ(C(4, 3), "123456789");
}

// ---- guususet ----

TEST_F(Marks, GuususetKeepsEachCellsParity) {
  Empty(6);
  guusu[1][1] = 1;
  guusu[2][1] = 0;
  guusu[3][1] = -1;
  guususet();
  EXPECT_EQ(C(1, 1), "246");
  EXPECT_EQ(C(2, 1), "135");
  EXPECT_EQ(C(3, 1), "123456");
}

// ---- run tables and markget ----

TEST_F(Marks, RenzokurunFindsRunsOfTheBoardsMark) {
  Empty(6);
  vflags.renzokuc = 1;
  fixture::SetMarks({"2,3>10", "3,3>10", "4,3>11", "5,2v10", "5,3v10", "5,4v10"});
  renzokurun();
  EXPECT_EQ(runmark, markcons);
  for (int x = 2; x <= 4; ++x) {
    EXPECT_EQ(runh[x][3].first, 2);
    EXPECT_EQ(runh[x][3].last, 4);
  }
  EXPECT_EQ(runh[5][3].first, 0);  // joined by an inequality only
  EXPECT_EQ(runh[1][3].last, 0);
  EXPECT_EQ(runv[5][2].first, 2);
  EXPECT_EQ(runv[5][5].last, 5);
  EXPECT_EQ(runv[5][1].first, 0);
  EXPECT_EQ(runv[2][3].first, 0);

  vflags = VariantFlags{};
  vflags.jointc = 1;
  renzokurun();
  EXPECT_EQ(runmark, 1);
  EXPECT_EQ(runh[3][3].first, 0);  // marks 10 link nothing on joint boards
}

TEST_F(Marks, MarkgetDirectionsAndEdges) {
  Empty(4);
  vflags.renzokuc = 1;
  renzokurun();
  fixture::SetMarks({"2,1v10", "2,2>10", "2,2v10", "1,2>10"});
  EXPECT_EQ(markget(2, 2, 1), 1);
  EXPECT_EQ(markget(2, 2, 2), 1);
  EXPECT_EQ(markget(2, 2, 3), 1);
  EXPECT_EQ(markget(2, 2, 4), 1);
  EXPECT_EQ(markget(3, 3, 1), 0);
  EXPECT_EQ(markget(2, 2, 5), 0);
  EXPECT_EQ(markget(2, 1, 1), -1);
  EXPECT_EQ(markget(4, 2, 2), -1);
  EXPECT_EQ(markget(2, 4, 3), -1);
  EXPECT_EQ(markget(1, 2, 4), -1);
  fixture::SetMarks({"3,3>11"});
  EXPECT_EQ(markget(3, 3, 2), -1);  // an inequality does not say "not consecutive"
}

// ---- checktaikaku ----

TEST_F(Marks, ChecktaikakuThroughEachDiagonal) {
  struct Case {
    const char* name;
    int dx, dy;  // diagonal holding 5 relative to (3,3)
    const char* mark;
  };
  // The cell beside (3,3) towards the diagonal is joined to (3,3) only.
  const Case cases[] = {
      {"upper right", 4, 2, "3,3>10"},
      {"lower right", 4, 4, "3,3>10"},
      {"upper left", 2, 2, "2,3>10"},
      {"lower left", 2, 4, "2,3>10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::ResetAll();
    Empty(6);
    vflags.renzokuc = 1;
    fixture::SetMarks({c.mark});
    Hold(c.dx, c.dy, 5);
    EXPECT_EQ(checktaikaku(), 1);
    EXPECT_EQ(C(3, 3), "12346");
    EXPECT_EQ(checktaikaku(), 0);
  }
}

TEST_F(Marks, ChecktaikakuNeedsExactlyOneMarkedEdgeOnAPath) {
  Empty(6);
  vflags.renzokuc = 1;
  Hold(4, 2, 5);
  // Both edges of the path through (4,3) marked; neither of the path through (3,2).
  fixture::SetMarks({"3,3>10", "4,2v10"});
  checktaikaku();
  EXPECT_EQ(C(3, 3), "123456");
  EXPECT_EQ(C(5, 3), "12346");  // its path through (4,3) has one marked edge
}

TEST_F(Marks, ChecktaikakuTreatsInequalityEdgesAsUnknown) {
  Empty(6);
  vflags.renfudoc = 1;
  Hold(4, 2, 5);
  // (3,3)-(4,3) consecutive, (4,3) below 5 by an inequality: (4,3) may be 4
  // and (3,3) 5 is still possible; the other path is all inequalities.
  fixture::SetMarks({"3,3>10", "4,2v12", "3,2>11", "3,2v11"});
  EXPECT_EQ(checktaikaku(), 0);
  EXPECT_EQ(C(3, 3), "123456");
}

TEST_F(Marks, ChecktaikakuTraceLine) {
  DebugLog log;
  Empty(6);
  vflags.jointc = 1;
  fixture::SetMarks({"3,3>1"});
  Hold(4, 4, 2);
  checktaikaku();
  EXPECT_EQ(log.Text(), "checktaikaku右下( 3, 3) k=2\n");
}

// ---- checkNojoint ----

TEST_F(Marks, CheckNojointAcrossUnmarkedEdges) {
  Empty(9);
  vflags.renzokuc = 1;
  Cands(5, 6, "45");  // below (5,5), no mark
  Cands(2, 2, "46");  // right of (1,2), not consecutive values
  Cands(8, 8, "45");  // right of (7,8), marked
  fixture::SetMarks({"7,8>10"});
  EXPECT_EQ(checkNojoint(), 1);
  EXPECT_EQ(C(5, 5), "1236789");
  EXPECT_EQ(C(5, 7), "1236789");
  EXPECT_EQ(C(4, 6), "1236789");
  EXPECT_EQ(C(1, 2), "123456789");
  EXPECT_EQ(C(7, 8), "123456789");
  EXPECT_EQ(C(9, 8), "1236789");  // its left edge to (8,8) is unmarked
}

TEST_F(Marks, CheckNojointLeavesInequalityEdgesAlone) {
  Empty(6);
  vflags.renzokuc = 1;
  fixture::SetMarks({"1,1>12"});
  Cands(2, 1, "45");
  Cands(1, 2, "6");
  checkNojoint();
  EXPECT_EQ(C(1, 1), "123456");
}

TEST_F(Marks, CheckNojointTraceLine) {
  DebugLog log;
  Empty(4);
  vflags.jointc = 1;
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) Hold(x, y, 1);
  Cands(1, 1, "1234");
  Cands(2, 1, "34");
  checkNojoint();
  EXPECT_EQ(log.Text(), "checkNojoint (x,y)=(1,1) 方向=0,否定数値w1=3,w2=4)\n");
}

// ---- checkrenketu ----

TEST_F(Marks, CheckrenketuMiddleOfARunBetweenThreeAndFive) {
  Empty(9);
  vflags.renzokuc = 1;
  fixture::SetMarks({"2,5>10", "3,5>10"});
  renzokurun();
  Hold(2, 5, 3);
  Hold(4, 5, 5);
  EXPECT_EQ(checkrenketu(), 1);
  EXPECT_EQ(C(3, 5), "4");
}

TEST_F(Marks, CheckrenketuVerticalRunAtTheEdge) {
  Empty(6);
  vflags.renzokuc = 1;
  fixture::SetMarks({"1,1v10", "1,2v10", "1,3v10"});  // four cells down from the top
  renzokurun();
  Hold(1, 4, 6);
  checkrenketu();
  EXPECT_EQ(C(1, 1), "3");
  EXPECT_EQ(C(1, 2), "4");
  EXPECT_EQ(C(1, 3), "5");
}

// ---- joint chains ----

TEST_F(Marks, JointChainListsEachCellsChainEndToEnd) {
  Empty(9);
  vflags.jointc = 1;
  // (1,1)-(2,1)-(2,2) turning a corner inside box 1; (3,1)-(4,1) crosses a box border.
  fixture::SetMarks({"1,1>1", "2,1v1", "3,1>1"});
  jointfirst2();
  JointSpan mid = jointpos[2][1];
  ASSERT_EQ(mid.last - mid.first, 2);
  EXPECT_EQ(mid.own, mid.first + 1);
  const CellXY& a = jointlist[mid.first];
  const CellXY& b = jointlist[mid.last];
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.y, 1);
  EXPECT_EQ(b.x, 2);
  EXPECT_EQ(b.y, 2);
  JointSpan end = jointpos[2][2];
  EXPECT_EQ(end.own, end.first);
  EXPECT_EQ(jointlist[end.last].x, 1);
  EXPECT_EQ(jointlist[end.last].y, 1);
  EXPECT_EQ(jointpos[3][1].last, 0);
  EXPECT_EQ(jointpos[4][1].last, 0);
}

TEST_F(Marks, JointChainTraceAndNoChainsWithoutBoxes) {
  DebugLog log;
  Empty(9);
  vflags.jointc = 1;
  fixture::SetMarks({"1,1>1"});
  jointfirst2();
  EXPECT_EQ(log.Text(),
            "jointfirst2 ( 1, 1)=Number( 1- 2) 1(1,1)-2(2,1)\n"
            "jointfirst2 ( 2, 1)=Number( 3- 4) 3(2,1)-4(1,1)\n");
  vflags.groupc = 1;  // irregular blocks: the boxes are no units
  jointfirst2();
  EXPECT_EQ(jointpos[1][1].last, 0);
  EXPECT_EQ(jointlist.size(), 1u);
}

TEST_F(Marks, Checkrenketu2TestsACornerChainAsOneLine) {
  Empty(9);
  vflags.jointc = 1;
  fixture::SetMarks({"1,1>1", "2,1v1"});
  jointfirst2();
  Hold(1, 1, 5);
  EXPECT_EQ(checkrenketu2(), 1);
  EXPECT_EQ(C(2, 2), "37");
  EXPECT_EQ(C(2, 1), "46");
}

TEST_F(Marks, JointChainsLongerThanTenCells) {
  // A snake through every cell of each 4x4 box of a 16x16 board.
  Empty(16);
  vflags.jointc = 1;
  std::vector<std::string> marks;
  for (int bx = 0; bx < 4; ++bx)
    for (int by = 0; by < 4; ++by)
      for (int r = 0; r < 4; ++r) {
        int y = by * 4 + r + 1;
        for (int c = 0; c < 3; ++c) marks.push_back(std::to_string(bx * 4 + c + 1) + "," + std::to_string(y) + ">1");
        if (r < 3) {
          int x = bx * 4 + (r % 2 == 0 ? 4 : 1);
          marks.push_back(std::to_string(x) + "," + std::to_string(y) + "v1");
        }
      }
  fixture::SetMarks(marks);
  RecordBoxes();
  jointfirst2();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(jointlist.size(), 1u + 16 * 16 * 16);
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 16; ++y) ASSERT_EQ(jointpos[x][y].last - jointpos[x][y].first, 15) << x << "," << y;
  // The snake of box 1 starts at (1,1) and ends at (1,4): 1 there forces 16 at the other end.
  Hold(1, 1, 1);
  checkrenketu2();
  EXPECT_EQ(C(1, 4), "g");
  EXPECT_EQ(C(4, 1), "4");
}

TEST_F(Marks, JointChainErrorsShowTheirMessage) {
  Empty(9);
  vflags.jointc = 1;
  RecordBoxes();
  // (2,2) has three links inside box 1.
  fixture::SetMarks({"1,2>1", "2,2>1", "2,2v1"});
  jointfirst2();
  ASSERT_EQ(boxes.size(), 2u);
  // (1,2) walks into (2,2), which goes on two ways.
  EXPECT_EQ(boxes[0], "saikiren ｴﾗｰ kosu>1 (i,j)=(2,2)");
  EXPECT_EQ(boxes[1], "jointfirst2 ｴﾗｰ kosu>2 (i,j)=(2,2)");
  EXPECT_EQ(jointpos[2][3].last, 0);  // cells after the error stay unlinked
}

// ---- checkminmax3 ----

TEST_F(Marks, Checkminmax3NeighbourHoldingSeven) {
  Empty(9);
  vflags.jointc = 1;
  fixture::SetMarks({"4,4v1"});
  Hold(4, 5, 7);
  EXPECT_EQ(checkminmax3(), 1);
  EXPECT_EQ(C(4, 4), "678");
  EXPECT_EQ(checkminmax3(), 0);
}

TEST_F(Marks, Checkminmax3ChainsBoundsUntilStable) {
  Empty(9);
  vflags.jointc = 1;
  fixture::SetMarks({"1,1>1", "2,1>1", "3,1>1"});
  Hold(1, 1, 1);
  EXPECT_EQ(checkminmax3(), 1);
  EXPECT_EQ(C(2, 1), "12");
  EXPECT_EQ(C(3, 1), "123");
  EXPECT_EQ(C(4, 1), "1234");
}

}  // namespace
