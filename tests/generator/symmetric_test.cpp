// The symmetric generator: orbits, generated puzzles checked by the
// independent counter, the written collections read back, refused layouts.
#include "gen_support.h"

#include <chrono>
#include <set>

#include "engine/solve.h"
#include "files/solve_entry.h"
#include "files/writer.h"

using namespace gentest;

namespace {

// Reads a written file back in two stages: ReadCollectionFile fills coll, then FileIn loads the
// record chosen by mondain onto the board, replacing sban and whatever the generator left there.
// Anything needed from the generated board must be saved before LoadSingleRecord is called.
class Symmetric : public GeneratorTest {
 protected:
  // Loads the one record of a written collection.
  void LoadSingleRecord(const char* name) {
    ASSERT_TRUE(ReadCollectionFile(Path(name), false, 2));
    // Exactly one record is demanded, so a leftover or doubled record fails here rather than being
    // checked as if it were the new one.
    ASSERT_EQ(coll.moncount, 1);
    mondain = 1;
    FileIn(2);
  }
};

// Expands every representative into its orbit and collects the cells in a set. Reaching 81 proves
// no cell of the board is missed; overlapping orbits are allowed.
TEST(Orbits, RepresentativesCoverTheBoardAsTheirTypeSays) {
  struct Case {
    int type, count;
  };
  // Type 2 has 45 representatives, five full rows of nine, though a half-turn pairs the middle row
  // with itself. Type 4 needs only the 5 by 5 corner, hence 25.
  for (Case c : {Case{2, 45}, Case{3, 45}, Case{4, 25}, Case{5, 45}}) {
    ASSERT_EQ(RepresentativeCount(c.type, 9), c.count) << c.type;
    std::set<int> covered;
    for (int k = 1; k <= c.count; ++k) {
      int x, y, ox[8], oy[8];
      Representative(c.type, 9, k, &x, &y);
      // Type 3 mirrors left to right, so its representatives are bounded by column; the other
      // types are bounded by row.
      EXPECT_LE(c.type == 3 ? x : y, 5);
      if (c.type == 4) {
        EXPECT_LE(x, 5);
      }
      int n = OrbitCells(c.type, x, y, 9, 9, ox, oy);
      for (int i = 0; i < n; ++i) covered.insert(ox[i] * 100 + oy[i]);
    }
    EXPECT_EQ(covered.size(), 81u) << c.type;
  }
  int ox[8], oy[8];
  // The orbit list is not free of duplicates: the centre maps onto itself, yet eight entries come
  // back, all (5,5). A caller that counts or removes cells must allow for repeats.
  ASSERT_EQ(OrbitCells(4, 5, 5, 9, 9, ox, oy), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ox[i] * 10 + oy[i], 55);
  ASSERT_EQ(OrbitCells(5, 2, 1, 9, 9, ox, oy), 4);
  // Quarter turns take (2,1) to (9,2), (8,9) and (1,8). The set makes the comparison independent
  // of the order in which they are listed.
  EXPECT_EQ(std::set<int>({ox[0] * 10 + oy[0], ox[1] * 10 + oy[1], ox[2] * 10 + oy[2], ox[3] * 10 + oy[3]}),
            std::set<int>({21, 89, 92, 18}));
}

// Compares only whether cells are filled, not their digits: a cell and every member of its orbit
// must be all givens or all blanks.
bool IsSymmetric(int type, const int (&b)[kAxis][kAxis], int w) {
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= w; ++y) {
      int ox[8], oy[8];
      int n = OrbitCells(type, x, y, w, w, ox, oy);
      for (int i = 0; i < n; ++i)
        if ((b[x][y] > 0) != (b[ox[i]][oy[i]] > 0)) return false;
    }
  return true;
}

