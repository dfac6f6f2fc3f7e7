// Process-level services of the desktop: the event loop, opening addresses
// and starting programs, sound and printing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace ui {

// Starts the backend (installing it), runs start() and, when that returns
// true, the event loop; then finish() while the backend still stands.
// Returns the process exit code. The headless backend runs start() and
// finish() without a loop.
int RunEventLoop(int argc, char** argv, const std::function<bool()>& start,
                 const std::function<void()>& finish = {});

bool OpenAddress(const std::string& address);
bool StartProgram(const std::string& program, const std::vector<std::string>& args = {});
void PlaySoundAsync(const std::vector<std::uint8_t>& wave);
PrintResult PrintPage(const std::string& jobName, const PrintPageFn& draw);
void PreviewPage(const PrintPageFn& draw);
Image DrawPicture(Size size, const std::function<void(Canvas&)>& draw);
bool PrintSetup();
void ProcessEvents();
void Quit();

}  // namespace ui
