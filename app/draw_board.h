// The board painter: the static picture of the main view (background, logo,
// palette frame, cells, lines, walls and the marks of every rule variant).
// C below is CellSize, the pixel side of one cell (one lattice position on
// boards drawn as a lattice).
#pragma once

#include <string>

#include "platform/canvas.h"

namespace board_colours {
inline constexpr ui::Color kBackground{164, 217, 100};  // the view's background green
inline constexpr ui::Color kFace = ui::kButtonHighlight;  // palette strip and board face
inline constexpr ui::Color kLine{0, 0, 0};
inline constexpr ui::Color kShade{200, 200, 200};       // killer boxes, three-by-three centres
inline constexpr ui::Color kLightGreen{200, 255, 200};  // edge grids, even cells, couples
inline constexpr ui::Color kJoint{0, 255, 0};
inline constexpr ui::Color kSumNumber{0, 0, 255};
inline constexpr ui::Color kSubGridWall{0, 0, 255};
inline constexpr ui::Color kGiven{0, 0, 255};
inline constexpr ui::Color kEntry{255, 0, 0};
inline constexpr ui::Color kComplete{0, 255, 0};
inline constexpr ui::Color kMemo{0, 0, 0};
inline constexpr ui::Color kCageTotal{0, 0, 255};

// Colour of colour group k (1..9).
constexpr ui::Color Group(int k) { return ui::Rgb((50 * k) % 256, (49 - 50 * k) & 255, (50 * k) % 256); }
}  // namespace board_colours

// The text font of the board: bold gothic of two-thirds of a cell.
ui::Font BoardTextFont();

// True on the boards drawn as a (2N-1) x (2N-1) lattice (the mark variants).
bool IsLatticeLayout();

// The plain 9x9 game, whose values are glyphs of the digit strip: no marks,
// even, colour or couple cells, no cages (their totals keep the cell's top),
// side 9 and a single grid.
bool ValuesAreGlyphs();

// Mark painters for sub-grid b, origin offset (ox, oy) subtracted from every
// point (0 in the main view; the answer window passes its own). cell is the
// pixel side of a lattice position.
void DrawSumMarks(ui::Canvas& dc, int ox, int oy, int b, int cell);
void DrawConsecutiveMarks(ui::Canvas& dc, int ox, int oy, int b, int cell);
void DrawConsecIneqMarks(ui::Canvas& dc, int ox, int oy, int b, int cell);
void DrawJointMarks(ui::Canvas& dc, int ox, int oy, int b, int cell);
// On the lattice (fudoc 1, marks of the lattice) or straddling the cell
// borders of a plain grid (boxed inequality boards, marks of ineqa/ineqb).
void DrawInequalityMarks(ui::Canvas& dc, int ox, int oy, int b, int cell, bool lattice);

// The two dotted diagonals of an NN x NN grid whose corner is (x0, y0).
void DrawDiagonals(ui::Canvas& dc, int x0, int y0, int cell);

// Width (1 or 2) of grid line i of a single board; vertical lines run along
// x (index 0..NX), horizontal ones along y (0..NY).
int SingleBoardLineWidth(int i, bool vertical);

// A canvas that draws nothing, for runs that need only the drawing's effects.
class NullCanvas : public ui::Canvas {
 public:
  void Fill(const ui::Rect&, ui::Color) override {}
  void Rectangle(const ui::Rect&) override {}
  void Ellipse(const ui::Rect&) override {}
  void Polygon(const std::vector<ui::Point>&) override {}
  void DrawText(const std::string&, const ui::Rect&, unsigned) override {}
  void DrawImage(const ui::Image&, const ui::Rect&, const ui::Rect&) override {}
  using ui::Canvas::DrawImage;

 protected:
  void DoLine(ui::Point, ui::Point) override {}
};
