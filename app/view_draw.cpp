// The view's drawing apart from the static board: the digit layer, palette
// labels, memo marks, the developer's candidate display and the progress line.
#include <algorithm>
#include <cstdio>

#include "app/draw_board.h"
#include "app/view.h"
#include "engine/board.h"
#include "files/document.h"
#include "files/playstate.h"
#include "generator/progress_line.h"
#include "res/pictures.h"

namespace bc = board_colours;

namespace {

constexpr unsigned kCentred = ui::kTextCenter | ui::kTextSingleLine | ui::kTextVCenter;

// Vertical offset of the values: cage boards keep the cell's top for the total.
int DigitOffset() {
  // The 14 pixel shift applies to cage boards (groupc 2 or 3) only while none of the other listed
  // variants is on, since a mix with one of them keeps its values centred in the whole cell.
  const VariantFlags& f = vflags;
  int off = 0;
  if ((f.groupc == 2 || f.groupc == 3) && f.samuraic == 0 && f.cluelessc == 0 && f.fukugoc == 0 &&
      f.renzokuc == 0 && f.fudoc == 0 && f.renfudoc == 0 && f.guusuc == 0 && f.karac == 0)
    off = 14;
  // A board 12 cells wide gets 7 whatever was chosen above, so this test has to come last.
  if (NX == 12) off = 7;
  return off;
}

// Upper-left corner of cell (x, y) in logical coordinates.
ui::Point CellCorner(int x, int y) {
  const int C = CellSize;
  // Lattice cells stand two cell sizes apart, with a gap one cell wide between neighbours: at C =
  // 36, cell (1, 1) starts at (36, 108) and cell (2, 1) at (108, 108). In the plain layout cell
  // (2, 1) starts at (72, 108).
  if (IsLatticeLayout()) return {(2 * x - 1) * C, (2 * y + 1) * C};
  return {x * C, (y + 2) * C};
}

std::string Number(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

// The operator text of the cage of a clue cell.
std::string CageOperator(int x, int y) {
  const int g = groupof[x][y];
  // The cage's own operator wins. A cell in no group, a group number outside the table or an empty
  // entry falls back to the text kept for the cell itself.
  if (g > 0 && g < kMaxGroups && !groupop[g].empty()) return groupop[g];
  return opstr[x][y];
}

}  // namespace

// Decides for DrawDigits between pictures from the digit strip and text. The strip is used only
// for values 1 to 9 and DrawValueGlyph places them by the plain layout, so a board of another side
// or with one of these variants is drawn as text.
bool ValuesAreGlyphs() {
  const VariantFlags& f = vflags;
  return f.renzokuc == 0 && f.fudoc == 0 && f.renfudoc == 0 && f.wac == 0 && f.guusuc == 0 && f.karac == 0 &&
         f.cupselc == 0 && f.groupc < 2 && NN == 9 && f.fukugoc == 0;
}

void CVorlanView::PrepareDrawing() {
  // OnDraw calls this on each paint, so the flag lets the pictures be made and the handlers be set
  // only once per view.
  if (m_bDrawPrepared) return;
  m_bDrawPrepared = true;
  CellSize = 36;
  m_imgDigits = res::MakeDigitStrip();
  m_imgLogo = res::MakeLogo();
  m_imgTile = res::MakeCompletionTile();
  m_imgCompletion[0] = res::MakeCompletionPicture(0);
  m_imgCompletion[1] = res::MakeCompletionPicture(1);
  // The handlers capture nothing and look pView up at each call, so a call that comes while there
  // is no view does nothing.
  SetProgressLineHandler([](int problemno, int blockno, int count, const std::string& text) {
    if (pView) pView->ShowProgressLine(problemno, blockno, count, text);
  });
  SetBoardDrawHandler([] {
    if (pView) pView->DrawLoadedBoard();
  });
}

void CVorlanView::OnDraw(ui::Canvas& dc) {
  PrepareDrawing();
  DrawBoard(dc);
  DrawDigits(dc);
}

void CVorlanView::DrawLoadedBoard() {
  // A value chosen on a larger board is brought into this board's palette.
  if (m_nSelDigit > paletten) m_nSelDigit = std::max(1, paletten);
  // Without a canvas from the host the drawing goes to the null canvas instead of being skipped,
  // because DrawDigits also starts the clock after a load.
  std::unique_ptr<ui::Canvas> now = HostRef().DrawNow();
  NullCanvas none;
  ui::Canvas& dc = now ? *now : none;
  int sx = 0, sy = 0;
  HostRef().ScrollPosition(&sx, &sy);
  // The scroll offset goes into the origin here, so the drawing below keeps to logical
  // coordinates.
  dc.SetOrigin(ui::Point{-sx, -sy});
  DrawBoard(dc);
  DrawDigits(dc);
  // The status bar shows the loaded board's time and givens at once.
  ShowElapsedTime();
}

void CVorlanView::DrawValueGlyph(ui::Canvas& dc, int x, int y, int v, bool given, int sx, int sy) {
  if (v < 1 || v > 9 || m_imgDigits.empty()) return;
  const int C = CellSize;
  const int s = C - 2 * glyphmargin;
  const int left = x * C + glyphmargin - 1 - sx, top = (y + 2) * C + glyphmargin - 1 - sy;
  // The glyph covers its square, as an opaque copy would (marks under a value stay hidden).
  dc.Fill(ui::Rect{left, top, left + s, top + s}, bc::kFace);
  // The strip has a picture every 25 pixels, 23 of them used, with entries in the upper row and
  // givens in the lower. A given 3 is taken from x 75 to 98 and y 26 to 49.
  dc.DrawImage(m_imgDigits, ui::Rect{left, top, left + s, top + s},
               ui::Rect{25 * v, given ? 26 : 0, 25 * v + 23, (given ? 26 : 0) + 23});
}

void CVorlanView::DrawDigits(ui::Canvas& dc) {
  StartClockAfterLoad();
  const VariantFlags& f = vflags;
  const int C = CellSize;
  const int off = DigitOffset();
  const bool glyphs = ValuesAreGlyphs();
  // The clamp keeps both loops inside the board arrays whatever size was loaded.
  const int nx = std::clamp(NX, 0, kAxis - 1), ny = std::clamp(NY, 0, kAxis - 1);

  const ui::Font oldFont = dc.SetFont(BoardTextFont());
  const ui::Color oldText = dc.SetTextColor(bc::kEntry);
  const ui::BackgroundMode oldMode = dc.SetBackgroundMode(ui::BackgroundMode::Transparent);
  for (int y = 1; y <= ny; ++y)
    for (int x = 1; x <= nx; ++x) {
      // A cell marked -1 gets neither a value nor memo marks.
      if (sban[x][y] == -1) continue;
      const bool given = sban[x][y] > 0;
      const int v = given ? sban[x][y] : aa2[x][y];
      if (v <= 0) {
        if (v == 0) DrawMemoCell(dc, x, y, 0, 0);
        continue;
      }
      if (glyphs) {
        DrawValueGlyph(dc, x, y, v, given, 0, 0);
        continue;
      }
      const ui::Point p = CellCorner(x, y);
      dc.SetFont(BoardTextFont());
      dc.SetTextColor(given ? bc::kGiven : bc::kEntry);
      // Only the top edge moves down by the offset. With 14 in a cell of 36, the value is centred
      // in the lower 22 pixels, clear of the total.
      dc.DrawText(Number(v), ui::Rect{p.x, p.y + off, p.x + C, p.y + C}, kCentred);
    }

  // Cage totals.
  if (f.groupc == 2 || f.groupc == 3) {
    dc.SetFont(ui::Font{ui::kGothicFace, 14, ui::kFontBold});
    dc.SetTextColor(bc::kCageTotal);
    // The total's box is at least as tall as its font, so it is never cut.
    const int box = std::max(off, 14);
    for (int y = 1; y <= ny; ++y)
      for (int x = 1; x <= nx; ++x) {
        if (cageclue[x][y] <= 0) continue;
        const int left = x * C + 4, top = (y + 2) * C + 4;
        if (f.groupc == 2)
          dc.DrawText(Number(cageclue[x][y]), ui::Rect{left, top, left + box, top + box},
                      ui::kTextLeft | ui::kTextSingleLine | ui::kTextVCenter);
        else
          dc.DrawText(Number(cageclue[x][y]) + CageOperator(x, y), ui::Rect{left, top, (x + 1) * C - 4, top + box},
                      ui::kTextLeft | ui::kTextSingleLine | ui::kTextVCenter);
      }
  }

  dc.SetFont(oldFont);
  dc.SetTextColor(oldText);
  dc.SetBackgroundMode(oldMode);
  // The diagonals come after the values and so lie over them; they start at (C, 3C), the corner of
  // cell (1, 1).
  if (f.taikakuc > 0 && f.fukugoc == 0 && f.samuraic == 0 && f.cluelessc == 0) DrawDiagonals(dc, C, 3 * C, C);
}

void CVorlanView::DrawPalette(ui::Canvas& dc, unsigned /*flags*/, int sx, int sy, int sel) {
  const VariantFlags& f = vflags;
  const int C = CellSize;
  const bool multi = f.samuraic == 1 || f.cluelessc == 1;
  // NN is global and holds 9 only while the labels are drawn. The last line sets it to NX, so an
  // early return in between would leave the solver's side at 9.
  if (multi) NN = 9;
  const ui::Font oldFont = dc.SetFont(BoardTextFont());
  const ui::Color oldText = dc.text_color();
  const ui::BackgroundMode oldMode = dc.SetBackgroundMode(ui::BackgroundMode::Opaque);
  const int n = std::clamp(NN, 0, kValues - 3);
  for (int i = 0; i <= n + 2; ++i) {
    ui::Color c = bc::kLine;
    if (i == sel || (i == n + 1 && memomode)) c = bc::kEntry;
    // This test follows the one for the selection, so a digit with all its places filled shows the
    // complete colour even while it is selected.
    if (i >= 1 && i <= n && DigitCounts[i] >= digitfull) c = bc::kComplete;
    std::string label = i == 0 ? "CL" : i == n + 1 ? "M" : i == n + 2 ? "MC" : Number(i);
    dc.SetTextColor(c);
    const ui::Rect r{(i + 1) * C + 2 - sx, C + 2 - sy, (i + 2) * C + 2 - sx, 2 * C + 2 - sy};
    dc.DrawText(label, r, kCentred);
  }
  dc.SetFont(oldFont);
  dc.SetTextColor(oldText);
  dc.SetBackgroundMode(oldMode);
  if (multi) NN = NX;
}

void CVorlanView::DrawMemoCell(ui::Canvas& dc, int x, int y, int sx, int sy) {
  if (x < 1 || y < 1 || x >= kAxis || y >= kAxis) return;
  const int C = CellSize;
  const ui::Font oldFont = dc.SetFont(ui::Font{ui::kGothicFace, C / 2 - 4, ui::kFontNormal});
  const ui::Color oldText = dc.SetTextColor(bc::kMemo);
  const ui::Point p = CellCorner(x, y);
  const int h = C / 2;
  const int left = p.x - sx, top = p.y - sy;
  for (int s = 1; s <= 4; ++s) {
    const int v = MemoMarks[x][y][s];
    if (v == 0) continue;
    // Marks 1 and 2 take the upper quarters and 3 and 4 the lower ones, left before right. At C =
    // 36, mark 4 is drawn 18 pixels right of and below the cell's corner.
    const int qx = left + ((s == 2 || s == 4) ? h : 0), qy = top + (s >= 3 ? h : 0);
    dc.DrawText(Number(v), ui::Rect{qx, qy, qx + h, qy + h}, kCentred);
  }
  dc.SetFont(oldFont);
  dc.SetTextColor(oldText);
}

// Besides drawing, this changes the game: except on fukugoc boards, which return early, values the
// solver has placed are written into the player's grid and counted.
void CVorlanView::ShowCandidates() {
  std::unique_ptr<ui::Canvas> now = HostRef().DrawNow();
  NullCanvas none;
  ui::Canvas& dc = now ? *now : none;
  const VariantFlags& f = vflags;
  const int C = CellSize;
  const int nn = std::clamp(NN, 0, kSlots - 1);
  const ui::Pen oldPen = dc.SetPen(ui::Pen{1, bc::kLine});

  if (f.fukugoc == 1) {
    const int band = NB > 0 ? NB : 3;
    const int step = std::max(1, C / band);
    const int nx = std::clamp(NX, 0, kAxis - 1), ny = std::clamp(NY, 0, kAxis - 1);
    for (int x = 1; x <= nx; ++x)
      for (int y = 1; y <= ny; ++y) {
        if (sban[x][y] == -1 || aa[x][y][0] != 0) continue;
        for (int k = 1; k <= nn; ++k) {
          if (aa[x][y][k] != 1) continue;
          // Candidates run row by row, band to a row. With band 3 and C = 36 the step is 12, so
          // candidate 5 gets its dot 16 pixels in from the left and the top of the cell.
          const int px = x * C + 4 + ((k - 1) % band) * step, py = (y + 2) * C + 4 + ((k - 1) / band) * step;
          dc.Fill(ui::Rect{px, py, px + 2, py + 2}, bc::kLine);
        }
      }
    dc.SetPen(oldPen);
    return;
  }

  const int n = std::clamp(NN, 0, kAxis - 1);
  // The cube's placed values fill the empty cells; the player's entries stay.
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      const int v = aa[x][y][0];
      // Only empty cells are filled and counted, so a second call does not count the same value
      // twice.
      if (aa2[x][y] == 0 && v > 0) {
        aa2[x][y] = v;
        if (v < kValues) ++DigitCounts[v];
      }
    }
  const bool lattice = IsLatticeLayout();
  if (!lattice) {
    dc.SetFont(ui::Font{ui::kGothicFace, 18, ui::kFontBold});
    dc.SetBackgroundMode(ui::BackgroundMode::Transparent);
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        const int v = aa2[x][y];
        if (v <= 0) continue;
        const bool given = sban[x][y] > 0;
        if (n == 9) {
          DrawValueGlyph(dc, x, y, v, given, 0, 0);
        } else {
          dc.SetTextColor(given ? bc::kGiven : bc::kEntry);
          dc.DrawText(Number(v), ui::Rect{x * C, (y + 2) * C, (x + 1) * C, (y + 3) * C}, kCentred);
        }
      }
  }
  const int fh = std::max(1, C / 3 - 2);
  dc.SetFont(ui::Font{ui::kGothicFace, fh, ui::kFontBold});
  dc.SetTextColor(bc::kLine);
  dc.SetBackgroundMode(ui::BackgroundMode::Transparent);
  // A box width of zero (boards without boxes) takes the nearest square raster.
  int bw = boxw;
  // With nn = 7 the loop stops at 3, the first width whose square holds all the candidates.
  if (bw <= 0) {
    bw = 1;
    while (bw * bw < nn) ++bw;
  }
  const int step = std::max(1, C / bw);
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      // Only cells still open in both grids show candidates; the fill above has already closed
      // those the solver decided.
      if (aa[x][y][0] != 0 || aa2[x][y] != 0 || sban[x][y] == -1) continue;
      const ui::Point p = CellCorner(x, y);
      const int inset = lattice ? 2 * fh : 1;
      for (int k = 1; k <= nn; ++k) {
        if (aa[x][y][k] != 1) continue;
        const int px = p.x + inset + ((k - 1) % bw) * step, py = p.y + inset + ((k - 1) / bw) * step;
        dc.DrawText(Number(k), ui::Rect{px, py, px + fh, py + fh}, kCentred);
      }
    }
  dc.SetPen(oldPen);
}

