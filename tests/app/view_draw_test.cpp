/*
 * Checks what CVorlanView paints by letting it draw on recording canvases and reading back the
 * operations: texts, glyph images, fills and lines. A scene fills the global board arrays, Draw
 * repaints on a new canvas, and small helpers find the operations of one cell or palette label.
 * Drawing that bypasses a repaint, such as a placement, the candidates or the progress line, goes
 * to the host's window, so those tests read host_.window() instead. Expected positions are
 * multiples of CellSize, so they follow the scene's cell size.
 */
#include <gtest/gtest.h>

#include "app/draw_board.h"
#include "app/view.h"
#include "generator/progress_line.h"
#include "platform/headless/recording_canvas.h"
#include "support/board_scenes.h"
#include "support/drawing_host.h"

namespace {

namespace bc = board_colours;
using ui::DrawOp;
using ui::Rect;

class ViewDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::Reset();
    view_.SetHost(&host_);
    view_.PrepareDrawing();
  }
  // Both handlers are global and would otherwise outlive the view they draw with.
  void TearDown() override {
    SetProgressLineHandler(nullptr);
    SetBoardDrawHandler(nullptr);
    scenes::Reset();
  }

  // Each call replaces the canvas, so the operations are those of one repaint. Pointers that
  // TextsInCell, GlyphAt or PaletteLabel returned earlier dangle after the next call.
  ui::RecordingCanvas& Draw() {
    canvas_ = std::make_unique<ui::RecordingCanvas>(1300, 1000);
    view_.OnDraw(*canvas_);
    return *canvas_;
  }
  // Texts drawn inside cell (x, y) of a plain board.
  std::vector<const DrawOp*> TextsInCell(int x, int y) const {
    const int C = CellSize;
    // Cells count from 1, which leaves a margin one cell wide on the left, and y + 2 makes room
    // for the rows above the board. With C = 52, cell (3, 2) spans 156 to 208 across and 208 to
    // 260 down.
    const Rect cell{x * C, (y + 2) * C, (x + 1) * C, (y + 3) * C};
    std::vector<const DrawOp*> out;
    for (const DrawOp* op : canvas_->OfKind(DrawOp::Kind::Text))
      if (cell.Contains(op->rect)) out.push_back(op);
    return out;
  }
  // Finds a glyph by its top left corner, which lies glyphmargin - 1 pixels inside the cell. A
  // null result means the cell shows no image, either because it is empty or because its value is
  // drawn as text.
  const DrawOp* GlyphAt(int x, int y) const {
    const int C = CellSize;
    for (const DrawOp* op : canvas_->OfKind(DrawOp::Kind::Image))
      if (op->rect.left == x * C + glyphmargin - 1 && op->rect.top == (y + 2) * C + glyphmargin - 1) return op;
    return nullptr;
  }
  // The same digit can also be drawn in a cell, so the label is told apart by the top edge of the
  // palette row.
  const DrawOp* PaletteLabel(const std::string& text) const {
    for (const DrawOp* op : canvas_->Texts(text))
      if (op->rect.top == CellSize + 2) return op;
    return nullptr;
  }

  CVorlanView view_;
  // Built from the view's address, so it must stay declared after view_; it is then also destroyed
  // before it.
  scenes::DrawingHost host_{&view_};
  std::unique_ptr<ui::RecordingCanvas> canvas_;
};

// Does without the fixture on purpose: the view has no host and PrepareDrawing was not called, so
// OnDraw alone must bring up the images and the cell size.
TEST(ViewDrawFirstTest, FirstRepaintBeforeAnyLoadShowsAnEmptyBoardOf36PixelCells) {
  scenes::Reset();
  // Any size other than 36 will do here; it shows that the first drawing sets its own.
  CellSize = 52;
  CVorlanView view;
  ui::RecordingCanvas c(1200, 800);
  view.OnDraw(c);
  EXPECT_EQ(CellSize, 36);
  // One cell of margin on the left and three above: 36 and 3 * 36 = 108, then nine cells each way
  // to 360 and 432.
  EXPECT_EQ(view.m_rectBoard, (Rect{36, 108, 360, 432}));
  // The board is empty, so each digit may occur only once, on the palette.
  for (const char* label : {"CL", "1", "9", "M", "MC"}) EXPECT_EQ(c.Texts(label).size(), 1u) << label;
  EXPECT_EQ(view.m_imgDigits.width(), 250);
  EXPECT_EQ(view.m_imgDigits.height(), 50);
  EXPECT_EQ(view.m_imgLogo.width(), 296);
  EXPECT_EQ(view.m_imgLogo.height(), 150);
  EXPECT_EQ(view.m_imgTile.width(), 128);
  EXPECT_EQ(view.m_imgCompletion[1].width(), 231);
  EXPECT_EQ(view.m_imgCompletion[1].height(), 107);
  // Later drawings keep the cell size a load or zoom set.
  CellSize = 52;
  view.OnDraw(c);
  EXPECT_EQ(CellSize, 52);
  scenes::Reset();
}

