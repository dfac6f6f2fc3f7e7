// The headless backend for tests: windows that record what the program does
// to them, message boxes, dialogs and file dialogs answered from queues the
// test fills (and recorded), the profile in memory, timers ticked by the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/headless/recording_canvas.h"

namespace headless {

// Installs the headless backend and forgets every queue, record, window and
// profile value of an earlier test.
void Install();

struct ShownMessage {
  std::string text;
  std::string caption;
  ui::Buttons buttons;
};

// Message boxes take their answers from this queue in order; once it is empty
// they answer the safe choice (OK, No, Cancel).
void QueueAnswer(ui::Answer a);
const std::vector<ShownMessage>& Messages();

// One scripted answer to a modal dialog. act (optional) runs after the
// dialog's init, with the dialog's values set, and may fill in values, press
// buttons (Dialog::ClickButton) or End it; when it does not end the dialog,
// result is returned.
struct DialogAnswer {
  std::function<void(ui::Dialog&)> act;
  int result = ui::kIdOk;
};
void QueueDialog(DialogAnswer a);

// What a dialog showed when it was opened (modal or modeless).
struct ShownDialog {
  int resourceId = 0;
  std::string caption;
  std::map<int, std::string> texts;
  std::map<int, std::vector<std::string>> lists;
  bool modal = true;
};
const std::vector<ShownDialog>& Dialogs();
// The modeless dialogs showing now.
std::vector<ui::Dialog*> ModelessShowing();

// File dialogs take paths from this queue (nothing for Cancel); once it is
// empty they are cancelled.
void QueueFile(std::optional<std::string> path);
const std::vector<ui::FileDialogSpec>& FileDialogs();

// The in-memory profile: section -> key -> value text.
std::map<std::string, std::map<std::string, std::string>>& Profile();

const std::vector<std::string>& OpenedAddresses();
const std::vector<std::string>& StartedPrograms();
// Sets whether OpenAddress and StartProgram report success (true at Install).
void SetShellSucceeds(bool ok);
int SoundsPlayed();
int PagesPrinted();
// Print set-up dialogs shown (answered like the print dialog).
int PrintSetupsShown();
// Whether the print dialog is confirmed (true at Install); false cancels it.
void SetPrintAccepted(bool ok);
// Whether a confirmed print fails, as without a printer (false at Install).
void SetPrintFails(bool fails);
// From now on pages are printed onto a recording canvas of this many dots,
// kept until the next page (without this call pages go to a blank canvas).
void RecordPrintedPages(ui::Size dots);
// The last page printed while recording, or null.
const ui::RecordingCanvas* LastPrintedPage();

// Windows. Every window alive, in order of creation (a frame counts as its
// outer window and its view window).
class HeadlessWindow;
std::vector<HeadlessWindow*> Windows();

// Sends one tick to every running timer of every open window, in order of
// window creation and timer id.
void TickTimers();
// Runs the pending repaint of every open window.
void PaintAll();

bool QuitRequested();

class HeadlessWindow : public ui::Window {
 public:
  // The test's side.
  ui::WindowHandler* Handler() const { return handler_; }
  bool PaintPending() const { return paintPending_; }
  int PaintCount() const { return paintCount_; }
  // Paints now through the handler onto a fresh canvas.
  void Paint();
  void Click(ui::Point clientPos, ui::MouseButton b = ui::MouseButton::Left, bool shift = false);
  void Key(int key, bool shift = false, bool ctrl = false);
  const std::map<int, int>& Timers() const { return timers_; }
  void Resize(ui::Size client);

  // ui::Window
  void SetHandler(ui::WindowHandler* h) override { handler_ = h; }
  ui::Size ClientSize() const override { return client_; }
  void Invalidate(bool erase) override;
  void InvalidateRect(const ui::Rect& r, bool erase) override;
  void Update() override;
  void SetScrollSizes(ui::Size logical) override { scrollSizes_ = logical; }
  ui::Size ScrollSizes() const override { return scrollSizes_; }
  ui::Point ScrollPosition() const override { return scroll_; }
  void ScrollTo(ui::Point p) override;
  std::unique_ptr<ui::Canvas> DrawNow() override;
  // The backing picture over the client area.
  ui::Image CaptureClient() override;
  bool SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override { timers_.erase(id); }
  void SetCursor(ui::CursorShape s) override { cursor_ = s; }
  void SetCaption(const std::string& text) override { caption_ = text; }
  std::string Caption() const override { return caption_; }
  ui::Rect FrameRect() const override { return frame_; }
  void MoveFrame(const ui::Rect& outer) override;
  void Show() override { shown_ = true; }
  bool Close() override;
  void Destroy() override;
  bool IsOpen() const override { return open_; }

  // What the window shows: every drawing call since the last full paint
  // (which starts from white), including those made outside a repaint, and
  // the picture they make.
  const ui::RecordingCanvas& Backing();

  ui::CursorShape Cursor() const { return cursor_; }
  bool Shown() const { return shown_; }
  int DrawNowCount() const { return drawNowCount_; }

