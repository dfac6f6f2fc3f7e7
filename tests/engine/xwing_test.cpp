#include "engine/xwing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/chains.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace {

class Xwing : public ::testing::Test {
 protected:
  void SetUp() override { fixture::ResetAll(); }
  void TearDown() override {
    ui::SetMessageBoxFn({});
    trace::CloseAll();
    fixture::ResetAll();
  }
  void Empty(int n) {
    fixture::SetValues(std::vector<std::string>(n, std::string(n, '.')));
    fixture::OpenCandidates();
  }
  // Leaves value k open in column x only in the listed rows.
  static void ColumnOnly(int x, int k, std::vector<int> rows) {
    for (int y = 1; y <= NN; ++y) aa[x][y][k] = 0;
    for (int y : rows) aa[x][y][k] = 1;
  }
  static void SetCell(int x, int y, const std::string& values) {
    for (int k = 1; k <= NN; ++k) aa[x][y][k] = 0;
    for (char c : values) aa[x][y][fixture::CharValue(c)] = 1;
  }
  // Cells (column, row) whose candidate k differs from the snapshot.
  struct Snapshot {
    std::vector<int> flags;
    Snapshot() {
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y)
          for (int k = 0; k <= NN; ++k) flags.push_back(aa[x][y][k]);
    }
    std::vector<std::string> Removed() const {
      std::vector<std::string> out;
      size_t i = 0;
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y)
          for (int k = 0; k <= NN; ++k, ++i)
            if (flags[i] != aa[x][y][k]) out.push_back(std::to_string(k) + "@" + std::to_string(x) + "," + std::to_string(y));
      return out;
    }
  };
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(Xwing, NextcombWalksPatternsOfEqualWeight) {
  EXPECT_EQ(nextcomb(0b011u), 0b101u);
  EXPECT_EQ(nextcomb(0b101u), 0b110u);
  EXPECT_EQ(nextcomb(0b110u), 0b1001u);
  EXPECT_EQ(nextcomb(0b0111u), 0b1011u);
  EXPECT_EQ(nextcomb(0b1110u), 0b10011u);
}

