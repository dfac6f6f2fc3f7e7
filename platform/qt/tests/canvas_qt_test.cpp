/*
 * Checks the Qt canvas against the headless recording canvas by sending one scene through both and
 * comparing the pixels. Text is left out of that comparison and is tested by counting pixels near
 * its colour inside and outside its rectangle. Each Qt canvas sits in an inner scope, so that it
 * is gone before its image is read. The application object must exist before any font is used, so
 * each test starts with EnsureApp.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "render_compare.h"

namespace {

using ui::Color;
using ui::Rect;

// One drawing that uses every kind of call, made on any canvas.
void Scene(ui::Canvas& c, const ui::Image& img) {
  c.Fill(Rect{0, 0, 200, 120}, ui::Rgb(164, 217, 100));
  c.SetPen(ui::Pen{2, ui::Rgb(0, 0, 0)});
  c.Rectangle(Rect{10, 10, 60, 40});
  c.SetBrush(ui::Brush{ui::Rgb(250, 200, 100)});
  c.SetPen(ui::Pen{1, ui::Rgb(0, 120, 0)});
  c.Rectangle(Rect{20, 44, 50, 56});
  // With a null brush only the outline is drawn, and the green fill must still show inside it.
  c.SetBrush(ui::Brush{ui::Rgb(0, 0, 0), ui::BrushStyle::Null});
  c.Rectangle(Rect{100, 90, 125, 115});
  c.SetPen(ui::Pen{3, ui::Rgb(0, 0, 255)});
  c.Line(70, 10, 70, 60);
  c.Line(70, 60, 120, 60);
  c.SetPen(ui::Pen{2, ui::Rgb(0, 0, 0)});
  c.Line(130, 10, 150, 30);
  c.Line(150, 30, 130, 50);
  c.SetPen(ui::Pen{1, ui::Rgb(0, 0, 0), ui::PenStyle::Dot});
  c.Line(10, 50, 60, 100);
  c.SetPen(ui::Pen{1, ui::Rgb(255, 0, 0)});
  c.SetBrush(ui::Brush{ui::Rgb(200, 255, 200)});
  c.Ellipse(Rect{160, 10, 190, 40});
  c.Polygon({{160, 60}, {190, 60}, {175, 90}});
  c.SetOrigin(ui::Point{5, 0});
  // The fill reaches past the clip on the left, right and bottom, so both canvases must agree on
  // the cut edges and on how the shifted origin affects them.
  c.SetClip(Rect{80, 70, 120, 110});
  c.Fill(Rect{70, 70, 130, 130}, ui::Rgb(255, 0, 0));
  // The image drawn next starts at x 130, beyond the clip, and would vanish if the clip stayed
  // set.
  c.ClearClip();
  c.SetOrigin(ui::Point{0, 0});
  // The 23-pixel source is stretched to 28 pixels, which also covers scaling.
  c.DrawImage(img, Rect{130, 80, 158, 108}, Rect{0, 0, 23, 23});
  c.SetFont(ui::Font{ui::kGothicFace, 24, ui::kFontBold});
  c.SetTextColor(ui::Rgb(0, 0, 255));
  c.SetBackgroundMode(ui::BackgroundMode::Transparent);
  c.DrawText("5", Rect{10, 60, 40, 90}, ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter);
}

// Rows 3 to 5 are half transparent, rows 6 to 19 opaque and the rest left at 0, so one image
// exercises blending, plain copying and see-through pixels.
ui::Image TestGlyph() {
  ui::Image img(23, 23, 0);
  for (int y = 3; y < 20; ++y)
    for (int x = 8; x < 15; ++x) img.set_pixel(x, y, ui::Argb(ui::Rgb(255, 0, 0), y < 6 ? 128 : 255));
  return img;
}

TEST(QtCanvasTest, GothicFaceResolvesToTheJapaneseFont) {
  qtcmp::EnsureApp();
  QFont f = ui::ToQFont(ui::Font{ui::kGothicFace, 24, ui::kFontBold});
  EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("IPAGothic"));
  // The font size is a limit on the whole line height, so ascent plus descent must fit in 24
  // pixels.
  EXPECT_LE(QFontMetrics(f).height(), 24);
}

TEST(QtCanvasTest, MatchesTheHeadlessRasterisationOutsideText) {
  qtcmp::EnsureApp();
  const ui::Image glyph = TestGlyph();
  QImage q(200, 120, QImage::Format_RGB32);
  q.fill(Qt::white);
  {
    ui::QtCanvas c(&q);
    Scene(c, glyph);
  }
  ui::RecordingCanvas rec(200, 120);
  Scene(rec, glyph);
  const qtcmp::Diff d = qtcmp::CompareOutsideText(q, rec);
  // The picture has 24,000 pixels, so fewer than 4,000 may be masked as text; the text rectangle
  // itself is 30 by 30, or 900.
  EXPECT_GT(d.compared, 20000);
  EXPECT_EQ(d.mismatched, 0);
  // The text landed in its rectangle in its colour.
  EXPECT_GT(qtcmp::CountColour(q, Rect{10, 60, 40, 90}, ui::Rgb(0, 0, 255)), 20);
  // The blue lines of the scene start near x 70, so blue in this strip could only be text that ran
  // over.
  EXPECT_EQ(qtcmp::CountColour(q, Rect{40, 60, 60, 90}, ui::Rgb(0, 0, 255)), 0);
}

TEST(QtCanvasTest, OpaqueTextFillsBehindTheTextOnly) {
  qtcmp::EnsureApp();
  QImage q(100, 40, QImage::Format_RGB32);
  // No background mode is set here, so this tests the canvas's default. On black, the white pixels
  // come from the box behind the letters; the centred text must leave the left 10 columns
  // untouched.
  q.fill(Qt::black);
  {
    ui::QtCanvas c(&q);
    c.SetFont(ui::Font{ui::kGothicFace, 20, ui::kFontNormal});
    c.DrawText("MC", Rect{0, 0, 100, 40}, ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter);
  }
  EXPECT_GT(qtcmp::CountColour(q, Rect{35, 10, 65, 30}, ui::Rgb(255, 255, 255), 10), 50);
  EXPECT_EQ(qtcmp::CountColour(q, Rect{0, 0, 10, 40}, ui::Rgb(255, 255, 255), 10), 0);
}

TEST(QtCanvasTest, TextIsClippedToItsRectangleUnlessTold) {
  qtcmp::EnsureApp();
  for (bool noclip : {false, true}) {
    QImage q(100, 40, QImage::Format_RGB32);
    q.fill(Qt::white);
    {
      ui::QtCanvas c(&q);
      c.SetFont(ui::Font{ui::kGothicFace, 30, ui::kFontBold});
      // Five digits at this size are far wider than the 20-pixel rectangle. Counting starts at x
      // 25, leaving a small margin, and finds black there only with kTextNoClip.
      c.DrawText("88888", Rect{0, 0, 20, 40}, ui::kTextLeft | ui::kTextSingleLine | ui::kTextVCenter | (noclip ? ui::kTextNoClip : 0u));
    }
    const int outside = qtcmp::CountColour(q, Rect{25, 0, 100, 40}, ui::Rgb(0, 0, 0));
    if (noclip) EXPECT_GT(outside, 20);
    else EXPECT_EQ(outside, 0);
  }
}

}  // namespace