void CVorlanView::ShowProgressLine(int problemno, int blockno, int count, const std::string& text) {
  std::unique_ptr<ui::Canvas> now = HostRef().DrawNow();
  // Nothing but drawing happens here, so without a canvas there is nothing left to do.
  if (!now) return;
  const int C = CellSize;
  // The strip is wiped first, or the end of a longer earlier line would stay visible. It ends at C
  // - 2, just above the palette row.
  now->Fill(ui::Rect{C + 5, 2, C + 800, C - 2}, ui::Rgb(255, 255, 255));
  now->SetFont(ui::Font{ui::kGothicFace, 14, ui::kFontBold});
  now->SetTextColor(bc::kLine);
  char buf[512];
  // The pattern number comes from the global ptrnno, the other numbers from the caller. A text too
  // long for the buffer is cut, at the cost of the numbers after it.
  std::snprintf(buf, sizeof buf, "%s ﾊﾟﾀｰﾝNO.=%2d 問題番号=%3d ﾌﾞﾛｯｸNO.=%2d 計算回数2=%d ", text.c_str(), ptrnno, problemno,
                blockno, count);
  now->DrawText(buf, ui::Rect{C + 5, 2, C + 800, C - 2}, ui::kTextLeft | ui::kTextSingleLine | ui::kTextVCenter);
}