TEST_F(Xwing, TableCountsPerSide) {
  struct Case {
    int side;
    std::vector<int> counts;  // sizes 2..8
  };
  const Case cases[] = {
      {4, {6, 4, 0, 0, 0, 0, 0}},
      {9, {36, 84, 126, 126, 84, 36, 9}},
      {16, {120, 560, 1820, 4368, 8008, 11440, 12870}},
      {9, {36, 84, 126, 126, 84, 36, 9}},  // again after a larger side
      {4, {6, 4, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    NN = c.side;
    OnCombinationCheck();
    EXPECT_EQ(combhnn, c.side);
    for (int s = 2; s <= 8; ++s) EXPECT_EQ(combhn[s], c.counts[s - 2]) << "side " << c.side << " size " << s;
    // Every stored subset is increasing, within the side, and all are distinct.
    for (int s = 2; s <= 8; ++s) {
      std::vector<unsigned> seen;
      for (int i = 1; i <= combhn[s]; ++i) {
        unsigned bits = 0;
        for (int p = 1; p <= s; ++p) {
          ASSERT_GE(combh[s][i][p], 1);
          ASSERT_LE(combh[s][i][p], c.side);
          if (p > 1) {
            ASSERT_LT(combh[s][i][p - 1], combh[s][i][p]);
          }
          bits |= 1u << combh[s][i][p];
        }
        seen.push_back(bits);
        if (i > 1) {
          ASSERT_LT(seen[i - 2], bits) << "pattern order";
        }
      }
    }
  }
  EXPECT_EQ(combh[2][1][1], 1);
  EXPECT_EQ(combh[2][1][2], 2);
  EXPECT_EQ(combh[2][2][1], 1);
  EXPECT_EQ(combh[2][2][2], 3);
  EXPECT_EQ(combh[2][3][1], 2);
  EXPECT_EQ(combh[2][3][2], 3);
  EXPECT_EQ(combh[2][4][1], 1);
  EXPECT_EQ(combh[2][4][2], 4);
}

TEST_F(Xwing, OverflowMessageShownOncePerBuild) {
  std::vector<std::string> shown;
  ui::SetMessageBoxFn([&](const std::string& t, const std::string&, ui::Buttons) {
    shown.push_back(t);
    return ui::Answer::Ok;
  });
  NN = 16;
  OnCombinationCheck();
  EXPECT_TRUE(shown.empty());
  NN = 20;
  OnCombinationCheck();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "combhエラー");
  EXPECT_EQ(combhn[4], 4845);
  EXPECT_EQ(combhn[5], 12999);  // capacity
  // A solve at a side the table covers does not build it again.
  EXPECT_EQ(EnsureCombinations(20), 20);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(Xwing, XwingRemovesOnlyWhenSwitchedOn) {
  for (int on = 0; on <= 1; ++on) {
    Empty(9);
    xwingc = on;
    ColumnOnly(2, 5, {3, 8});
    ColumnOnly(7, 5, {3, 8});
    Snapshot before;
    xWing(5, 2);
    std::vector<std::string> expect;
    if (on)
      for (int x : {1, 3, 4, 5, 6, 8, 9})
        for (int y : {3, 8}) expect.push_back("5@" + std::to_string(x) + "," + std::to_string(y));
    auto removed = before.Removed();
    std::sort(expect.begin(), expect.end());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, expect) << "xwingc " << on;
  }
}

TEST_F(Xwing, XwingReportsItsFindInTheDebugLog) {
  std::string path = fixture::TempPath("xwing_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  Empty(9);
  mondain = 7;
  ColumnOnly(2, 5, {3, 8});
  ColumnOnly(7, 5, {3, 8});
  xWing(5, 2);
  trace::Close(trace::Debug);
  std::string log = ReadAll(path);
  EXPECT_NE(log.find("x-Wing縦 n=2  k=5 retun=2  2  7 \n"), std::string::npos) << log;
  EXPECT_NE(log.find("mondain=7 x-Wing縦 n=2  k=5 (1,3)\n"), std::string::npos);
  EXPECT_NE(log.find("mondain=7 x-Wing縦 n=2  k=5 (9,8)\n"), std::string::npos);
  EXPECT_EQ(fixture::Candidates(1, 3), "123456789");  // switch off: reported only
  std::remove(path.c_str());
}

TEST_F(Xwing, SwordfishAndGreedyJoining) {
  // Three columns over rows {1,4,7}: a fish of size 3.
  Empty(9);
  xwingc = 1;
  ColumnOnly(1, 4, {1, 4});
  ColumnOnly(5, 4, {4, 7});
  ColumnOnly(9, 4, {1, 7});
  xWing(4, 3);
  EXPECT_EQ(aa[3][1][4], 0);
  EXPECT_EQ(aa[6][4][4], 0);
  EXPECT_EQ(aa[2][7][4], 0);
  EXPECT_EQ(aa[2][2][4], 1);
  // A further column open in two rows joins the base set and spoils the fish.
  Empty(9);
  xwingc = 1;
  ColumnOnly(2, 5, {3, 8});
  ColumnOnly(7, 5, {3, 8});
  ColumnOnly(9, 5, {1, 4});
  Snapshot before;
  xWing(5, 2);
  EXPECT_TRUE(before.Removed().empty());
}

TEST_F(Xwing, ColouringChainOfTwoColumns) {
  // Columns 1 and 5 hold 6 only in rows {2,5} and {2,6}: one of (1,5), (5,6) is 6.
  Empty(9);
  ColumnOnly(1, 6, {2, 5});
  ColumnOnly(5, 6, {2, 6});
  Snapshot before;
  multicalor(6);
  auto removed = before.Removed();
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expect = {"6@2,6", "6@3,6", "6@4,5", "6@6,5"};
  EXPECT_EQ(removed, expect);
}

TEST_F(Xwing, ColouringChainThroughABox) {
  // Box 1 holds 2 only at (1,1) and (3,2); column 5 only at rows 1 and 7.
  Empty(9);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) aa[x][y][2] = 0;
  aa[1][1][2] = aa[3][2][2] = 1;
  ColumnOnly(5, 2, {1, 7});
  Snapshot before;
  multicalor(2);
  EXPECT_EQ(before.Removed(), std::vector<std::string>{"2@3,7"});
}

TEST_F(Xwing, ColouringNeedsBoxUnits) {
  Empty(9);
  vflags.taikakuc = 2;  // diagonals without boxes
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) aa[x][y][2] = 0;
  aa[1][1][2] = aa[3][2][2] = 1;
  ColumnOnly(5, 2, {1, 7});
  Snapshot before;
  multicalor(2);
  EXPECT_TRUE(before.Removed().empty());
}

