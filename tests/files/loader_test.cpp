/*
 * Loads single problems out of a collection through FileIn and checks the global board state that
 * results: extents, box geometry, kind flags, givens, marks, walls, cages and the calls made to
 * the view. SetUp installs recording view hooks and reads families.dat, after which Load() puts
 * the wanted number into mondain and runs FileIn(2). The board lives in globals that outlast a
 * load, so several tests load one kind after another to show that earlier values are replaced.
 * Others hand the loader bad values, saved progress or a cancelled dialog and check what stays
 * unchanged.
 */
#include "files/loader.h"

#include <cstring>

#include "files/opencoll.h"
#include "files/reader.h"
#include "files_support.h"

using namespace filestest;

namespace {

// What the loader asked of the view.
struct ViewLog {
  std::vector<std::string> captions;
  // Width and height keep the last placement, while draws and closes add up over the whole test,
  // so a test with several loads has to compare against a count taken before.
  int width = 0, height = 0, draws = 0, closes = 0;
};

// The installed hooks capture this object and write into log and elapsed, so what they record
// belongs to one test and is readable as long as the fixture lives.
class Loader : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    viewhooks::Hooks h;
    h.setCaption = [this](const std::string& c) { log.captions.push_back(c); };
    h.placeMainWindow = [this](int w, int hh) { log.width = w, log.height = hh; };
    h.drawBoard = [this] { ++log.draws; };
    h.closeAnswerWindow = [this] { ++log.closes; };
    // Setter and getter share one field, so a test can read the clock the loader set and can also
    // set it beforehand, as FailedLoadChangesNothing does with 42.
    h.setElapsed = [this](int s) { elapsed = s; };
    h.elapsed = [this] { return elapsed; };
    viewhooks::Install(h);
    // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with a
    // collection that was not read.
    ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
  }
  // mondain is the request and boardproblem the result; they agree after a successful load. The
  // ASSERT macros return from this helper alone, and the calling test still runs its own checks
  // afterwards.
  void Load(int p) {
    mondain = p;
    FileIn(2);
    // The message text is streamed only when the assertion fails, which means at least one message
    // exists and index 0 is valid.
    ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
    ASSERT_EQ(boardproblem, p);
  }
  ViewLog log;
  // Starts at -1, a value no load is expected to set, so that a 0 after loading proves the hook
  // was called.
  int elapsed = -1;
};

TEST_F(Loader, PlainNineByNine) {
  Load(1);
  EXPECT_EQ(NN, 9);
  EXPECT_EQ(NX, 9);
  EXPECT_EQ(NY, 9);
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(boxnx, 3);
  // Cells are addressed as [column][row] counted from 1: the top row begins 5 3, so [2][1] is 3,
  // and the 6 below the 5 is [1][2].
  EXPECT_EQ(sban[1][1], 5);
  EXPECT_EQ(sban[2][1], 3);
  EXPECT_EQ(sban[1][2], 6);
  EXPECT_EQ(aa[5][1][0], 7);
  EXPECT_EQ(aa2[9][9], 9);
  EXPECT_EQ(sban[3][1], 0);
  EXPECT_EQ(sban[10][1], -1);  // outside the board every cell is a hole
  EXPECT_EQ(paletten, 9);
  EXPECT_EQ(digitfull, 9);
  EXPECT_EQ(DigitCounts[5], 3);
  EXPECT_EQ(DigitCounts[9], 4);
  // What counts as a hint depends on the kind: here the givens, 0 on the killer board without
  // givens, and the number of marks on problem 15.
  EXPECT_EQ(hintn, 30);
  EXPECT_EQ(CellSize, 36);
  EXPECT_EQ(loadedflag, 1);
  EXPECT_EQ(movecount, 0);
  EXPECT_EQ(elapsed, 0);
  // The window allows four cells beyond the board: 9 + 4 = 13 cells of 36 make 468, plus 304 gives
  // 772 wide, and 468 + 96 gives 564 high.
  EXPECT_EQ(log.width, 13 * 36 + 304);
  EXPECT_EQ(log.height, 13 * 36 + 96);
  EXPECT_EQ(log.draws, 1);
  ASSERT_EQ(log.captions.size(), 1u);
  EXPECT_EQ(log.captions[0], Data("families.dat") + "( No.= 1 / 24 )");
  EXPECT_EQ(doctitle, log.captions[0]);
}

