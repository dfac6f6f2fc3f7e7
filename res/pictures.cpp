// Pictures drawn with a small anti-aliased painter of our own: shapes are
// sampled 4 x 4 times per pixel and blended over a transparent image.
#include "res/pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace res {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A position in picture pixels with y growing downwards. Pixel (x, y) covers the square from x to
// x + 1 and y to y + 1, so its centre lies at x + 0.5, y + 0.5.
struct P {
  double x, y;
};
using Path = std::vector<P>;

// Colours handed to the painter are straight, but Painter::px_ keeps premultiplied values in this
// same type. The compiler cannot tell the two apart, so a value read from px_ must not be passed
// on as a colour.
struct Rgba {
  double r, g, b, a;  // 0..1, straight alpha
};

Rgba Col(int r, int g, int b, double a = 1.0) { return Rgba{r / 255.0, g / 255.0, b / 255.0, a}; }

// Clamping t keeps a gradient flat beyond its ends, so callers need not limit the position they
// pass. Alpha is mixed like the other channels.
Rgba Mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points along an elliptic arc; angles in degrees, 0 to the right, 90 down.
Path Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 24) {
  Path p;
  // Both ends are included, which gives n + 1 points. A full turn from 0 to 360 repeats its first
  // point and so closes the ring, as Stroke only connects neighbours. When a1 is below a0 the arc
  // runs the other way: the U goes from 180 to 0 and passes the bottom at 90.
  for (int i = 0; i <= n; ++i) {
    const double a = (a0 + (a1 - a0) * i / n) * kPi / 180.0;
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}

// A quadratic curve; the control point is the middle argument and the end point the last. At t =
// 0.5 the weights are 1/4, 1/2 and 1/4, so the stem of the 7 passes x = 3.9 + 5.7 + 2.65 = 12.25.
Path Bezier(P a, P c, P b, int n = 16) {
  Path p;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    p.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
  return p;
}

// Strings the parts together into one path, so a stroke also draws a straight line from the end of
// one part to the start of the next. The slanting line of the 2 exists only through this: its arc
// ends at the right, and the next part starts at the lower left.
Path Join(std::initializer_list<Path> parts) {
  Path p;
  for (const Path& q : parts) p.insert(p.end(), q.begin(), q.end());
  return p;
}

// Scales about the origin first and shifts afterwards, so dx and dy are in picture pixels. Only
// positions are scaled; a smaller glyph needs a thinner stroke width from its caller.
Path Map(const Path& p, double sx, double sy, double dx, double dy) {
  Path q;
  for (const P& a : p) q.push_back({a.x * sx + dx, a.y * sy + dy});
  return q;
}

// Squared distance from p to the segment a-b; leaving out the root keeps the many calls cheap.
// Clamping t makes points beyond an end measure to that end: for p = (3, 4) and the segment (0,
// 0)-(2, 0), t is 1.5, becomes 1, and the result is 1 + 16 = 17. A segment of zero length counts
// as the point a.
double SegDist2(P p, P a, P b) {
  const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = p.x - a.x - t * vx, qy = p.y - a.y - t * vy;
  return qx * qx + qy * qy;
}

// Even-odd test: each edge crossed to the right of p flips the answer. The edge from the last
// point to the first is included, so callers need not close the polygon. Comparing with > on both
// ends counts a shared corner once and skips level edges, which also keeps the divisor from being
// zero. With no points the loop does not run and the answer is false.
bool InPolygon(const Path& poly, P p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P& a = poly[i];
    const P& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Collects shapes on a transparent canvas, each call blending over what is already there, so the
// order of calls is the stacking order. The shape methods all end in Shape, which decides coverage
// and passes it to Over; ToImage converts the result once drawing is done.
class Painter {
 public:
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

  using Inside = std::function<bool(P)>;
  using Shade = std::function<Rgba(P)>;
  // For a pixel centre: -1 surely outside, 1 surely inside, 0 sample it.
  using Classify = std::function<int(P)>;

  // Blends the shape given by inside over the box (x0, y0)-(x1, y1).
  void Shape(double x0, double y0, double x1, double y1, const Inside& inside, const Shade& shade,
             const Classify& classify = nullptr) {
    constexpr int S = 4;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    // The upper limits are exclusive and the box is clipped to the canvas, so shapes may reach
    // outside it. For x0 = 2.5 and x1 = 4.2 the columns are 2 to 5; the spare column costs time
    // but its samples simply miss.
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        int hits = 0;
        // Without a classifier every pixel of the box is sampled 16 times. With one, only the
        // pixels near an edge are, so a classifier may answer 1 or -1 only when all 16 samples
        // would agree; a wrong answer shows as a jagged edge.
        const int k = classify ? classify(P{x + 0.5, y + 0.5}) : 0;
        if (k < 0) continue;
        if (k > 0) hits = S * S;
        else
          for (int sy = 0; sy < S; ++sy)
            for (int sx = 0; sx < S; ++sx)
              if (inside(P{x + (sx + 0.5) / S, y + (sy + 0.5) / S})) ++hits;
        if (hits == 0) continue;
        // The colour is taken once, at the pixel's centre, and coverage only scales its alpha: an
        // opaque colour with 4 of 16 samples inside is blended at 0.25.
        const Rgba c = shade(P{x + 0.5, y + 0.5});
        Over(x, y, c, c.a * hits / (S * S));
      }
  }

  // Covers all points within half the width of the path, which gives round ends and joints. Taking
  // the nearest segment means a path that crosses itself is still blended once, even in a
  // translucent colour, whereas two separate calls darken where they overlap.
  void Stroke(const Path& path, double width, const Shade& shade) {
    if (path.empty()) return;
    const double r = width / 2, r2 = r * r;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const P& p : path) {
      x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    auto dist2 = [&](P p) {
      // Starting from the first point alone lets a path of one point draw a round dot, as under
      // the exclamation mark, where the loop below has no segment to visit.
      double d = SegDist2(p, path[0], path[0]);
      for (std::size_t i = 0; i + 1 < path.size(); ++i) d = std::min(d, SegDist2(p, path[i], path[i + 1]));
      return d;
    };
    // A pixel lies wholly inside or outside when its centre is farther than
    // half its diagonal from the stroke's edge.
    const double outer = (r + 0.71) * (r + 0.71), inner = r > 0.71 ? (r - 0.71) * (r - 0.71) : -1.0;
    Shape(x0 - r - 1, y0 - r - 1, x1 + r + 1, y1 + r + 1, [&](P p) { return dist2(p) <= r2; }, shade,
          [&](P p) {
            const double d = dist2(p);
            return d > outer ? -1 : (d < inner ? 1 : 0);
          });
  }
  void Stroke(const Path& path, double width, Rgba c) { Stroke(path, width, [c](P) { return c; }); }

  // The outline is closed by InPolygon. There is no classifier, so the cost grows with the whole
  // bounding box. An empty polygon leaves the box inverted and draws nothing.
  void Fill(const Path& poly, const Shade& shade) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const P& p : poly) {
      x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    Shape(x0, y0, x1, y1, [&](P p) { return InPolygon(poly, p); }, shade);
  }
  void Fill(const Path& poly, Rgba c) { Fill(poly, [c](P) { return c; }); }

  void Ellipse(double cx, double cy, double rx, double ry, const Shade& shade) {
    // Turns a margin of 0.75 pixel into units of the radius, where the edge lies at 1. The smaller
    // radius gives the wider margin, so flat ellipses are still sampled at their edge. For a
    // radius of 38 the band is about 0.98 to 1.02. Both radii must be above zero.
    const double m = 0.75 / std::min(rx, ry);
    Shape(cx - rx, cy - ry, cx + rx, cy + ry, [=](P p) {
      const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
      return dx * dx + dy * dy <= 1.0;
    }, shade, [=](P p) {
      const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry, q = std::sqrt(dx * dx + dy * dy);
      return q < 1 - m ? 1 : (q > 1 + m ? -1 : 0);
    });
  }
  void Ellipse(double cx, double cy, double rx, double ry, Rgba c) { Ellipse(cx, cy, rx, ry, [c](P) { return c; }); }

  void RoundRect(double x0, double y0, double x1, double y1, double rad, const Shade& shade) {
    // Distance from p to the rectangle shrunk by rad on each side; the shape is all that lies
    // within rad of it, which rounds the corners. The radius must not exceed half of either side,
    // since std::clamp needs its lower bound not above its upper one.
    auto core = [=](P p) {
      const double cx = std::clamp(p.x, x0 + rad, x1 - rad), cy = std::clamp(p.y, y0 + rad, y1 - rad);
      return std::sqrt((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy));
    };
    Shape(x0, y0, x1, y1, [=](P p) {
      if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return false;
      return core(p) <= rad;
    }, shade, [=](P p) {
      if (p.x < x0 - 1 || p.x > x1 + 1 || p.y < y0 - 1 || p.y > y1 + 1) return -1;
      const double d = core(p);
      const bool deep = p.x > x0 + 0.75 && p.x < x1 - 0.75 && p.y > y0 + 0.75 && p.y < y1 - 0.75;
      return (deep && d < rad - 0.75) ? 1 : (d > rad + 0.75 ? -1 : 0);
    });
  }
  void RoundRect(double x0, double y0, double x1, double y1, double rad, Rgba c) {
    RoundRect(x0, y0, x1, y1, rad, [c](P) { return c; });
  }

  ui::Image ToImage() const {
    ui::Image img(w_, h_, 0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Rgba& c = px_[static_cast<std::size_t>(y) * w_ + x];
        // Pixels nothing was drawn on keep the 0 the image was filled with, and are skipped
        // because the next step divides by alpha. That division undoes the premultiplying: a
        // stored red of 0.25 at alpha 0.5 becomes 0.5 and is written as 128.
        if (c.a <= 0) continue;
        auto ch = [&](double v) { return static_cast<int>(std::lround(std::clamp(v / c.a, 0.0, 1.0) * 255)); };
        img.set_pixel(x, y, ui::Argb(ui::Rgb(ch(c.r), ch(c.g), ch(c.b)), static_cast<int>(std::lround(c.a * 255))));
      }
    return img;
  }

 private:
  // Premultiplied source-over.
  void Over(int x, int y, Rgba c, double a) {
    // The parameter a already combines the colour's own alpha with the coverage, so c.a is not
    // used here. Two layers of 0.5 add up to 0.5 + 0.5 * 0.5 = 0.75.
    Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
  }

  int w_, h_;
  std::vector<Rgba> px_;  // premultiplied
};

