/*
 * Every drawing call first appends a DrawOp with its arguments and a snapshot of the drawing
 * state, then paints. Shapes go through raster helpers that break them into horizontal runs, and
 * Span shifts each run by the origin, clips it and writes opaque pixels. Text leaves the raster
 * alone and marks its area in text_mask_, which holds one byte per raster pixel in the same row
 * order. Images bypass Span and blend pixel by pixel, but obey the same DeviceClip.
 */
#include "platform/headless/recording_canvas.h"

#include <algorithm>

#include "platform/raster.h"

namespace ui {

// The mask takes its size from raster_, not from the arguments, so a negative size clamped to 0
// there gives an empty mask too. This needs raster_ declared before text_mask_.
RecordingCanvas::RecordingCanvas(int width, int height)
    : raster_(width, height, 0xFFFFFFFFu), text_mask_(static_cast<std::size_t>(raster_.width()) * raster_.height(), 0) {}

DrawOp RecordingCanvas::Begin(DrawOp::Kind k) {
  DrawOp op;
  op.kind = k;
  op.pen = pen();
  op.brush = brush();
  op.font = font();
  op.text_color = text_color();
  op.background_color = background_color();
  op.background_mode = background_mode();
  op.origin = origin();
  op.clipped = has_clip();
  op.clip = clip();
  return op;
}

// The clip is held relative to the origin: a clip from 10 to 50 with origin 100 becomes 110 to
// 150. A clip wholly off the surface gives an empty rectangle, so nothing is painted.
Rect RecordingCanvas::DeviceClip() const {
  Rect all{0, 0, raster_.width(), raster_.height()};
  if (!has_clip()) return all;
  return clip().Offset(origin().x, origin().y).Intersect(all);
}

// Takes coordinates before the origin is added, with x1 just outside the run. set_pixel checks no
// bounds, so this clamping keeps writes inside the raster.
void RecordingCanvas::Span(int x0, int x1, int y, Color c) {
  const Rect dc = DeviceClip();
  x0 += origin().x;
  x1 += origin().x;
  y += origin().y;
  if (y < dc.top || y >= dc.bottom) return;
  x0 = std::max(x0, dc.left);
  x1 = std::min(x1, dc.right);
  const std::uint32_t p = Argb(c);
  for (int x = x0; x < x1; ++x) raster_.set_pixel(x, y, p);
}

// The pointers lead into ops_: a further drawing call or ClearOps can leave them dangling.
std::vector<const DrawOp*> RecordingCanvas::Texts(const std::string& text) const {
  std::vector<const DrawOp*> out;
  for (const DrawOp& op : ops_)
    if (op.kind == DrawOp::Kind::Text && op.text == text) out.push_back(&op);
  return out;
}

std::vector<const DrawOp*> RecordingCanvas::OfKind(DrawOp::Kind k) const {
  std::vector<const DrawOp*> out;
  for (const DrawOp& op : ops_)
    if (op.kind == k) out.push_back(&op);
  return out;
}

void RecordingCanvas::Fill(const Rect& r, Color c) {
  DrawOp op = Begin(DrawOp::Kind::Fill);
  op.rect = r;
  op.color = c;
  ops_.push_back(op);
  for (int y = r.top; y < r.bottom; ++y) Span(r.left, r.right, y, c);
}

void RecordingCanvas::Rectangle(const Rect& r) {
  DrawOp op = Begin(DrawOp::Kind::Rectangle);
  op.rect = r;
  ops_.push_back(op);
  // The interior goes first so that the outline lands on top of it.
  if (brush().style == BrushStyle::Solid)
    for (int y = r.top; y < r.bottom; ++y) Span(r.left, r.right, y, brush().color);
  const Color pc = pen().color;
  OutlineRect(r, pen().width, pen().style, [&](int x0, int x1, int y) { Span(x0, x1, y, pc); });
}

void RecordingCanvas::Ellipse(const Rect& r) {
  DrawOp op = Begin(DrawOp::Kind::Ellipse);
  op.rect = r;
  ops_.push_back(op);
  const Color bc = brush().color, pc = pen().color;
  if (brush().style == BrushStyle::Solid) FillEllipse(r, [&](int x0, int x1, int y) { Span(x0, x1, y, bc); });
  // The style only decides whether there is an outline; it isn't passed on, so all styles but Null
  // look alike here.
  if (pen().style != PenStyle::Null) OutlineEllipse(r, pen().width, [&](int x0, int x1, int y) { Span(x0, x1, y, pc); });
}

void RecordingCanvas::Polygon(const std::vector<Point>& pts) {
  DrawOp op = Begin(DrawOp::Kind::Polygon);
  op.points = pts;
  ops_.push_back(op);
  const Color bc = brush().color, pc = pen().color;
  if (brush().style == BrushStyle::Solid) FillPolygon(pts, [&](int x0, int x1, int y) { Span(x0, x1, y, bc); });
  OutlinePolygon(pts, pen().width, pen().style, [&](int x0, int x1, int y) { Span(x0, x1, y, pc); });
}

void RecordingCanvas::DoLine(Point from, Point to) {
  DrawOp op = Begin(DrawOp::Kind::Line);
  op.from = from;
  op.to = to;
  ops_.push_back(op);
  const Color pc = pen().color;
  StrokeLine(from, to, pen().width, pen().style, [&](int x0, int x1, int y) { Span(x0, x1, y, pc); });
}

void RecordingCanvas::DrawText(const std::string& text, const Rect& r, unsigned flags) {
  DrawOp op = Begin(DrawOp::Kind::Text);
  op.rect = r;
  op.text = text;
  op.flags = flags;
  ops_.push_back(op);
  if (text.empty()) return;
  // Text is not rendered here: mark where its pixels may land.
  Rect area = r.Offset(origin().x, origin().y);
  // Unclipped text may overflow on any side, so the area grows by its own size each way: 50..150
  // across becomes -50..250.
  if (flags & kTextNoClip) area = Rect{area.left - area.Width(), area.top - area.Height(), area.right + area.Width(), area.bottom + area.Height()};
  area = area.Intersect(DeviceClip());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) text_mask_[static_cast<std::size_t>(y) * raster_.width() + x] = 1;
}

