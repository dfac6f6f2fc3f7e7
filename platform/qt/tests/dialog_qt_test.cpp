// The dialog layer on Qt widgets: values go both ways, buttons reach the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/dialog.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "render_compare.h"

namespace {

// Returns the first visible top-level dialog, or null when none is shown, so the tests keep just
// one dialog open at a time.
QDialog* ShownDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

TEST(QtDialog, ModelessDialogExchangesValuesWithItsWidgets) {
  qtcmp::EnsureApp();
  ui::QtBackend backend;
  ui::InstallBackend(&backend);
  ui::DialogTemplate t;
  t.caption = "問題選択";
  t.size = {188, 120};
  t.controls = {
      ui::MakeControl(1005, ui::ControlKind::ListBox, "", 5, 5, 100, 60, ui::kSort),
      ui::MakeControl(1002, ui::ControlKind::Edit, "", 110, 5, 60, 12),
      ui::MakeControl(1010, ui::ControlKind::CheckBox, "check", 110, 20, 60, 10),
      ui::MakeControl(1020, ui::ControlKind::Radio, "a", 110, 35, 30, 10, ui::kGroupStart),
      ui::MakeControl(1021, ui::ControlKind::Radio, "b", 140, 35, 30, 10),
      ui::MakeControl(1006, ui::ControlKind::Button, "次の問題読込み", 5, 90, 80, 14),
      ui::MakeControl(ui::kIdCancel, ui::ControlKind::Button, "キャンセル", 100, 90, 60, 14),
  };
  ui::Dialog d(t);
  // The items go in out of order; the kSort flag of the list must bring "  1 a" to the front.
  // These values are set before any widget exists and must appear once the dialog is shown.
  d.AddListItem(1005, "  2 b");
  d.AddListItem(1005, "  1 a");
  d.SetText(1002, "7");
  // A radio group is addressed by the id of its first button and its value is an index, so 1
  // selects button 1021.
  d.SetRadio(1020, 1);
  int pressed = 0;
  d.OnButton(1006, [&](ui::Dialog&, int id) { pressed = id; });
  d.ShowModeless();
  QCoreApplication::processEvents();
  QDialog* q = ShownDialog();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("問題選択"));
  auto* list = q->findChild<QListWidget*>();
  auto* edit = q->findChild<QLineEdit*>();
  auto* check = q->findChild<QCheckBox*>();
  ASSERT_TRUE(list && edit && check);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("  1 a"));
  EXPECT_EQ(edit->text(), QStringLiteral("7"));
  QList<QRadioButton*> radios = q->findChildren<QRadioButton*>();
  ASSERT_EQ(radios.size(), 2);
  EXPECT_TRUE(radios[1]->isChecked());

  // The user's changes reach the values.
  edit->setText(QStringLiteral("12"));
  check->setChecked(true);
  list->setCurrentRow(1);
  radios[0]->setChecked(true);
  // No events are processed between the changes and these reads, so each widget must pass its new
  // value on at once. The edit's text "12" is read back as the number 12.
  EXPECT_EQ(d.Int(1002), 12);
  EXPECT_TRUE(d.Checked(1010));
  EXPECT_EQ(d.ListSelection(1005), 1);
  EXPECT_EQ(d.Radio(1020), 0);
  // The program's changes reach the widgets.
  d.SetText(1002, "名前");
  EXPECT_EQ(edit->text(), QStringLiteral("名前"));
  d.SetEnabled(1010, false);
  EXPECT_FALSE(check->isEnabled());

  // Buttons are found by caption, and click() runs the handler before it returns. The handler only
  // records the id, so the dialog must still be showing afterwards.
  for (QPushButton* b : q->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("次の問題読込み")) b->click();
  EXPECT_EQ(pressed, 1006);
  EXPECT_TRUE(d.IsShowing());
  // The cancel button has no handler here; pressing it must close the dialog by itself and leave
  // kIdCancel as the result.
  for (QPushButton* b : q->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("キャンセル")) b->click();
  EXPECT_FALSE(d.IsShowing());
  EXPECT_EQ(d.Result(), ui::kIdCancel);
  // Events left over from closing run while the backend is still installed.
  QCoreApplication::processEvents();
  ui::InstallBackend(nullptr);
}

}  // namespace

namespace {

// A modeless dialog shown over the view sits centred over the view itself,
// not over the view's place inside the main window taken as a screen spot.
TEST(QtDialog, ModelessDialogIsCentredOverTheView) {
  qtcmp::EnsureApp();
  ui::QtBackend backend;
  ui::InstallBackend(&backend);
  QWidget main;
  main.setGeometry(120, 90, 600, 420);
  auto* view = new QWidget(&main);
  // With the main window at 120,90 the view's centre is at about 339,319 on the screen. Taking the
  // view's position inside its parent as a screen position would give 219,229, which is 210 pixels
  // off by the distance used below and far beyond the 4 allowed.
  view->setGeometry(40, 110, 360, 240);  // below a menu bar and toolbar
  main.show();
  QCoreApplication::processEvents();
  ui::DialogTemplate t;
  t.caption = "おめでとう";
  t.size = {120, 60};
  t.controls = {ui::MakeControl(ui::kIdCancel, ui::ControlKind::Button, "キャンセル", 30, 40, 60, 14)};
  ui::Dialog d(t);
  ui::ShowQtModeless(d, &main, view);
  QCoreApplication::processEvents();
  QDialog* q = ShownDialog();
  ASSERT_NE(q, nullptr);
  const QPoint want = view->mapToGlobal(view->rect().center());
  // The frame geometry includes the title bar and borders, so it is the whole window that has to
  // be centred.
  const QPoint got = q->frameGeometry().center();
  // Centres round to whole pixels.
  EXPECT_LE((got - want).manhattanLength(), 4) << got.x() << "," << got.y() << " want " << want.x() << "," << want.y();
  const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
  // Centring must not push any part of the dialog off the usable area of the screen.
  EXPECT_TRUE(a.contains(q->frameGeometry()));
  d.Hide();
  QCoreApplication::processEvents();
  ui::InstallBackend(nullptr);
}

}  // namespace
