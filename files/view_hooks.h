// What the loader and the collection commands ask of the view, behind
// callbacks that the application installs. Without them every call does
// nothing (tests, batch runs): the board tables are still filled.
#pragma once

#include <functional>
#include <string>

namespace viewhooks {

// Sizes of a full-screen window: its client area and a sizing frame's thickness.
struct ScreenMetrics {
  int clientWidth = 1920;
  int clientHeight = 1040;
  int frameWidth = 4;
  int frameHeight = 4;
};

struct Hooks {
  std::function<void()> closeAnswerWindow;         // closes the answer window when open, repaints
  std::function<void()> invalidate;                // repaints the view (no erase)
  std::function<void(int width, int height)> placeMainWindow;  // top-left corner, this size
  std::function<void(const std::string&)> setCaption;          // the main window's caption
  std::function<void()> drawBoard;                 // DrawBoard then DrawDigits on the client area
  std::function<ScreenMetrics()> screenMetrics;
  std::function<void(int seconds)> setElapsed;     // the view's clock
  std::function<int()> elapsed;
  // The problem-select dialog: the chosen row (0-based), or -1 when it was
  // closed without a choice.
  std::function<int()> selectProblem;
  // Before a new collection's first problem replaces the board: true when
  // the board may be left (its unsaved moves saved or given up).
  std::function<bool()> askBeforeLeaving;
};

// Installs the application's callbacks; missing ones stay no-ops.
void Install(Hooks hooks);
// Back to the no-op defaults (the clock then lives in this module).
void Reset();

void CloseAnswerWindow();
void Invalidate();
void PlaceMainWindow(int width, int height);
void SetCaption(const std::string& text);
void DrawBoard();
ScreenMetrics Screen();
void SetElapsed(int seconds);
int Elapsed();
int SelectProblem();
bool AskBeforeLeaving();

}  // namespace viewhooks
