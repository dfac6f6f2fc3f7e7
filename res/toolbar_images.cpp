// Toolbar button pictures, 16 x 15, drawn here pixel by pixel.
#include <cstring>

#include "res/menus.h"

namespace res {

namespace {

constexpr int W = 16;
constexpr int H = 15;

// Colours are 0xAARRGGBB: kRed is alpha FF, red FF, green 00, blue 00. kClear has alpha 0, so
// pixels that a picture leaves unpainted stay transparent.
constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kNavy = 0xFF000080u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF008000u;
constexpr std::uint32_t kYellow = 0xFFFFD800u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kTeal = 0xFF008080u;
constexpr std::uint32_t kPurple = 0xFF800080u;

// 3 x 5 glyphs for the letters and digits on the buttons; rows top to bottom,
// three bits each, the high bit on the left.
const unsigned char* Glyph(char c) {
  // A row value is read as three bits, so the digit 1, {2, 6, 2, 2, 7}, is 010, 110, 010, 010, 111
  // from top to bottom.
  static const unsigned char digits[10][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
  static const unsigned char letters[26][5] = {
      {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
      {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
      {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
      {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
      {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
      {7, 1, 2, 4, 7}};
  static const unsigned char query[5] = {6, 1, 2, 0, 2};
  static const unsigned char plus[5] = {0, 2, 7, 2, 0};
  static const unsigned char minus[5] = {0, 0, 7, 0, 0};
  static const unsigned char dot[5] = {0, 0, 0, 0, 2};
  if (c >= '0' && c <= '9') return digits[c - '0'];
  if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
  if (c == '?') return query;
  if (c == '+') return plus;
  if (c == '-') return minus;
  if (c == '.') return dot;
  // Lower-case letters and spaces have no glyph and end here too. Callers must test for null
  // before reading rows.
  return nullptr;
}

// One 16 x 15 picture under construction. Later calls paint over earlier ones, so the order of
// calls decides what shows.
class Pic {
 public:
  Pic() : img_(W, H, kClear) {}
  void Px(int x, int y, std::uint32_t c) {
    // The shapes below all paint through this check, so a part that falls outside the picture is
    // dropped instead of written out of range.
    if (x >= 0 && y >= 0 && x < W && y < H) img_.set_pixel(x, y, c);
  }
  void Box(int x0, int y0, int x1, int y1, std::uint32_t c) {  // filled, inclusive
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Px(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, std::uint32_t c) {
    for (int x = x0; x <= x1; ++x) {
      Px(x, y0, c);
      Px(x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
      Px(x0, y, c);
      Px(x1, y, c);
    }
  }
  // Text of 3 x 5 glyphs with one column between them, scaled by s.
  void Text(int x, int y, const char* t, std::uint32_t c, int s = 1) {
    // The step is in the loop header, so a character without a glyph still takes up its width.
    // With s = 1, "NO." at x = 1 puts its glyphs at 1, 5 and 9.
    for (; *t; ++t, x += 4 * s) {
      const unsigned char* g = Glyph(*t);
      if (!g) continue;
      // 4 >> k tests the bit of column k, from the left. Each set bit becomes an s x s square, so
      // a glyph at scale 2 covers 6 x 10 pixels.
      for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 3; ++k)
          if (g[r] & (4 >> k)) Box(x + k * s, y + r * s, x + k * s + s - 1, y + r * s + s - 1, c);
    }
  }
  // A filled arrow head pointing left (dir -1) or right (dir 1) at (x, y).
  void Arrow(int x, int y, int dir, std::uint32_t c) {
    // Column i is 2i + 1 pixels tall and lies i steps behind the tip. Arrow(2, 7, -1) has its tip
    // at (2, 7) and its tallest column at x = 6, y = 3 to 11.
    for (int i = 0; i < 5; ++i)
      for (int j = -i; j <= i; ++j) Px(x - dir * i, y + j, c);
  }
  void Folder(std::uint32_t c) {
    Box(1, 4, 6, 5, c);
    Box(1, 5, 13, 13, c);
    // The outlines come after both fills, which would otherwise cover them.
    Frame(1, 5, 13, 13, kBlack);
    Frame(1, 4, 6, 5, kBlack);
  }
  void Floppy(std::uint32_t c) {
    Box(2, 1, 13, 13, c);
    Frame(2, 1, 13, 13, kBlack);
    Box(5, 2, 10, 5, kWhite);
    // Painted after the outline, so it replaces the black bottom edge from x = 4 to 11.
    Box(4, 9, 11, 13, kGrey);
  }
  ui::Image Take() { return img_; }

 private:
  ui::Image img_;
};

}  // namespace

ui::Image ToolbarImage(int id) {
  Pic p;
  switch (id) {
    case ID_COLL_SELECT:
      p.Folder(kYellow);
      break;
    case ID_COLL_PREV:
      p.Box(6, 6, 14, 8, kBlue);
      p.Arrow(2, 7, -1, kBlue);
      break;
    case ID_COLL_NEXT:
      p.Box(1, 6, 9, 8, kBlue);
      p.Arrow(13, 7, 1, kBlue);
      break;
    case ID_COLL_NUMBER:
      p.Text(1, 5, "NO.", kNavy);
      break;
    case ID_COLL_SAVE:
      p.Floppy(kNavy);
      break;
    case ID_UNDO:
      p.Box(5, 4, 12, 5, kRed);
      p.Box(11, 5, 12, 11, kRed);
      p.Box(6, 10, 12, 11, kRed);
      p.Arrow(2, 5, -1, kRed);
      break;
    case ID_PAUSE:
      p.Box(4, 2, 6, 12, kBlack);
      p.Box(9, 2, 11, 12, kBlack);
      break;
    case ID_RESET:
      p.Frame(1, 1, 13, 13, kBlack);
      // Lines at 5 and 9 split the inside, 2 to 12, into cells three pixels wide. The dots at 3, 7
      // and 11 are the centres of the diagonal cells.
      p.Box(5, 1, 5, 13, kGrey);
      p.Box(9, 1, 9, 13, kGrey);
      p.Box(1, 5, 13, 5, kGrey);
      p.Box(1, 9, 13, 9, kGrey);
      p.Px(3, 3, kBlue);
      p.Px(7, 7, kBlue);
      p.Px(11, 11, kBlue);
      break;
    case ID_SHOW_CORRECT:
      p.Frame(1, 1, 13, 13, kBlack);
      p.Text(3, 3, "A", kRed, 2);
      break;
    case ID_RULES:
      p.Text(3, 2, "?", kBlue, 2);
      break;
    case ID_APP_ABOUT:
      p.Box(6, 2, 8, 3, kBlue);
      p.Box(6, 5, 8, 12, kBlue);
      p.Box(4, 12, 10, 12, kBlue);
      break;
    case ID_OWN_SELECT:
      p.Folder(kGreen);
      break;
    case ID_OWN_SAVE:
      p.Floppy(kGreen);
      break;
    case ID_CREATE_OWN:
      // Ten overlapping 2 x 2 squares climb one pixel per step, from (3, 11) to (12, 2), which
      // makes a thick diagonal stroke.
      for (int i = 0; i < 10; ++i) p.Box(3 + i, 11 - i, 4 + i, 12 - i, kPurple);
      p.Px(2, 13, kBlack);
      break;
    case ID_HINT_ONE_STEP:
      p.Text(3, 2, "H", kTeal, 2);
      break;
    case ID_SHOW_ANSWER1:
    case ID_SHOW_ANSWER2:
    case ID_SHOW_ANSWER3:
    case ID_SHOW_ANSWER4: {
      // t is "A" and the button's digit, ended by a zero: "A3" for ID_SHOW_ANSWER3. t + 1 is the
      // digit alone.
      char t[3] = {'A', static_cast<char>('1' + (id == ID_SHOW_ANSWER1 ? 0 : id == ID_SHOW_ANSWER2 ? 1 : id == ID_SHOW_ANSWER3 ? 2 : 3)), 0};
      p.Frame(0, 0, 15, 14, kGrey);
      p.Text(2, 2, t, kRed);
      p.Text(9, 8, t + 1, kRed);
      break;
    }
    case ID_ZOOM_IN:
      p.Frame(1, 1, 10, 10, kBlack);
      p.Text(4, 3, "+", kBlack);
      p.Box(10, 10, 14, 14, kBlack);
      break;
    case ID_ZOOM_OUT:
      p.Frame(1, 1, 10, 10, kBlack);
      p.Text(4, 3, "-", kBlack);
      p.Box(10, 10, 14, 14, kBlack);
      break;
    case ID_REPLAY_CORRECT:
      // The heads fill columns 2 to 6 and 8 to 12, so column 7 stays clear and keeps them apart.
      p.Arrow(6, 7, 1, kRed);
      p.Arrow(12, 7, 1, kRed);
      break;
    case ID_BLOCK_LAYOUT:
      p.Frame(1, 1, 13, 13, kBlack);
      p.Box(1, 7, 7, 7, kBlack);
      p.Box(7, 1, 7, 10, kBlack);
      p.Box(7, 10, 13, 10, kBlack);
      p.Box(2, 2, 6, 6, kYellow);
      break;
    default:
      // An id without a picture still gets a visible button, an empty grey frame.
      p.Frame(2, 2, 12, 12, kGrey);
      break;
  }
  return p.Take();
}

}  // namespace res
