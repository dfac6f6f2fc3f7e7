/*
 * Paints the background, the palette and the board from global state. DrawBoard is the entry: it
 * sets NN for the palette, then either walks the sub-grids of a compound board or shades a single
 * board and adds marks, grid lines and walls. On the plain grid, cell (x, y) counts from 1 and
 * starts at pixel (x*C, (y+2)*C), C being the cell size; lattice boards leave a one-cell gap
 * between cells for their marks. NN and vflags are changed while drawing, so the order of the
 * steps matters.
 */
#include "app/draw_board.h"

#include <algorithm>
#include <cstdio>

#include "app/view.h"
#include "engine/board.h"
#include "engine/rulechk.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"

namespace bc = board_colours;

namespace {

// The loaded problem's type code and 9x9 sub-grid count.
int CurrentType() { return (mondain >= 1 && mondain <= MONDAINZ) ? coll.montype[mondain] : 0; }

// A problem number outside 1 to MONDAINZ gives 0, so the tables are not read out of range.
int CurrentNineCount() { return (mondain >= 1 && mondain <= MONDAINZ) ? coll.monnn9[mondain] : 0; }

// Index 0 is refused too, since cells count from 1.
bool InTables(int x, int y) { return x >= 1 && y >= 1 && x < kAxis && y < kAxis; }

// Sub-grid numbers the tables hold.
int SubGridCount() { return std::clamp(bkn, 0, kMaxSubGrids); }

// The two extra rows leave room for the palette: cell (1, 1) covers C to 2C across and 3C to 4C
// down.
void FillCell(ui::Canvas& dc, int x, int y, ui::Color c) {
  const int C = CellSize;
  dc.Fill(ui::Rect{x * C, (y + 2) * C, (x + 1) * C, (y + 3) * C}, c);
}

// Shadow of a board's last line: two 2-pixel lines 2 and 3 pixels further
// out and a short stroke from the line's start.
void Shadow(ui::Canvas& dc, ui::Point from, ui::Point to, bool vertical) {
  const ui::Pen old = dc.SetPen(ui::Pen{2, bc::kLine});
  for (int d : {2, 3}) {
    if (vertical) dc.Line(from.x + d, from.y, to.x + d, to.y);
    else dc.Line(from.x, from.y + d, to.x, to.y + d);
  }
  dc.Line(from.x, from.y, from.x + 3, from.y + 3);
  dc.SetPen(old);
}

// The box shape the box geometry gives a side, for sub-grids of other sides.
void ShapeOfSide(int side, int* w, int* h) {
  *w = *h = 0;
  // Sides 5 and 7 borrow the shapes of 6 and 9, and yflag swaps width and height for 12 and 15. A
  // side not listed keeps 0 by 0, which the caller takes as having no inner boxes.
  switch (side) {
    case 4: *w = 2; *h = 2; break;
    case 5: case 6: *w = 3; *h = 2; break;
    case 7: case 9: *w = 3; *h = 3; break;
    case 8: *w = 4; *h = 2; break;
    case 12: *w = vflags.yflag ? 3 : 4; *h = vflags.yflag ? 4 : 3; break;
    case 15: *w = vflags.yflag ? 3 : 5; *h = vflags.yflag ? 5 : 3; break;
    case 16: *w = 4; *h = 4; break;
    case 21: *w = 3; *h = 3; break;
    case 25: *w = 5; *h = 5; break;
    default: break;
  }
}

// Band of the listed sides (3 for 9 and 21, 4 for 16, 5 for 25), else 0.
int ListedBand(int side) {
  switch (side) {
    case 9: case 21: return 3;
    case 16: return 4;
    case 25: return 5;
    default: return 0;
  }
}

// The four points of a chevron: point p, ends e1 and e2.
void Chevron(ui::Canvas& dc, ui::Point p, ui::Point e1, ui::Point e2) {
  dc.Line(e1.x, e1.y, p.x, p.y);
  dc.Line(p.x, p.y, e2.x, e2.y);
}

// Horizontal chevron in the box from (x, top) that is a wide: pointing left
// has its point at x + a/4, its ends at x + 3a/4.
void ChevronH(ui::Canvas& dc, int x, int top, int a, bool pointLeft) {
  // With x = 100 and a = 40, near is 110 and far is 130: pointing left puts the point at 110 and
  // the ends at 130, pointing right the reverse.
  const int near = x + a / 4, far = x + 3 * a / 4, mid = top + a / 2;
  const int px = pointLeft ? near : far, ex = pointLeft ? far : near;
  Chevron(dc, {px, mid}, {ex, top + a / 4}, {ex, top + 3 * a / 4});
}

// ChevronH turned by a quarter: pointing up puts the point in the upper part of the box and the
// ends in the lower.
void ChevronV(ui::Canvas& dc, int left, int y, int a, bool pointUp) {
  const int near = y + a / 4, far = y + 3 * a / 4, mid = left + a / 2;
  const int py = pointUp ? near : far, ey = pointUp ? far : near;
  Chevron(dc, {mid, py}, {left + a / 4, ey}, {left + 3 * a / 4, ey});
}

// The lattice painters' common walk over sub-grid b.
struct LatticeCell {
  int x, y;        // whole-board cell
  int left, top;   // the cell's square
  // Both are false at the sub-grid's last column or row, so painters draw no mark beyond its edge.
  bool right, below;  // a neighbour inside the sub-grid
};

// Calls fn for the cells of sub-grid b, row by row, with squares two cells apart and the offset
// (ox, oy) subtracted. A sub-grid at column 1 starts at C and one at column 4 at 7C, just where
// the fourth cell of the first stands, so overlapping sub-grids share their squares. Cells outside
// the tables are skipped, and a bad sub-grid number draws nothing.
template <typename Fn>
void ForLatticeCells(int ox, int oy, int b, int cell, Fn fn) {
  if (b < 1 || b > kMaxSubGrids) return;
  const int C = cell;
  const int x0 = (2 * bkx0[b] - 1) * C - ox, y0 = (2 * bky0[b] + 1) * C - oy;
  for (int i = 1; i <= NN; ++i)
    for (int j = 1; j <= NN; ++j) {
      const int x = bkx0[b] + j - 1, y = bky0[b] + i - 1;
      if (!InTables(x, y)) continue;
      fn(LatticeCell{x, y, x0 + 2 * (j - 1) * C, y0 + 2 * (i - 1) * C, j < NN, i < NN});
    }
}

void OutlineCell(ui::Canvas& dc, const LatticeCell& c, int cell) {
  dc.Rectangle(ui::Rect{c.left, c.top, c.left + cell, c.top + cell});
}

// The bar fills the gap between two cells along their middle line, to the right neighbour or to
// the one below.
void Bar(ui::Canvas& dc, const LatticeCell& c, int C, bool right) {
  if (right) dc.Line(c.left + C, c.top + C / 2, c.left + 2 * C, c.top + C / 2);
  else dc.Line(c.left + C / 2, c.top + C, c.left + C / 2, c.top + 2 * C);
}

}  // namespace

