/*
 * Builds and runs the dialogs around play. The completion dialog is one reusable modeless object
 * that paints itself from picturekind at paint time, using supplied images or lettering drawn in
 * their place. The problem list and the best-five table are built anew on each call and run
 * modally; they hand their outcome back through the return value and, for the problem list,
 * through selcancel as well. Changes to stored scores are left to the caller.
 */
#include "app/dialogs_play.h"

#include <cstdio>

#include "app/view.h"

int selcancel = 1;

namespace {

ui::DialogTemplate CompletionTemplate() {
  ui::DialogTemplate t;
  t.resourceId = IDD_COMPLETION;
  t.caption = "完成。おめでとう！";
  t.size = ui::Size{186, 128};
  t.controls = {
      ui::MakeControl(IDC_NEXT_PROBLEM, ui::ControlKind::Button, "次の問題読込み", 22, 106, 74, 15, ui::kDefault),
      ui::MakeControl(IDC_COMPLETION_CANCEL, ui::ControlKind::Button, "キャンセル", 108, 106, 56, 15),
  };
  return t;
}

// The lettering of a picture when the drawn one is not there.
void LetterPicture(ui::Canvas& c, int x, int y, const char* second) {
  // The panel has the 231 by 107 size of the drawn pictures, so Paint can place either at the same
  // point.
  const ui::Rect r{x, y, x + 231, y + 107};
  c.Fill(r, ui::Rgb(255, 250, 230));
  c.SetBackgroundMode(ui::BackgroundMode::Transparent);
  c.SetFont(ui::Font{ui::kGothicFace, 30, ui::kFontBold});
  c.SetTextColor(ui::Rgb(220, 40, 40));
  c.DrawText("おめでとう", ui::Rect{x, y + 10, x + 231, y + 50}, ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter);
  c.SetTextColor(ui::Rgb(30, 60, 200));
  c.DrawText(second, ui::Rect{x, y + 56, x + 231, y + 98}, ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter);
}

// The lettering over a drawn picture: おめでとう over the kind's line, in the
// space the picture leaves right of its emblem, with a soft shadow.
void LetterOverPicture(ui::Canvas& c, int x, int y, int left, const char* second) {
  c.SetBackgroundMode(ui::BackgroundMode::Transparent);
  const unsigned flags = ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter;
  // The dark text goes first, 2 pixels right and down, and the light text then covers all but its
  // edge. In the other order the shadow would lie over the letters.
  auto line = [&](const char* text, int top, int bottom, int height) {
    c.SetFont(ui::Font{ui::kGothicFace, height, ui::kFontBold});
    c.SetTextColor(ui::Rgb(60, 20, 0));
    c.DrawText(text, ui::Rect{x + left + 2, y + top + 2, x + 229, y + bottom + 2}, flags);
    c.SetTextColor(ui::Rgb(255, 250, 225));
    c.DrawText(text, ui::Rect{x + left, y + top, x + 227, y + bottom}, flags);
  };
  line("おめでとう", 14, 50, 24);
  line(second, 54, 94, 26);
}

}  // namespace

CCompletionDlg::CCompletionDlg() : dlg_(CompletionTemplate()) {
  dlg_.OnButton(IDC_NEXT_PROBLEM, [this](ui::Dialog&, int) { OnNextProblem(); });
  dlg_.OnButton(IDC_COMPLETION_CANCEL, [this](ui::Dialog&, int) { OnCancel(); });
  // The standard cancel id shares the handler of the visible cancel button, so both end the dialog
  // alike.
  dlg_.OnButton(ui::kIdCancel, [this](ui::Dialog&, int) { OnCancel(); });
  dlg_.OnPaint([this](ui::Canvas& c, ui::Size s) { Paint(c, s); });
}

// The object is allocated with new and never deleted here, so its lifetime is in the caller's
// hands.
CCompletionDlg* CCompletionDlg::Create() { return new CCompletionDlg(); }

// The pointers are kept, not the images, so the images must outlive their use by the dialog. A
// null pointer or an empty image makes Paint fall back to lettering or a plain fill.
void CCompletionDlg::SetPictures(const ui::Image* tile, const ui::Image* completed, const ui::Image* record) {
  tile_ = tile;
  completed_ = completed;
  record_ = record;
}

void CCompletionDlg::Show(ui::Window* owner) {
  // The dialog is reused, and picturekind may have changed since it was last painted, so the old
  // contents must be redrawn.
  dlg_.Invalidate();
  dlg_.ShowModeless(owner);
}

void CCompletionDlg::Hide() { dlg_.Hide(); }

void CCompletionDlg::OnNextProblem() {
  // With no view set, the button just closes the dialog.
  if (pView) pView->NextFromCompletion();
  dlg_.End(ui::kIdOk);
}

void CCompletionDlg::OnCancel() { dlg_.End(ui::kIdCancel); }