// Half-turn symmetry, which the put-back keeps for every type but 3.
bool HalfTurn(const int (&b)[kAxis][kAxis], int w, int type) {
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= w; ++y) {
      // With w = 9, cell (2,4) is paired with (8,6), but for type 3 with (8,4), because only the
      // column is mirrored.
      int mx = w - x + 1, my = type == 3 ? y : w - y + 1;
      if ((b[x][y] > 0) != (b[mx][my] > 0)) return false;
    }
  return true;
}

// Counts positive cells of the loaded board within side NN, so the result follows whichever board
// was loaded last.
int Givens() {
  int n = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) n += sban[x][y] > 0;
  return n;
}

struct Made {
  int type, level;
};

class SymmetricPlain : public Symmetric, public ::testing::WithParamInterface<Made> {};

// A plain board of each type: the best board is unique (counter), symmetric,
// solved by the engine at its level, and the medium and easy versions hold
// more givens of the same solution and read back from their files.
TEST_P(SymmetricPlain, BestBoardIsUniqueSymmetricAndGraded) {
  const Made c = GetParam();
  devstreams::OpenAll();
  LoadTemplate(' ');
  // In batch mode the generator does not show its count of givens, which is what lets the test
  // demand an empty message list below.
  batchc = 1;
  ASSERT_EQ(OnMonsaku4sn(c.type, c.level), 1);
  batchc = 0;
  EXPECT_TRUE(headless::Messages().empty());
  brute::Spec spec = SpecOfBoard();
  brute::Result r = brute::Count(spec, 2);
  ASSERT_EQ(r.count, 1);
  EXPECT_TRUE(IsSymmetric(c.type, sban, 9));
  EXPECT_EQ(Givens(), lastrun.best);
  EXPECT_LT(lastrun.best, 40);
  // aakai2 must hold the solution the independent counter finds, so the generator's own idea of
  // the answer is checked as well as the puzzle.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(aakai2[x][y], r.first[spec.Cell(x, y)]);
  batchc = 1;
  SolveLoadedBoard(c.level, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 1);
  // kailevel may be one above the requested level: a run at level 2 may report up to 3. Level 3 is
  // left without a bound.
  if (c.level < 3) {
    EXPECT_LE(kailevel, c.level + 1);
  }
  // The streams are closed before the written collections are read back below.
  devstreams::CloseAll();

  // The givens are copied now because each LoadSingleRecord below overwrites the board they came
  // from.
  std::vector<int> best(spec.givens);
  int before = static_cast<int>(std::count_if(best.begin(), best.end(), [](int v) { return v > 0; }));
  // The order matters: hard, medium, easy. Each count becomes the lower bound for the next file.
  for (const char* name : {"sakuHard23.dat", "sudokmid.dat", "sudokeas.dat"}) {
    SCOPED_TRACE(name);
    // An ASSERT inside a helper only leaves the helper; this wrapper makes its failure end the
    // test before a wrong board is examined.
    ASSERT_NO_FATAL_FAILURE(LoadSingleRecord(name));
    brute::Spec s = SpecOfBoard();
    brute::Result rr = brute::Count(s, 2);
    EXPECT_EQ(rr.count, 1);
    EXPECT_EQ(rr.first, r.first);
    int n = Givens();
    EXPECT_GE(n, before);
    before = n;
    // Putting givens back may only add: every given of the best board must still stand with the
    // same digit in each version.
    for (size_t i = 0; i < best.size(); ++i)
      if (best[i] > 0) {
        EXPECT_EQ(s.givens[i], best[i]);
      }
    EXPECT_TRUE(HalfTurn(sban, 9, c.type));
    batchc = 1;
    SolveLoadedBoard(c.level, false);
    batchc = 0;
    EXPECT_EQ(kaiumu, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, SymmetricPlain,
                         ::testing::Values(Made{2, 0}, Made{3, 1}, Made{4, 0}, Made{5, 2}),
                         [](const auto& info) {
                           return "type" + std::to_string(info.param.type) + "_level" + std::to_string(info.param.level);
                         });

// Types 4 and 5 put whole orbits back: the hard, medium and easy boards of
// every run keep the type's symmetry, each version holds more givens than
// the one before, all of the same unique solution.
TEST_F(Symmetric, FourWayAndQuarterTurnVersionsKeepTheirSymmetry) {
  struct Case {
    int type, level;
    unsigned seed;
  };
  for (Case c : {Case{4, 0, 1}, Case{4, 2, 2}, Case{4, 3, 3}, Case{5, 0, 4}, Case{5, 2, 5}, Case{5, 3, 6}}) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " seed " + std::to_string(c.seed));
    // Removed before the streams open, so that a run which fails to write a version cannot pass on
    // the file of the previous case.
    for (const char* name : {"sakuHard23.dat", "sudokmid.dat", "sudokeas.dat"}) std::remove(Path(name).c_str());
    devstreams::OpenAll();
    LoadTemplate(' ');
    // Seeding right before the run makes each case repeatable.
    std::srand(c.seed);
    batchc = 1;
    ASSERT_EQ(OnMonsaku4sn(c.type, c.level), 1);
    batchc = 0;
    devstreams::CloseAll();
    // Both flags are required first, since the loop below expects three separate versions on disk.
    ASSERT_TRUE(lastrun.wroteMiddle);
    ASSERT_TRUE(lastrun.wroteEasy);
    std::vector<int> solution;
    // Starting at -1 lets the first file pass the strict comparison; after that each version must
    // hold more givens than the last, not merely as many.
    int before = -1;
    for (const char* name : {"sakuHard23.dat", "sudokmid.dat", "sudokeas.dat"}) {
      SCOPED_TRACE(name);
      ASSERT_NO_FATAL_FAILURE(LoadSingleRecord(name));
      EXPECT_TRUE(IsSymmetric(c.type, sban, 9));
      const int n = Givens();
      EXPECT_GT(n, before);
      EXPECT_LT(n, 81);
      before = n;
      brute::Result r = brute::Count(SpecOfBoard(), 2);
      EXPECT_EQ(r.count, 1);
      // The hard version sets the reference solution, and the medium and easy ones must have the
      // same.
      if (solution.empty()) solution = r.first;
      EXPECT_EQ(r.first, solution);
    }
  }
}

