// The solution-grid builder: fills of every variant, derived clues, the
// fillers' helpers and the refused layouts.
#include "gen_support.h"

#include "files/writer.h"

using namespace gentest;

namespace {

// Most tests load a template, let OnPaternC fill aa2 and derive the clues from that grid, then
// compare the grid with the rules that SpecOfBoard reads from the same globals. The others set the
// shared arrays by hand and call one helper of the filler directly, so its choice of cell, order
// of values or repeat check can be seen alone. A refused or failed fill shows as a return of 0, in
// several tests together with paternfatal or a message.
class Grid : public GeneratorTest {};

// Row by row, so cell (x, y) lands at index (y-1)*NN + (x-1), the order the brute-force counter
// uses. NN is read at the call, so the board size must be set by then.
std::vector<int> BoardValues() {
  std::vector<int> v;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) v.push_back(aa2[x][y]);
  return v;
}

// Every template variant gets a grid that keeps its rules under the clues
// derived from it, checked by the independent counter.
class GridVariants : public Grid, public ::testing::WithParamInterface<char> {};

TEST_P(GridVariants, GridKeepsTheVariantsRulesWithItsDerivedClues) {
  LoadTemplate(GetParam());
  ASSERT_EQ(OnPaternC(0), 1);
  // Read after the fill, because the clues it collects are derived from the finished grid.
  brute::Spec spec = SpecOfBoard();
  std::vector<int> grid = BoardValues();
  EXPECT_TRUE(brute::Valid(spec, grid));
  for (int v : grid) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 9);
  }
  EXPECT_TRUE(headless::Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Letters, GridVariants, ::testing::Values(' ', 't', 'g', 'r', 'm', 'k', 'j', 'v', 'w', '1', 'q', '2'),
                         [](const auto& info) {
                           // Test names cannot contain a space, so the blank letter is spelt out.
                           char c = info.param;
                           return std::string("letter_") + (c == ' ' ? std::string("plain") : std::string(1, c));
                         });

TEST_F(Grid, PlainGridIsAppendedToTheGridFile) {
  // This test opens the grid stream itself, before the fill that writes to it.
  devstreams::pattern = std::fopen("paternF.dat", "w");
  LoadTemplate(' ');
  ASSERT_EQ(OnPaternC(0), 1);
  // Closing flushes the stream; without it the text could still sit in the buffer when the file is
  // read.
  devstreams::CloseAll();
  std::string want = "9 9\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      char buf[8];
      // Two columns per value, a space between values and a line end after the ninth: 5 and 3
      // start a row as " 5  3 ".
      std::snprintf(buf, sizeof buf, x < 9 ? "%2d " : "%2d\n", aa2[x][y]);
      want += buf;
    }
  EXPECT_EQ(Slurp("paternF.dat"), want);
  EXPECT_TRUE(brute::Valid(brute::Standard(9, 3, 3), BoardValues()));
}

TEST_F(Grid, NextCellIsTheLastScannedAmongTheFewestCandidates) {
  LoadTemplate(' ');
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      aa2[x][y] = 0;
      for (int k = 1; k <= 9; ++k) aa[x][y][k] = 1;
    }
  // The cell comes back as x*100 + y. All cells tie with nine candidates, and the last one
  // scanned, (9, 9), wins.
  EXPECT_EQ(minkouho(), 909);
  aa2[9][9] = 1;
  // With (9, 9) filled the tie falls to (9, 8), which shows that y runs inside x.
  EXPECT_EQ(minkouho(), 908);
  aa[2][3][5] = 0;  // fewer open candidates win
  EXPECT_EQ(minkouho(), 203);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) aa2[x][y] = 1;
  // Zero means that no empty cell is left.
  EXPECT_EQ(minkouho(), 0);
}

TEST_F(Grid, InequalityBoardWithoutBoxesHasRowThreeInOrder) {
  LoadTemplate('v');
  ASSERT_EQ(OnPaternC(0), 1);
  for (int x = 1; x <= 9; ++x) EXPECT_EQ(aa2[x][3], x);
  // Some box repeats a value somewhere in most grids; the filler does not
  // test boxes here, so only rows, columns and the marks must hold.
  brute::Spec spec = SpecOfBoard();
  EXPECT_TRUE(brute::Valid(spec, BoardValues()));
  // The mark belongs to the pair (x, y) and (x+1, y); in row 3, which runs 1 to 9, each one is
  // marklt.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x < 9; ++x) EXPECT_EQ(markyfull[x][y], aa2[x][y] < aa2[x + 1][y] ? marklt : markgt);
}