TEST_F(Loader, BoxGeometryBySide) {
  // In each row bw * bnx and bh * bny both give nn. The two 12-sided boards differ only in how
  // their boxes lie, 4 by 3 against 3 by 4, and yflag is 1 for the upright form.
  struct {
    int p, nn, nb, bw, bh, bnx, bny, yflag;
  } cases[] = {{2, 16, 4, 4, 4, 4, 4, 0}, {3, 12, 4, 4, 3, 3, 4, 0}, {4, 12, 4, 3, 4, 4, 3, 1}, {1, 9, 3, 3, 3, 3, 3, 0}};
  // The expected nb of the 12-sided boards is the value the 16-sided one left, so its row has to
  // stay ahead of theirs.
  for (auto c : cases) {
    Load(c.p);
    EXPECT_EQ(NN, c.nn) << c.p;
    EXPECT_EQ(NB, c.nb) << c.p;
    EXPECT_EQ(boxw, c.bw) << c.p;
    EXPECT_EQ(boxh, c.bh) << c.p;
    EXPECT_EQ(boxnx, c.bnx) << c.p;
    EXPECT_EQ(boxny, c.bny) << c.p;
    EXPECT_EQ(vflags.yflag, c.yflag) << c.p;
    EXPECT_EQ(paletten, c.nn) << c.p;
  }
  // The band count keeps its value for sides outside its list (12 after 16).
  Load(4);
  EXPECT_EQ(sban[12][1], 1);
  EXPECT_EQ(sban[1][12], 12);
}

TEST_F(Loader, KillerCagesAndWalls) {
  Load(5);
  EXPECT_EQ(vflags.groupc, 2);
  EXPECT_EQ(vflags.noboxc, 0);
  // A cage's sum is kept at one of its cells, here the first in the top row; the others, such as
  // (2, 1), hold 0.
  EXPECT_EQ(cageclue[1][1], 5 + 3 + 4);
  EXPECT_EQ(cageclue[4][1], 6 + 7 + 8);
  EXPECT_EQ(cageclue[2][1], 0);
  EXPECT_EQ(sban[1][1], 0);
  EXPECT_EQ(aa2[1][1], 0);
  EXPECT_TRUE(HasWallBelow(4, 4));
  EXPECT_TRUE(HasWallRight(3, 1));
  EXPECT_FALSE(HasWallRight(1, 1));
  EXPECT_TRUE(HasWallRight(9, 5));  // forced on the last column
  // Index 0 lies before the first column, so this reads the mark on the left edge of the board.
  EXPECT_EQ(markx[0][5], 1);
  EXPECT_EQ(hintn, 0);
  EXPECT_EQ(CellSize, 52);
}

TEST_F(Loader, ArithmeticCagesWithOperators) {
  Load(6);
  EXPECT_EQ(vflags.groupc, 3);
  EXPECT_EQ(vflags.shisokuc, 1);
  EXPECT_EQ(NN, 6);
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(boxh, 2);
  // The clue is 1 with the operator "-", and both are kept at the same cell. The neighbour (2, 1)
  // belongs to the same cage but has an empty operator.
  EXPECT_EQ(cageclue[1][1], 1);
  EXPECT_EQ(opstr[1][1], "-");
  EXPECT_EQ(opstr[2][1], "");
  EXPECT_EQ(CellSize, 80);
}

