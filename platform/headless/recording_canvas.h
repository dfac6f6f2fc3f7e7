// A canvas for tests: records every drawing call with its arguments and the
// drawing state in force, and rasterises it into a plain RGB image (text is
// not rendered; its rectangle is marked in a separate mask instead).
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace ui {

struct DrawOp {
  enum class Kind { Fill, Rectangle, Ellipse, Polygon, Line, Text, Image };
  Kind kind = Kind::Fill;
  Rect rect;                 // Fill, Rectangle, Ellipse, Text; Image: the destination
  Point from, to;            // Line
  std::vector<Point> points; // Polygon
  Color color;               // Fill
  std::string text;          // Text
  unsigned flags = 0;        // Text
  const Image* image = nullptr;  // Image (valid while the image lives)
  Rect src;                  // Image
  // Drawing state at the call.
  Pen pen;
  Brush brush;
  Font font;
  Color text_color;
  Color background_color;
  BackgroundMode background_mode = BackgroundMode::Opaque;
  Point origin;
  bool clipped = false;
  Rect clip;
};

class RecordingCanvas : public Canvas {
 public:
  // A surface of the given device size, white at the start.
  RecordingCanvas(int width = 4000, int height = 2000);

  const std::vector<DrawOp>& ops() const { return ops_; }
  void ClearOps() { ops_.clear(); }

  // The picture so far (device pixels, opaque).
  const Image& raster() const { return raster_; }
  // 1 where a text rectangle may have put pixels.
  bool IsTextPixel(int x, int y) const { return text_mask_[static_cast<std::size_t>(y) * raster_.width() + x] != 0; }

  // Texts drawn, with their ops, in drawing order.
  std::vector<const DrawOp*> Texts(const std::string& text) const;
  // Ops of one kind.
  std::vector<const DrawOp*> OfKind(DrawOp::Kind k) const;

  void Fill(const Rect& r, Color c) override;
  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& r) override;
  void Polygon(const std::vector<Point>& pts) override;
  void DrawText(const std::string& text, const Rect& r, unsigned flags) override;
  void DrawImage(const Image& img, const Rect& dst, const Rect& src) override;
  using Canvas::DrawImage;

 protected:
  void DoLine(Point from, Point to) override;

 private:
  DrawOp Begin(DrawOp::Kind k);
  void Span(int x0, int x1, int y, Color c);  // device pixels, clipped
  Rect DeviceClip() const;

  std::vector<DrawOp> ops_;
  Image raster_;
  std::vector<unsigned char> text_mask_;
};

}  // namespace ui
