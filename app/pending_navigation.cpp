// Temporary definitions until the navigation module provides them; the real
// definitions replace this file.
#include "app/view.h"

void CVorlanView::SaveRec(int) {}
