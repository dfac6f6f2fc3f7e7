// Single-pass reducers: results checked by the independent counter, the
// written versions read back, kept cells and symmetry; the region tests.
#include "gen_support.h"

#include <algorithm>
#include <cstring>

#include "files/solve_entry.h"
#include "generator/reducers.h"

using namespace gentest;

namespace {

struct RegionCase {
  int (*fn)(int, int, int);
  const char* name;
  int type, x, y, want;
};

TEST(RegionTests, AnswerForCellsInsideAndOutside) {
  EXPECT_EQ(IsInCornerSquare(9, 3, 2, 8), 1);
  EXPECT_EQ(IsInCornerSquare(9, 3, 5, 2), 0);
  EXPECT_EQ(IsInCornerSquare(9, 3, 0, 1), -1);
  EXPECT_EQ(IsInCornerSquare(9, 3, 9, 9), 1);
  EXPECT_EQ(IsInCornerSquare(9, 3, 3, 4), 0);
  EXPECT_EQ(IsInCornerSquare(9, 3, 10, 5), -1);
  EXPECT_EQ(IsInCornerSquare(9, 3, 5, 10), -1);
  EXPECT_EQ(IsInCornerSquare(6, 2, 5, 1), 1);
  const RegionCase cases[] = {
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 1, .x = 7, .y = 7, .want = 1},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 1, .x = 9, .y = 9, .want = 1},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 1, .x = 6, .y = 7, .want = 0},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 2, .x = 1, .y = 9, .want = 1},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 2, .x = 4, .y = 8, .want = 0},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 3, .x = 9, .y = 1, .want = 1},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 3, .x = 8, .y = 4, .want = 0},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 4, .x = 3, .y = 3, .want = 1},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 4, .x = 7, .y = 7, .want = 0},
      {.fn = IsInOverlapBlock, .name = "overlap", .type = 0, .x = 1, .y = 1, .want = 0},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 2, .x = 8, .y = 2, .want = 1},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 3, .x = 2, .y = 8, .want = 1},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 1, .x = 1, .y = 1, .want = 1},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 4, .x = 9, .y = 9, .want = 1},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 1, .x = 9, .y = 1, .want = 0},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 2, .x = 1, .y = 1, .want = 0},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 4, .x = 5, .y = 5, .want = 0},
      {.fn = IsInCornerBlockPair, .name = "pair", .type = 0, .x = 1, .y = 1, .want = 0},
      {.fn = IsCentreCell, .name = "centre", .type = 1, .x = 5, .y = 8, .want = 1},
      {.fn = IsCentreCell, .name = "centre", .type = 1, .x = 2, .y = 2, .want = 1},
      {.fn = IsCentreCell, .name = "centre", .type = 1, .x = 5, .y = 7, .want = 0},
      {.fn = IsCentreCell, .name = "centre", .type = 2, .x = 13, .y = 14, .want = 1},
      {.fn = IsCentreCell, .name = "centre", .type = 2, .x = 4, .y = 6, .want = 1},
      {.fn = IsCentreCell, .name = "centre", .type = 2, .x = 13, .y = 10, .want = 0},
      {.fn = IsCentreCell, .name = "centre", .type = 2, .x = 9, .y = 5, .want = 0},
      {.fn = IsCentreCell, .name = "centre", .type = 3, .x = 5, .y = 5, .want = 0},
  };
  for (const RegionCase& c : cases)
    EXPECT_EQ(c.fn(c.type, c.x, c.y), c.want) << c.name << " type " << c.type << " (" << c.x << "," << c.y << ")";
}

TEST(RegionTests, SharedBoxLiesInsideTheProtectedPair) {
  for (int type = 1; type <= 4; ++type) {
    int shared = 0, pair = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        shared += IsInOverlapBlock(type, x, y);
        pair += IsInCornerBlockPair(type, x, y);
        if (IsInOverlapBlock(type, x, y) == 1) {
          EXPECT_EQ(IsInCornerBlockPair(type, x, y), 1) << type << " " << x << "," << y;
        }
        // The pair is closed under the half-turn.
        EXPECT_EQ(IsInCornerBlockPair(type, x, y), IsInCornerBlockPair(type, 10 - x, 10 - y));
      }
    EXPECT_EQ(shared, 9);
    EXPECT_EQ(pair, 18);
  }
}

