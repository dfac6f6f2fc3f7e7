// The Qt desktop backend.
#pragma once

#include <QSettings>
#include <QSoundEffect>
#include <QTemporaryFile>

#include <memory>

class QPrinter;

#include "platform/backend.h"

namespace ui {

class QtFrame;

class QtBackend final : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;

  std::unique_ptr<Frame> CreateFrame(const FrameSpec& spec, FrameHandler& handler) override;
  std::unique_ptr<Window> CreateTopLevel(const TopLevelSpec& spec, WindowHandler& handler) override;
  Answer ShowMessage(const std::string& text, const std::string& caption, Buttons buttons) override;
  int RunModal(Dialog& dialog) override;
  void ShowModeless(Dialog& dialog, Window* over) override;
  std::optional<std::string> ChooseFile(const FileDialogSpec& spec) override;
  void SetProfileLocation(const std::string& root, const std::string& app) override;
  int GetProfileInt(const std::string& section, const std::string& key, int fallback) override;
  std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) override;
  void WriteProfileInt(const std::string& section, const std::string& key, int value) override;
  void WriteProfileString(const std::string& section, const std::string& key, const std::string& value) override;
  void PlaySoundAsync(const std::vector<std::uint8_t>& wave) override;
  bool OpenAddress(const std::string& address) override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
  PrintResult PrintPage(const std::string& jobName, const PrintPageFn& draw) override;
  void PreviewPage(const PrintPageFn& draw) override;
  Image DrawPicture(Size size, const std::function<void(Canvas&)>& draw) override;
  bool PrintSetup() override;
  void ProcessEvents() override;
  void Quit() override;

  // The main frame made last (for dialogs' parent and tests).
  QtFrame* mainFrame() const { return main_; }
  void ForgetFrame(QtFrame* f) {
    if (main_ == f) main_ = nullptr;
  }

 private:
  QSettings& Settings();
  bool ProfileWritable();
  std::unique_ptr<QSettings> settings_;
  QtFrame* main_ = nullptr;
  std::unique_ptr<QTemporaryFile> soundFile_;
  std::vector<std::uint8_t> soundData_;
  std::unique_ptr<QSoundEffect> sound_;
  // The printer and page every print uses, kept between prints.
  QPrinter& Printer();
  std::unique_ptr<QPrinter> printer_;
};

// The installed Qt backend, or null.
QtBackend* CurrentQtBackend();

// Loads Qt's Japanese translations into the application, so that Qt's own
// dialogs (file, print, page set-up) read in Japanese whatever the locale.
// False when they are not installed.
bool InstallJapaneseTranslations();

}  // namespace ui