// ---- digits, drawn in a 23 x 23 box ----

std::vector<Path> DigitStrokes(int v) {
  // Each inner path is one pen stroke. In the 3, the upper arc ends at 450 degrees, its lowest
  // point (11.3, 11.7), and the lower arc starts at its top (11.3, 11.2), so the join is a tiny
  // step at the waist. Values outside 0 to 9 give no strokes.
  switch (v) {
    case 0: return {Arc(11.5, 11.75, 5.3, 8.0, 0, 360, 48)};
    case 1: return {{{8.2, 6.4}, {12.6, 3.4}, {12.6, 20.2}}, {{8.6, 20.2}, {16.6, 20.2}}};
    case 2: return {Join({Arc(11.5, 8.0, 5.2, 4.6, 195, 378, 24), Path{{6.3, 20.2}, {17.2, 20.2}}})};
    case 3: return {Join({Arc(11.3, 7.6, 4.7, 4.1, 205, 450, 24), Arc(11.3, 15.7, 5.4, 4.5, 270, 520, 24)})};
    case 4: return {{{14.6, 20.4}, {14.6, 3.4}, {5.4, 15.0}, {18.2, 15.0}}};
    case 5: return {Join({Path{{16.6, 3.6}, {8.3, 3.6}, {7.4, 11.0}}, Arc(11.5, 15.0, 5.4, 5.0, -128, 150, 28)})};
    case 6: return {Bezier({15.8, 4.2}, {7.2, 4.0}, {6.6, 14.6}), Arc(11.7, 15.1, 5.1, 4.9, 0, 360, 40)};
    case 7: return {{{5.8, 3.6}, {17.2, 3.6}, {15.6, 6.8}}, Bezier({15.6, 6.8}, {11.4, 12.6}, {10.6, 20.4})};
    case 8: return {Arc(11.5, 7.7, 4.3, 4.1, 0, 360, 36), Arc(11.5, 15.6, 5.3, 4.6, 0, 360, 40)};
    case 9: return {Arc(11.3, 8.0, 5.1, 4.9, 0, 360, 40), Bezier({16.4, 8.0}, {16.6, 19.4}, {7.4, 19.4})};
    default: return {};
  }
}