class Reducers : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    ResetReducerTables();
  }
  // A fresh solution grid of the template's variant as the givens.
  void FullGrid(char letter) {
    LoadTemplate(letter);
    ASSERT_EQ(OnPaternC(0), 1);
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        ASSERT_GE(aa2[x][y], 1);
        sban[x][y] = aa2[x][y];
      }
    solution_ = Grid(sban);
  }
  static std::vector<int> Grid(const int (&t)[kAxis][kAxis]) {
    std::vector<int> g;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) g.push_back(t[x][y]);
    return g;
  }
  static int Count(const std::vector<int>& g) {
    return static_cast<int>(std::count_if(g.begin(), g.end(), [](int v) { return v > 0; }));
  }
  // Every given of sub is a given of super with the same value.
  static bool Within(const std::vector<int>& sub, const std::vector<int>& super) {
    for (size_t i = 0; i < sub.size(); ++i)
      if (sub[i] > 0 && sub[i] != super[i]) return false;
    return true;
  }
  // The board is unique by the counter, with the grid's solution.
  void ExpectUnique(const char* what) {
    brute::Result r = brute::Count(SpecOfBoard(), 2);
    EXPECT_EQ(r.count, 1) << what;
    if (r.count == 1) {
      EXPECT_EQ(r.first, solution_) << what;
    }
  }
  static bool FourWay(const std::vector<int>& g, int n) {
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) {
        bool a = g[(y - 1) * n + x - 1] > 0;
        if (a != (g[(y - 1) * n + (n - x)] > 0) || a != (g[(n - y) * n + x - 1] > 0)) return false;
      }
    return true;
  }
  // The records of an output collection, each problem's givens.
  std::vector<std::vector<int>> ReadBack(const char* name) {
    std::vector<std::vector<int>> out;
    if (!std::filesystem::exists(Path(name)) || std::filesystem::file_size(Path(name)) == 0) return out;
    EXPECT_TRUE(ReadCollectionFile(Path(name), false, 2)) << name;
    for (int p = 1; p <= coll.moncount; ++p) {
      mondain = p;
      FileIn(2);
      out.push_back(Grid(sban));
    }
    return out;
  }
  static std::vector<std::string> Texts(size_t from = 0) {
    std::vector<std::string> t;
    const auto& all = headless::Messages();
    for (size_t i = from; i < all.size(); ++i) t.push_back(all[i].text);
    return t;
  }
  std::vector<int> solution_;
};

// A full grid reduced one given at a time: unique at level 0 by the engine
// and by the counter, minimal at that level, and the medium and easy
// versions hold more givens of the same solution.
TEST_F(Reducers, ReduceNumbersLeavesAUniqueHardBoardAndEasierVersions) {
  FullGrid(' ');
  devstreams::OpenAll();
  batchc = 1;
  ReduceNumbers(0);
  batchc = 0;
  EXPECT_TRUE(headless::Messages().empty());
  const std::vector<int> hard = Grid(sban);
  EXPECT_EQ(Grid(hardban), hard);
  EXPECT_EQ(Grid(aa2), hard);
  EXPECT_TRUE(Within(hard, solution_));
  EXPECT_EQ(lastreduce.tried, 81);
  EXPECT_EQ(lastreduce.solves, 81);
  EXPECT_EQ(Count(hard), 81 - lastreduce.kept);
  EXPECT_LT(Count(hard), 40);
  ExpectUnique("hard");
  batchc = 1;
  SolveLoadedBoard(0, false);
  EXPECT_EQ(kaiumu, 1);
  // Every remaining given is needed at level 0.
  for (int i = 0; i < 81; ++i)
    if (hard[i] > 0) {
      int x = i % 9 + 1, y = i / 9 + 1;
      sban[x][y] = 0;
      SolveLoadedBoard(0, false);
      EXPECT_NE(kaiumu, 1) << x << "," << y;
      sban[x][y] = hard[i];
    }
  batchc = 0;
  devstreams::CloseAll();

  auto hards = ReadBack("sudokhad.dat");
  ASSERT_EQ(hards.size(), 1u);
  EXPECT_EQ(hards[0], hard);
  auto mids = ReadBack("sudokmid.dat");
  auto easies = ReadBack("sudokeas.dat");
  ASSERT_EQ(mids.size(), 1u);
  ASSERT_EQ(easies.size(), 1u);
  EXPECT_TRUE(Within(hard, mids[0]));
  EXPECT_TRUE(Within(mids[0], easies[0]));
  EXPECT_TRUE(Within(easies[0], solution_));
  EXPECT_GT(Count(mids[0]), Count(hard));
  EXPECT_LE(Count(mids[0]), Count(hard) + lastreduce.kept / 2);
  EXPECT_LE(Count(easies[0]), Count(hard) + 3 * lastreduce.kept / 4);
}

