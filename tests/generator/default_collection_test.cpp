// The shipped default collection and its answer file, made by the generator.
#include "gen_support.h"

#include <map>
#include <set>

#include "files/scramble.h"
#include "files/solve_entry.h"

using namespace gentest;

namespace {

// Both tests read the shipped collection: one checks each problem against its stored answer, an
// independent counter and the engine's solve, the other opens it as on a first start.
class DefaultCollection : public GeneratorTest {};

const std::string kShipped = std::string(VORLAN_TEST_DATA) + "/../../data/";

// Problems 1 to 60 must have montype 0, those from 61 on a nonzero one.
constexpr int kPlain = 60;

TEST_F(DefaultCollection, HundredUniquePuzzlesOfSeveralKindsWithTheirAnswers) {
  ASSERT_TRUE(ReadCollectionFile(kShipped + kDefaultCollection, true, 2));
  ASSERT_EQ(coll.moncount, MONDAINZ);
  ASSERT_EQ(LoadAnswerFile(), 0);
  EXPECT_TRUE(headless::Messages().empty());
  std::map<int, int> kinds, grades;
  std::set<std::vector<int>> boards;
  int lastGrade = 0;
  for (int p = 1; p <= MONDAINZ; ++p) {
    SCOPED_TRACE(p);
    mondain = p;
    FileIn(2);
    ASSERT_EQ(NN, 9);
    // The plain problems first, the variants after them.
    EXPECT_EQ(coll.montype[p] == 0, p <= kPlain);
    if (p > kPlain) ++kinds[coll.montype[p]];
    brute::Spec spec = SpecOfBoard();
    // A limit of 2 is enough to tell a single solution from several.
    brute::Result r = brute::Count(spec, 2);
    ASSERT_EQ(r.count, 1);
    // Takes 81 values in one run, which fits only the 9 by 9 board asserted above.
    std::vector<int> answer(coll.kaiban[p], coll.kaiban[p] + 81);
    EXPECT_EQ(answer, r.first);
    // Killer boards have no givens: their answers tell them apart.
    std::vector<int> key = spec.givens;
    key.insert(key.end(), answer.begin(), answer.end());
    EXPECT_TRUE(boards.insert(key).second) << "the same problem twice";
    batchc = 1;
    SolveLoadedBoard(3, false);
    batchc = 0;
    EXPECT_EQ(kaiumu, 1);
    if (p <= kPlain) {
      // Rising in the solver's grade: 1 singles, 2 and 3 the logic methods,
      // 4 the trial search decides.
      EXPECT_GE(kailevel, lastGrade);
      EXPECT_GE(kailevel, 1);
      EXPECT_LE(kailevel, 4);
      lastGrade = kailevel;
      ++grades[kailevel];
    }
  }
  // A grade that never occurred reads as 0 from the map and so fails; the four minimums take 40 of
  // the 60 plain problems.
  for (int g = 1; g <= 4; ++g) EXPECT_GE(grades[g], 10) << "grade " << g;
  EXPECT_GE(kinds.size(), 6u);
}

TEST_F(DefaultCollection, FirstStartOpensItAndLoadsProblemOne) {
  std::filesystem::copy_file(kShipped + kDefaultCollection, Path(kDefaultCollection));
  std::filesystem::copy_file(kShipped + AnswerPath(kDefaultCollection), Path(AnswerPath(kDefaultCollection)));
  defaultcoll = 1;
  OnMonIn3(2);
  defaultcoll = 0;
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(coll.moncount, MONDAINZ);
  EXPECT_EQ(mondain, 1);
  EXPECT_EQ(boardproblem, 1);
  int givens = 0;
  // Each filled cell adds 1, so the check below needs at least 17, the fewest givens a unique
  // plain 9 by 9 puzzle can have.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) givens += sban[x][y] > 0;
  EXPECT_GT(givens, 16);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
}

}  // namespace