TEST_F(Xwing, CommonPeersOfTwoCells) {
  multicalor2(1, 1, 3, 2);  // same box
  EXPECT_EQ(peercount, 7);
  multicalor2(2, 2, 2, 8);  // same column, different row bands
  // (2,1..3) and (2,7..9) and the third band (2,4..6)
  EXPECT_EQ(peercount, 9);
  multicalor2(1, 5, 5, 6);  // same row band
  std::vector<std::pair<int, int>> got;
  for (int i = 1; i <= peercount; ++i) got.push_back({peerlist[i][0], peerlist[i][1]});
  std::vector<std::pair<int, int>> want = {{1, 6}, {2, 6}, {3, 6}, {4, 5}, {5, 5}, {6, 5}};
  EXPECT_EQ(got, want);
  multicalor2(1, 1, 9, 9);
  ASSERT_EQ(peercount, 2);
  EXPECT_EQ(peerlist[1][0], 1);
  EXPECT_EQ(peerlist[1][1], 9);
  EXPECT_EQ(peerlist[2][0], 9);
  EXPECT_EQ(peerlist[2][1], 1);
}

// The chain walk's peer words find the same cells as the peer list: every
// cell that sees both, once, and no other but the two cells themselves.
TEST_F(Xwing, ChainPeerWordsHoldThePeerListsCells) {
  auto sees = [](int x1, int y1, int x2, int y2) {
    return x1 == x2 || y1 == y2 || ((x1 - 1) / 3 == (x2 - 1) / 3 && (y1 - 1) / 3 == (y2 - 1) / 3);
  };
  for (int a = 0; a < 81; ++a)
    for (int b = 0; b < 81; ++b) {
      if (a == b) continue;
      const int x1 = a / 9 + 1, y1 = a % 9 + 1, x2 = b / 9 + 1, y2 = b % 9 + 1;
      unsigned listed[10] = {};
      int list[kMaxPeers][2];
      const int n = CommonPeerCells(x1, y1, x2, y2, list);
      for (int q = 0; q < n; ++q) {
        const int x = list[q][0], y = list[q][1];
        EXPECT_FALSE((listed[x] >> y) & 1u) << "twice: " << x << ',' << y;
        if ((x == x1 && y == y1) || (x == x2 && y == y2)) continue;
        EXPECT_TRUE(sees(x, y, x1, y1) && sees(x, y, x2, y2)) << x << ',' << y;
        listed[x] |= 1u << y;
      }
      for (int x = 1; x <= 9; ++x) {
        unsigned all = 0;
        for (int y = 1; y <= 9; ++y)
          if (!(x == x1 && y == y1) && !(x == x2 && y == y2) && sees(x, y, x1, y1) && sees(x, y, x2, y2)) all |= 1u << y;
        ASSERT_EQ(all, listed[x]) << x1 << ',' << y1 << ' ' << x2 << ',' << y2 << " column " << x;
        ASSERT_EQ(kChainPeers.of[x1][y1][x] & kChainPeers.of[x2][y2][x], listed[x])
            << x1 << ',' << y1 << ' ' << x2 << ',' << y2 << " column " << x;
      }
    }
}

TEST_F(Xwing, NakedSubsets) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;
    std::vector<std::pair<std::pair<int, int>, std::string>> expect;
  };
  const Case cases[] = {
      {"pair in a column",
       {{{1, 2}, "13"}, {{1, 5}, "13"}},
       {{{1, 1}, "2456789"}, {{1, 9}, "2456789"}, {{1, 2}, "13"}, {{2, 1}, "123456789"}}},
      {"triple in a row",
       {{{2, 4}, "12"}, {{5, 4}, "23"}, {{9, 4}, "13"}},
       {{{1, 4}, "456789"}, {{8, 4}, "456789"}, {{5, 4}, "23"}, {{5, 5}, "123456789"}}},
      {"pair in a box",
       {{{4, 4}, "79"}, {{6, 6}, "79"}},
       {{{5, 5}, "1234568"}, {{4, 5}, "1234568"}, {{4, 7}, "123456789"}, {{7, 4}, "123456789"}}},
  };
  for (const Case& c : cases) {
    Empty(9);
    for (auto& [xy, v] : c.cells) SetCell(xy.first, xy.second, v);
    EXPECT_EQ(kkdomei(), 1) << c.name;
    for (auto& [xy, v] : c.expect) EXPECT_EQ(fixture::Candidates(xy.first, xy.second), v) << c.name;
  }
}