void DrawDigit(Painter& pt, int v, double x, double y, double scale, double width, Rgba c) {
  for (const Path& s : DigitStrokes(v)) pt.Stroke(Map(s, scale, scale, x, y), width, c);
}

// ---- letters for the pictures: capitals 14 high ----

std::vector<Path> Letter(char ch) {
  switch (ch) {
    case 'N': return {{{0, 14}, {0, 0}, {10, 14}, {10, 0}}};
    case 'U': return {Join({Path{{0, 0}, {0, 9}}, Arc(5, 9, 5, 5, 180, 0, 16), Path{{10, 9}, {10, 0}}})};
    case 'M': return {{{0, 14}, {0, 0}, {6, 10}, {12, 0}, {12, 14}}};
    case 'B': return {Join({Path{{0, 7}, {0, 0}, {5.5, 0}}, Arc(5.5, 3.5, 3.5, 3.5, -90, 90, 12), Path{{0, 7}, {6, 7}},
                            Arc(6, 10.5, 3.8, 3.5, -90, 90, 12), Path{{0, 14}, {0, 7}}})};
    case 'E': return {{{10, 0}, {0, 0}, {0, 14}, {10, 14}}, {{0, 7}, {8, 7}}};
    case 'R': return {Join({Path{{0, 14}, {0, 0}, {6, 0}}, Arc(6, 3.5, 3.8, 3.5, -90, 90, 12), Path{{0, 7}}}), {{5, 7}, {10, 14}}};
    case 'P': return {Join({Path{{0, 14}, {0, 0}, {6, 0}}, Arc(6, 3.6, 3.8, 3.6, -90, 90, 12), Path{{0, 7.2}}})};
    case 'L': return {{{0, 0}, {0, 14}, {9, 14}}};
    case 'A': return {{{0, 14}, {5.5, 0}, {11, 14}}, {{2.3, 9}, {8.7, 9}}};
    case 'C': return {Arc(6.5, 7, 6.5, 7, -40, -320, 28)};
    case 'O': return {Arc(6.5, 7, 6.5, 7, 0, 360, 36)};
    case 'D': return {Join({Path{{0, 0}, {0, 14}, {4, 14}}, Arc(4, 7, 7, 7, 90, -90, 20), Path{{0, 0}}})};
    case 'I': return {{{0, 0}, {0, 14}}};
    case '!': return {{{0, 0}, {0, 9}}, {{0, 13.6}}};
    default: return {};
  }
}

