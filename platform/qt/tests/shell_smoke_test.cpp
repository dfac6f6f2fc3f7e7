// Starts the real frame on the Qt backend (offscreen) and renders it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>

#include "app/mainframe.h"
#include "app/vorlanapp.h"
#include "platform/edition.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  // Made only if no test has created an application yet, since Qt allows just one; the static argc
  // and argv must outlive it.
  static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
  (void)app;
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

TEST(QtShell, FrameStartsAndRendersWithMenusToolbarAndStatusBar) {
  App();
  auto dir = std::filesystem::temp_directory_path() / ("vorlan_qt_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto old = std::filesystem::current_path();
  // The program runs inside a directory of its own, named after the process id, so that files it
  // writes by relative path or to its profile do not touch the user's. The old path is kept for
  // the end.
  std::filesystem::current_path(dir);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));

  ui::QtBackend backend;
  ui::InstallBackend(&backend);
  // Set before InitInstance, so that the whole start-up runs with this value.
  EditionMode = 1;
  ASSERT_TRUE(theApp.InitInstance({}));
  ui::QtFrame* frame = backend.mainFrame();
  ASSERT_NE(frame, nullptr);
  QMainWindow* w = frame->mainWindow();
  // Lets pending show and layout events run before sizes and menus are read.
  QCoreApplication::processEvents();

  EXPECT_EQ(w->windowTitle(), QStringLiteral("ナンプレ　Ver.3.3"));
  // QWidget::size leaves out the window manager's decoration, so this is the inner size.
  EXPECT_EQ(w->size(), QSize(800, 600));
  QStringList menus;
  for (QAction* a : w->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"ﾌｧｲﾙ(&F)", "ゲーム", "問題作成", "ﾍﾙﾌﾟ(&H)"}));
  // The shortcut texts of the public menu are labels only.
  for (QAction* a : w->findChildren<QAction*>()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
  EXPECT_TRUE(w->findChildren<QShortcut*>().isEmpty());
  auto bars = w->findChildren<QToolBar*>();
  ASSERT_EQ(bars.size(), 1);
  int buttons = 0, separators = 0;
  // The conditional picks one of the two counters and the increment applies to it. Separators are
  // actions too, so the bar holds 17 in all.
  for (QAction* a : bars[0]->actions()) (a->isSeparator() ? separators : buttons)++;
  EXPECT_EQ(buttons, 14);
  EXPECT_EQ(separators, 3);

  // The view paints through the program's drawing into its backing image.
  frame->SetStatusText(1, "00:01");
  QImage view = frame->viewWidget()->Snapshot();
  ASSERT_FALSE(view.isNull());
  bool coloured = false;
  // Looking at every seventh pixel is enough to tell a drawn board from a blank one, and the
  // search ends at the first pixel that is not white.
  for (int y = 0; y < view.height() && !coloured; y += 7)
    for (int x = 0; x < view.width() && !coloured; x += 7)
      if (view.pixelColor(x, y) != QColor(Qt::white)) coloured = true;
  EXPECT_TRUE(coloured);

  QImage shot = w->grab().toImage();
  EXPECT_EQ(shot.size(), QSize(800, 600));
  EXPECT_EQ(frame->StatusText(1), "00:01");
  shot.save(QString::fromStdString((dir / "frame.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "frame.png"));

  // Closing without moves needs no prompt.
  EXPECT_TRUE(pMainFrame->OnClose());
  // The program shuts down and its remaining events run while the backend is still installed; only
  // then is the backend removed.
  theApp.ExitInstance();
  QCoreApplication::processEvents();
  ui::InstallBackend(nullptr);
  // The working directory is put back first, because the next line deletes the one the test ran
  // in.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
