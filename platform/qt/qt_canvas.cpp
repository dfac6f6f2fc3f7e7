/*
 * Draws the program's canvas operations through a QPainter and converts fonts and images between
 * the program's types and Qt's. A drawing call first goes through Prepare, which sets the painter
 * up from the canvas's origin and clip. Outlines, ellipses and polygons are then broken into
 * horizontal spans by the raster functions, and SpanPainter joins those spans into rectangles for
 * the painter. Text takes its font from ToQFont, and pictures are resampled before they reach Qt.
 */
#include "platform/qt/qt_canvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHash>
#include <QString>

#include "platform/raster.h"

namespace ui {

void InstallFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  QFont::insertSubstitution(QString::fromUtf8(kGothicFace), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"));
}

QFont ToQFont(const Font& f) {
  InstallFontSubstitutions();
  // Keyed by the values as asked for, before the fallbacks below. An attribute added to Font that
  // changes the result must go into the key too, or fonts that differ would share an entry.
  static QHash<QString, QFont> cache;
  const QString key = QString::fromStdString(f.face) + QLatin1Char('/') + QString::number(f.height) +
                      QLatin1Char('/') + QString::number(f.weight);
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  QFont q(f.face.empty() ? QStringLiteral("IPAGothic") : QString::fromStdString(f.face));
  q.setStyleStrategy(QFont::PreferDefault);
  q.setWeight(f.weight >= kFontBold ? QFont::Bold : QFont::Normal);
  const int h = f.height > 0 ? f.height : 16;
  q.setPixelSize(h);
  // The program's height is the whole cell (ascent plus descent).
  const int cell = QFontMetrics(q).height();
  // Shrinks in proportion when the cell comes out too tall: for h 16 and a cell of 19, 16 * 16 /
  // 19 gives 13 pixels. The floor of 1 is there because Qt rejects a pixel size of 0.
  if (cell > h) q.setPixelSize(std::max(1, h * h / cell));
  cache.insert(key, q);
  return q;
}

QImage ToQImage(const Image& img) {
  QImage q(img.width(), img.height(), QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] = img.pixel(x, y);
  }
  return q;
}

Image FromQImage(const QImage& src) {
  // The window's backing image holds premultiplied colours, so the conversion to straight alpha
  // has to come before the pixels are copied out.
  QImage q = src.convertToFormat(QImage::Format_ARGB32);
  Image img(q.width(), q.height(), 0);
  for (int y = 0; y < q.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    for (int x = 0; x < q.width(); ++x) img.set_pixel(x, y, line[x]);
  }
  return img;
}

// Collects spans of one colour and paints runs of equal rows as one rectangle.
class QtCanvas::SpanPainter {
 public:
  SpanPainter(QPainter* p, Color c) : p_(p), c_(c.r, c.g, c.b) {}
  // The last run is painted only here, so the moment a SpanPainter goes out of scope decides what
  // lies on top.
  ~SpanPainter() { Flush(); }
  void operator()(int x0, int x1, int y) {
    if (x1 <= x0) return;
    // x1 is exclusive. Spans from 2 to 8 on rows 5, 6 and 7 become one rectangle at (2, 5), 6 wide
    // and 3 high; a gap or another width starts a new run.
    if (h_ > 0 && x0 == x0_ && x1 == x1_ && y == y0_ + h_) { ++h_; return; }
    Flush();
    x0_ = x0; x1_ = x1; y0_ = y; h_ = 1;
  }
  // The function holds this, so it must not be used after the SpanPainter is gone.
  SpanFn fn() { return [this](int a, int b, int y) { (*this)(a, b, y); }; }

 private:
  void Flush() {
    if (h_ > 0) p_->fillRect(QRect(x0_, y0_, x1_ - x0_, h_), c_);
    h_ = 0;
  }
  QPainter* p_;
  QColor c_;
  int x0_ = 0, x1_ = 0, y0_ = 0, h_ = 0;
};

QtCanvas::QtCanvas(QPainter* painter) : p_(painter) { InstallFontSubstitutions(); }

