/*
 * Checks that placing a value updates the solver's tables consistently under the supported board
 * rules. The placement call writes the cell, logs the step, marks the units as used and removes
 * candidates from related cells; it returns 0 on success and 1 on a conflict. Rule flags, marks
 * and groups are globals that must be set before placing, and tests restart from an empty board
 * with open candidates. The last tests turn on the candidate masks, a second form of the cube, and
 * compare the two after writes.
 */
#include "engine/board.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

// Resets the globals before each test. Empty then gives an n x n board without values and with its
// candidates open, and may be called again to restart inside a test.
class Board : public ::testing::Test {
 protected:
  void SetUp() override { fixture::ResetAll(); }
  void Empty(int n) {
    std::vector<std::string> rows(n, std::string(n, '.'));
    fixture::SetValues(rows);
    fixture::OpenCandidates();
  }
};

// The 7 leaves the row, column and box of (5,5), and the placed cell loses its remaining
// candidates too, while an unrelated cell keeps nine.
TEST_F(Board, PlacementClearsRowColumnBoxAndCell) {
  Empty(9);
  ASSERT_EQ(change(5, 5, 7, 0), 0);
  EXPECT_EQ(aa[5][5][0], 7);
  EXPECT_EQ(aa2[5][5], 7);
  EXPECT_EQ(fixture::Candidates(5, 5), "");
  EXPECT_EQ(fixture::Candidates(5, 1), "12345689");  // column
  EXPECT_EQ(fixture::Candidates(1, 5), "12345689");  // row
  EXPECT_EQ(fixture::Candidates(4, 6), "12345689");  // box
  EXPECT_EQ(fixture::Candidates(1, 1), "123456789");
  EXPECT_EQ(filledcount, 1);
  EXPECT_EQ(changeflag, 1);
  // Steps are numbered from 1, so the count is also the index of the latest step.
  EXPECT_EQ(SolveStepCount, 1);
  EXPECT_EQ(SolveSteps[1].x, 5);
  EXPECT_EQ(SolveSteps[1].y, 5);
  EXPECT_EQ(SolveSteps[1].value, 7);
  EXPECT_EQ(boxused[boxof(5, 5)][7], 1);
  EXPECT_EQ(colused[5][7], 1);
  EXPECT_EQ(rowused[5][7], 1);
}

// The value, the step and the box and column flags are written before the used row is noticed, and
// they are not rolled back. The count of filled cells and the candidates of other cells are not
// yet touched.
TEST_F(Board, RowConflictKeepsPartialStateAndClearsNothing) {
  Empty(9);
  rowused[2][4] = 1;  // 4 already used in row 2
  ASSERT_EQ(change(7, 2, 4, 0), 1);
  EXPECT_EQ(aa[7][2][0], 4);
  EXPECT_EQ(aa2[7][2], 4);
  EXPECT_EQ(SolveStepCount, 1);
  EXPECT_EQ(boxused[boxof(7, 2)][4], 1);  // set before the row flag
  EXPECT_EQ(colused[7][4], 1);
  EXPECT_EQ(filledcount, 0);
  EXPECT_EQ(fixture::Candidates(7, 5), "123456789");
  EXPECT_EQ(fixture::Candidates(1, 2), "123456789");
}

// The anti-diagonal holds the cells with x + y = NN + 1, here 10: (1,9), (5,5) and (9,1). Its
// flags are in diagused[2] and the other diagonal's in diagused[1], so (2,2) keeps its 3.
TEST_F(Board, AntiDiagonalRunsFromTopRightToBottomLeft) {
  Empty(9);
  vflags.taikakuc = 1;
  ASSERT_EQ(change(1, 9, 3, 0), 0);
  EXPECT_EQ(diagused[2][3], 1);
  EXPECT_EQ(diagused[1][3], 0);
  EXPECT_EQ(fixture::Candidates(9, 1), "12456789");
  EXPECT_EQ(fixture::Candidates(5, 5), "12456789");
  EXPECT_EQ(fixture::Candidates(2, 2), "123456789");
  // Without boxes (taikakuc 2) the box keeps the value.
  Empty(9);
  vflags.taikakuc = 2;
  ASSERT_EQ(change(1, 1, 3, 0), 0);
  EXPECT_EQ(fixture::Candidates(2, 3), "123456789");
  // Lies on the main diagonal with (1,1) and so loses 3, although box, row and column are
  // different.
  EXPECT_EQ(fixture::Candidates(4, 4), "12456789");
}

