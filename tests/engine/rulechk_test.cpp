#include "engine/rulechk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "engine/cages.h"
#include "platform/msgbox.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace {

// A valid grid: rows shifted so that rows, columns and boxes of bw x bh hold
// every value.
int Pattern(int n, int bw, int bh, int x, int y) { return (bw * ((y - 1) % bh) + (y - 1) / bh + (x - 1)) % n + 1; }

class RuleChk : public ::testing::Test {
 protected:
  std::vector<std::string> messages;

  void SetUp() override {
    fixture::ResetAll();
    ResetCages();
    ui::SetMessageBoxFn([this](const std::string& text, const std::string&, ui::Buttons) {
      messages.push_back(text);
      return ui::Answer::Ok;
    });
  }
  void TearDown() override { ui::SetMessageBoxFn(nullptr); }

  // The pattern grid of side n in aa2.
  void Grid(int n, int bw, int bh) {
    NN = NX = NY = n;
    SetBoxGeometry();
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) aa2[x][y] = Pattern(n, bw, bh, x, y);
  }
  // A grid from the brute-force counter's first solution of a spec.
  void Solved(const brute::Spec& s) {
    brute::Result r = brute::Count(s, 1);
    ASSERT_EQ(r.count, 1);
    NN = NX = NY = s.n;
    SetBoxGeometry();
    for (int x = 1; x <= s.n; ++x)
      for (int y = 1; y <= s.n; ++y) aa2[x][y] = r.first[s.Cell(x, y)];
  }
  static void Swap(int x1, int y1, int x2, int y2) { std::swap(aa2[x1][y1], aa2[x2][y2]); }
};

TEST_F(RuleChk, EmptyOrOutOfRangeCellsAreIncomplete) {
  Grid(9, 3, 3);
  EXPECT_EQ(rulechk(), 1);
  aa2[4][5] = 0;
  EXPECT_EQ(rulechk(), 0);
  aa2[4][5] = 10;
  EXPECT_EQ(rulechk(), 0);
}

TEST_F(RuleChk, RowsColumnsAndBoxes) {
  // A Latin square whose boxes repeat values, on boards with and without boxes.
  struct Case {
    const char* name;
    std::function<void()> flags;
    int expect;
  } cases[] = {
      {"plain", [] {}, 0},
      {"no boxes", [] { vflags.noboxc = 1; }, 1},
      {"diagonals without boxes checks no box", [] { vflags.taikakuc = 2; }, -2},
      {"arithmetic", [] { vflags.groupc = 3; }, 1},
      {"killer of nine values tests boxes", [] { vflags.groupc = 2; }, 0},
      {"sum marks", [] { vflags.wac = 1; }, 1},
  };
  for (const Case& c : cases) {
    fixture::ResetAll();
    NN = NX = NY = 9;
    SetBoxGeometry();
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) aa2[x][y] = (x + y) % 9 + 1;
    c.flags();
    int r = rulechk();
    if (c.expect == -2) EXPECT_EQ(r, 0) << c.name;  // its diagonals repeat
    else EXPECT_EQ(r, c.expect) << c.name;
  }
  // Broken row, then broken column, on a valid board.
  fixture::ResetAll();
  Grid(9, 3, 3);
  Swap(1, 1, 1, 2);  // column keeps its values, rows and box break
  EXPECT_EQ(rulechk(), 0);
  Grid(9, 3, 3);
  aa2[1][1] = aa2[2][1];
  EXPECT_EQ(rulechk(), 0);
}

TEST_F(RuleChk, Diagonals) {
  brute::Spec s = brute::Standard(9, 0, 0);
  brute::AddDiagonals(s);
  Solved(s);
  vflags.taikakuc = 2;
  EXPECT_EQ(rulechk(), 1);  // boxes are no units here
  Grid(9, 3, 3);            // the pattern's main diagonal repeats
  EXPECT_EQ(rulechk(), 0);
  vflags.taikakuc = 0;
  EXPECT_EQ(rulechk(), 1);
  brute::Spec sb = brute::Standard(9, 3, 3);
  brute::AddDiagonals(sb);
  Solved(sb);
  vflags.taikakuc = 1;
  EXPECT_EQ(rulechk(), 1);
  Swap(1, 1, 2, 1);  // breaks columns first
  EXPECT_EQ(rulechk(), 0);
}

