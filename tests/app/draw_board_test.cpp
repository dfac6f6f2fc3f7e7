#include "app/draw_board.h"

#include <gtest/gtest.h>

#include "app/view.h"
#include "files/collection.h"
#include "platform/headless/recording_canvas.h"
#include "support/board_scenes.h"

namespace {

namespace bc = board_colours;
using ui::Color;
using ui::DrawOp;
using ui::Rect;

class DrawBoardTest : public ::testing::Test {
 protected:
  // The first drawing's preparation runs before the boards are set up.
  void SetUp() override { view_.PrepareDrawing(); }
  void TearDown() override { scenes::Reset(); }

  // Draws the board as a repaint does and keeps the record.
  ui::RecordingCanvas& Draw() {
    canvas_ = std::make_unique<ui::RecordingCanvas>(1300, 1000);
    view_.DrawBoard(*canvas_);
    return *canvas_;
  }
  Color At(int x, int y) const { return canvas_->raster().color(x, y); }
  Color CellMid(int x, int y) const {
    const int C = CellSize;
    return At(x * C + C / 2, (y + 2) * C + C / 2);
  }
  // Black columns across row y between x0 and x1.
  std::vector<int> BlackColumns(int y, int x0, int x1) const {
    std::vector<int> v;
    for (int x = x0; x < x1; ++x)
      if (At(x, y) == bc::kLine) v.push_back(x);
    return v;
  }
  std::vector<int> BlackRows(int x, int y0, int y1) const {
    std::vector<int> v;
    for (int y = y0; y < y1; ++y)
      if (At(x, y) == bc::kLine) v.push_back(y);
    return v;
  }
  std::vector<const DrawOp*> LinesFrom(ui::Point a, ui::Point b) const {
    std::vector<const DrawOp*> out;
    for (const DrawOp* op : canvas_->OfKind(DrawOp::Kind::Line))
      if ((op->from == a && op->to == b) || (op->from == b && op->to == a)) out.push_back(op);
    return out;
  }