TEST_F(Board, KillerCageClearsValueInWholeCageAndKeepsBoxes) {
  Empty(4);
  vflags.groupc = 2;
  // Cage of (1,1),(2,1),(3,1) with a total.
  groupn = 1;
  // toshixy lists the cage cells one after another, groupfirst and grouplast are the inclusive
  // ends of group 1 in that list, and groupof leads from a cell back to its group. The three have
  // to agree.
  toshixy[0] = {1, 1}, toshixy[1] = {2, 1}, toshixy[2] = {3, 1};
  groupfirst[1] = 0, grouplast[1] = 2, groupsize[1] = 3, grouptotal[1] = 6, groupstraight[1] = 1;
  groupof[1][1] = groupof[2][1] = groupof[3][1] = 1;
  ASSERT_EQ(change(2, 1, 1, 0), 0);
  EXPECT_EQ(boxused[boxof(2, 1)][1], 1);
  EXPECT_EQ(fixture::Candidates(2, 2), "234");  // box still a unit
}

// A cage in one line can't repeat a value, but a bent one can. The 2 at (1,1) therefore stays
// possible at (2,2), which shares neither row nor column with it, and boxes don't count on this
// board.
TEST_F(Board, ArithmeticCageClearsOnlyWhenStraight) {
  Empty(4);
  vflags.groupc = 3;
  groupn = 1;
  toshixy[0] = {1, 1}, toshixy[1] = {1, 2}, toshixy[2] = {2, 2};
  groupfirst[1] = 0, grouplast[1] = 2, groupsize[1] = 3, grouptotal[1] = 6, groupstraight[1] = 0;
  groupof[1][1] = groupof[1][2] = groupof[2][2] = 1;
  ASSERT_EQ(change(1, 1, 2, 0), 0);
  EXPECT_EQ(fixture::Candidates(2, 2), "1234");  // L-shaped cage may repeat; no box unit
  EXPECT_EQ(boxused[boxof(1, 1)][2], 0);

  Empty(4);
  groupstraight[1] = 1;
  toshixy[2] = {1, 3};
  groupof[2][2] = 0, groupof[1][3] = 1;
  ASSERT_EQ(change(1, 1, 2, 0), 0);
  EXPECT_EQ(fixture::Candidates(1, 3), "134");
}

TEST_F(Board, IrregularBlockIsTheUnitInPlaceOfTheBox) {
  Empty(4);
  vflags.groupc = 1;
  fixture::SetRegions({"aabb", "acbb", "accd", "ccdd"});
  // Build the group list by hand: region a = (1,1),(2,1),(1,2),(1,3).
  groupn = 1;
  toshixy[0] = {1, 1}, toshixy[1] = {2, 1}, toshixy[2] = {1, 2}, toshixy[3] = {1, 3};
  groupfirst[1] = 0, grouplast[1] = 3, groupsize[1] = 4;
  for (auto c : {CellXY{1, 1}, CellXY{2, 1}, CellXY{1, 2}, CellXY{1, 3}}) groupof[c.x][c.y] = 1;
  ASSERT_EQ(change(2, 1, 4, 0), 0);
  // With blocks in use the first index is the block's number and not the one from boxof.
  EXPECT_EQ(boxused[1][4], 1);
  // (1,3) shares neither row nor column with (2,1), so only the common block can have taken its 4.
  EXPECT_EQ(fixture::Candidates(1, 3), "123");
  EXPECT_EQ(fixture::Candidates(3, 3), "1234");  // other block
  EXPECT_EQ(change(1, 3, 4, 0), 1);              // second 4 in block 1
}

