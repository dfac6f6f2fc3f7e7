#include "app/dialogs_play.h"

#include "app/view.h"

CCompletionDlg* CCompletionDlg::Create(CVorlanView* view) { return new CCompletionDlg(view); }

void CCompletionDlg::Show() { showing_ = true; }

void CCompletionDlg::Hide() { showing_ = false; }

void CCompletionDlg::OnNextProblem() {
  Hide();
  view_->GotoNextProblem(0);
}

void CCompletionDlg::OnCancel() { Hide(); }