TEST_F(ViewDrawTest, PlainGameDrawsGivensBlueAndEntriesRedAsGlyphs) {
  scenes::Plain9();
  Draw();
  const DrawOp* given = GlyphAt(1, 1);  // 5
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->image, &view_.m_imgDigits);
  // The strip gives each digit 25 pixels of width, so 5 starts at 5 * 25 = 125. Givens come from
  // the lower row, starting at 26, and entries from the upper row, starting at 0.
  EXPECT_EQ(given->src, (Rect{125, 26, 148, 49}));
  EXPECT_EQ(given->rect.Width(), CellSize - 2 * glyphmargin);
  const DrawOp* entry = GlyphAt(3, 1);  // 4, the player's
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->src, (Rect{100, 0, 123, 23}));
  EXPECT_EQ(GlyphAt(3, 2), nullptr);
  // The strip's rows really are blue and red.
  const ui::Image& strip = view_.m_imgDigits;
  int blue = 0, red = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 125; x < 148; ++x) {
      // Skips the faint pixels at the glyph edges, so that only solid ones are compared with the
      // two colours.
      if (strip.alpha(x, y) < 200) continue;
      // The comparison adds 1 or 0, so a blue pixel counts only when it lies in the lower row, and
      // a red one below only in the upper.
      if (strip.color(x, y) == bc::kGiven) blue += y >= 26;
      if (strip.color(x, y) == bc::kEntry) red += y < 23;
    }
  EXPECT_GT(blue, 20);
  EXPECT_GT(red, 20);
  // The given glyph shows in blue on the rasterised picture.
  const int C = CellSize;
  int bluePixels = 0;
  // These bounds are cell (1, 1) on the canvas. Colours are tested by range, as a scaled glyph
  // need not keep the exact blue.
  for (int y = 3 * C; y < 4 * C; ++y)
    for (int x = C; x < 2 * C; ++x) {
      const ui::Color p = canvas_->raster().color(x, y);
      bluePixels += p.b > 200 && p.r < 80 && p.g < 80;
    }
  EXPECT_GT(bluePixels, 30);
}

TEST_F(ViewDrawTest, MemoMarksInTheirQuartersAndOnlyTheValueWhereThereIsOne) {
  scenes::Plain9();
  MemoMarks[1][1][2] = 3;  // a given with a memo under it
  Draw();
  const int C = CellSize, h = C / 2;
  auto memos = TextsInCell(3, 2);
  ASSERT_EQ(memos.size(), 2u);
  EXPECT_EQ(memos[0]->text, "2");
  // The cell is split into four quarters of side C / 2: the 2 sits in the top left one, the 7 in
  // the bottom right.
  EXPECT_EQ(memos[0]->rect, (Rect{3 * C, 4 * C, 3 * C + h, 4 * C + h}));
  EXPECT_EQ(memos[1]->text, "7");
  EXPECT_EQ(memos[1]->rect, (Rect{3 * C + h, 4 * C + h, 3 * C + 2 * h, 4 * C + 2 * h}));
  EXPECT_EQ(memos[0]->text_color, bc::kMemo);
  EXPECT_EQ(memos[0]->font.height, C / 2 - 4);
  EXPECT_EQ(memos[0]->font.weight, ui::kFontNormal);
  // The given is an image, so any text found here would be the memo that must stay hidden.
  EXPECT_TRUE(TextsInCell(1, 1).empty());
}