// Samurai corner types keep the shared box whole; the message counts the
// tried cells, which are the 72 outside that box.
TEST_F(Reducers, ReduceNumbersKeepsTheSharedBoxAndReportsItsCounts) {
  FullGrid(' ');
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) sban[x][y] = aa2[x][y] = solution_[(y - 1) * 9 + x - 1];
    const size_t first = headless::Messages().size();
    ReduceNumbers(type);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (IsInOverlapBlock(type, x, y)) {
          EXPECT_GT(sban[x][y], 0) << x << "," << y;
        }
    const int kept = lastreduce.kept;
    EXPECT_EQ(lastreduce.tried, 72);
    EXPECT_EQ(Count(Grid(sban)), 81 - kept);
    char want[96];
    std::snprintf(want, sizeof want, "現在数=72,削減数=%d,変更後数=%d\n", kept, 72 - kept);
    EXPECT_EQ(Texts(first), std::vector<std::string>{want});
    ExpectUnique("shared box kept");
  }
}

// A minimal puzzle loses nothing: the hard board is still written, and the
// author is told there was no valid removal.
TEST_F(Reducers, ReduceNumbersOnAMinimalPuzzleRemovesNothing) {
  ASSERT_TRUE(ReadCollectionFile(std::string(VORLAN_TEST_DATA) + "/files/clue17_100.dat", false, 2));
  mondain = 1;
  FileIn(2);
  const std::vector<int> before = Grid(sban);
  ASSERT_EQ(Count(before), 17);
  int repaints = 0;
  viewhooks::Hooks hooks;
  hooks.invalidate = [&] { ++repaints; };
  viewhooks::Install(hooks);
  devstreams::OpenAll();
  ReduceNumbers(0);
  devstreams::CloseAll();
  EXPECT_GE(repaints, 1);
  viewhooks::Reset();
  EXPECT_EQ(Grid(sban), before);
  EXPECT_EQ(Grid(hardban), before);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"現在数=17,削減数=0,変更後数=17\n", "有効解無し"}));
  EXPECT_EQ(ReadBack("sudokhad.dat").size(), 1u);
  EXPECT_TRUE(ReadBack("sudokmid.dat").empty());
  EXPECT_TRUE(ReadBack("sudokeas.dat").empty());
}