// Marks derived from the solution are valid; one changed mark breaks the board.
TEST_F(RuleChk, MarkFamilies) {
  struct Case {
    const char* name;
    std::function<void()> flags;
    std::function<int(int, int)> mark;  // mark of a pair of values
    int brokenMark;                     // put on the pair (1,1)-(2,1)
  } cases[] = {
      {"consecutive", [] { vflags.renzokuc = 1; }, [](int a, int b) { return std::abs(a - b) == 1 ? 10 : 0; }, -1},
      {"inequality", [] { vflags.fudoc = 1; }, [](int a, int b) { return a < b ? 11 : 12; }, -2},
      {"inequality with boxes", [] { vflags.fudoc = 2; }, [](int a, int b) { return a < b ? 11 : 12; }, -2},
      {"consecutive and inequality", [] { vflags.renfudoc = 1; },
       [](int a, int b) { return std::abs(a - b) == 1 ? 10 : (a < b ? 11 : 12); }, -2},
      {"joint", [] { vflags.jointc = 1; }, [](int a, int b) { return std::abs(a - b) == 1 ? 1 : 0; }, -1},
      {"sum", [] { vflags.wac = 1; }, [](int a, int b) { return a + b; }, -3},
  };
  for (const Case& c : cases) {
    fixture::ResetAll();
    bool boxes = std::string(c.name) == "joint" || std::string(c.name) == "inequality with boxes";
    brute::Spec s = brute::Standard(9, boxes ? 3 : 0, boxes ? 3 : 0);
    Solved(s);
    c.flags();
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        if (x < 9) MarkRight(x, y) = c.mark(aa2[x][y], aa2[x + 1][y]);
        if (y < 9) MarkBelow(x, y) = c.mark(aa2[x][y], aa2[x][y + 1]);
      }
    EXPECT_EQ(rulechk(), 1) << c.name;
    int a = aa2[1][1], b = aa2[2][1];
    int& m = MarkRight(1, 1);
    int good = m;
    const int markOn = c.name[0] == 'j' ? 1 : 10;
    if (c.brokenMark == -1) m = std::abs(a - b) == 1 ? 0 : markOn;
    else if (c.brokenMark == -2) m = a < b ? 12 : 11;
    else m = a + b + 1;
    ASSERT_NE(m, good) << c.name;
    EXPECT_EQ(rulechk(), 0) << c.name;
    // A lower pair too.
    m = good;
    int& d = MarkBelow(3, 4);
    int gd = d;
    int p = aa2[3][4], q = aa2[3][5];
    if (c.brokenMark == -3) d = p + q - 1;
    else if (c.brokenMark == -2) d = p < q ? 12 : 11;
    else d = std::abs(p - q) == 1 ? 0 : markOn;
    ASSERT_NE(d, gd);
    EXPECT_EQ(rulechk(), 0) << c.name << " below";
  }
}

TEST_F(RuleChk, ConsecutiveMessagesNameTheFirstCell) {
  brute::Spec s = brute::Standard(9, 0, 0);
  Solved(s);
  vflags.renzokuc = 1;
  msgflag = 1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      if (x < 9) MarkRight(x, y) = std::abs(aa2[x][y] - aa2[x + 1][y]) == 1 ? 10 : 0;
      if (y < 9) MarkBelow(x, y) = std::abs(aa2[x][y] - aa2[x][y + 1]) == 1 ? 10 : 0;
    }
  // Find a horizontal marked pair and clear its mark, and a vertical unmarked one and mark it.
  int hx = 0, hy = 0;
  for (int y = 1; y <= 9 && !hx; ++y)
    for (int x = 1; x < 9 && !hx; ++x)
      if (MarkRight(x, y) == 10) hx = x, hy = y;
  ASSERT_GT(hx, 0);
  MarkRight(hx, hy) = 0;
  EXPECT_EQ(rulechk(), 0);
  char want[64];
  std::snprintf(want, sizeof want, "横が連続であるｴﾗｰ i=%d j=%d", hx, hy);
  EXPECT_EQ(messages, std::vector<std::string>{want});
  MarkRight(hx, hy) = 10;
  messages.clear();
  MarkBelow(9, 8) = std::abs(aa2[9][8] - aa2[9][9]) == 1 ? 0 : 10;
  EXPECT_EQ(rulechk(), 0);
  std::snprintf(want, sizeof want, std::abs(aa2[9][8] - aa2[9][9]) == 1 ? "縦が連続であるｴﾗｰ i=%d j=%d" : "縦が連続でないｴﾗｰ i=%d j=%d",
                9, 8);
  EXPECT_EQ(messages, std::vector<std::string>{want});
  msgflag = 0;
  messages.clear();
  EXPECT_EQ(rulechk(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RuleChk, InequalityMarkPassesTheConsecutiveTest) {
  brute::Spec s = brute::Standard(9, 0, 0);
  Solved(s);
  vflags.renfudoc = 1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      auto mk = [](int a, int b) { return std::abs(a - b) == 1 ? 10 : (a < b ? 11 : 12); };
      if (x < 9) MarkRight(x, y) = mk(aa2[x][y], aa2[x + 1][y]);
      if (y < 9) MarkBelow(x, y) = mk(aa2[x][y], aa2[x][y + 1]);
    }
  ASSERT_EQ(rulechk(), 1);
  // A consecutive pair marked as an inequality is judged by the inequality only.
  for (int x = 1; x < 9; ++x)
    if (MarkRight(x, 1) == 10) {
      MarkRight(x, 1) = aa2[x][1] < aa2[x + 1][1] ? 11 : 12;
      EXPECT_EQ(rulechk(), 1);
      MarkRight(x, 1) = aa2[x][1] < aa2[x + 1][1] ? 12 : 11;
      EXPECT_EQ(rulechk(), 0);
      break;
    }
}