TEST_F(ViewDrawTest, KillerValuesAreTextBelowTheCageTotal) {
  scenes::Killer9();
  Draw();
  const int C = CellSize;
  ASSERT_EQ(C, 52);
  auto entry = TextsInCell(2, 2);
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_EQ(entry[0]->text, "8");
  EXPECT_EQ(entry[0]->text_color, bc::kEntry);
  // The value's box starts 14 pixels below the top of the cell, which leaves the upper strip to a
  // cage total.
  EXPECT_EQ(entry[0]->rect, (Rect{2 * C, 4 * C + 14, 3 * C, 5 * C}));
  EXPECT_EQ(entry[0]->background_mode, ui::BackgroundMode::Transparent);
  auto total = canvas_->Texts("11");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(total[0]->rect, (Rect{C + 4, 3 * C + 4, C + 18, 3 * C + 18}));
  EXPECT_EQ(total[0]->text_color, bc::kCageTotal);
  EXPECT_EQ(total[0]->font.height, 14);
  EXPECT_EQ(total[0]->font.weight, ui::kFontBold);
  EXPECT_EQ(total[0]->flags & ui::kTextCenter, 0u);
}

TEST_F(ViewDrawTest, ArithmeticTotalsCarryTheirOperator) {
  scenes::Arithmetic6();
  Draw();
  const int C = CellSize;
  auto t = canvas_->Texts("12*");
  ASSERT_EQ(t.size(), 1u);
  // Unlike the 14 pixel box of the killer total, this one runs to 4 pixels before the cell's right
  // edge, so the operator fits.
  EXPECT_EQ(t[0]->rect, (Rect{C + 4, 3 * C + 4, 2 * C - 4, 3 * C + 18}));
  EXPECT_EQ(canvas_->Texts("3-").size(), 1u);
  // An entry on an arithmetic board is text, leaving the total readable.
  auto entry = TextsInCell(2, 1);
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_EQ(entry[0]->text, "4");
  EXPECT_TRUE(canvas_->OfKind(DrawOp::Kind::Image).size() == 1u);  // the logo only
}

TEST_F(ViewDrawTest, PlacementsDrawnAtOnceLookAsTheRepaintDrawsThem) {
  // Lambdas without captures convert to the plain function pointer in setup. The "arithmetic 9"
  // case resizes its scene to side 9, so that the size cannot be what rules the glyphs out.
  struct Case { const char* name; void (*setup)(); bool glyphs; };
  const Case cases[] = {
      {"plain", scenes::Plain9, true},
      {"diagonal", scenes::Diagonal9, true},
      {"irregular", scenes::Irregular9, true},
      {"killer", scenes::Killer9, false},
      {"arithmetic 9", [] { scenes::Arithmetic6(); scenes::Side(9); }, false},
      {"sum", [] { scenes::Lattice9(3); }, false},
      {"couple", scenes::Couple9, false},
      {"even", scenes::Even9, false},
      {"compound", scenes::Compound, false},
  };
  for (const Case& k : cases) {
    k.setup();
    Draw();
    // Two separate predicates have to agree for each kind of board. If they parted, one would call
    // for glyphs where the other called for text.
    EXPECT_EQ(CVorlanView::IsPlainGame(), k.glyphs) << k.name;
    EXPECT_EQ(ValuesAreGlyphs(), k.glyphs) << k.name;
  }
}

TEST_F(ViewDrawTest, TwelveSidedBoardsOffsetValuesBySeven) {
  scenes::Reset();
  scenes::Side(12);
  // The same value in both arrays makes the cell a given, which the colour check below relies on.
  sban[1][1] = aa2[1][1] = 11;
  Draw();
  const int C = CellSize;
  auto t = TextsInCell(1, 1);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->text, "11");
  EXPECT_EQ(t[0]->text_color, bc::kGiven);
  EXPECT_EQ(t[0]->rect.top, 3 * C + 7);
}

TEST_F(ViewDrawTest, PaletteShowsCompletedDigitsGreenAndMemoModeRed) {
  scenes::Plain9();
  DigitCounts[5] = 9;
  digitfull = 9;
  view_.m_nSelDigit = 5;
  memomode = 1;
  Draw();
  // The digit is both chosen and complete, as its count of 9 reaches digitfull. The green of
  // completion must win over the red of the choice.
  EXPECT_EQ(PaletteLabel("5")->text_color, bc::kComplete);  // complete beats chosen
  EXPECT_EQ(PaletteLabel("4")->text_color, bc::kLine);
  EXPECT_EQ(PaletteLabel("M")->text_color, bc::kEntry);
  EXPECT_EQ(PaletteLabel("MC")->text_color, bc::kLine);
  EXPECT_EQ(PaletteLabel("CL")->text_color, bc::kLine);

  memomode = 0;
  // A choice of 0 stands for CL, so that label takes over the red.
  view_.m_nSelDigit = 0;
  Draw();
  EXPECT_EQ(PaletteLabel("M")->text_color, bc::kLine);
  EXPECT_EQ(PaletteLabel("CL")->text_color, bc::kEntry);
}