// A killer board of side 6 turns the boxes off, whereas the killer board of side 9 above leaves
// noboxc at 0. The flag is global, so the plain board loaded next has to clear it; the order of
// the two loads is the point of the test.
TEST_F(Loader, SmallKillerHasNoBoxesAndTheNextPlainBoardHasThem) {
  Scratch s;
  std::string body = "sudokuk 001\n6 6\n";
  for (int y = 0; y < 6; ++y) body += "3 0 0 0 0 0\n";
  // After its clue grid the killer problem has two more grids of the same size, here filled with 1
  // throughout.
  for (int g = 0; g < 2; ++g)
    for (int y = 0; y < 6; ++y) body += "1 1 1 1 1 1\n";
  body += "sudoku 002\n9 9\n";
  for (int y = 0; y < 9; ++y) body += "0 0 0 0 0 0 0 0 0\n";
  // Replaces the collection read in SetUp, so the numbers passed to Load() from here on refer to
  // the body built above.
  ASSERT_TRUE(ReadCollectionFile(s.Write("k6.dat", body), false, 2));
  Load(1);
  EXPECT_EQ(vflags.noboxc, 1);
  EXPECT_FALSE(BoxesAreUnits());
  Load(2);
  EXPECT_EQ(vflags.noboxc, 0);
  EXPECT_EQ(vflags.groupc, 0);
  EXPECT_TRUE(BoxesAreUnits());
  EXPECT_EQ(paletten, 9);
}

TEST_F(Loader, IrregularBlocksGetEdgeWalls) {
  Load(7);
  EXPECT_EQ(vflags.groupc, 1);
  EXPECT_EQ(WallBelow(5, 3), 1);
  EXPECT_EQ(WallBelow(5, 2), 0);
  EXPECT_EQ(WallBelow(5, 9), 1);  // the file holds 0 there
  EXPECT_EQ(WallRight(9, 4), 1);
  EXPECT_EQ(fmarka[5][3], 1);
  EXPECT_EQ(fmarkb[6][1], 1);
  EXPECT_EQ(sban[1][1], 5);
}

TEST_F(Loader, ExtraGridsOfSingleBoards) {
  Load(8);
  EXPECT_EQ(vflags.taikakuc, 1);
  Load(9);
  EXPECT_EQ(vflags.guusuc, 1);
  EXPECT_EQ(guusu[1][1], 0);  // 5 is odd
  EXPECT_EQ(guusu[3][1], 1);  // 4 is even
  Load(10);
  // kara gives each cell the number of its region, 0 for none, and karalist turns that around: for
  // each region, the cells that belong to it, counted from 1.
  EXPECT_EQ(vflags.karac, 1);
  EXPECT_EQ(kara[1][1], 1);
  EXPECT_EQ(kara[7][1], 4);
  EXPECT_EQ(kara[1][7], 2);
  EXPECT_EQ(kara[4][1], 0);
  EXPECT_EQ(karan, 5);
  EXPECT_EQ(karalist[1][1][0], 1);
  // The region's top row supplies entries 1 to 3, so entry 4 is column 1 of row 2.
  EXPECT_EQ(karalist[1][4][0], 1);  // reading order: rows outer
  EXPECT_EQ(karalist[1][4][1], 2);
  EXPECT_EQ(karalist[5][9][2], 9);
  Load(11);
  EXPECT_EQ(vflags.cupselc, 1);
  EXPECT_EQ(cupselp[1][1], 1);
  EXPECT_EQ(cupselp[1][2], 2);
  EXPECT_EQ(cupselp[2][2], 0);
}

TEST_F(Loader, LatticeBoards) {
  Load(12);
  EXPECT_EQ(vflags.renzokuc, 1);
  // A lattice problem is stored as 17 by 17 numbers, 2 * 9 - 1: cells at the odd positions and
  // marks between them. The loaded board counts cells alone, hence 9.
  EXPECT_EQ(NN, 9);
  EXPECT_EQ(NX, 9);
  EXPECT_EQ(paletten, 9);
  EXPECT_EQ(sban[2][2], 7);
  EXPECT_EQ(sban[1][1], 0);
  EXPECT_EQ(MarkRight(2, 1), 10);  // 3 and 4
  EXPECT_EQ(MarkRight(1, 1), 0);   // 5 and 3
  EXPECT_EQ(MarkBelow(1, 1), 10);  // 5 and 6
  EXPECT_EQ(fmarka[2][1], 10);
  EXPECT_EQ(fmarkb[1][1], 10);
  // Drawn at lattice size with the same four extra units as a plain board: 17 + 4 = 21, times 36
  // is 756, plus 304 gives 1060.
  EXPECT_EQ(log.width, (2 * 9 + 3) * 36 + 304);
  EXPECT_EQ(log.height, (2 * 9 + 3) * 36 + 96);
  Load(13);
  EXPECT_EQ(vflags.fudoc, 1);
  EXPECT_EQ(MarkRight(1, 1), markgt);  // 5 > 3
  EXPECT_EQ(MarkRight(2, 1), marklt);  // written as 1
  // Column 9 has no right neighbour, so x stops at 8. Every remaining pair must carry one of the
  // two constants, whichever way the sign was written in the file.
  for (int x = 1; x < 9; ++x)
    for (int y = 1; y <= 9; ++y) ASSERT_TRUE(MarkRight(x, y) == marklt || MarkRight(x, y) == markgt);
  Load(14);
  EXPECT_EQ(vflags.renfudoc, 1);
  Load(15);
  EXPECT_EQ(vflags.wac, 1);
  int marks = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) marks += (markx[x][y] > 0) + (marky[x][y] > 0);
  // Without this the next check would also pass on a board that lost all its marks, as 0 == 0.
  EXPECT_GT(marks, 0);
  EXPECT_EQ(hintn, marks);
  EXPECT_EQ(MarkRight(3, 1), 10);  // 4 + 6
  EXPECT_EQ(MarkRight(5, 1), 15);  // 7 + 8
  EXPECT_EQ(MarkRight(4, 1), 0);   // 6 + 7
}

