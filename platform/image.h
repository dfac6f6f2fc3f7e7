// Pictures made by the program: plain 32-bit pixel images with alpha.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// One colour, 8 bits per channel.
struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color Rgb(int r, int g, int b) {
  return Color{static_cast<std::uint8_t>(r & 255), static_cast<std::uint8_t>(g & 255),
               static_cast<std::uint8_t>(b & 255)};
}

struct Point {
  int x = 0, y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int width = 0, height = 0;
  friend constexpr bool operator==(Size, Size) = default;
};

// A rectangle of pixels: left and top inside, right and bottom just outside.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr bool Contains(const Rect& o) const {
    return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
  }
  constexpr Rect Offset(int dx, int dy) const { return Rect{left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect Intersect(const Rect& o) const {
    Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
           bottom < o.bottom ? bottom : o.bottom};
    if (r.Empty()) return Rect{};
    return r;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Pixels as 0xAARRGGBB, not premultiplied, row by row from the top.
class Image {
 public:
  Image() = default;
  Image(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  std::uint32_t pixel(int x, int y) const { return px_[static_cast<std::size_t>(y) * width_ + x]; }
  void set_pixel(int x, int y, std::uint32_t argb) { px_[static_cast<std::size_t>(y) * width_ + x] = argb; }
  Color color(int x, int y) const;
  int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }
  const std::vector<std::uint32_t>& pixels() const { return px_; }
  std::vector<std::uint32_t>& pixels() { return px_; }

  // The part src of this image resampled to size w x h. Enlarging and
  // reducing both average the covered source area (alpha-weighted), so a
  // stretched glyph keeps smooth edges. Both canvases use it.
  Image Resampled(const Rect& src, int w, int h) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> px_;
};

constexpr std::uint32_t Argb(Color c, int a = 255) {
  return (static_cast<std::uint32_t>(a & 255) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
         (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// Writes a binary PPM (P6) of the image over white; false when the file
// cannot be written. For looking at pictures made in tests.
bool WritePpm(const Image& img, const char* path);

}  // namespace ui
