/*
 * Drives the killer menu commands by id through RouteCommand on the headless platform and checks
 * the files and messages they leave. The board size, the collection and the command table are
 * globals, so the fixture resets them and registers the commands again for its own view. Answers,
 * file names and dialog actions are queued before the command that consumes them.
 */
#include "app/killer_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/dialogs_play.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/opencoll.h"
#include "generator/killer.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"
#include "play_support.h"
#include "res/menus.h"

namespace {

class KillerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetCollection();
    ResetKillerTables();
    ViewCommands().Clear();
    view.SetHost(&host);
    RegisterKillerCommands(ViewCommands(), view);
  }
  // The table is global while view belongs to the fixture, so it is emptied before view is
  // destroyed.
  void TearDown() override { ViewCommands().Clear(); }

  play::InTempDir dir;
  play::RecordingHost host;
  CVorlanView view;
};

TEST_F(KillerCommands, EachLayoutCommandWritesItsModesFile) {
  using namespace res;
  // The position in this array is the mode number in the file name: ID_KILLER_FLIP_V stands at 2,
  // so killerptn2.dat is expected.
  const int ids[5] = {ID_KILLER_RANDOM, ID_KILLER_FLIP_H, ID_KILLER_FLIP_V, ID_KILLER_FLIP_HV, ID_KILLER_SYM};
  for (int mode = 0; mode < 5; ++mode) {
    NN = NX = NY = 6;
    SetBoxGeometry();
    ASSERT_TRUE(RouteCommand(ids[mode]));
    const std::string file = dir.Path("killerptn" + std::to_string(mode) + ".dat");
    ASSERT_TRUE(safefile::Exists(file)) << mode;
    ASSERT_TRUE(ReadCollectionFile(file, false, 2));
    EXPECT_EQ(coll.moncount, kKillerLayouts);
    EXPECT_EQ(coll.montype[1], kTypeKiller);
  }
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(KillerCommands, PuzzleCommandWithoutAnswersOnlyTellsSo) {
  ASSERT_TRUE(RouteCommand(res::ID_KILLER_MAKE));
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "解答集(普通問題集)は選択されていません");
}

TEST_F(KillerCommands, PuzzleCommandTellsHowManyLayoutsGotNoPuzzle) {
  // Layouts for 6 x 6 boards, then six answer grids to pair them with:
  // at most six of the layouts get a puzzle.
  std::srand(3);
  // The fixed seed above and the size set here make the layouts repeatable and the same size as
  // the answer grids below.
  NN = NX = NY = 6;
  SetBoxGeometry();
  ASSERT_TRUE(RouteCommand(res::ID_KILLER_RANDOM));
  const char* grid[6] = {"1 2 3 4 5 6", "4 5 6 1 2 3", "2 3 1 5 6 4", "5 6 4 2 3 1", "3 1 2 6 4 5", "6 4 5 3 1 2"};
  std::string answers;
  for (int p = 1; p <= 6; ++p) {
    answers += "sudoku 00" + std::to_string(p) + "\n6 6\n";
    // Rows turned by bands and digits relabelled keep a valid grid.
    for (int y = 0; y < 6; ++y) {
      // Boxes are 3 wide and 2 high, so the start moves by whole bands of two rows: p = 2 starts
      // at row 2, while p = 4 is back at row 0.
      std::string row = grid[(y + 2 * (p - 1)) % 6];
      // p / 4 is 0 for grids 1 to 3 and 1 for 4 to 6, where 1 becomes 2 and 6 becomes 1. Without
      // this, grid 4 would equal grid 1.
      for (char& c : row)
        if (c >= '1' && c <= '6') c = static_cast<char>('1' + (c - '1' + p / 4) % 6);
      answers += row + "\n";
    }
  }
  ASSERT_TRUE(safefile::WriteAtomically(dir.Path("answers.dat"), answers));
  ASSERT_TRUE(ReadCollectionFile(dir.Path("answers.dat"), false, 2));
  collopen = 1;
  headless::QueueAnswer(ui::Answer::Yes);
  headless::QueueFile(dir.Path("killerptn0.dat"));
  // The layout collection opens once a problem of it is chosen and loaded.
  headless::QueueDialog({[](ui::Dialog& d) {
                           d.UserSetListSelection(IDC_PROBLEM_LIST, 0);
                           d.DoubleClickList(IDC_PROBLEM_LIST);
                         },
                         ui::kIdCancel});
  ASSERT_TRUE(RouteCommand(res::ID_KILLER_MAKE));
  int made = 0;
  // The used marks give a count independent of the message, which must agree with it.
  for (int m = 1; m <= killeranswers.count; ++m) made += killeranswers.used[m];
  EXPECT_GE(made, 1);
  EXPECT_LE(made, 6);
  ASSERT_FALSE(headless::Messages().empty());
  EXPECT_EQ(headless::Messages().back().text,
            "作成数=" + std::to_string(made) + ",断念数=" + std::to_string(kKillerLayouts - made) + "\n");
}

}  // namespace