TEST_F(Loader, MarkGridsOfBoxedBoards) {
  Load(16);
  // The same flag as on the lattice of problem 13, but with 2 for a board whose boxes still count
  // as units.
  EXPECT_EQ(vflags.fudoc, 2);
  EXPECT_TRUE(BoxesAreUnits());
  EXPECT_EQ(MarkRight(1, 1), markgt);
  EXPECT_EQ(ineqa[1][1], markgt);
  EXPECT_EQ(fmarka[1][1], 2);
  EXPECT_EQ(MarkRight(2, 1), marklt);
  EXPECT_EQ(MarkBelow(1, 1), marklt);  // written as 11
  EXPECT_EQ(ineqb[1][1], marklt);
  Load(17);
  EXPECT_EQ(vflags.jointc, 1);
  EXPECT_EQ(MarkRight(2, 1), 1);
  EXPECT_EQ(MarkRight(1, 1), 0);
  EXPECT_EQ(ineqa[1][1], 0);  // nothing of the previous board survives
}

TEST_F(Loader, SamuraiAndThreeByThree) {
  Load(18);
  EXPECT_EQ(vflags.samuraic, 1);
  EXPECT_EQ(NN, 21);
  EXPECT_EQ(NX, 21);
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(boxh, 3);
  // Five 9x9 grids sharing four 3x3 corners have 5 * 81 - 4 * 9 = 369 cells, and 369 / 9 = 41
  // places for each digit.
  EXPECT_EQ(digitfull, 41);
  EXPECT_EQ(paletten, 9);
  EXPECT_EQ(CellSize, 36);
  EXPECT_EQ(sban[11][11], 7);
  Load(19);
  EXPECT_EQ(vflags.cluelessc, 1);
  EXPECT_EQ(vflags.cluelesstype, 1);
  EXPECT_EQ(NN, 27);
  // Without holes or overlaps this is simply 27 * 27 / 9 = 81.
  EXPECT_EQ(digitfull, 81);
  EXPECT_EQ(CellSize, 28);
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(sban[27][27], 9);
}

TEST_F(Loader, CompoundKeepsTheGivenOfAnOverlappingSubGrid) {
  Load(20);
  EXPECT_EQ(vflags.fukugoc, 1);
  EXPECT_EQ(bkn, 2);
  EXPECT_EQ(bkx0[2], 7);
  EXPECT_EQ(bksize[2], 9);
  EXPECT_EQ(NN, 9);
  // The second sub-grid starts at column 7, so the board ends at 7 + 9 - 1 = 15 while NN stays the
  // side of one sub-grid.
  EXPECT_EQ(NX, 15);
  EXPECT_EQ(NY, 15);
  EXPECT_EQ(sban[9][9], 5);   // 5 in the first sub-grid, 0 in the second
  EXPECT_EQ(sban[8][7], 8);   // the first sub-grid's given beats the second's 4
  EXPECT_EQ(sban[15][1], -1); // a hole
  EXPECT_EQ(sban[15][15], 0);
  // The sub-grids share the 3 by 3 cells from (7, 7) to (9, 9), which may be counted only once:
  // 153 / 9 = 17.
  EXPECT_EQ(digitfull, (81 + 81 - 9) / 9);
  EXPECT_EQ(blocklattice[9][9][1], 5);
  // blocklattice keeps what each sub-grid holds in its own coordinates. Column 2, row 1 of
  // sub-grid 2 is board cell (8, 7), so the 4 is still here although sban shows the 8 of the first
  // sub-grid.
  EXPECT_EQ(blocklattice[2][1][2], 4);
  // (1040 - 8 - 240) / 15 = 52, lowered to 50.
  EXPECT_EQ(CellSize, 50);
  EXPECT_EQ(log.width, (15 + 4) * 50 + 304);
}

