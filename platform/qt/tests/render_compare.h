// Comparing a Qt rendering with the headless rasteriser of the same drawing.
#pragma once

#include <QApplication>
#include <QImage>

#include <cstdlib>

#include "platform/headless/recording_canvas.h"
#include "platform/qt/qt_canvas.h"

namespace qtcmp {

inline void EnsureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

struct Diff {
  int mismatched = 0;   // pixels outside text whose colour differs beyond blending
  int compared = 0;
};

// Pixels outside the text rectangles must agree (within a small colour
// tolerance, for the rounding of blended image edges).
inline Diff CompareOutsideText(const QImage& qt, const ui::RecordingCanvas& rec, int tolerance = 3) {
  Diff d;
  const ui::Image& r = rec.raster();
  const QImage q = qt.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < r.height() && y < q.height(); ++y)
    for (int x = 0; x < r.width() && x < q.width(); ++x) {
      if (rec.IsTextPixel(x, y)) continue;
      ++d.compared;
      const QRgb a = q.pixel(x, y);
      const ui::Color b = r.color(x, y);
      if (std::abs(qRed(a) - b.r) > tolerance || std::abs(qGreen(a) - b.g) > tolerance ||
          std::abs(qBlue(a) - b.b) > tolerance)
        ++d.mismatched;
    }
  return d;
}

// Pixels of the Qt image inside r that are close to colour c.
inline int CountColour(const QImage& qt, const ui::Rect& r, ui::Color c, int tolerance = 60) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const QRgb a = qt.pixel(x, y);
      if (std::abs(qRed(a) - c.r) <= tolerance && std::abs(qGreen(a) - c.g) <= tolerance &&
          std::abs(qBlue(a) - c.b) <= tolerance)
        ++n;
    }
  return n;
}

}  // namespace qtcmp
