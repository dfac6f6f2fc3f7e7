#include "engine/multigrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "support/brute.h"
#include "support/fixture.h"
#include "support/multigrid_fixture.h"

namespace {

using multifix::MultiBoard;

MultiBoard Load(const std::string& name) { return multifix::LoadMultiBoard(name); }

int Value(char c) { return c == '-' ? 0 : fixture::CharValue(c); }

// Puts the board into the engine's tables as the loader leaves them.
void Put(const MultiBoard& b) {
  fixture::ResetAll();
  ResetMultigrid();
  multifix::PutMultiGeometry(b);
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      char c = b.cells[y - 1][x - 1];
      int v = Value(c);
      aa2[x][y] = v;
      aa[x][y][0] = (c == '-' && vflags.fukugoc) ? -1 : v;
      if (!b.colour.empty()) karab[x][y] = b.colour[y - 1][x - 1] - '0';
      if (!b.even.empty()) guusub[x][y] = b.even[y - 1][x - 1] == '-' ? -1 : b.even[y - 1][x - 1] - '0';
      // Consecutive marks: fmarka right of a cell, fmarkb below it.
      if (!b.right.empty()) {
        fmarka[x][y] = b.right[y - 1][x - 1] == 'c' ? markcons : 0;
        fmarkb[x][y] = b.below[y - 1][x - 1] == 'c' ? markcons : 0;
      }
      // Block walls of the whole board: fmarka below a cell, fmarkb right of it.
      if (!b.regions.empty()) {
        char r = b.regions[y - 1][x - 1];
        if (r != '-') {
          fmarka[x][y] = (y < NY && b.regions[y][x - 1] != r) ? 1 : 0;
          fmarkb[x][y] = (x < NX && b.regions[y - 1][x] != r) ? 1 : 0;
        }
      }
    }
}

