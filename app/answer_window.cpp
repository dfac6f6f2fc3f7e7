/*
 * Draws an answer from a picture copied off the board tables. TakeFromBoard fills the picture, the
 * constructor derives the cell size from it, Create places the window, and OnPaint draws
 * background, lines or marks first and digits last. The shared mark painters read globals, so the
 * picture's shape is put into those globals during a paint and removed afterwards. The close and
 * key handlers call back into the view, which may close this window meanwhile; a depth counter
 * tells the view to keep the object until they return.
 */
#include "app/answer_window.h"

#include <algorithm>
#include <cstdio>

#include "app/draw_board.h"
#include "app/view.h"
#include "engine/solve.h"
#include "files/collection.h"
#include "files/document.h"
#include "platform/backend.h"
#include "platform/edition.h"
#include "platform/keys.h"

namespace {

constexpr ui::Color kGivenBlue{0, 0, 255};
constexpr ui::Color kAnswerRed{255, 0, 0};
constexpr ui::Color kWrongEntryGreen{0, 255, 0};
constexpr ui::Color kEdgeGridGreen{200, 255, 200};
constexpr ui::Color kCentreGrey{200, 200, 200};

int Clamp(int v) { return std::clamp(v, 0, kAxis - 1); }

// The board tables the shared painters read, set to the window's picture for
// the time of one drawing and put back afterwards.
class PaintState {
 public:
  // Sets the flags, side and box sizes from the picture. The origin of sub-grid 1 is only saved
  // here, because OnPaint overwrites it on plain lattice boards.
  explicit PaintState(const AnswerPicture& p) {
    flags_ = vflags, nn_ = NN, boxw_ = boxw, boxh_ = boxh, x1_ = bkx0[1], y1_ = bky0[1];
    vflags = p.flags;
    NN = p.nn;
    boxw = p.boxw;
    boxh = p.boxh;
  }
  ~PaintState() {
    vflags = flags_, NN = nn_, boxw = boxw_, boxh = boxh_, bkx0[1] = x1_, bky0[1] = y1_;
  }
  PaintState(const PaintState&) = delete;
  PaintState& operator=(const PaintState&) = delete;

 private:
  VariantFlags flags_;
  int nn_, boxw_, boxh_, x1_, y1_;
};

}  // namespace

// The flags come from the caller because vflags may describe a sub-grid after a compound solve.
// The other shape values are the globals of this moment, so a caller with better ones sets them
// afterwards.
void AnswerPicture::TakeFromBoard(const VariantFlags& boardFlags, const std::string& captionText) {
  flags = boardFlags;
  nn = Clamp(NN), nx = Clamp(NX), ny = Clamp(NY);
  boxw = ::boxw, boxh = ::boxh;
  recw = ::recw;
  // Without a valid problem number the type is 0, and DrawGrid then uses the picture's own side
  // and box sizes.
  type = (mondain >= 1 && mondain <= MONDAINZ) ? coll.montype[mondain] : 0;
  ninecount = (mondain >= 1 && mondain <= MONDAINZ) ? coll.monnn9[mondain] : 0;
  // Keeps the paint loops over sub-grids inside the picture's arrays.
  bkn = std::clamp(::bkn, 0, kMaxSubGrids);
  for (int b = 0; b <= kMaxSubGrids; ++b) {
    bktype[b] = ::bktype[b], bksize[b] = ::bksize[b], bkx0[b] = ::bkx0[b], bky0[b] = ::bky0[b];
  }
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) {
      value[x][y] = aa[x][y][0];
      givens[x][y] = sban[x][y];
      wallx[x][y] = markx[x][y];
      wally[x][y] = marky[x][y];
    }
  caption = captionText;
}

// kaiumu 1 decides before the grade is looked at. An answer graded as one of several is named so
// only in the developer edition.
std::string AnswerCaption() {
  if (kaiumu == 1) return "正解";
  if (kailevel == kGradeSeveral) return IsDeveloperEdition() ? "別解有り" : "正解";
  return "正解不明";
}

