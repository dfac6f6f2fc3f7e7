// Play input: clicks on the palette and the board, keys, undo, reset,
// pause, memo mode, zoom and the completed-board check.
#include <cstdio>

#include "app/view.h"
#include "app/draw_board.h"
#include "engine/rulechk.h"
#include "files/document.h"
#include "platform/edition.h"
#include "platform/msgbox.h"

namespace {

bool IsMultiGrid() { return vflags.samuraic == 1 || vflags.cluelessc == 1; }

// Samurai cells that belong to none of the five grids.
bool OutsideSamuraiGrids(int x, int y) {
  // The corner grids cover 1 to 9 and 13 to 21 and the centre grid 7 to 15. Cell (11, 3) lies
  // between two corner grids and is outside; (11, 8) belongs to the centre grid and is inside.
  const bool midCol = x >= 10 && x <= 12;
  const bool midRow = y >= 10 && y <= 12;
  const bool outerRow = (y >= 1 && y <= 6) || (y >= 16 && y <= 21);
  const bool outerCol = (x >= 1 && x <= 6) || (x >= 16 && x <= 21);
  return (midCol && outerRow) || (midRow && outerCol);
}

// Empty cells and holes are not counted, and a count stops at 0. A change of aa2 takes the old
// value out here and puts the new one in with CountUp, or the palette would show the wrong digits
// as complete.
void CountDown(int v) {
  if (v > 0 && v < kValues && DigitCounts[v] > 0) --DigitCounts[v];
}

void CountUp(int v) {
  if (v > 0 && v < kValues) ++DigitCounts[v];
}

}  // namespace

bool CVorlanView::IsLatticeBoard() {
  return vflags.renzokuc == 1 || vflags.fudoc == 1 || vflags.renfudoc == 1 || vflags.wac == 1;
}

// The same boards whose values the digit layer draws as glyphs, so that an
// entry drawn at once looks as the next repaint draws it.
bool CVorlanView::IsPlainGame() { return ValuesAreGlyphs(); }

int CVorlanView::PaletteSlotAt(int px, int py) const {
  if (!m_rectPalette.Contains(ui::Point{px, py})) return -1;
  const int c = CellSize;
  return (px - c) / c;
}

bool CVorlanView::CellAt(int px, int py, int* x, int* y, int* slot) const {
  if (!m_rectBoard.Contains(ui::Point{px, py})) return false;
  const int c = CellSize;
  // On a plain board with c at 36, the point (100, 120) gives column 64 / 36 = 1 and row 12 / 36 =
  // 0, which is cell (2, 1).
  int col = (px - c) / c;
  int row = (py - 3 * c) / c;
  const bool lattice = IsLatticeBoard();
  if (lattice) {
    // The free square before a lattice cell counts as part of that cell. With c at 36, px 80 gives
    // column 1, which stays 1 here and makes x 2. That cell starts at 108, so px - left is
    // negative below and the click falls into the left half.
    col = (col + 1) / 2;
    row = (row + 1) / 2;
  }
  *x = col + 1;
  *y = row + 1;
  // x and y have been written even when this returns false; slot has not.
  if (*x < 1 || *y < 1 || *x > NX || *y > NY) return false;
  // The quarter from the position inside the cell: the right and lower
  // quarters start half a cell (rounded down) in, as the memo marks are drawn.
  const int left = lattice ? (2 * *x - 1) * c : *x * c;
  const int top = lattice ? (2 * *y + 1) * c : (*y + 2) * c;
  const int h = c / 2;
  // The slot is 1 for the upper left quarter, 2 upper right, 3 lower left and 4 lower right: a
  // click right and low gives 1 + 2 + 1 = 4.
  const int right = (px - left) >= h ? 1 : 0;
  const int lower = (py - top) >= h ? 1 : 0;
  *slot = right + 2 * lower + 1;
  return true;
}

void CVorlanView::OnLButtonDown(unsigned flags, int x, int y) { HandleClick(flags, x, y, kLeftButton); }

void CVorlanView::OnRButtonDown(unsigned flags, int x, int y) { HandleClick(flags, x, y, kRightButton); }

