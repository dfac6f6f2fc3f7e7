#include "app/killer_commands.h"

#include <gtest/gtest.h>

#include "app/commands.h"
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
  void TearDown() override { ViewCommands().Clear(); }

  play::InTempDir dir;
  play::RecordingHost host;
  CVorlanView view;
};

TEST_F(KillerCommands, EachLayoutCommandWritesItsModesFile) {
  using namespace res;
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

}  // namespace