TEST_F(Loader, VarietyAndMixedCompounds) {
  Load(21);
  EXPECT_EQ(vflags.varietyc, 1);
  EXPECT_EQ(coll.montitle[0], "gp");
  EXPECT_EQ(bktype[1], 2);
  EXPECT_EQ(bktype[2], 0);
  EXPECT_EQ(guusub[3][1], 1);
  EXPECT_EQ(guusub[1][1], 0);
  EXPECT_EQ(guusub[15][15], -1);
  EXPECT_EQ(vflags.guusuc, 0);  // the flags of the last sub-grid
  Load(22);
  EXPECT_EQ(bkn, 2);
  EXPECT_EQ(bksize[1], 9);
  EXPECT_EQ(bksize[2], 6);
  // The sub-grids have sides 9 and 6, so the extent has to come from the side of each and not from
  // one common side.
  EXPECT_EQ(NX, 15);
  EXPECT_EQ(sban[15][15], 6);
  EXPECT_EQ(sban[12][1], -1);
  Load(24);
  EXPECT_EQ(vflags.fukugoc, 1);
  EXPECT_EQ(vflags.guusuc, 0);
  EXPECT_EQ(bkn, 2);
}

TEST_F(Loader, CompoundOfLatticeSubGrids) {
  Load(23);
  EXPECT_EQ(vflags.fukugoc, 1);
  EXPECT_EQ(vflags.renzokuc, 1);
  EXPECT_EQ(NN, 9);
  EXPECT_EQ(NX, 18);
  EXPECT_EQ(NY, 9);
  // The stored lattice of one sub-grid is 2 * 9 - 1 = 17 wide, while NX counts the cells of both
  // sub-grids, 9 + 9.
  EXPECT_EQ(recw, 17);
  EXPECT_EQ(rech, 17);
  EXPECT_EQ(fmarka[2][1], 10);
  // The second sub-grid begins at column 10, so its cell (2, 1) is board column 9 + 2 = 11.
  EXPECT_EQ(fmarka[11][1], 10);
  // Here the index is a lattice position: cell 2 sits at position 3, and the mark to its right at
  // position 4.
  EXPECT_EQ(blocklattice[4][1][1], 10);
  EXPECT_EQ(sban[11][2], 0);  // the second lattice has no givens
  EXPECT_EQ(sban[2][2], 7);
  EXPECT_EQ(CellSize, 25);  // 50 halved on mark boards
}

