/*
 * Checks that resampling an image keeps pixels at equal size, averages by covered area when
 * shrinking, and reads only the given source rectangle when enlarging.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTest, ResampleAtTheSameSizeKeepsEveryPixel) {
  ui::Image img(3, 2, 0);
  // The six values all differ, so a swapped or shifted pixel would show in the comparison.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.set_pixel(x, y, 0xFF000000u | static_cast<unsigned>(x * 40 + y * 100));
  img.set_pixel(1, 1, 0);  // transparent stays transparent
  ui::Image out = img.Resampled(ui::Rect{0, 0, 3, 2}, 3, 2);
  EXPECT_EQ(out.pixels(), img.pixels());
}

TEST(ImageTest, ResampleAveragesCoveredAreaAndIgnoresTransparentColour) {
  ui::Image img(2, 1, 0);
  img.set_pixel(0, 0, ui::Argb(ui::Rgb(200, 0, 0)));
  img.set_pixel(1, 0, 0x0000FF00u);  // green but fully transparent
  ui::Image out = img.Resampled(ui::Rect{0, 0, 2, 1}, 1, 1);
  // Half covered: alpha halves, colour is the opaque part's alone.
  EXPECT_EQ(out.alpha(0, 0), 128);
  EXPECT_EQ(out.color(0, 0), ui::Rgb(200, 0, 0));
}

TEST(ImageTest, ResampleOfAPartEnlarges) {
  ui::Image img(4, 4, ui::Argb(ui::Rgb(0, 0, 0)));
  img.set_pixel(2, 2, ui::Argb(ui::Rgb(255, 255, 255)));
  ui::Image out = img.Resampled(ui::Rect{2, 2, 3, 3}, 5, 5);
  // The neighbours of the one white pixel are black, so any blending across the source rectangle's
  // edge would darken the border of the result.
  for (std::uint32_t p : out.pixels()) EXPECT_EQ(p, 0xFFFFFFFFu);
}

}  // namespace