TEST_F(ViewDrawTest, DrawPaletteShiftsByTheScrollAndKeepsNNOnSamurai) {
  scenes::Samurai();
  Draw();
  ui::RecordingCanvas c(1200, 400);
  view_.DrawPalette(c, 0, 10, 5, 3);
  const int C = CellSize;
  auto three = c.Texts("3");
  ASSERT_EQ(three.size(), 1u);
  // Digit 3 belongs in column 4, 2 pixels in, and the scroll of 10 and 5 is then taken off each
  // edge.
  EXPECT_EQ(three[0]->rect, (Rect{4 * C + 2 - 10, C + 2 - 5, 5 * C + 2 - 10, 2 * C + 2 - 5}));
  EXPECT_EQ(three[0]->text_color, bc::kEntry);
  EXPECT_EQ(c.Texts("MC").size(), 1u);
  EXPECT_TRUE(c.Texts("10").empty());
  // The palette offers nine digits although the board's side is 21, and drawing it must leave NN
  // as it was.
  EXPECT_EQ(NN, 21);
}

TEST_F(ViewDrawTest, FirstDrawingAfterALoadStartsTheClockOnce) {
  scenes::Plain9();
  loadedflag = 1;
  // Gives the list an entry, so that the null head afterwards shows the first drawing emptied it.
  view_.PushUndo(1, 1, 0, 0, 1);
  Draw();
  EXPECT_EQ(loadedflag, 0);
  EXPECT_EQ(view_.m_bRunning, 1);
  EXPECT_EQ(view_.m_pUndoHead, nullptr);
  // A later drawing leaves a stopped clock stopped and the undo list alone.
  view_.m_bRunning = 0;
  view_.PushUndo(1, 1, 0, 0, 1);
  Draw();
  EXPECT_EQ(view_.m_bRunning, 0);
  EXPECT_NE(view_.m_pUndoHead, nullptr);
}

TEST_F(ViewDrawTest, CompoundHolesStayEmpty) {
  scenes::Compound();
  MemoMarks[12][2][1] = 4;  // stray marks in a hole are not drawn
  Draw();
  EXPECT_TRUE(TextsInCell(12, 2).empty());
  auto given = TextsInCell(1, 1);
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0]->text, "6");
  EXPECT_EQ(given[0]->text_color, bc::kGiven);
  auto entry = TextsInCell(8, 8);
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_EQ(entry[0]->text_color, bc::kEntry);
}

TEST_F(ViewDrawTest, LatticeValuesSitInTheLatticeSquares) {
  scenes::Lattice9(0);
  Draw();
  const int C = CellSize;
  auto t = canvas_->Texts("4");
  const DrawOp* value = nullptr;
  // The palette also draws a "4"; the colour of givens picks out the one on the board.
  for (const DrawOp* op : t)
    if (op->text_color == bc::kGiven) value = op;
  ASSERT_NE(value, nullptr);
  // Lattice squares lie two apart: column 2 * 9 - 1 = 17, and the same for the row plus the usual
  // 2, giving 19.
  EXPECT_EQ(value->rect, (Rect{17 * C, 19 * C, 18 * C, 20 * C}));  // cell (9, 9)
}

TEST_F(ViewDrawTest, DiagonalsAreDrawnOverTheDigits) {
  scenes::Diagonal9();
  Draw();
  const auto& ops = canvas_->ops();
  ASSERT_GE(ops.size(), 2u);
  // The diagonal must be the last operation recorded, since a later one would be painted over it.
  // It runs from the board's bottom left corner to its top right.
  const DrawOp& last = ops.back();
  EXPECT_EQ(last.kind, DrawOp::Kind::Line);
  EXPECT_EQ(last.pen.style, ui::PenStyle::Dot);
  const int C = CellSize;
  EXPECT_EQ(last.from, (ui::Point{C, 12 * C}));
  EXPECT_EQ(last.to, (ui::Point{10 * C, 3 * C}));
}