TEST_F(Loader, ResumeNeverOverwritesAGivenAndTakesOnlyValuesTheBoardHolds) {
  // The saved state has to be in coll before the load, and a time other than 0 is what makes the
  // loader use it.
  coll.recelapsed[20] = 95;
  // One character for each cell of the 15 by 15 board, holes included, and four memo characters
  // per cell. Cell (x, y) is at (y - 1) * 15 + x - 1.
  std::string cells(225, ' '), memos(900, ' ');
  cells[14] = 'x';  // (15, 1), a hole
  cells[0] = '9';   // (1, 1), the given 5
  cells[2] = '4';   // (3, 1), empty
  cells[3] = 'p';   // (4, 1): 25 is no value of this board
  // Offset 8 is 4 * 2, the memo of cell (3, 1). The blank and the z, which is no value on a board
  // of side 9, must both end up as 0.
  memos.replace(8, 4, "12 z");
  coll.reccells[20] = cells;
  coll.recmemos[20] = memos;
  Load(20);
  EXPECT_EQ(elapsed, 95);
  EXPECT_EQ(aa2[15][1], -1);
  EXPECT_EQ(aa2[1][1], 5);
  EXPECT_EQ(sban[1][1], 5);
  EXPECT_EQ(aa2[3][1], 4);
  EXPECT_EQ(sban[3][1], 0);
  // A resumed entry goes into aa2 alone; aa and sban keep describing the problem as it was given.
  EXPECT_EQ(aa[3][1][0], 0);
  EXPECT_EQ(aa2[4][1], 0);
  EXPECT_EQ(MemoMarks[3][1][1], 1);
  EXPECT_EQ(MemoMarks[3][1][2], 2);
  EXPECT_EQ(MemoMarks[3][1][3], 0);
  EXPECT_EQ(MemoMarks[3][1][4], 0);
  EXPECT_EQ(DigitCounts[4], 1 + 2);  // the entry and the givens 4
  // Without a saved time nothing is resumed.
  coll.recelapsed[20] = 0;
  Load(20);
  EXPECT_EQ(elapsed, 0);
  EXPECT_EQ(aa2[3][1], 0);
  EXPECT_EQ(MemoMarks[3][1][1], 0);
}

// Each collection holds a good problem 1 and a bad problem 2: loading 2 after 1
// shows the message and leaves board, title, number and clock as they were.
TEST_F(Loader, FailedLoadChangesNothing) {
  std::string zeros, plain;
  for (int i = 0; i < 81; ++i) zeros += "0 ";
  ASSERT_TRUE(safefile::ReadAll(Data("bad_value.dat"), &plain));
  // Writes 81 numbers with v at index at and rest elsewhere. Index 40 is the centre cell, 4 * 9 +
  // 4, and -1 matches no index, which leaves a uniform grid.
  auto grid = [](int at, const char* v, const char* rest) {
    std::string g;
    for (int i = 0; i < 81; ++i) g += i == at ? v : rest;
    return g + "\n";
  };
  // Each bad value lies just past a limit: 46 exceeds the largest cage sum 1 + 2 + ... + 9 = 45,
  // 10 exceeds the digits of a 9-sided grid, and the coloured board has eight cells of colour 1
  // where nine are needed.
  struct {
    std::string bad;
    const char* message;
  } cases[] = {
      {plain, kMsgGivenRange},
      {"sudokur 002\n9 9\n" + zeros + "\n" + grid(-1, "", "0 ").replace(0, 16, "1 1 1 1 1 1 1 1 "), kMsgColourCount},
      {"sudokug 002\n9 9\n" + zeros + "\n" + grid(40, "2 ", "0 "), kMsgBorderValue},
      {"sudokup 002\n9 9\n" + zeros + "\n" + grid(40, "3 ", "0 "), kMsgCoupleValue},
      {"sudokum 002\n9 9\n" + zeros + "\n" + grid(40, "5 ", "0 ") + zeros, kMsgBorderValue},
      {"sudokuf   1 002\n1 1\n" + grid(40, "10 ", "0 "), kMsgGivenRange},
      {"sudokuG   1 002\n1 1\n" + grid(40, "-1 ", "0 ") + zeros, kMsgGivenRange},
      {"sudokuk 002\n9 9\n" + grid(0, "46 ", "0 ") + zeros + zeros, kMsgGivenRange},
      {std::string("sudokus 002\n21 21\n10 ") + [] { std::string z; for (int i = 0; i < 440; ++i) z += "0 "; return z; }(), kMsgGivenRange},
  };
  Scratch s;
  for (auto& c : cases) {
    // The case before left its message recorded, and Load() asserts that there is none, so the
    // record must start afresh each time.
    headless::Install();
    std::string good = "sudoku 001\n9 9\n" + grid(2, "3 ", "0 ");
    // Reading succeeds even with the bad problem inside; its values are refused only when that
    // problem is loaded.
    ASSERT_TRUE(ReadCollectionFile(s.Write("bad.dat", good + c.bad), false, 2)) << c.message;
    Load(1);
    aa2[4][1] = 4;  // the player's entry
    elapsed = 42;
    const std::string title = doctitle;
    const int draws = log.draws;
    static int before[kAxis][kAxis];
    // The whole array is compared, so a change outside the visible 9 by 9 cells would show up too.
    std::memcpy(before, sban, sizeof before);
    mondain = 2;
    FileIn(2);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(std::memcmp(before, sban, sizeof before), 0) << c.message;
    EXPECT_EQ(aa2[4][1], 4) << c.message;
    EXPECT_EQ(aa[4][1][0], 0) << c.message;
    EXPECT_EQ(NN, 9) << c.message;
    EXPECT_EQ(vflags.groupc + vflags.karac + vflags.guusuc + vflags.cupselc + vflags.fukugoc, 0) << c.message;
    EXPECT_EQ(doctitle, title) << c.message;
    // mondain was moved to 2 as the request and has to come back, because saving is refused when
    // it differs from the problem on the board.
    EXPECT_EQ(mondain, 1) << c.message;
    EXPECT_EQ(boardproblem, 1) << c.message;
    EXPECT_EQ(elapsed, 42) << c.message;
    EXPECT_EQ(log.draws, draws) << c.message;
  }
}

