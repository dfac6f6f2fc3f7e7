/*
 * Pins down what a recording canvas must draw and remember. The drawing tests build their own
 * small RecordingCanvas, set pen, brush, font, origin or clip, issue a few calls, and then check
 * the pixels in raster(), the entries in ops(), or both. A shape takes the state in force when it
 * is drawn, so the setters have to come before the shapes they affect. Right and bottom edges of
 * rectangles are exclusive.
 */
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/headless/recording_canvas.h"

namespace {

using ui::Color;
using ui::Rect;

constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{255, 0, 0};

// Columns of row y that hold colour c, as a string of x positions.
std::vector<int> Columns(const ui::Image& img, int y, Color c, int x0, int x1) {
  // x1 is exclusive and the result ascends, so a test can compare it with a literal list.
  std::vector<int> out;
  for (int x = x0; x < x1; ++x)
    if (img.color(x, y) == c) out.push_back(x);
  return out;
}

TEST(CanvasTest, DefaultsAreTheProgramsOwn) {
  ui::RecordingCanvas c(10, 10);
  EXPECT_EQ(c.pen(), (ui::Pen{1, kBlack, ui::PenStyle::Solid}));
  EXPECT_EQ(c.brush(), (ui::Brush{kWhite, ui::BrushStyle::Solid}));
  EXPECT_EQ(c.text_color(), kBlack);
  EXPECT_EQ(c.background_color(), kWhite);
  EXPECT_EQ(c.background_mode(), ui::BackgroundMode::Opaque);
  EXPECT_FALSE(c.has_clip());
}

TEST(CanvasTest, SettersReturnThePreviousState) {
  ui::RecordingCanvas c(10, 10);
  ui::Pen old = c.SetPen(ui::Pen{3, kRed});
  EXPECT_EQ(old.width, 1);
  // Putting the saved pen back hands out the one it replaces, so a caller can save and restore
  // without a getter.
  EXPECT_EQ(c.SetPen(old).width, 3);
  EXPECT_EQ(c.SetTextColor(kRed), kBlack);
  EXPECT_EQ(c.SetBackgroundMode(ui::BackgroundMode::Transparent), ui::BackgroundMode::Opaque);
}

TEST(CanvasTest, ThinLineLeavesOutItsEndPoint) {
  ui::RecordingCanvas c(20, 20);
  c.Line(2, 5, 8, 5);
  EXPECT_EQ(Columns(c.raster(), 5, kBlack, 0, 20), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(c.ops().size(), 1u);
  EXPECT_EQ(c.ops()[0].kind, ui::DrawOp::Kind::Line);
  EXPECT_EQ(c.ops()[0].from, (ui::Point{2, 5}));
  EXPECT_EQ(c.ops()[0].to, (ui::Point{8, 5}));
  EXPECT_EQ(c.position(), (ui::Point{8, 5}));
}

TEST(CanvasTest, WideLinesStraddleTheirCoordinateWithRoundEnds) {
  struct Case { int width; std::vector<int> cols; int first_row, last_row; };
  // The line runs down x = 10 from y = 5 to 12. Width 2 covers columns 9 and 10, so the extra
  // column goes to the left; width 3 covers 9 to 11. Both start one row early, at 4, while the
  // last row is 12 for width 2 and 13 for width 3.
  for (const Case& k : {Case{2, {9, 10}, 4, 12}, Case{3, {9, 10, 11}, 4, 13}}) {
    ui::RecordingCanvas c(30, 30);
    c.SetPen(ui::Pen{k.width, kBlack});
    c.Line(10, 5, 10, 12);
    EXPECT_EQ(Columns(c.raster(), 8, kBlack, 0, 30), k.cols) << k.width;
    int first = -1, last = -1;
    for (int y = 0; y < 30; ++y)
      if (c.raster().color(k.cols[0], y) == kBlack) { if (first < 0) first = y; last = y; }
    EXPECT_EQ(first, k.first_row) << k.width;
    EXPECT_EQ(last, k.last_row) << k.width;
  }
}

TEST(CanvasTest, DottedPenLeavesGaps) {
  ui::RecordingCanvas c(40, 40);
  c.SetPen(ui::Pen{1, kBlack, ui::PenStyle::Dot});
  c.Line(0, 0, 30, 30);
  int on = 0;
  // A 45 degree line has one pixel at each (i, i), so this walk counts the dots: half of the 30
  // steps.
  for (int i = 0; i < 30; ++i) on += c.raster().color(i, i) == kBlack;
  EXPECT_EQ(on, 15);
  EXPECT_EQ(c.raster().color(0, 0), kBlack);
  EXPECT_EQ(c.raster().color(3, 3), kWhite);
}

TEST(CanvasTest, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  ui::RecordingCanvas c(20, 20);
  c.SetBrush(ui::Brush{kRed});
  c.Rectangle(Rect{2, 2, 8, 6});
  EXPECT_EQ(c.raster().color(2, 2), kBlack);
  EXPECT_EQ(c.raster().color(7, 5), kBlack);
  EXPECT_EQ(c.raster().color(8, 5), kWhite);
  EXPECT_EQ(c.raster().color(4, 4), kRed);
  c.SetBrush(ui::Brush{kWhite, ui::BrushStyle::Null});
  c.Rectangle(Rect{10, 10, 15, 15});
  EXPECT_EQ(c.raster().color(12, 12), kWhite);
  EXPECT_EQ(c.ops().back().brush.style, ui::BrushStyle::Null);
}

TEST(CanvasTest, FillCoversRightAndBottomExclusive) {
  ui::RecordingCanvas c(10, 10);
  c.Fill(Rect{1, 1, 4, 3}, kRed);
  EXPECT_EQ(c.raster().color(3, 2), kRed);
  EXPECT_EQ(c.raster().color(4, 2), kWhite);
  EXPECT_EQ(c.raster().color(3, 3), kWhite);
}

TEST(CanvasTest, OriginAndClipApplyToEveryShape) {
  ui::RecordingCanvas c(20, 20);
  c.SetOrigin(ui::Point{-5, -5});  // scrolled by (5, 5)
  // The clip is in logical coordinates like the shapes: 5 to 10 shifted by the origin of -5 is 0
  // to 5 on the surface, so the large fill ends at pixel 4.
  c.SetClip(Rect{5, 5, 10, 10});
  c.Fill(Rect{0, 0, 20, 20}, kRed);
  EXPECT_EQ(c.raster().color(0, 0), kRed);
  EXPECT_EQ(c.raster().color(4, 4), kRed);
  EXPECT_EQ(c.raster().color(5, 5), kWhite);
  EXPECT_TRUE(c.ops()[0].clipped);
  EXPECT_EQ(c.ops()[0].origin, (ui::Point{-5, -5}));
  c.ClearClip();
  c.Fill(Rect{10, 10, 12, 12}, kBlack);
  EXPECT_EQ(c.raster().color(6, 6), kBlack);
}

TEST(CanvasTest, ImagesStretchAndSkipTransparentPixels) {
  ui::Image img(2, 2, 0);
  img.set_pixel(0, 0, ui::Argb(kRed));
  ui::RecordingCanvas c(20, 20);
  c.Fill(Rect{0, 0, 20, 20}, kBlack);
  // Two source pixels stretched over four make each one a 2 x 2 block, so the red one covers 4 and
  // 5 in both directions.
  c.DrawImage(img, Rect{4, 4, 8, 8}, Rect{0, 0, 2, 2});
  EXPECT_EQ(c.raster().color(4, 4), kRed);
  EXPECT_EQ(c.raster().color(5, 5), kRed);
  EXPECT_EQ(c.raster().color(7, 7), kBlack);  // transparent part: the surface stays
  const ui::DrawOp& op = c.ops().back();
  // The op holds the caller's image by address, so the image has to outlive any use of that
  // pointer.
  EXPECT_EQ(op.image, &img);
  EXPECT_EQ(op.src, (Rect{0, 0, 2, 2}));
}

TEST(CanvasTest, TextIsRecordedWithItsStateAndMarksItsRectangle) {
  ui::RecordingCanvas c(30, 30);
  c.SetFont(ui::Font{ui::kGothicFace, 24, ui::kFontBold});
  c.SetTextColor(kRed);
  c.SetBackgroundMode(ui::BackgroundMode::Transparent);
  c.DrawText("7", Rect{2, 3, 12, 13}, ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter);
  auto t = c.Texts("7");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->text_color, kRed);
  EXPECT_EQ(t[0]->font.height, 24);
  EXPECT_EQ(t[0]->background_mode, ui::BackgroundMode::Transparent);
  // The whole target rectangle counts as text, 2 to 11 across and 3 to 12 down, whatever the glyph
  // would cover.
  EXPECT_TRUE(c.IsTextPixel(2, 3));
  EXPECT_TRUE(c.IsTextPixel(11, 12));
  EXPECT_FALSE(c.IsTextPixel(12, 12));
}

}  // namespace