// The tests go from the outside in: palette, beside the board, rewriting a given, a filled cell, a
// given, and last an empty cell. Each one returns, so the later ones can rely on the earlier ones
// having failed.
void CVorlanView::HandleClick(unsigned flags, int cx, int cy, int button) {
  // Outside the developer edition a stopped clock blocks the whole board and palette; OnPause and
  // CheckCompleted both rely on this by clearing m_bRunning.
  if (!IsDeveloperEdition() && !m_bRunning) return;
  int sx = 0, sy = 0;
  HostRef().ScrollPosition(&sx, &sy);
  const int px = cx + sx;
  const int py = cy + sy;
  const bool shift = (flags & kMouseShift) != 0;
  const bool left = button == kLeftButton;
  const bool right = button == kRightButton;

  if (m_rectPalette.Contains(ui::Point{px, py})) {
    ClickPalette(px);
    return;
  }
  int x = 0, y = 0, s = 1;
  bool onBoard = CellAt(px, py, &x, &y, &s);
  // These cells swallow the click, while a hole in the board is treated as a click beside it and
  // steps the selected digit.
  if (onBoard && vflags.samuraic == 1 && OutsideSamuraiGrids(x, y)) return;
  if (onBoard && (sban[x][y] < 0 || aa2[x][y] < 0)) onBoard = false;  // a hole
  if (!onBoard) {
    ClickBeside(left, right);
    return;
  }
  // Tested before the filled cell, so it works on empty and filled cells alike.
  if (right && shift) {
    RewriteGiven(x, y);
    return;
  }
  if (aa2[x][y] != 0) {
    ClickFilledCell(x, y, right);
    return;
  }
  if (sban[x][y] > 0) return;
  PlayClickSound();
  // In memo mode a right click writes a mark, and a left click removes the mark in the quarter it
  // hits. If that quarter has no mark, the left click places the digit as in normal play. Shift
  // with the left button writes a mark in either mode.
  if ((memomode && right) || (shift && left)) SetMemo(x, y, s);
  else if (memomode && left && MemoMarks[x][y][s] != 0) ClearMemo(x, y, s);
  else PlaceDigit(x, y);
}

void CVorlanView::ClickPalette(int px) {
  const bool multi = IsMultiGrid();
  // With NN at 9 the memo switch is slot 10 and the clear slot 11, as DrawPalette lays them out.
  if (multi) NN = 9;
  const int k = (px - CellSize) / CellSize;
  if (k == NN + 1) {
    OnMemoMode();
  } else if (k == NN + 2) {
    OnClearAllMemos();
  } else if (k >= 0 && k <= NN) {
    m_nSelDigit = k;
  }
  PaintPaletteNow();
  PlayClickSound();
  // DrawPalette has already done this if there was a canvas; without one, NN would stay at 9.
  if (multi) NN = NX;
}

void CVorlanView::ClickBeside(bool left, bool right) {
  PlayClickSound();
  if (left) {
    // The selection runs round 1 to paletten and leaves out 0. From 0 a left click goes to 1 and a
    // right click to paletten.
    m_nSelDigit = m_nSelDigit + 1 > paletten ? 1 : m_nSelDigit + 1;
  } else if (right) {
    m_nSelDigit = m_nSelDigit - 1 < 1 ? paletten : m_nSelDigit - 1;
  }
  PaintPaletteNow();
}

// The three boards must agree on a given, so sban, aa2 and index 0 of aa are written together. A
// selected 0 turns the cell back into an empty one.
void CVorlanView::RewriteGiven(int x, int y) {
  // No undo record, no completion check.
  const int v = m_nSelDigit;
  const int oldGiven = sban[x][y];
  CountDown(aa2[x][y]);
  sban[x][y] = v;
  aa2[x][y] = v;
  aa[x][y][0] = v;
  CountUp(v);
  // hintn counts the givens: replacing 0 by 5 adds one, 5 by 0 takes one off, and 5 by 7 leaves
  // it. With wac it counts marks instead, as OnResetToInitial shows, so it is not touched.
  if (vflags.wac != 1) hintn += (v > 0 ? 1 : 0) - (oldGiven > 0 ? 1 : 0);
  HostRef().Invalidate();
}

void CVorlanView::ClickFilledCell(int x, int y, bool right) {
  const int cur = aa2[x][y];
  // A click on a filled cell normally picks up its value. Only with 0 selected and on a cell that
  // is not a given is the entry erased, so an entry has to be erased before another digit can go
  // in.
  if (m_nSelDigit != 0 || sban[x][y] != 0) {
    m_nSelDigit = cur;
    PaintPaletteNow();
    PlayClickSound();
    return;
  }
  if (memomode && right) return;
  PushUndo(x, y, cur, kUndoValue, 1);
  CountDown(cur);
  aa2[x][y] = 0;
  HostRef().Invalidate();
}

void CVorlanView::SetMemo(int x, int y, int s) {
  // The upper-left quarter of a cage's clue cell holds the total.
  if (vflags.groupc == 2 && s == 1 && cageclue[x][y] > 0) return;
  const int old = MemoMarks[x][y][s];
  // Writing the same mark again leaves no undo record. A selected 0 erases the mark.
  if (old != m_nSelDigit) {
    MemoMarks[x][y][s] = m_nSelDigit;
    PaintMemoCellNow(x, y);
    PushUndo(x, y, old, s, 1);
  }
}

void CVorlanView::ClearMemo(int x, int y, int s) {
  const int old = MemoMarks[x][y][s];
  MemoMarks[x][y][s] = 0;
  PaintMemoCellNow(x, y);
  HostRef().Invalidate();
  PushUndo(x, y, old, s, 1);
}

