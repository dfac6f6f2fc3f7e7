// The canvas over a QPainter: a QImage, the window's backing image or a printer.
#pragma once

#include <memory>

#include <QImage>
#include <QPainter>

#include "platform/canvas.h"

namespace ui {

// Maps the program's font faces to installed ones ("ＭＳ ゴシック" to IPAGothic).
// Called once at start-up; QtCanvas calls it too, so it is safe to repeat.
void InstallFontSubstitutions();

// The QFont that stands for a program font (pixel height matched to the cell height).
QFont ToQFont(const Font& f);

class QtCanvas : public Canvas {
 public:
  // Draws with a painter the caller owns and keeps active meanwhile.
  explicit QtCanvas(QPainter* painter);
  // Draws into an image until destroyed.
  explicit QtCanvas(QImage* image);
  ~QtCanvas() override;

  void Fill(const Rect& r, Color c) override;
  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& r) override;
  void Polygon(const std::vector<Point>& pts) override;
  void DrawText(const std::string& text, const Rect& r, unsigned flags) override;
  void DrawImage(const Image& img, const Rect& dst, const Rect& src) override;
  using Canvas::DrawImage;

  QPainter* painter() { return p_; }

 protected:
  void DoLine(Point from, Point to) override;

 private:
  void Prepare();
  class SpanPainter;

  std::unique_ptr<QPainter> own_;
  QPainter* p_ = nullptr;
};

// A QImage of an Image (ARGB32, straight alpha).
QImage ToQImage(const Image& img);
// The Image of a QImage.
Image FromQImage(const QImage& img);

}  // namespace ui