TEST_F(ViewDrawTest, RepaintOnInvalidateRunsTheDrawingsEffects) {
  scenes::Samurai();
  NN = 9;  // as the palette or a solver may have left it
  host_.Invalidate();
  EXPECT_EQ(NN, 21);
  EXPECT_EQ(host_.repaints, 1);
  EXPECT_FALSE(host_.window().Texts("MC").empty());
}

TEST_F(ViewDrawTest, LoadedBoardIsDrawnNowAndStartsTheClock) {
  scenes::Plain9();
  loadedflag = 1;
  host_.sx = 12;
  view_.DrawLoadedBoard();
  EXPECT_EQ(host_.nowDrawings, 1);
  EXPECT_EQ(view_.m_bRunning, 1);
  auto mc = host_.window().Texts("MC");
  ASSERT_EQ(mc.size(), 1u);
  // Here the scroll moves the canvas origin and leaves the rectangles alone, unlike a single
  // placement, which shifts its rectangle.
  EXPECT_EQ(mc[0]->origin, (ui::Point{-12, 0}));

  // Without a window the effects still happen.
  CVorlanView bare;
  scenes::Samurai();
  loadedflag = 1;
  bare.DrawLoadedBoard();
  EXPECT_EQ(NN, 21);
  EXPECT_EQ(bare.m_bRunning, 1);
  // The 21 columns plus one cell of margin.
  EXPECT_EQ(bare.m_rectBoard.right, 22 * CellSize);
  // The local view goes away when the test ends, so the global pointer is put back on the
  // fixture's view first.
  pView = &view_;
}

TEST_F(ViewDrawTest, APlacementOnThePlainGameShowsItsGlyphAtOnce) {
  scenes::Plain9();
  host_.Invalidate();
  const int repaints = host_.repaints;
  memomode = 0;
  view_.m_bRunning = 1;
  view_.m_nSelDigit = 8;
  host_.sx = 5;
  const int C = CellSize;
  // The mouse position is relative to the window. The view adds the scroll of 5 again, and 3 * C +
  // 10 falls in column 3.
  view_.OnLButtonDown(0, 3 * C + 10 - 5, 4 * C + 10);  // cell (3, 2), scrolled by 5
  EXPECT_EQ(aa2[3][2], 8);
  // The placement draws just its glyph; going through Invalidate would raise this count.
  EXPECT_EQ(host_.repaints, repaints);
  const DrawOp& glyph = host_.window().ops().back();
  ASSERT_EQ(glyph.kind, DrawOp::Kind::Image);
  EXPECT_EQ(glyph.src, (Rect{200, 0, 223, 23}));
  EXPECT_EQ(glyph.rect.left, 3 * C + glyphmargin - 1 - 5);
  EXPECT_EQ(glyph.origin, (ui::Point{0, 0}));
  // Choosing on the palette redraws its labels now, the chosen one red.
  view_.OnLButtonDown(0, 3 * C + 10 - 5, C + 10);
  EXPECT_EQ(view_.m_nSelDigit, 2);
  const DrawOp* two = nullptr;
  // The loop keeps the last match, because the repaint at the start has already recorded an older
  // label "2".
  for (const DrawOp& op : host_.window().ops())
    if (op.kind == DrawOp::Kind::Text && op.text == "2" && op.rect.top == C + 2) two = &op;
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->text_color, bc::kEntry);
  EXPECT_EQ(two->rect.left, 3 * C + 2 - 5);
}

TEST_F(ViewDrawTest, GeneratorsHaveTheBoardDrawnAtOnce) {
  scenes::Killer9();
  pView = &view_;
  DrawBoardNow();
  EXPECT_EQ(host_.nowDrawings, 1);
  EXPECT_EQ(host_.window().Texts("11").size(), 1u);
  // Drawing at once must not go through a repaint, which a busy generator could not wait for.
  EXPECT_EQ(host_.repaints, 0);
}

TEST_F(ViewDrawTest, DrawMemoCellSubtractsTheScrollPosition) {
  scenes::Plain9();
  ui::RecordingCanvas c(800, 800);
  view_.DrawMemoCell(c, 3, 2, 7, 9);
  const int C = CellSize;
  auto t = c.Texts("2");
  ASSERT_EQ(t.size(), 1u);
  // Memo 2 starts at the cell's own corner, so what is left of the difference is the scroll of 7
  // and 9.
  EXPECT_EQ(t[0]->rect.left, 3 * C - 7);
  EXPECT_EQ(t[0]->rect.top, 4 * C - 9);
}

