/*
 * Stores pixels in one row-by-row vector, resamples parts of an image by exact area averaging in
 * integers, and writes an image to a PPM file blended over white.
 */
#include "platform/image.h"

#include <cstdio>

namespace ui {

// Negative sizes become 0. px_ is declared last, so it is sized from the clamped members.
Image::Image(int width, int height, std::uint32_t fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      px_(static_cast<std::size_t>(width_) * height_, fill) {}

Color Image::color(int x, int y) const {
  std::uint32_t p = pixel(x, y);
  return Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

Image Image::Resampled(const Rect& src, int w, int h) const {
  Image out(w, h, 0);
  const int sw = src.Width(), sh = src.Height();
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return out;
  // Destination pixel i spans [i*sw, (i+1)*sw) and source pixel k spans
  // [k*w, (k+1)*w) on a common integer axis; weights are the overlaps.
  for (int j = 0; j < h; ++j) {
    // Reducing 3 pixels to 2, destination pixel 0 spans [0, 3) and the sources [0, 2) and [2, 4),
    // giving weights 2 and 1.
    const long long y0 = static_cast<long long>(j) * sh, y1 = y0 + sh;
    for (int i = 0; i < w; ++i) {
      const long long x0 = static_cast<long long>(i) * sw, x1 = x0 + sw;
      long long sa = 0, sr = 0, sg = 0, sb = 0, area = 0;
      for (long long ky = y0 / h; ky * h < y1; ++ky) {
        const long long oy = (y1 < (ky + 1) * h ? y1 : (ky + 1) * h) - (y0 > ky * h ? y0 : ky * h);
        const int sy = src.top + static_cast<int>(ky);
        for (long long kx = x0 / w; kx * w < x1; ++kx) {
          const long long ox = (x1 < (kx + 1) * w ? x1 : (kx + 1) * w) - (x0 > kx * w ? x0 : kx * w);
          const int sx = src.left + static_cast<int>(kx);
          const long long ov = ox * oy;
          area += ov;
          // The area is already counted, so parts of src outside the image act as transparent and
          // fade the edge.
          if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
          const std::uint32_t p = pixel(sx, sy);
          const long long a = p >> 24;
          const long long wa = a * ov;
          sa += wa;
          sr += wa * ((p >> 16) & 255);
          sg += wa * ((p >> 8) & 255);
          sb += wa * (p & 255);
        }
      }
      if (area == 0 || sa == 0) continue;
      // Alpha is averaged over the area, colours over the alpha sum, so transparent pixels don't
      // tint the result: half opaque red, half transparent gives alpha 128 and red still 255.
      const std::uint32_t a = static_cast<std::uint32_t>((sa + area / 2) / area);
      const std::uint32_t r = static_cast<std::uint32_t>((sr + sa / 2) / sa);
      const std::uint32_t g = static_cast<std::uint32_t>((sg + sa / 2) / sa);
      const std::uint32_t b = static_cast<std::uint32_t>((sb + sa / 2) / sa);
      out.set_pixel(i, j, (a << 24) | (r << 16) | (g << 8) | b);
    }
  }
  return out;
}

bool WritePpm(const Image& img, const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", img.width(), img.height());
  std::vector<unsigned char> row(static_cast<std::size_t>(img.width()) * 3);
  bool ok = true;
  for (int y = 0; y < img.height() && ok; ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const std::uint32_t p = img.pixel(x, y);
      const unsigned a = p >> 24;
      for (int c = 0; c < 3; ++c) {
        const unsigned v = (p >> (16 - 8 * c)) & 255;
        row[static_cast<std::size_t>(x) * 3 + c] = static_cast<unsigned char>((v * a + 255 * (255 - a) + 127) / 255);
      }
    }
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  // fclose comes first so that the file is closed even after a failed write; it also reports
  // errors in flushing buffered data.
  return std::fclose(f) == 0 && ok;
}

}  // namespace ui
