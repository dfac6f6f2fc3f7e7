// Dialogs of play: the modeless completion dialog, the problem-select
// dialog, the best-five dialog and the completion-record pages.
#pragma once

class CVorlanView;

// The modeless completion dialog, created with the view and kept for the run.
class CCompletionDlg {
 public:
  static CCompletionDlg* Create(CVorlanView* view);

  // Shows the dialog with the current picture kind, over the view.
  void Show();
  void Hide();
  bool IsShowing() const { return showing_; }

  // Button 1006 "次の問題読込み" and button 1007 "キャンセル".
  void OnNextProblem();
  void OnCancel();

 private:
  explicit CCompletionDlg(CVorlanView* view) : view_(view) {}
  CVorlanView* view_;
  bool showing_ = false;
};