TEST_F(RuleChk, EvenCellsCouplesAndColours) {
  Grid(9, 3, 3);
  vflags.guusuc = 1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) guusu[x][y] = aa2[x][y] % 2 == 0 ? 1 : 0;
  EXPECT_EQ(rulechk(), 1);
  guusu[5][5] ^= 1;
  EXPECT_EQ(rulechk(), 0);
  vflags.guusuc = 0;

  // Couples: a pair of different parity passes, one of the same parity fails;
  // a partner outside the grid is no couple.
  vflags.cupselc = 1;
  int diff = 0, same = 0, sy = 0;
  for (int x = 1; x < 9; ++x)
    if (!diff && aa2[x][1] % 2 != aa2[x + 1][1] % 2) diff = x;
  for (int y = 1; y <= 9 && !same; ++y)
    for (int x = 1; x < 9 && !same; ++x)
      if (aa2[x][y] % 2 == aa2[x + 1][y] % 2) same = x, sy = y;
  ASSERT_TRUE(diff && same);
  cupselp[diff][1] = 1;
  cupselp[9][3] = 1;  // right of the last column
  cupselp[4][9] = 2;  // below the last row
  aa2[10][3] = aa2[9][3];
  aa2[4][10] = aa2[4][9];
  EXPECT_EQ(rulechk(), 1);
  cupselp[same][sy] = 1;
  EXPECT_EQ(rulechk(), 0);
  vflags.cupselc = 0;

  // Colours: column 1 as colour 1 passes; with its last cell traded for a
  // cell of another value in row 9 it misses a value.
  vflags.karac = 1;
  karan = 1;
  for (int e = 1; e <= 9; ++e) karalist[1][e][0] = 1, karalist[1][e][1] = e;
  EXPECT_EQ(rulechk(), 1);
  karalist[1][9][0] = 2;  // (2, 9) holds another value than (1, 9)
  ASSERT_NE(aa2[2][9], aa2[1][9]);
  EXPECT_EQ(rulechk(), 0);
}

TEST_F(RuleChk, KillerCages) {
  Grid(9, 3, 3);
  vflags.groupc = 2;
  // Cages: the rows of each box (three cells), totals from the values.
  std::vector<std::string> regions;
  for (int y = 0; y < 9; ++y) {
    std::string r;
    for (int x = 0; x < 9; ++x) r.push_back(static_cast<char>('A' + (y * 3 + x / 3) % 52));
    regions.push_back(r);
  }
  fixture::SetRegions(regions);
  ASSERT_EQ(groupchk(), 1);
  for (int g = 1; g <= groupn; ++g) {
    int sum = 0;
    for (int i = groupfirst[g]; i <= grouplast[g]; ++i) sum += aa2[toshixy[i].x][toshixy[i].y];
    grouptotal[g] = sum;
  }
  EXPECT_EQ(rulechk(), 1);
  grouptotal[5] += 1;
  EXPECT_EQ(rulechk(), 0);
  grouptotal[5] -= 1;
  grouptotal[5] = 0;  // a cage without a total is not tested
  EXPECT_EQ(rulechk(), 1);

  // A cage across two boxes holding a value twice is malformed even when its sum is right.
  fixture::ResetAll();
  Grid(9, 3, 3);
  vflags.groupc = 2;
  // Rows 1 and 2 as one cage: every value twice, the sum right.
  std::vector<std::string> r2(9, std::string(9, '.'));
  r2[0] = r2[1] = std::string(9, 'c');
  fixture::SetRegions(r2);
  ASSERT_EQ(groupchk(), 1);
  ASSERT_EQ(groupsize[1], 18);
  grouptotal[1] = 90;
  EXPECT_EQ(rulechk(), -1);
  // A broken row is found first.
  aa2[9][9] = aa2[8][9];
  EXPECT_EQ(rulechk(), 0);
}

