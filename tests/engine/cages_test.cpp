#include "engine/cages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "cage_puzzles.h"
#include "engine/rulechk.h"
#include "engine/solve.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "support/fixture.h"

namespace {

class Cages : public ::testing::Test {
 protected:
  std::vector<std::string> messages;
  std::string logpath;

  void SetUp() override {
    fixture::ResetAll();
    ResetCages();
    ui::SetMessageBoxFn([this](const std::string& text, const std::string&, ui::Buttons) {
      messages.push_back(text);
      return ui::Answer::Ok;
    });
  }
  void TearDown() override {
    ui::SetMessageBoxFn(nullptr);
    trace::Close(trace::Debug);
    if (!logpath.empty()) std::remove(logpath.c_str());
  }

  // A board of the given regions with totals at the named cells.
  void Board(const std::vector<std::string>& regions, int groupc) {
    NN = NX = NY = static_cast<int>(regions.size());
    NX = static_cast<int>(regions[0].size());
    SetBoxGeometry();
    vflags.groupc = groupc;
    fixture::SetRegions(regions);
  }

  void OpenLog() {
    logpath = fixture::TempPath("cages_debug.txt");
    ASSERT_TRUE(trace::Open(trace::Debug, logpath));
  }
  std::string Log() {
    trace::Flush(trace::Debug);
    std::ifstream in(logpath);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  static std::vector<std::pair<int, int>> Cells(int g) {
    std::vector<std::pair<int, int>> v;
    for (int i = groupfirst[g]; i <= grouplast[g]; ++i) v.push_back({toshixy[i].x, toshixy[i].y});
    return v;
  }
  static std::string Ops() {
    std::string s;
    for (int g = 1; g <= groupn; ++g) s += (groupop[g].empty() ? std::string("_") : groupop[g]);
    return s;
  }
};

using CellList = std::vector<std::pair<int, int>>;

TEST_F(Cages, OpenBoardIsOneGroupInRepeatedScanOrder) {
  Board({"...", "...", "..."}, 1);
  ASSERT_EQ(groupchk(), 1);
  EXPECT_EQ(groupn, 1);
  // Scans in row order: a cell that joins is expanded later in the same scan.
  EXPECT_EQ(Cells(1), (CellList{{1, 1}, {2, 1}, {1, 2}, {3, 1}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(groupfirst[1], 0);
  EXPECT_EQ(grouplast[1], 8);
  EXPECT_EQ(groupsize[1], 9);
}

TEST_F(Cages, CellsAboveTheScanJoinInALaterScan) {
  Board({"aba", "aba", "aaa"}, 1);
  ASSERT_EQ(groupchk(), 1);
  ASSERT_EQ(groupn, 2);
  EXPECT_EQ(Cells(1), (CellList{{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}}));
  EXPECT_EQ(Cells(2), (CellList{{2, 1}, {2, 2}}));
  EXPECT_EQ(groupfirst[2], 7);
  EXPECT_EQ(grouplast[2], 8);
  EXPECT_EQ(groupof[3][1], 1);
  EXPECT_EQ(groupof[2][2], 2);
}

TEST_F(Cages, CornerTouchSeparatesAndMarkCodesDoNot) {
  Board({"ab", "ba"}, 1);
  ASSERT_EQ(groupchk(), 1);
  EXPECT_EQ(groupn, 4);
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(groupsize[g], 1);
  // A mark code is no wall.
  fixture::ResetAll();
  Board({"..", ".."}, 1);
  WallRight(1, 1) = 10;
  WallBelow(1, 1) = 11;
  ASSERT_EQ(groupchk(), 1);
  EXPECT_EQ(groupn, 1);
}

TEST_F(Cages, KillerTotalsStraightFlagsAndNoOperators) {
  Board({"aab", "cdb", "cdd"}, 2);
  cageclue[2][1] = 3;  // not the first cell of its cage
  cageclue[3][2] = 9;
  cageclue[1][3] = 5;
  opstr[2][1] = "*";   // never read on killer boards
  ASSERT_EQ(groupchk(), 1);
  ASSERT_EQ(groupn, 4);
  EXPECT_EQ(grouptotal[1], 3);
  EXPECT_EQ(grouptotal[2], 9);
  EXPECT_EQ(grouptotal[3], 5);
  EXPECT_EQ(grouptotal[4], 0);
  EXPECT_EQ(groupstraight[1], 1);
  EXPECT_EQ(groupstraight[2], 1);
  EXPECT_EQ(groupstraight[3], 1);
  EXPECT_EQ(groupstraight[4], 0);  // L shape
  EXPECT_EQ(Ops(), "____");
}

TEST_F(Cages, TwoCluesInOneCageIsABlockErrorThatLeavesNothingStale) {
  // An earlier arithmetic board leaves operators and totals behind.
  Board({"ab", "ab"}, 3);
  cageclue[1][1] = 3, opstr[1][1] = "+";
  cageclue[2][1] = 2, opstr[2][1] = "/";
  ASSERT_EQ(groupchk(), 1);
  ASSERT_EQ(Ops(), "+/");

  fixture::ResetAll();
  Board({"aa", "bb"}, 3);
  cageclue[1][1] = 4, opstr[1][1] = "*";
  cageclue[2][1] = 5;  // a second clue in the first cage
  cageclue[1][2] = 3;
  // the table rows of the earlier board
  groupop[2] = "/", grouptotal[2] = 2, groupstraight[2] = 1;
  EXPECT_EQ(groupchk(), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"ブロックエラー"});
  EXPECT_EQ(groupn, 2);
  EXPECT_EQ(grouptotal[2], 0);
  EXPECT_EQ(groupop[2], "");
  EXPECT_EQ(groupstraight[2], 0);
}

TEST_F(Cages, ArithmeticSingleCellCageLosesItsOperator) {
  Board({"ab", "bb"}, 3);
  cageclue[1][1] = 2, opstr[1][1] = "+";
  cageclue[2][1] = 6, opstr[2][1] = "*";
  ASSERT_EQ(groupchk(), 1);
  EXPECT_EQ(opstr[1][1], "");
  EXPECT_EQ(groupop[1], "");
  EXPECT_EQ(groupop[2], "*");
  EXPECT_EQ(groupstraight[2], 0);
}

TEST_F(Cages, TraceListsGroupsAndCells) {
  OpenLog();
  Board({"ab"}, 2);
  NY = 1;
  cageclue[1][1] = 4;
  ASSERT_EQ(groupchk(), 1);
  std::string log = Log();
  EXPECT_NE(log.find("group check\n 1  2\n"), std::string::npos) << log;
  EXPECT_NE(log.find("gNo.= 1 個数=1 ﾌﾞﾛｯｸ演算子= ﾌﾞﾛｯｸ数値=4  ｽﾄﾚｰﾄか？=1  ( 1, 1) \n"), std::string::npos) << log;
}

TEST_F(Cages, BoundTablesForNineAndSaturatingProducts) {
  static CageBounds b;
  MakeCageBounds(9, b);
  EXPECT_EQ(b.bmin[3], 6);
  EXPECT_EQ(b.bmax[3], 24);
  EXPECT_EQ(b.bxmin[3], 6);
  EXPECT_EQ(b.bxmax[3], 504);
  EXPECT_EQ(b.bmin2[3], 4);
  EXPECT_EQ(b.bmax2[3], 26);
  EXPECT_EQ(b.bxmin2[3], 2);
  EXPECT_EQ(b.bxmax2[3], 648);
  EXPECT_EQ(b.bmin2[4], 6);    // 1+1+2+2
  EXPECT_EQ(b.bxmax2[4], 5184);  // (9*8)^2
  MakeCageBounds(25, b);
  for (int k = 2; k <= 25; ++k) {
    EXPECT_GE(b.bxmax[k], b.bxmax[k - 1]) << k;  // no wrap into negatives
    EXPECT_GE(b.bxmin[k], b.bxmin[k - 1]) << k;
    EXPECT_GT(b.bxmax2[k], 0) << k;
  }
  EXPECT_EQ(b.bxmax[25], kBoundCap);
}

// A value repeats in a cage at most once per row and column: the most
// cells of the cage with no two in one row or column.
TEST_F(Cages, RepeatsAllowedByTheCageShape) {
  struct Case {
    const char* what;
    std::vector<std::string> map;  // the cage is 'a'
    int repeats;
  } cases[] = {
      {"straight", {"aaa.", "....", "....", "...."}, 1},
      {"L", {"aa..", "a...", "....", "...."}, 2},
      {"square of four", {"aa..", "aa..", "....", "...."}, 2},
      {"T over three rows", {"aaa.", ".a..", ".a..", "...."}, 2},
      {"plus over three rows", {".a..", "aaa.", ".a..", "...."}, 2},
      {"staircase of five", {"aa..", ".aa.", "..a.", "...."}, 3},
      {"square of nine", {"aaa.", "aaa.", "aaa.", "...."}, 3},
      {"staircase of seven", {"aa..", ".aa.", "..aa", "...a"}, 4},
  };
  for (const Case& c : cases) {
    Board(c.map, 3);
    ASSERT_EQ(groupchk(), 1);
    int ax = 0, ay = 0;
    for (int y = 1; y <= 4 && !ax; ++y)
      for (int x = 1; x <= 4 && !ax; ++x)
        if (c.map[y - 1][x - 1] == 'a') ax = x, ay = y;
    EXPECT_EQ(CageRepeats(groupof[ax][ay]), c.repeats) << c.what;
  }
}

TEST_F(Cages, BoundsWithRepeatsFillTheSmallestAndLargestValues) {
  struct Case {
    int nn, s, m;
    long long smin, smax, pmin, pmax;
  } cases[] = {
      {9, 3, 1, 6, 24, 6, 504},             // distinct: 1 2 3 and 9 8 7
      {9, 5, 2, 9, 41, 12, 36288},          // 1 1 2 2 3 and 9 9 8 8 7
      {5, 5, 3, 7, 23, 4, 2000},            // 1 1 1 2 2 and 5 5 5 4 4
      {9, 7, 4, 10, 60, 8, 3359232},        // 1 1 1 1 2 2 2 and 9 9 9 9 8 8 8
  };
  for (const Case& c : cases) {
    RepeatBounds r = BoundsWithRepeats(c.nn, c.s, c.m);
    EXPECT_EQ(r.smin, c.smin) << c.nn << " " << c.s << " " << c.m;
    EXPECT_EQ(r.smax, c.smax) << c.nn << " " << c.s << " " << c.m;
    EXPECT_EQ(r.pmin, c.pmin) << c.nn << " " << c.s << " " << c.m;
    EXPECT_EQ(r.pmax, c.pmax) << c.nn << " " << c.s << " " << c.m;
  }
  static CageBounds b;
  MakeCageBounds(9, b);
  for (int k = 3; k <= 9; ++k) {  // two repeats give the tables of the set-up's trace
    RepeatBounds r = BoundsWithRepeats(9, k, 2);
    EXPECT_EQ(r.smin, b.bmin2[k]) << k;
    EXPECT_EQ(r.smax, b.bmax2[k]) << k;
    EXPECT_EQ(r.pmin, b.bxmin2[k]) << k;
    EXPECT_EQ(r.pmax, b.bxmax2[k]) << k;
  }
}

// Arithmetic board set-up: operators inferred for cages that have none.
TEST_F(Cages, OperatorInference) {
  // Row 1: two-cell cage total 1; row 2: straight three-cell 6; row 3:
  // straight three-cell 7; row 4: three-cell 22; row 5: three-cell 27;
  // row 6: single cell 5; rest one cage each without a total.
  Board({"aaxxxxxxx", "bbbxxxxxx", "cccxxxxxx", "dddxxxxxx", "eeexxxxxx", "fxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
         "xxxxxxxxx"},
        3);
  cageclue[1][1] = 1;
  cageclue[1][2] = 6;
  cageclue[1][3] = 7;
  cageclue[1][4] = 22;
  cageclue[1][5] = 27;
  cageclue[1][6] = 5;
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  OpenLog();
  bminmaxset();
  // groups: a, x, b, c, d, e, f
  ASSERT_EQ(groupn, 7);
  EXPECT_EQ(groupop[1], "-");
  EXPECT_EQ(opstr[1][1], "-");
  EXPECT_EQ(groupop[3], "*");
  EXPECT_EQ(groupop[4], "+");
  EXPECT_EQ(groupop[5], "+");  // 22 is no product of three distinct values: second pass
  EXPECT_EQ(groupop[6], "*");  // 27 = 1*3*9, too large for a sum of three
  EXPECT_EQ(groupop[7], "");   // single cell
  EXPECT_EQ(aa[1][6][0], 5);
  EXPECT_EQ(aa2[1][6], 5);
  std::string log = Log();
  EXPECT_NE(log.find("change ( 1, 6)=5 kata=130"), std::string::npos);
  EXPECT_NE(log.find("演算子が不明でﾏｽ数が3個の場合(->+  g=5 計=22\n"), std::string::npos) << log;
  EXPECT_NE(log.find("　gn.= 5  ﾏｽ数= 3  計=22 \t  演算子=\n"), std::string::npos);
  EXPECT_NE(log.find("■ﾏｽの数とｸﾞﾙｰﾌﾟ計の最小、最大値 NN=9\n"), std::string::npos);
  // The first eliminations: a "-" 1 cage keeps every value; "*" 6 keeps 1, 2, 3, 6.
  EXPECT_EQ(fixture::Candidates(2, 1), "123456789");
  EXPECT_EQ(fixture::Candidates(2, 2), "1236");
  // 27 = i*j*k with values 1..9: only the divisors 1, 3, 9 remain.
  EXPECT_EQ(fixture::Candidates(3, 5), "139");
}

TEST_F(Cages, PrimeTotalsAboveTheSideAreSums) {
  // On 12 values 11 can be 12-1 or 11*1: no operator is inferred from it.
  std::vector<std::string> rows(12, std::string(12, 'x'));
  rows[0] = "aaxxxxxxxxxx";
  rows[1] = "bbxxxxxxxxxx";
  Board(rows, 3);
  cageclue[1][1] = 11;
  cageclue[1][2] = 13;
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  bminmaxset();
  EXPECT_EQ(groupop[1], "");
  EXPECT_EQ(groupop[3], "+");  // 13 > 12 is prime: only a sum
}

TEST_F(Cages, DivisionAndDifferenceFirstEliminations) {
  Board({"aab", "ccb", "ddd"}, 3);
  cageclue[1][1] = 2, opstr[1][1] = "/";
  cageclue[3][1] = 2, opstr[3][1] = "-";
  ASSERT_EQ(groupchk(), 1);
  NN = 9;  // values 1..9 on a 3-wide fixture
  fixture::OpenCandidates();
  bminmaxset();
  // "/" 2: i with 2i > 9 that 2 does not divide go.
  EXPECT_EQ(fixture::Candidates(1, 1), "123468");
  // "-" 2: i with i+2 > 9 and i-2 < 1 go (none on 9 values).
  EXPECT_EQ(fixture::Candidates(3, 1), "123456789");
}

TEST_F(Cages, KillerPairOfSeventeenKeepsEightAndNine) {
  OpenLog();
  std::vector<std::string> rows(9, std::string(9, 'x'));
  rows[0] = "aaxxxxxxx";
  Board(rows, 2);
  cageclue[1][1] = 17;
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  aa[2][1][8] = 0;  // 8 only open in (1, 1)
  changeflag = 0;
  EXPECT_EQ(sogochk(), 1);
  EXPECT_GT(changeflag, 0);
  EXPECT_EQ(aa[1][1][0], 8);
  EXPECT_EQ(aa[2][1][0], 9);
  std::string log = Log();
  EXPECT_NE(log.find("change ( 1, 1)=8 kata=31"), std::string::npos) << log;
  EXPECT_NE(log.find("g=1,  kei1=17,bn1=2\n"), std::string::npos);
  EXPECT_NE(log.find("1-0, 2-0, 3-0, 4-0, 5-0, 6-0, 7-0, 8-1, 9-1, \n"), std::string::npos);
  EXPECT_NE(log.find(" \n** aa[i][j][k] ** sogochk 後\n"), std::string::npos);
}

TEST_F(Cages, KillerCombinationsOnSixteenValues) {
  std::vector<std::string> rows(16, std::string(16, 'x'));
  rows[0] = "aaaxxxxxxxxxxxxx";
  Board(rows, 2);
  cageclue[1][1] = 45;  // 16+15+14
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  EXPECT_EQ(sogochk(), 1);
  EXPECT_EQ(sogostate.count, 1);
  EXPECT_EQ(fixture::Candidates(1, 1), "efg");
  EXPECT_EQ(fixture::Candidates(3, 1), "efg");
}

TEST_F(Cages, FullCagesAreJudgedAndFinishedOnesSkipped) {
  Board({"aab", "ccb", "ddd"}, 2);
  NN = 9;
  cageclue[1][1] = 7;
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  aa[1][1][0] = 3, aa[2][1][0] = 5;  // 8, not 7
  EXPECT_EQ(sogochk(), 0);
  EXPECT_EQ(cagedone(1), 0);
  aa[2][1][0] = 4;
  EXPECT_EQ(cagedone(1), 2);
  EXPECT_EQ(cagefinished[1], 1);
  aa[2][1][0] = 5;  // a finished cage is not looked at again
  EXPECT_EQ(sogochk(), 1);
  aa[2][1][0] = 0;
  EXPECT_EQ(cagedone(1), 1);
  // Under the total is as wrong as over it, and does not finish the cage.
  cagefinished[1] = 0;
  aa[1][1][0] = 2, aa[2][1][0] = 4;  // 6, not 7
  EXPECT_EQ(cagedone(1), 0);
  EXPECT_EQ(cagefinished[1], 0);
  aa[1][1][0] = 1, aa[2][1][0] = 5;
  EXPECT_EQ(sogochk(), 0);
}

TEST_F(Cages, SumContradictionsEndWithTheirTraceLines) {
  struct Case {
    int total;
    int placed;   // value placed in the first cell, 0 none
    int closed;   // candidate closed in the second cell, 0 none
    const char* line;
  } cases[] = {
      {2, 0, 0, "\n##err same min max##\n "},  // two cells never sum to 2
      {12, 3, 9, "\n##err sumi##\n "},
      {6, 3, 0, "\n##err same num##\n "},
  };
  for (const Case& c : cases) {
    fixture::ResetAll();
    std::vector<std::string> rows(9, std::string(9, 'x'));
    rows[0] = "aaxxxxxxx";
    Board(rows, 2);
    cageclue[1][1] = c.total;
    ASSERT_EQ(groupchk(), 1);
    fixture::OpenCandidates();
    if (c.placed) aa[1][1][0] = c.placed;
    if (c.closed) aa[2][1][c.closed] = 0;
    OpenLog();
    EXPECT_EQ(sogochk(), 0) << c.line;
    EXPECT_NE(Log().find(c.line), std::string::npos) << c.line;
  }
}

TEST_F(Cages, RepeatsOnlyInBentArithmeticCages) {
  // An L of three cells to 4 needs a value twice: 1 + 2 + 1.
  for (int groupc : {2, 3}) {
    fixture::ResetAll();
    std::vector<std::string> rows(9, std::string(9, 'x'));
    rows[0] = "aaxxxxxxx";
    rows[1] = "xaxxxxxxx";
    Board(rows, groupc);
    cageclue[1][1] = 4;
    opstr[1][1] = "+";
    ASSERT_EQ(groupchk(), 1);
    ASSERT_EQ(groupstraight[1], 0);
    fixture::OpenCandidates();
    OpenLog();
    if (groupc == 2) {
      EXPECT_EQ(sogochk(), 0);  // three different values never make 4
      EXPECT_NE(Log().find("\n##err same min max##\n "), std::string::npos);
    } else {
      EXPECT_EQ(sogochk(), 1);
      EXPECT_EQ(fixture::Candidates(1, 1), "12");
      EXPECT_EQ(fixture::Candidates(2, 1), "12");
      EXPECT_EQ(fixture::Candidates(2, 2), "12");
      ASSERT_EQ(change(1, 1, 1, 0), 0);
      EXPECT_EQ(fixture::Candidates(2, 2), "12");  // a bent cage keeps the value open
      // (2,1) is left 2 by its row, and (2,2) then the rest: 1 again.
      EXPECT_EQ(sogochk(), 1);
      EXPECT_EQ(aa[2][1][0], 2);
      EXPECT_EQ(aa[2][2][0], 1);
    }
  }
}

TEST_F(Cages, PerCandidateSumTest) {
  // Three cells to 8 with (3,1) fixed at 1: the first two must make 7.
  std::vector<std::string> rows(9, std::string(9, 'x'));
  rows[0] = "aaaxxxxxx";
  Board(rows, 3);
  cageclue[1][1] = 8, opstr[1][1] = "+";
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  aa[3][1][0] = 1;
  for (int k = 1; k <= 9; ++k) aa[3][1][k] = 0;
  for (int k = 4; k <= 9; ++k) aa[2][1][k] = 0;  // second cell 1..3
  EXPECT_EQ(sogocomb2(1, 1, 8, 4, 0), 1);  // 4 + 3 + 1
  EXPECT_EQ(sogocomb2(1, 1, 8, 6, 0), 1);  // 6 + 1 + 1: values may repeat here
  EXPECT_EQ(sogocomb2(1, 1, 8, 3, 0), 0);  // the second cell would need 4
  EXPECT_EQ(sogocomb2(1, 1, 8, 7, 0), 0);
  EXPECT_EQ(sogocomb2(1, 3, 8, 1, 0), 1);  // the placed cell fixed: 4..6 + 1..3
  EXPECT_EQ(sogochk1(), 1);
  EXPECT_EQ(fixture::Candidates(1, 1), "456");
}

TEST_F(Cages, DivisionPartnerOfThreeKeepsSixAndOne) {
  std::vector<std::string> rows(9, std::string(9, 'x'));
  rows[0] = "aaxxxxxxx";
  Board(rows, 3);
  cageclue[1][1] = 2, opstr[1][1] = "/";
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  ASSERT_EQ(change(2, 1, 3, 0), 0);
  changeflag = 0;
  EXPECT_EQ(shisokuchk(), 1);
  EXPECT_EQ(aa[1][1][0], 0);
  EXPECT_EQ(fixture::Candidates(1, 1), "16");
  EXPECT_GT(changeflag, 0);
}

TEST_F(Cages, LastCellOfArithmeticCagesIsPlaced) {
  struct Case {
    const char* op;
    int total, other, expect;
  } cases[] = {{"+", 11, 4, 7}, {"*", 24, 3, 8}, {"-", 3, 8, 5}, {"/", 4, 2, 8}, {"-", 7, 1, 8}};
  for (const Case& c : cases) {
    fixture::ResetAll();
    std::vector<std::string> rows(9, std::string(9, 'x'));
    rows[0] = "aaxxxxxxx";
    Board(rows, 3);
    cageclue[1][1] = c.total, opstr[1][1] = c.op;
    ASSERT_EQ(groupchk(), 1);
    fixture::OpenCandidates();
    ASSERT_EQ(change(1, 1, c.other, 0), 0);
    EXPECT_EQ(shisokuchk(), 1) << c.op;
    EXPECT_EQ(aa[2][1][0], c.expect) << c.op << c.total;
    EXPECT_EQ(cagefinished[1], 1) << c.op;
  }
}

TEST_F(Cages, ArithmeticContradictions) {
  std::vector<std::string> rows(9, std::string(9, 'x'));
  rows[0] = "aaaxxxxxx";
  Board(rows, 3);
  cageclue[1][1] = 20, opstr[1][1] = "*";
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  ASSERT_EQ(change(1, 1, 3, 0), 0);  // 20 is not divisible by 3
  OpenLog();
  EXPECT_EQ(shisokuchk(), 0);
  EXPECT_NE(Log().find("\n##err  ##\n "), std::string::npos);
  // "+" needing a value above NN.
  opstr[1][1] = groupop[1] = "+";
  ASSERT_EQ(change(2, 1, 1, 0), 0);
  grouptotal[1] = 14;  // 14 - 3 - 1 = 10
  EXPECT_EQ(shisokuchk(), 0);
  EXPECT_EQ(aa[3][1][0], 0);
}

TEST_F(Cages, CageResultsUnderEachOperator) {
  struct Case {
    const char* op;
    int total, a, b, expect;
  } cases[] = {{"+", 9, 4, 5, 2}, {"+", 9, 4, 4, 0}, {"*", 12, 3, 4, 2}, {"*", 12, 2, 4, 0},
               {"-", 3, 2, 5, 2}, {"-", 3, 5, 2, 2}, {"-", 3, 5, 1, 0}, {"/", 3, 2, 6, 2},
               {"/", 3, 7, 2, 0}, {"", 3, 7, 2, 1}, {"+", 9, 4, 0, 1}};
  for (const Case& c : cases) {
    fixture::ResetAll();
    std::vector<std::string> rows(9, std::string(9, 'x'));
    rows[0] = "aaxxxxxxx";
    Board(rows, 3);
    cageclue[1][1] = c.total, opstr[1][1] = c.op;
    ASSERT_EQ(groupchk(), 1);
    aa[1][1][0] = c.a, aa[2][1][0] = c.b;
    EXPECT_EQ(shisokuchk1(1), c.expect) << c.op << " " << c.a << "," << c.b;
    EXPECT_EQ(cagefinished[1], c.expect == 2 ? 1 : 0);
  }
}

TEST_F(Cages, DifferencePairs) {
  std::vector<std::string> rows(9, std::string(9, 'x'));
  rows[0] = "aaxxxxxxx";
  Board(rows, 3);
  cageclue[1][1] = 5, opstr[1][1] = "-";
  ASSERT_EQ(groupchk(), 1);
  fixture::OpenCandidates();
  for (int k = 1; k <= 9; ++k) aa[2][1][k] = (k == 2 || k == 9);
  changeflag = 0;
  EXPECT_EQ(shisokuchk2(), 1);
  EXPECT_EQ(fixture::Candidates(1, 1), "47");
  EXPECT_EQ(fixture::Candidates(2, 1), "29");
  EXPECT_GT(changeflag, 0);
}

// Soundness over real puzzles: with any part of the solution placed, no
// cage pass removes a candidate of the solution or reports a contradiction.
int OpenCount(int n) {
  int c = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      for (int k = 1; k <= n; ++k) c += aa[x][y][k];
  return c;
}

void Soundness(const std::vector<cagepuzzles::Puzzle>& puzzles, int groupc, bool withOperators) {
  std::mt19937 rng(12345);
  int checked = 0;
  long removed = 0;  // candidates the passes removed
  for (const auto& p : puzzles) {
    ASSERT_TRUE(brute::Valid(cagepuzzles::Spec(p, groupc), p.solution));
    for (int round = 0; round < 3; ++round) {
      cagepuzzles::SetUp(p, groupc, withOperators);
      fixture::OpenCandidates();
      if (groupc == 3) bminmaxset();
      auto sol = [&](int x, int y) { return p.At(x, y); };
      std::vector<int> order(p.n * p.n);
      for (int i = 0; i < p.n * p.n; ++i) order[i] = i;
      std::shuffle(order.begin(), order.end(), rng);
      int placedTarget = static_cast<int>(order.size()) * round / 4;
      const int chunk = p.n * p.n / 10 + 1;
      for (int step = 0; step <= placedTarget; step += chunk) {
        for (int i = step; i < step + chunk && i < placedTarget; ++i) {
          int c = order[i];
          int x = c % p.n + 1, y = c / p.n + 1;
          if (aa[x][y][0] == 0) change(x, y, sol(x, y), 4);
        }
        int before = OpenCount(p.n);
        for (int pass = 0; pass < 50; ++pass) {
          changeflag = 0;
          ASSERT_EQ(sogochk(), 1);
          if (groupc == 3) {
            ASSERT_EQ(shisokuchk(), 1);
            shisokuchk2();
          }
          for (int x = 1; x <= p.n; ++x)
            for (int y = 1; y <= p.n; ++y) {
              if (aa[x][y][0]) ASSERT_EQ(aa[x][y][0], sol(x, y)) << x << "," << y;
              else ASSERT_EQ(aa[x][y][sol(x, y)], 1) << x << "," << y << " lost " << sol(x, y);
            }
          if (changeflag == 0) break;
        }
        removed += before - OpenCount(p.n);
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_GT(removed, 10L * checked);  // the passes did real work
}

TEST_F(Cages, KillerPassesNeverRemoveTheSolution) {
  Soundness(cagepuzzles::Load("killer_cages.txt"), 2, true);
}

TEST_F(Cages, ArithmeticPassesNeverRemoveTheSolution) {
  auto all = cagepuzzles::Load("keen_cages.txt");
  std::vector<cagepuzzles::Puzzle> puzzles;
  for (size_t i = 0; i < all.size(); i += 2) puzzles.push_back(all[i]);
  Soundness(puzzles, 3, true);
}

TEST_F(Cages, InferredOperatorsNeverRemoveTheSolution) {
  auto puzzles = cagepuzzles::Load("keen_cages.txt");
  std::mt19937 rng(7);
  std::shuffle(puzzles.begin(), puzzles.end(), rng);
  puzzles.resize(80);
  Soundness(puzzles, 3, false);
}

}  // namespace

TEST(CageData, StoredSolutionsAreTheOnlyOnes) {
  // A sample; the whole files were counted when they were made.
  for (const char* name : {"killer_cages.txt", "keen_cages.txt"}) {
    auto puzzles = cagepuzzles::Load(name);
    ASSERT_GE(puzzles.size(), 100u);
    int groupc = std::string(name) == "keen_cages.txt" ? 3 : 2;
    for (size_t i = 0; i < puzzles.size(); i += 37) {
      if (groupc == 3 && puzzles[i].n > 7) continue;
      brute::Result r = brute::Count(cagepuzzles::Spec(puzzles[i], groupc), 2);
      EXPECT_EQ(r.count, 1) << name << " " << i;
      EXPECT_EQ(r.first, puzzles[i].solution) << name << " " << i;
    }
  }
}

// Solving at level 3, cross-checked with the brute-force counter.
// With stored set, the file's solution (counted unique when the file was
// made) stands in for a new count.
int SolveAndCompare(const cagepuzzles::Puzzle& p, int groupc, bool withOperators, long* bruteCount,
                    bool stored = false) {
  brute::Result r;
  if (stored) r.count = 1, r.first = p.solution;
  else r = brute::Count(cagepuzzles::Spec(p, groupc, withOperators), 2);
  *bruteCount = r.count;
  cagepuzzles::SetUp(p, groupc, withOperators);
  for (int x = 1; x <= p.n; ++x)
    for (int y = 1; y <= p.n; ++y) aa[x][y][0] = 0;
  int k = kai(3);
  if (r.count == 1) {
    EXPECT_EQ(k, 1);
    EXPECT_GE(kailevel, 1);
    EXPECT_LE(kailevel, 4);
    for (int x = 1; x <= p.n; ++x)
      for (int y = 1; y <= p.n; ++y) EXPECT_EQ(aa2[x][y], r.first[(y - 1) * p.n + (x - 1)]) << x << "," << y;
  } else if (r.count > 1) {
    EXPECT_EQ(k, 8);
    EXPECT_EQ(kailevel, 5);
  } else {
    EXPECT_NE(k, 1);
  }
  return k;
}

TEST_F(Cages, KillerPuzzlesSolveAtLevelThree) {
  auto puzzles = cagepuzzles::Load("killer_cages.txt");
  for (size_t i = 0; i < puzzles.size(); i += 3) {
    long count = 0;
    SolveAndCompare(puzzles[i], 2, true, &count, i % 27 != 0);
    EXPECT_EQ(count, 1);
  }
}

TEST_F(Cages, ArithmeticPuzzlesSolveAtLevelThree) {
  auto puzzles = cagepuzzles::Load("keen_cages.txt");
  int solved = 0;
  for (size_t i = 0; i < puzzles.size(); i += 4) {
    if (puzzles[i].n > 7) continue;  // the counter is slow on the largest
    long count = 0;
    if (SolveAndCompare(puzzles[i], 3, true, &count) == 1) ++solved;
  }
  EXPECT_GT(solved, 20);
}

TEST_F(Cages, ArithmeticPuzzlesWithoutOperatorsAgreeWithTheCounter) {
  // Without operators a cage may be met several ways: unique and ambiguous
  // puzzles both occur.
  auto puzzles = cagepuzzles::Load("keen_cages.txt");
  int unique = 0, several = 0;
  for (size_t i = 0; i < puzzles.size(); i += 3) {
    if (puzzles[i].n > 5) continue;
    long count = 0;
    SolveAndCompare(puzzles[i], 3, false, &count);
    if (count == 1) ++unique;
    if (count > 1) ++several;
  }
  EXPECT_GT(unique, 5);
  EXPECT_GT(several, 0);
}

TEST_F(Cages, StaircaseCagesOfRepeatedValuesKeepNoOperator) {
  // 1 2 1 2 1 (total 7) on 5 x 5 and 1 2 1 2 1 2 1 (total 10) on 9 x 9 in a
  // staircase from the corner, no operator given: fewer than the sum of
  // values each at most twice, yet a sum.
  auto puzzles = cagepuzzles::Load("bent_cages.txt");
  ASSERT_EQ(puzzles.size(), 2u);
  for (const auto& p : puzzles) {
    SCOPED_TRACE(p.n);
    long count = 0;
    EXPECT_EQ(SolveAndCompare(p, 3, true, &count), 1);
    EXPECT_EQ(count, 1);
    const int g = groupof[1][1];
    EXPECT_EQ(groupsize[g], p.n == 5 ? 5 : 7);
    EXPECT_EQ(groupop[g], "");
    EXPECT_EQ(opstr[1][1], "");
    // The player's finished board passes the completion check.
    for (int x = 1; x <= p.n; ++x)
      for (int y = 1; y <= p.n; ++y) aa2[x][y] = aa[x][y][0] = p.At(x, y);
    EXPECT_EQ(rulechk(), 1);
  }
}

TEST_F(Cages, BentCagesWithoutOperatorsAgreeWithTheCounter) {
  // Random 5 x 5 boards cut into cages of up to six cells, many of them
  // bent over three rows and columns, with sums or products of their values
  // as totals and the operators left out.
  std::mt19937 rng(25);
  int unique = 0, several = 0, repeating = 0;
  for (int round = 0; round < 100; ++round) {
    cagepuzzles::Puzzle p;
    p.n = 5;
    p.solution = brute::CountShuffled(brute::Standard(5, 0, 0), rng(), 1).first;
    p.cage.assign(25, -1);
    for (int start = 0; start < 25; ++start) {
      if (p.cage[start] >= 0) continue;
      const int c = static_cast<int>(p.totals.size());
      std::vector<int> cells = {start};
      p.cage[start] = c;
      const size_t want = 2 + rng() % 5;
      while (cells.size() < want) {
        std::vector<int> next;
        for (int i : cells)
          for (int j : {i + 1, i + 5})
            if (j < 25 && (j != i + 1 || j % 5 != 0) && p.cage[j] < 0) next.push_back(j);
        if (next.empty()) break;
        int j = next[rng() % next.size()];
        p.cage[j] = c;
        cells.push_back(j);
      }
      long long sum = 0, product = 1;
      std::vector<int> seen(6);
      bool repeats = false;
      for (int i : cells) {
        sum += p.solution[i], product *= p.solution[i];
        repeats = repeats || seen[p.solution[i]]++;
      }
      repeating += repeats;
      p.totals.push_back(static_cast<int>(rng() % 2 ? sum : product));
      p.ops.push_back("");
    }
    long count = 0;
    SolveAndCompare(p, 3, false, &count);
    if (count == 1) ++unique;
    if (count > 1) ++several;
  }
  EXPECT_GE(unique, 4);
  EXPECT_GE(several, 60);
  EXPECT_GT(repeating, 100);  // cages holding a value more than once
}

TEST_F(Cages, SingleCellCagesAreCountedOnce) {
  // Ten single-cell cages, placed by the set-up and again with the givens,
  // must not make the board look full before it is.
  const std::vector<std::string> regions = {"abcd", "effg", "hijg", "mkjl"};
  Board(regions, 3);
  struct Clue {
    int x, y, total;
    const char* op;
  } clues[] = {{1, 1, 1, ""}, {2, 1, 2, ""}, {3, 1, 3, ""}, {4, 1, 4, ""}, {1, 2, 3, ""}, {2, 2, 5, "+"},
               {4, 2, 1, "-"}, {1, 3, 4, ""}, {2, 3, 3, ""}, {3, 3, 8, "*"}, {1, 4, 2, ""}, {2, 4, 1, ""},
               {4, 4, 3, ""}};
  for (const Clue& c : clues) cageclue[c.x][c.y] = c.total, opstr[c.x][c.y] = c.op;
  ASSERT_EQ(groupchk(), 1);
  brute::Spec s = brute::Standard(4, 0, 0);
  std::map<char, int> idx;
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) {
      char c = regions[y - 1][x - 1];
      if (!idx.count(c)) idx[c] = static_cast<int>(s.cages.size()), s.cages.push_back({});
      s.cages[idx[c]].cells.push_back(s.Cell(x, y));
      s.cages[idx[c]].distinct = false;
    }
  for (const Clue& c : clues) {
    auto& cage = s.cages[idx[regions[c.y - 1][c.x - 1]]];
    cage.total = c.total;
    cage.op = c.op[0] ? c.op[0] : '?';
  }
  brute::Result r = brute::Count(s, 2);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(kai(3), 1);
  EXPECT_EQ(filledcount, 16);
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(aa2[x][y], r.first[(y - 1) * 4 + (x - 1)]);
}

namespace {

// Random cages over an n x n board, grown from random cells up to most
// cells each, as region letters (neighbouring cages differ).
std::vector<std::string> RandomCages(int n, int most, std::mt19937& rng) {
  std::vector<int> id(n * n, -1);
  int cages = 0;
  std::vector<int> order(n * n);
  for (int i = 0; i < n * n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  for (int start : order) {
    if (id[start] >= 0) continue;
    const int size = std::uniform_int_distribution<int>(1, most)(rng);
    std::vector<int> cells{start};
    id[start] = cages;
    while (static_cast<int>(cells.size()) < size) {
      std::vector<int> next;
      for (int c : cells)
        for (int d : {-n, n, -1, 1}) {
          const int j = c + d;
          if (j < 0 || j >= n * n || (d == -1 && c % n == 0) || (d == 1 && c % n == n - 1) || id[j] >= 0) continue;
          next.push_back(j);
        }
      if (next.empty()) break;
      const int j = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)];
      id[j] = cages;
      cells.push_back(j);
    }
    ++cages;
  }
  std::vector<char> letter(cages, 0);
  for (int g = 0; g < cages; ++g) {
    std::string used;
    for (int c = 0; c < n * n; ++c) {
      if (id[c] != g) continue;
      for (int d : {-n, n, -1, 1}) {
        const int j = c + d;
        if (j < 0 || j >= n * n || (d == -1 && c % n == 0) || (d == 1 && c % n == n - 1)) continue;
        if (id[j] != g && letter[id[j]] != 0) used.push_back(letter[id[j]]);
      }
    }
    for (char l = 'a';; ++l)
      if (used.find(l) == std::string::npos) {
        letter[g] = l;
        break;
      }
  }
  std::vector<std::string> rows(n, std::string(n, ' '));
  for (int c = 0; c < n * n; ++c) rows[c / n][c % n] = letter[id[c]];
  return rows;
}

std::string Cube() {
  std::string s;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y)
      for (int k = 0; k <= NN; ++k) s += std::to_string(aa[x][y][k]) + ',';
  return s;
}

}  // namespace

// The bit sets of reachable sums remove the candidates, place the singles
// and write the log lines of the cell-by-cell test, on random cages, totals
// (some past the bit sets, some no full cage can make) and candidates.
TEST_F(Cages, SumSetsDecideAsTheCellByCellTest) {
  OpenLog();
  int removed = 0;
  for (int round = 0; round < 120; ++round) {
    const int n = std::vector<int>{4, 6, 9, 9, 9, 12, 16}[round % 7];
    std::string cube[2], log[2];
    for (int pass = 0; pass < 2; ++pass) {
      // The same board on both passes, from the round's own seed.
      std::mt19937 rng(20270104 + round);
      fixture::ResetAll();
      ResetCages();
      const std::vector<std::string> rows = RandomCages(n, round % 3 == 0 ? 9 : 5, rng);
      Board(rows, 2);
      // A total at the first cell of each cage, drawn around what its
      // cells can add up to.
      std::vector<std::vector<bool>> seen(n, std::vector<bool>(n, false));
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          if (seen[y][x]) continue;
          int cells = 0;
          std::vector<std::pair<int, int>> stack{{x, y}};
          seen[y][x] = true;
          while (!stack.empty()) {
            auto [cx, cy] = stack.back();
            stack.pop_back();
            ++cells;
            const std::pair<int, int> next[] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
            for (auto [nx, ny] : next) {
              if (nx < 0 || ny < 0 || nx >= n || ny >= n || seen[ny][nx] || rows[ny][nx] != rows[cy][cx]) continue;
              seen[ny][nx] = true;
              stack.push_back({nx, ny});
            }
          }
          cageclue[x + 1][y + 1] = std::uniform_int_distribution<int>(1, cells * n + 3)(rng);
        }
      ASSERT_EQ(groupchk(), 1);
      fixture::OpenCandidates();
      for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
          if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
            aa[x][y][0] = std::uniform_int_distribution<int>(1, n)(rng);
            continue;
          }
          for (int k = 1; k <= n; ++k) aa[x][y][k] = std::uniform_int_distribution<int>(0, 2)(rng) != 0;
        }
      const std::string start = Cube(), before = Log();
      sumsets = pass == 0;
      EXPECT_EQ(sogochk1(), 1);
      sumsets = true;
      cube[pass] = Cube();
      log[pass] = Log().substr(before.size());
      if (pass == 0)
        for (size_t c = 0; c < start.size() && c < cube[0].size(); ++c) removed += start[c] != cube[0][c];
    }
    EXPECT_EQ(cube[0], cube[1]) << "round " << round;
    EXPECT_EQ(log[0], log[1]) << "round " << round;
  }
  EXPECT_GT(removed, 1000);  // the rounds remove and place a good deal
}