double LetterWidth(char ch) {
  switch (ch) {
    case 'M': return 12;
    case 'A': case 'C': case 'O': return 11.5;
    case 'D': return 11;
    case 'I': case '!': return 0;
    case ' ': return 6;
    default: return 10;
  }
}

// Width of a word at the given scale and letter spacing.
double WordWidth(const char* s, double scale, double gap) {
  // Each letter adds a gap and the last one is taken off again. "NUMBER PLACE" has letter widths
  // of 121 and 11 inner gaps of 3, so at scale 0.78 it is 154 * 0.78 = 120.12 wide.
  double w = 0;
  for (const char* p = s; *p; ++p) w += (LetterWidth(*p) + gap) * scale;
  return w - gap * scale;
}

void DrawWord(Painter& pt, const char* s, double x, double y, double scale, double gap, double width,
              const Painter::Shade& c) {
  for (const char* p = s; *p; ++p) {
    for (const Path& stroke : Letter(*p)) pt.Stroke(Map(stroke, scale, scale, x, y), width, c);
    // This advance has to stay the same as in WordWidth, or centred words drift to one side.
    x += (LetterWidth(*p) + gap) * scale;
  }
}

// ---- the program's name in katakana, each character in a 40 x 40 box ----

std::vector<Path> NameStrokes(int k) {
  switch (k) {
    case 0:  // na
      return {{{4, 14}, {36, 14}}, Join({Path{{22, 3}, {22, 22}}, Bezier({22, 22}, {21.5, 33}, {9, 37.5})})};
    case 1:  // n
      return {{{7, 8}, {14.5, 14}}, Bezier({7.5, 35}, {27, 30}, {35, 9})};
    case 2:  // pu
      return {Join({Path{{5, 10}, {29, 10}}, Bezier({29, 10}, {28.5, 29}, {11, 37.5})})};
    case 3:  // re
      return {Join({Path{{11, 4}, {11, 35}}, Bezier({11, 35}, {25, 32}, {35, 16})})};
    default:
      return {};
  }
}