  CVorlanView view_;
  std::unique_ptr<ui::RecordingCanvas> canvas_;
};

TEST_F(DrawBoardTest, PlainBoardLayoutLogoAndBoxLines) {
  scenes::Plain9();
  Draw();
  const int C = CellSize;
  ASSERT_EQ(C, 36);
  EXPECT_EQ(view_.m_rectBoard, (Rect{C, 3 * C, 10 * C, 12 * C}));
  EXPECT_EQ(view_.m_rectPalette, (Rect{C, C, 13 * C, 2 * C}));
  auto images = canvas_->OfKind(DrawOp::Kind::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->rect, (Rect{12 * C, 7 * C, 12 * C + 296, 7 * C + 150}));
  EXPECT_EQ(images[0]->image, &view_.m_imgLogo);
  // Across the middle of row 2: box lines 2 pixels wide, cell lines 1.
  const int y = 4 * C + C / 2;
  EXPECT_EQ(BlackColumns(y, 4 * C - 3, 4 * C + 3), (std::vector<int>{4 * C - 1, 4 * C}));
  EXPECT_EQ(BlackColumns(y, 2 * C - 3, 2 * C + 3), (std::vector<int>{2 * C}));
  // The right edge with its shadow 2 and 3 pixels out.
  EXPECT_EQ(BlackColumns(y, 10 * C - 3, 10 * C + 6), (std::vector<int>{10 * C - 1, 10 * C, 10 * C + 1, 10 * C + 2, 10 * C + 3}));
  EXPECT_EQ(CellMid(5, 5), bc::kFace);
  EXPECT_EQ(At(5, 5), bc::kBackground);
}

TEST_F(DrawBoardTest, PaletteFrameLabelsAndSelection) {
  scenes::Plain9();
  view_.m_nSelDigit = 4;
  memomode = 0;
  Draw();
  const int C = CellSize;
  const char* labels[] = {"CL", "1", "2", "3", "4", "5", "6", "7", "8", "9", "M", "MC"};
  for (int i = 0; i < 12; ++i) {
    auto t = canvas_->Texts(labels[i]);
    ASSERT_EQ(t.size(), 1u) << labels[i];
    EXPECT_EQ(t[0]->rect, (Rect{(i + 1) * C + 2, C + 2, (i + 2) * C + 2, 2 * C + 2})) << labels[i];
    EXPECT_EQ(t[0]->text_color, i == 4 ? bc::kEntry : bc::kLine) << labels[i];
    EXPECT_EQ(t[0]->background_mode, ui::BackgroundMode::Opaque);
  }
  // Two-pixel lines around "CL" and the digits, one-pixel between digits.
  const int y = C + C / 2;
  EXPECT_EQ(BlackColumns(y, C - 2, C + 2), (std::vector<int>{C - 1, C}));
  EXPECT_EQ(BlackColumns(y, 11 * C - 2, 11 * C + 2), (std::vector<int>{11 * C - 1, 11 * C}));
  EXPECT_EQ(BlackColumns(y, 5 * C - 2, 5 * C + 2), (std::vector<int>{5 * C}));
}

TEST_F(DrawBoardTest, KillerBoardShadesEdgeBoxesAndDrawsWideWalls) {
  scenes::Killer9();
  Draw();
  const int C = CellSize;
  EXPECT_EQ(CellMid(5, 2), bc::kShade);
  EXPECT_EQ(CellMid(2, 5), bc::kShade);
  EXPECT_EQ(CellMid(1, 1), bc::kFace);
  EXPECT_EQ(CellMid(5, 5), bc::kFace);
  // Row 1: "aabb..": a wall between columns 2 and 3, none between 1 and 2.
  const int y = 3 * C + C / 2;
  EXPECT_EQ(BlackColumns(y, 3 * C - 4, 3 * C + 4), (std::vector<int>{3 * C - 1, 3 * C, 3 * C + 1}));
  EXPECT_EQ(BlackColumns(y, 2 * C - 4, 2 * C + 4), (std::vector<int>{2 * C}));
  // Column 1 going down: the wall below (1, 3) ("f" over "j").
  EXPECT_EQ(BlackRows(C + C / 2, 6 * C - 4, 6 * C + 4), (std::vector<int>{6 * C - 1, 6 * C, 6 * C + 1}));
}

TEST_F(DrawBoardTest, KillerSideEightShadesACheckerboardOfFlatBoxes) {
  scenes::Reset();
  vflags.groupc = 2;
  vflags.noboxc = 1;
  scenes::Side(8);
  Draw();
  EXPECT_EQ(CellMid(1, 1), bc::kShade);
  EXPECT_EQ(CellMid(4, 2), bc::kShade);
  EXPECT_EQ(CellMid(5, 1), bc::kFace);
  EXPECT_EQ(CellMid(1, 3), bc::kFace);
  EXPECT_EQ(CellMid(5, 3), bc::kShade);
  EXPECT_EQ(CellMid(8, 8), bc::kShade);
}

TEST_F(DrawBoardTest, SamuraiPaletteOfNineGapsLeftGreenAndNNLeftAtTheWholeSide) {
  scenes::Samurai();
  Draw();
  const int C = CellSize;
  EXPECT_EQ(NN, 21);
  EXPECT_EQ(view_.m_rectPalette, (Rect{C, C, 13 * C, 2 * C}));
  EXPECT_EQ(canvas_->Texts("9").size(), 1u);
  EXPECT_TRUE(canvas_->Texts("10").empty());
  EXPECT_EQ(canvas_->Texts("MC").size(), 1u);
  // The gap cells are background green and no line crosses them.
  for (auto [x, y] : {std::pair{11, 2}, {2, 11}, {11, 20}, {20, 11}}) EXPECT_EQ(CellMid(x, y), bc::kBackground) << x << "," << y;
  EXPECT_TRUE(BlackColumns(4 * C + C / 2, 10 * C + 2, 13 * C - 2).empty());
  EXPECT_TRUE(BlackRows(2 * C + C / 2, 12 * C + 2, 15 * C - 2).empty());
  // The centre grid's lines do cross its own rows.
  EXPECT_FALSE(BlackColumns(12 * C + C / 2, 10 * C + 2, 13 * C - 2).empty());
  EXPECT_EQ(view_.m_rectBoard, (Rect{C, 3 * C, 22 * C, 24 * C}));
}

TEST_F(DrawBoardTest, ThreeByThreeShadesEdgeGridsAndCentres) {
  scenes::ThreeByThree(2);
  Draw();
  EXPECT_EQ(NN, 27);
  EXPECT_EQ(CellMid(11, 2), bc::kLightGreen);
  EXPECT_EQ(CellMid(2, 11), bc::kLightGreen);
  EXPECT_EQ(CellMid(14, 5), bc::kShade);  // an edge grid's centre box
  EXPECT_EQ(CellMid(1, 1), bc::kFace);
  EXPECT_EQ(CellMid(5, 5), bc::kShade);
  EXPECT_EQ(CellMid(14, 14), bc::kShade);
  EXPECT_EQ(CellMid(14, 12), bc::kFace);
  // Box lines every 3 cells from the board's own boxes.
  EXPECT_EQ(SingleBoardLineWidth(3, true), 2);
  EXPECT_EQ(SingleBoardLineWidth(4, true), 1);

  scenes::ThreeByThree(1);
  Draw();
  EXPECT_EQ(CellMid(2, 2), bc::kShade);
  EXPECT_EQ(CellMid(3, 2), bc::kFace);
  EXPECT_EQ(CellMid(14, 2), bc::kShade);
}

TEST_F(DrawBoardTest, BoxLinesFollowEachSidesRule) {
  struct Case { int side; int yflag; int groupc; int taikakuc; int nb; std::vector<int> vBox, hBox; };
  const Case cases[] = {
      {6, 0, 0, 0, 3, {3}, {2, 4}},
      {6, 0, 1, 0, 3, {3}, {2, 4}},   // with or without groups
      {6, 0, 0, 2, 3, {}, {}},        // diagonals without boxes
      {8, 0, 0, 0, 3, {4}, {2, 4, 6}},
      {8, 0, 1, 0, 3, {}, {}},
      {12, 0, 0, 0, 3, {4, 8}, {3, 6, 9}},
      {12, 1, 0, 0, 3, {3, 6, 9}, {4, 8}},
      {15, 1, 0, 0, 3, {3, 6, 9, 12}, {5, 10}},
      {16, 0, 0, 0, 4, {4, 8, 12}, {4, 8, 12}},
      {9, 0, 2, 0, 3, {3, 6}, {3, 6}},
      // Sides without a rule of their own take the board's boxes, whatever
      // band count an earlier board left.
      {7, 0, 0, 0, 4, {3, 6}, {3, 6}},
      {4, 0, 0, 0, 5, {2}, {2}},
      {5, 0, 0, 0, 4, {3}, {2, 4}},
  };
  for (const Case& k : cases) {
    scenes::Reset();
    vflags.yflag = k.yflag;
    vflags.groupc = k.groupc;
    vflags.taikakuc = k.taikakuc;
    NB = k.nb;
    scenes::Side(k.side);
    for (int i = 1; i < k.side; ++i) {
      const bool v = std::find(k.vBox.begin(), k.vBox.end(), i) != k.vBox.end();
      const bool h = std::find(k.hBox.begin(), k.hBox.end(), i) != k.hBox.end();
      EXPECT_EQ(SingleBoardLineWidth(i, true), v ? 2 : 1) << "side " << k.side << " line " << i;
      EXPECT_EQ(SingleBoardLineWidth(i, false), h ? 2 : 1) << "side " << k.side << " line " << i;
    }
    EXPECT_EQ(SingleBoardLineWidth(0, true), 2);
    EXPECT_EQ(SingleBoardLineWidth(k.side, false), 2);
  }
}

TEST_F(DrawBoardTest, EvenColourAndCoupleCells) {
  scenes::Even9();
  Draw();
  EXPECT_EQ(CellMid(3, 3), bc::kLightGreen);
  EXPECT_EQ(CellMid(3, 4), bc::kFace);

  scenes::Colour9();
  Draw();
  EXPECT_EQ(CellMid(1, 2), ui::Rgb(50, 255, 50));
  EXPECT_EQ(CellMid(6, 7), ui::Rgb(44, 5, 44));
  EXPECT_EQ(CellMid(7, 8), ui::Rgb(94, 211, 94));
  EXPECT_EQ(CellMid(1, 1), bc::kFace);

  scenes::Couple9();
  Draw();
  const int C = CellSize;
  // A band over (2, 2) and its right neighbour, 5 pixels in from the row's edges.
  EXPECT_EQ(At(3 * C, 4 * C + C / 2), bc::kLine);  // the cell line stays on top
  EXPECT_EQ(At(3 * C + 3, 4 * C + 6), bc::kLightGreen);
  EXPECT_EQ(At(3 * C + 3, 4 * C + 3), bc::kFace);
  EXPECT_EQ(At(5 * C + 10, 7 * C + C / 2 + 10), bc::kLightGreen);  // (5, 5) with the cell below
  EXPECT_EQ(At(5 * C + 3, 8 * C + 3), bc::kFace);
}

TEST_F(DrawBoardTest, ConsecutiveLatticeOutlinesCellsAndDrawsBars) {
  for (int side : {9, 10}) {  // the bar shows on larger boards too
    scenes::Lattice9(0);
    NN = NX = NY = side;
    Draw();
    const int C = CellSize;
    EXPECT_EQ(canvas_->OfKind(DrawOp::Kind::Rectangle).size(), static_cast<std::size_t>(side * side));
    EXPECT_EQ(view_.m_rectBoard, (Rect{C, 3 * C, C + (2 * side - 1) * C, 3 * C + (2 * side - 1) * C}));
    // Cell (1, 1) at (C, 3C): a bar across the gap to its right at mid-height.
    EXPECT_EQ(LinesFrom({2 * C, 3 * C + C / 2}, {3 * C, 3 * C + C / 2}).size(), 1u) << side;
    // Cell (2, 2) at (3C, 5C): a bar across the gap below at mid-width.
    EXPECT_EQ(LinesFrom({3 * C + C / 2, 6 * C}, {3 * C + C / 2, 7 * C}).size(), 1u) << side;
    EXPECT_EQ(bkx0[1], 1);
    EXPECT_EQ(bky0[1], 1);
    // No grid lines across the gaps.
    EXPECT_EQ(At(2 * C + C / 2, 5 * C + C / 2), bc::kFace);
  }
  const int C = CellSize;
  auto logo = canvas_->OfKind(DrawOp::Kind::Image);
  ASSERT_EQ(logo.size(), 1u);
  EXPECT_EQ(logo[0]->rect.left, 21 * C);
  EXPECT_EQ(logo[0]->rect.top, 17 * C);
}

TEST_F(DrawBoardTest, InequalityChevronsPointAtTheSmallerCell) {
  scenes::Lattice9(1);
  Draw();
  const int C = CellSize;
  const int gx = 2 * C, top = 3 * C;  // gap right of (1, 1)
  // 11: the left cell is the smaller: the point on the left.
  EXPECT_EQ(LinesFrom({gx + C / 4, top + C / 2}, {gx + 3 * C / 4, top + C / 4}).size(), 1u);
  EXPECT_EQ(LinesFrom({gx + C / 4, top + C / 2}, {gx + 3 * C / 4, top + 3 * C / 4}).size(), 1u);
  // 12 right of (3, 1): the point on the right.
  const int gx3 = 6 * C;
  EXPECT_EQ(LinesFrom({gx3 + 3 * C / 4, top + C / 2}, {gx3 + C / 4, top + C / 4}).size(), 1u);
  // Below (2, 2) with 11: the upper cell is smaller, the point up.
  const int cl = 3 * C, gy = 6 * C;
  EXPECT_EQ(LinesFrom({cl + C / 2, gy + C / 4}, {cl + C / 4, gy + 3 * C / 4}).size(), 1u);
  // Below (4, 2) with 12: the point down.
  const int cl4 = 7 * C;
  EXPECT_EQ(LinesFrom({cl4 + C / 2, gy + 3 * C / 4}, {cl4 + C / 4, gy + C / 4}).size(), 1u);

  scenes::Lattice9(2);
  Draw();
  // Consecutive-inequality boards draw bars for 10 and chevrons for 11.
  EXPECT_EQ(LinesFrom({gx + C / 4, top + C / 2}, {gx + 3 * C / 4, top + C / 4}).size(), 1u);
  const int l5 = 9 * C, t5 = 11 * C;  // cell (5, 5)
  EXPECT_EQ(LinesFrom({l5 + C, t5 + C / 2}, {l5 + 2 * C, t5 + C / 2}).size(), 1u);
}

TEST_F(DrawBoardTest, BoxedInequalityStraddlesTheBorderAndJointMarksLieBesideIt) {
  scenes::InequalityBoxed9();
  Draw();
  const int C = CellSize;
  // Right of (1, 1): point at 7C/8 past the left cell's left edge.
  EXPECT_EQ(LinesFrom({C + 7 * C / 8, 3 * C + C / 2}, {C + 9 * C / 8, 3 * C + C / 4}).size(), 1u);
  // Below (2, 2) with 12: point down at 9C/8.
  EXPECT_EQ(LinesFrom({2 * C + C / 2, 4 * C + 9 * C / 8}, {2 * C + C / 4, 4 * C + 7 * C / 8}).size(), 1u);
  // The boxes stay: a boxed inequality board has its 2-pixel lines.
  EXPECT_EQ(BlackColumns(8 * C + C / 2, 4 * C - 3, 4 * C + 3).size(), 2u);

  scenes::Joint9();
  Draw();
  auto joint = LinesFrom({2 * C + 3, 3 * C}, {2 * C + 3, 4 * C});
  ASSERT_EQ(joint.size(), 1u);
  EXPECT_EQ(joint[0]->pen.color, bc::kJoint);
  EXPECT_EQ(joint[0]->pen.width, 2);
  EXPECT_EQ(LinesFrom({2 * C, 5 * C + 3}, {3 * C, 5 * C + 3}).size(), 1u);
}

TEST_F(DrawBoardTest, SumMarksAreBlueNumbersInTheGaps) {
  scenes::Lattice9(3);
  Draw();
  const int C = CellSize;
  auto t = canvas_->Texts("7");
  ASSERT_EQ(t.size(), 2u);  // the palette's label, then the mark
  EXPECT_EQ(t[1]->rect, (Rect{2 * C, 3 * C, 3 * C, 4 * C}));
  EXPECT_EQ(t[1]->text_color, bc::kSumNumber);
  auto b = canvas_->Texts("15");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->rect, (Rect{3 * C, 6 * C, 4 * C, 7 * C}));
}