TEST_F(RuleChk, KillerBoxesOnlyFromNineValues) {
  // A 6 x 6 Latin square whose boxes repeat: a killer board of 6 values has no boxes.
  NN = NX = NY = 6;
  SetBoxGeometry();
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y) aa2[x][y] = (x + y) % 6 + 1;
  vflags.groupc = 2;
  EXPECT_EQ(rulechk(), 1);
  vflags.groupc = 0;
  EXPECT_EQ(rulechk(), 0);
}

TEST_F(RuleChk, ArithmeticCagesUnderEachOperator) {
  // Two-cell cages at (1,1)-(2,1); the values are put there and the rest of
  // the row is left as a valid 9-value row (values 1..9 at the other cells).
  struct Case {
    const char* op;
    int a, b, total, expect;
  } cases[] = {
      {"+", 4, 5, 9, 1},  {"+", 4, 5, 8, 0},  {"*", 3, 4, 12, 1}, {"*", 3, 4, 7, 0},  {"-", 2, 7, 5, 1},
      {"-", 7, 2, 5, 1},  {"-", 7, 2, 4, 0},  {"/", 2, 8, 4, 1},  {"/", 8, 2, 4, 1},  {"/", 8, 3, 2, 0},
      {"/", 7, 2, 3, 0},  // 7/2 is no whole quotient
      {"", 2, 3, 5, 1},   {"", 2, 3, 6, 1},   {"", 2, 3, 1, 1},   {"", 2, 3, 4, 0},   {"", 3, 6, 2, 1},
      {"", 3, 7, 2, 0},
  };
  for (const Case& c : cases) {
    fixture::ResetAll();
    NN = NX = NY = 9;
    SetBoxGeometry();
    vflags.groupc = 3;
    // Latin square with row 1 starting a, b.
    int row[9], n = 0;
    row[n++] = c.a, row[n++] = c.b;
    for (int v = 1; v <= 9; ++v)
      if (v != c.a && v != c.b) row[n++] = v;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) aa2[x][y] = row[(x - 1 + y - 1) % 9];
    std::vector<std::string> regions(9, std::string(9, '.'));
    regions[0][0] = regions[0][1] = 'a';
    fixture::SetRegions(regions);
    cageclue[1][1] = c.total;
    opstr[1][1] = c.op;
    ASSERT_EQ(groupchk(), 1);
    EXPECT_EQ(rulechk(), c.expect) << c.op << " " << c.a << "," << c.b << " total " << c.total;
  }
}