Rgba VGrad(P p, double y0, double y1, Rgba top, Rgba bottom) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); }

// A five-pointed star.
Path Star(double cx, double cy, double r1, double r2, double rot = -90) {
  Path p;
  for (int i = 0; i < 10; ++i) {
    // Outer and inner radius alternate every 36 degrees, beginning with an outer tip; the default
    // rotation of -90 points that tip upwards.
    const double r = i % 2 ? r2 : r1, a = (rot + 36.0 * i) * kPi / 180.0;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// A four-pointed sparkle.
void Sparkle(Painter& pt, double cx, double cy, double r, Rgba c) {
  pt.Fill({{cx, cy - r}, {cx + r * 0.22, cy - r * 0.22}, {cx + r, cy}, {cx + r * 0.22, cy + r * 0.22}, {cx, cy + r},
           {cx - r * 0.22, cy + r * 0.22}, {cx - r, cy}, {cx - r * 0.22, cy - r * 0.22}},
          c);
}

// Deterministic pseudo-random numbers for confetti.
struct Lcg {
  unsigned s;
  double Next() {
    // The product wraps at 32 bits by design. The result uses bits 8 to 23, because the lowest
    // bits of such a generator repeat after a short cycle, and it can reach both 0 and 1.
    s = s * 1103515245u + 12345u;
    return ((s >> 8) & 0xFFFF) / 65535.0;
  }
};

ui::Image DrawDigitStrip() {
  Painter pt(250, 50);
  const Rgba entry = Col(255, 0, 0), given = Col(0, 0, 255);
  // The digit v starts at kDigitPitch * v in both rows: red with the thinner pen at the top, blue
  // with the heavier pen from kGivenRow down. Whatever falls outside the 250 x 50 canvas is
  // clipped.
  for (int v = 0; v <= 9; ++v) {
    DrawDigit(pt, v, kDigitPitch * v, 0, 1.0, 2.7, entry);
    DrawDigit(pt, v, kDigitPitch * v, kGivenRow, 1.0, 3.3, given);
  }
  return pt.ToImage();
}

ui::Image DrawLogo() {
  const int W = 296, H = 150;
  Painter pt(W, H);
  // Soft shadow, panel with a gentle gradient and a frame.
  pt.RoundRect(8, 9, W - 2, H - 1, 20, Col(0, 0, 0, 0.18));
  pt.RoundRect(3, 3, W - 7, H - 7, 20, Col(46, 110, 52));
  pt.RoundRect(6, 6, W - 10, H - 10, 17,
               [](P p) { return VGrad(p, 6, 140, Col(255, 253, 238), Col(214, 238, 190)); });

  // A small board: 3 x 3 cells with a few values.
  const double gx = 22, gy = 28, cs = 30;
  pt.RoundRect(gx - 3, gy - 3, gx + 3 * cs + 3, gy + 3 * cs + 3, 4, Col(46, 110, 52));
  pt.RoundRect(gx, gy, gx + 3 * cs, gy + 3 * cs, 1, Col(255, 255, 255));
  // Tints the middle cell of the bottom row, which is index 7 below, the one digit drawn in red.
  // Moving that digit means moving this tint as well.
  pt.RoundRect(gx + cs + 1, gy + 2 * cs + 1, gx + 2 * cs - 1, gy + 3 * cs - 1, 1, Col(200, 255, 200));
  for (int i = 1; i < 3; ++i) {
    pt.Stroke({{gx + i * cs, gy}, {gx + i * cs, gy + 3 * cs}}, 1.2, Col(120, 140, 120));
    pt.Stroke({{gx, gy + i * cs}, {gx + 3 * cs, gy + i * cs}}, 1.2, Col(120, 140, 120));
  }
  const int values[9] = {5, 0, 3, 0, 9, 0, 1, 7, 0};
  for (int i = 0; i < 9; ++i) {
    // 0 marks an empty cell. Otherwise i % 3 is the column and i / 3 the row: index 7 is column 1,
    // row 2, so its digit box starts at (54.5, 91.2).
    if (!values[i]) continue;
    const bool entry = i == 7;
    DrawDigit(pt, values[i], gx + (i % 3) * cs + 2.5, gy + (i / 3) * cs + 3.2, 1.08, entry ? 2.8 : 3.3,
              entry ? Col(230, 20, 20) : Col(20, 40, 220));
  }
  // A pencil mark in an empty cell.
  DrawDigit(pt, 4, gx + 1 * cs + 2, gy + 1, 0.45, 1.3, Col(60, 60, 60));
  DrawDigit(pt, 8, gx + 1 * cs + 16, gy + 1, 0.45, 1.3, Col(60, 60, 60));

  // The name, with a soft shadow under the strokes.
  const double nx = 125, ny = 30, step = 39.5;
  for (int k = 0; k < 4; ++k)
    for (const Path& s : NameStrokes(k)) pt.Stroke(Map(s, 1.0, 1.0, nx + k * step + 1.5, ny + 2), 6.0, Col(0, 60, 0, 0.25));
  // A second pass over the characters, after all the shadows: their boxes are 40 wide but only
  // 39.5 apart, and in a single pass a shadow could fall on the finished stroke of its left
  // neighbour.
  for (int k = 0; k < 4; ++k)
    for (const Path& s : NameStrokes(k))
      pt.Stroke(Map(s, 1.0, 1.0, nx + k * step, ny), 5.6, [](P p) { return VGrad(p, 30, 70, Col(40, 130, 50), Col(20, 80, 30)); });
  // The handakuten of "pu".
  pt.Stroke(Arc(nx + 2 * step + 34.5, ny + 6, 3.6, 3.6, 0, 360, 24), 2.2, Col(20, 90, 35));

  const double sc = 0.78, gap = 3;
  // The measured width centres the word in the 160 pixels from x = 128: (160 - 120.12) / 2 puts
  // its start near 147.9. Scale and gap must be the same for measuring and drawing.
  const double ww = WordWidth("NUMBER PLACE", sc, gap);
  DrawWord(pt, "NUMBER PLACE", 128 + (160 - ww) / 2, 88, sc, gap, 1.8, [](P) { return Col(70, 120, 70); });
  pt.Stroke({{134, 108}, {282, 108}}, 1.2, Col(120, 170, 110));
  // Three little stars under the line.
  for (int i = 0; i < 3; ++i) pt.Fill(Star(186 + i * 22, 121, 6.5, 2.8), Col(240, 180, 40));
  return pt.ToImage();
}

ui::Image DrawCompletionTile() {
  const int S = 128;
  Painter pt(S, S);
  pt.RoundRect(2, 2, S - 2, S - 2, 18, Col(30, 90, 160));
  pt.RoundRect(5, 5, S - 5, S - 5, 15, [](P p) { return VGrad(p, 5, 123, Col(120, 200, 255), Col(40, 120, 210)); });
  // Rays behind the medal.
  for (int i = 0; i < 12; ++i) {
    // Twelve wedges start 30 degrees apart and are 12 degrees wide. Their radius of 80 passes the
    // canvas edge in places, where Shape cuts them off.
    const double a0 = (i * 30.0) * kPi / 180.0, a1 = (i * 30.0 + 12.0) * kPi / 180.0;
    pt.Fill({{64, 60}, {64 + 80 * std::cos(a0), 60 + 80 * std::sin(a0)}, {64 + 80 * std::cos(a1), 60 + 80 * std::sin(a1)}},
            Col(255, 255, 255, 0.12));
  }
  pt.RoundRect(5, 5, S - 5, S - 5, 15, Col(0, 0, 0, 0));
  // Ribbon tails.
  pt.Fill({{46, 78}, {36, 118}, {48, 110}, {56, 120}, {62, 84}}, Col(200, 40, 60));
  pt.Fill({{82, 78}, {92, 118}, {80, 110}, {72, 120}, {66, 84}}, Col(170, 30, 50));
  // The medal.
  pt.Ellipse(64, 58, 38, 38, Col(150, 100, 10));
  // The gradient limits are the top and bottom of this disc, 58 - 35 and 58 + 35; the inner disc
  // does the same with 33 and 83. Change them together with the centre or radius.
  pt.Ellipse(64, 58, 35, 35, [](P p) { return VGrad(p, 23, 93, Col(255, 236, 140), Col(225, 160, 30)); });
  pt.Ellipse(64, 58, 27, 27, Col(200, 135, 20));
  pt.Ellipse(64, 58, 25, 25, [](P p) { return VGrad(p, 33, 83, Col(255, 226, 110), Col(240, 180, 40)); });
  // A check mark on the medal.
  pt.Stroke({{50, 59}, {60, 69}, {80, 46}}, 9.0, Col(120, 70, 0, 0.35));
  pt.Stroke({{49, 57}, {59, 67}, {79, 44}}, 7.0, Col(255, 255, 255));
  Sparkle(pt, 22, 24, 9, Col(255, 255, 255, 0.9));
  Sparkle(pt, 106, 30, 6, Col(255, 255, 255, 0.85));
  Sparkle(pt, 104, 98, 5, Col(255, 255, 255, 0.8));
  return pt.ToImage();
}

// Only 1 selects the record picture with the trophy; any other value gives the one with the
// finished board. Panel and confetti come first, so the trophy or board covers the confetti behind
// it.
ui::Image DrawCompletionPicture(int which) {
  const int W = 231, H = 107;
  Painter pt(W, H);
  const bool record = which == 1;
  const Rgba top = record ? Col(90, 50, 170) : Col(255, 170, 40);
  const Rgba bottom = record ? Col(30, 40, 120) : Col(235, 80, 40);
  pt.RoundRect(1, 1, W - 1, H - 1, 14, record ? Col(240, 200, 80) : Col(160, 50, 20));
  pt.RoundRect(4, 4, W - 4, H - 4, 11, [=](P p) { return VGrad(p, 4, 103, top, bottom); });
  // Confetti.
  Lcg rnd{record ? 77u : 19u};
  const Rgba colours[5] = {Col(255, 255, 255), Col(255, 230, 80), Col(120, 220, 255), Col(150, 255, 150), Col(255, 140, 200)};
  for (int i = 0; i < 46; ++i) {
    // The two declarations are evaluated in order, so x always takes the first number and y the
    // second. Dashes draw a third one for their angle, so changing which pieces are dashes moves
    // the confetti that follows.
    const double x = 10 + rnd.Next() * (W - 20), y = 8 + rnd.Next() * (H - 16);
    const Rgba c = colours[i % 5];
    if (i % 3 == 0) {
      pt.Ellipse(x, y, 1.8, 1.8, Rgba{c.r, c.g, c.b, 0.8});
    } else {
      const double a = rnd.Next() * kPi, l = 3.2;
      pt.Stroke({{x - l * std::cos(a), y - l * std::sin(a)}, {x + l * std::cos(a), y + l * std::sin(a)}}, 2.0,
                Rgba{c.r, c.g, c.b, 0.75});
    }
  }
  double textLeft = 0;
  if (record) {
    // A trophy on the left.
    const double cx = 46;
    pt.Fill({{cx - 12, 88}, {cx + 12, 88}, {cx + 14, 95}, {cx - 14, 95}}, Col(120, 70, 10));
    pt.Fill({{cx - 4, 64}, {cx + 4, 64}, {cx + 6, 88}, {cx - 6, 88}}, Col(210, 150, 30));
    pt.Stroke(Arc(cx - 20, 38, 8, 10, 90, 270, 20), 4.0, Col(230, 170, 40));
    pt.Stroke(Arc(cx + 20, 38, 8, 10, -90, 90, 20), 4.0, Col(230, 170, 40));
    // The cup is a straight rim joined to the lower half of an ellipse. The arc runs from the
    // right side (68, 40) through the bottom to (24, 40), continuing in the rim's direction so
    // that the outline does not cross itself.
    pt.Fill(Join({Path{{cx - 22, 22}, {cx + 22, 22}}, Arc(cx, 40, 22, 26, 0, 180, 24)}),
            [](P p) { return Mix(Col(255, 240, 150), Col(220, 150, 20), (p.x - 24) / 44); });
    pt.Fill(Star(cx, 40, 9, 4), Col(255, 255, 255, 0.9));
    textLeft = 80;
  } else {
    // A finished little board on the left.
    const double gx = 18, gy = 22, cs = 21;
    pt.RoundRect(gx - 3, gy - 3, gx + 3 * cs + 3, gy + 3 * cs + 3, 4, Col(120, 40, 10));
    pt.RoundRect(gx, gy, gx + 3 * cs, gy + 3 * cs, 1, Col(255, 255, 255));
    for (int i = 1; i < 3; ++i) {
      pt.Stroke({{gx + i * cs, gy}, {gx + i * cs, gy + 3 * cs}}, 1.0, Col(150, 150, 150));
      pt.Stroke({{gx, gy + i * cs}, {gx + 3 * cs, gy + i * cs}}, 1.0, Col(150, 150, 150));
    }
    // Uses each digit from 1 to 9 once, so the board reads as complete. Colours alternate by
    // index, blue on even and red on odd.
    const int values[9] = {2, 7, 6, 9, 5, 1, 4, 3, 8};
    for (int i = 0; i < 9; ++i)
      DrawDigit(pt, values[i], gx + (i % 3) * cs + 1.5, gy + (i / 3) * cs + 1.2, 0.78, 2.2,
                i % 2 ? Col(230, 20, 20) : Col(20, 40, 220));
    pt.Stroke({{gx + 14, gy + 34}, {gx + 28, gy + 50}, {gx + 58, gy + 8}}, 7.0, Col(40, 170, 60, 0.9));
    textLeft = 90;
  }
  // The lettering (おめでとう over the line of the kind) is set in the
  // dialog's own font over the space right of textLeft.
  (void)textLeft;
  Sparkle(pt, W - 18, 18, 7, Col(255, 255, 255, 0.9));
  Sparkle(pt, textLeft + 6, 86, 5, Col(255, 255, 255, 0.8));
  return pt.ToImage();
}

}  // namespace

// Each picture is drawn once per process; callers get copies.
ui::Image MakeDigitStrip() {
  static const ui::Image img = DrawDigitStrip();
  return img;
}

ui::Image MakeLogo() {
  static const ui::Image img = DrawLogo();
  return img;
}

ui::Image MakeCompletionTile() {
  static const ui::Image img = DrawCompletionTile();
  return img;
}

ui::Image MakeCompletionPicture(int which) {
  // The first call draws both pictures, whichever is asked for. The index maps every value except
  // 1 to 0, in line with the test in DrawCompletionPicture, so no argument can reach outside the
  // array.
  static const ui::Image imgs[2] = {DrawCompletionPicture(0), DrawCompletionPicture(1)};
  return imgs[which == 1 ? 1 : 0];
}

}  // namespace res