TEST_F(DrawBoardTest, CompoundBoardLeavesHolesEmpty) {
  scenes::Compound();
  Draw();
  const int C = CellSize;
  EXPECT_EQ(view_.m_rectBoard, (Rect{C, 3 * C, 16 * C, 18 * C}));
  EXPECT_EQ(CellMid(12, 2), bc::kBackground);
  EXPECT_EQ(CellMid(2, 12), bc::kBackground);
  EXPECT_EQ(CellMid(2, 2), bc::kFace);
  EXPECT_EQ(CellMid(14, 14), bc::kFace);
  EXPECT_EQ(NN, 9);
  // Sub-grids are framed with 3-pixel vertical and 2-pixel horizontal lines.
  EXPECT_EQ(BlackColumns(10 * C + C / 2, 7 * C - 3, 7 * C + 3).size(), 3u);
  EXPECT_EQ(BlackRows(12 * C + C / 2, 9 * C - 3, 9 * C + 3).size(), 2u);
  // Nothing is drawn in a hole.
  EXPECT_EQ(At(12 * C + 1, 4 * C + 1), bc::kBackground);
}

TEST_F(DrawBoardTest, NineAndSixCompoundSizesItsSubGridsAndKeepsNineForThePalette) {
  scenes::Compound();
  mondain = 1;
  coll.montype[1] = kTypeCompound96;
  coll.monnn9[1] = 1;
  NX = 15;
  NY = 9;
  bkx0[2] = 10;
  bky0[2] = 4;
  bksize[2] = 6;
  for (int x = 1; x <= 15; ++x)
    for (int y = 1; y <= 15; ++y) sban[x][y] = (x <= 9 && y <= 9) || (x >= 10 && y >= 4 && y <= 9) ? 0 : -1;
  Draw();
  const int C = CellSize;
  EXPECT_EQ(NN, 9);
  EXPECT_EQ(CellMid(15, 9), bc::kFace);
  EXPECT_EQ(CellMid(15, 10), bc::kBackground);
  EXPECT_EQ(CellMid(12, 2), bc::kBackground);
  // The 6x6 sub-grid's box lines: every 3 across, every 2 down, 2 pixels.
  EXPECT_EQ(BlackColumns(7 * C + C / 2, 13 * C - 3, 13 * C + 3).size(), 2u);
  EXPECT_EQ(BlackColumns(7 * C + C / 2, 12 * C - 3, 12 * C + 3).size(), 1u);
  EXPECT_EQ(BlackRows(11 * C + C / 2, 8 * C - 3, 8 * C + 3).size(), 2u);
  coll.montype[1] = 0;
  coll.monnn9[1] = 0;
}

