/*
 * Passes progress and drawing requests on to installed handlers, and skips them while a handler is
 * empty. The handlers live in function-local statics, built on first use, so installing one does
 * not depend on the order in which globals are initialised.
 */
#include "generator/progress_line.h"

#include <cstdio>
#include <utility>

#include "platform/msgbox.h"

int ptrnno = 0;

namespace {
ProgressLineFn& Handler() {
  static ProgressLineFn fn;
  return fn;
}
BoardDrawFn& BoardHandler() {
  static BoardDrawFn fn;
  return fn;
}
}  // namespace

void SetProgressLineHandler(ProgressLineFn fn) { Handler() = std::move(fn); }

void ShowProgressLine(int problemno, int blockno, int count, const std::string& text) {
  if (Handler()) Handler()(problemno, blockno, count, text);
}

void SetBoardDrawHandler(BoardDrawFn fn) { BoardHandler() = std::move(fn); }

void DrawBoardNow() {
  if (BoardHandler()) BoardHandler()();
}

void ReportGivenUp(int made, int givenup) {
  if (givenup < 1) return;
  char text[64];
  std::snprintf(text, sizeof text, kMsgMadeGivenUp, made, givenup);
  ui::MessageBox(text);
}
