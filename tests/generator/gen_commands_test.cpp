// The generator commands of the developer menu.
#include "app/gen_commands.h"

#include "app/commands.h"
#include "app/view.h"
#include "gen_support.h"
#include "res/menus.h"

using namespace gentest;

namespace {

// Each test fills a fresh CommandTable, loads a collection text through the shared fixture,
// dispatches one command id and inspects what the command left behind: the headless messages, the
// board globals and the files in the scratch folder. Answers to questions have to be queued before
// Dispatch, because the command asks while it runs. Written puzzles are judged by loading them
// again and counting their solutions with the brute-force counter, so the generator's own solver
// is not the judge.
class GenCommands : public GeneratorTest {};

TEST_F(GenCommands, CurrentBoardCommandAsksTheLevelAndMakesOnePuzzle) {
  CommandTable t;
  RegisterGeneratorCommands(t);
  LoadTemplate('t');
  headless::QueueAnswer(ui::Answer::Yes);  // level 0
  ASSERT_TRUE(t.Dispatch(res::ID_SYMROT_CUR));
  // Guards the two index reads below; with fewer messages the test stops here.
  ASSERT_GE(headless::Messages().size(), 2u);
  EXPECT_EQ(headless::Messages()[0].buttons, ui::Buttons::YesNoCancel);
  EXPECT_EQ(headless::Messages()[1].text, "個数=" + std::to_string(lastrun.best) + "\n");
  ASSERT_TRUE(ReadCollectionFile(Path("sakuHard23.dat"), false, 2));
  // Reading a file only opens the collection; mondain picks the problem that FileIn then puts on
  // the board.
  mondain = 1;
  FileIn(2);
  EXPECT_EQ(vflags.taikakuc, 1);
  // A limit of 2 is enough to tell one solution from several. SpecOfBoard adds the diagonals
  // because taikakuc survived the round trip.
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
}

TEST_F(GenCommands, CollectionCommandMakesOnePerProblemInBatch) {
  CommandTable t;
  RegisterGeneratorCommands(t);
  LoadText(TemplateRecord(' ', 1) + TemplateRecord('g', 2) + TemplateRecord('m', 3));
  headless::QueueAnswer(ui::Answer::Yes);
  ASSERT_TRUE(t.Dispatch(res::ID_SYMLR_PZL));
  EXPECT_EQ(headless::Messages().size(), 1u);  // only the level question
  EXPECT_EQ(batchc, 0);
  ASSERT_TRUE(ReadCollectionFile(Path("sakuHard23.dat"), false, 2));
  ASSERT_EQ(coll.moncount, 3);
}

TEST_F(GenCommands, CommandsTellHowManyWereMadeAndGivenUp) {
  // An arithmetic board whose clues never come out unique is given up after
  // the attempt limit.
  std::string arith = "sudokuK 002\n4 4\n";
  // Rows 1 and 3 carry the clues, and the walls below rows 2 and 4 with walls beside each cell
  // make eight vertical dominoes.
  for (int y = 1; y <= 4; ++y) arith += y % 2 ? "3+ 3+ 3+ 3+\n" : "0 0 0 0\n";
  for (int y = 1; y <= 4; ++y) arith += y % 2 ? " 0 0 0 0\n" : " 1 1 1 1\n";
  for (int y = 1; y <= 4; ++y) arith += " 1 1 1 1\n";
  const std::string refused = "エラー（カラー数独のカラーﾏｽ数が９でない）";
  struct Case {
    int id;
    std::string text;
    bool breakColour;  // one cell of colour 1 loses its colour: no grid fills the board
    std::vector<std::string> after;  // messages after the level question
  };
  // The totals appear when something was given up: the second case makes both puzzles and expects
  // no message after the question.
  for (const Case& c : {Case{res::ID_SYM2_PZL, TemplateRecord(' ', 1) + arith, false, {"作成数=1,断念数=1\n"}},
                        Case{res::ID_SYM2_PZL, TemplateRecord(' ', 1) + TemplateRecord('t', 2), false, {}},
                        Case{res::ID_SYM4_CUR, TemplateRecord('r', 1), true, {refused, "作成数=0,断念数=1\n"}}}) {
    // LoadText asserts an empty message list, so the messages of the previous case must be gone
    // first.
    headless::Install();
    CommandTable t;
    RegisterGeneratorCommands(t);
    LoadText(c.text);
    for (int y = 1; y <= 9 && c.breakColour; ++y)
      for (int x = 1; x <= 9; ++x)
        if (kara[x][y] == 1) {
          kara[x][y] = 0;
          // The break leaves just the inner loop; y = 10 ends the outer one, so exactly one cell
          // loses its colour.
          y = 10;
          break;
        }
    headless::QueueAnswer(ui::Answer::Yes);
    ASSERT_TRUE(t.Dispatch(c.id));
    std::vector<std::string> after;
    for (size_t i = 1; i < headless::Messages().size(); ++i) after.push_back(headless::Messages()[i].text);
    EXPECT_EQ(after, c.after) << c.text.substr(0, 12);
  }
}

TEST_F(GenCommands, BatchReductionReducesEveryProblemAndEndsOutOfBatchMode) {
  CVorlanView view;
  CommandTable t;
  RegisterGeneratorCommands(t, &view);
  std::string text = Slurp(std::string(VORLAN_TEST_DATA) + "/files/clue17_100.dat");
  // The first two problems.
  LoadText(text.substr(0, text.find("sudoku 003")));
  ASSERT_EQ(coll.moncount, 2);
  mondain = 2;
  FileIn(2);
  // Taken before the command runs, since the reduction may drop givens but has to keep this
  // solution.
  const std::vector<int> solution = brute::Count(SpecOfBoard(), 2).first;
  ASSERT_TRUE(t.Dispatch(res::ID_COLL_BATCH));
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(mondain, 2);
  brute::Spec reduced = SpecOfBoard();
  brute::Result r = brute::Count(reduced, 2);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.first, solution);
  int givens = 0;
  for (int v : reduced.givens) givens += v > 0;
  // The reduced board must have at most 40 givens, and no uniquely solvable standard 9x9 board has
  // fewer than 17.
  EXPECT_LE(givens, 40);
  EXPECT_GE(givens, 17);
}

TEST_F(GenCommands, BatchReductionStopsAtAProblemWithoutOneSolution) {
  CVorlanView view;
  CommandTable t;
  RegisterGeneratorCommands(t, &view);
  LoadText(TemplateRecord(' ', 1) + TemplateRecord(' ', 2));
  ASSERT_TRUE(t.Dispatch(res::ID_COLL_BATCH));
  // A run that went on past the first problem would leave mondain at 2, as the full run above
  // does.
  EXPECT_EQ(mondain, 1);
  EXPECT_EQ(batchc, 0);
}

TEST_F(GenCommands, GridCommandFillsTheCurrentBoard) {
  CommandTable t;
  RegisterGeneratorCommands(t);
  LoadTemplate('g');
  ASSERT_TRUE(t.Dispatch(res::ID_OK_PATTERN));
  std::vector<int> grid;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      grid.push_back(aa2[x][y]);
      // Parity marks follow the grid: a 4 gives 1, a 7 gives 0.
      EXPECT_EQ(guusu[x][y], aa2[x][y] % 2 == 0 ? 1 : 0);
    }
  EXPECT_TRUE(brute::Valid(brute::Standard(9, 3, 3), grid));
}

}  // namespace