TEST_F(DrawBoardTest, VarietySubGridsUseTheirOwnKinds) {
  scenes::Variety();
  Draw();
  const int C = CellSize;
  // Sub-grid 1 (kind 1): its diagonals, dotted.
  auto diag = LinesFrom({C, 3 * C}, {10 * C, 12 * C});
  ASSERT_EQ(diag.size(), 1u);
  EXPECT_EQ(diag[0]->pen.style, ui::PenStyle::Dot);
  // Sub-grid 2 (kind 7): a blue wall under (10, 10), and no diagonal.
  auto wall = LinesFrom({10 * C, 13 * C}, {11 * C, 13 * C});
  ASSERT_EQ(wall.size(), 1u);
  EXPECT_EQ(wall[0]->pen.color, bc::kSubGridWall);
  EXPECT_EQ(wall[0]->pen.width, 3);
  EXPECT_TRUE(LinesFrom({7 * C, 9 * C}, {16 * C, 18 * C}).empty());
  // The flags stay as the last sub-grid left them.
  EXPECT_EQ(vflags.groupc, 1);
  EXPECT_EQ(vflags.taikakuc, 0);

  // A consecutive sub-grid first does not send the next one to the lattice painter.
  scenes::Variety();
  bktype[1] = 4;
  bktype[2] = 0;
  Draw();
  EXPECT_EQ(canvas_->OfKind(DrawOp::Kind::Rectangle).size(), 0u);
  EXPECT_EQ(BlackColumns(10 * C + C / 2, 7 * C - 3, 7 * C + 3).size(), 3u);
}

TEST_F(DrawBoardTest, PaintersStayInsideTheirTables) {
  scenes::Compound();
  bkn = 200;  // more than the tables hold
  bkx0[2] = 95;
  bky0[2] = 95;
  Draw();  // must not reach past the tables (the sanitizer build checks)
  EXPECT_EQ(view_.m_rectBoard.right, 16 * CellSize);
  scenes::Lattice9(0);
  bkx0[1] = 95;
  DrawConsecutiveMarks(*canvas_, 0, 0, 1, CellSize);
  DrawConsecutiveMarks(*canvas_, 0, 0, 0, CellSize);
  DrawConsecutiveMarks(*canvas_, 0, 0, kMaxSubGrids + 1, CellSize);
}

TEST_F(DrawBoardTest, MarkPaintersTakeTheAnswerWindowsOffsetAndCell) {
  scenes::Lattice9(0);
  ui::RecordingCanvas c(800, 800);
  DrawConsecutiveMarks(c, 10, 20, 1, 20);
  auto rects = c.OfKind(DrawOp::Kind::Rectangle);
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0]->rect, (Rect{20 - 10, 60 - 20, 40 - 10, 80 - 20}));
  EXPECT_EQ(rects[0]->pen.width, 2);
}

}  // namespace
