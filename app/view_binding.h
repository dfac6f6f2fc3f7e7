// Binds the view to the window that shows it: paint, mouse, keys and timer
// reach the view; the view's requests reach the window and the frame.
#pragma once

#include <memory>
#include <vector>

#include "app/view.h"
#include "platform/window.h"

class ViewBinding : public ViewHost, public ui::WindowHandler {
 public:
  ViewBinding(ui::Frame& frame, CVorlanView& view);
  ~ViewBinding() override;

  // ViewHost
  void Invalidate() override;
  void ScrollPosition(int* x, int* y) const override;
  void SetScrollSizes(int width, int height) override;
  void SetStatusText(int pane, const std::string& text) override;
  void ResizeFrame(int width, int height) override;
  int FullScreenClientHeight() const override;
  bool SetTimer(int id, int ms) override;
  void KillTimer(int id) override;
  void PlaySound(const std::vector<std::uint8_t>& wav) override;
  std::unique_ptr<ui::Canvas> DrawNow() override;
  void PlaceFrame(int width, int height) override;
  void SetCaption(const std::string& text) override;
  viewhooks::ScreenMetrics Screen() const override;
  ui::Window* Window() override { return &frame_.View(); }
  ui::Rect MainFrameRect() const override { return frame_.FrameRect(); }
  ui::FrameMetrics MainFrameMetrics() const override { return frame_.Metrics(); }

  // ui::WindowHandler
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseDown(const ui::MouseEvent& e) override;
  void OnKeyDown(const ui::KeyEvent& e) override;
  void OnTimer(int id) override;

 private:
  ui::Frame& frame_;
  CVorlanView& view_;
};

// Registers the view's command handlers in ViewCommands().
void RegisterViewCommands(CVorlanView& view);

// Menu and toolbar commands the last registration found no handler for
// (they do nothing).
const std::vector<int>& UnboundMenuCommands();