// The hard board of a first pass is minimal; with k of the solution's
// givens added back the next pass can remove them again. One kept removal
// writes no medium or easy version; four write them after the second and
// the third put-back.
TEST_F(Reducers, ReduceNumbersPutBackWritesAtHalfAndThreeQuarters) {
  FullGrid(' ');
  batchc = 1;
  ReduceNumbers(0);
  const std::vector<int> hard = Grid(sban);
  std::vector<int> empty;
  for (int i = 0; i < 81; ++i)
    if (hard[i] == 0) empty.push_back(i);
  for (int k : {1, 4}) {
    SCOPED_TRACE(k);
    bool found = false;
    for (size_t start = 0; start + k <= empty.size() && !found; ++start) {
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) sban[x][y] = hard[(y - 1) * 9 + x - 1];
      for (int j = 0; j < k; ++j) {
        int i = empty[start + j];
        sban[i % 9 + 1][i / 9 + 1] = solution_[i];
      }
      const std::vector<int> start_board = Grid(sban);
      std::filesystem::remove(Path("sudokhad.dat"));
      std::filesystem::remove(Path("sudokmid.dat"));
      std::filesystem::remove(Path("sudokeas.dat"));
      devstreams::OpenAll();
      ReduceNumbers(0);
      devstreams::CloseAll();
      if (lastreduce.kept != k) continue;
      found = true;
      const std::vector<int> reduced = Grid(sban);
      EXPECT_EQ(Count(reduced), Count(start_board) - k);
      EXPECT_TRUE(Within(reduced, start_board));
      ExpectUnique("reduced");
      auto mids = ReadBack("sudokmid.dat");
      auto easies = ReadBack("sudokeas.dat");
      if (k == 1) {
        EXPECT_TRUE(mids.empty());
        EXPECT_TRUE(easies.empty());
        EXPECT_EQ(lastreduce.middleAt, 0);
        EXPECT_EQ(lastreduce.easyAt, 0);
      } else {
        EXPECT_EQ(lastreduce.middleAt, 2);
        EXPECT_EQ(lastreduce.easyAt, 3);
        ASSERT_EQ(mids.size(), 1u);
        ASSERT_EQ(easies.size(), 1u);
        EXPECT_GE(Count(mids[0]), Count(reduced) + 1);
        EXPECT_LE(Count(mids[0]), Count(reduced) + 2);
        EXPECT_TRUE(Within(reduced, mids[0]));
        EXPECT_TRUE(Within(mids[0], easies[0]));
        EXPECT_TRUE(Within(easies[0], start_board));
        EXPECT_LE(Count(easies[0]), Count(reduced) + 3);
      }
      // The loaded board is the hard one again (the read-back changed it).
    }
    ASSERT_TRUE(found);
    // Reload the layout for the next round: the read-back loaded other boards.
    LoadTemplate(' ');
  }
  batchc = 0;
}

// Four-way reduction of a full grid: 25 quadrant cells tried, the hard
// board and the put-back board unique and four-way symmetric.
TEST_F(Reducers, FourWayReductionKeepsTheSymmetryAndUniqueness) {
  FullGrid(' ');
  devstreams::OpenAll();
  batchc = 1;
  ReduceFourWayKeepOverlap(0);
  batchc = 0;
  devstreams::CloseAll();
  EXPECT_EQ(lastreduce.solves, 25);
  const std::vector<int> hard = Grid(hardban);
  const std::vector<int> last = Grid(sban);
  EXPECT_TRUE(FourWay(hard, 9));
  EXPECT_TRUE(FourWay(last, 9));
  EXPECT_TRUE(Within(hard, last));
  EXPECT_TRUE(Within(last, solution_));
  // Each cell of the full board is in one orbit and is removed once.
  EXPECT_EQ(lastreduce.tried, 81);
  const int m = lastreduce.records;
  ASSERT_GE(m, 1);
  EXPECT_EQ(lastreduce.kept, 4 * m);
  EXPECT_EQ(lastreduce.putbacks, (m + 3) / 4);
  ExpectUnique("last put-back");
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) sban[x][y] = hardban[x][y];
  ExpectUnique("hard");
  batchc = 1;
  SolveLoadedBoard(2, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 1);
  auto hards = ReadBack("sudokhad.dat");
  ASSERT_EQ(hards.size(), 1u);
  EXPECT_EQ(hards[0], hard);
  auto mids = ReadBack("sudokmid.dat");
  auto easies = ReadBack("sudokeas.dat");
  ASSERT_EQ(mids.size(), 1u);
  ASSERT_EQ(easies.size(), 1u);
  EXPECT_TRUE(FourWay(mids[0], 9));
  EXPECT_TRUE(Within(hard, mids[0]));
  EXPECT_TRUE(Within(mids[0], easies[0]));
  EXPECT_TRUE(Within(easies[0], last));
}