// The table of value sets gives sogocomb's answers: found, the values some
// combination takes, the number of combinations and the last one.
TEST_F(Cages, CombinationTableAnswersAsTheSearch) {
  std::mt19937 rng(7);
  int found = 0;
  for (int n : {3, 4, 6, 9, 12, 16}) {
    NN = n;
    for (int round = 0; round < 300; ++round) {
      std::vector<int> avail(n + 1);
      for (int v = 1; v <= n; ++v) avail[v] = std::uniform_int_distribution<int>(0, 4)(rng) != 0;
      const int cells = std::uniform_int_distribution<int>(1, n)(rng);
      const int total = std::uniform_int_distribution<int>(1, n * (n + 1) / 2 + 2)(rng);
      SogoState want{}, got{};
      int r[2];
      for (int pass = 0; pass < 2; ++pass) {
        std::memset(&sogostate, 0, sizeof sogostate);
        for (int v = 1; v <= n; ++v) sogostate.avail[v] = avail[v];
        r[pass] = pass == 0 ? sogocomb(1, total, cells, 0) : sogocombsets(total, cells);
        (pass == 0 ? want : got) = sogostate;
      }
      ASSERT_EQ(r[0], r[1]) << n << " " << cells << " " << total;
      EXPECT_EQ(want.count, got.count);
      EXPECT_EQ(want.lastlen, got.lastlen);
      for (int v = 0; v <= n; ++v) EXPECT_EQ(want.usable[v], got.usable[v]) << v;
      for (int j = 0; j < want.lastlen; ++j) EXPECT_EQ(want.last[j], got.last[j]);
      found += r[0];
    }
  }
  EXPECT_GT(found, 300);
}
