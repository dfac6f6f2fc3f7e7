#include "generator/progress_line.h"

#include <utility>

int ptrnno = 0;

namespace {
ProgressLineFn& Handler() {
  static ProgressLineFn fn;
  return fn;
}
}  // namespace

void SetProgressLineHandler(ProgressLineFn fn) { Handler() = std::move(fn); }

void ShowProgressLine(int problemno, int blockno, int count, const std::string& text) {
  if (Handler()) Handler()(problemno, blockno, count, text);
}
