// Process-level services of the desktop backend.
#pragma once

namespace platform {
// Starts the backend's event loop with the program's main window.
int RunEventLoop(int argc, char** argv);
}  // namespace platform