TEST_F(Loader, ChoosingAFileOnlyEmptiesTheBoard) {
  Load(1);
  const std::string title = doctitle;
  // The board is emptied to -1 even though no file is chosen, while the title stays.
  FileIn(0);  // the headless file dialog is cancelled
  EXPECT_EQ(sban[1][1], -1);
  EXPECT_EQ(aa[5][5][0], -1);
  EXPECT_EQ(doctitle, title);
  EXPECT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_EQ(headless::FileDialogs()[0].title, kTitleChooseProblem);
  EXPECT_EQ(headless::FileDialogs()[0].initialDir, "c:\\");
  headless::QueueFile(std::string("/some/where/p.dat"));
  FileIn(0);
  EXPECT_EQ(headless::FileDialogs()[1].initialDir, "");  // only the first dialog of the run
  EXPECT_EQ(m_strFilePath, "/some/where/p.dat");
  EXPECT_EQ(curfilename, "p.dat");
  // Choosing a file only records its path and name. No collection is open yet, so a problem cannot
  // be loaded until it has been read.
  EXPECT_EQ(fileflag, 1);
  EXPECT_EQ(collopen, 0);
  // The leading blanks are part of both keys, and the folder is stored with its closing slash.
  EXPECT_EQ(headless::Profile()[" FirstDir"][" Dir1"], "/some/where/");
}

TEST_F(Loader, OpenAnswerWindowIsClosedFirst) {
  Load(1);
  EXPECT_EQ(log.closes, 1);
  mondain = 99;  // no such problem: still closed, nothing loaded
  FileIn(2);
  EXPECT_EQ(log.closes, 2);
  EXPECT_EQ(boardproblem, 1);
  EXPECT_EQ(mondain, 1);
}

TEST_F(Loader, IsInBoardReadsTheLoadedExtent) {
  Load(1);
  // The extent counts from 1 and includes its ends: with NX = 9, columns 0 and 10 are outside and
  // 9 is inside.
  EXPECT_EQ(IsInBoard(0, 5), 0);
  EXPECT_EQ(IsInBoard(NX + 1, 1), 0);
  EXPECT_EQ(IsInBoard(NX, NY), 1);
  EXPECT_EQ(IsInBoard(1, 1), 1);
}

}  // namespace