// A cage without an operator of more than two cells can only hold its sum
// or its product: a difference or quotient of its first and last cells
// does not make a board right. The counter, which knows the cage rules on
// its own, agrees on every row.
TEST_F(RuleChk, CagesWithoutOperatorOfThreeCellsHoldOnlySumOrProduct) {
  struct Case {
    int a, b, c, total, expect;
  } cases[] = {
      {.a = 1, .b = 2, .c = 3, .total = 6, .expect = 1},   // sum and product
      {.a = 2, .b = 3, .c = 4, .total = 9, .expect = 1},   // sum
      {.a = 2, .b = 3, .c = 4, .total = 24, .expect = 1},  // product
      {.a = 3, .b = 1, .c = 2, .total = 1, .expect = 0},   // 3 - 2 only
      {.a = 8, .b = 1, .c = 4, .total = 2, .expect = 0},   // 8 / 4 only
      {.a = 2, .b = 3, .c = 4, .total = 2, .expect = 0},   // 4 - 2 and 4 / 2 only
      {.a = 2, .b = 3, .c = 4, .total = 10, .expect = 0},  // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << "," << c.b << "," << c.c << " total " << c.total);
    fixture::ResetAll();
    NN = NX = NY = 9;
    SetBoxGeometry();
    vflags.groupc = 3;
    // Latin square whose row 1 starts a, b, c; the cage is those three cells.
    int row[9], n = 0;
    row[n++] = c.a, row[n++] = c.b, row[n++] = c.c;
    for (int v = 1; v <= 9; ++v)
      if (v != c.a && v != c.b && v != c.c) row[n++] = v;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) aa2[x][y] = row[(x - 1 + y - 1) % 9];
    std::vector<std::string> regions(9, std::string(9, '.'));
    regions[0][0] = regions[0][1] = regions[0][2] = 'a';
    fixture::SetRegions(regions);
    cageclue[1][1] = c.total;
    opstr[1][1] = "";
    ASSERT_EQ(groupchk(), 1);
    ASSERT_EQ(groupsize[1], 3);
    EXPECT_EQ(rulechk(), c.expect);

    brute::Spec spec = brute::Standard(9, 0, 0);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) spec.givens[static_cast<size_t>(spec.Cell(x, y))] = aa2[x][y];
    spec.cages.push_back({.cells = {spec.Cell(1, 1), spec.Cell(2, 1), spec.Cell(3, 1)}, .total = c.total, .op = '?'});
    EXPECT_EQ(brute::Count(spec, 2).count, c.expect);
  }
}

TEST_F(RuleChk, IrregularBlocks) {
  Grid(9, 3, 3);
  vflags.groupc = 1;
  std::vector<std::string> boxes;
  for (int y = 0; y < 9; ++y) {
    std::string r;
    for (int x = 0; x < 9; ++x) r.push_back(static_cast<char>('a' + (y / 3) * 3 + x / 3));
    boxes.push_back(r);
  }
  fixture::SetRegions(boxes);
  ASSERT_EQ(groupchk(), 1);
  EXPECT_EQ(rulechk(), 1);
  // A Latin square whose blocks repeat values: malformed.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) aa2[x][y] = (x + y) % 9 + 1;
  EXPECT_EQ(rulechk(), -1);
  // A group table that the check cannot hold.
  Grid(9, 3, 3);
  groupof[5][5] = kMaxGroups;
  EXPECT_EQ(rulechk(), -1);
}

// ---------------------------------------------------------------------------
// Multi-grid boards.

// Grid values shifted by d (a relabelling that keeps every rule).
int Shifted(int x, int y, int d) { return (Pattern(9, 3, 3, x, y) - 1 + d) % 9 + 1; }

// Puts a 9x9 grid at an origin; a cell already set must agree.
::testing::AssertionResult PutGrid(int x0, int y0, int d) {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      int& c = aa2[x0 + x - 1][y0 + y - 1];
      int v = Shifted(x, y, d);
      if (c != 0 && c != v) return ::testing::AssertionFailure() << "overlap differs at " << x0 + x - 1 << "," << y0 + y - 1;
      c = v;
    }
  return ::testing::AssertionSuccess();
}

class MultiRuleChk : public RuleChk {
 protected:
  void Samurai() {
    vflags.samuraic = 1;
    NN = NX = NY = 21;
    SetBoxGeometry();
    boxw = boxh = 3;
    // Each box of the pattern is its first box shifted by by + 3 bx: the corner
    // grids take the shifts that make their shared boxes agree with the centre.
    ASSERT_TRUE(PutGrid(7, 7, 0));
    ASSERT_TRUE(PutGrid(1, 1, 1));
    ASSERT_TRUE(PutGrid(13, 1, 4));
    ASSERT_TRUE(PutGrid(1, 13, 5));
    ASSERT_TRUE(PutGrid(13, 13, 8));
  }
  void ThreeByThree(int type, bool tenthValid = true) {
    vflags.cluelessc = 1;
    vflags.cluelesstype = type;
    NN = NX = NY = 27;
    SetBoxGeometry();
    boxw = boxh = 3;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        int d = !tenthValid ? 0 : (type == 1 ? 3 * a + b : 3 * b + a);
        ASSERT_TRUE(PutGrid(9 * b + 1, 9 * a + 1, d));
      }
  }
};