TEST_F(Board, ConsecutiveMarks) {
  Empty(9);
  vflags.renzokuc = 1;
  // In these strings > puts a mark between a cell and its right neighbour, and v between a cell
  // and the one below. Here mark 10 joins consecutive values, so a 5 leaves 4 and 6 across it.
  fixture::SetMarks({"5,5>10", "5,4v12"});
  ASSERT_EQ(change(5, 5, 5, 0), 0);
  EXPECT_EQ(fixture::Candidates(6, 5), "46");        // across mark 10
  EXPECT_EQ(fixture::Candidates(4, 5), "123789");    // no mark: loses 4 and 6 (5 by the row)
  EXPECT_EQ(fixture::Candidates(5, 4), "12346789");  // inequality mark: only the column takes 5
  EXPECT_EQ(fixture::Candidates(4, 4), "123456789");  // no box unit
  // Value 1 across mark 10 keeps only 2, and never touches slot 0.
  Empty(9);
  vflags.renzokuc = 1;
  fixture::SetMarks({"1,1v10"});
  aa[1][2][0] = 0;
  // The neighbours of 1 would be 0 and 2, but 0 is no value and slot 0 holds the cell's own digit.
  // The unmarked (2,1) loses 2 for lack of a mark and 1 through the row.
  ASSERT_EQ(change(1, 1, 1, 0), 0);
  EXPECT_EQ(fixture::Candidates(1, 2), "2");
  EXPECT_EQ(fixture::Candidates(2, 1), "3456789");
}

TEST_F(Board, InequalityMarks) {
  Empty(9);
  vflags.fudoc = 1;
  // Mark 12 makes the first cell the larger one and mark 11 the smaller one.
  fixture::SetMarks({"3,3>12"});  // (3,3) larger than (4,3)
  // Returns 0 even though (4,3) is left with no candidate: this call does not report an emptied
  // neighbour as a conflict.
  ASSERT_EQ(change(3, 3, 1, 0), 0);
  EXPECT_EQ(fixture::Candidates(4, 3), "");  // nothing smaller than 1
  Empty(9);
  vflags.fudoc = 2;
  fixture::SetMarks({"3,3>11", "3,2v11"});  // (3,3)<(4,3), (3,2)<(3,3)
  ASSERT_EQ(change(3, 3, 5, 0), 0);
  EXPECT_EQ(fixture::Candidates(4, 3), "6789");
  EXPECT_EQ(fixture::Candidates(3, 2), "1234");
  EXPECT_EQ(fixture::Candidates(1, 1), "12346789");  // fudoc 2 keeps boxes
}

TEST_F(Board, JointMarks) {
  Empty(9);
  vflags.jointc = 1;
  fixture::SetMarks({"2,2>1"});
  // A 9 allows 8 or 10 across the mark, and 10 is beyond the board's values, so 8 alone remains.
  ASSERT_EQ(change(2, 2, 9, 0), 0);
  EXPECT_EQ(fixture::Candidates(3, 2), "8");
  EXPECT_EQ(fixture::Candidates(1, 2), "1234567");  // no joint: loses 8 (and 10, which is none)
}

TEST_F(Board, SumMarksPlacePartnerOrConflict) {
  Empty(9);
  vflags.wac = 1;
  fixture::SetMarks({"4,5>10"});
  // 10 - 3 = 7 is the only partner, so the same call places it and logs it as a second step.
  ASSERT_EQ(change(5, 5, 3, 0), 0);  // partner is to the left
  EXPECT_EQ(aa[4][5][0], 7);
  EXPECT_EQ(SolveStepCount, 2);
  EXPECT_EQ(SolveSteps[2].value, 7);

  Empty(9);
  vflags.wac = 1;
  fixture::SetMarks({"4,5>10"});
  aa[4][5][0] = 6;
  // The partner already holds 6, and 3 + 6 is not 10.
  EXPECT_EQ(change(5, 5, 3, 0), 1);

  // A partner value outside 1..NN is a conflict, found before any table is read.
  Empty(9);
  vflags.wac = 1;
  fixture::SetMarks({"5,5v15"});
  // The partner would have to be 15 - 3 = 12, and the cell below stays empty.
  EXPECT_EQ(change(5, 5, 3, 0), 1);
  EXPECT_EQ(aa[5][6][0], 0);
}

// 1 couples a cell with its right neighbour and 2 with the one below. The first placement is on
// the second cell of its couple and the other on the first, so both directions are covered.
TEST_F(Board, CouplePartnerLosesSameParity) {
  Empty(9);
  vflags.cupselc = 1;
  cupselp[3][3] = 1;  // (3,3)-(4,3)
  cupselp[6][6] = 2;  // (6,6)-(6,7)
  ASSERT_EQ(change(4, 3, 4, 0), 0);
  EXPECT_EQ(fixture::Candidates(3, 3), "13579");
  ASSERT_EQ(change(6, 6, 3, 0), 0);
  EXPECT_EQ(fixture::Candidates(6, 7), "2468");
}