// The same board for the independent counter: one square of the board's
// larger side, holes and cells beyond the board fixed to 1.
brute::Spec Spec(const MultiBoard& b, bool withGivens = true) {
  const int n = std::max(b.nx(), b.ny());
  brute::Spec s;
  s.n = n;
  s.givens.assign(n * n, 0);
  s.maxValue.assign(n * n, 1);
  auto grid = [&](int x0, int y0, int side, int bw, int bh, bool diag) {
    for (int i = 0; i < side; ++i) {
      std::vector<int> row, col;
      for (int j = 0; j < side; ++j) {
        row.push_back(s.Cell(x0 + j, y0 + i));
        col.push_back(s.Cell(x0 + i, y0 + j));
      }
      s.alldiff.push_back(row);
      s.alldiff.push_back(col);
    }
    for (int by = 0; bw > 0 && by < side / bh; ++by)
      for (int bx = 0; bx < side / bw; ++bx) {
        std::vector<int> box;
        for (int dy = 0; dy < bh; ++dy)
          for (int dx = 0; dx < bw; ++dx) box.push_back(s.Cell(x0 + bx * bw + dx, y0 + by * bh + dy));
        s.alldiff.push_back(box);
      }
    if (diag) {
      std::vector<int> d1, d2;
      for (int i = 0; i < side; ++i) {
        d1.push_back(s.Cell(x0 + i, y0 + i));
        d2.push_back(s.Cell(x0 + side - 1 - i, y0 + i));
      }
      s.alldiff.push_back(d1);
      s.alldiff.push_back(d2);
    }
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j) {
        int& m = s.maxValue[s.Cell(x0 + j, y0 + i)];
        m = (m == 1) ? side : std::min(m, side);
      }
  };
  if (b.samurai) {
    for (auto& o : kSamuraiOrigin) grid(o[0], o[1], 9, 3, 3, false);
  } else if (b.tenth) {
    for (int a = 0; a < 3; ++a)
      for (int c = 0; c < 3; ++c) grid(9 * c + 1, 9 * a + 1, 9, 3, 3, false);
    auto cell = [&](int x, int y) {
      if (b.tenth == 1) return s.Cell(3 * x - 1, 3 * y - 1);
      return s.Cell(9 * ((x - 1) / 3) + 3 + (x - 1) % 3 + 1, 9 * ((y - 1) / 3) + 3 + (y - 1) % 3 + 1);
    };
    for (int i = 1; i <= 9; ++i) {
      std::vector<int> row, col;
      for (int j = 1; j <= 9; ++j) row.push_back(cell(j, i)), col.push_back(cell(i, j));
      s.alldiff.push_back(row);
      s.alldiff.push_back(col);
    }
    for (int by = 0; by < 3; ++by)
      for (int bx = 0; bx < 3; ++bx) {
        std::vector<int> box;
        for (int dy = 1; dy <= 3; ++dy)
          for (int dx = 1; dx <= 3; ++dx) box.push_back(cell(bx * 3 + dx, by * 3 + dy));
        s.alldiff.push_back(box);
      }
  } else {
    for (const auto& sub : b.subs) {
      int bw = sub.side == 6 ? 3 : (sub.side == 12 ? 4 : 3), bh = sub.side == 6 ? 2 : 3;
      if (sub.kind == 4) bw = bh = 0;  // rows and columns only
      grid(sub.x0, sub.y0, sub.side, bw, bh, sub.kind == 1);
      if (sub.kind == 4)
        for (int i = 0; i < sub.side; ++i)
          for (int j = 0; j < sub.side; ++j) {
            int x = sub.x0 + j, y = sub.y0 + i;
            using K = brute::Spec::PairKind;
            if (j + 1 < sub.side)
              s.pairs.push_back({s.Cell(x, y), s.Cell(x + 1, y), b.right[y - 1][x - 1] == 'c' ? K::Consecutive : K::NotConsecutive});
            if (i + 1 < sub.side)
              s.pairs.push_back({s.Cell(x, y), s.Cell(x, y + 1), b.below[y - 1][x - 1] == 'c' ? K::Consecutive : K::NotConsecutive});
          }
      if (sub.kind == 3) {
        std::vector<std::vector<int>> groups(10);
        for (int i = 0; i < sub.side; ++i)
          for (int j = 0; j < sub.side; ++j) {
            int c = b.colour[sub.y0 + i - 1][sub.x0 + j - 1] - '0';
            if (c > 0) groups[c].push_back(s.Cell(sub.x0 + j, sub.y0 + i));
          }
        for (auto& g : groups)
          if (!g.empty()) s.alldiff.push_back(g);
      }
      if (sub.kind == 7) {
        // Blocks in place of the boxes: drop the boxes just added.
        s.alldiff.resize(s.alldiff.size() - 9 - (sub.kind == 1 ? 2 : 0));
        std::vector<std::vector<int>> blocks(10);
        for (int i = 0; i < sub.side; ++i)
          for (int j = 0; j < sub.side; ++j)
            blocks[b.regions[sub.y0 + i - 1][sub.x0 + j - 1] - '0'].push_back(s.Cell(sub.x0 + j, sub.y0 + i));
        for (auto& g : blocks)
          if (!g.empty()) s.alldiff.push_back(g);
      }
      if (sub.kind == 2)
        for (int i = 0; i < sub.side; ++i)
          for (int j = 0; j < sub.side; ++j) {
            char e = b.even[sub.y0 + i - 1][sub.x0 + j - 1];
            (e == '1' ? s.evenCells : s.oddCells).push_back(s.Cell(sub.x0 + j, sub.y0 + i));
          }
    }
  }
  if (withGivens)
    for (int y = 1; y <= b.ny(); ++y)
      for (int x = 1; x <= b.nx(); ++x) s.givens[s.Cell(x, y)] = Value(b.cells[y - 1][x - 1]);
  return s;
}

// The board rows of aa2 in the fixture notation ('-' where rows hold it).
std::vector<std::string> Board(const MultiBoard& b) {
  std::vector<std::string> out;
  for (int y = 1; y <= b.ny(); ++y) {
    std::string r;
    for (int x = 1; x <= b.nx(); ++x)
      r.push_back(b.solution[y - 1][x - 1] == '-' ? '-' : fixture::ValueChar(aa2[x][y]));
    out.push_back(r);
  }
  return out;
}