void CCompletionDlg::Paint(ui::Canvas& c, ui::Size s) const {
  // The picture is centred across, with a third of the spare height above it: a client area of 331
  // by 257 gives px 50 and py 50.
  const int px = (s.width - 231) / 2;
  const int py = (s.height - 107) / 3;
  if (picturekind == 2) {
    c.Fill(ui::Rect{0, 0, s.width, s.height}, ui::Rgb(13, 207, 13));
    if (record_ && !record_->empty()) {
      c.DrawImage(*record_, ui::Point{px, py});
      LetterOverPicture(c, px, py, 80, "記録更新！");
    } else {
      LetterPicture(c, px, py, "記録更新！");
    }
    return;
  }
  if (tile_ && !tile_->empty()) {
    // The loops run past the edge so that a partly visible tile is still drawn: a width of 300
    // gives columns 0 to 3, reaching 512.
    for (int i = 0; i <= s.width / 128 + 1; ++i)
      for (int j = 0; j <= s.height / 128 + 1; ++j) c.DrawImage(*tile_, ui::Point{i * 128, j * 128});
  } else {
    c.Fill(ui::Rect{0, 0, s.width, s.height}, ui::Rgb(250, 220, 120));
  }
  if (completed_ && !completed_->empty()) {
    c.DrawImage(*completed_, ui::Point{px, py});
    LetterOverPicture(c, px, py, 90, "完成です！");
  } else {
    LetterPicture(c, px, py, "完成です！");
  }
}

// Closing the dialog without a double-click returns preset, the same value a real choice could
// give, so callers must test selcancel to tell them apart.
int RunProblemSelect(const std::vector<std::string>& lines, int preset) {
  ui::DialogTemplate t;
  t.resourceId = IDD_PROBLEM_SELECT;
  t.caption = "問題選択";
  t.pointSize = 11;
  t.size = ui::Size{188, 250};
  t.controls = {
      ui::MakeControl(-1, ui::ControlKind::Static, "No. 横  縦   記録月日　　　最短時間(時分秒)", 14, 7, 167, 8),
      ui::MakeControl(IDC_PROBLEM_LIST, ui::ControlKind::ListBox, "", 5, 18, 176, 207,
                      ui::kSort | ui::kVScroll | ui::kBorder),
      ui::MakeControl(-1, ui::ControlKind::Static, "選択したいものをﾀﾞﾌﾞﾙｸﾘｯｸして下さい", 19, 229, 145, 14),
  };
  ui::Dialog dlg(t);
  for (const std::string& line : lines) dlg.AddListItem(IDC_PROBLEM_LIST, line);
  int chosen = preset;
  // An earlier choice leaves 0 here, so the flag is reset before the dialog runs.
  selcancel = 1;
  const int count = static_cast<int>(lines.size());
  dlg.OnListDoubleClick(IDC_PROBLEM_LIST, [&](ui::Dialog& d, int id) {
    const int sel = d.ListSelection(id);
    // A selection outside the list keeps preset but still counts as a choice.
    if (sel >= 0 && sel < count) chosen = sel;
    selcancel = 0;
    d.End(ui::kIdOk);
  });
  dlg.DoModal();
  return chosen;
}

bool RunHighScoreDialog(const std::vector<std::string>& rankLines) {
  ui::DialogTemplate t;
  t.resourceId = IDD_HIGH_SCORE;
  t.caption = "ハイスコア";
  t.size = ui::Size{170, 118};
  for (int i = 0; i < 5; ++i) {
    t.controls.push_back(ui::MakeControl(IDC_RANK_FIRST + i, ui::ControlKind::Static, "", 16, 10 + 14 * i, 140, 10));
  }
  t.controls.push_back(
      ui::MakeControl(IDC_CLEAR_SCORES, ui::ControlKind::Button, "ハイスコアのクリア(&R)", 12, 94, 88, 15));
  t.controls.push_back(ui::MakeControl(ui::kIdOk, ui::ControlKind::Button, "OK", 110, 94, 48, 15, ui::kDefault));
  ui::Dialog dlg(t);
  // Lines beyond the fifth are ignored, and missing ones leave their row blank.
  for (int i = 0; i < 5 && i < static_cast<int>(rankLines.size()); ++i) dlg.SetText(IDC_RANK_FIRST + i, rankLines[i]);
  bool cleared = false;
  // Clearing rewrites the five visible rows and sets the flag but leaves the dialog open; the
  // caller resets the real scores once it has closed.
  dlg.OnButton(IDC_CLEAR_SCORES, [&](ui::Dialog& d, int) {
    for (int i = 0; i < 5; ++i) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "第%d位 99:59   ----------", i + 1);
      d.SetText(IDC_RANK_FIRST + i, buf);
    }
    cleared = true;
  });
  dlg.DoModal();
  return cleared;
}