TEST_F(Board, ColourGroupInGridCoordinates) {
  Empty(9);
  vflags.karac = 1;
  kara[1][1] = kara[9][9] = kara[5][2] = 1;
  // karalist[colour][n] holds the x and then the y of the colour's nth cell, counted from 1. It
  // has to list the same cells that carry the colour in kara.
  karalist[1][1][0] = 1, karalist[1][1][1] = 1;
  karalist[1][2][0] = 9, karalist[1][2][1] = 9;
  karalist[1][3][0] = 5, karalist[1][3][1] = 2;
  ASSERT_EQ(change(1, 1, 8, 0), 0);
  EXPECT_EQ(karaused[1][8], 1);
  EXPECT_EQ(fixture::Candidates(9, 9), "12345679");
  // (1,1) and (9,9) share no row, column or box; the conflict comes from the colour's used flag
  // for 8.
  EXPECT_EQ(change(9, 9, 8, 0), 1);
}

// The group number is checked against the table size before it serves as an index, and a bad one
// is returned as 1, like an ordinary conflict.
TEST_F(Board, OutOfRangeGroupNumberIsAConflictNotAnOverflow) {
  Empty(9);
  vflags.groupc = 1;
  groupof[2][2] = kUnits + 5;
  EXPECT_EQ(change(2, 2, 1, 0), 1);
  Empty(9);
  vflags.karac = 1;
  kara[2][2] = kMaxColours + 1;
  EXPECT_EQ(change(2, 2, 1, 0), 1);
}

TEST_F(Board, FullBoardCountAndGuard) {
  Empty(4);
  const char* sol[4] = {"1234", "3412", "2143", "4321"};
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) ASSERT_EQ(change(x, y, sol[y - 1][x - 1] - '0', 0), 0);
  EXPECT_EQ(filledcount, 16);
  EXPECT_GE(filledcount, NN * NN);
  // The guard fires on the 2*NN*NN-th counted placement.
  fixture::OpenCandidates();
  // With NN = 4 this is 2 * 16 - 1 = 31, so the next counted placement would be the 32nd.
  filledcount = 2 * NN * NN - 1;
  EXPECT_EQ(change(1, 1, 1, 0), 1);
}

// A full log does not stop placing: the call still returns 0 and writes the cell, and only the
// logging is skipped.
TEST_F(Board, PlacementLogStopsRecordingWhenFull) {
  Empty(9);
  SolveStepCount = kMaxSolveSteps - 1;
  ASSERT_EQ(change(1, 1, 1, 0), 0);
  EXPECT_EQ(SolveStepCount, kMaxSolveSteps - 1);
  EXPECT_EQ(aa2[1][1], 1);
}

// Box width times height equals the side, and boxnx and boxny are the numbers of boxes across and
// down. For side 12 the boxes are 4 x 3, or 3 x 4 when yflag is set; square boxes don't need the
// flag.
TEST(BoxGeometry, FromSideAndShapeFlag) {
  struct Case {
    int nn, y, w, h, nx, ny;
  } cases[] = {
      {4, 0, 2, 2, 2, 2},  {6, 0, 3, 2, 2, 3},  {8, 0, 4, 2, 2, 4},   {9, 0, 3, 3, 3, 3},
      {12, 0, 4, 3, 3, 4}, {12, 1, 3, 4, 4, 3}, {15, 0, 5, 3, 3, 5},  {15, 1, 3, 5, 5, 3},
      {16, 0, 4, 4, 4, 4}, {25, 0, 5, 5, 5, 5},
  };
  for (const auto& c : cases) {
    fixture::ResetAll();
    NN = c.nn;
    vflags.yflag = c.y;
    SetBoxGeometry();
    EXPECT_EQ(boxw, c.w) << c.nn;
    EXPECT_EQ(boxh, c.h) << c.nn;
    EXPECT_EQ(boxnx, c.nx) << c.nn;
    EXPECT_EQ(boxny, c.ny) << c.nn;
  }
}

