// Moving through the open collection and saving its progress.
#include "app/view.h"

void CVorlanView::OpenDefaultCollection() {}

void CVorlanView::GotoNextProblem(int /*ask*/) {}

void CVorlanView::GotoPrevProblem(int /*ask*/) {}
