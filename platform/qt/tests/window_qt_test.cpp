// Top-level windows (the answer window's kind) on the Qt backend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "render_compare.h"

namespace {

// Counts what a window reports. The red fill covers only 40 by 30 pixels, so a test can tell
// painted pixels, such as (5, 5), from the untouched background at (60, 60).
class Recorder : public ui::WindowHandler {
 public:
  int paints = 0;
  int closeAsks = 0;
  bool allowClose = false;
  std::vector<int> keys;
  void OnPaint(ui::Canvas& c) override {
    ++paints;
    c.Fill(ui::Rect{0, 0, 40, 30}, ui::Rgb(255, 0, 0));
  }
  bool OnCloseRequest() override {
    ++closeAsks;
    return allowClose;
  }
  void OnKeyDown(const ui::KeyEvent& e) override { keys.push_back(e.key); }
};

TEST(QtWindow, TopLevelPaintsAsksBeforeClosingAndTakesKeys) {
  qtcmp::EnsureApp();
  ui::QtBackend backend;
  // The installed pointer refers to a local object, so the test puts null back once the window is
  // gone.
  ui::InstallBackend(&backend);
  Recorder h;
  ui::TopLevelSpec spec{"正解", ui::Rect{40, 40, 340, 290}, nullptr};
  std::unique_ptr<ui::Window> w = backend.CreateTopLevel(spec, h);
  ASSERT_TRUE(w);
  w->Show();
  EXPECT_EQ(w->Caption(), "正解");
  auto* qw = static_cast<ui::QtWindow*>(w.get())->widget();
  QImage img = qw->Snapshot();
  EXPECT_GE(h.paints, 1);
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(60, 60), QColor(255, 255, 255));

  // Drawing outside a repaint lands in the backing image.
  {
    // The block ends the canvas's life before the backing image is read.
    auto c = w->DrawNow();
    c->Fill(ui::Rect{50, 50, 70, 70}, ui::Rgb(0, 0, 255));
  }
  EXPECT_EQ(qw->Backing().pixelColor(60, 60), QColor(0, 0, 255));
  // The client area as it shows, for printing.
  const ui::Image shown = w->CaptureClient();
  EXPECT_EQ(shown.width(), w->ClientSize().width);
  EXPECT_EQ(shown.height(), w->ClientSize().height);
  EXPECT_TRUE(shown.color(5, 5) == ui::Rgb(255, 0, 0));
  EXPECT_TRUE(shown.color(60, 60) == ui::Rgb(0, 0, 255));
  // This point lies right of the red block and above the blue one, so neither drawing may have
  // touched it.
  EXPECT_TRUE(shown.color(100, 20) == ui::Rgb(255, 255, 255));

  // sendEvent delivers before it returns, so the key can be checked without running the event
  // loop. The handler gets the key code 'N', although the typed text is a small n.
  QKeyEvent n(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
  QApplication::sendEvent(qw, &n);
  EXPECT_EQ(h.keys, (std::vector<int>{'N'}));

  // With allowClose false the handler is asked once and the window stays. The second Close must
  // hide it.
  EXPECT_FALSE(w->Close());
  EXPECT_EQ(h.closeAsks, 1);
  EXPECT_TRUE(qw->isVisible());
  h.allowClose = true;
  EXPECT_TRUE(w->Close());
  EXPECT_FALSE(qw->isVisible());
  w.reset();
  QCoreApplication::processEvents();
  ui::InstallBackend(nullptr);
}

TEST(QtWindow, TimersTickThroughTheEventLoop) {
  qtcmp::EnsureApp();
  ui::QtBackend backend;
  // The handler is declared before the window, so it is destroyed after it and outlives its
  // timers.
  class Ticks : public ui::WindowHandler {
   public:
    int n = 0;
    void OnTimer(int id) override {
      if (id == 7) ++n;
    }
  } h;
  auto w = backend.CreateTopLevel(ui::TopLevelSpec{"t", ui::Rect{0, 0, 100, 100}, nullptr}, h);
  // An interval of 0 is refused, and the same id must still work with a positive one.
  EXPECT_FALSE(w->SetTimer(7, 0));
  ASSERT_TRUE(w->SetTimer(7, 5));
  // Waiting for two ticks shows that the timer repeats, and the 2000 ms bound keeps a dead timer
  // from hanging the test.
  QElapsedTimer clock;
  clock.start();
  while (h.n < 2 && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  EXPECT_GE(h.n, 2);
  w->KillTimer(7);
  int after = h.n;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
  EXPECT_EQ(h.n, after);
}

}  // namespace

namespace {

// Every window the program places lies inside the screen's available area.
TEST(QtWindow, PlacedWindowsStayInsideTheScreen) {
  qtcmp::EnsureApp();
  // QRect's right() and bottom() name the last pixel inside. A rectangle 200 wide that touches the
  // right edge therefore starts at right() - 199, and one 90 high starts at bottom() - 89.
  const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QRect want;
    QRect got;
  } cases[] = {
      {"inside stays", QRect(a.left() + 10, a.top() + 20, 100, 80), QRect(a.left() + 10, a.top() + 20, 100, 80)},
      {"past the right edge moves left", QRect(a.right() - 50, a.top() + 5, 200, 80),
       QRect(a.right() - 199, a.top() + 5, 200, 80)},
      {"past the bottom moves up", QRect(a.left(), a.bottom() - 10, 100, 90), QRect(a.left(), a.bottom() - 89, 100, 90)},
      {"above and left of the screen moves in", QRect(a.left() - 300, a.top() - 40, 100, 90),
       QRect(a.left(), a.top(), 100, 90)},
      {"larger than the screen is cut to it", QRect(a.left() + 30, a.top() + 30, a.width() + 500, a.height() + 1),
       a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::KeepOnScreen(c.want), c.got);
  }

  // A top-level window asked to lie beside a wide main window lands inside.
  ui::QtBackend backend;
  ui::InstallBackend(&backend);
  Recorder r;
  ui::TopLevelSpec spec;
  spec.caption = "正解";
  // The frame is 400 wide and starts 100 short of the right edge, so most of it would hang
  // outside.
  spec.frame = ui::Rect{a.right() - 100, a.top() + 10, a.right() + 300, a.top() + 310};
  auto w = backend.CreateTopLevel(spec, r);
  ui::Rect f = w->FrameRect();
  // ui::Rect's right is one past the last column, hence the - 1 against QRect's inclusive edge.
  EXPECT_LE(f.right - 1, a.right());
  EXPECT_GE(f.left, a.left());
  // Moving is held to the screen like creation, here past the left and bottom edges.
  w->MoveFrame(ui::Rect{a.left() - 50, a.bottom() - 10, a.left() + 350, a.bottom() + 290});
  f = w->FrameRect();
  EXPECT_GE(f.left, a.left());
  EXPECT_LE(f.bottom - 1, a.bottom());
  w->Destroy();
  ui::InstallBackend(nullptr);
}

}  // namespace