// The solution rows as the counter found them.
std::vector<std::string> Rows(const MultiBoard& b, const std::vector<int>& v, int n) {
  std::vector<std::string> out;
  for (int y = 1; y <= b.ny(); ++y) {
    std::string r;
    for (int x = 1; x <= b.nx(); ++x)
      r.push_back(b.solution[y - 1][x - 1] == '-' ? '-' : fixture::ValueChar(v[(y - 1) * n + (x - 1)]));
    out.push_back(r);
  }
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Multigrid : public ::testing::Test {
 protected:
  void SetUp() override { fixture::ResetAll(), ResetMultigrid(); }
  void TearDown() override {
    ui::SetMessageBoxFn({});
    trace::CloseAll();
    fixture::ResetAll();
    ResetMultigrid();
  }
};

// Each fixture's solution keeps every rule; the counter finds it and only
// it (the three-by-three and 12 x 12 boards take it too long), and the board of
// several solutions has more than one.
TEST_F(Multigrid, FixturesAreUniqueForTheCounter) {
  for (const char* name : {"samurai_singles.txt", "samurai_hard.txt", "threebythree_1.txt", "threebythree_2.txt",
                           "compound_z.txt", "compound_variety.txt", "compound_a12.txt", "compound_irregular.txt",
                           "compound_consecutive.txt"}) {
    MultiBoard b = Load(name);
    brute::Spec s = Spec(b);
    std::vector<int> sol(s.n * s.n, 1);
    for (int y = 1; y <= b.ny(); ++y)
      for (int x = 1; x <= b.nx(); ++x)
        if (b.solution[y - 1][x - 1] != '-') sol[s.Cell(x, y)] = Value(b.solution[y - 1][x - 1]);
    EXPECT_TRUE(brute::Valid(s, sol)) << name;
    if (b.tenth || (!b.subs.empty() && b.subs[0].side == 12)) continue;  // too large for the counter
    brute::Result r = brute::Count(s, 2);
    ASSERT_EQ(r.count, 1) << name;
    EXPECT_EQ(Rows(b, r.first, s.n), b.solution) << name;
  }
  MultiBoard two = Load("samurai_two.txt");
  EXPECT_GE(brute::Count(Spec(two), 2).count, 2);
}

TEST_F(Multigrid, AreaOfTheUniquenessTrial) {
  vflags.samuraic = 1;
  EXPECT_EQ(samuraiarea(2, 11, 3), 0);
  EXPECT_EQ(samuraiarea(2, 3, 11), 0);
  EXPECT_EQ(samuraiarea(2, 11, 8), 1);
  EXPECT_EQ(samuraiarea(1, 8, 8), 1);
  EXPECT_EQ(samuraiarea(1, 8, 16), 0);
  EXPECT_EQ(samuraiarea(3, 8, 8), 0);
  vflags = VariantFlags{};
  vflags.cluelessc = 1;
  vflags.cluelesstype = 1;
  EXPECT_EQ(samuraiarea(1, 2, 5), 1);
  EXPECT_EQ(samuraiarea(1, 3, 5), 0);
  EXPECT_EQ(samuraiarea(2, 3, 5), 1);
  vflags.cluelesstype = 2;
  EXPECT_EQ(samuraiarea(1, 13, 5), 1);
  EXPECT_EQ(samuraiarea(1, 10, 5), 0);
  vflags = VariantFlags{};
  EXPECT_EQ(samuraiarea(1, 8, 8), 0);
  EXPECT_EQ(samuraiarea(2, 8, 8), 0);
}

TEST_F(Multigrid, WchkStoresThenComparesRowsFirst) {
  vflags.samuraic = 1;
  NX = NY = 21;
  for (int x = 1; x <= 21; ++x)
    for (int y = 1; y <= 21; ++y) aa[x][y][0] = (x + y) % 9 + 1;
  EXPECT_EQ(samuraiWchk(), 0);
  EXPECT_EQ(samuraiWchk(), 1);
  aa[4][7][0] = 1 + aa[4][7][0] % 9;
  aa[2][9][0] = 1 + aa[2][9][0] % 9;  // earlier column, later row
  EXPECT_EQ(samuraiWchk(), 2);
  EXPECT_EQ(bekaix, 4);
  EXPECT_EQ(bekaiy, 7);
  EXPECT_EQ(samuraiwstate, 2);
}

TEST_F(Multigrid, SamuraiSolvedGridByGridAtLevelZero) {
  MultiBoard b = Load("samurai_singles.txt");
  Put(b);
  std::string path = fixture::TempPath("samurai_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  EXPECT_EQ(samuraikai(0), 9);
  trace::Close(trace::Debug);
  EXPECT_EQ(NN, 9);
  EXPECT_EQ(Board(b), b.solution);
  // The centre grid needs what the corner grids found: more than one sweep.
  std::string log = ReadAll(path);
  size_t at = log.find("■■ samurai kaiari kaisu=");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(std::atoi(log.c_str() + at + std::string("■■ samurai kaiari kaisu=").size()), 0);
  std::remove(path.c_str());
}

TEST_F(Multigrid, SamuraiContradictionStopsWithOne) {
  MultiBoard b = Load("samurai_singles.txt");
  // A second copy of a given in the same row of the top-right grid.
  int gx = 0, gy = 0, gv = 0;
  for (int y = 1; y <= 6 && !gv; ++y)
    for (int x = 16; x <= 21 && !gv; ++x)
      if (Value(b.cells[y - 1][x - 1])) gx = x, gy = y, gv = Value(b.cells[y - 1][x - 1]);
  ASSERT_GT(gv, 0);
  int ex = 0;
  for (int x = 13; x <= 21; ++x)
    if (x != gx && !Value(b.cells[gy - 1][x - 1])) ex = x;
  ASSERT_GT(ex, 0);
  b.cells[gy - 1][ex - 1] = fixture::ValueChar(gv);
  Put(b);
  EXPECT_EQ(samuraikai(0), 1);
  EXPECT_EQ(aa2[ex][gy], gv);  // the given stays where it was put
}

TEST_F(Multigrid, UniquenessTrialConfirmsAUniqueBoard) {
  MultiBoard b = Load("samurai_hard.txt");
  Put(b);
  EXPECT_EQ(samuraikai(2), 0);  // the grids alone do not finish it
  EXPECT_EQ(samuraikensa(), 9);
  EXPECT_EQ(Board(b), b.solution);
}

TEST_F(Multigrid, UniquenessTrialFindsTheSecondSolution) {
  MultiBoard b = Load("samurai_two.txt");
  Put(b);
  EXPECT_EQ(samuraikai(2), 0);
  EXPECT_EQ(samuraikensa(), 1);
  std::vector<std::string> got = Board(b);
  ASSERT_TRUE(got == b.solution || got == b.other);
  // The stored first one is the other solution; the first difference in row
  // order is where bekaix, bekaiy point.
  std::vector<std::string> first;
  for (int y = 1; y <= 21; ++y) {
    std::string r;
    for (int x = 1; x <= 21; ++x) r.push_back(b.solution[y - 1][x - 1] == '-' ? '-' : fixture::ValueChar(samuraifirst[x][y]));
    first.push_back(r);
  }
  EXPECT_NE(first, got);
  EXPECT_TRUE(first == b.solution || first == b.other);
  int fx = 0, fy = 0;
  for (int y = 1; y <= 21 && !fx; ++y)
    for (int x = 1; x <= 21 && !fx; ++x)
      if (b.solution[y - 1][x - 1] != b.other[y - 1][x - 1]) fx = x, fy = y;
  EXPECT_EQ(bekaix, fx);
  EXPECT_EQ(bekaiy, fy);
}

TEST_F(Multigrid, ThreeByThreeWithTheTenthGrid) {
  for (const char* name : {"threebythree_1.txt", "threebythree_2.txt"}) {
    MultiBoard b = Load(name);
    Put(b);
    EXPECT_EQ(samuraikai(0), 9) << name;
    EXPECT_EQ(Board(b), b.solution) << name;
  }
}

TEST_F(Multigrid, TenthGridCandidatesFromTheOtherGrids) {
  NN = 9;
  static int fixed[kAxis][kAxis];
  std::memset(fixed, 0, sizeof fixed);
  aawclsource = fixed;
  mybk = 5;  // centre grid: row of grids 4, 6; column of grids 2, 8
  cluelessgen = 1;
  fixture::SetValues(std::vector<std::string>(9, std::string(9, '.')));
  fixture::OpenCandidates();
  fixed[2][11] = 1;   // grid 4, its row 2
  fixed[26][11] = 2;  // grid 6, row 2
  fixed[11][5] = 3;   // grid 2, column 2
  fixed[11][26] = 4;  // grid 8, column 2
  fixed[3][11] = 5;   // not a tenth-grid column
  aawclset();
  EXPECT_EQ(fixture::Candidates(2, 2), "56789");
  EXPECT_EQ(fixture::Candidates(5, 2), "3456789");  // row values only
  EXPECT_EQ(fixture::Candidates(2, 5), "1256789");  // column values only
  EXPECT_EQ(fixture::Candidates(3, 2), "123456789");
  cluelessgen = 0;
}

void PutCompound(const char* name, MultiBoard* out) {
  *out = Load(name);
  Put(*out);
}

TEST_F(Multigrid, CompoundBoardsOfMixedSides) {
  struct Case {
    const char* name;
    int level;
  };
  for (const Case& c : {Case{"compound_z.txt", 0}, Case{"compound_variety.txt", 2}, Case{"compound_a12.txt", 2},
                        Case{"compound_irregular.txt", 2}, Case{"compound_consecutive.txt", 3}}) {
    MultiBoard b;
    PutCompound(c.name, &b);
    EXPECT_EQ(fukugokai(c.level), 9) << c.name;
    EXPECT_EQ(Board(b), b.solution) << c.name;
    for (int t = 1; t <= bkn; ++t) EXPECT_EQ(blocksolved[t], 1) << c.name << " " << t;
  }
}

TEST_F(Multigrid, CompoundOpensCandidatesPerSubGridWhateverTheSide) {
  MultiBoard b;
  PutCompound("compound_z.txt", &b);
  NN = 6;  // left so by drawing the last 6 x 6 sub-grid
  EXPECT_EQ(fukugokai(0), 9);
  EXPECT_EQ(Board(b), b.solution);
}

TEST_F(Multigrid, MalformedColourOrEvenSubGridIsRejectedAndTheBoardKept) {
  struct Case {
    const char* text;
    bool colour;
  };
  for (const Case& c : {Case{"エラー（カラー数独のカラーﾏｽ数が９でない）", true},
                        Case{"エラー（偶数数独の偶数ﾏｽ数が３６でない）", false}}) {
    MultiBoard b = Load("compound_variety.txt");
    if (c.colour) {
      b.colour[7][7] = '0';  // colour 1 keeps 8 cells
    } else {
      for (char& e : b.even[0])
        if (e == '0') {
          e = '1';
          break;
        }
    }
    Put(b);
    msgflag = 1;
    std::vector<std::string> shown;
    ui::SetMessageBoxFn([&](const std::string& t, const std::string&, ui::Buttons) {
      shown.push_back(t);
      return ui::Answer::Ok;
    });
    EXPECT_EQ(fukugokai(0), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], c.text);
    // The whole board is as far as it was solved: givens kept, every other
    // cell empty or holding its solution value (never a cell of the rejected
    // sub-grid copied into the grid area).
    for (int y = 1; y <= b.ny(); ++y)
      for (int x = 1; x <= b.nx(); ++x) {
        char ch = b.cells[y - 1][x - 1];
        int want = Value(b.solution[y - 1][x - 1]);
        if (ch == '-') {
          ASSERT_EQ(aa[x][y][0], -1) << x << "," << y;
          continue;
        }
        if (Value(ch)) {
          ASSERT_EQ(aa2[x][y], Value(ch)) << x << "," << y;
        }
        ASSERT_TRUE(aa2[x][y] == 0 || aa2[x][y] == want) << x << "," << y << " holds " << aa2[x][y];
        ASSERT_EQ(aa[x][y][0], aa2[x][y]) << x << "," << y;
      }
    ui::SetMessageBoxFn({});
  }
}

}  // namespace