ui::Font BoardTextFont() { return ui::Font{ui::kGothicFace, CellSize * 2 / 3, ui::kFontBold}; }

// fudoc is compared with 1 because its value 2 draws inequality marks on the plain grid, which has
// no gaps.
bool IsLatticeLayout() {
  return vflags.renzokuc == 1 || vflags.fudoc == 1 || vflags.renfudoc == 1 || vflags.wac == 1;
}

// fmarka holds the number for the gap to the right of a cell and fmarkb the one for the gap below;
// zero or less leaves the gap empty. Pen and text colour are put back for the caller.
void DrawSumMarks(ui::Canvas& dc, int ox, int oy, int b, int cell) {
  const ui::Pen oldPen = dc.SetPen(ui::Pen{2, bc::kLine});
  const ui::Color oldText = dc.SetTextColor(bc::kSumNumber);
  const unsigned flags = ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter;
  ForLatticeCells(ox, oy, b, cell, [&](const LatticeCell& c) {
    OutlineCell(dc, c, cell);
    char buf[16];
    if (c.right && fmarka[c.x][c.y] > 0) {
      std::snprintf(buf, sizeof buf, "%d", fmarka[c.x][c.y]);
      dc.DrawText(buf, ui::Rect{c.left + cell, c.top, c.left + 2 * cell, c.top + cell}, flags);
    }
    if (c.below && fmarkb[c.x][c.y] > 0) {
      std::snprintf(buf, sizeof buf, "%d", fmarkb[c.x][c.y]);
      dc.DrawText(buf, ui::Rect{c.left, c.top + cell, c.left + cell, c.top + 2 * cell}, flags);
    }
  });
  dc.SetTextColor(oldText);
  dc.SetPen(oldPen);
}

void DrawConsecutiveMarks(ui::Canvas& dc, int ox, int oy, int b, int cell) {
  const ui::Pen oldPen = dc.SetPen(ui::Pen{2, bc::kLine});
  ForLatticeCells(ox, oy, b, cell, [&](const LatticeCell& c) {
    OutlineCell(dc, c, cell);
    // The consecutive mark is code 10 on boards of every side.
    if (c.right && fmarka[c.x][c.y] == markcons) Bar(dc, c, cell, true);
    if (c.below && fmarkb[c.x][c.y] == markcons) Bar(dc, c, cell, false);
  });
  dc.SetPen(oldPen);
}

