/*
 * Checks that the batch tools for collections can be reached as commands through the view's table.
 * The fixture registers them, then opens a temporary copy of tools.dat, so the files the tools
 * write stay out of the test data. Tests route a command id and look for its output file. Table
 * and hooks outlive a test, so TearDown empties both.
 */
#include "app/tools_commands.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "files/collection.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/tools.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"
#include "play_support.h"
#include "res/menus.h"

namespace {

class ToolCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetCollection();
    // Entries left from earlier would make Has() true without the registration below.
    ViewCommands().Clear();
    view.SetHost(&host);
    RegisterToolCommands(view);
    std::string text;
    ASSERT_TRUE(safefile::ReadAll(std::string(VORLAN_TEST_DATA) + "/files/tools.dat", &text));
    path = dir.Path("c.dat");
    ASSERT_TRUE(safefile::WriteAtomically(path, text));
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  }
  void TearDown() override {
    ViewCommands().Clear();
    SetToolHooks({});
  }

  play::InTempDir dir;
  play::RecordingHost host;
  CVorlanView view;
  std::string path;
};

TEST_F(ToolCommands, EveryToolIsOnTheViewsTable) {
  using namespace res;
  for (int id : {ID_REC_EXPORT, ID_SHORTEST_EXPORT, ID_ALL_SOLVED_COLL, ID_JAVA_EXPORT, ID_SPLIT_COLL, ID_COLL_INFO,
                 ID_ONLY_SOLVED, ID_COMPOUND_TO_SIMPLE, ID_LISTED_ORDER_EXPORT, ID_GIVEN_ORDER_EXPORT})
    EXPECT_TRUE(ViewCommands().Has(id)) << id;
  EXPECT_TRUE(RouteCommand(ID_REC_EXPORT));
  EXPECT_TRUE(safefile::Exists(path + ".recout"));
  EXPECT_TRUE(RouteCommand(ID_SPLIT_COLL));
  EXPECT_TRUE(safefile::Exists(dir.Path(kSplitOddFile)));
}

TEST_F(ToolCommands, AllSolutionsStopsTheClockOfEachProblem) {
  // Set by hand, so that the 0 afterwards shows the command stopped the clock.
  view.m_bRunning = 1;
  EXPECT_TRUE(RouteCommand(res::ID_ALL_SOLVED_COLL));
  EXPECT_EQ(view.m_bRunning, 0);
  EXPECT_EQ(batchc, 0);
  EXPECT_TRUE(safefile::Exists(dir.Path(kAllSolutionsFile)));
}

}  // namespace