TEST_F(MultiRuleChk, SamuraiBoard) {
  Samurai();
  aa2[11][3] = 0;  // a gap cell belongs to no grid
  EXPECT_EQ(samurairulechk(), 1);
  EXPECT_EQ(BoardRuleCheck(), 1);
  EXPECT_EQ(NN, 21);  // put back
  EXPECT_EQ(aa2[13][1], Shifted(1, 1, 4));
  // A fault in the box the centre shares with the top right grid: two cells
  // of one row swapped keep that row but break two columns of both grids.
  std::swap(aa2[13][8], aa2[14][8]);
  EXPECT_EQ(samurairulechk(), 0);
  std::swap(aa2[13][8], aa2[14][8]);
  aa2[15][15] = 0;  // an empty cell of the centre grid
  EXPECT_EQ(samurairulechk(), 0);
}

TEST_F(MultiRuleChk, ThreeByThreeBoards) {
  for (int type = 1; type <= 2; ++type) {
    fixture::ResetAll();
    ThreeByThree(type);
    EXPECT_EQ(samurairulechk(), 1) << type;
    EXPECT_EQ(NN, 27);
    fixture::ResetAll();
    ThreeByThree(type, false);  // nine valid grids, the tenth repeats values
    EXPECT_EQ(samurairulechk(), 0) << type;
  }
  fixture::ResetAll();
  ThreeByThree(1);
  aa2[27][27] = 0;
  EXPECT_EQ(samurairulechk(), 0);
}

TEST_F(MultiRuleChk, CompoundBoardOfOverlappingGrids) {
  // Two 9x9 sub-grids sharing a box, then a kind-7 sub-grid whose walls are the boxes.
  vflags.fukugoc = 1;
  NN = 9;
  NX = NY = 15;
  SetBoxGeometry();
  curmonw = 9;
  curmontype = 8;
  ASSERT_TRUE(PutGrid(1, 1, 1));
  ASSERT_TRUE(PutGrid(7, 7, 0));
  bkn = 2;
  bktype[1] = 0, bkx0[1] = 1, bky0[1] = 1, bksize[1] = 9;
  bktype[2] = 7, bkx0[2] = 7, bky0[2] = 7, bksize[2] = 9;
  // fmarka gives the sub-grid's walls below a cell, fmarkb those to its right.
  for (int x = 7; x <= 15; ++x)
    for (int y = 7; y <= 15; ++y) {
      fmarka[x][y] = (y - 7) % 3 == 2 ? 1 : 0;
      fmarkb[x][y] = (x - 7) % 3 == 2 ? 1 : 0;
    }
  EXPECT_EQ(fukugorulechk(), 1);
  EXPECT_EQ(BoardRuleCheck(), 1);
  std::swap(aa2[8][8], aa2[9][8]);  // in the shared box
  EXPECT_EQ(fukugorulechk(), 0);
  std::swap(aa2[8][8], aa2[9][8]);
  // Blocks that are the rows: valid; blocks of three whole rows repeat values.
  for (int x = 7; x <= 15; ++x)
    for (int y = 7; y <= 15; ++y) fmarka[x][y] = 1, fmarkb[x][y] = 0;
  EXPECT_EQ(fukugorulechk(), 1);
  for (int x = 7; x <= 15; ++x)
    for (int y = 7; y <= 15; ++y) fmarka[x][y] = (y - 7) % 3 == 2 ? 1 : 0;
  EXPECT_EQ(fukugorulechk(), 0);
}

TEST_F(MultiRuleChk, CompoundSixAndNineSubGrids) {
  // Letter "F": a 6x6 sub-grid (kind 12) followed by a 9x9 colour sub-grid (kind 3).
  vflags.fukugoc = 1;
  NN = 6;
  NX = 16, NY = 9;
  SetBoxGeometry();
  curmontype = 11;
  curmonw = 9;
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y) aa2[x][y] = Pattern(6, 3, 2, x, y);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      aa2[7 + x][y] = Pattern(9, 3, 3, x, y);
      karab[7 + x][y] = y <= 5 ? y : 0;  // rows 1..5 are colours 1..5
    }
  bkn = 2;
  bktype[1] = 12, bkx0[1] = 1, bky0[1] = 1, bksize[1] = 6;
  bktype[2] = 3, bkx0[2] = 8, bky0[2] = 1, bksize[2] = 9;
  EXPECT_EQ(fukugorulechk(), 1);
  EXPECT_EQ(NN, 6);  // put back
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(boxh, 2);
  // Colour 2 taken as column 1 of the sub-grid minus one cell: misses a value.
  karab[8][2] = 0;
  karab[8][6] = 2;
  EXPECT_EQ(fukugorulechk(), 0);
}