TEST(PutBack, WholeOrbitVersionsAfterHalfAndThreeQuartersOfTheGivens) {
  struct Case {
    std::vector<int> cells;
    int middle, easy;
  };
  // The steps are those at which the running total reaches half and three quarters. For {1, 8, 4,
  // 8, 4} the total is 25: the sums 1, 9, 13 pass 12.5 on step 3, and 21 passes 18.75 on step 4. A
  // large first orbit can meet both at once, as in {8, 1}.
  for (const Case& c : {Case{{8, 8, 8, 8}, 2, 3}, Case{{1, 8, 4, 8, 4}, 3, 4}, Case{{8, 1}, 1, 1},
                        Case{{4, 4, 4, 1}, 2, 3}, Case{{4}, 1, 1}, Case{{1, 1, 1, 1, 1, 1, 1, 1}, 4, 6}}) {
    // -1 is no valid step, so an output left unset fails the comparison.
    int middle = -1, easy = -1;
    OrbitPutBackSteps(c.cells.data(), static_cast<int>(c.cells.size()), &middle, &easy);
    EXPECT_EQ(middle, c.middle) << c.cells.size();
    EXPECT_EQ(easy, c.easy) << c.cells.size();
  }
}

// A consecutive-and-inequality board at the top level is graded like its
// siblings: its removal tests run at level 1, so the run is short and what it
// writes is solved at level 1.
TEST_F(Symmetric, ConsecutiveInequalityBoardAtTopLevelIsTestedAtLevelOne) {
  LoadTemplate('2');
  ASSERT_EQ(vflags.renfudoc, 1);
  batchc = 1;
  ASSERT_EQ(OnMonsaku4sn(2, 3), 1);
  // One attempt must be enough.
  EXPECT_EQ(lastrun.attempts, 1);
  ASSERT_TRUE(ReadCollectionFile(Path("sakuHard23.dat"), false, 2));
  mondain = 1;
  FileIn(2);
  EXPECT_EQ(vflags.renfudoc, 1);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  SolveLoadedBoard(1, false);
  EXPECT_EQ(kaiumu, 1);
  batchc = 0;
}