  HeadlessWindow(ui::Rect frame, ui::Size client);
  ~HeadlessWindow() override;

 private:
  ui::WindowHandler* handler_ = nullptr;
  std::unique_ptr<ui::RecordingCanvas> backing_;
  ui::Rect frame_;
  ui::Size client_;
  ui::Size scrollSizes_;
  ui::Point scroll_;
  std::map<int, int> timers_;
  std::string caption_;
  ui::CursorShape cursor_ = ui::CursorShape::Arrow;
  bool paintPending_ = false;
  int paintCount_ = 0;
  int drawNowCount_ = 0;
  bool shown_ = false;
  bool open_ = true;
};

// The frame: a top-level window whose client holds the view window.
class HeadlessFrame : public ui::Frame {
 public:
  // The test's side.
  const ui::MenuBar& Menu() const { return menu_; }
  const std::vector<ui::ToolButton>& Toolbar() const { return toolbar_; }
  const std::vector<ui::Image>& ToolbarImages() const { return toolImages_; }
  const std::vector<ui::Accelerator>& Accelerators() const { return accels_; }
  const std::vector<ui::StatusPane>& StatusPanes() const { return panes_; }
  bool AcceptsDrops() const { return drops_; }
  // The user chooses a menu item or toolbar button.
  void Choose(int id);
  // The user presses a key: accelerators first, then the view.
  void Key(int key, bool shift = false, bool ctrl = false, bool alt = false);
  // The state the menu would show for id (asks the handler).
  ui::CommandState StateOf(int id);
  void Drop(const std::vector<std::string>& paths);
  HeadlessWindow& ViewWindow() { return *view_; }
  HeadlessWindow& OuterWindow() { return *outer_; }

  // ui::Frame
  ui::Window& View() override { return *view_; }
  void SetMenu(const ui::MenuBar& menu) override { menu_ = menu; }
  void SetToolbar(const std::vector<ui::ToolButton>& b, const std::vector<ui::Image>& images) override {
    toolbar_ = b;
    toolImages_ = images;
  }
  void SetAccelerators(const std::vector<ui::Accelerator>& keys) override { accels_ = keys; }
  void SetStatusPanes(const std::vector<ui::StatusPane>& panes) override;
  void SetStatusText(int pane, const std::string& text) override;
  std::string StatusText(int pane) const override;
  void AcceptDrops(bool on) override { drops_ = on; }
  void RefreshCommandStates() override {}
  ui::FrameMetrics Metrics() const override { return {}; }
  // ui::Window, forwarded to the outer window
  void SetHandler(ui::WindowHandler* h) override { outer_->SetHandler(h); }
  ui::Size ClientSize() const override { return outer_->ClientSize(); }
  void Invalidate(bool erase) override { outer_->Invalidate(erase); view_->Invalidate(erase); }
  void InvalidateRect(const ui::Rect& r, bool erase) override { outer_->InvalidateRect(r, erase); }
  void Update() override { view_->Update(); }
  void SetScrollSizes(ui::Size) override {}
  ui::Size ScrollSizes() const override { return {}; }
  ui::Point ScrollPosition() const override { return {}; }
  void ScrollTo(ui::Point) override {}
  std::unique_ptr<ui::Canvas> DrawNow() override { return outer_->DrawNow(); }
  bool SetTimer(int id, int periodMs) override { return outer_->SetTimer(id, periodMs); }
  void KillTimer(int id) override { outer_->KillTimer(id); }
  void SetCursor(ui::CursorShape s) override { outer_->SetCursor(s); }
  void SetCaption(const std::string& text) override { outer_->SetCaption(text); }
  std::string Caption() const override { return outer_->Caption(); }
  ui::Rect FrameRect() const override { return outer_->FrameRect(); }
  void MoveFrame(const ui::Rect& r) override;
  void Show() override { outer_->Show(); }
  bool Close() override;
  void Destroy() override;
  bool IsOpen() const override { return outer_->IsOpen(); }

  HeadlessFrame(const ui::FrameSpec& spec, ui::FrameHandler& handler);
  ~HeadlessFrame() override;

 private:
  ui::FrameHandler& handler_;
  std::unique_ptr<HeadlessWindow> outer_;
  std::unique_ptr<HeadlessWindow> view_;
  ui::MenuBar menu_;
  std::vector<ui::ToolButton> toolbar_;
  std::vector<ui::Image> toolImages_;
  std::vector<ui::Accelerator> accels_;
  std::vector<ui::StatusPane> panes_;
  std::vector<std::string> status_;
  bool drops_ = false;
};

// The last frame created and still alive, or null.
HeadlessFrame* LastHeadlessFrame();

// Makes the canvas that paints and DrawNow hand to the program in place of
// the window's backing record (unset: the backing record).
using CanvasFactory = std::function<std::unique_ptr<ui::Canvas>(ui::Size)>;
void SetCanvasFactory(CanvasFactory f);

}  // namespace headless
