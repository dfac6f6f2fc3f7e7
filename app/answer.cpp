// The solve command, the answer window's life, the one-step hint, the
// correct-move replay, random givens and the collection's answer.
#include "app/answer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/answer_window.h"
#include "app/view.h"
#include "engine/scoped_value.h"
#include "engine/solve.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/solve_entry.h"
#include "generator/reduce_numbers.h"
#include "platform/edition.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

// Index of the last SolveSteps entry the replay looked at. Entries count from 1, so 0 means that
// nothing has been replayed yet.
int replaystep = 0;
int answeropen = 0;
int makemode = 0;
int sym4flag = 1;
int savedsolution[kAxis][kAxis];

namespace {

constexpr ui::Color kShownMove{0, 128, 0};
constexpr int kRandomTries = 200;

// The open window, and closed ones whose handlers have not returned yet.
std::unique_ptr<CAnswerWind> current;
std::vector<std::unique_ptr<CAnswerWind>> retired;

void FlushRetired() {
  // A window whose key or close handler is still running stays in the list. It is freed by the
  // next open or close that finds it idle.
  std::erase_if(retired, [](const std::unique_ptr<CAnswerWind>& w) { return !w->InHandler(); });
}

// Bounds a board size to a valid index of the kAxis tables. Cells count from 1, so a size of 0
// makes the loops below run zero times.
int Clamp(int v) { return std::clamp(v, 0, kAxis - 1); }

bool IsMultiGrid() { return vflags.samuraic == 1 || vflags.cluelessc == 1; }

void CountDown(int v) {
  if (v > 0 && v < kValues && DigitCounts[v] > 0) --DigitCounts[v];
}

void CountUp(int v) {
  if (v > 0 && v < kValues) ++DigitCounts[v];
}

// Rebuilds the digit counts from aa2 after the board was changed in bulk; single moves adjust them
// with CountDown and CountUp. Values above paletten are not counted, and hintn keeps its value on
// wac boards.
void RecountBoard() {
  for (int v = 0; v < kValues; ++v) DigitCounts[v] = 0;
  int givens = 0;
  for (int x = 1; x <= Clamp(NX); ++x)
    for (int y = 1; y <= Clamp(NY); ++y) {
      if (aa2[x][y] >= 1 && aa2[x][y] <= paletten) ++DigitCounts[aa2[x][y]];
      if (sban[x][y] > 0) ++givens;
    }
  if (vflags.wac != 1) hintn = givens;
}

void LogGrid(bool values) {
  for (int y = 1; y <= Clamp(NY); ++y) {
    for (int x = 1; x <= Clamp(NX); ++x) TRACE_DEBUG("%2d ", values ? aa[x][y][0] : sban[x][y]);
    TRACE_DEBUG("\n");
  }
  TRACE_DEBUG("\n");
}

// Copies the answer out of aa, because clearing the board and each later solve overwrite aa. Once
// savedsol is 1, the random-givens commands reuse this copy.
void SaveSolution() {
  for (int x = 1; x <= Clamp(NN); ++x)
    for (int y = 1; y <= Clamp(NN); ++y) savedsolution[x][y] = aa[x][y][0];
  savedsol = 1;
}

void ClearBoardForGivens() {
  for (int x = 1; x <= Clamp(NN); ++x)
    for (int y = 1; y <= Clamp(NN); ++y) aa[x][y][0] = aa2[x][y] = sban[x][y] = 0;
}

}  // namespace

void ResetAnswerState() {
  replaystep = 0;
  makemode = 0;
  sym4flag = 1;
  for (auto& col : savedsolution)
    for (int& v : col) v = 0;
}

// Releases every answer window object without touching the view (its end).
void DropAnswerWindows() {
  if (current) current->DestroyWindow();
  current.reset();
  // Frees the retired windows without asking InHandler, so no answer window handler may be running
  // when this is called.
  retired.clear();
  answeropen = 0;
}

CAnswerWind* CVorlanView::AnswerWindow() const { return current.get(); }

