// Top-level windows (the answer window's kind) on the Qt backend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "render_compare.h"

namespace {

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
  EXPECT_TRUE(shown.color(100, 20) == ui::Rgb(255, 255, 255));

  QKeyEvent n(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
  QApplication::sendEvent(qw, &n);
  EXPECT_EQ(h.keys, (std::vector<int>{'N'}));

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
  class Ticks : public ui::WindowHandler {
   public:
    int n = 0;
    void OnTimer(int id) override {
      if (id == 7) ++n;
    }
  } h;
  auto w = backend.CreateTopLevel(ui::TopLevelSpec{"t", ui::Rect{0, 0, 100, 100}, nullptr}, h);
  EXPECT_FALSE(w->SetTimer(7, 0));
  ASSERT_TRUE(w->SetTimer(7, 5));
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