// Later tests override earlier ones: groupc 3 with a side of 6 passes through 52 and ends at 80,
// while a side of 9 stays at 52.
int AnswerCellSize(const VariantFlags& f, int nn) {
  int c = 25;
  if (f.fukugoc == 1) c = 22;
  if (f.groupc >= 2) c = 52;
  if (f.groupc == 3 && nn < 7) c = 80;
  return c;
}

bool AnswerOnLattice(const VariantFlags& f) { return f.renzokuc == 1 || f.fudoc == 1 || f.wac == 1; }

CAnswerWind::CAnswerWind(std::unique_ptr<AnswerPicture> picture) : picture_(std::move(picture)) {
  m_nCellSize = AnswerCellSize(picture_->flags, picture_->nn);
}

CAnswerWind::~CAnswerWind() { DestroyWindow(); }

ui::Rect CAnswerWind::PlacedRect(const ui::Rect& R, const ui::FrameMetrics& m) const {
  const int c = m_nCellSize;
  const AnswerPicture& p = *picture_;
  const int left = R.left + 11 * c, top = R.top + 5 * c;
  // The client area holds the cells plus a margin of half a cell on each side, as OnPaint leaves
  // it. For nx = 9 and c = 25 that is 10 * 25 = 250 pixels.
  int w = (p.nx + 1) * c + 2 * m.frameWidth + 1;
  int h = (p.ny + 1) * c + 2 * m.frameHeight + m.captionHeight + 1;
  if (AnswerOnLattice(p.flags)) {
    // Nine lattice cells span 17 widths with their gaps. One width is added on each side, giving
    // 19; the height has three above and one below, giving 21.
    w = (2 * p.nx + 1) * c + 2 * m.frameWidth + 1;
    h = (2 * p.ny + 3) * c + 2 * m.frameHeight + m.captionHeight + 1;
  }
  return ui::Rect{left, top, left + w, top + h};
}

bool CAnswerWind::Create(const ui::Rect& mainRect, const ui::FrameMetrics& metrics) {
  ui::TopLevelSpec spec;
  spec.caption = picture_->caption;
  spec.frame = PlacedRect(mainRect, metrics);
  spec.owner = pView ? pView->HostRef().Window() : nullptr;
  window_ = ui::CurrentBackend().CreateTopLevel(spec, *this);
  if (!window_) return false;
  window_->Show();
  return true;
}

void CAnswerWind::DestroyWindow() {
  if (!window_) return;
  // The handler is detached first, so destroying the window cannot call back into this object.
  // window_ stays set, so the destructor repeats both calls after an earlier close.
  window_->SetHandler(nullptr);
  window_->Destroy();
  // The platform object may be inside one of its own events: it is released
  // with this object, which the view keeps until no handler of it runs.
}

// Neither the cell size nor the window's frame is worked out again, so the new picture must have
// the same shape as the old one.
void CAnswerWind::Replace(std::unique_ptr<AnswerPicture> picture) {
  picture_ = std::move(picture);
  if (window_) {
    window_->SetCaption(picture_->caption);
    window_->Invalidate(true);
  }
}

void CAnswerWind::DrawLines(ui::Canvas& dc, int x0, int y0, int side, int bw, int bh) {
  const AnswerPicture& p = *picture_;
  const int c = m_nCellSize;
  const bool samurai = p.flags.samuraic == 1;
  for (int i = 0; i <= side; ++i) {
    const bool edge = i == 0 || i == side;
    // Box borders are drawn thick only where groupc is 0. With bw = 3 and bh = 2 on a side of 6,
    // the thick lines are 0, 3 and 6 down the board and 0, 2, 4 and 6 across.
    const bool boxV = p.flags.groupc == 0 && bw > 0 && i % bw == 0;
    const bool boxH = p.flags.groupc == 0 && bh > 0 && i % bh == 0;
    // Segments of line i, in cells along the line.
    int a0 = 0, a1 = side, b0 = -1, b1 = -1;
    if (samurai) {
      if (i <= 5 || i >= 16) a0 = 0, a1 = 9, b0 = 12, b1 = 21;
      else if (i <= 9 || i >= 12) a0 = 0, a1 = 21;
      else a0 = 6, a1 = 15;
    }
    dc.SetPen(ui::Pen{edge || boxV ? 2 : 1, ui::Color{0, 0, 0}});
    dc.Line(x0 + i * c, y0 + a0 * c, x0 + i * c, y0 + a1 * c);
    if (b0 >= 0) dc.Line(x0 + i * c, y0 + b0 * c, x0 + i * c, y0 + b1 * c);
    dc.SetPen(ui::Pen{edge || boxH ? 2 : 1, ui::Color{0, 0, 0}});
    dc.Line(x0 + a0 * c, y0 + i * c, x0 + a1 * c, y0 + i * c);
    if (b0 >= 0) dc.Line(x0 + b0 * c, y0 + i * c, x0 + b1 * c, y0 + i * c);
  }
}