// The gap shows a bar for markcons or a chevron for the two order codes; other codes leave it
// blank. marklt points left or up, towards the current cell, and markgt points away from it.
void DrawConsecIneqMarks(ui::Canvas& dc, int ox, int oy, int b, int cell) {
  const ui::Pen oldPen = dc.SetPen(ui::Pen{2, bc::kLine});
  const int C = cell;
  ForLatticeCells(ox, oy, b, cell, [&](const LatticeCell& c) {
    OutlineCell(dc, c, cell);
    if (c.right) {
      const int m = fmarka[c.x][c.y];
      if (m == markcons) Bar(dc, c, C, true);
      else if (m == marklt || m == markgt) ChevronH(dc, c.left + C, c.top, C, m == marklt);
    }
    if (c.below) {
      const int m = fmarkb[c.x][c.y];
      if (m == markcons) Bar(dc, c, C, false);
      else if (m == marklt || m == markgt) ChevronV(dc, c.left, c.top + C, C, m == marklt);
    }
  });
  dc.SetPen(oldPen);
}

// The last digit of a code decides the direction, so 2 and 12 both point right or down, 1 points
// left or up, and others draw nothing. The lattice form reads fmarka and fmarkb and uses the gaps;
// the plain form reads ineqa and ineqb.
void DrawInequalityMarks(ui::Canvas& dc, int ox, int oy, int b, int cell, bool lattice) {
  const ui::Pen oldPen = dc.SetPen(ui::Pen{2, bc::kLine});
  const int C = cell;
  if (lattice) {
    ForLatticeCells(ox, oy, b, cell, [&](const LatticeCell& c) {
      OutlineCell(dc, c, cell);
      if (c.right) {
        const int m = fmarka[c.x][c.y] % 10;
        if (m == 1 || m == 2) ChevronH(dc, c.left + C, c.top, C, m == 1);
      }
      if (c.below) {
        const int m = fmarkb[c.x][c.y] % 10;
        if (m == 1 || m == 2) ChevronV(dc, c.left, c.top + C, C, m == 1);
      }
    });
  } else if (b >= 1 && b <= kMaxSubGrids) {
    // Plain grid: the chevron straddles the shared border, from 7C/8 to 9C/8.
    const int x0 = bkx0[b] * C - ox, y0 = (bky0[b] + 2) * C - oy;
    for (int i = 1; i <= NN; ++i)
      for (int j = 1; j <= NN; ++j) {
        const int x = bkx0[b] + j - 1, y = bky0[b] + i - 1;
        if (!InTables(x, y)) continue;
        const int left = x0 + (j - 1) * C, top = y0 + (i - 1) * C;
        // Both distances lie C/8 from the border: with C = 32 they are 28 and 36 around a border
        // at 32.
        const int near = 7 * C / 8, far = 9 * C / 8;
        if (j < NN) {
          const int m = ineqa[x][y] % 10;
          if (m == 1 || m == 2) {
            const int px = left + (m == 1 ? near : far), ex = left + (m == 1 ? far : near);
            Chevron(dc, {px, top + C / 2}, {ex, top + C / 4}, {ex, top + 3 * C / 4});
          }
        }
        if (i < NN) {
          const int m = ineqb[x][y] % 10;
          if (m == 1 || m == 2) {
            const int py = top + (m == 1 ? near : far), ey = top + (m == 1 ? far : near);
            Chevron(dc, {left + C / 2, py}, {left + C / 4, ey}, {left + 3 * C / 4, ey});
          }
        }
      }
  }
  dc.SetPen(oldPen);
}

// A code of 1 draws a line along the border to the right (fmarka) or below (fmarkb). Shifting it 3
// pixels past the border keeps it visible beside the grid line, which is drawn later.
void DrawJointMarks(ui::Canvas& dc, int ox, int oy, int b, int cell) {
  if (b < 1 || b > kMaxSubGrids) return;
  const ui::Pen oldPen = dc.SetPen(ui::Pen{2, bc::kJoint});
  const int C = cell;
  const int x0 = bkx0[b] * C - ox, y0 = (bky0[b] + 2) * C - oy;
  for (int i = 1; i <= NN; ++i)
    for (int j = 1; j <= NN; ++j) {
      const int x = bkx0[b] + j - 1, y = bky0[b] + i - 1;
      if (!InTables(x, y)) continue;
      if (j < NN && fmarka[x][y] == 1) dc.Line(x0 + j * C + 3, y0 + (i - 1) * C, x0 + j * C + 3, y0 + i * C);
      if (i < NN && fmarkb[x][y] == 1) dc.Line(x0 + (j - 1) * C, y0 + i * C + 3, x0 + j * C, y0 + i * C + 3);
    }
  dc.SetPen(oldPen);
}