TEST(BoxGeometry, BoxNumberFormula) {
  fixture::ResetAll();
  NN = 9;
  SetBoxGeometry();
  EXPECT_EQ(boxof(1, 1), 1);
  EXPECT_EQ(boxof(1, 4), 2);  // boxes run down the columns first
  // Columns of boxes count first: (4 - 1) / 3 = 1 full column of 3 boxes lies to the left, which
  // makes this box 1 * 3 + 1 = 4.
  EXPECT_EQ(boxof(4, 1), 4);
  EXPECT_EQ(boxof(9, 9), 9);
}

TEST(Alloc, TablesAreUsableAndZeroed) {
  double** t = alloc2d(5, 7);
  ASSERT_NE(t, nullptr);
  t[4][6] = 2.5;
  EXPECT_EQ(t[0][0], 0.0);
  EXPECT_EQ(t[4][6], 2.5);
  // A single free releases the whole table, row pointers and values together.
  std::free(t);
  double*** c = alloc3d(3, 4, 5);
  ASSERT_NE(c, nullptr);
  c[2][3][4] = 1.0;
  EXPECT_EQ(c[1][1][1], 0.0);
  std::free(c);
  // A zero dimension gives a null pointer, not an empty table.
  EXPECT_EQ(alloc2d(0, 3), nullptr);
}

}  // namespace

