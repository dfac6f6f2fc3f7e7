/*
 * Forwards the free functions of namespace ui to one replaceable Backend object. Each call looks
 * up the current backend afresh through CurrentBackend, which falls back to a built-in quiet one
 * while the installed pointer is null. That pointer is the only state shared here, so callers need
 * no set-up step before the first call, and a newly installed backend serves the calls that
 * follow.
 */
#include "platform/backend.h"

#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/profile.h"
#include "platform/shell.h"

namespace ui {

namespace {

// Used until a backend is installed: shows nothing, answers the safe choice,
// keeps no settings.
class QuietBackend final : public Backend {
 public:
  // Null here means no window was made, so a caller has to test the pointer before using it.
  std::unique_ptr<Frame> CreateFrame(const FrameSpec&, FrameHandler&) override { return nullptr; }
  std::unique_ptr<Window> CreateTopLevel(const TopLevelSpec&, WindowHandler&) override { return nullptr; }
  Answer ShowMessage(const std::string&, const std::string&, Buttons b) override {
    // The reply is one of the buttons offered, and the declining one where there is a choice:
    // YesNo gives No, while YesNoCancel gives Cancel rather than No.
    switch (b) {
      case Buttons::Ok: return Answer::Ok;
      case Buttons::OkCancel: return Answer::Cancel;
      case Buttons::YesNo: return Answer::No;
      case Buttons::YesNoCancel: return Answer::Cancel;
    }
    // Reached only if b matches none of the cases; without it control would run off the end of a
    // function that must return a value.
    return Answer::Ok;
  }
  // The dialog is not run at all; the caller sees the same result as a cancelled one.
  int RunModal(Dialog&) override { return kIdCancel; }
  void ShowModeless(Dialog&, Window*) override {}
  std::optional<std::string> ChooseFile(const FileDialogSpec&) override { return std::nullopt; }
  // Writes are dropped, so a read never sees them: after writing 3 to a key, reading it with
  // fallback 7 still gives 7.
  int GetProfileInt(const std::string&, const std::string&, int fallback) override { return fallback; }
  std::string GetProfileString(const std::string&, const std::string&, const std::string& fallback) override {
    return fallback;
  }
  void WriteProfileInt(const std::string&, const std::string&, int) override {}
  void WriteProfileString(const std::string&, const std::string&, const std::string&) override {}
  void PlaySoundAsync(const std::vector<std::uint8_t>&) override {}
  bool OpenAddress(const std::string&) override { return false; }
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
  PrintResult PrintPage(const std::string&, const PrintPageFn&) override { return PrintResult::kFailed; }
  void PreviewPage(const PrintPageFn&) override {}
  bool PrintSetup() override { return false; }
  void ProcessEvents() override {}
  void Quit() override {}
};

// Returns a reference to the pointer itself, so the same function serves reading and assignment.
// The local static starts as null on first use, which also holds for calls made while other
// globals are still being initialised.
Backend*& Installed() {
  static Backend* b = nullptr;
  return b;
}

}  // namespace

// The quiet object lives until program exit, but a reference to an installed backend is good only
// as long as that object exists, so fetch it per call rather than keeping it.
Backend& CurrentBackend() {
  static QuietBackend quiet;
  Backend* b = Installed();
  return b ? *b : quiet;
}

// Stores the bare pointer and never deletes it: the caller keeps ownership and must install
// another backend, or null to return to the quiet one, before destroying this one. The assignment
// takes no lock.
void InstallBackend(Backend* backend) { Installed() = backend; }

std::optional<std::string> ChooseFile(const FileDialogSpec& spec) { return CurrentBackend().ChooseFile(spec); }

int GetProfileInt(const std::string& section, const std::string& key, int fallback) {
  return CurrentBackend().GetProfileInt(section, key, fallback);
}
std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) {
  return CurrentBackend().GetProfileString(section, key, fallback);
}
void WriteProfileInt(const std::string& section, const std::string& key, int value) {
  CurrentBackend().WriteProfileInt(section, key, value);
}
void WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
  CurrentBackend().WriteProfileString(section, key, value);
}

bool OpenAddress(const std::string& address) { return CurrentBackend().OpenAddress(address); }
bool StartProgram(const std::string& program, const std::vector<std::string>& args) {
  return CurrentBackend().StartProgram(program, args);
}
void PlaySoundAsync(const std::vector<std::uint8_t>& wave) { CurrentBackend().PlaySoundAsync(wave); }
PrintResult PrintPage(const std::string& jobName, const PrintPageFn& draw) {
  return CurrentBackend().PrintPage(jobName, draw);
}
void PreviewPage(const PrintPageFn& draw) { CurrentBackend().PreviewPage(draw); }
// QuietBackend does not override DrawPicture, so without an installed backend the base class
// version runs.
Image DrawPicture(Size size, const std::function<void(Canvas&)>& draw) { return CurrentBackend().DrawPicture(size, draw); }
bool PrintSetup() { return CurrentBackend().PrintSetup(); }
void ProcessEvents() { CurrentBackend().ProcessEvents(); }
void Quit() { CurrentBackend().Quit(); }

}  // namespace ui
