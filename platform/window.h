// Windows in the program's own terms. The program implements WindowHandler
// (the main view, the answer window); the backend implements Window and Frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/menu.h"


namespace ui {


enum class MouseButton { Left = 1, Right = 2, Middle = 3 };

struct MouseEvent {
  Point pos;  // client coordinates, not scrolled
  MouseButton button = MouseButton::Left;
  bool shift = false;
  bool ctrl = false;
};

struct KeyEvent {
  int key = 0;  // ui::key code
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

enum class CursorShape { Arrow, Wait, Cross, Hand };

// What a window asks of the program. Every handler has a neutral default.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // The canvas is already offset by the scroll position: draw in scrolled
  // (logical) coordinates.
  virtual void OnPaint(Canvas& canvas) { (void)canvas; }
  virtual void OnMouseDown(const MouseEvent& e) { (void)e; }
  virtual void OnMouseUp(const MouseEvent& e) { (void)e; }
  virtual void OnKeyDown(const KeyEvent& e) { (void)e; }
  virtual void OnTimer(int id) { (void)id; }
  virtual void OnSize(Size client) { (void)client; }
  // Top-level windows: asked before closing; return false to stay open.
  virtual bool OnCloseRequest() { return true; }
  // Commands reach the main view first: return true when handled.
  virtual bool OnCommand(int id) { (void)id; return false; }
  // Return true when the state of id was set.
  virtual bool OnUpdateCommand(int id, CommandState& state) { (void)id; (void)state; return false; }
};

// A drawable window: the main view inside the frame, or a top-level window.
class Window {
 public:
  virtual ~Window() = default;

  virtual void SetHandler(WindowHandler* handler) = 0;

  virtual Size ClientSize() const = 0;
  // Repaint all of the client area; erase clears it to white first.
  virtual void Invalidate(bool erase = true) = 0;
  virtual void InvalidateRect(const Rect& r, bool erase = true) = 0;
  // Runs pending repaints now.
  virtual void Update() = 0;

  // Scrolling: the logical size and the current position of the view.
  virtual void SetScrollSizes(Size logical) = 0;
  virtual Size ScrollSizes() const = 0;
  virtual Point ScrollPosition() const = 0;
  virtual void ScrollTo(Point p) = 0;

  // Drawing outside a repaint: a canvas over the window's backing image in
  // client coordinates (no scroll offset); shown when the canvas is released.
  virtual std::unique_ptr<Canvas> DrawNow() = 0;
  // The client area as it shows now, one pixel per screen pixel (no scroll
  // offset); empty when the window cannot tell.
  virtual Image CaptureClient() { return Image(); }

  // Timers send OnTimer(id) every period until killed. False when refused.
  virtual bool SetTimer(int id, int periodMs) = 0;
  virtual void KillTimer(int id) = 0;

  virtual void SetCursor(CursorShape shape) = 0;

  // Top-level windows only (no effect on the view inside the frame).
  virtual void SetCaption(const std::string& text) = 0;
  virtual std::string Caption() const = 0;
  // Outer rectangle on the screen.
  virtual Rect FrameRect() const = 0;
  virtual void MoveFrame(const Rect& outer) = 0;
  virtual void Show() = 0;
  // Asks to close as the user would (the handler may refuse); true when the
  // window closed. A closed main frame ends the event loop.
  virtual bool Close() = 0;
  // Destroys the window without asking its handler.
  virtual void Destroy() = 0;
  virtual bool IsOpen() const = 0;
};

// Sizes of the window decoration, for programs that size a frame by its client.
struct FrameMetrics {
  int frameWidth = 4;     // sizing border, each side
  int frameHeight = 4;
  int captionHeight = 20;
  int screenWidth = 1024;
  int screenHeight = 768;  // client height of a maximised window
};

// What the main frame asks of the program (the shell implements it).
class FrameHandler {
 public:
  virtual ~FrameHandler() = default;
  virtual void OnCommand(int id) = 0;
  virtual void OnUpdateCommand(int id, CommandState& state) = 0;
  // The user asks to close the frame: return true to close.
  virtual bool OnCloseRequest() = 0;
  virtual void OnDropFiles(const std::vector<std::string>& paths) = 0;
  // A prompt for the status line: the text for a command id ("" for none).
  virtual std::string CommandPrompt(int id) = 0;
  virtual std::string CommandTooltip(int id) = 0;
};

struct StatusPane {
  std::string sizeText;  // the text that sets the pane's width ("" for the stretching message pane)
};

// The main window: menu, toolbar, status bar and one view window as its client.
class Frame : public Window {
 public:
  virtual Window& View() = 0;
  virtual void SetMenu(const MenuBar& menu) = 0;
  // Images: one 16 x 15 picture per button image index.
  virtual void SetToolbar(const std::vector<ToolButton>& buttons, const std::vector<Image>& images) = 0;
  virtual void SetAccelerators(const std::vector<Accelerator>& keys) = 0;
  virtual void SetStatusPanes(const std::vector<StatusPane>& panes) = 0;
  virtual void SetStatusText(int pane, const std::string& text) = 0;
  virtual std::string StatusText(int pane) const = 0;
  virtual void AcceptDrops(bool on) = 0;
  // Re-asks the update handlers (menus ask on opening anyway).
  virtual void RefreshCommandStates() = 0;
  virtual FrameMetrics Metrics() const = 0;
};

}  // namespace ui
