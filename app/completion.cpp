// What follows a finished board: the completion log, best times and the
// completion dialog; the best-five table and the completion-record viewer.
#include "app/dialogs_play.h"
#include "app/view.h"

void CVorlanView::OnPuzzleCompleted() {
  if (pCompletionDlg) pCompletionDlg->Show();
}

void CVorlanView::LoadBestScores() {}