TEST_F(Xwing, SubsetWithAPlacedCellIsNotUsed) {
  Empty(9);
  SetCell(1, 2, "13");
  SetCell(1, 4, "");
  aa[1][4][0] = 7;
  EXPECT_EQ(kkdomei(), 0);
  EXPECT_EQ(fixture::Candidates(1, 1), "123456789");
}

TEST_F(Xwing, BoxWalkStopsAtAPlacedCell) {
  Empty(9);
  SetCell(1, 1, "13");  // position 1
  SetCell(2, 2, "13");  // position 5
  SetCell(3, 1, "");    // position 3, placed
  aa[3][1][0] = 9;
  EXPECT_EQ(kkdomei(), 1);
  EXPECT_EQ(fixture::Candidates(2, 1), "2456789");    // position 2 before the placed cell
  EXPECT_EQ(fixture::Candidates(1, 2), "123456789");  // position 4 after it
  EXPECT_EQ(fixture::Candidates(3, 3), "123456789");
}

TEST_F(Xwing, NoBoxSubsetsWhereBoxesAreNoUnits) {
  Empty(9);
  vflags.taikakuc = 2;
  SetCell(4, 4, "79");
  SetCell(6, 6, "79");
  EXPECT_EQ(kkdomei(), 0);
  EXPECT_EQ(fixture::Candidates(5, 5), "123456789");
}

TEST_F(Xwing, SixBySixIsLeftAlone) {
  Empty(6);
  SetCell(1, 2, "13");
  SetCell(1, 5, "13");
  EXPECT_EQ(kkdomei(), 0);
  EXPECT_EQ(fixture::Candidates(1, 1), "123456");
}

TEST_F(Xwing, TableOfALargerSideIsUsedOnlyWithinTheGrid) {
  NN = 16;
  OnCombinationCheck();
  Empty(9);
  SetCell(1, 2, "13");
  // A cell below the grid that must never be read.
  aa[1][10][0] = 0;
  for (int k = 1; k <= 9; ++k) aa[1][10][k] = (k == 1 || k == 3);
  EXPECT_EQ(kkdomei(), 0);
  EXPECT_EQ(fixture::Candidates(1, 1), "123456789");
}

TEST_F(Xwing, TableOfASmallerSideIsExtended) {
  NN = 4;
  OnCombinationCheck();
  Empty(9);
  SetCell(1, 2, "13");
  SetCell(1, 7, "13");  // needs a subset reaching row 7
  EXPECT_EQ(kkdomei(), 1);
  EXPECT_EQ(fixture::Candidates(1, 1), "2456789");
}

// Sides 17 to 24 walk the stored subsets, which hold only part of the
// sizes from 5 up; a table left by a 25 x 25 board holds subsets reaching
// past the grid. A pair reaching the last row and a triple the last column
// are found either way; cells with two or three candidates alone are no
// subset, whatever lies past the grid.
TEST_F(Xwing, SubsetsOnSidesBeyondTheWholeTable) {
  ui::SetMessageBoxFn([](const std::string&, const std::string&, ui::Buttons) { return ui::Answer::Ok; });
  for (int n : {17, 20, 24})
    for (int table : {n, 25}) {
      SCOPED_TRACE(std::to_string(n) + " with the table of " + std::to_string(table));
      NN = table;
      OnCombinationCheck();
      Empty(n);
      const std::string all = fixture::Candidates(2, 1);
      SetCell(1, 2, "13");
      SetCell(1, n, "13");
      SetCell(n - 2, 3, "45");
      SetCell(n - 1, 3, "56");
      SetCell(n, 3, "46");
      SetCell(2, 5, "123");
      SetCell(5, 7, "78");
      Snapshot before;
      EXPECT_EQ(kkdomei(), 1);
      std::vector<std::string> want;
      for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
          if (x == 1 && y != 2 && y != n)
            for (int k : {1, 3}) want.push_back(std::to_string(k) + "@1," + std::to_string(y));
          if (y == 3 && x < n - 2)
            for (int k : {4, 5, 6}) want.push_back(std::to_string(k) + "@" + std::to_string(x) + ",3");
        }
      std::vector<std::string> got = before.Removed();
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want);
      EXPECT_EQ(fixture::Candidates(2, 5), "123");
      EXPECT_EQ(fixture::Candidates(2, 6), all);
    }
}

// --- Soundness over real puzzles ---------------------------------------------

struct Puzzle {
  std::string givens;
  std::vector<int> solution;
};