void CVorlanView::PlaceDigit(int x, int y) {
  const int v = m_nSelDigit;
  if (v == 0) return;
  PaintEntryNow(x, y, v);
  // HandleClick only gets here with an empty cell, so the old value is always 0.
  PushUndo(x, y, 0, kUndoValue, 1);
  aa2[x][y] = v;
  CountUp(v);
  // Testing for equality asks for the repaint at the moment a limit is reached, when the digit's
  // palette label may have to change colour.
  if (DigitCounts[v] == paletten || DigitCounts[v] == digitfull) HostRef().Invalidate();
  if (m_bRunning) CheckCompleted();
}

void CVorlanView::CheckCompleted() {
  // NN is put back after the check, so whatever the check routines do to it does not reach the
  // game.
  const int savedNN = NN;
  int result;
  if (IsMultiGrid()) {
    result = samurairulechk();
  } else if (vflags.fukugoc == 1) {
    result = fukugorulechk();
  } else {
    result = rulechk();
  }
  NN = savedNN;
  // Any result other than 1 leaves the game running. The clock is stopped before the completion is
  // handled.
  if (result == 1) {
    m_bRunning = false;
    OnPuzzleCompleted();
  }
}

// The newest record is the head of a list that the view owns. movecount goes up with every record
// and OnUndo does not lower it, so undone moves still count.
void CVorlanView::PushUndo(int x, int y, int oldvalue, int kind, int count) {
  m_pUndoHead = new UndoRecord{oldvalue, x, y, kind, count, m_pUndoHead};
  ++movecount;
}

void CVorlanView::FreeUndoList() {
  while (m_pUndoHead) {
    UndoRecord* next = m_pUndoHead->next;
    delete m_pUndoHead;
    m_pUndoHead = next;
  }
}

void CVorlanView::OnUndo() {
  UndoRecord* rec = m_pUndoHead;
  if (!rec) {
    ui::MessageBox("Undo情報はありません。");
    return;
  }
  // A group record lies on top of the records it covers, so it comes off first and then undoes
  // count of them. It must be unlinked before the loop, because each nested call takes the head.
  // The test of the head keeps a short list from raising the message box.
  if (rec->kind == kUndoGroup) {
    const int n = rec->count;
    m_pUndoHead = rec->next;
    delete rec;
    for (int i = 0; i < n && m_pUndoHead; ++i) OnUndo();
    return;
  }
  const int x = rec->x, y = rec->y;
  // For memo marks the kind is the quarter itself, 1 to 4.
  if (rec->kind >= 1 && rec->kind <= 4) {
    MemoMarks[x][y][rec->kind] = rec->oldvalue;
    PaintMemoCellNow(x, y);
  } else if (rec->kind == kUndoValue) {
    PlayClickSound();
    // A cell that has become a given keeps it.
    if (sban[x][y] <= 0) {
      CountDown(aa2[x][y]);
      aa2[x][y] = rec->oldvalue;
      CountUp(rec->oldvalue);
    }
  }
  HostRef().Invalidate();
  m_pUndoHead = rec->next;
  delete rec;
}

void CVorlanView::OnResetToInitial() {
  if (ui::MessageBox("次の問題を初期化します。よろしいですか？", "", ui::Buttons::YesNo) != ui::Answer::Yes) return;
  m_nElapsed = 0;
  movecount = 0;
  replaystep = 0;
  for (int v = 1; v <= paletten && v < kValues; ++v) DigitCounts[v] = 0;
  int givens = 0, marks = 0;
  for (int y = 1; y <= NY; ++y) {
    for (int x = 1; x <= NX; ++x) {
      // Holes are copied too, so aa2 also holds -1 there, which HandleClick tests.
      aa[x][y][0] = sban[x][y];
      aa2[x][y] = sban[x][y];
      for (int s = 1; s <= 4; ++s) MemoMarks[x][y][s] = 0;
      const int v = sban[x][y];
      if (v > 0 && v <= paletten) ++DigitCounts[v];
      if (v > 0) ++givens;
      if (markx[x][y] > 0) ++marks;
      if (marky[x][y] > 0) ++marks;
    }
  }
  // With wac the hints are the marks between cells in markx and marky, not the givens.
  hintn = vflags.wac == 1 ? marks : givens;
  loadedflag = 1;
  HostRef().Invalidate();
}

