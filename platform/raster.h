// Pixel coverage of the canvas's shapes, shared by every backend so that all
// of them put the same pixels down (see the pixel rules in canvas.h).
#pragma once

#include <functional>
#include <vector>

#include "platform/canvas.h"

namespace ui {

// Receives the pixels x0..x1-1 of row y.
using SpanFn = std::function<void(int x0, int x1, int y)>;

// A line from a to b with a pen of the given width and style.
void StrokeLine(Point a, Point b, int width, PenStyle style, const SpanFn& span);

// The interior of r (Rectangle's brush part) and its outline for a pen.
void OutlineRect(const Rect& r, int width, PenStyle style, const SpanFn& span);

// Pixels whose centres lie inside the ellipse within r; the outline is the
// band of the given width along its edge.
void FillEllipse(const Rect& r, const SpanFn& span);
void OutlineEllipse(const Rect& r, int width, const SpanFn& span);

// Pixels whose centres lie inside the polygon (even-odd rule).
void FillPolygon(const std::vector<Point>& pts, const SpanFn& span);
void OutlinePolygon(const std::vector<Point>& pts, int width, PenStyle style, const SpanFn& span);

}  // namespace ui