std::vector<Puzzle> LoadPuzzles() {
  std::vector<Puzzle> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/techniques9.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 81 || line[0] == '#') continue;
    Puzzle p;
    p.givens = line.substr(0, 81);
    brute::Spec spec = brute::Standard(9, 3, 3);
    brute::SetGivensLine(spec, p.givens);
    brute::Result r = brute::Count(spec, 2);
    if (r.count != 1) continue;
    p.solution = r.first;
    out.push_back(p);
  }
  return out;
}

// Singles only, through change.
bool PlaceSingles() {
  bool any = false;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      if (aa[x][y][0]) continue;
      int n = 0, v = 0;
      for (int k = 1; k <= 9; ++k)
        if (aa[x][y][k]) ++n, v = k;
      if (n == 1 && change(x, y, v, 4) == 0) any = true;
    }
  return any;
}

int OpenCount() {
  int n = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      for (int k = 1; k <= 9; ++k) n += aa[x][y][k] != 0;
  return n;
}

::testing::AssertionResult KeepsSolution(const std::vector<int>& sol, const char* step) {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      int v = sol[(y - 1) * 9 + (x - 1)];
      if (aa[x][y][0] ? aa[x][y][0] != v : aa[x][y][v] == 0)
        return ::testing::AssertionFailure() << step << " lost " << v << " at (" << x << "," << y << ")";
    }
  return ::testing::AssertionSuccess();
}

// The subset pass with the masks live passes over the sizes its counts rule
// out; call after call it leaves each cube and result as its walks do.
TEST_F(Xwing, SubsetPassOnTheMasksLeavesWhatItsWalksLeave) {
  std::vector<std::string> givens;
  {
    std::ifstream in(std::string(VORLAN_TEST_DATA) + "/techniques9.txt");
    std::string line;
    while (std::getline(in, line) && givens.size() < 40)
      if (line.size() >= 81 && line[0] != '#') givens.push_back(line.substr(0, 81));
  }
  ASSERT_GE(givens.size(), 30u);
  int removals = 0;
  auto run = [&](bool masks) {
    std::vector<int> trail;  // each call's result and the cube after it
    for (const std::string& g : givens) {
      fixture::ResetAll();
      Empty(9);
      for (int i = 0; i < 81; ++i)
        if (const int v = fixture::CharValue(g[i])) change(i % 9 + 1, i / 9 + 1, v, 0);
      for (int round = 0; round < 60; ++round) {
        while (PlaceSingles()) {
        }
        if (masks) RebuildMasks();
        EXPECT_EQ(masksLive, masks);
        const int r = kkdomei();
        masksLive = false;
        removals += r;
        trail.push_back(r);
        for (int x = 1; x <= 9; ++x)
          for (int y = 1; y <= 9; ++y)
            for (int k = 0; k <= 9; ++k) trail.push_back(aa[x][y][k]);
        if (r == 0) break;
      }
    }
    return trail;
  };
  const std::vector<int> walks = run(false);
  EXPECT_GT(removals, 20);  // the walks removed candidates again and again
  EXPECT_EQ(run(true), walks);
}

TEST_F(Xwing, NakedSetOfAllButTwoCellsIsFoundOnTheMasks) {
  // Column 1 holds 8 and 9 only in rows 1 and 2: rows 3..9 are a naked set
  // of seven, whose values leave rows 1 and 2. Found with the masks live
  // and without, the same.
  for (const bool masks : {false, true}) {
    Empty(9);
    for (int y = 3; y <= 9; ++y) aa[1][y][8] = aa[1][y][9] = 0;
    if (masks) RebuildMasks();
    EXPECT_EQ(kkdomei(), 1) << masks;
    masksLive = false;
    EXPECT_EQ(fixture::Candidates(1, 1), "89") << masks;
    EXPECT_EQ(fixture::Candidates(1, 2), "89") << masks;
    EXPECT_EQ(fixture::Candidates(1, 3), "1234567") << masks;
    ResetXwing();
  }
}