// Other variants under the half-turn: unique with the clues the board shows.
class SymmetricVariants : public Symmetric, public ::testing::WithParamInterface<char> {};

TEST_P(SymmetricVariants, PuzzleIsUniqueUnderItsOwnRules) {
  LoadTemplate(GetParam());
  batchc = 1;
  ASSERT_EQ(OnMonsaku4sn(2, 0), 1);
  batchc = 0;
  brute::Spec spec = SpecOfBoard();
  EXPECT_EQ(brute::Count(spec, 2).count, 1);
  // The symmetry of the digits is asked for only when groupc is not 2 and wac is not 1; uniqueness
  // is required of every letter.
  if (vflags.groupc != 2 && vflags.wac != 1) {
    EXPECT_TRUE(IsSymmetric(2, sban, 9));
  }
  // What was written reads back as the same kind of board, still unique.
  const int kind = vflags.groupc * 100 + vflags.taikakuc * 10 + vflags.guusuc + vflags.karac * 2 + vflags.renzokuc * 3 +
                   vflags.fudoc * 4 + vflags.jointc * 5 + vflags.wac * 6;
  ASSERT_TRUE(ReadCollectionFile(Path("sakuHard23.dat"), false, 2));
  mondain = 1;
  FileIn(2);
  // FileIn has replaced vflags by now, so this compares the record's flags with those summed
  // before loading. The weights must stay the same as in kind above.
  EXPECT_EQ(vflags.groupc * 100 + vflags.taikakuc * 10 + vflags.guusuc + vflags.karac * 2 + vflags.renzokuc * 3 +
                vflags.fudoc * 4 + vflags.jointc * 5 + vflags.wac * 6,
            kind);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
}

INSTANTIATE_TEST_SUITE_P(Letters, SymmetricVariants, ::testing::Values('t', 'g', 'r', 'm', 'k', 'w', '1'),
                         [](const auto& info) { return std::string("letter_") + info.param; });

TEST_F(Symmetric, ColourLayoutThatCannotBeFilledEndsAtOnce) {
  LoadTemplate('r');
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      if (kara[x][y] == 1) {
        // Taking away one cell of colour 1 breaks the rule of nine cells per colour. Setting y to
        // 10 ends the outer loop and break the inner one, so just one cell is changed.
        kara[x][y] = 0;
        y = 10;
        break;
      }
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(4, 0), 0);
  // The run stops on its first attempt, and the error is shown even in batch mode.
  EXPECT_EQ(lastrun.attempts, 1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "エラー（カラー数独のカラーﾏｽ数が９でない）");
}

TEST_F(Symmetric, ArithmeticBoardsGiveUpAfterTheAttemptLimit) {
  std::string text = "sudokuK 001\n4 4\n";
  for (int y = 1; y <= 4; ++y) text += y % 2 ? "3+ 3+ 3+ 3+\n" : "0 0 0 0\n";
  for (int y = 1; y <= 4; ++y) text += y % 2 ? " 0 0 0 0\n" : " 1 1 1 1\n";
  for (int y = 1; y <= 4; ++y) text += " 1 1 1 1\n";
  LoadText(text);
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(2, 0), 0);
  // Unlike the faulty colour layout, this board is not refused at once: the generator uses up its
  // whole attempt limit and then returns 0.
  EXPECT_EQ(lastrun.attempts, kGridAttemptLimit);
}

