// The application object: start-up, the document commands and shut-down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/document.h"
#include "app/mainframe.h"
#include "platform/shell.h"

class CVorlanApp {
 public:
  // Start-up: profile, document, frame and view, the command line, caption,
  // window shown, drops accepted. False ends the program.
  bool InitInstance(const std::vector<std::string>& args);
  // Shut-down after the frame closed: the view and the frame go.
  int ExitInstance();

  void OnAppAbout();
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  // Writes the board to the document's file, asking for a name when it has
  // none or the board on screen is not the document's (a board of nobody's
  // saved becomes the document's; a problem's board is saved as a copy);
  // false when nothing was written (a message says why, or the dialog was
  // cancelled).
  bool SaveDocument();
  void OnFilePrintSetup() { ui::PrintSetup(); }

  // Opens a ".sdk" document (command line, drop, File Open).
  bool OpenDocumentFile(const std::string& path);
  void AddToRecentFileList(const std::string& path);

  CMainFrame* MainFrame() const { return frame_.get(); }
  CVorlanDoc& Document() { return *doc_; }
  // The path of the document, "" when it has none (after File New).
  const std::string& PathName() const { return path_; }

 private:
  std::unique_ptr<CVorlanDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
  std::string path_;
};

extern CVorlanApp theApp;

inline constexpr int kRecentFiles = 4;