void RecordingCanvas::DrawImage(const Image& img, const Rect& dst, const Rect& src) {
  DrawOp op = Begin(DrawOp::Kind::Image);
  op.rect = dst;
  op.src = src;
  op.image = &img;
  ops_.push_back(op);
  if (dst.Empty() || src.Empty()) return;
  const Image part = (dst.Width() == src.Width() && dst.Height() == src.Height())
                         ? img.Resampled(src, src.Width(), src.Height())
                         : img.Resampled(src, dst.Width(), dst.Height());
  const Rect dc = DeviceClip();
  for (int j = 0; j < part.height(); ++j) {
    const int y = dst.top + j + origin().y;
    if (y < dc.top || y >= dc.bottom) continue;
    for (int i = 0; i < part.width(); ++i) {
      const int x = dst.left + i + origin().x;
      if (x < dc.left || x >= dc.right) continue;
      const std::uint32_t s = part.pixel(i, j);
      const unsigned a = s >> 24;
      if (a == 0) continue;
      if (a == 255) { raster_.set_pixel(x, y, s | 0xFF000000u); continue; }
      const std::uint32_t d = raster_.pixel(x, y);
      // The raster stays opaque, so only the colours are mixed, blue, green and red in turn.
      // Adding 127 rounds to nearest: black at alpha 128 over white gives (0 + 255 * 127 + 127) /
      // 255 = 127.
      std::uint32_t out = 0xFF000000u;
      for (int sh = 0; sh <= 16; sh += 8) {
        const unsigned sc = (s >> sh) & 255, dcv = (d >> sh) & 255;
        out |= ((sc * a + dcv * (255 - a) + 127) / 255) << sh;
      }
      raster_.set_pixel(x, y, out);
    }
  }
}

}  // namespace ui
