/*
 * Checks how a command id finds its handler in three shared tables: the view's entry is tried
 * before the frame's, and the frame's before the application's. The fixture empties the tables
 * around each test, because handlers capture test locals by reference.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Routing : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    ViewCommands().Clear();
    FrameCommands().Clear();
    AppCommands().Clear();
  }
};

TEST_F(Routing, ViewThenFrameThenApplication) {
  std::string who;
  const int id = 40001;
  ViewCommands().Add(id, [&] { who = "view"; });
  FrameCommands().Add(id, [&] { who = "frame"; }, [](ui::CommandState& s) { s.checked = true; });
  AppCommands().Add(id, [&] { who = "app"; });
  EXPECT_TRUE(RouteCommand(id));
  EXPECT_EQ(who, "view");
  // The view's entry has no update handler: its state is the default one.
  EXPECT_FALSE(CommandStateOf(id).checked);
  ViewCommands().Remove(id);
  EXPECT_TRUE(RouteCommand(id));
  EXPECT_EQ(who, "frame");
  EXPECT_TRUE(CommandStateOf(id).checked);
  FrameCommands().Remove(id);
  EXPECT_TRUE(RouteCommand(id));
  EXPECT_EQ(who, "app");
  AppCommands().Remove(id);
  who.clear();
  EXPECT_FALSE(RouteCommand(id));
  EXPECT_TRUE(who.empty());
  EXPECT_FALSE(CommandStateOf(id).enabled);
}

TEST_F(Routing, AHandlerMayReplaceItsOwnEntry) {
  int runs = 0;
  const int id = 40002;
  ViewCommands().Add(id, [&] {
    ++runs;
    // Replaces the entry while its own handler is still running, so routing must not depend on the
    // old entry surviving the call. The first run adds 1, the second adds 10: 11.
    ViewCommands().Add(id, [&] { runs += 10; });
  });
  EXPECT_TRUE(RouteCommand(id));
  EXPECT_TRUE(RouteCommand(id));
  EXPECT_EQ(runs, 11);
}

}  // namespace