// p_ is taken from own_, which works because own_ is declared first and so is constructed first.
QtCanvas::QtCanvas(QImage* image) : own_(std::make_unique<QPainter>(image)), p_(own_.get()) {
  InstallFontSubstitutions();
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::Prepare() {
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->setRenderHint(QPainter::TextAntialiasing, true);
  p_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Reset before translating, or the origins of successive calls would add up. The clip comes
  // after, because Qt reads it in the translated coordinates.
  p_->resetTransform();
  p_->translate(origin().x, origin().y);
  if (has_clip())
    p_->setClipRect(QRect(clip().left, clip().top, clip().Width(), clip().Height()));
  else
    p_->setClipping(false);
}

void QtCanvas::Fill(const Rect& r, Color c) {
  if (r.Empty()) return;
  Prepare();
  p_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor(c.r, c.g, c.b));
}

void QtCanvas::Rectangle(const Rect& r) {
  if (r.Empty()) return;
  Prepare();
  if (brush().style == BrushStyle::Solid)
    p_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor(brush().color.r, brush().color.g, brush().color.b));
  SpanPainter sp(p_, pen().color);
  OutlineRect(r, pen().width, pen().style, sp.fn());
}

void QtCanvas::Ellipse(const Rect& r) {
  Prepare();
  if (brush().style == BrushStyle::Solid) {
    // The inner block flushes the fill before the outline is drawn over it.
    SpanPainter sp(p_, brush().color);
    FillEllipse(r, sp.fn());
  }
  // OutlineEllipse takes no pen style, so the null pen has to be tested here.
  if (pen().style != PenStyle::Null) {
    SpanPainter sp(p_, pen().color);
    OutlineEllipse(r, pen().width, sp.fn());
  }
}

void QtCanvas::Polygon(const std::vector<Point>& pts) {
  Prepare();
  if (brush().style == BrushStyle::Solid) {
    SpanPainter sp(p_, brush().color);
    FillPolygon(pts, sp.fn());
  }
  SpanPainter sp(p_, pen().color);
  OutlinePolygon(pts, pen().width, pen().style, sp.fn());
}

void QtCanvas::DoLine(Point from, Point to) {
  Prepare();
  SpanPainter sp(p_, pen().color);
  StrokeLine(from, to, pen().width, pen().style, sp.fn());
}

void QtCanvas::DrawText(const std::string& text, const Rect& r, unsigned flags) {
  if (text.empty()) return;
  Prepare();
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  int align = 0;
  if (flags & kTextCenter) align |= Qt::AlignHCenter;
  else if (flags & kTextRight) align |= Qt::AlignRight;
  else align |= Qt::AlignLeft;
  if (flags & kTextSingleLine) {
    align |= Qt::TextSingleLine;
    if (flags & kTextVCenter) align |= Qt::AlignVCenter;
    else if (flags & kTextBottom) align |= Qt::AlignBottom;
    else align |= Qt::AlignTop;
  } else {
    align |= Qt::AlignTop;
    if (flags & kTextWordBreak) align |= Qt::TextWordWrap;
  }
  const QRect qr(r.left, r.top, r.Width(), r.Height());
  // Without kTextNoClip the text is cut to r within the canvas's own clip. The narrower clip stays
  // on the painter until the next Prepare.
  if (flags & kTextNoClip) align |= Qt::TextDontClip;
  else p_->setClipRect(qr, has_clip() ? Qt::IntersectClip : Qt::ReplaceClip);
  p_->setFont(ToQFont(font()));
  // The box covers the measured text, not the whole of r, so the font must be set before it is
  // measured.
  if (background_mode() == BackgroundMode::Opaque) {
    const QRect box = p_->boundingRect(qr, align, s);
    p_->fillRect(box, QColor(background_color().r, background_color().g, background_color().b));
  }
  p_->setPen(QColor(text_color().r, text_color().g, text_color().b));
  p_->setBackgroundMode(Qt::TransparentMode);
  p_->drawText(qr, align, s);
}

void QtCanvas::DrawImage(const Image& img, const Rect& dst, const Rect& src) {
  if (dst.Empty() || src.Empty()) return;
  Prepare();
  // Scaling happens in Resampled, so the painter copies pixels one to one.
  const Image part = img.Resampled(src, dst.Width(), dst.Height());
  p_->drawImage(QPoint(dst.left, dst.top), ToQImage(part));
}

}  // namespace ui