// The length follows the current NN, so the sub-grid's side must be set before the call.
void DrawDiagonals(ui::Canvas& dc, int x0, int y0, int cell) {
  const ui::Pen old = dc.SetPen(ui::Pen{1, bc::kLine, ui::PenStyle::Dot});
  const int s = NN * cell;
  dc.Line(x0, y0, x0 + s, y0 + s);
  dc.Line(x0, y0 + s, x0 + s, y0);
  dc.SetPen(old);
}

int SingleBoardLineWidth(int i, bool vertical) {
  const VariantFlags& f = vflags;
  const int side = vertical ? NX : NY;
  if (i == 0 || i == side) return 2;
  int step = 0;
  if (side == 6 && f.taikakuc != 2) {
    step = vertical ? 3 : 2;
  } else if (side == 8 && f.taikakuc != 2) {
    step = f.groupc == 0 ? (vertical ? boxw : boxh) : 0;
  } else if (side == 12 && f.groupc == 0) {
    step = f.yflag ? (vertical ? 3 : 4) : (vertical ? 4 : 3);
  } else if (side == 15 && f.groupc == 0) {
    step = f.yflag ? (vertical ? 3 : 5) : (vertical ? 5 : 3);
  } else if (side == 6 || side == 8 || side == 12 || side == 15) {
    // Sides whose special case above did not apply stop here with no inner borders, instead of
    // falling through to the board's own boxes.
    step = 0;
  } else if (ListedBand(side) > 0) {
    step = ListedBand(side);
  } else if (BoxesAreUnits() && f.groupc == 0) {
    // Other sides: the board's own boxes.
    step = vertical ? boxw : boxh;
  }
  // A step of 0 means no inner borders, and testing it first also avoids a division by zero.
  return (step > 0 && i % step == 0) ? 2 : 1;
}