TEST_F(Symmetric, ProgressLineShowsEachAttempt) {
  std::vector<std::string> lines;
  SetProgressLineHandler([&](int p, int b, int n, const std::string& t) {
    lines.push_back(std::to_string(p) + " " + std::to_string(b) + " " + std::to_string(n) + " " + t);
  });
  LoadTemplate(' ');
  batchc = 1;
  ASSERT_EQ(OnMonsaku4sn(4, 0), 1);
  // At least two lines are expected, not exactly two, as further attempts may report more.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "10001 0 1 OnMonsaku4sn P前");
  EXPECT_EQ(lines[1], "101 0 1 OnMonsaku4sn P後");
}

TEST_F(Symmetric, NoSideMeansNoPuzzle) {
  NN = 0;
  EXPECT_EQ(OnMonsaku4sn(2, 0), 0);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "NN=0 この問題は不可");
}

TEST_F(Symmetric, OutsideBatchTheCountOfGivensIsShown) {
  LoadTemplate(' ');
  // batchc is not set here, so the run ends by showing its count of givens.
  ASSERT_EQ(OnMonsaku4sn(4, 0), 1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "個数=" + std::to_string(lastrun.best) + "\n");
}

TEST_F(Symmetric, CollectionBatchMakesOnePuzzlePerProblem) {
  devstreams::OpenAll();
  std::string text = TemplateRecord(' ', 1) + TemplateRecord('t', 2);
  LoadText(text);
  // The answer has to be queued before AskSolveLevel puts its question.
  headless::QueueAnswer(ui::Answer::Yes);  // level 0
  EXPECT_EQ(AskSolveLevel(), 0);
  EXPECT_EQ(GenerateOverCollection(2, 0), 2);
  EXPECT_EQ(batchc, 0);
  devstreams::CloseAll();
  ASSERT_TRUE(ReadCollectionFile(Path("sakuHard23.dat"), false, 2));
  ASSERT_EQ(coll.moncount, 2);
  for (int p = 1; p <= 2; ++p) {
    mondain = p;
    FileIn(2);
    // Only the second template sets taikakuc, so this shows that the output keeps the order of the
    // problems and each one's own rules.
    EXPECT_EQ(vflags.taikakuc, p == 2 ? 1 : 0);
    EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  }
}

TEST_F(Symmetric, EmptyCollectionBatchMakesNothing) {
  EXPECT_EQ(GenerateOverCollection(4, 0), 0);
  EXPECT_EQ(batchc, 0);
}

TEST_F(Symmetric, SolveLevelQuestion) {
  struct Case {
    ui::Answer answer;
    int joint, level;
  };
  // The returned level is one less than the number in the message: No offers level 4 and gives 3,
  // Cancel offers 3 and gives 2. With jointc set, No gives only 2.
  for (Case c : {Case{ui::Answer::Yes, 0, 0}, Case{ui::Answer::No, 0, 3}, Case{ui::Answer::Cancel, 0, 2},
                 Case{ui::Answer::No, 1, 2}}) {
    vflags.jointc = c.joint;
    headless::QueueAnswer(c.answer);
    EXPECT_EQ(AskSolveLevel(), c.level);
  }
  EXPECT_EQ(headless::Messages().back().text, "解ﾚﾍﾞﾙ１でOKか？NOなら解ﾚﾍﾞﾙは4(最高) ｷｬﾝｾﾙなら解ﾚﾍﾞﾙは3");
}

TEST_F(Symmetric, LatticeMarksClearAndRestore) {
  NN = 9;
  // The stored marks are named crosswise to their use: wamarky feeds the mark to the right of a
  // cell, wamarkx the one below it.
  wamarky[2][3] = 7;
  wamarkx[4][1] = 11;
  // Third argument 0 restores the stored mark, 1 clears it. Even a and odd b mean a right-hand
  // mark: (4,5) gives x = 4 / 2 = 2 and y = (5 + 1) / 2 = 3.
  EXPECT_EQ(ClearOrRestoreLatticeMark(4, 5, 0), 1);  // between (2,3) and (3,3)
  EXPECT_EQ(MarkRight(2, 3), 7);
  EXPECT_EQ(ClearOrRestoreLatticeMark(4, 5, 1), 1);
  EXPECT_EQ(MarkRight(2, 3), 0);
  EXPECT_EQ(ClearOrRestoreLatticeMark(7, 2, 0), 1);  // between (4,1) and (4,2)
  EXPECT_EQ(MarkBelow(4, 1), 11);
  // Two odd coordinates name a cell and two even ones a crossing point; neither carries a mark, so
  // the result is 0.
  EXPECT_EQ(ClearOrRestoreLatticeMark(3, 3, 1), 0);
  EXPECT_EQ(ClearOrRestoreLatticeMark(2, 2, 1), 0);
}

}  // namespace

