#include "files/solve_entry.h"

#include "engine/xwing.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files_support.h"
#include "support/brute.h"

using namespace filestest;

namespace {

class SolveEntry : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
    mondain = 1;
    FileIn(2);
  }
  std::vector<int> Solution() {
    brute::Spec s = brute::Standard(9, 3, 3);
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) s.givens[s.Cell(x, y)] = sban[x][y] > 0 ? sban[x][y] : 0;
    return brute::Count(s, 2).first;
  }
};

TEST_F(SolveEntry, BatchSolveLeavesTheAnswerOnTheBoard) {
  batchc = 1;
  SolveLoadedBoard(3, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 1);
  EXPECT_GE(kailevel, 1);
  EXPECT_LE(kailevel, 4);
  std::vector<int> sol = Solution();
  ASSERT_EQ(sol.size(), 81u);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      EXPECT_EQ(aa2[x][y], sol[(y - 1) * 9 + x - 1]);
      EXPECT_EQ(aa[x][y][0], sol[(y - 1) * 9 + x - 1]);
    }
}

TEST_F(SolveEntry, SolveInBatchSolvesAsABatchAndKeepsTheCallersMode) {
  for (const int caller : {0, 1}) {
    SCOPED_TRACE(caller);
    mondain = 1;
    FileIn(2);
    const std::vector<int> sol = Solution();
    ASSERT_EQ(sol.size(), 81u);
    batchc = caller;
    SolveInBatch(3);
    EXPECT_EQ(batchc, caller);
    EXPECT_EQ(kaiumu, 1);
    // A batch solve leaves its answer in aa2, where a player's solve keeps the entries.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) EXPECT_EQ(aa2[x][y], sol[(y - 1) * 9 + x - 1]);
  }
  batchc = 0;
}

TEST_F(SolveEntry, InteractiveSolveKeepsThePlayersEntries) {
  aa2[3][1] = 4;  // a player's entry (wrong or right, it is the player's)
  SolveLoadedBoard(3, false);
  EXPECT_EQ(kaiumu, 1);
  EXPECT_EQ(aa2[3][1], 4);
  EXPECT_EQ(aa2[4][1], 0);
  EXPECT_GT(aa[4][1][0], 0);  // the answer is in the cube
  SolveLoadedBoard(3, true);   // the answer-board mode copies it
  EXPECT_EQ(aa2[4][1], aa[4][1][0]);
}

TEST_F(SolveEntry, PlayBoardModeSolvesFromTheEntries) {
  std::vector<int> sol = Solution();
  aa2[3][1] = sol[2] == 1 ? 2 : 1;  // a wrong entry makes the play board unsolvable
  batchc = 1;
  SolveLoadedBoard(NN, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 0);
}

TEST_F(SolveEntry, SubsetTableFollowsTheSolverSide) {
  mondain = 2;  // 16 x 16
  FileIn(2);
  batchc = 1;
  SolveLoadedBoard(0, false);
  batchc = 0;
  EXPECT_EQ(combhnn, 16);
  mondain = 18;  // samurai: grids of 9
  FileIn(2);
  batchc = 1;
  SolveLoadedBoard(0, false);
  batchc = 0;
  EXPECT_EQ(combhnn, 9);
  EXPECT_EQ(NN, NX);
}

}  // namespace
