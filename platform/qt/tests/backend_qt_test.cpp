// The Qt backend's own services: its translations, message boxes and pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>

#include "platform/qt/qt_backend.h"
#include "render_compare.h"

namespace {

// Qt's own dialogs read in Japanese once the translations are in.
TEST(QtBackend, QtsOwnDialogTextsReadInJapanese) {
  qtcmp::EnsureApp();
  ASSERT_TRUE(ui::InstallJapaneseTranslations());
  struct Case {
    const char* context;
    const char* english;
  } cases[] = {
      {"QFileDialog", "Look in:"},
      {"QFileDialog", "File &name:"},
      {"QPlatformTheme", "Cancel"},
      {"QPrintDialog", "Print"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    const QString shown = QCoreApplication::translate(c.context, c.english);
    EXPECT_NE(shown, QString::fromLatin1(c.english));
    bool japanese = false;
    for (QChar ch : shown) japanese |= ch.unicode() >= 0x3000;
    EXPECT_TRUE(japanese) << shown.toStdString();
  }
}

// A message box without a caption is titled with the program's name.
TEST(QtBackend, MessageBoxesWithoutACaptionReadTheProgramsName) {
  qtcmp::EnsureApp();
  ui::QtBackend backend;
  for (const char* caption : {"", "ナンプレ"}) {
    QString title;
    QTimer::singleShot(0, [&title] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          title = box->windowTitle();
          box->done(0);
        }
    });
    backend.ShowMessage("個数=3\n", caption, ui::Buttons::Ok);
    EXPECT_EQ(title, QStringLiteral("ナンプレ")) << caption;
  }
}

// A picture drawn off screen starts white and holds what was drawn.
TEST(QtBackend, PictureIsDrawnOnWhite) {
  qtcmp::EnsureApp();
  ui::QtBackend backend;
  const ui::Image img = backend.DrawPicture({40, 30}, [](ui::Canvas& c) {
    c.Fill(ui::Rect{10, 5, 20, 15}, ui::Color{200, 0, 0});
  });
  ASSERT_EQ(img.width(), 40);
  ASSERT_EQ(img.height(), 30);
  EXPECT_TRUE(img.color(0, 0) == (ui::Color{255, 255, 255}));
  EXPECT_TRUE(img.color(15, 10) == (ui::Color{200, 0, 0}));
  EXPECT_TRUE(img.color(20, 15) == (ui::Color{255, 255, 255}));
}

// Without a printer a print fails at once, before any dialog, and draws nothing.
TEST(QtBackend, PrintWithoutAPrinterFails) {
  qtcmp::EnsureApp();
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  ui::QtBackend backend;
  bool drawn = false;
  EXPECT_EQ(backend.PrintPage("vorlan", [&drawn](ui::Canvas&, ui::Size) { drawn = true; }), ui::PrintResult::kFailed);
  EXPECT_FALSE(drawn);
}

}  // namespace