TEST_F(Grid, ArithmeticCluesAlternateOperatorsByGroupNumber) {
  std::string text = "sudokuK 001\n6 6\n";
  // Cages: vertical dominoes.
  for (int y = 1; y <= 6; ++y) {
    // The 3+ clues are placeholders that mark the upper cell of each domino; the fill replaces
    // them with derived ones.
    for (int x = 1; x <= 6; ++x) text += (y % 2 == 1 ? "3+ " : "0 ");
    text += "\n";
  }
  for (int y = 1; y <= 6; ++y) {
    for (int x = 1; x <= 6; ++x) text += (y % 2 == 0 || y == 6) ? " 1" : " 0";
    text += "\n";
  }
  for (int y = 1; y <= 6; ++y) {
    for (int x = 1; x <= 6; ++x) text += " 1";
    text += "\n";
  }
  LoadText(text);
  ASSERT_EQ(vflags.groupc, 3);
  ASSERT_EQ(OnPaternC(0), 1);
  ASSERT_EQ(groupn, 18);
  for (int g = 1; g <= groupn; ++g) {
    // A domino has two cells, so the first and last entries of its list are the whole group.
    CellXY a = toshixy[groupfirst[g]], b = toshixy[grouplast[g]];
    int u = aa2[a.x][a.y], v = aa2[b.x][b.y];
    EXPECT_NE(u, v);
    // Values 2 and 5 give 7 with a plus in an even group and 10 with a times in an odd one.
    if (g % 2 == 0) {
      EXPECT_EQ(opstr[a.x][a.y], "+");
      EXPECT_EQ(cageclue[a.x][a.y], u + v);
    } else {
      EXPECT_EQ(opstr[a.x][a.y], "*");
      EXPECT_EQ(cageclue[a.x][a.y], u * v);
    }
    EXPECT_EQ(grouptotal[g], cageclue[a.x][a.y]);
    // The clue stands on the first listed cell alone.
    EXPECT_EQ(cageclue[b.x][b.y], 0);
  }
}

TEST_F(Grid, ColourWithEightCellsIsRefusedBeforeTheBoardIsCleared) {
  LoadTemplate('r');
  // Move one cell of colour 1 to colour 2.
  int moved = 0;
  for (int y = 1; y <= 9 && !moved; ++y)
    for (int x = 1; x <= 9; ++x)
      if (kara[x][y] == 1) {
        kara[x][y] = 2;
        // The flag stops the outer loop, so one cell moves: colour 1 drops to eight cells and
        // colour 2 rises to ten.
        moved = 1;
        break;
      }
  // Marker values that a cleared board would have lost.
  aa2[4][4] = 7;
  sban[4][4] = 7;
  EXPECT_EQ(OnPaternC(0), 0);
  EXPECT_EQ(paternfatal, 1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "エラー（カラー数独のカラーﾏｽ数が９でない）");
  EXPECT_EQ(aa2[4][4], 7);
  EXPECT_EQ(sban[4][4], 7);
}

TEST_F(Grid, FixedGridWithoutEmptyCellIsRefused) {
  LoadTemplate(' ');
  seigenc = 1;
  // A complete grid that breaks no rule: row 1 reads 1 4 7 2 5 8 3 6 9. The refusal therefore
  // comes from the missing empty cell and not from a repeat.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) ptnseigen[x][y] = ((x - 1) * 3 + (x - 1) / 3 + y - 1) % 9 + 1;
  EXPECT_EQ(OnPaternC(0), 0);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "おかしい OnPaternC(i2==0 || j2==0)　");
}

TEST_F(Grid, ContradictingPresetsFailWithoutAGrid) {
  LoadTemplate(' ');
  seigenc = 1;
  ptnseigen[1][1] = 5;
  ptnseigen[7][1] = 5;  // the same value twice in row 1
  EXPECT_EQ(OnPaternC(0), 0);
  EXPECT_EQ(paternfatal, 1);
  // The fill failed on the contradiction and not by running into the node limit.
  EXPECT_LT(fukugokaisu, kFillNodeLimit);
}

TEST_F(Grid, PresetsThatLeaveNoGridExhaustTheSearch) {
  LoadTemplate(' ');
  seigenc = 1;
  // Row 1 holds 1..8; the ninth cell's only value 9 stands in its column.
  for (int x = 1; x <= 8; ++x) ptnseigen[x][1] = x;
  // No unit holds a value twice here, so the dead end shows up only through the candidates of (9,
  // 1).
  ptnseigen[9][5] = 9;
  EXPECT_EQ(OnPaternC(0), 0);
  EXPECT_EQ(paternfatal, 1);
}

TEST_F(Grid, RepeatCheckLooksAtBoxesOnlyWhereBoxesAreUnits) {
  LoadTemplate(' ');
  // The repeat check reads the value of a cell from index 0 of its candidate row.
  aa[1][1][0] = 4;
  aa[2][2][0] = 4;  // same box, other row and column
  EXPECT_EQ(firstdcheck(), 1);
  // Cleared so that the next repeat is tested on its own.
  aa[2][2][0] = 0;
  aa[1][7][0] = 4;  // same column
  EXPECT_EQ(firstdcheck(), 1);
  aa[1][7][0] = 0;
  EXPECT_EQ(firstdcheck(), 0);

  ResetBoard();
  LoadTemplate('j');
  // The same pair that counted as a repeat on the plain board is accepted where boxes are not
  // units.
  aa[1][1][0] = 4;
  aa[2][2][0] = 4;
  EXPECT_EQ(firstdcheck(), 0);
}

