#include "platform/shell.h"

namespace ui {
// Headless runs have no event loop: tests drive the program directly.
int RunEventLoop(int, char**, const std::function<bool()>& start) { return start && start() ? 0 : 1; }
}  // namespace ui