TEST_F(ViewDrawTest, CandidatesNeverOverwriteEntriesAndSurviveAZeroBoxWidth) {
  scenes::Plain9();
  // The cube: a placed 7 where the player entered 4; a placed 2 in an empty cell.
  aa[3][1][0] = 7;
  aa[5][5][0] = 2;
  aa[9][9][0] = 9;
  // Empties the cell's candidates first, so that only the 2 and the 8 set below can appear in it.
  for (int k = 1; k <= 9; ++k) aa[4][1][k] = 0;
  aa2[4][1] = 0;
  aa[4][1][0] = 0;
  aa[4][1][2] = aa[4][1][8] = 1;
  const int before = DigitCounts[2];
  Draw();
  view_.ShowCandidates();
  EXPECT_EQ(aa2[3][1], 4);
  EXPECT_EQ(aa2[5][5], 2);
  // The 2 taken from the cube into the empty cell is counted like a placed digit; the player's 4
  // stays.
  EXPECT_EQ(DigitCounts[2], before + 1);
  // Candidates stand in a raster of three by three. With C = 52 the step is 17 and the box 15
  // wide: 2 goes to the middle of the top row, 8 to the middle of the bottom row, two steps down.
  const int C = CellSize, fh = C / 3 - 2, step = C / 3;
  bool two = false, eight = false;
  for (const DrawOp& op : host_.window().ops()) {
    if (op.kind != DrawOp::Kind::Text) continue;
    if (op.text == "2" && op.rect == (Rect{4 * C + 1 + step, 3 * C + 1, 4 * C + 1 + step + fh, 3 * C + 1 + fh})) two = true;
    if (op.text == "8" && op.rect.left == 4 * C + 1 + step && op.rect.top == 3 * C + 1 + 2 * step) eight = true;
  }
  EXPECT_TRUE(two);
  EXPECT_TRUE(eight);

  boxw = 0;  // a board without boxes
  view_.ShowCandidates();
}

TEST_F(ViewDrawTest, CompoundCandidatesAreDotsOnTheBandRaster) {
  scenes::Compound();
  NB = 3;
  aa[2][2][0] = 0;
  aa[2][2][5] = 1;
  aa[12][2][5] = 1;  // a hole: nothing
  view_.ShowCandidates();
  const int C = CellSize, step = C / 3;
  int dots = 0;
  for (const DrawOp& op : host_.window().ops())
    if (op.kind == DrawOp::Kind::Fill && op.rect.Width() == 2 && op.rect.Height() == 2) {
      ++dots;
      // Candidate 5 is the centre of the raster, so its dot is one step in from the corner both
      // ways.
      EXPECT_EQ(op.rect.left, 2 * C + 4 + step);
      EXPECT_EQ(op.rect.top, 4 * C + 4 + step);
    }
  EXPECT_EQ(dots, 1);
  // With no band width the call has only to return.
  NB = 0;
  view_.ShowCandidates();
}

TEST_F(ViewDrawTest, ProgressLineReachesTheWindowThroughTheGeneratorsCall) {
  // The pattern number comes from this global and not from the call, so it is set here and put
  // back at the end.
  ptrnno = 4;
  ShowProgressLine(12, 3, 456, "保存");
  const int C = CellSize;
  auto t = host_.window().Texts("保存 ﾊﾟﾀｰﾝNO.= 4 問題番号= 12 ﾌﾞﾛｯｸNO.= 3 計算回数2=456 ");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->rect, (Rect{C + 5, 2, C + 800, C - 2}));
  EXPECT_EQ(t[0]->font.height, 14);
  EXPECT_EQ(t[0]->text_color, bc::kLine);
  bool cleared = false;
  // The white fill covers the same rectangle as the text and wipes the previous line, which may
  // have been longer.
  for (const DrawOp& op : host_.window().ops())
    if (op.kind == DrawOp::Kind::Fill && op.rect == t[0]->rect && op.color == ui::Rgb(255, 255, 255)) cleared = true;
  EXPECT_TRUE(cleared);
  ptrnno = 0;
}

}  // namespace