void CVorlanView::OnClearAllMemos() {
  if (ui::MessageBox("メモをすべて消去します。よろしいですか？", "", ui::Buttons::YesNo) != ui::Answer::Yes) return;
  int counted = 0;
  for (int y = 1; y <= NY; ++y) {
    for (int x = 1; x <= NX; ++x) {
      for (int s = 1; s <= 4; ++s) {
        if (MemoMarks[x][y][s] > 0) {
          PushUndo(x, y, MemoMarks[x][y][s], s, 1);
          ++counted;
        }
        MemoMarks[x][y][s] = 0;
      }
    }
  }
  // Pushed after the single marks so that one undo brings them all back: five marks leave six
  // records. With no marks the group has count 0, and undoing it only removes the record.
  PushUndo(0, 0, 0, kUndoGroup, counted);
  HostRef().Invalidate();
}

void CVorlanView::OnPause() {
  pauseflag = !pauseflag;
  if (pauseflag) {
    // The clock state is kept because the pause may begin with the clock already stopped.
    m_bPausedRunning = m_bRunning;
    m_bRunning = false;
  } else {
    // Back to the state before the pause: a stopped clock stays stopped.
    m_bRunning = m_bPausedRunning;
  }
}

void CVorlanView::OnAnswerBoardMode() { answerboard = !answerboard; }

void CVorlanView::OnMemoMode() {
  memomode = !memomode;
  HostRef().Invalidate();
}

void CVorlanView::OnClickSoundOff() {
  muteflag = !muteflag;
  HostRef().Invalidate();
}

// A plain 9 by 9 board at CellSize 42 asks for 13 * 42 + 304 = 850 by 13 * 42 + 96 = 642. With
// capHeight the frame stays at least 50 below the full screen height.
void CVorlanView::ResizeAfterZoom(bool lattice, bool capHeight) {
  const int c = CellSize;
  int w, h;
  if (lattice) {
    w = (2 * NX + 3) * c + 304;
    h = (2 * NY + 3) * c + 96;
  } else {
    w = (NX + 4) * c + 304;
    h = (NY + 4) * c + 96;
  }
  if (capHeight) {
    const int cap = HostRef().FullScreenClientHeight() - 50;
    if (h > cap) h = cap;
  }
  HostRef().ResizeFrame(w, h);
  HostRef().Invalidate();
}

void CVorlanView::OnZoomIn() {
  CellSize = CellSize + 6 > kMaxCellSize ? kMaxCellSize : CellSize + 6;
  ResizeAfterZoom(IsLatticeBoard(), true);
}

// Zooming out goes by 3 and zooming in by 6, so away from the limits it takes two steps out to
// reverse one step in.
void CVorlanView::OnZoomOut() {
  CellSize = CellSize - 3 < kMinCellSize ? kMinCellSize : CellSize - 3;
  ResizeAfterZoom(IsLatticeBoard(), false);
}

void CVorlanView::OnKeyDown(int key, int /*repeat*/, int /*flags*/) {
  switch (key) {
    case kKeySpace:
      if (IsDeveloperEdition()) ShowCandidates();
      break;
    case 'H':
      if (IsDeveloperEdition()) OnHintOneStep();
      break;
    case 'N':
      GotoNextProblem(1);
      break;
    case 'P':
      GotoPrevProblem(1);
      break;
    case 'A':
    case 'Z': {
      if (key == 'A') {
        CellSize = CellSize + 6 > kMaxCellSize ? kMaxCellSize : CellSize + 6;
      } else {
        CellSize = CellSize - 6 < kMinCellSize ? kMinCellSize : CellSize - 6;
      }
      const int c = CellSize;
      // The keys size the frame as a square from NN, without the lattice case and height limit of
      // ResizeAfterZoom.
      HostRef().ResizeFrame((NN + 4) * c + 304, (NN + 4) * c + 96);
      HostRef().Invalidate();
      break;
    }
    default:
      break;
  }
}

// Drawing between repaints. The window keeps a backing image, so a repaint
// of the view shows the change at once and never leaves an old mark behind.
void CVorlanView::PaintPaletteNow() {
  std::unique_ptr<ui::Canvas> dc = HostRef().DrawNow();
  if (!dc) return;
  int sx = 0, sy = 0;
  HostRef().ScrollPosition(&sx, &sy);
  // This canvas has no shifted origin, so the scroll offset is handed to DrawPalette.
  DrawPalette(*dc, 0, sx, sy, m_nSelDigit);
}

void CVorlanView::PaintMemoCellNow(int /*x*/, int /*y*/) { HostRef().Invalidate(); }

void CVorlanView::PaintEntryNow(int x, int y, int v) {
  // The plain game draws the glyph into the cell without a repaint.
  std::unique_ptr<ui::Canvas> dc = IsPlainGame() ? HostRef().DrawNow() : nullptr;
  // There is no canvas either because the board is not a plain one or because the host gave none;
  // both cases fall back on a repaint.
  if (!dc) {
    HostRef().Invalidate();
    return;
  }
  int sx = 0, sy = 0;
  HostRef().ScrollPosition(&sx, &sy);
  DrawValueGlyph(*dc, x, y, v, false, sx, sy);
}
