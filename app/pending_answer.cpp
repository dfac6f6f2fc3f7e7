// Temporary definitions until the answer window's module provides them; the
// real definitions replace this file.
#include "app/view.h"

int replaystep = 0;

void CVorlanView::OnHintOneStep() {}
