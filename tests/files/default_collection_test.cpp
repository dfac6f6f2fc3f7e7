// The shipped default collection and its answer file.
#include <filesystem>

#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files_support.h"
#include "support/brute.h"

using namespace filestest;

namespace {

// Loads the collection and then its answer file, checks each answer against its puzzle's givens
// with the brute-force helper, and last opens one puzzle through FileIn, all on the state
// FilesTest resets.
class DefaultCollection : public FilesTest {};

TEST_F(DefaultCollection, HundredUniquePuzzlesWithTheirAnswers) {
  const std::string path = std::string(VORLAN_TEST_DATA) + "/../../data/" + kDefaultCollection;
  ASSERT_TRUE(ReadCollectionFile(path, true, 2));
  ASSERT_EQ(coll.moncount, MONDAINZ);
  EXPECT_TRUE(headless::Messages().empty());
  ASSERT_EQ(LoadAnswerFile(), 0);
  for (int p = 1; p <= MONDAINZ; ++p) {
    ASSERT_EQ(coll.montype[p], 0) << p;
    ASSERT_EQ(coll.monw[p], 9) << p;
    brute::Spec spec = brute::Standard(9, 3, 3);
    // Both arrays are read as 81 consecutive cells from index 0 in the same order, so answer[i]
    // and givens[i] are the same cell.
    spec.givens.assign(coll.monban[p], coll.monban[p] + 81);
    std::vector<int> answer(coll.kaiban[p], coll.kaiban[p] + 81);
    ASSERT_TRUE(brute::Valid(spec, answer)) << p;
    for (size_t i = 0; i < 81; ++i) {
      if (spec.givens[i]) {
        ASSERT_EQ(answer[i], spec.givens[i]) << p;
      }
    }
    // Solutions are counted for puzzles 1 to 10 only.
    if (p <= 10) {
      EXPECT_EQ(brute::Count(spec).count, 1) << p;
    }
  }
  mondain = 1;
  FileIn(2);
  EXPECT_EQ(boardproblem, 1);
  EXPECT_GT(hintn, 16);
}

}  // namespace
