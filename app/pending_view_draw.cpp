// Temporary definitions until the view's drawing module provides them; the
// real definitions replace this file.
#include "app/view.h"

void CVorlanView::ShowCandidates() {}
void CVorlanView::OnDraw(ui::Canvas&) {}