namespace {

// Where the logo stands: right of the board, lower on lattice boards.
ui::Point LogoPosition(bool lattice) {
  const int C = CellSize;
  // A lattice board ends at 2*NX*C, so the logo starts one cell to its right.
  if (lattice) return {(2 * NX + 1) * C, (2 * NY - 3) * C};
  if (NX == 9) return {12 * C, 7 * C};
  return {(NX + 2) * C, (NY - 2) * C};
}

// The palette's side.
void SetPaletteSide() {
  // Writes NN itself, which the palette code then reads. Samurai and clueless boards are wider
  // than their digit range, so they drop to 9 here, and DrawBoard restores the width later.
  const VariantFlags& f = vflags;
  if (f.samuraic == 1 || f.cluelessc == 1) NN = 9;
  if (f.fukugoc == 1 && f.renzokuc == 0 && f.fudoc == 0) NN = 9;
  // Comes last so that a first sub-grid larger than 9 overrides the 9 set above; a size of 16
  // gives a palette for 16 digits.
  if (f.fukugoc == 1 && bksize[1] > 9) NN = std::min(bksize[1], kAxis - 1);
}

// Palette frame and its lines; returns the palette's rectangle.
ui::Rect DrawPaletteFrame(ui::Canvas& dc) {
  const int C = CellSize;
  // The palette is NN + 3 squares wide. The thick line at i = NN + 1 sets the last two squares
  // apart: for NN = 9 there are ten squares, then two more.
  const ui::Rect palette{C, C, (NN + 4) * C, 2 * C};
  dc.Fill(palette, bc::kFace);
  const ui::Pen old = dc.SetPen(ui::Pen{1, bc::kLine});
  for (int i = 0; i <= NN + 3; ++i) {
    dc.SetPen(ui::Pen{(i == 0 || i == NN + 1) ? 2 : 1, bc::kLine});
    dc.Line((i + 1) * C, C, (i + 1) * C, 2 * C);
  }
  dc.SetPen(ui::Pen{2, bc::kLine});
  dc.Line(C, C, (NN + 4) * C, C);
  dc.Line(C, 2 * C, (NN + 4) * C, 2 * C);
  Shadow(dc, {(NN + 4) * C, C}, {(NN + 4) * C, 2 * C}, true);
  Shadow(dc, {C, 2 * C}, {(NN + 4) * C, 2 * C}, false);
  dc.SetPen(old);
  return palette;
}

// The face of every sub-grid of a compound board; returns the board's rectangle.
ui::Rect FillCompoundFaces(ui::Canvas& dc, bool lattice) {
  const VariantFlags& f = vflags;
  const int C = CellSize;
  const int n = SubGridCount();
  const int type = CurrentType();
  // Variety boards choose each sub-grid's painter by its own kind; their
  // sub-grids all lie on the plain grid.
  const bool compoundLattice = lattice && f.varietyc == 0;
  for (int b = 1; b <= n; ++b) {
    if (compoundLattice) {
      // NN cells with NN - 1 gaps between them: a side of 9 spans 17 squares.
      const int s = (2 * NN - 1) * C;
      const int x = (2 * bkx0[b] - 1) * C, y = (2 * bky0[b] + 1) * C;
      dc.Fill(ui::Rect{x - 10, y - 10, x + s + 10, y + s + 10}, bc::kFace);
    } else {
      // Sub-grids numbered above the count of nines are sixes in the mixed type; elsewhere the
      // sub-grid's own kind decides.
      const bool six = (type == kTypeCompound96 && b > CurrentNineCount()) || bktype[b] == kSubGridSix;
      const int s = six ? 6 * C : (bksize[b] > 9 ? bksize[b] * C : 9 * C);
      const int x = bkx0[b] * C, y = (bky0[b] + 2) * C;
      dc.Fill(ui::Rect{x, y, x + s, y + s}, bc::kFace);
    }
  }
  if (compoundLattice) return ui::Rect{C, 3 * C, C + 2 * NX * C, 3 * C + 2 * NY * C};
  return ui::Rect{C, 3 * C, C + NX * C, 3 * C + NY * C};
}

// The face of a single board; returns the board's rectangle.
ui::Rect FillSingleFace(ui::Canvas& dc, bool lattice) {
  const int C = CellSize;
  if (lattice) {
    // The face reaches 10 pixels beyond the cells, but the returned rectangle leaves that margin
    // out.
    dc.Fill(ui::Rect{C - 10, 3 * C - 10, C + (2 * NX - 1) * C + 10, 3 * C + (2 * NY - 1) * C + 10}, bc::kFace);
    return ui::Rect{C, 3 * C, C + (2 * NX - 1) * C, 3 * C + (2 * NY - 1) * C};
  }
  const ui::Rect board{C, 3 * C, C + NX * C, 3 * C + NY * C};
  dc.Fill(board, bc::kFace);
  return board;
}

// Shading of a single board's cells over n x n: killer boxes, samurai gaps,
// clueless grids, couples, even and colour cells.
void ShadeCells(ui::Canvas& dc, int n) {
  // Later fills cover earlier ones where they meet, so the order of these blocks decides which
  // colour stays.
  const VariantFlags& f = vflags;
  const int C = CellSize;
  if (f.groupc == 2 && NN == 9) {
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const int bx = (x - 1) / 3, by = (y - 1) / 3;
        // True when exactly one of the two box indexes is the middle one, which picks the four
        // boxes beside the centre box and leaves the centre and the corners plain.
        if ((bx == 1) != (by == 1)) FillCell(dc, x, y, bc::kShade);
      }
  } else if (f.groupc == 2 && NN == 8) {
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        if (((x - 1) / 4 + (y - 1) / 2) % 2 == 0) FillCell(dc, x, y, bc::kShade);
  }
  if (f.samuraic == 1) {
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        // Takes the cells of the 21 by 21 square that belong to none of the five grids, such as
        // (3, 11) and (11, 3), back to the background colour.
        const bool outX = x <= 6 || x >= 16, outY = y <= 6 || y >= 16;
        if ((outX && y >= 10 && y <= 12) || (outY && x >= 10 && x <= 12)) FillCell(dc, x, y, bc::kBackground);
      }
  }
  if (f.cluelessc == 1) {
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        const int gx = (x - 1) / 9, gy = (y - 1) / 9;
        // Colours the four 9x9 grids directly above, below, left and right of the central one.
        if ((gx == 1) != (gy == 1)) FillCell(dc, x, y, bc::kLightGreen);
      }
    // A second pass, so the shading lies over the green. Type 1 shades the centre cell of each 3x3
    // box, such as (2, 5); type 2 shades the middle box of each 9x9 grid, such as columns and rows
    // 4 to 6.
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        if (f.cluelesstype == 1 && x % 3 == 2 && y % 3 == 2) FillCell(dc, x, y, bc::kShade);
        if (f.cluelesstype == 2 && (x - 1) % 9 / 3 == 1 && (y - 1) % 9 / 3 == 1) FillCell(dc, x, y, bc::kShade);
      }
  }
  // A 1 marks the left cell of a pair lying across and a 2 the upper cell of a pair standing
  // upright. The fill spans both cells and is 5 pixels narrower on its long sides.
  if (f.cupselc == 1) {
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        if (cupselp[x][y] == 1)
          dc.Fill(ui::Rect{x * C, (y + 2) * C + 5, (x + 2) * C, (y + 3) * C - 5}, bc::kLightGreen);
        else if (cupselp[x][y] == 2)
          dc.Fill(ui::Rect{x * C + 5, (y + 2) * C, (x + 1) * C - 5, (y + 4) * C}, bc::kLightGreen);
      }
  }
  if (f.guusuc == 1) {
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y)
        if (guusu[x][y] > 0) FillCell(dc, x, y, bc::kLightGreen);
  }
  if (f.karac > 0) {
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y)
        if (kara[x][y] > 0) FillCell(dc, x, y, bc::Group(kara[x][y]));
  }
}

