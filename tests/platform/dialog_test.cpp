/*
 * Checks the dialog model with no window on screen: a template becomes a Dialog, whose control
 * state is then set and read back by control id. The tests share one sample template but build
 * their own Dialog from it, so no state carries over. A click runs the handler set with OnButton;
 * without one, only OK and Cancel set the result.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

namespace {

using ui::ControlKind;
using ui::Dialog;
using ui::MakeControl;

// The order of the controls matters: kGroupStart on 10 and 20 splits the radios into 10 to 12 and
// 20 to 21. Of the two lists only 30 sorts.
ui::DialogTemplate Sample() {
  ui::DialogTemplate t;
  t.resourceId = 500;
  t.caption = "試験";
  t.size = {200, 100};
  t.controls = {
      MakeControl(10, ControlKind::Radio, "a", 0, 0, 20, 10, ui::kGroupStart),
      MakeControl(11, ControlKind::Radio, "b", 0, 10, 20, 10),
      MakeControl(12, ControlKind::Radio, "c", 0, 20, 20, 10),
      MakeControl(20, ControlKind::Radio, "x", 0, 30, 20, 10, ui::kGroupStart),
      MakeControl(21, ControlKind::Radio, "y", 0, 40, 20, 10),
      MakeControl(30, ControlKind::ListBox, "", 30, 0, 50, 50, ui::kSort),
      MakeControl(31, ControlKind::ListBox, "", 90, 0, 50, 50),
      MakeControl(40, ControlKind::Edit, "12", 150, 0, 40, 12),
      MakeControl(ui::kIdOk, ControlKind::Button, "OK", 150, 80, 40, 14, ui::kDefault),
      MakeControl(ui::kIdCancel, ControlKind::Button, "キャンセル", 100, 80, 40, 14),
      MakeControl(50, ControlKind::Button, "他", 50, 80, 40, 14),
  };
  return t;
}

TEST(Dialog, RadioGroupsStayApart) {
  Dialog d(Sample());
  d.SetRadio(10, 2);
  d.SetRadio(20, 0);
  EXPECT_EQ(d.Radio(10), 2);
  EXPECT_EQ(d.Radio(20), 0);
  EXPECT_FALSE(d.Checked(10));
  EXPECT_TRUE(d.Checked(12));
  EXPECT_TRUE(d.Checked(20));
  d.SetRadio(10, 5);  // outside the group: nothing chosen
  EXPECT_EQ(d.Radio(10), -1);
  EXPECT_EQ(d.Radio(20), 0);
}

TEST(Dialog, SortedListKeepsOrderAndSelectionIsBounded) {
  Dialog d(Sample());
  EXPECT_EQ(d.AddListItem(30, "  3 b"), 0);
  EXPECT_EQ(d.AddListItem(30, "  1 a"), 0);
  // The returned index is the place after sorting: this item lands between the other two, at 1.
  EXPECT_EQ(d.AddListItem(30, "  2 c"), 1);
  EXPECT_EQ(d.ListItems(30), (std::vector<std::string>{"  1 a", "  2 c", "  3 b"}));
  d.AddListItem(31, "z");
  d.AddListItem(31, "a");
  EXPECT_EQ(d.ListItems(31), (std::vector<std::string>{"z", "a"}));
  EXPECT_EQ(d.ListSelection(30), -1);
  d.SetListSelection(30, 2);
  EXPECT_EQ(d.ListSelection(30), 2);
  // Three items allow 0 to 2; an index of 3 clears the selection instead of keeping the old one.
  d.SetListSelection(30, 3);
  EXPECT_EQ(d.ListSelection(30), -1);
  d.ClearList(30);
  EXPECT_TRUE(d.ListItems(30).empty());
}

TEST(Dialog, EditNumbersAndTemplateTexts) {
  Dialog d(Sample());
  EXPECT_EQ(d.Int(40), 12);
  // Spaces around the number are accepted, but empty text, stray letters or a value too large for
  // an int give the fallback, 99.
  struct Case { const char* text; int want; } cases[] = {
      {"7", 7}, {" -3 ", -3}, {"", 99}, {"4x", 99}, {"x", 99}, {"99999999999", 99}};
  for (const Case& c : cases) {
    d.SetText(40, c.text);
    EXPECT_EQ(d.Int(40, 99), c.want) << c.text;
  }
  EXPECT_EQ(d.Text(ui::kIdCancel), "キャンセル");
}

TEST(Dialog, ButtonsEndByDefaultOnlyForOkAndCancel) {
  Dialog d(Sample());
  // A value that no button here yields shows that clicking 50 without a handler leaves the result
  // alone.
  d.SetResult(-5);
  d.ClickButton(50);
  EXPECT_EQ(d.Result(), -5);
  d.ClickButton(ui::kIdOk);
  EXPECT_EQ(d.Result(), ui::kIdOk);
  int clicked = 0;
  d.OnButton(50, [&](Dialog& dlg, int id) {
    clicked = id;
    dlg.End(77);
  });
  d.ClickButton(50);
  EXPECT_EQ(clicked, 50);
  EXPECT_EQ(d.Result(), 77);
  d.SetEnabled(50, false);
  clicked = 0;
  d.ClickButton(50);
  EXPECT_EQ(clicked, 0);
}

TEST(Dialog, WithoutBackendModalIsCancelled) {
  Dialog d(Sample());
  EXPECT_EQ(d.DoModal(), ui::kIdCancel);
}

}  // namespace