namespace {

// Sum-mark boards lose marks instead of digits, on the doubled lattice. The
// counter is far too slow on a board with no digits, so the engine's
// level-1 verdict and the marks' sums are checked here.
TEST_F(Symmetric, SumMarkBoardKeepsSymmetricMarksOfItsSolution) {
  LoadTemplate('q');
  batchc = 1;
  ASSERT_EQ(OnMonsaku4sn(2, 0), 1);
  int marks = 0;
  // Reads the doubled lattice, where nine cells and the eight gaps between them give 17 positions
  // a side. Positions that are not edges count as 0.
  auto at = [](int a, int b) {
    if (a % 2 == 0 && b % 2 == 1) return MarkRight(a / 2, (b + 1) / 2);
    if (a % 2 == 1 && b % 2 == 0) return MarkBelow((a + 1) / 2, b / 2);
    return 0;
  };
  for (int a = 1; a <= 17; ++a)
    for (int b = 1; b <= 17; ++b) {
      // The half-turn on 17 positions sends a to 18 - a: (4,5), right of cell (2,3), pairs with
      // (14,13), right of cell (7,7).
      EXPECT_EQ(at(a, b) > 0, at(18 - a, 18 - b) > 0) << a << "," << b;
      marks += at(a, b) > 0;
    }
  // On this kind of board lastrun.best counts marks, not digits.
  EXPECT_EQ(marks, lastrun.best);
  // A full board has 2 * 9 * 8 = 144 edges, so at least one mark must have been removed.
  EXPECT_LT(marks, 144);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(sban[x][y], 0);
  SolveLoadedBoard(1, false);
  EXPECT_EQ(kaiumu, 1);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      EXPECT_EQ(aa[x][y][0], aakai2[x][y]);
      // The last column has no right-hand neighbour, so the bound keeps the sum inside the board.
      if (x < 9 && MarkRight(x, y) > 0) {
        EXPECT_EQ(MarkRight(x, y), aakai2[x][y] + aakai2[x + 1][y]);
      }
      if (y < 9 && MarkBelow(x, y) > 0) {
        EXPECT_EQ(MarkBelow(x, y), aakai2[x][y] + aakai2[x][y + 1]);
      }
    }
  batchc = 0;
}

}  // namespace

namespace {

TEST(PutBack, MediumAndEasyVersionsAfterHalfAndThreeQuartersCounted) {
  struct Case {
    int type, m, middle, easy;
  };
  // Case{2, 10, 3, 4} fits two givens a step: half of 10 is reached on step 3 with 6, and 7.5 on
  // step 4 with 8. Case{4, 25, 3, 5} fits four a step with the half rounded down: 12 on step 3. A
  // single given still yields step 1 for both.
  for (Case c : {Case{2, 10, 3, 4}, Case{3, 10, 3, 4}, Case{4, 10, 2, 2}, Case{5, 7, 2, 3}, Case{2, 1, 1, 1},
                 Case{4, 25, 3, 5}}) {
    int middle = -1, easy = -1;
    PutBackWriteSteps(c.type, c.m, &middle, &easy);
    EXPECT_EQ(middle, c.middle) << c.type << " " << c.m;
    EXPECT_EQ(easy, c.easy) << c.type << " " << c.m;
  }
}

}  // namespace