namespace {

TEST_F(Multigrid, CompoundSolvedInTheFirstSweepKeepsTrialsOff) {
  MultiBoard b = Load("compound_z.txt");
  b.cells = b.solution;
  b.cells[0][0] = '.';    // only in the first 9 x 9
  b.cells[18][17] = '.';  // only in the 6 x 6
  Put(b);
  std::string path = fixture::TempPath("fukugo_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  EXPECT_EQ(fukugokai(0), 9);
  trace::Close(trace::Debug);
  EXPECT_EQ(Board(b), b.solution);
  EXPECT_EQ(fukugotrialc, 0);
  EXPECT_NE(ReadAll(path).find("■■ fukugo kaiari kaisu=0\n"), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace

namespace {

TEST_F(Multigrid, UniquenessTrialTraceLines) {
  MultiBoard b = Load("samurai_hard.txt");
  Put(b);
  samuraikai(2);
  std::string path = fixture::TempPath("kensa_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  EXPECT_EQ(samuraikensa(), 9);
  trace::Close(trace::Debug);
  std::string log = ReadAll(path);
  for (const char* text : {"samuraikensa0 (m-kaisu-i-j)=1-1-", " 可能性k　n=", "samuraikensa1 (sss m-kaisu-i-j k )=",
                           "samuraikensa2 (sss m-kaisu-i-j k  r1)=", "samuraikensa3 (m-kaisu-i-j)=1-1-",
                           " 可能性k-r1　n=", "■解 最初の正解\n"})
    EXPECT_NE(log.find(text), std::string::npos) << text;
  EXPECT_TRUE(log.find("◆　return(9)　samuraikensa4 解が１つで他はすべてｴﾗｰ時\n") != std::string::npos ||
              log.find("◆　return(9)　samuraikensa5 ｴﾗｰが少しある時 \n") != std::string::npos);
  std::remove(path.c_str());
}

}  // namespace

namespace {

// Cells (x, y) of a rectangle a b / b a over two boxes of one band, inside one
// corner grid and away from the centre grid, so both fillings keep every rule.
std::vector<std::vector<std::pair<int, int>>> DeadlyRectangles(const MultiBoard& b) {
  std::vector<std::vector<std::pair<int, int>>> out;
  auto v = [&](int x, int y) { return Value(b.solution[y - 1][x - 1]); };
  for (const auto& o : kSamuraiOrigin) {
    if (o[0] == 7) continue;
    for (int y1 = o[1]; y1 < o[1] + 9; ++y1)
      for (int y2 = y1 + 1; y2 < o[1] + 9; ++y2) {
        if ((y1 - o[1]) / 3 != (y2 - o[1]) / 3) continue;
        for (int x1 = o[0]; x1 < o[0] + 9; ++x1)
          for (int x2 = x1 + 1; x2 < o[0] + 9; ++x2) {
            if ((x1 - o[0]) / 3 == (x2 - o[0]) / 3) continue;
            std::vector<std::pair<int, int>> r = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
            bool away = true;
            for (auto [x, y] : r) away = away && !(x >= 7 && x <= 15 && y >= 7 && y <= 15);
            if (away && v(x1, y1) == v(x2, y2) && v(x2, y1) == v(x1, y2)) out.push_back(r);
          }
      }
  }
  return out;
}

TEST_F(Multigrid, NoVerdictLeavesTheBoardAsFarAsSolved) {
  MultiBoard b = Load("samurai_singles.txt");
  auto rects = DeadlyRectangles(b);
  ASSERT_GE(rects.size(), 2u);
  // Two rectangles without a common cell.
  std::vector<std::pair<int, int>> empty = rects[0];
  for (size_t i = 1; i < rects.size() && empty.size() == 4; ++i) {
    bool apart = true;
    for (auto c : rects[i])
      for (auto d : rects[0]) apart = apart && c != d;
    if (apart) empty.insert(empty.end(), rects[i].begin(), rects[i].end());
  }
  ASSERT_EQ(empty.size(), 8u);
  b.cells = b.solution;
  for (auto [x, y] : empty) b.cells[y - 1][x - 1] = '.';
  EXPECT_EQ(brute::Count(Spec(b), 5).count, 4);
  Put(b);
  EXPECT_EQ(samuraikai(2), 0);
  EXPECT_EQ(samuraikensa(), 0);
  // Every trial was taken back: the eight cells are empty again.
  for (auto [x, y] : empty) {
    EXPECT_EQ(aa2[x][y], 0) << x << "," << y;
    EXPECT_EQ(aa[x][y][0], 0) << x << "," << y;
  }
  for (int y = 1; y <= 21; ++y)
    for (int x = 1; x <= 21; ++x)
      if (b.cells[y - 1][x - 1] != '.' && b.cells[y - 1][x - 1] != '-') {
        ASSERT_EQ(aa2[x][y], Value(b.cells[y - 1][x - 1])) << x << "," << y;
      }
}

}  // namespace

namespace {

TEST_F(Multigrid, ThreeByThreeTrialFindsASecondSolution) {
  MultiBoard b = Load("threebythree_1.txt");
  auto v = [&](int x, int y) { return Value(b.solution[y - 1][x - 1]); };
  auto tenth = [](int x, int y) { return x % 3 == 2 && y % 3 == 2; };
  // A rectangle a b / b a over two boxes of one grid, away from the tenth grid.
  std::vector<std::pair<int, int>> rect;
  for (int y1 = 1; y1 <= 27 && rect.empty(); ++y1)
    for (int y2 = y1 + 1; y2 <= 27 && rect.empty() && (y2 - 1) / 3 == (y1 - 1) / 3; ++y2)
      for (int x1 = 1; x1 <= 27 && rect.empty(); ++x1)
        for (int x2 = x1 + 1; x2 <= 27 && rect.empty() && (x2 - 1) / 9 == (x1 - 1) / 9; ++x2) {
          if ((x1 - 1) / 3 == (x2 - 1) / 3) continue;
          if (tenth(x1, y1) || tenth(x2, y1) || tenth(x1, y2) || tenth(x2, y2)) continue;
          if (v(x1, y1) == v(x2, y2) && v(x2, y1) == v(x1, y2)) rect = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
        }
  ASSERT_EQ(rect.size(), 4u);
  b.cells = b.solution;
  for (auto [x, y] : rect) b.cells[y - 1][x - 1] = '.';
  Put(b);
  EXPECT_EQ(samuraikai(2), 0);
  EXPECT_EQ(samuraikensa(), 1);
  // The board holds the other filling; the first one was the fixture's.
  for (auto [x, y] : rect) {
    EXPECT_EQ(samuraifirst[x][y], v(x, y));
    EXPECT_NE(aa2[x][y], v(x, y));
  }
  brute::Spec s = Spec(b);
  std::vector<int> got(s.n * s.n, 1);
  for (int y = 1; y <= 27; ++y)
    for (int x = 1; x <= 27; ++x) got[s.Cell(x, y)] = aa2[x][y];
  EXPECT_TRUE(brute::Valid(s, got));
  EXPECT_EQ(bekaix, rect[0].first);
  EXPECT_EQ(bekaiy, rect[0].second);
}

}  // namespace

namespace {

// Colour groups in whole-board coordinates (karamode 2). The colour sub-grid
// of the variety board overlaps the others, so its cells are placed again by
// each sub-grid and in each sweep. A sixth colour spans sub-grids 1 and 2
// along row 1, where no sub-grid holds all of it.
TEST_F(Multigrid, ColourGroupsAcrossSubGrids) {
  struct Case {
    const char* what;
    std::vector<int> spanning;  // columns in row 1 of colour 6
    int given;                  // a column of row 1 made a given; 0 none
    long solutions;             // for the counter
  };
  const std::vector<int> row1 = {1, 2, 3, 4, 5, 14, 16, 19, 21};  // 2 1 8 9 3 7 4 6 5
  const std::vector<int> twice = {1, 2, 3, 4, 5, 15, 16, 19, 21};  // 2 1 8 9 3 2 4 6 5
  for (const Case& c : {Case{"the variety board's own colours", {}, 0, 1},
                        Case{"a colour across two sub-grids", row1, 0, 1},
                        Case{"a colour holding 2 in both sub-grids", twice, 15, 0}}) {
    MultiBoard b = Load("compound_variety.txt");
    if (c.given) b.cells[0][c.given - 1] = b.solution[0][c.given - 1];
    brute::Spec spec = Spec(b);
    if (!c.spanning.empty()) {
      spec.alldiff.push_back({});
      for (int x : c.spanning) spec.alldiff.back().push_back(spec.Cell(x, 1));
    }
    ASSERT_EQ(brute::Count(spec, 2).count, c.solutions) << c.what;
    Put(b);
    karamode = 2;
    karan = 5;
    for (int x : c.spanning) karab[x][1] = 6, karan = 6;
    const int r = fukugokai(2);
    if (c.solutions == 1) {
      EXPECT_EQ(r, 9) << c.what;
      EXPECT_EQ(Board(b), b.solution) << c.what;
    } else {
      // Each of sub-grids 1 and 2 holds one of the two 2s: it sees the
      // other outside itself.
      EXPECT_EQ(r, 0) << c.what;
      EXPECT_EQ(blocksolved[1], 0) << c.what;
      EXPECT_EQ(blocksolved[2], 0) << c.what;
    }
  }
}

}  // namespace