TEST_F(Grid, PreferredOrderStartsWithTheNeighboursNextValues) {
  LoadTemplate(' ');
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) aa2[x][y] = 0;
  aa2[4][3] = 5;  // right of (3,3)
  aa2[3][4] = 9;  // below
  aa2[2][3] = 5;  // left, a repeat
  // A descending start order makes the untouched tail easy to recognise.
  for (int i = 1; i <= 9; ++i) ShuffledOrder[i] = 10 - i;
  yusenchan(9, 3, 3);
  // Each neighbour v puts v+1 and v-1 in front: 5 gives 6 and 4, 9 gives just 8 because 10 is out
  // of range, and the second 5 adds nothing. The remaining values keep their old order 9 7 5 3 2
  // 1. Index 0 is unused.
  const int want[10] = {0, 6, 4, 8, 9, 7, 5, 3, 2, 1};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(ShuffledOrder[i], want[i]) << i;
}

TEST_F(Grid, BoxCentresPresetFillTheSameGridEveryTime) {
  NN = NX = NY = 9;
  NB = 3;
  auto fill = [] {
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) aa2[x][y] = 0;
    const int centre[9] = {5, 1, 9, 3, 7, 2, 8, 4, 6};
    // Box b sits in box column b % 3 and box row b / 3; b = 5 puts 2 at (8, 5).
    for (int b = 0; b < 9; ++b) aa2[(b % 3) * 3 + 2][(b / 3) * 3 + 2] = centre[b];
    EXPECT_EQ(FillGridBacktrack(0, 1, 1), 1);
    return BoardValues();
  };
  std::vector<int> first = fill();
  // A different seed before the second fill shows that the result does not depend on the random
  // sequence.
  std::srand(99);
  std::vector<int> second = fill();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(brute::Valid(brute::Standard(9, 3, 3), first));
  EXPECT_EQ(first[(2 - 1) * 9 + (2 - 1)], 5);
  EXPECT_EQ(first[(8 - 1) * 9 + (8 - 1)], 6);
}

TEST_F(Grid, TwelveSideTakesItsBoxShapeFromTheSwapFlag) {
  for (int swapped = 0; swapped <= 1; ++swapped) {
    ResetBoard();
    NN = 12;
    vflags.yflag = swapped;
    ASSERT_EQ(OnPaternC(0), 1);
    EXPECT_EQ(boxw, swapped ? 3 : 4);
    EXPECT_EQ(boxh, swapped ? 4 : 3);
    EXPECT_TRUE(brute::Valid(brute::Standard(12, boxw, boxh), BoardValues()));
  }
}

TEST_F(Grid, FillerStartOutsideTheGridIsReported) {
  LoadTemplate(' ');
  // Column 10 lies beyond NN = 9.
  EXPECT_EQ(saikipatern3(0, 10, 1, 0, 0), -1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "[saikipatern3]でおかしい　i>NN || j>NN");
  aa2[1][1] = 3;
  EXPECT_EQ(saikipatern3(0, 1, 1, 0, 0), -1);  // a filled start cell
}

}  // namespace

namespace {

// Consecutive and inequality marks split along the main diagonal by the
// parity of the block number.
TEST_F(Grid, MixedMarksSwapZonesWithTheBlockParity) {
  // One odd and one even block number, to see both arrangements of the zones.
  for (int block : {1, 2}) {
    ResetBoard();
    LoadTemplate('2');
    ASSERT_EQ(vflags.renfudoc, 1);
    bnT = block;
    ASSERT_EQ(OnPaternC(0), 1);
    // An unmarked pair is a clue too in this zone: it says that the two values are not
    // consecutive.
    auto consecutive = [](int m) { return m == 0 || m == markcons; };
    auto inequality = [](int m) { return m == marklt || m == markgt; };
    // (3,3)-(4,3) lies on the consecutive side for odd blocks.
    const int a = MarkRight(3, 3), b = MarkRight(2, 3);
    if (block == 1) {
      EXPECT_TRUE(consecutive(a));
      EXPECT_TRUE(inequality(b));
      // Values 3 and 4 get the mark, 3 and 7 get none.
      EXPECT_EQ(a == markcons, std::abs(aa2[3][3] - aa2[4][3]) == 1);
    } else {
      EXPECT_TRUE(inequality(a));
      EXPECT_TRUE(consecutive(b));
      EXPECT_EQ(a, aa2[3][3] < aa2[4][3] ? marklt : markgt);
    }
    EXPECT_EQ(fmarka[3][3], a);
  }
}

}  // namespace