namespace {

// Candidate masks follow every write of change and aaset while they are live.
struct MaskCase {
  const char* name;
  int n = 9;
  // Sets the flags, marks or groups of the rule under test; the default leaves a plain board.
  // Lambdas without captures convert to this pointer type.
  void (*rules)() = [] {};
  std::vector<std::array<int, 3>> placements;  // x, y, value
};

class Masks : public Board {};

TEST_F(Masks, FollowEveryPlacementOfEachRule) {
  const MaskCase cases[] = {
      {.name = "plain", .placements = {{5, 5, 7}, {1, 1, 7}, {9, 9, 1}, {2, 8, 3}}},
      {.name = "six by six", .n = 6, .placements = {{1, 1, 1}, {4, 3, 1}, {6, 6, 6}}},
      {.name = "sixteen", .n = 16, .placements = {{1, 1, 16}, {16, 16, 1}, {8, 9, 5}}},
      {.name = "killer cage",
       .n = 4,
       .rules =
           [] {
             vflags.groupc = 2;
             groupn = 1;
             toshixy[0] = {1, 1}, toshixy[1] = {2, 1}, toshixy[2] = {3, 1};
             groupfirst[1] = 0, grouplast[1] = 2, groupsize[1] = 3, grouptotal[1] = 6, groupstraight[1] = 1;
             groupof[1][1] = groupof[2][1] = groupof[3][1] = 1;
           },
       .placements = {{2, 1, 1}, {4, 4, 2}}},
      {.name = "irregular block",
       .n = 4,
       .rules =
           [] {
             vflags.groupc = 1;
             groupn = 1;
             toshixy[0] = {1, 1}, toshixy[1] = {2, 1}, toshixy[2] = {1, 2}, toshixy[3] = {1, 3};
             groupfirst[1] = 0, grouplast[1] = 3, groupsize[1] = 4;
             for (auto c : {CellXY{1, 1}, CellXY{2, 1}, CellXY{1, 2}, CellXY{1, 3}}) groupof[c.x][c.y] = 1;
           },
       .placements = {{2, 1, 4}, {1, 3, 2}}},
      {.name = "diagonals", .rules = [] { vflags.taikakuc = 1; }, .placements = {{1, 9, 3}, {5, 5, 4}, {2, 2, 8}}},
      {.name = "consecutive marks",
       .rules =
           [] {
             vflags.renzokuc = 1;
             fixture::SetMarks({"5,5>10", "5,4v12", "1,1v10"});
           },
       .placements = {{5, 5, 5}, {1, 1, 1}}},
      {.name = "inequality marks",
       .rules =
           [] {
             vflags.fudoc = 2;
             fixture::SetMarks({"3,3>11", "3,2v11"});
           },
       .placements = {{3, 3, 5}}},
      {.name = "joint marks",
       .rules =
           [] {
             vflags.jointc = 1;
             fixture::SetMarks({"2,2>1"});
           },
       .placements = {{2, 2, 9}}},
      {.name = "sum marks",
       .rules =
           [] {
             vflags.wac = 1;
             fixture::SetMarks({"4,5>10"});
           },
       .placements = {{5, 5, 3}}},
      {.name = "couples",
       .rules =
           [] {
             vflags.cupselc = 1;
             cupselp[3][3] = 1;
             cupselp[6][6] = 2;
           },
       .placements = {{4, 3, 4}, {6, 6, 3}}},
      {.name = "colour groups",
       .rules =
           [] {
             vflags.karac = 1;
             kara[1][1] = kara[9][9] = kara[5][2] = 1;
             karalist[1][1][0] = 1, karalist[1][1][1] = 1;
             karalist[1][2][0] = 9, karalist[1][2][1] = 9;
             karalist[1][3][0] = 5, karalist[1][3][1] = 2;
           },
       .placements = {{1, 1, 8}, {9, 9, 8}}},
  };
  for (const MaskCase& c : cases) {
    // The rules of the previous case live in globals and would otherwise apply to this one as
    // well.
    fixture::ResetAll();
    Empty(c.n);
    c.rules();
    // Runs after the rules and the empty board are in place and switches the masks on; from here
    // on change and aaset have to keep them current.
    RebuildMasks();
    ASSERT_TRUE(masksLive) << c.name;
    for (const auto& [x, y, v] : c.placements) {
      // The result is ignored on purpose: the second 8 in the colour group is a conflict, and the
      // masks must match the cube after a placement that stops halfway too.
      change(x, y, v, 0);
      EXPECT_TRUE(MasksMatchCube()) << c.name << " after (" << x << "," << y << ")=" << v;
    }
    // Direct removals and restores of flags and of slot 0.
    aaset(2, 3, 4, 0);
    // Candidate v of a cell is bit v of its mask, so 4 is tested with 1 << 4 = 16.
    EXPECT_FALSE(cellcand[2][3] & (CandMask{1} << 4)) << c.name;
    aaset(2, 3, 4, 1);
    // Slot 0 holds the cell's value, so writing 2 fills the cell and the later 0 empties it; the
    // masks have to follow both.
    aaset(3, 2, 0, 2);
    EXPECT_TRUE(MasksMatchCube()) << c.name << " after flag writes";
    aaset(3, 2, 0, 0);
    EXPECT_TRUE(MasksMatchCube()) << c.name << " after emptying a cell";
    // Ends the upkeep before the next case resets the board.
    masksLive = false;
  }
}

// Shows that the comparison can fail: a direct write to the cube, whether to a candidate or to
// slot 0, is noticed, and a rebuild brings the two back together.
TEST_F(Masks, OutOfStepMasksAreSeen) {
  Empty(9);
  RebuildMasks();
  ASSERT_TRUE(MasksMatchCube());
  aa[3][3][4] = 0;  // a writer that bypasses the masks
  EXPECT_FALSE(MasksMatchCube());
  RebuildMasks();
  EXPECT_TRUE(MasksMatchCube());
  aa[6][2][0] = 5;
  EXPECT_FALSE(MasksMatchCube());
}

// One value more than a mask can hold leaves the masks off, and placing must still work without
// them. The largest side that fits is tried right after it.
TEST_F(Masks, BoardsOfMoreValuesThanBitsKeepTheScans) {
  Empty(kMaskSide + 1);
  RebuildMasks();
  EXPECT_FALSE(masksLive);
  ASSERT_EQ(change(kMaskSide + 1, kMaskSide + 1, kMaskSide + 1, 0), 0);  // no mask touched
  Empty(kMaskSide);
  RebuildMasks();
  EXPECT_TRUE(masksLive);
  ASSERT_EQ(change(kMaskSide, kMaskSide, kMaskSide, 0), 0);
  EXPECT_TRUE(MasksMatchCube());
  // In rowopen[v][y] bit x tells whether v is still possible at (x, y), so the shift leaves just
  // the bit of the last column.
  EXPECT_EQ(rowopen[kMaskSide][1] >> kMaskSide, 0u);  // (63,1) lost 63 with its column
  masksLive = false;
}

}  // namespace
