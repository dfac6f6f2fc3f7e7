#include "platform/shell.h"

namespace platform {
// Headless runs have no event loop: tests drive the program directly.
int RunEventLoop(int, char**) { return 0; }
}  // namespace platform
