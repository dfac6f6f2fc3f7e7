/*
 * Drives message boxes, dialogs, file choosers, the profile, timers and painting through a backend
 * that needs no screen. A test queues answers or scripts first, then makes the ordinary ui call,
 * which takes the next queued entry, and finally reads what the backend recorded. An empty queue
 * gives a fixed answer, so a call never waits for a user. Timers and paints happen only when a
 * test asks for them, which keeps their order and number exact.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/profile.h"

namespace {

class Headless : public ::testing::Test {
 protected:
  // Installing again clears what an earlier test left behind; the tests count records from zero
  // and depend on that.
  void SetUp() override { headless::Install(); }
};

TEST_F(Headless, MessageBoxesAnswerFromQueueThenSafeChoice) {
  headless::QueueAnswer(ui::Answer::Yes);
  EXPECT_EQ(ui::MessageBox("q1", "c", ui::Buttons::YesNoCancel), ui::Answer::Yes);
  // The queue held one answer, so from here the fallback applies: Cancel where the box offers it,
  // No for a plain YesNo.
  EXPECT_EQ(ui::MessageBox("q2", "", ui::Buttons::YesNoCancel), ui::Answer::Cancel);
  EXPECT_EQ(ui::MessageBox("q3", "", ui::Buttons::YesNo), ui::Answer::No);
  ASSERT_EQ(headless::Messages().size(), 3u);
  EXPECT_EQ(headless::Messages()[0].text, "q1");
  EXPECT_EQ(headless::Messages()[0].caption, "c");
  EXPECT_EQ(headless::Messages()[2].buttons, ui::Buttons::YesNo);
}

TEST_F(Headless, ModalDialogScriptFillsValuesAndInitRunsFirst) {
  ui::DialogTemplate t;
  t.resourceId = 149;
  t.caption = "問題選択";
  t.controls = {ui::MakeControl(1005, ui::ControlKind::ListBox, "", 0, 0, 10, 10),
                ui::MakeControl(1002, ui::ControlKind::Edit, "", 0, 0, 10, 10)};
  ui::Dialog d(t);
  d.OnInit([](ui::Dialog& dlg) { dlg.AddListItem(1005, "  1 line"); });
  // The script stands in for the user. It runs after OnInit, so it already finds the one list
  // item, and the id queued with it becomes the result because the script does not end the dialog
  // itself.
  headless::QueueDialog({[](ui::Dialog& dlg) {
                           EXPECT_EQ(dlg.ListItems(1005).size(), 1u);
                           dlg.SetListSelection(1005, 0);
                           dlg.SetText(1002, "名前");
                         },
                         ui::kIdOk});
  EXPECT_EQ(d.DoModal(), ui::kIdOk);
  EXPECT_EQ(d.ListSelection(1005), 0);
  EXPECT_EQ(d.Text(1002), "名前");
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].caption, "問題選択");
  // The record holds the list contents too, so they can be checked apart from the live dialog.
  EXPECT_EQ(headless::Dialogs()[0].lists.at(1005), (std::vector<std::string>{"  1 line"}));
  // Empty queue: cancelled.
  EXPECT_EQ(d.DoModal(), ui::kIdCancel);
}

TEST_F(Headless, DialogScriptPressingAButtonGivesItsResult) {
  ui::DialogTemplate t;
  t.controls = {ui::MakeControl(1000, ui::ControlKind::Button, "clear", 0, 0, 10, 10)};
  ui::Dialog d(t);
  bool cleared = false;
  d.OnButton(1000, [&](ui::Dialog&, int) { cleared = true; });
  // Clicking Cancel inside the script ends the dialog, and that result wins over the queued kIdOk.
  // Cancel works although the template has no such button.
  headless::QueueDialog({[](ui::Dialog& dlg) {
                           dlg.ClickButton(1000);
                           dlg.ClickButton(ui::kIdCancel);
                         },
                         ui::kIdOk});
  EXPECT_EQ(d.DoModal(), ui::kIdCancel);
  EXPECT_TRUE(cleared);
}

TEST_F(Headless, ModelessDialogShowsUntilHidden) {
  ui::DialogTemplate t;
  t.caption = "完成。おめでとう！";
  auto d = std::make_unique<ui::Dialog>(t);
  d->ShowModeless();
  EXPECT_TRUE(d->IsShowing());
  EXPECT_EQ(headless::ModelessShowing().size(), 1u);
  d->ClickButton(ui::kIdCancel);
  EXPECT_FALSE(d->IsShowing());
  EXPECT_TRUE(headless::ModelessShowing().empty());
  d->ShowModeless();
  d.reset();  // destroying a showing dialog hides it
  EXPECT_TRUE(headless::ModelessShowing().empty());
}

TEST_F(Headless, FileDialogsAndProfile) {
  headless::QueueFile(std::string("/tmp/a.dat"));
  headless::QueueFile(std::nullopt);
  ui::FileDialogSpec spec;
  spec.title = "t";
  EXPECT_EQ(ui::ChooseFile(spec), std::optional<std::string>("/tmp/a.dat"));
  EXPECT_EQ(ui::ChooseFile(spec), std::nullopt);
  // The second call used up the queued nullopt; this one finds the queue empty and gets the same
  // cancelled result. All three calls are recorded.
  EXPECT_EQ(ui::ChooseFile(spec), std::nullopt);
  EXPECT_EQ(headless::FileDialogs().size(), 3u);

  EXPECT_EQ(ui::GetProfileInt(" Best5", "RankTime1", 5999), 5999);
  ui::WriteProfileInt(" Best5", "RankTime1", 42);
  ui::WriteProfileString(" FirstDir", " Dir1", "/home/x");
  EXPECT_EQ(ui::GetProfileInt(" Best5", "RankTime1", 5999), 42);
  EXPECT_EQ(ui::GetProfileString(" FirstDir", " Dir1", "c:\\"), "/home/x");
  // Names are compared with their leading spaces, so "Dir1" does not find the value stored under "
  // Dir1" and the default comes back.
  EXPECT_EQ(ui::GetProfileString(" FirstDir", "Dir1", "c:\\"), "c:\\");
  // Stored text that is not a number reads as the default, here 7, not as 0.
  ui::WriteProfileString(" Best5", "RankTime2", "junk");
  EXPECT_EQ(ui::GetProfileInt(" Best5", "RankTime2", 7), 7);
  headless::Install();
  EXPECT_EQ(ui::GetProfileInt(" Best5", "RankTime1", 5999), 5999);
}

class TickCounter : public ui::WindowHandler {
 public:
  std::vector<int> ticks;
  int paints = 0;
  ui::Point origin;
  void OnTimer(int id) override { ticks.push_back(id); }
  void OnPaint(ui::Canvas& c) override {
    ++paints;
    origin = c.origin();
  }
};

TEST_F(Headless, TimersTickUntilKilledAndPaintsCarryTheScroll) {
  // Declared before the window, so the handler is still alive when the window is destroyed at the
  // end of the test.
  TickCounter h;
  ui::TopLevelSpec spec{"w", ui::Rect{0, 0, 300, 200}, nullptr};
  auto w = ui::CurrentBackend().CreateTopLevel(spec, h);
  ASSERT_TRUE(w);
  // An interval of 0 is refused, and timer 3 must not show up in the ticks below.
  EXPECT_FALSE(w->SetTimer(3, 0));
  EXPECT_TRUE(w->SetTimer(1, 1000));
  EXPECT_TRUE(w->SetTimer(2, 50));
  headless::TickTimers();
  w->KillTimer(2);
  headless::TickTimers();
  // One TickTimers call fires each live timer once, whatever its interval: 1 and 2 in the first
  // round, then 1 alone.
  EXPECT_EQ(h.ticks, (std::vector<int>{1, 2, 1}));

  w->SetScrollSizes({4000, 2000});
  // The target is clamped to what can be scrolled: y = 9999 becomes the height of 2000 less the
  // client height, while x = 50 fits as it is.
  w->ScrollTo({50, 9999});
  EXPECT_EQ(w->ScrollPosition().x, 50);
  EXPECT_EQ(w->ScrollPosition().y, 2000 - w->ClientSize().height);
  w->Invalidate(true);
  headless::PaintAll();
  headless::PaintAll();  // nothing pending the second time
  EXPECT_EQ(h.paints, 1);
  // The paint origin is the scroll position negated, which lets OnPaint draw in document
  // coordinates.
  EXPECT_EQ(h.origin, (ui::Point{-50, -(2000 - w->ClientSize().height)}));

  w->Destroy();
  // Timer 1 was not killed, yet a destroyed window gets no more ticks, so the count stays at 3.
  headless::TickTimers();
  EXPECT_EQ(h.ticks.size(), 3u);
}

class Painter : public ui::WindowHandler {
 public:
  void OnPaint(ui::Canvas& c) override {
    c.SetPen(ui::Pen{2, ui::Rgb(0, 0, 255)});
    c.Fill(ui::Rect{10, 10, 20, 20}, ui::Rgb(255, 0, 0));
    c.Line(0, 40, 30, 40);
  }
};

TEST_F(Headless, BackingRecordKeepsPaintsAndDrawingOutsideThem) {
  Painter h;
  auto w = ui::CurrentBackend().CreateTopLevel(ui::TopLevelSpec{"w", ui::Rect{0, 0, 208, 128}, nullptr}, h);
  // The cast holds only because the fixture installed the headless backend, which makes windows of
  // this type.
  auto* hw = static_cast<headless::HeadlessWindow*>(w.get());
  w->SetScrollSizes({1000, 1000});
  w->ScrollTo({5, 0});
  hw->Paint();
  ASSERT_EQ(hw->Backing().ops().size(), 2u);
  // SetPen adds no op of its own; its width travels with the line, the second op.
  EXPECT_EQ(hw->Backing().ops()[1].pen.width, 2);
  // Painted through the scroll offset: (10, 10) lands at (5, 10).
  EXPECT_EQ(hw->Backing().raster().color(5, 10), ui::Rgb(255, 0, 0));
  // The exclusive right edge of 20 lands at 15, so 14 is the last red column.
  EXPECT_EQ(hw->Backing().raster().color(14, 10), ui::Rgb(255, 0, 0));
  EXPECT_EQ(hw->Backing().raster().color(15, 10), ui::Rgb(255, 255, 255));
  {
    // This canvas is not shifted by the scroll: moved left by 5, the rectangle would cover x = 45
    // to 54 and leave pixel 55 white.
    auto c = w->DrawNow();
    c->SetBrush(ui::Brush{ui::Rgb(0, 255, 0)});
    c->Rectangle(ui::Rect{50, 50, 60, 60});
  }
  ASSERT_EQ(hw->Backing().ops().size(), 3u);
  EXPECT_EQ(hw->Backing().ops()[2].brush.color, ui::Rgb(0, 255, 0));
  EXPECT_EQ(hw->Backing().raster().color(55, 55), ui::Rgb(0, 255, 0));
  // The next full paint starts again from white.
  hw->Paint();
  EXPECT_EQ(hw->Backing().ops().size(), 2u);
  EXPECT_EQ(hw->Backing().raster().color(55, 55), ui::Rgb(255, 255, 255));
}

}  // namespace