TEST_F(Xwing, TechniquesNeverRemoveTheSolution) {
  std::vector<Puzzle> puzzles = LoadPuzzles();
  ASSERT_GE(puzzles.size(), 30u);
  int removedByFish = 0, removedByChains = 0, removedBySubsets = 0;
  for (const Puzzle& p : puzzles) {
    fixture::ResetAll();
    xwingc = 1;
    Empty(9);
    for (int i = 0; i < 81; ++i) {
      int v = fixture::CharValue(p.givens[i]);
      if (v) {
        ASSERT_EQ(change(i % 9 + 1, i / 9 + 1, v, 0), 0);
      }
    }
    for (int round = 0; round < 200; ++round) {
      while (PlaceSingles()) {
      }
      ASSERT_TRUE(KeepsSolution(p.solution, "singles"));
      int before = OpenCount();
      for (int n = 2; n <= 5; ++n)
        for (int k = 1; k <= 9; ++k) xWing(k, n);
      ASSERT_TRUE(KeepsSolution(p.solution, "xWing")) << p.givens;
      int afterFish = OpenCount();
      for (int k = 1; k <= 9; ++k) multicalor(k);
      ASSERT_TRUE(KeepsSolution(p.solution, "multicalor")) << p.givens;
      int afterChains = OpenCount();
      kkdomei();
      ASSERT_TRUE(KeepsSolution(p.solution, "kkdomei")) << p.givens;
      int afterSubsets = OpenCount();
      removedByFish += before - afterFish;
      removedByChains += afterFish - afterChains;
      removedBySubsets += afterChains - afterSubsets;
      if (afterSubsets == before) break;
    }
  }
  // Each technique did real work on this set.
  EXPECT_GT(removedByFish, 0);
  EXPECT_GT(removedByChains, 0);
  EXPECT_GT(removedBySubsets, 0);
}

}  // namespace

namespace {

// A walk that found nothing is not repeated on the same candidates; these
// show what must still happen.
TEST_F(Xwing, RepeatedWalksWriteTheirLinesAgainWhileTheLogIsOpen) {
  // The chain of columns 1 and 5 and the pair of column 1 stay after their
  // first removals: every later walk finds them again and removes nothing.
  Empty(9);
  ColumnOnly(1, 6, {2, 5});
  ColumnOnly(5, 6, {2, 6});
  SetCell(1, 3, "13");
  SetCell(1, 7, "13");
  multicalorEach();
  EXPECT_EQ(kkdomei(), 1);
  const std::string path = fixture::TempPath("repeat_trace.txt");
  std::string logs[2];
  for (std::string& log : logs) {
    ASSERT_TRUE(trace::Open(trace::Debug, path));
    multicalorEach();
    EXPECT_EQ(kkdomei(), 0);
    trace::Close(trace::Debug);
    log = ReadAll(path);
  }
  std::remove(path.c_str());
  EXPECT_NE(logs[0].find("multicalor縦 mondain=0 k=6 (1,2)-(1,5)  (5,2)-(5,6)\n"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find("□kk国同盟の成立 1列 kk国=2\n"), std::string::npos) << logs[0];
  EXPECT_EQ(logs[1], logs[0]);
}

TEST_F(Xwing, WalksRunAgainOnceTheirPositionsChange) {
  // First nothing to find; then one more column or cell makes a chain and a
  // pair, which must be found although the rest of the board is unchanged.
  Empty(9);
  ColumnOnly(1, 6, {2, 5});
  SetCell(1, 3, "13");
  multicalorEach();
  EXPECT_EQ(kkdomei(), 0);
  ColumnOnly(5, 6, {2, 6});
  SetCell(1, 7, "13");
  Snapshot before;
  multicalorEach();
  EXPECT_EQ(kkdomei(), 1);
  std::vector<std::string> removed = before.Removed();
  for (const char* r : {"6@2,6", "6@4,5", "1@1,1", "3@1,9"})
    EXPECT_NE(std::find(removed.begin(), removed.end(), r), removed.end()) << r;
}

TEST_F(Xwing, SubsetAndChainTraceLines) {
  std::string path = fixture::TempPath("kk_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  mondain = 3;
  Empty(9);
  SetCell(1, 2, "13");
  SetCell(1, 5, "13");
  EXPECT_EQ(kkdomei(), 1);
  Empty(9);
  ColumnOnly(1, 6, {2, 5});
  ColumnOnly(5, 6, {2, 6});
  multicalor(6);
  trace::Close(trace::Debug);
  std::string log = ReadAll(path);
  for (const char* line : {" ** aa[i][j][k] ** kai=1\n", "□kk国同盟の成立 1列 kk国=2\n　行　2 5 \n　数値　1 3 \n",
                           "　■kk国同盟の成立 1列 kk国=2 行=1 数値=1\n", "　■kk国同盟の成立 1列 kk国=2 行=9 数値=3\n",
                           "multicalor縦 mondain=3 k=6 (1,2)-(1,5)  (5,2)-(5,6)\n",
                           "multicalor縦 mondain=3 aa[x][y][k]=0 k=6 (2,6)\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  std::remove(path.c_str());
}

}  // namespace