void CVorlanView::OpenAnswerWindowOver(const VariantFlags& boardFlags, int side, int bw, int bh) {
  FlushRetired();
  // An open window keeps its old picture. A caller that wants a new answer shown must close the
  // window first, as OnAnswer does, or use Replace.
  if (answeropen && current) return;
  auto picture = std::make_unique<AnswerPicture>();
  picture->TakeFromBoard(boardFlags, AnswerCaption());
  // TakeFromBoard read these three from the globals, which a compound solve may have changed, so
  // the caller's values replace them.
  picture->nn = Clamp(side), picture->boxw = bw, picture->boxh = bh;
  current = std::make_unique<CAnswerWind>(std::move(picture));
  current->Create(HostRef().MainFrameRect(), HostRef().MainFrameMetrics());
  m_pAnswerWnd = current.get();
  answeropen = 1;
}

void CVorlanView::OpenAnswerWindow() { OpenAnswerWindowOver(vflags, NN, boxw, boxh); }

void CVorlanView::CloseAnswerWindow() {
  FlushRetired();
  if (current) {
    current->DestroyWindow();
    // Closed from inside one of its own handlers: released once they return.
    if (current->InHandler()) retired.push_back(std::move(current));
    // After the move above current is already null, so this deletes the window only when none of
    // its handlers is running.
    current.reset();
    m_pAnswerWnd = nullptr;
    answeropen = 0;
    HostRef().Invalidate();
  }
  answeropen = 0;
}

// Closes the old window, solves, then opens a new one on the result. With batchc at 1 it stops
// after solving, and the caller reads the verdict from kaiumu.
void CVorlanView::OnAnswer(int mode) {
  if (answeropen) {
    CloseAnswerWindow();
    HostRef().Invalidate();
  }
  // The board's own shape, before a compound solve leaves the last sub-grid's.
  const VariantFlags boardFlags = vflags;
  const int side = NN, bw = boxw, bh = boxh;

  SolveLoadedBoard(mode, answerboard == 1);
  if (answerboard == 1) RecountBoard();
  if (batchc == 1) return;

  // Multi-grid boards show their full width, and compound boards the side saved before the solve.
  // Other boards use NN as the solve left it.
  const int shownSide = IsMultiGrid() ? NX : (boardFlags.fukugoc == 1 ? side : NN);
  OpenAnswerWindowOver(boardFlags, shownSide, bw, bh);

  if (IsDeveloperEdition()) {
    TRACE_DEBUG("\nmondai fukugoc=%d,taikakuc=%d,guusuc=%d,karac=%d\n", vflags.fukugoc, vflags.taikakuc,
                vflags.guusuc, vflags.karac);
    LogGrid(false);
    TRACE_DEBUG("kai kaiumu=%d kailevel=%d ( 0:解不明 5:別解有り)\n", kaiumu, kailevel);
    LogGrid(true);
  }
}

void CVorlanView::PlaceShownMove(int x, int y, int v) {
  if (std::unique_ptr<ui::Canvas> dc = HostRef().DrawNow()) {
    int sx = 0, sy = 0;
    HostRef().ScrollPosition(&sx, &sy);
    const int C = CellSize;
    const bool lattice = IsLatticeBoard();
    // Lattice boards leave a mark column between cells, so cells lie two widths apart. With C = 20
    // and no scrolling, x = 3 gives 3 * 20 + 8 = 68 on a plain board and 5 * 20 + 8 = 108 on a
    // lattice.
    const int px = (lattice ? (2 * x - 1) * C : x * C) + 8 - sx;
    const int py = (lattice ? (2 * y + 1) * C : (y + 2) * C) + 4 - sy;
    dc->SetTextColor(kShownMove);
    dc->SetBackgroundMode(ui::BackgroundMode::Transparent);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    dc->DrawText(buf, ui::Rect{px, py, px + C, py + C}, ui::kTextLeft | ui::kTextTop | ui::kTextSingleLine);
  }
  const int old = aa2[x][y];
  // The old value goes to the undo list before aa2 changes. Counting the old value down and the
  // new one up keeps DigitCounts in step with aa2.
  PushUndo(x, y, old, kUndoValue, 1);
  CountDown(old);
  aa2[x][y] = v;
  CountUp(v);
  // The palette shows a value complete as a placement does.
  if (DigitCounts[v] == paletten || DigitCounts[v] == digitfull) HostRef().Invalidate();
}