namespace {

// One square grid as text, a line for each row, with a single given in the top left cell so that a
// sub-grid can be recognised by that value.
std::string Block(int side, int given) {
  std::string b;
  for (int i = 0; i < side * side; ++i) b += (i == 0 ? std::to_string(given) : "0") + (i % side == side - 1 ? "\n" : " ");
  return b;
}

TEST_F(Loader, RemainingLettersSetTheirRules) {
  std::string lattice;
  for (int r = 1; r <= 17; ++r) {
    // Signs stand at even columns of odd rows, which lie between two cells of the same row. The
    // first is written as 12 and the others as 1, so both signs are covered.
    for (int c = 1; c <= 17; ++c) lattice += (c % 2 == 0 && r % 2 == 1) ? (c == 2 ? "12 " : "1 ") : "0 ";
    lattice += "\n";
  }
  // The numbers under a compound header are the column and row where each sub-grid starts: 1 1 7 1
  // puts the second 6x6 grid at column 7, which gives 7 + 6 - 1 = 12 columns and 6 rows.
  std::string body = "sudokub 2 001\n1 1 7 1\n" + Block(6, 6) + Block(6, 2) +       // 1: 6x6 compound
                     "sudokuA 1 002\n1 1\n" + Block(16, 16) +                       // 2: 16x16 compound
                     "sudokuV 1\n1 1\n17 17\n" + lattice +                          // 3: inequality compound
                     "sudokud 004\n27 27\n" + Block(27, 0) +                        // 4: centre boxes
                     "sudokuu 005\n9 9\n" + Block(9, 1) +                           // 5: diagonals, no boxes
                     "sudoku9 2 006\n1 1 10 10\n" + Block(9, 3) + Block(9, 4) +     // 6: compound of 9x9
                     "sudokua 1 007\n1 1\n" + Block(12, 12);                        // 7: 12x12 compound
  Scratch s;
  ASSERT_TRUE(ReadCollectionFile(s.Write("rest.dat", body), false, 2));
  // Checked before any load, since a miscounted grid would shift every later problem.
  ASSERT_EQ(coll.moncount, 7);
  Load(1);
  EXPECT_EQ(vflags.fukugoc, 1);
  EXPECT_EQ(NN, 6);
  EXPECT_EQ(paletten, 6);
  EXPECT_EQ(NX, 12);
  EXPECT_EQ(NY, 6);
  EXPECT_EQ(bksize[2], 6);
  EXPECT_EQ(sban[7][1], 2);
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(boxh, 2);
  Load(2);
  EXPECT_EQ(NN, 16);
  EXPECT_EQ(NB, 4);
  EXPECT_EQ(digitfull, 16);
  EXPECT_EQ(sban[1][1], 16);
  Load(3);
  EXPECT_EQ(vflags.fudoc, 1);
  EXPECT_EQ(bktype[1], 5);
  EXPECT_EQ(fmarka[1][1], markgt);
  EXPECT_EQ(fmarka[2][1], marklt);  // written as 1
  Load(4);
  EXPECT_EQ(vflags.cluelessc, 1);
  EXPECT_EQ(vflags.cluelesstype, 2);
  Load(5);
  // Problem 8 of families.dat sets this flag to 1; the 2 goes with a board on which boxes are not
  // units.
  EXPECT_EQ(vflags.taikakuc, 2);
  EXPECT_FALSE(BoxesAreUnits());
  Load(6);
  EXPECT_EQ(vflags.fukugoc, 1);
  EXPECT_EQ(NX, 18);
  EXPECT_EQ(sban[10][10], 4);
  Load(7);
  EXPECT_EQ(NN, 12);
  EXPECT_EQ(paletten, 12);
  EXPECT_EQ(bksize[1], 12);
  EXPECT_EQ(sban[1][1], 12);
}

}  // namespace

namespace {

// The groups of block and cage boards are built at every load.
TEST_F(Loader, GroupsAreBuiltFromTheLoadedWalls) {
  Load(5);
  EXPECT_EQ(groupn, 27);
  // Looked up through groupof, so the test does not depend on the order in which cages are
  // numbered. 5 + 3 + 4 = 12 is the clue at (1, 1).
  EXPECT_EQ(grouptotal[groupof[1][1]], 12);
  EXPECT_EQ(groupof[1][1], groupof[3][1]);
  EXPECT_NE(groupof[3][1], groupof[4][1]);
  Load(7);
  EXPECT_EQ(groupn, 9);
  EXPECT_EQ(groupsize[groupof[5][5]], 9);
  EXPECT_EQ(groupof[1][1], groupof[3][3]);
  Load(6);
  EXPECT_EQ(groupn, 18);
  EXPECT_EQ(groupof[1][1], groupof[2][1]);
  EXPECT_EQ(grouptotal[groupof[1][1]], 1);
  // A plain board after three grouped ones must not keep their flag.
  Load(1);
  EXPECT_EQ(vflags.groupc, 0);
}

}  // namespace