// The protected pair of boxes keeps all its givens, in the hard board and
// after the put-back.
TEST_F(Reducers, FourWayReductionKeepsTheProtectedBoxes) {
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    FullGrid(' ');
    batchc = 1;
    ReduceFourWayKeepOverlap(type);
    batchc = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (IsInCornerBlockPair(type, x, y)) {
          EXPECT_GT(hardban[x][y], 0) << x << "," << y;
          EXPECT_GT(sban[x][y], 0) << x << "," << y;
        }
    EXPECT_LE(lastreduce.tried, 81 - 18);
    EXPECT_LT(Count(Grid(hardban)), 81);
    ExpectUnique("protected");
  }
}

// The clueless reducer empties the tenth grid's cells first and never gives
// them a value again; the result stays unique.
TEST_F(Reducers, CluelessReductionKeepsTheCentreCellsEmpty) {
  FullGrid(' ');
  batchc = 1;
  ReduceFourWayClueless(1);
  batchc = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (IsCentreCell(1, x, y)) {
        EXPECT_EQ(hardban[x][y], 0) << x << "," << y;
        EXPECT_EQ(sban[x][y], 0) << x << "," << y;
      }
  EXPECT_LE(lastreduce.tried, 81 - 9);
  EXPECT_TRUE(FourWay(Grid(hardban), 9));
  ExpectUnique("clueless");
}

class ReducersOverVariants : public Reducers, public ::testing::WithParamInterface<char> {};

// Variants with their own units: diagonals (solved with the trial search),
// irregular blocks, even cells, colours. Both digit reducers leave boards
// that the counter, knowing every rule, finds unique.
TEST_P(ReducersOverVariants, DigitReducersLeaveUniqueBoards) {
  FullGrid(GetParam());
  batchc = 1;
  ReduceNumbers(0);
  EXPECT_LT(Count(Grid(sban)), 81);
  EXPECT_EQ(Count(Grid(sban)), 81 - lastreduce.kept);
  EXPECT_TRUE(Within(Grid(sban), solution_));
  ExpectUnique("one at a time");
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) sban[x][y] = aa2[x][y] = solution_[(y - 1) * 9 + x - 1];
  ReduceFourWayKeepOverlap(0);
  batchc = 0;
  EXPECT_TRUE(FourWay(Grid(hardban), 9));
  EXPECT_LT(Count(Grid(hardban)), 81);
  ExpectUnique("four-way, put back");
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) sban[x][y] = hardban[x][y];
  ExpectUnique("four-way, hard");
}

INSTANTIATE_TEST_SUITE_P(Letters, ReducersOverVariants, ::testing::Values('t', 'm', 'g', 'r'),
                         [](const auto& info) { return std::string("letter_") + info.param; });

int MarkCount() {
  int n = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) n += (MarkRight(x, y) > 0) + (MarkBelow(x, y) > 0);
  return n;
}

// Marks of an inequality board with boxes, removed while the givens stay
// unique: the best trial's marks are a part of the full marks and the board
// is still unique by the counter.
TEST_F(Reducers, BetweenMarksReductionKeepsTheBoardUnique) {
  FullGrid('w');
  batchc = 1;
  ReduceNumbers(0);
  const int full = MarkCount();
  ASSERT_EQ(full, 144);
  const std::vector<int> givens = Grid(sban);
  devstreams::OpenAll();
  EXPECT_EQ(ReduceBetweenMarks(0), 1);
  devstreams::CloseAll();
  batchc = 0;
  EXPECT_EQ(Grid(sban), givens);
  EXPECT_EQ(MarkCount(), full - lastreduce.kept);
  EXPECT_EQ(lastreduce.kept, lastreduce.removedRight + lastreduce.removedBelow);
  EXPECT_GT(lastreduce.kept, 0);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      if (marky[x][y] != 0) {
        EXPECT_EQ(marky[x][y], markyfull[x][y]);
      }
      if (markx[x][y] != 0) {
        EXPECT_EQ(markx[x][y], markxfull[x][y]);
      }
    }
  ExpectUnique("fewer marks");
  batchc = 1;
  SolveLoadedBoard(2, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 1);
  ASSERT_EQ(ReadBack("sudokhad.dat").size(), 1u);
}