void CAnswerWind::DrawGrid(ui::Canvas& dc, int b, int h, int g) {
  const AnswerPicture& p = *picture_;
  const int c = m_nCellSize;
  int side = p.nn, bw = p.boxw, bh = p.boxh;
  bool six = false, nine = false;
  // In this type the 9x9 grids come first: with ninecount = 2, grids 1 and 2 are nines and the
  // later ones sixes. In the next type each grid has its own code.
  if (p.type == kTypeCompound96) (b > p.ninecount ? six : nine) = true;
  else if (p.type == kTypeVariety9) (p.bktype[b] == kSubGridSix ? six : nine) = true;
  if (six) side = 6, bw = 3, bh = 2;
  if (nine) side = 9, bw = 3, bh = 3;
  // Sub-grid origins count cells from 1. With c = 22, h = 11 and an origin of 7, the grid starts
  // at pixel 11 + 6 * 22 = 143.
  const int x0 = h + (p.bkx0[b] - 1) * c, y0 = g + (p.bky0[b] - 1) * c;
  dc.Fill(ui::Rect{x0, y0, x0 + side * c, y0 + side * c}, ui::kButtonHighlight);
  DrawLines(dc, x0, y0, side, bw, bh);
}

void CAnswerWind::OnPaint(ui::Canvas& dc) {
  // A counter rather than a flag, because one handler of this window may run inside another.
  ++depth_;
  const AnswerPicture& p = *picture_;
  const VariantFlags& f = p.flags;
  const int c = m_nCellSize;
  PaintState keep(p);
  const ui::Font oldFont = dc.SetFont(ui::Font{ui::kGothicFace, c * 7 / 10, ui::kFontBold});
  const ui::Pen oldPen = dc.pen();
  const bool lattice = AnswerOnLattice(f);
  const int h = lattice ? c : c / 2, g = lattice ? 3 * c : c / 2;
  int side = p.nn;

  if (lattice) {
    // recw spans cells and gaps, so a recw of 17 gives 17 / 2 + 1 = 9 cells.
    side = f.fukugoc == 1 ? p.recw / 2 + 1 : p.nn;
    NN = std::clamp(side, 1, kAxis - 1);
    auto painter = [&](int b) {
      if (f.renzokuc == 1) DrawConsecutiveMarks(dc, 0, 0, b, c);
      else if (f.fudoc == 1) DrawInequalityMarks(dc, 0, 0, b, c, true);
      else DrawSumMarks(dc, 0, 0, b, c);
    };
    if (f.fukugoc == 1) {
      for (int b = 1; b <= p.bkn; ++b) painter(b);
    } else {
      // A plain board is painted as sub-grid 1 at the top left corner; keep restores the real
      // origin on return.
      bkx0[1] = bky0[1] = 1;
      painter(1);
    }
  } else if (f.fukugoc == 1) {
    for (int b = 1; b <= p.bkn; ++b) DrawGrid(dc, b, h, g);
  } else {
    auto cell = [&](int x, int y, ui::Color col) {
      dc.Fill(ui::Rect{h + (x - 1) * c, g + (y - 1) * c, h + x * c, g + y * c}, col);
    };
    if (f.cluelessc == 1) {
      for (int x = 1; x <= side; ++x)
        for (int y = 1; y <= side; ++y) {
          // Tints the four 9x9 grids at the middle of each side. These fills come before
          // DrawLines, which would otherwise lose its lines under them.
          const bool edgeGrid = (x <= 9 && y >= 10 && y <= 18) || (x >= 10 && x <= 18 && (y <= 9 || y >= 19)) ||
                                (x >= 19 && y >= 10 && y <= 18);
          if (edgeGrid) cell(x, y, kEdgeGridGreen);
        }
      for (int x = 1; x <= side; ++x)
        for (int y = 1; y <= side; ++y) {
          // Type 1 greys the centre cell of each 3x3 box, such as x = 2, 5 and 8. Type 2 greys the
          // middle box of each 9x9 grid: x = 13 gives 12 % 9 / 3 = 1, so columns 13 to 15 belong
          // to it.
          if (f.cluelesstype == 1 && x % 3 == 2 && y % 3 == 2) cell(x, y, kCentreGrey);
          if (f.cluelesstype == 2 && (x - 1) % 9 / 3 == 1 && (y - 1) % 9 / 3 == 1) cell(x, y, kCentreGrey);
        }
    }
    DrawLines(dc, h, g, side, p.boxw, p.boxh);
    if (f.groupc > 0) {
      dc.SetPen(ui::Pen{3, ui::Color{0, 0, 0}});
      for (int x = 1; x <= side; ++x)
        for (int y = 1; y <= side; ++y) {
          // wally marks a wall below its cell and wallx one to its right.
          if (p.wally[x][y] != 0) dc.Line(h + (x - 1) * c, g + y * c, h + x * c, g + y * c);
          if (p.wallx[x][y] != 0) dc.Line(h + x * c, g + (y - 1) * c, h + x * c, g + y * c);
        }
    }
  }

  const ui::BackgroundMode oldMode = dc.SetBackgroundMode(ui::BackgroundMode::Transparent);
  const ui::Color oldText = dc.SetTextColor(kAnswerRed);
  dc.SetFont(ui::Font{ui::kGothicFace, c * 7 / 10, ui::kFontBold});
  // A compound board is wider than one sub-grid, so its digits cover the full nx by ny extent.
  const int cols = f.fukugoc == 1 ? p.nx : side, rows = f.fukugoc == 1 ? p.ny : side;
  const unsigned centred = ui::kTextCenter | ui::kTextVCenter | ui::kTextSingleLine;
  for (int y = 1; y <= rows && y < kAxis; ++y)
    for (int x = 1; x <= cols && x < kAxis; ++x) {
      const int v = p.value[x][y];
      if (v <= 0) continue;
      // Givens are blue, and an answer is green where the player entered a different value. aa2 is
      // the live board, so the colours follow play at each repaint although the digits are copied.
      if (p.givens[x][y] > 0) dc.SetTextColor(kGivenBlue);
      else if (aa2[x][y] == 0 || aa2[x][y] == v) dc.SetTextColor(kAnswerRed);
      else if (aa2[x][y] > 0) dc.SetTextColor(kWrongEntryGreen);
      // On the lattice, cell 3 starts four widths after cell 1, and the width between neighbours
      // is left to the marks.
      const ui::Rect r = lattice ? ui::Rect{h + 2 * (x - 1) * c, g + 2 * (y - 1) * c, h + (2 * x - 1) * c,
                                            g + (2 * y - 1) * c}
                                 : ui::Rect{h + (x - 1) * c, g + (y - 1) * c, h + x * c, g + y * c};
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d", v);
      dc.DrawText(buf, r, centred);
    }
  dc.SetFont(oldFont);
  dc.SetTextColor(oldText);
  dc.SetBackgroundMode(oldMode);
  dc.SetPen(oldPen);
  --depth_;
}

bool CAnswerWind::OnCloseRequest() {
  ++depth_;
  // depth_ is above 0 here, so the view retires this object instead of deleting it, and the lines
  // below still work on a live object.
  if (pView) pView->CloseAnswerWindow();
  answeropen = 0;
  --depth_;
  return true;
}

void CAnswerWind::OnKeyDown(const ui::KeyEvent& e) {
  ++depth_;
  // A load closes this window; the view keeps the object until we return.
  if (pView && e.key == 'N') pView->GotoNextProblem(1);
  else if (pView && e.key == 'P') pView->GotoPrevProblem(1);
  --depth_;
}