void CVorlanView::OnHintOneStep() {
  // The finder works on one grid's rows, columns and boxes: on boards of
  // several grids it could name a value that is not forced.
  const bool oneGrid = !IsMultiGrid() && vflags.fukugoc == 0;
  const int r = oneGrid ? onestepsetup() : 0;
  const int x = hintx, y = hinty, v = hintvalue;
  // A result of 0, as set for boards of several grids, ends here with the message. The range tests
  // protect the table access in the last condition, which keeps a given from being overwritten.
  if (r < 10 || x < 1 || y < 1 || x > Clamp(NX) || y > Clamp(NY) || v < 1 || sban[x][y] != 0) {
    ui::MessageBox(kMsgNoCandidate);
    return;
  }
  PlaceShownMove(x, y, v);
}

// Tries entry n of the solver's log. Returns 1 when the move was placed, 2 when the entry is to be
// skipped, and 0 after a message when n is out of range.
int CVorlanView::ShowCorrectMove(int n) {
  if (n < 1 || n > SolveStepCount || n >= kMaxSolveSteps) {
    ui::MessageBox(kMsgNoCandidate);
    return 0;
  }
  const SolveStep& s = SolveSteps[n];
  if (s.x < 1 || s.y < 1 || s.x >= kAxis || s.y >= kAxis) return 2;
  if (sban[s.x][s.y] > 0) return 2;
  // Trial values the search took back, and values already on the board, are
  // not moves of the answer.
  if (solverefvalid && solveref[s.x][s.y] != s.value) return 2;
  if (aa2[s.x][s.y] == s.value) return 2;
  PlaceShownMove(s.x, s.y, s.value);
  return 1;
}

void CVorlanView::OnShowNextCorrectMove() {
  // The log of a multi-grid solve is kept grid by grid, not in board cells.
  if (SolveStepCount < 1 || !solverefvalid) {
    ui::MessageBox(kMsgNoCorrectMove);
    return;
  }
  // Stepping first makes each command resume behind the last placed move. If entry 1 is skipped
  // and entry 2 placed, replaystep stays at 2 and the next command starts at 3.
  ++replaystep;
  while (replaystep <= SolveStepCount) {
    const int r = ShowCorrectMove(replaystep);
    if (r != 2) return;
    ++replaystep;
  }
  ui::MessageBox(kMsgNoFurtherMove);
}

// Draws cells in the top left quadrant and copies each with its three mirror images from
// savedsolution, which must be filled beforehand.
void CVorlanView::PlaceRandomGivens() {
  const int n = NN <= 24 ? NN * NN / 2 : NN * NN * 6 / 10;
  const int qx = Clamp(NX) / 2, qy = Clamp(NY) / 2;
  if (qx < 1 || qy < 1) return;
  // Never more rounds than the quadrant has cells, so the draw always ends.
  const int rounds = std::min(std::max(1, (n + 3) / 4), qx * qy);
  const int nx = Clamp(NX), ny = Clamp(NY);
  for (int r = 0; r < rounds; ++r) {
    int x, y;
    int free = 0;
    for (int i = 1; i <= qx; ++i)
      for (int j = 1; j <= qy; ++j) free += sban[i][j] > 0 ? 0 : 1;
    // The draw below repeats until it hits a free cell, so it must not start when there is none.
    if (free == 0) break;
    do {
      x = std::rand() % qx + 1;
      y = std::rand() % qy + 1;
    } while (sban[x][y] > 0);
    // On a 9x9 board the draw (2,3) also fills (8,3), (2,7) and (8,7).
    const int cells[4][2] = {{x, y}, {nx - x + 1, y}, {x, ny - y + 1}, {nx - x + 1, ny - y + 1}};
    for (const auto& c : cells) {
      const int v = savedsolution[c[0]][c[1]];
      aa[c[0]][c[1]][0] = aa2[c[0]][c[1]] = sban[c[0]][c[1]] = v;
    }
  }
}

