#include "generator/progress_line.h"

#include <utility>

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