// A board that no mark makes unique keeps its full marks and says so.
TEST_F(Reducers, BetweenMarksReductionWithoutRemovalKeepsTheFullMarks) {
  LoadTemplate('w');
  std::memset(markyfull, 0, sizeof markyfull);
  std::memset(markxfull, 0, sizeof markxfull);
  markyfull[1][1] = 1;
  markyfull[4][5] = 2;
  markxfull[3][3] = 1;
  EXPECT_EQ(ReduceBetweenMarks(2), 0);
  EXPECT_EQ(marky[1][1], 1);
  EXPECT_EQ(marky[4][5], 2);
  EXPECT_EQ(markx[3][3], 1);
  EXPECT_EQ(MarkCount(), 3);
  EXPECT_EQ(lastreduce.solves, 5 * 3);
  std::vector<std::string> want(5, "削減数1=0,削減数2=0\n");
  want.push_back("有効解無し");
  EXPECT_EQ(Texts(), want);
}

// Thinning leaves 72 - 56 horizontal and 72 - 64 vertical marks of a full
// 9x9 board, each as it was; with too few marks it stops when none is left.
TEST_F(Reducers, ThinningClearsItsShareOfMarksAndStopsWhenNoneIsLeft) {
  FullGrid('w');
  int right0[kAxis][kAxis], below0[kAxis][kAxis];
  std::memcpy(right0, marky, sizeof right0);
  std::memcpy(below0, markx, sizeof below0);
  EXPECT_EQ(ThinBetweenMarks(), 1);
  int right = 0, below = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      if (marky[x][y] != 0) {
        ++right;
        EXPECT_EQ(marky[x][y], right0[x][y]);
      }
      if (markx[x][y] != 0) {
        ++below;
        EXPECT_EQ(markx[x][y], below0[x][y]);
      }
    }
  EXPECT_EQ(right, 72 - 56);
  EXPECT_EQ(below, 72 - 64);

  std::memset(marky, 0, sizeof marky);
  std::memset(markx, 0, sizeof markx);
  marky[2][2] = 1;
  markx[5][5] = 2;
  EXPECT_EQ(ThinBetweenMarks(), 1);
  EXPECT_EQ(MarkCount(), 0);
}

}  // namespace

namespace {

// A three-by-three board: the quadrant of 27 x 27 holds 14 x 14
// representatives, one solve each; the tenth grid's cells stay empty and no
// other given is lost while the board is not unique.
TEST_F(Reducers, CluelessReductionOverAThreeByThreeBoard) {
  ASSERT_TRUE(ReadCollectionFile(std::string(VORLAN_TEST_DATA) + "/files/families.dat", false, 2));
  mondain = 19;
  FileIn(2);
  ASSERT_EQ(vflags.cluelessc, 1);
  ASSERT_EQ(NX, 27);
  int before[kAxis][kAxis];
  std::memcpy(before, sban, sizeof before);
  batchc = 1;
  ReduceFourWayClueless(1);
  batchc = 0;
  EXPECT_EQ(lastreduce.solves, 196);
  int lost = 0;
  for (int x = 1; x <= 27; ++x)
    for (int y = 1; y <= 27; ++y) {
      if (IsCentreCell(1, x, y)) {
        EXPECT_EQ(hardban[x][y], 0);
        EXPECT_EQ(sban[x][y], 0);
      } else if (hardban[x][y] > 0) {
        EXPECT_EQ(hardban[x][y], before[x][y]);
      } else if (before[x][y] > 0) {
        ++lost;
      }
    }
  // The board holds a handful of givens: never unique, so every orbit
  // returns and no put-back is made.
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(lastreduce.records, 0);
  EXPECT_EQ(lastreduce.putbacks, 0);
}

}  // namespace
