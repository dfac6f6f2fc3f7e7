// Temporary definitions until the answer window's module provides them; the
// real definitions replace this file.
#include "app/view.h"

int replaystep = 0;
int answeropen = 0;

void CVorlanView::OnHintOneStep() {}
void CVorlanView::OnAnswer(int) {}
void CVorlanView::CloseAnswerWindow() { answeropen = 0; }
