// The main frame: toolbar, status bar, size, close prompt and the few
// commands the frame itself handles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

class CVorlanView;
class ViewBinding;

// Global toggles of the developer menu.
extern int nosaveflag;  // 解状況を保存しない: own-puzzle saves omit the progress

class CMainFrame : public ui::FrameHandler {
 public:
  CMainFrame();
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // Creates the window 800 x 600 with toolbar, status bar and the view.
  // False when the window or one of its bars cannot be made.
  bool Create();
  ui::Frame* Window() const { return frame_.get(); }

  // The view, set by the view's first drawing (and at creation).
  CVorlanView* m_pView = nullptr;

  // Handlers.
  bool OnClose();  // true when the frame may close
  void OnCloseAnswer();
  void OnRules();
  void OnShowAnswer(int id);
  void OnShowMessages();
  void OnNoSaveProgress();
  void OnHomePage();

  // ui::FrameHandler
  void OnCommand(int id) override;
  void OnUpdateCommand(int id, ui::CommandState& state) override;
  bool OnCloseRequest() override { return OnClose(); }
  void OnDropFiles(const std::vector<std::string>& paths) override;
  std::string CommandPrompt(int id) override;
  std::string CommandTooltip(int id) override;

  // Tears the view down (its destruction) and the window.
  void Destroy();

 private:
  void RegisterCommands();
  std::unique_ptr<ui::Frame> frame_;
  std::unique_ptr<ViewBinding> binding_;
};

extern CMainFrame* pMainFrame;

// The main window's caption for a document title: the title, then the
// program's name, as desktop window lists expect.
std::string WindowCaption(const std::string& title);
// Sets the main window's caption from a document title.
void SetMainCaption(const std::string& title);