TEST_F(MultiRuleChk, CompoundColoursAcrossSubGrids) {
  // Colour groups in whole-board coordinates: one colour spans both sub-grids.
  vflags.fukugoc = 1;
  karamode = 2;
  NN = 9;
  NX = NY = 15;
  SetBoxGeometry();
  curmonw = 9;
  ASSERT_TRUE(PutGrid(1, 1, 1));
  ASSERT_TRUE(PutGrid(7, 7, 0));
  bkn = 2;
  bktype[1] = 3, bkx0[1] = 1, bky0[1] = 1;
  bktype[2] = 3, bkx0[2] = 7, bky0[2] = 7;
  // Colour 1: row 1 of the first sub-grid (all values once).
  for (int x = 1; x <= 9; ++x) karab[x][1] = 1;
  EXPECT_EQ(fukugorulechk(), 1);
  // Adding a cell of the second sub-grid repeats one of its values.
  int v = aa2[15][15], rx = 0;
  for (int x = 1; x <= 9; ++x)
    if (aa2[x][1] == v) rx = x;
  ASSERT_GT(rx, 0);
  karab[15][15] = 1;
  EXPECT_EQ(fukugorulechk(), 0);
}

TEST_F(MultiRuleChk, ChecksDuringPlayLeaveEveryTableAsItWas) {
  // A compound board with an irregular sub-grid changes sub-grid tables while
  // it works; afterwards every table is as before.
  vflags.fukugoc = 1;
  NN = 9;
  NX = NY = 15;
  SetBoxGeometry();
  curmonw = 9;
  ASSERT_TRUE(PutGrid(1, 1, 1));
  ASSERT_TRUE(PutGrid(7, 7, 0));
  bkn = 2;
  bktype[1] = 2, bkx0[1] = 1, bky0[1] = 1;
  bktype[2] = 7, bkx0[2] = 7, bky0[2] = 7;
  for (int x = 1; x <= 15; ++x)
    for (int y = 1; y <= 15; ++y) {
      guusub[x][y] = aa2[x][y] % 2 == 0;
      fmarka[x][y] = (y - 7) % 3 == 2;
      fmarkb[x][y] = (x - 7) % 3 == 2;
      aa[x][y][0] = aa2[x][y];
    }
  // Groups of the whole board as a loader left them, and marks of a grid.
  MarkRight(2, 2) = 10;
  fixture::SetRegions({"ab", "ab"});
  int nx = NX, ny = NY;
  NX = NY = 2;
  groupchk();
  NX = nx, NY = ny;
  NN = 21;  // as the drawing leaves it
  const VariantFlags flags = vflags;
  auto snapshot = [] {
    auto s = std::make_unique<std::vector<int>>();
    auto add = [&](const void* p, size_t bytes) {
      const int* q = static_cast<const int*>(p);
      for (size_t i = 0; i < bytes / sizeof(int); ++i) s->push_back(q[i]);
    };
    int geo[] = {NN, NX, NY, NB, boxw, boxh, boxnx, boxny, groupn, karan};
    add(geo, sizeof geo);
    add(aa2, sizeof aa2);
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) s->push_back(aa[x][y][0]);
    add(markx, sizeof markx);
    add(marky, sizeof marky);
    add(guusu, sizeof guusu);
    add(kara, sizeof kara);
    add(cupselp, sizeof cupselp);
    add(karalist, sizeof karalist);
    add(groupof, sizeof groupof);
    add(toshixy, sizeof toshixy);
    add(groupsize, sizeof groupsize);
    return s;
  };
  auto before = snapshot();
  EXPECT_EQ(fukugorulechk(), 1);
  auto after = snapshot();
  EXPECT_TRUE(*before == *after);
  EXPECT_EQ(std::memcmp(&flags, &vflags, sizeof flags), 0);

  fixture::ResetAll();
  Samurai();
  NN = 21;
  auto b2 = snapshot();
  EXPECT_EQ(samurairulechk(), 1);
  std::swap(aa2[13][8], aa2[14][8]);
  EXPECT_EQ(samurairulechk(), 0);
  std::swap(aa2[13][8], aa2[14][8]);
  EXPECT_TRUE(*b2 == *snapshot());
}

