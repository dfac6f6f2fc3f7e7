/*
 * Holds one set of callbacks for the view and forwards each call to its callback when that is
 * installed. Without one, actions on the view do nothing and queries return defaults: standard
 * screen sizes, a clock value kept here, consent to leave, and -1 for no choice.
 */
#include "files/view_hooks.h"

namespace viewhooks {

namespace {
Hooks& Current() {
  static Hooks h;
  return h;
}
int headlessElapsed = 0;
}  // namespace

void Install(Hooks hooks) { Current() = std::move(hooks); }

void Reset() {
  Current() = Hooks{};
  headlessElapsed = 0;
}

void CloseAnswerWindow() {
  if (Current().closeAnswerWindow) Current().closeAnswerWindow();
}

void Invalidate() {
  if (Current().invalidate) Current().invalidate();
}

void PlaceMainWindow(int width, int height) {
  if (Current().placeMainWindow) Current().placeMainWindow(width, height);
}

void SetCaption(const std::string& text) {
  if (Current().setCaption) Current().setCaption(text);
}

void DrawBoard() {
  if (Current().drawBoard) Current().drawBoard();
}

ScreenMetrics Screen() { return Current().screenMetrics ? Current().screenMetrics() : ScreenMetrics{}; }

void SetElapsed(int seconds) {
  // The two clock hooks belong together: with one missing, Elapsed may not return what was set
  // here.
  if (Current().setElapsed) Current().setElapsed(seconds);
  else headlessElapsed = seconds;
}

int Elapsed() { return Current().elapsed ? Current().elapsed() : headlessElapsed; }

bool AskBeforeLeaving() { return Current().askBeforeLeaving ? Current().askBeforeLeaving() : true; }

int SelectProblem() { return Current().selectProblem ? Current().selectProblem() : -1; }

}  // namespace viewhooks