// The marks of a single mark board; true when the board is drawn whole
// (the lattice boards have no grid lines of their own).
bool DrawMarkVariants(ui::Canvas& dc) {
  const VariantFlags& f = vflags;
  const int C = CellSize;
  const bool marks = f.renzokuc == 1 || f.fudoc > 0 || f.renfudoc == 1 || f.jointc == 1 || f.wac == 1;
  // The mark painters take their origin from the sub-grid tables, so a single board must pose as
  // sub-grid 1 at cell (1, 1).
  if (marks) bkx0[1] = bky0[1] = 1;
  if (f.renzokuc == 1) { DrawConsecutiveMarks(dc, 0, 0, 1, C); return true; }
  if (f.fudoc == 1) { DrawInequalityMarks(dc, 0, 0, 1, C, true); return true; }
  if (f.renfudoc == 1) { DrawConsecIneqMarks(dc, 0, 0, 1, C); return true; }
  // This and the joint marks do not return, because their boards lie on the plain grid and still
  // need its lines.
  if (f.fudoc == 2) DrawInequalityMarks(dc, 0, 0, 1, C, false);
  if (f.jointc == 1) DrawJointMarks(dc, 0, 0, 1, C);
  if (f.wac == 1) { DrawSumMarks(dc, 0, 0, 1, C); return true; }
  return false;
}

// Grid lines of a single board, the samurai's five grids in their pieces.
void DrawGridLines(ui::Canvas& dc) {
  const int C = CellSize;
  if (vflags.samuraic == 1) {
    auto pieces = [](int i, int* a0, int* a1, int* b0, int* b1) {
      if (i <= 5 || i >= 16) { *a0 = 0; *a1 = 9; *b0 = 12; *b1 = 21; }
      else if (i <= 9 || i >= 12) { *a0 = 0; *a1 = 21; *b0 = *b1 = -1; }
      else { *a0 = 6; *a1 = 15; *b0 = *b1 = -1; }
    };
    for (int i = 0; i <= 21; ++i) {
      int a0, a1, b0, b1;
      pieces(i, &a0, &a1, &b0, &b1);
      dc.SetPen(ui::Pen{SingleBoardLineWidth(i, true), bc::kLine});
      dc.Line((i + 1) * C, (a0 + 3) * C, (i + 1) * C, (a1 + 3) * C);
      if (b0 >= 0) dc.Line((i + 1) * C, (b0 + 3) * C, (i + 1) * C, (b1 + 3) * C);
      dc.SetPen(ui::Pen{SingleBoardLineWidth(i, false), bc::kLine});
      dc.Line((a0 + 1) * C, (i + 3) * C, (a1 + 1) * C, (i + 3) * C);
      if (b0 >= 0) dc.Line((b0 + 1) * C, (i + 3) * C, (b1 + 1) * C, (i + 3) * C);
    }
    return;
  }
  for (int i = 0; i <= NX; ++i) {
    dc.SetPen(ui::Pen{SingleBoardLineWidth(i, true), bc::kLine});
    dc.Line((i + 1) * C, 3 * C, (i + 1) * C, (NY + 3) * C);
  }
  for (int i = 0; i <= NY; ++i) {
    dc.SetPen(ui::Pen{SingleBoardLineWidth(i, false), bc::kLine});
    dc.Line(C, (i + 3) * C, (NX + 1) * C, (i + 3) * C);
  }
  Shadow(dc, {(NX + 1) * C, 3 * C}, {(NX + 1) * C, (NY + 3) * C}, true);
  Shadow(dc, {C, (NY + 3) * C}, {(NX + 1) * C, (NY + 3) * C}, false);
}