TEST(BlockKinds, KindTableSetsOnlySubGridFlags) {
  fixture::ResetAll();
  vflags.fukugoc = 1;
  vflags.samuraic = 0;
  vflags.wac = 1;
  vflags.taikakuc = 2;
  SetBlockKindFlags(8);
  EXPECT_EQ(vflags.fudoc, 2);
  EXPECT_EQ(vflags.taikakuc, 0);
  EXPECT_EQ(vflags.fukugoc, 1);  // not a sub-grid flag
  EXPECT_EQ(vflags.wac, 1);
  EXPECT_EQ(blockkind[8].marks, KindMarks::Inequality);
  EXPECT_EQ(blockkind[7].marks, KindMarks::Marks);
  EXPECT_EQ(blockkind[11].marks, KindMarks::None);
  const int expectFlag[kBlockKinds] = {0, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 0, 0};
  for (int k = 0; k < kBlockKinds; ++k) {
    SetBlockKindFlags(k);
    const VariantFlags& f = vflags;
    int sum = f.taikakuc + f.guusuc + f.karac + f.renzokuc + f.fudoc + f.renfudoc + f.groupc + f.jointc + f.cupselc;
    EXPECT_EQ(sum, expectFlag[k]) << k;
  }
  SetBlockKindFlags(99);
  EXPECT_EQ(vflags.fudoc + vflags.groupc, 0);
}

// The kind -> rule mapping the loader and the painter share: each kind
// raises its one flag and leaves every flag it does not own as it was.
TEST(BlockKinds, ApplyKindRuleRaisesOnlyTheKindsFlag) {
  struct Row {
    int kind;
    int VariantFlags::*flag;  // nullptr: the kind raises none
    int value;
  };
  const Row rows[] = {
      {.kind = kSubGridPlain, .flag = nullptr, .value = 0},
      {.kind = kSubGridDiagonal, .flag = &VariantFlags::taikakuc, .value = 1},
      {.kind = kSubGridEven, .flag = &VariantFlags::guusuc, .value = 1},
      {.kind = kSubGridColour, .flag = &VariantFlags::karac, .value = 1},
      {.kind = kSubGridConsecutive, .flag = &VariantFlags::renzokuc, .value = 1},
      {.kind = kSubGridInequality, .flag = &VariantFlags::fudoc, .value = 1},
      {.kind = kSubGridConsIneq, .flag = &VariantFlags::renfudoc, .value = 1},
      {.kind = kSubGridIrregular, .flag = &VariantFlags::groupc, .value = 1},
      {.kind = kSubGridInequalityBoxed, .flag = &VariantFlags::fudoc, .value = 2},
      {.kind = kSubGridJoint, .flag = &VariantFlags::jointc, .value = 1},
      {.kind = kSubGridInequalityMarks, .flag = &VariantFlags::fudoc, .value = 2},
      {.kind = kSubGridCouple, .flag = &VariantFlags::cupselc, .value = 1},
      {.kind = kSubGridSix, .flag = nullptr, .value = 0},
      {.kind = kSubGridLinesOnly, .flag = nullptr, .value = 0},
      {.kind = -1, .flag = nullptr, .value = 0},
      {.kind = kSubGridKindCount, .flag = nullptr, .value = 0},
  };
  int VariantFlags::*const owned[] = {&VariantFlags::taikakuc, &VariantFlags::guusuc, &VariantFlags::karac,
                                      &VariantFlags::renzokuc, &VariantFlags::fudoc,  &VariantFlags::renfudoc,
                                      &VariantFlags::groupc,   &VariantFlags::jointc, &VariantFlags::cupselc};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    VariantFlags clear{};
    ApplyKindRule(row.kind, &clear);
    for (int VariantFlags::*m : owned) EXPECT_EQ(clear.*m, m == row.flag ? row.value : 0);

    // Flags already up stay up, whichever kind comes.
    VariantFlags set{};
    set.cupselc = 1, set.wac = 1, set.fukugoc = 1;
    ApplyKindRule(row.kind, &set);
    EXPECT_EQ(set.cupselc, 1);
    EXPECT_EQ(set.wac, 1);
    EXPECT_EQ(set.fukugoc, 1);
  }
}

}  // namespace
