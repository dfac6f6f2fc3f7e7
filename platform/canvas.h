// A drawing surface in the program's own terms (no toolkit types).
//
// Coordinates are logical pixels; x grows to the right, y downwards. The
// surface keeps a current pen, brush, font, text colour, text background
// colour and background mode, as the program has always drawn. Defaults:
//   pen    black, 1 pixel, solid, round ends
//   brush  white, solid
//   font   the backend's default face, height 16, normal weight
//   text   black on an opaque white background, clipped to its rectangle
//
// Pixel rules every backend follows (the headless rasteriser and the Qt
// canvas agree on them):
//   - Fill and Rectangle cover left..right-1 by top..bottom-1.
//   - A 1-pixel line covers its start and leaves out its end point.
//   - A line of width w >= 2 is a stroke w pixels across with round ends of
//     radius w/2; on a vertical line at x it covers the columns
//     x - w/2 .. x - w/2 + w - 1 (likewise rows on a horizontal line).
//   - Rectangle strokes its outline with the pen along the rectangle's
//     inside edge for a 1-pixel pen and centred on left/top and
//     right-1/bottom-1 for wider pens, after filling with the brush.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace ui {

enum class PenStyle {
  Solid,
  Dot,   // 1-pixel dotted line: 3 pixels on, 3 off along the line
  Null,  // draws nothing
};

struct Pen {
  int width = 1;
  Color color{0, 0, 0};
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
  Color color{255, 255, 255};
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum FontWeight { kFontNormal = 400, kFontBold = 700 };

// height: the character cell height in pixels (ascent plus descent).
struct Font {
  std::string face;
  int height = 16;
  int weight = kFontNormal;
  friend bool operator==(const Font&, const Font&) = default;
};

// The program's Japanese gothic face; backends map it to an installed one.
inline constexpr const char* kGothicFace = "ＭＳ ゴシック";

// Text layout flags for DrawText (combine with |).
enum TextFlags : unsigned {
  kTextLeft = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextTop = 0x0,
  kTextVCenter = 0x4,   // with kTextSingleLine
  kTextBottom = 0x8,    // with kTextSingleLine
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,  // text may leave its rectangle
};

enum class BackgroundMode { Opaque, Transparent };

// Face of highlighted button parts, used for the palette and board faces.
inline constexpr Color kButtonHighlight{255, 255, 255};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Current drawing objects. Each setter returns the previous value so a
  // caller can put it back.
  Pen SetPen(const Pen& p) { Pen old = pen_; pen_ = p; return old; }
  Brush SetBrush(const Brush& b) { Brush old = brush_; brush_ = b; return old; }
  Font SetFont(const Font& f) { Font old = font_; font_ = f; return old; }
  Color SetTextColor(Color c) { Color old = text_color_; text_color_ = c; return old; }
  Color SetBackgroundColor(Color c) { Color old = bk_color_; bk_color_ = c; return old; }
  BackgroundMode SetBackgroundMode(BackgroundMode m) { BackgroundMode old = bk_mode_; bk_mode_ = m; return old; }
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }
  Color text_color() const { return text_color_; }
  Color background_color() const { return bk_color_; }
  BackgroundMode background_mode() const { return bk_mode_; }

  // Logical (0, 0) is drawn at device point origin (scroll offsets).
  void SetOrigin(Point origin) { origin_ = origin; }
  Point origin() const { return origin_; }

  // Clipping in logical coordinates; ClearClip draws everywhere again.
  void SetClip(const Rect& r) { clip_ = r; has_clip_ = true; ClipChanged(); }
  void ClearClip() { has_clip_ = false; ClipChanged(); }
  bool has_clip() const { return has_clip_; }
  const Rect& clip() const { return clip_; }

  // Pen position and lines with the current pen.
  void MoveTo(int x, int y) { pos_ = Point{x, y}; }
  void LineTo(int x, int y) { DoLine(pos_, Point{x, y}); pos_ = Point{x, y}; }
  void Line(int x1, int y1, int x2, int y2) { MoveTo(x1, y1); LineTo(x2, y2); }
  Point position() const { return pos_; }

  // Fills r with a colour, without the pen.
  virtual void Fill(const Rect& r, Color c) = 0;
  // Fills r with the current brush and outlines it with the current pen.
  virtual void Rectangle(const Rect& r) = 0;
  // The ellipse inside r, filled with the brush and outlined with the pen.
  virtual void Ellipse(const Rect& r) = 0;
  // A closed polygon, filled with the brush and outlined with the pen.
  virtual void Polygon(const std::vector<Point>& pts) = 0;
  // UTF-8 text laid out in r by flags, in the current font and colours.
  virtual void DrawText(const std::string& text, const Rect& r, unsigned flags) = 0;
  // Copies the part src of img onto dst, stretched when the sizes differ
  // (Image::Resampled). Pixels of the image with alpha 0 leave the surface
  // as it is (masked copy); partly transparent ones are blended.
  virtual void DrawImage(const Image& img, const Rect& dst, const Rect& src) = 0;
  // Unstretched copy with the image's upper-left corner at p.
  void DrawImage(const Image& img, Point p) { DrawImage(img, Rect{p.x, p.y, p.x + img.width(), p.y + img.height()}, Rect{0, 0, img.width(), img.height()}); }

 protected:
  virtual void DoLine(Point from, Point to) = 0;
  virtual void ClipChanged() {}

 private:
  Pen pen_;
  Brush brush_;
  Font font_;
  Color text_color_{0, 0, 0};
  Color bk_color_{255, 255, 255};
  BackgroundMode bk_mode_ = BackgroundMode::Opaque;
  Point origin_;
  Point pos_;
  Rect clip_;
  bool has_clip_ = false;
};

}  // namespace ui
