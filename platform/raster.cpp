/*
 * Turns lines, rectangles, ellipses and polygons into horizontal pixel runs and hands each run to
 * the caller's SpanFn. StrokeLine chooses between an integer stepper for thin pens and a distance
 * test for wide ones, and the rectangle and polygon outlines are built from it. Ellipses test each
 * pixel centre through Rows, while polygons find where their edges cross the middle of a row.
 * Nothing is kept between calls. Wide outlines overlap at their corners, so a callback can get the
 * same pixel more than once.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui {

namespace {

// A 1-pixel line: every step from a, the end point left out.
void ThinLine(Point a, Point b, bool dotted, const SpanFn& span) {
  // dy is kept negative, so err holds the balance of both axes. From (0,0) to (3,1), dx is 3, dy
  // is -1 and err starts at 2, which gives the pixels (0,0), (1,0) and (2,1).
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  // Equal points draw nothing. A dotted line shows three steps and skips three, counted afresh
  // from a.
  for (int step = 0; !(x == b.x && y == b.y); ++step) {
    if (!dotted || (step % 6) < 3) span(x, x + 1, y);
    // Both tests use the error from before this step, so one step can move diagonally.
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

// Pixels whose centres lie closer than w/2 to the segment; the segment runs
// through pixel centres for odd widths and along pixel edges for even ones.
void ThickLine(Point a, Point b, int w, const SpanFn& span) {
  const double off = (w % 2) ? 0.5 : 0.0;
  const double ax = a.x + off, ay = a.y + off, bx = b.x + off, by = b.y + off;
  const double r = w / 2.0, r2 = r * r;
  // Equal points also take this branch, so len2 below is never zero when it divides.
  if (a.x == b.x || a.y == b.y) {
    // Axis-aligned: a plain block (round ends of radius <= 1.5 cover it whole).
    int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // Width 3 gives lo 1 and hi 2, so a horizontal line at y = 5 covers rows 4 to 6. Width 2
    // covers rows 4 and 5.
    const int lo = w / 2, hi = w - w / 2;
    for (int y = y0 - lo; y < y1 + hi; ++y) span(x0 - lo, x1 + hi, y);
    return;
  }
  const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
  const int ylo = static_cast<int>(std::floor(std::min(ay, by) - r)) - 1;
  const int yhi = static_cast<int>(std::ceil(std::max(ay, by) + r)) + 1;
  const int xlo = static_cast<int>(std::floor(std::min(ax, bx) - r)) - 1;
  const int xhi = static_cast<int>(std::ceil(std::max(ax, bx) + r)) + 1;
  for (int y = ylo; y <= yhi; ++y) {
    int run = -1;
    // The extra column past xhi counts as outside, which closes a run still open at the edge.
    for (int x = xlo; x <= xhi + 1; ++x) {
      bool in = false;
      if (x <= xhi) {
        const double px = x + 0.5 - ax, py = y + 0.5 - ay;
        // t is where the pixel centre projects onto the segment, 0 at a and 1 at b. Clamping it
        // measures beyond the ends from the end points, which makes them round.
        double t = (px * vx + py * vy) / len2;
        t = std::clamp(t, 0.0, 1.0);
        const double qx = px - t * vx, qy = py - t * vy;
        in = qx * qx + qy * qy < r2;
      }
      if (in && run < 0) run = x;
      if (!in && run >= 0) { span(run, x, y); run = -1; }
    }
  }
}

}  // namespace

// Dot matters only for widths up to 1, since wider pens draw solid.
void StrokeLine(Point a, Point b, int width, PenStyle style, const SpanFn& span) {
  if (style == PenStyle::Null) return;
  if (width <= 1) {
    ThinLine(a, b, style == PenStyle::Dot, span);
    return;
  }
  ThickLine(a, b, width, span);
}

void OutlineRect(const Rect& r, int width, PenStyle style, const SpanFn& span) {
  if (r.Empty()) return;
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  if (width <= 1) {
    // The sides run round the rectangle, and each leaves out its end point for the next to draw. A
    // 4 by 3 rectangle gives 3 + 2 + 3 + 2 = 10 pixels, its whole border.
    StrokeLine({l, t}, {rr, t}, 1, style, span);
    StrokeLine({rr, t}, {rr, b}, 1, style, span);
    StrokeLine({rr, b}, {l, b}, 1, style, span);
    StrokeLine({l, b}, {l, t}, 1, style, span);
    return;
  }
  StrokeLine({l, t}, {rr, t}, width, style, span);
  StrokeLine({rr, t}, {rr, b}, width, style, span);
  StrokeLine({l, b}, {rr, b}, width, style, span);
  StrokeLine({l, t}, {l, b}, width, style, span);
}

namespace {
bool InEllipse(const Rect& r, double px, double py) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
  if (rx <= 0 || ry <= 0) return false;
  // Scales the ellipse to a unit circle. In a 4 by 4 box at the origin, pixel (0,0) gives 1.125
  // and is out, while (1,0) gives 0.625 and is in.
  const double dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

void Rows(const Rect& r, const std::function<bool(int, int)>& inside, const SpanFn& span) {
  for (int y = r.top; y < r.bottom; ++y) {
    int run = -1;
    for (int x = r.left; x <= r.right; ++x) {
      bool in = x < r.right && inside(x, y);
      if (in && run < 0) run = x;
      if (!in && run >= 0) { span(run, x, y); run = -1; }
    }
  }
}
}  // namespace

void FillEllipse(const Rect& r, const SpanFn& span) {
  Rows(r, [&](int x, int y) { return InEllipse(r, x + 0.5, y + 0.5); }, span);
}

void OutlineEllipse(const Rect& r, int width, const SpanFn& span) {
  const int w = std::max(width, 1);
  // Once the band has used up the box, inner has no area and the whole ellipse is filled.
  Rect inner{r.left + w, r.top + w, r.right - w, r.bottom - w};
  Rows(r, [&](int x, int y) {
    return InEllipse(r, x + 0.5, y + 0.5) && !(inner.Width() > 0 && inner.Height() > 0 && InEllipse(inner, x + 0.5, y + 0.5));
  }, span);
}

void FillPolygon(const std::vector<Point>& pts, const SpanFn& span) {
  if (pts.size() < 3) return;
  int y0 = pts[0].y, y1 = pts[0].y;
  for (const Point& p : pts) { y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
  std::vector<double> xs;
  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      // Corners have whole coordinates and cy ends in .5, so no corner lies on the row's middle.
      // Horizontal edges never pass the test, so the division is never by zero, and a closed
      // outline gives an even number of crossings.
      if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixels whose centre x+0.5 lies in [xs[i], xs[i+1]).
      const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
      // Crossings at 1.0 and 4.0 give pixels 1 to 3. A centre exactly on a crossing belongs to the
      // right side, so neighbouring shapes neither overlap nor leave a gap.
      const int x1 = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
      if (x1 > x0) span(x0, x1, y);
    }
  }
}

void OutlinePolygon(const std::vector<Point>& pts, int width, PenStyle style, const SpanFn& span) {
  // The modulo joins the last point to the first. The dot pattern starts anew on each side.
  for (std::size_t i = 0; i < pts.size(); ++i) StrokeLine(pts[i], pts[(i + 1) % pts.size()], width, style, span);
}

}  // namespace ui
