// The services of the desktop, behind one interface that each backend (Qt,
// headless) implements and installs. Program code calls the free functions
// of the neutral headers (dialog.h, filedialog.h, profile.h, sound.h,
// shell.h, print.h), which reach the installed backend.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/window.h"

namespace ui {

class Dialog;

struct FileDialogSpec {
  bool save = false;
  std::string title;        // "" for the backend's default title
  std::string filter;       // "Name|*.a;*.b|Other|*.*||"
  std::string initialDir;
  std::string initialName;
  std::string defaultExt;   // without the dot; added to a typed name that has none
  bool mustExist = true;    // open dialogs: the file must exist
};

struct TopLevelSpec {
  std::string caption;
  Rect frame;  // outer rectangle on the screen
  Window* owner = nullptr;
};

struct FrameSpec {
  std::string caption;
  Size size{800, 600};
};

// One page to print: the program draws onto the canvas in printer dots.
using PrintPageFn = std::function<void(Canvas& page, Size dots)>;

// How a print ended: on paper, cancelled by the user, or failed (no printer,
// the printer could not be started or refused the page).
enum class PrintResult { kPrinted, kCancelled, kFailed };

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::unique_ptr<Frame> CreateFrame(const FrameSpec& spec, FrameHandler& handler) = 0;
  virtual std::unique_ptr<Window> CreateTopLevel(const TopLevelSpec& spec, WindowHandler& handler) = 0;

  virtual Answer ShowMessage(const std::string& text, const std::string& caption, Buttons buttons) = 0;
  virtual int RunModal(Dialog& dialog) = 0;
  virtual void ShowModeless(Dialog& dialog, Window* over) = 0;

  // The chosen path, or nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogSpec& spec) = 0;

  // Profile: ints and strings by section and key, kept under a root and an
  // application key.
  virtual void SetProfileLocation(const std::string& root, const std::string& app) {
    (void)root;
    (void)app;
  }
  virtual int GetProfileInt(const std::string& section, const std::string& key, int fallback) = 0;
  virtual std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) = 0;
  virtual void WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
  virtual void WriteProfileString(const std::string& section, const std::string& key, const std::string& value) = 0;

  // Plays a sound held in memory (a RIFF WAVE image) without waiting.
  virtual void PlaySoundAsync(const std::vector<std::uint8_t>& wave) = 0;

  // Opens an address with the desktop's handler; false when that failed.
  virtual bool OpenAddress(const std::string& address) = 0;
  // Starts a program without a shell; false when it could not be started.
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;

  // Asks for a printer and prints one page.
  virtual PrintResult PrintPage(const std::string& jobName, const PrintPageFn& draw) = 0;
  // Shows a preview of the page.
  virtual void PreviewPage(const PrintPageFn& draw) = 0;
  // A picture of this size drawn by draw on a white image (for printing
  // what a window shows in full); empty where the backend cannot draw.
  virtual Image DrawPicture(Size size, const std::function<void(Canvas&)>& draw) {
    (void)size;
    (void)draw;
    return Image();
  }
  // Lets the user choose the printer's page (size, orientation, margins) for
  // the prints that follow; false when cancelled.
  virtual bool PrintSetup() = 0;

  // Processes pending window events (long commands call it to keep the
  // windows drawn).
  virtual void ProcessEvents() = 0;
  // Ends the event loop.
  virtual void Quit() = 0;
};

// The installed backend; a quiet one answering the safe choice until a
// backend is installed.
Backend& CurrentBackend();
void InstallBackend(Backend* backend);

}  // namespace ui
