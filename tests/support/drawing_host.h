// A view host for drawing tests: a repaint runs OnDraw onto a fresh
// recording canvas, and drawing "now" goes onto the window's recorded image.
#pragma once

#include <memory>

#include "app/view.h"
#include "platform/headless/recording_canvas.h"

namespace scenes {

// Forwards every call, with the drawing state, to another canvas.
class ForwardingCanvas : public ui::Canvas {
 public:
  // The target is only borrowed: it must outlive this canvas, and nothing here deletes it.
  explicit ForwardingCanvas(ui::Canvas* target) : t_(target) {}
  void Fill(const ui::Rect& r, ui::Color c) override { Sync(); t_->Fill(r, c); }
  void Rectangle(const ui::Rect& r) override { Sync(); t_->Rectangle(r); }
  void Ellipse(const ui::Rect& r) override { Sync(); t_->Ellipse(r); }
  void Polygon(const std::vector<ui::Point>& p) override { Sync(); t_->Polygon(p); }
  void DrawText(const std::string& s, const ui::Rect& r, unsigned f) override { Sync(); t_->DrawText(s, r, f); }
  void DrawImage(const ui::Image& i, const ui::Rect& d, const ui::Rect& s) override { Sync(); t_->DrawImage(i, d, s); }
  using ui::Canvas::DrawImage;

 protected:
  void DoLine(ui::Point a, ui::Point b) override { Sync(); t_->Line(a.x, a.y, b.x, b.y); }

 private:
  // State setters called on this canvas change only its own copy, so the whole state is pushed to
  // the target before each drawing call. A pen changed between two lines thus reaches the target
  // with the second line.
  void Sync() {
    t_->SetPen(pen());
    t_->SetBrush(brush());
    t_->SetFont(font());
    t_->SetTextColor(text_color());
    t_->SetBackgroundColor(background_color());
    t_->SetBackgroundMode(background_mode());
    t_->SetOrigin(origin());
    // Clearing matters as much as setting: a clip left on the target by earlier drawing would
    // otherwise cut off this call.
    if (has_clip()) t_->SetClip(clip());
    else t_->ClearClip();
  }
  ui::Canvas* t_;
};

class DrawingHost : public ViewHost {
 public:
  explicit DrawingHost(CVorlanView* view, int w = 1600, int h = 1200) : view_(view), w_(w), h_(h) {
    window_ = std::make_unique<ui::RecordingCanvas>(w_, h_);
  }
  // Repaints at once, inside the call. The old recording is destroyed, so references from window()
  // and canvases from DrawNow() must not be used afterwards.
  void Invalidate() override {
    ++repaints;
    window_ = std::make_unique<ui::RecordingCanvas>(w_, h_);
    // Scrolling moves the origin the opposite way: sx 40 and sy 0 give the origin (-40, 0).
    window_->SetOrigin(ui::Point{-sx, -sy});
    view_->OnDraw(*window_);
  }
  void ScrollPosition(int* x, int* y) const override { *x = sx; *y = sy; }
  // Adds to the current recording instead of replacing it. The returned canvas starts with its own
  // state, which overwrites the window's at the first drawing call, origin included.
  std::unique_ptr<ui::Canvas> DrawNow() override {
    ++nowDrawings;
    return std::make_unique<ForwardingCanvas>(window_.get());
  }
  ui::RecordingCanvas& window() { return *window_; }

  int sx = 0, sy = 0;
  int repaints = 0;
  int nowDrawings = 0;

 private:
  CVorlanView* view_;
  int w_, h_;
  std::unique_ptr<ui::RecordingCanvas> window_;
};

}  // namespace scenes
