/*
 * Describes the About box and the ReadMe dialog as templates and runs them modally. DoModal builds
 * a fresh dialog from the static template on each call, so nothing but the ReadMe text lives on
 * between runs.
 */
#include "app/dialogs_shell.h"

#include <algorithm>

#include "res/strings.h"

using ui::ControlKind;
using ui::MakeControl;

ui::DialogTemplate CAboutDlg::Template() {
  ui::DialogTemplate t;
  t.resourceId = 100;
  t.caption = "ﾊﾞｰｼﾞｮﾝ情報";
  t.size = {217, 55};
  t.controls = {
      MakeControl(kIconId, ControlKind::Picture, "", 11, 17, 20, 20),
      MakeControl(-1, ControlKind::Static, res::kMainCaption, 40, 10, 140, 8),
      MakeControl(-1, ControlKind::Static, "数独 (Linux 版)", 40, 25, 140, 8),
      MakeControl(ui::kIdOk, ControlKind::Button, "OK", 178, 7, 32, 14, ui::kDefault | ui::kGroupStart),
  };
  return t;
}

int CAboutDlg::DoModal() {
  ui::Dialog d(Template());
  // The application's icon: a small board.
  d.OnPicturePaint(kIconId, [](ui::Canvas& c, ui::Size s) {
    c.Fill(ui::Rect{0, 0, s.width, s.height}, ui::Rgb(255, 255, 255));
    // Whole steps keep the three cells square: an area of 20 by 20 gives step 6 and lines at 0, 6,
    // 12 and 18. The minimum of 1 keeps the lines apart in a tiny area.
    int step = std::max(1, std::min(s.width, s.height) / 3);
    c.SetPen(ui::Pen{1, ui::Rgb(0, 0, 128)});
    for (int i = 0; i <= 3; ++i) {
      c.Line(i * step, 0, i * step, 3 * step);
      c.Line(0, i * step, 3 * step, i * step);
    }
  });
  return d.DoModal();
}

ui::DialogTemplate CReadMeDlg::Template() {
  ui::DialogTemplate t;
  t.resourceId = 147;
  t.caption = "ReadMe";
  t.font = "ＭＳ ゴシック";
  t.pointSize = 11;
  t.size = {329, 342};
  t.controls = {
      MakeControl(kTextId, ControlKind::Edit, "", 5, 5, 319, 312, ui::kMultiLine | ui::kVScroll | ui::kReadOnly),
      MakeControl(ui::kIdOk, ControlKind::Button, "OK", 139, 322, 50, 14, ui::kDefault),
  };
  return t;
}

int CReadMeDlg::DoModal() {
  ui::Dialog d(Template());
  // The text must be set before the dialog runs, and it is read back into gstr afterwards.
  d.SetText(kTextId, gstr);
  int r = d.DoModal();
  gstr = d.Text(kTextId);
  return r;
}
