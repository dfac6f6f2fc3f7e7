// Dialogs of play: the modeless completion dialog, the problem-select
// dialog and the best-five dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/image.h"

class CVorlanView;

namespace ui {
class Window;
}

// Control ids.
constexpr int IDD_COMPLETION = 154;
constexpr int IDC_NEXT_PROBLEM = 1006;
constexpr int IDC_COMPLETION_CANCEL = 1007;
constexpr int IDD_PROBLEM_SELECT = 149;
constexpr int IDC_PROBLEM_LIST = 1005;
constexpr int IDD_HIGH_SCORE = 134;
constexpr int IDC_RANK_FIRST = 1001;  // 1001..1005
constexpr int IDC_CLEAR_SCORES = 1000;

// The modeless completion dialog, created with the view and kept for the run.
class CCompletionDlg {
 public:
  static CCompletionDlg* Create();

  // The pictures the view's first drawing makes: the 128x128 tile and the
  // two 231x107 pictures. Until then the dialog letters the pictures itself.
  void SetPictures(const ui::Image* tile, const ui::Image* completed, const ui::Image* record);

  // Shows the dialog with the current picture kind (picturekind), over owner.
  void Show(ui::Window* owner);
  void Hide();
  bool IsShowing() const { return dlg_.IsShowing(); }
  ui::Dialog& Dialog() { return dlg_; }

  // Button 1006 "次の問題読込み" (acts on the view pView) and button 1007 "キャンセル".
  void OnNextProblem();
  void OnCancel();

  // Paints the client area of size s with picture kind 1 or 2.
  void Paint(ui::Canvas& c, ui::Size s) const;

 private:
  CCompletionDlg();
  ui::Dialog dlg_;
  const ui::Image* tile_ = nullptr;
  const ui::Image* completed_ = nullptr;
  const ui::Image* record_ = nullptr;
};

// Set by the problem-select dialog: 1 closed without a choice, 0 with one.
extern int selcancel;

// The problem-select dialog over lines (rows 0..n-1); preset is the row
// taken when a double-click finds no selected line. Returns the chosen row;
// selcancel tells whether one was chosen.
int RunProblemSelect(const std::vector<std::string>& lines, int preset);

// The best-five dialog: five rank lines; returns true when the player
// cleared the scores (whatever button ended the dialog).
bool RunHighScoreDialog(const std::vector<std::string>& rankLines);