// Walls of blocks and cages over n x n.
void DrawWalls(ui::Canvas& dc, int n) {
  // marky puts a wall on a cell's lower edge and markx on its right edge. The 3-pixel pen covers
  // the thinner grid line, so the walls must be drawn after DrawGridLines.
  const int C = CellSize;
  if (vflags.groupc < 1 || vflags.groupc > 3) return;
  dc.SetPen(ui::Pen{3, bc::kLine});
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      if (marky[x][y]) dc.Line(x * C, (y + 3) * C, (x + 1) * C, (y + 3) * C);
      if (markx[x][y]) dc.Line((x + 1) * C, (y + 2) * C, (x + 1) * C, (y + 3) * C);
    }
}

}  // namespace

void CVorlanView::DrawBoard(ui::Canvas& dc) {
  const VariantFlags& f = vflags;
  const int C = CellSize;
  const ui::Font oldFont = dc.SetFont(BoardTextFont());
  dc.Fill(ui::Rect{0, 0, 4000, 2000}, bc::kBackground);
  const bool lattice = IsLatticeLayout();
  if (!m_imgLogo.empty()) dc.DrawImage(m_imgLogo, LogoPosition(lattice));

  // NN must have the palette's side before the frame and the digits are drawn.
  SetPaletteSide();
  m_rectPalette = DrawPaletteFrame(dc);
  DrawPalette(dc, 0, 0, 0, m_nSelDigit);
  // From here on NN means the board's side again, as the shading, walls and marks expect.
  if (f.samuraic == 1 || f.cluelessc == 1) NN = NX;

  if (f.fukugoc == 1) {
    m_rectBoard = FillCompoundFaces(dc, lattice);
    // The flags are read anew for each sub-grid: drawing one sets its own.
    const int n = SubGridCount();
    // Variety boards go to DrawCompoundBoard for each sub-grid, whatever mark flags are set,
    // because each sub-grid has a kind of its own.
    for (int b = 1; b <= n; ++b) {
      if (f.varietyc == 0 && f.renzokuc == 1) DrawConsecutiveMarks(dc, 0, 0, b, C);
      else if (f.varietyc == 0 && f.fudoc == 1) DrawInequalityMarks(dc, 0, 0, b, C, true);
      else if (f.varietyc == 0 && f.renfudoc == 1) DrawConsecIneqMarks(dc, 0, 0, b, C);
      else DrawCompoundBoard(dc, b);
    }
    dc.SetFont(oldFont);
    return;
  }

  m_rectBoard = FillSingleFace(dc, lattice);
  // Keeps the cell loops within the tables, with one index to spare at the upper end.
  const int n = std::clamp(NN, 0, kAxis - 2);
  ShadeCells(dc, n);
  // Runs after the shading, so the marks stay on top of the coloured cells.
  if (DrawMarkVariants(dc)) {
    dc.SetFont(oldFont);
    return;
  }
  const ui::Pen oldPen = dc.SetPen(ui::Pen{1, bc::kLine});
  DrawGridLines(dc);
  DrawWalls(dc, n);
  dc.SetPen(oldPen);
  dc.SetFont(oldFont);
}