void CVorlanView::OnRandomPlacement() {
  // The solution must be saved before the next call, which erases aa.
  if (savedsol == 0) SaveSolution();
  ClearBoardForGivens();
  PlaceRandomGivens();
  RecountBoard();
  HostRef().Invalidate();
  makemode = 1;
}

void CVorlanView::OnSolveAndRandomPlacement() {
  // A caller's batch run stays a batch run afterwards.
  const int callerBatch = batchc;
  // With batchc at 1, OnAnswer solves without opening a window. The caller's value is read above
  // because this line replaces it.
  const ScopedValue batch(batchc, 1);
  if (savedsol == 0) {
    OnAnswer(3);
    if (kaiumu != 1) return;
    SaveSolution();
  }
  bool solved = false;
  // Each try clears the board and draws new givens from the same saved solution, until the solver
  // reports kaiumu 1 or the tries run out. The last draw stays on the board either way.
  for (int t = 0; t < kRandomTries && !solved; ++t) {
    ClearBoardForGivens();
    PlaceRandomGivens();
    OnAnswer(vflags.taikakuc == 1 ? 3 : 0);
    solved = kaiumu == 1;
    // The board shows the new puzzle, not the solver's values.
    for (int x = 1; x <= Clamp(NN); ++x)
      for (int y = 1; y <= Clamp(NN); ++y) aa2[x][y] = sban[x][y];
  }
  RecountBoard();
  if (solved) HostRef().Invalidate();
  else if (callerBatch != 1) ui::MessageBox(kMsgNoSolution);
  makemode = 1;
}

void CVorlanView::OnShowCollectionAnswer() {
  if (!collopen) {
    ui::MessageBox(kMsgNotForThisProblem);
    return;
  }
  if (LoadAnswerFile() == 1) return;
  const int p = mondain;
  if (p < 1 || p > MONDAINZ) return;
  const bool extent = vflags.fukugoc == 1 || vflags.renzokuc == 1 || vflags.fudoc == 1;
  const int w = extent ? coll.monnx[p] : coll.monw[p];
  const int h = extent ? coll.monny[p] : coll.monh[p];
  // Limits reading to the cells the collection holds. Cells beyond that become 0, which the answer
  // window leaves blank.
  const int stored = std::min(coll.kaibann[p], kMonCells);
  for (int y = 1; y <= h && y < kAxis; ++y)
    for (int x = 1; x <= w && x < kAxis; ++x) {
      // Answers are stored row by row from index 0. With w = 9, the cell x = 2, y = 3 is at 2 * 9
      // + 1 = 19.
      const long k = static_cast<long>(y - 1) * w + (x - 1);
      aa[x][y][0] = k < stored ? coll.kaiban[p][k] : 0;
    }
  // Set only while the window is built, so that AnswerCaption gives the caption of a correct
  // answer; it goes back to 0 at the end.
  kaiumu = 1;
  answershown = 1;
  if (current) {
    // An open window shows the collection's answer from now on.
    auto picture = std::make_unique<AnswerPicture>();
    // Flags, side and box sizes come from the old picture, because the globals may still hold the
    // shape of a sub-grid after a compound solve.
    picture->TakeFromBoard(current->Picture().flags, AnswerCaption());
    picture->nn = current->Picture().nn;
    picture->boxw = current->Picture().boxw, picture->boxh = current->Picture().boxh;
    current->Replace(std::move(picture));
  } else {
    OpenAnswerWindow();
  }
  kaiumu = 0;
}

void CVorlanView::OnCreateMode() { makemode = 1 - makemode; }

void CVorlanView::OnAutoSolve() { OnAnswer(0); }

void CVorlanView::OnReduceNumbers() { ReduceNumbers(0); }
