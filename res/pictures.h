// The program's pictures, drawn in code at start-up.
#pragma once

#include "platform/image.h"

namespace res {

// 250 x 50: the glyph of value v (0..9) is the 23 x 23 square at x = 25 v;
// entries (red) in the row at y = 0, givens (blue) in the row at y = 26.
// Transparent around the glyphs.
ui::Image MakeDigitStrip();

// 296 x 150: the logo beside the board.
ui::Image MakeLogo();

// 128 x 128: the completion dialog's tile.
ui::Image MakeCompletionTile();

// 231 x 107: 0 the board is finished, 1 a new best time.
ui::Image MakeCompletionPicture(int which);

inline constexpr int kDigitGlyphSize = 23;
inline constexpr int kDigitPitch = 25;
inline constexpr int kGivenRow = 26;

}  // namespace res