// Draws one sub-grid on the plain grid according to its own kind. NN and the kind's flags are
// overwritten and not put back, so code after it must not count on the earlier values. Cell
// colours come before the grid lines and the grid lines before the walls, so each later layer
// stays visible.
void CVorlanView::DrawCompoundBoard(ui::Canvas& dc, int b) {
  if (b < 1 || b > kMaxSubGrids) return;
  VariantFlags& f = vflags;
  const int C = CellSize;
  NN = std::clamp(bksize[b], 1, kAxis - 1);
  const int X0 = bkx0[b] * C, Y0 = (bky0[b] + 2) * C;

  // Cleared first so that the rule of the previous sub-grid does not leak into this one;
  // ApplyKindRule then sets what this kind needs.
  f.taikakuc = f.guusuc = f.karac = f.renzokuc = f.fudoc = f.renfudoc = f.groupc = f.jointc = 0;
  ApplyKindRule(bktype[b], &f);

  if (bktype[b] == kSubGridJoint) DrawJointMarks(dc, 0, 0, b, C);
  // The sub-grids of a compound board lie on the plain grid here.
  if (f.fudoc > 0) DrawInequalityMarks(dc, 0, 0, b, C, false);

  // Turns row i and column j of the sub-grid into a cell of the whole board, and returns false
  // when that cell lies outside the tables, so callers can skip it.
  auto whole = [&](int i, int j, int* x, int* y) {
    *x = bkx0[b] + j - 1;
    *y = bky0[b] + i - 1;
    return InTables(*x, *y);
  };
  if (f.cupselc == 1) {
    for (int i = 1; i <= NN; ++i)
      for (int j = 1; j <= NN; ++j) {
        int x, y;
        if (!whole(i, j, &x, &y)) continue;
        if (cupsel[x][y] == 1)
          dc.Fill(ui::Rect{X0 + (j - 1) * C, Y0 + (i - 1) * C + 5, X0 + (j + 1) * C, Y0 + i * C - 5}, bc::kLightGreen);
        else if (cupsel[x][y] == 2)
          dc.Fill(ui::Rect{X0 + (j - 1) * C + 5, Y0 + (i - 1) * C, X0 + j * C - 5, Y0 + (i + 1) * C}, bc::kLightGreen);
      }
  }
  if (f.guusuc == 1 || f.karac >= 1) {
    for (int i = 1; i <= NN; ++i)
      for (int j = 1; j <= NN; ++j) {
        int x, y;
        if (!whole(i, j, &x, &y)) continue;
        // One pixel is left free on each side, so the fill stays off the cell's border.
        const ui::Rect r{X0 + (j - 1) * C + 1, Y0 + (i - 1) * C + 1, X0 + j * C - 1, Y0 + i * C - 1};
        if (f.guusuc == 1 && guusub[x][y] > 0) dc.Fill(r, bc::kLightGreen);
        if (f.karac >= 1 && karab[x][y] >= 1) dc.Fill(r, bc::Group(karab[x][y]));
      }
  }
  if (f.taikakuc == 1) DrawDiagonals(dc, X0, Y0, C);

  // Grid lines: framed and boxed with 3-pixel vertical and 2-pixel horizontal lines.
  const int side = NN;
  int bw = 0, bh = 0;
  ShapeOfSide(side, &bw, &bh);
  const ui::Pen oldPen = dc.SetPen(ui::Pen{1, bc::kLine});
  for (int i = 0; i <= side; ++i) {
    int wv = 1, wh = 1;
    if (side == 6) {
      wv = i % 3 == 0 ? 2 : 1;
      wh = i % 2 == 0 ? 2 : 1;
    } else if (side == 12 && f.groupc == 0) {
      wv = i % (f.yflag ? 3 : 4) == 0 ? 2 : 1;
      wh = i % (f.yflag ? 4 : 3) == 0 ? 2 : 1;
    } else if (side == 15) {
      wv = i % (f.yflag ? 3 : 5) == 0 ? 2 : 1;
      wh = i % (f.yflag ? 5 : 3) == 0 ? 2 : 1;
    } else {
      const bool edge = i == 0 || i == side;
      const int band = ListedBand(side);
      const bool inner = side != 12 && f.groupc == 0;
      // A listed band goes before the box shape. Side 9 uses band 3 both ways; side 8 has none and
      // uses its 4 by 2 shape, with vertical borders every 4 lines and horizontal ones every 2.
      // Irregular sub-grids get the frame alone here and their walls below.
      const bool boxV = inner && (band > 0 ? i % band == 0 : (bw > 0 && i % bw == 0));
      const bool boxH = inner && (band > 0 ? i % band == 0 : (bh > 0 && i % bh == 0));
      wv = (edge || boxV) ? 3 : 1;
      wh = (edge || boxH) ? 2 : 1;
    }
    dc.SetPen(ui::Pen{wv, bc::kLine});
    dc.Line(X0 + i * C, Y0, X0 + i * C, Y0 + side * C);
    dc.SetPen(ui::Pen{wh, bc::kLine});
    dc.Line(X0, Y0 + i * C, X0 + side * C, Y0 + i * C);
  }

  // Walls of irregular sub-grids.
  if (f.groupc > 0) {
    dc.SetPen(ui::Pen{3, bc::kSubGridWall});
    for (int i = 1; i <= NN; ++i)
      for (int j = 1; j <= NN; ++j) {
        int x, y;
        if (!whole(i, j, &x, &y)) continue;
        // On irregular sub-grids fmarka stands for a wall below the cell and fmarkb for one to its
        // right, the other way round from the mark painters above.
        if (fmarka[x][y]) dc.Line(X0 + (j - 1) * C, Y0 + i * C, X0 + j * C, Y0 + i * C);
        if (fmarkb[x][y]) dc.Line(X0 + j * C, Y0 + (i - 1) * C, X0 + j * C, Y0 + i * C);
      }
  }
  dc.SetPen(oldPen);
  // A sub-grid of side 6 may have been drawn last, so the mixed type gets its common side back.
  if (CurrentType() == kTypeCompound96) NN = 9;
}
