/*
 * Tests the solve, hint, replay and puzzle-making commands of the view, together with the window
 * that shows an answer. Most tests put a board into the global tables, run one command and then
 * read the verdict globals, the play board or recorded drawing operations. Because the program
 * keeps its state in globals, the fixtures reset it before each test and restore the mode flags
 * after it. A separate brute-force counter supplies the expected solutions, so the solver is not
 * checked against itself. The last test goes through the running application and its frame, with
 * headless windows in place of real ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/answer.h"
#include "app/answer_window.h"
#include "app/mainframe.h"
#include "app/vorlanapp.h"
#include "app/view.h"
#include "engine/multigrid.h"
#include "engine/rulechk.h"
#include "engine/solve.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/solve_entry.h"
#include "platform/edition.h"
#include "platform/headless/headless.h"
#include "platform/headless/recording_canvas.h"
#include "platform/trace.h"
#include "res/menus.h"
#include "play_support.h"
#include "support/brute.h"
#include "support/drawing_host.h"
#include "support/multigrid_fixture.h"

namespace {

std::string Families() { return std::string(VORLAN_TEST_DATA) + "/files/families.dat"; }

// Holds a view on a drawing host, without the application around it. The global tables are reset
// before the view is built, so that it starts from a known state.
class Answer : public ::testing::Test {
 protected:
  void SetUp() override {
    play::ResetPlay();
    headless::Install();
    ResetCollection();
    ResetMultigrid();
    ResetAnswerState();
    // Built as the public edition, which opens no developer files here.
    EditionMode = 1;
    view = std::make_unique<CVorlanView>();
    EditionMode = 0;
    host = std::make_unique<scenes::DrawingHost>(view.get());
    view->SetHost(host.get());
    view->PrepareDrawing();
  }
  void TearDown() override {
    // The view holds a raw pointer to the host, so it must go first. Left to the destructor, the
    // members would be destroyed in reverse order, the host before the view.
    view.reset();
    trace::CloseAll();
    // Tests set these flags themselves, and a failed ASSERT can leave a test before it clears
    // them. Clearing them here keeps the next test independent.
    batchc = 0;
    answerboard = 0;
    EditionMode = 1;
  }
  void Load(int p) {
    // The collection is read once per test, and later calls only change the problem. A failed
    // ASSERT leaves Load alone, not the test that called it.
    if (coll.moncount == 0) {
      ASSERT_TRUE(ReadCollectionFile(Families(), false, 2));
    }
    mondain = p;
    FileIn(2);
  }
  // What the answer window draws, by cell of its own grid.
  std::vector<const ui::DrawOp*> PaintAnswer(ui::RecordingCanvas& rc) {
    CAnswerWind* w = view->AnswerWindow();
    // ASSERT cannot be used in a function that returns a value, so a missing window is reported
    // here and then skipped by the test for null.
    EXPECT_NE(w, nullptr);
    if (w) w->OnPaint(rc);
    return rc.OfKind(ui::DrawOp::Kind::Text);
  }
  // Solves the givens in sban without the program's own solver. The result is in row order from 0,
  // so cell (x, y) is at (y - 1) * 9 + x - 1; column 3 of row 1 is at 2.
  std::vector<int> Brute9() {
    brute::Spec s = brute::Standard(9, 3, 3);
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) s.givens[s.Cell(x, y)] = sban[x][y] > 0 ? sban[x][y] : 0;
    // The limit is 2 because a second solution is enough to show that the board is not unique.
    // Each call therefore also checks uniqueness.
    brute::Result r = brute::Count(s, 2);
    EXPECT_EQ(r.count, 1);
    return r.first;
  }

  std::unique_ptr<CVorlanView> view;
  std::unique_ptr<scenes::DrawingHost> host;
};

// The rule check of the board's kind on the answer.
int CheckAnswer() {
  // NN is put back afterwards, so that a check which changes it cannot affect the rest of the
  // test.
  int keep = NN;
  int r = (vflags.samuraic == 1 || vflags.cluelessc == 1) ? samurairulechk()
          : vflags.fukugoc == 1                          ? fukugorulechk()
                                                         : rulechk();
  NN = keep;
  return r;
}

// Problems of the family fixtures with the verdict of each level: boards the
// singles finish give 1 and 1 at every level; sparse boards climb through
// the methods and the trial search finds several solutions.
struct FamilyCase {
  // Both arrays are indexed by the level 0 to 3 passed to OnAnswer. A kaiumu of -1 marks a level
  // that is not run.
  int problem;
  const char* kind;
  int kaiumu[4];
  int kailevel[4];
};
const FamilyCase kFamilies[] = {
    {.problem = 1, .kind = "plain 9x9", .kaiumu = {1, 1, 1, 1}, .kailevel = {1, 1, 1, 1}},
    {.problem = 2, .kind = "16x16, diagonal givens only", .kaiumu = {0, 0, 0, -1}, .kailevel = {1, 2, 3, -1}},
    {.problem = 3, .kind = "12x12", .kaiumu = {0, 0, 0, -1}, .kailevel = {1, 2, 3, -1}},
    {.problem = 5, .kind = "killer", .kaiumu = {0, 0, 0, -1}, .kailevel = {1, 2, 3, -1}},
    {.problem = 6, .kind = "arithmetic cages", .kaiumu = {0, 0, 0, 0}, .kailevel = {1, 2, 3, 5}},
    {.problem = 7, .kind = "irregular blocks", .kaiumu = {1, 1, 1, 1}, .kailevel = {1, 1, 1, 1}},
    {.problem = 12, .kind = "joint marks", .kaiumu = {1, 1, 1, 1}, .kailevel = {1, 1, 1, 1}},
    {.problem = 16, .kind = "sum marks", .kaiumu = {1, 1, 1, 1}, .kailevel = {1, 1, 1, 1}},
};

TEST_F(Answer, EveryLevelOnSingleGridFamilies) {
  for (const FamilyCase& c : kFamilies) {
    for (int level = 0; level <= 3; ++level) {
      if (c.kaiumu[level] < 0) continue;  // the trial search of a large empty board is the benchmark's
      SCOPED_TRACE(std::string(c.kind) + " level " + std::to_string(level));
      // Loaded again for each level, so that no level starts from the tables which the one before
      // it filled.
      Load(c.problem);
      view->OnAnswer(level);
      EXPECT_EQ(kaiumu, c.kaiumu[level]);
      EXPECT_EQ(kailevel, c.kailevel[level]);
      EXPECT_EQ(answeropen, 1);
      ASSERT_NE(view->AnswerWindow(), nullptr);
      // A unique answer comes first, then level 5 for several solutions, then unknown. The
      // arithmetic cages at level 3 give kaiumu 0 and kailevel 5, hence "別解有り"; at level 2 they
      // give 0 and 3, hence "正解不明".
      const char* caption = kaiumu == 1 ? "正解" : kailevel == 5 ? "別解有り" : "正解不明";
      EXPECT_EQ(view->AnswerWindow()->Picture().caption, caption);
      if (kaiumu == 1) {
        // The answer keeps the givens and every rule of the board.
        for (int y = 1; y <= NY; ++y)
          for (int x = 1; x <= NX; ++x)
            if (sban[x][y] > 0) {
              ASSERT_EQ(aa[x][y][0], sban[x][y]);
            }
        // The answer is copied over the play board so that the rule check judges it and not the
        // entries.
        for (int y = 1; y <= NY; ++y)
          for (int x = 1; x <= NX; ++x) aa2[x][y] = aa[x][y][0];
        EXPECT_EQ(CheckAnswer(), 1);
      }
    }
  }
}

TEST_F(Answer, PlainAnswerIsTheOnlySolution) {
  Load(1);
  std::vector<int> sol = Brute9();
  view->OnAnswer(3);
  ASSERT_EQ(kaiumu, 1);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(aa[x][y][0], sol[(y - 1) * 9 + x - 1]);
}

using Multi = multifix::MultiBoard;

Multi ReadMulti(const std::string& name) { return multifix::LoadMultiBoard(name); }

// Both '-' and '.' become 0. A caller that must tell a hole from an empty cell has to look at the
// character first.
int CellValue(char c) { return c == '-' || c == '.' ? 0 : fixture::CharValue(c); }

// The board in the tables as the loader and the painter leave it.
void PutMulti(const Multi& m) {
  // The geometry comes first, since the loops below depend on the NX, NY and vflags it sets.
  multifix::PutMultiGeometry(m);
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      const char c = m.cells[y - 1][x - 1];
      // Only fukugoc boards mark holes with -1; on the others '-' is stored as 0. The text is
      // indexed from 0 by row and column, the tables from 1 by column and row.
      const bool hole = c == '-' && vflags.fukugoc == 1;
      sban[x][y] = hole ? -1 : CellValue(c);
      aa2[x][y] = hole ? -1 : CellValue(c);
    }
}

struct MultiCase {
  const char* file;
  int level;
  int kaiumu, kailevel;
};
const MultiCase kMultiCases[] = {
    {.file = "samurai_singles.txt", .level = 0, .kaiumu = 1, .kailevel = 3},
    {.file = "samurai_hard.txt", .level = 3, .kaiumu = 1, .kailevel = 4},
    {.file = "samurai_two.txt", .level = 3, .kaiumu = 0, .kailevel = 5},
    {.file = "threebythree_1.txt", .level = 0, .kaiumu = 1, .kailevel = 3},
    {.file = "threebythree_2.txt", .level = 3, .kaiumu = 1, .kailevel = 3},
    {.file = "compound_z.txt", .level = 0, .kaiumu = 1, .kailevel = 3},
    {.file = "compound_a12.txt", .level = 3, .kaiumu = 1, .kailevel = 3},
};

TEST_F(Answer, BoardsOfSeveralGridsGiveTheirVerdict) {
  for (const MultiCase& c : kMultiCases) {
    SCOPED_TRACE(c.file);
    play::ResetPlay();
    ResetMultigrid();
    Multi m = ReadMulti(c.file);
    PutMulti(m);
    // Only an empty cell gets the 7; a given or a hole keeps its value. Either way the value must
    // be the same after the solve.
    aa2[1][1] = aa2[1][1] == 0 ? 7 : aa2[1][1];  // a player's entry survives the solve
    const int entry = aa2[1][1];
    view->OnAnswer(c.level);
    EXPECT_EQ(kaiumu, c.kaiumu);
    EXPECT_EQ(kailevel, c.kailevel);
    EXPECT_EQ(aa2[1][1], entry);
    if (vflags.samuraic == 1 || vflags.cluelessc == 1) {
      // These boards must be left with NN equal to the full width NX once the solve is done.
      EXPECT_EQ(NN, NX);
    }
    if (c.kaiumu == 1) {
      for (int y = 1; y <= NY; ++y)
        for (int x = 1; x <= NX; ++x) {
          const char s = m.solution[y - 1][x - 1];
          // A '-' in the solution text is a place without a cell, so there is no value to compare.
          if (s != '-') {
            ASSERT_EQ(view->AnswerWindow()->Picture().value[x][y], CellValue(s)) << x << "," << y;
          }
        }
    }
    // No Load runs between these boards, so the window is closed by hand. OpenAnswerWindow keeps a
    // window that is already open, and with it the picture of the earlier board.
    view->CloseAnswerWindow();
  }
}

TEST_F(Answer, UnfinishedBoardOfSeveralGridsHasNoGrade) {
  Multi m = ReadMulti("samurai_hard.txt");
  PutMulti(m);
  // The same file gives 1 and 4 at level 3 in the table above. At level 0 the solve stops short
  // and must report 0 for both.
  view->OnAnswer(0);
  EXPECT_EQ(kaiumu, 0);
  EXPECT_EQ(kailevel, 0);
  EXPECT_EQ(view->AnswerWindow()->Picture().caption, "正解不明");
}

TEST_F(Answer, BatchRunOpensNothingAndLogsNothing) {
  // The process id in the name keeps test runs at the same time from sharing one log.
  const std::string log = (std::filesystem::temp_directory_path() / ("vorlan_answer_" + std::to_string(::getpid()))).string();
  ASSERT_TRUE(trace::Open(trace::Debug, log));
  Load(1);
  headless::Install();  // forget the windows of the load
  answerboard = 1;
  batchc = 1;
  view->OnAnswer(3);
  batchc = 0;
  // The log is read back through a separate stream, so buffered text has to reach the file first.
  trace::Flush(trace::Debug);
  EXPECT_EQ(kaiumu, 1);
  EXPECT_EQ(answeropen, 0);
  EXPECT_EQ(view->AnswerWindow(), nullptr);
  EXPECT_TRUE(headless::Windows().empty());
  EXPECT_TRUE(headless::Messages().empty());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("mondai fukugoc"), std::string::npos);
  // The answer-board mode still copies the answer onto the play board.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) ASSERT_EQ(aa2[x][y], aa[x][y][0]);
  // A full 9 x 9 board holds each digit nine times, so the counts must have followed the copied
  // answer.
  EXPECT_EQ(DigitCounts[5], 9);

  // Interactive: the window opens and the verdict goes to the log.
  answerboard = 0;
  view->OnAnswer(3);
  trace::Flush(trace::Debug);
  EXPECT_EQ(answeropen, 1);
  ASSERT_EQ(headless::Windows().size(), 1u);
  EXPECT_EQ(headless::Windows()[0]->Caption(), "正解");
  EXPECT_TRUE(headless::Windows()[0]->Shown());
  // Opened afresh, because the first stream has already been read to its end.
  std::ifstream in2(log);
  std::stringstream text2;
  text2 << in2.rdbuf();
  // The log shows the givens with 0 for open cells, "5 3 0 0 7", and then the answer row "5 3 4".
  EXPECT_NE(text2.str().find("\nmondai fukugoc=0,taikakuc=0,guusuc=0,karac=0\n 5  3  0  0  7 "), std::string::npos);
  EXPECT_NE(text2.str().find("kai kaiumu=1 kailevel=1 ( 0:解不明 5:別解有り)\n 5  3  4 "), std::string::npos);
  trace::CloseAll();
  std::filesystem::remove(log);
}

TEST_F(Answer, WindowDrawsTheAnswerAtItsOwnCellSize) {
  Load(1);
  CellSize = 40;
  std::vector<int> sol = Brute9();
  // 1 is wrong unless the solution has 1 there, and then 2 is used. The entry is thus wrong
  // whatever the solution holds.
  aa2[3][1] = sol[2] == 1 ? 2 : 1;  // a wrong entry
  aa2[4][1] = sol[3];               // a right one
  view->OnAnswer(3);
  CAnswerWind* w = view->AnswerWindow();
  ASSERT_NE(w, nullptr);
  // The board's cells are 40 wide and the window's 25. Solving and painting must both leave the
  // global CellSize at 40.
  EXPECT_EQ(w->m_nCellSize, 25);
  EXPECT_EQ(CellSize, 40);
  // Placed by the main window: 11 and 5 cells of its own size off its corner.
  ui::FrameMetrics fm;
  ui::Rect r = w->PlacedRect(ui::Rect{100, 50, 900, 650}, fm);
  // For this frame the corner is at 100 + 275 = 375 and 50 + 125 = 175.
  EXPECT_EQ(r.left, 100 + 11 * 25);
  EXPECT_EQ(r.top, 50 + 5 * 25);
  EXPECT_EQ(r.Width(), 10 * 25 + 2 * fm.frameWidth + 1);
  EXPECT_EQ(r.Height(), 10 * 25 + 2 * fm.frameHeight + fm.captionHeight + 1);

  ui::RecordingCanvas rc(400, 400);
  std::vector<const ui::DrawOp*> texts = PaintAnswer(rc);
  ASSERT_EQ(texts.size(), 81u);
  for (const ui::DrawOp* t : texts) {
    // The cell is recovered from the rectangle: the grid starts 12 pixels in and a cell is 25
    // wide, so left = 62 gives (62 - 12) / 25 + 1 = 3.
    const int x = (t->rect.left - 12) / 25 + 1, y = (t->rect.top - 12) / 25 + 1;
    ASSERT_EQ(t->rect, (ui::Rect{12 + (x - 1) * 25, 12 + (y - 1) * 25, 12 + x * 25, 12 + y * 25}));
    EXPECT_EQ(t->text, std::to_string(sol[(y - 1) * 9 + x - 1]));
    EXPECT_EQ(t->font.height, 17);
    EXPECT_EQ(t->font.weight, ui::kFontBold);
    EXPECT_EQ(t->background_mode, ui::BackgroundMode::Transparent);
    // Givens are blue, an open cell with a wrong entry is green and the other open cells are red,
    // including (4, 1), where the entry was right.
    ui::Color want = sban[x][y] > 0 ? ui::Color{0, 0, 255} : (x == 3 && y == 1) ? ui::Color{0, 255, 0} : ui::Color{255, 0, 0};
    EXPECT_EQ(t->text_color, want) << x << "," << y;
  }
  // Box lines are 2 pixels wide, the others 1.
  int wide = 0, thin = 0;
  for (const ui::DrawOp* l : rc.OfKind(ui::DrawOp::Kind::Line)) (l->pen.width == 2 ? wide : thin)++;
  // Each direction has ten lines. Those at 0, 3, 6 and 9 are wide, which makes 8 over both
  // directions and leaves 12 thin ones.
  EXPECT_EQ(wide, 8);
  EXPECT_EQ(thin, 12);
  EXPECT_EQ(CellSize, 40);
}

TEST_F(Answer, CageBoardsGetLargeCellsAndWalls) {
  Load(7);  // irregular blocks: walls, no box lines
  view->OnAnswer(0);
  EXPECT_EQ(view->AnswerWindow()->m_nCellSize, 25);
  ui::RecordingCanvas rc(400, 400);
  PaintAnswer(rc);
  int walls = 0, wide = 0;
  for (const ui::DrawOp* l : rc.OfKind(ui::DrawOp::Kind::Line)) {
    if (l->pen.width == 3) ++walls;
    if (l->pen.width == 2) ++wide;
  }
  EXPECT_GT(walls, 0);
  // With irregular blocks the walls mark the regions, so no wide lines may cross the inside.
  EXPECT_EQ(wide, 4);  // the border only
  Load(5);  // killer
  view->OnAnswer(0);
  EXPECT_EQ(view->AnswerWindow()->m_nCellSize, 52);
}

TEST_F(Answer, MarkBoardsAreDrawnOnTheLattice) {
  Load(12);
  ASSERT_EQ(vflags.renzokuc, 1);
  view->OnAnswer(0);
  ASSERT_EQ(kaiumu, 1);
  CAnswerWind* w = view->AnswerWindow();
  ASSERT_NE(w, nullptr);
  const int c = w->m_nCellSize;
  ui::FrameMetrics fm;
  // Cells sit on every second step of a lattice with step c. A board 9 cells wide takes 19 steps
  // across, and one 9 cells high takes 21 steps down.
  EXPECT_EQ(w->PlacedRect(ui::Rect{0, 0, 800, 600}, fm).Width(), (2 * NX + 1) * c + 2 * fm.frameWidth + 1);
  EXPECT_EQ(w->PlacedRect(ui::Rect{0, 0, 800, 600}, fm).Height(),
            (2 * NY + 3) * c + 2 * fm.frameHeight + fm.captionHeight + 1);
  ui::RecordingCanvas rc(800, 800);
  std::vector<const ui::DrawOp*> texts = PaintAnswer(rc);
  ASSERT_EQ(static_cast<int>(texts.size()), NX * NY);
  for (const ui::DrawOp* t : texts) {
    const int x = (t->rect.left - c) / (2 * c) + 1, y = (t->rect.top - 3 * c) / (2 * c) + 1;
    // A cell is one step wide with a gap of one step after it. Cell (1, 1) spans c to 2c across
    // and 3c to 4c down; cell (2, 1) starts at 3c.
    EXPECT_EQ(t->rect, (ui::Rect{c + 2 * (x - 1) * c, 3 * c + 2 * (y - 1) * c, (2 * x) * c, (2 * y + 2) * c}));
    EXPECT_EQ(t->text, std::to_string(aa[x][y][0]));
  }
  // The cells are outlined squares of the lattice painter.
  EXPECT_EQ(static_cast<int>(rc.OfKind(ui::DrawOp::Kind::Rectangle).size()), NX * NY);
}

TEST_F(Answer, WindowKeepsItsOwnCopyOfTheAnswer) {
  Load(1);
  view->OnAnswer(3);
  // Taken before the reset and the hint below, while the tables still hold the loaded problem.
  std::vector<int> sol = Brute9();
  // A reset, a hint and another solve's tables change the board and the cube.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) aa[x][y][0] = 0;
  play::ScriptedBoxes boxes;
  // Queued before the reset, so that its question is answered with Yes.
  boxes.answers.push_back(ui::Answer::Yes);
  view->OnResetToInitial();
  view->OnHintOneStep();
  kaiumu = 0;
  kailevel = 0;
  ui::RecordingCanvas rc(400, 400);
  std::vector<const ui::DrawOp*> texts = PaintAnswer(rc);
  ASSERT_EQ(texts.size(), 81u);
  for (const ui::DrawOp* t : texts) {
    const int x = (t->rect.left - 12) / 25 + 1, y = (t->rect.top - 12) / 25 + 1;
    // The cube was zeroed above, so a window that read it while painting would show zeros here.
    EXPECT_EQ(t->text, std::to_string(sol[(y - 1) * 9 + x - 1]));
  }
  EXPECT_EQ(view->AnswerWindow()->Picture().caption, "正解");
}

TEST_F(Answer, ClosingWhenNoneIsOpenDoesNothing) {
  Load(1);
  // The repaint count shows whether a close did any work: it must stay the same with no window
  // open and grow when one is really closed.
  const int repaints = host->repaints;
  view->CloseAnswerWindow();
  EXPECT_EQ(host->repaints, repaints);
  EXPECT_EQ(answeropen, 0);
  // A second open while one is open keeps the first.
  view->OnAnswer(0);
  CAnswerWind* first = view->AnswerWindow();
  view->OpenAnswerWindow();
  EXPECT_EQ(view->AnswerWindow(), first);
  view->CloseAnswerWindow();
  EXPECT_EQ(answeropen, 0);
  EXPECT_EQ(view->m_pAnswerWnd, nullptr);
  EXPECT_GT(host->repaints, repaints);
  const int after = host->repaints;
  view->CloseAnswerWindow();
  EXPECT_EQ(host->repaints, after);
}

TEST_F(Answer, UserCloseAndKeysCloseFromInsideTheWindow) {
  Load(1);
  headless::Install();
  view->OnAnswer(0);
  ASSERT_EQ(headless::Windows().size(), 1u);
  headless::HeadlessWindow* w = headless::Windows()[0];
  EXPECT_TRUE(w->Close());  // the title-bar button
  EXPECT_EQ(answeropen, 0);
  EXPECT_EQ(view->AnswerWindow(), nullptr);
  EXPECT_EQ(CellSize, 36);

  // N in the answer window loads the next problem, which closes the window.
  view->OnAnswer(0);
  headless::HeadlessWindow* w2 = headless::Windows().back();
  w2->Key('N');
  EXPECT_EQ(mondain, 2);
  EXPECT_EQ(answeropen, 0);
  // w2 is still read after it has closed. That works because a closed window is kept until the
  // next open, so it can finish handling the key that closed it.
  EXPECT_FALSE(w2->IsOpen());
  view->OnAnswer(0);  // the next open releases the closed one
  EXPECT_EQ(answeropen, 1);
}

TEST_F(Answer, HintPlacesAForcedValueWithUndoAndCounts) {
  Load(1);
  std::vector<int> sol = Brute9();
  // A scroll offset of 10 and 20 that the expected positions must subtract. With CellSize 36, cell
  // (3, 2) gives left 108 + 8 - 10 = 106 and top 144 + 4 - 20 = 128.
  host->sx = 10;
  host->sy = 20;
  for (int step = 0; step < 5; ++step) {
    int counts[10];
    for (int v = 1; v <= 9; ++v) counts[v] = DigitCounts[v];
    const int moves = movecount;
    // Earlier drawing is dropped, so the text found below can only come from this hint.
    host->window().ClearOps();
    view->OnHintOneStep();
    const int x = hintx, y = hinty, v = hintvalue;
    ASSERT_GE(x, 1);
    EXPECT_EQ(v, sol[(y - 1) * 9 + x - 1]);  // forced, so the answer's
    EXPECT_EQ(aa2[x][y], v);
    EXPECT_EQ(DigitCounts[v], counts[v] + 1);
    EXPECT_EQ(movecount, moves + 1);
    ASSERT_NE(view->m_pUndoHead, nullptr);
    EXPECT_EQ(view->m_pUndoHead->x, x);
    EXPECT_EQ(view->m_pUndoHead->y, y);
    // The cell was empty before the hint, so undo has to go back to 0.
    EXPECT_EQ(view->m_pUndoHead->oldvalue, 0);
    auto texts = host->window().Texts(std::to_string(v));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->rect.left, x * CellSize + 8 - 10);
    EXPECT_EQ(texts[0]->rect.top, (y + 2) * CellSize + 4 - 20);
    EXPECT_EQ(texts[0]->text_color, (ui::Color{0, 128, 0}));
  }
  // Undo takes the last hint back.
  const int x = hintx, y = hinty;
  view->OnUndo();
  EXPECT_EQ(aa2[x][y], 0);
}

TEST_F(Answer, HintFindsTheHiddenSingleInTheFirstBox) {
  // The value 1 can go only to column 3, row 2 of box 1.
  fixture::SetValues({"...1.....", ".........", "......1..", "1........", ".........", ".........",
                      ".1.......", ".........", "........."});
  paletten = digitfull = 9;
  play::CountDigits();
  view->OnHintOneStep();
  EXPECT_EQ(hintx, 3);
  EXPECT_EQ(hinty, 2);
  EXPECT_EQ(aa2[3][2], 1);
  EXPECT_EQ(DigitCounts[1], 5);
}

TEST_F(Answer, HintOnAWideBoardUsesColumnAndRow) {
  // A full 16x16 answer with one cell open beyond the ninth column.
  Load(2);
  brute::Spec s = brute::Standard(16, 4, 4);
  for (int y = 1; y <= 16; ++y)
    for (int x = 1; x <= 16; ++x) s.givens[s.Cell(x, y)] = sban[x][y];
  // One solution is enough here, since the test needs a valid full board and not a unique one.
  brute::Result r = brute::Count(s, 1);
  ASSERT_EQ(r.count, 1);
  for (int y = 1; y <= 16; ++y)
    for (int x = 1; x <= 16; ++x) aa2[x][y] = r.first[s.Cell(x, y)];
  // Column 14 is beyond 9, so code that assumed a 9-wide board would find or fill the wrong cell.
  aa2[14][11] = 0;
  play::CountDigits();
  const int want = r.first[s.Cell(14, 11)];
  digitfull = 16;
  const int repaints = host->repaints;
  view->OnHintOneStep();
  EXPECT_EQ(aa2[14][11], want);
  EXPECT_EQ(DigitCounts[want], 16);
  EXPECT_GT(host->repaints, repaints);  // the palette shows the value complete
}

TEST_F(Answer, HintWithoutAForcedCellSaysSo) {
  play::ScriptedBoxes boxes;
  Multi m = ReadMulti("samurai_singles.txt");
  PutMulti(m);
  view->OnHintOneStep();  // several grids: no hint
  // Two 1s in the first row break the rules, and no hint may be given from such a board.
  fixture::SetValues({"11.......", ".........", ".........", ".........", ".........", ".........",
                      ".........", ".........", "........."});
  view->OnHintOneStep();  // a broken board
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{kMsgNoCandidate, kMsgNoCandidate}));
  EXPECT_EQ(view->m_pUndoHead, nullptr);
}

TEST_F(Answer, ReplayShowsOnlyTheAnswersMoves) {
  // A puzzle the trial search has to finish: its log holds guesses taken back.
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/hardest_sample.txt");
  std::string line;
  std::getline(in, line);
  std::vector<std::string> rows;
  // The line holds the 81 cells in row order; each slice of nine is one row.
  for (int y = 0; y < 9; ++y) rows.push_back(line.substr(9 * y, 9));
  fixture::SetValues(rows);
  paletten = digitfull = 9;
  play::CountDigits();
  std::vector<int> sol = Brute9();
  play::ScriptedBoxes boxes;
  view->OnAnswer(3);
  ASSERT_EQ(kaiumu, 1);
  ASSERT_EQ(kailevel, 4);
  // A guess taken back and a cell placed twice, as a trial search logs them.
  int ox = 0, oy = 0;
  // The log is numbered from 1. The first step on a cell that is not a given is the one to be
  // doubled.
  for (int n = 1; n <= SolveStepCount && !ox; ++n)
    if (sban[SolveSteps[n].x][SolveSteps[n].y] == 0) ox = SolveSteps[n].x, oy = SolveSteps[n].y;
  ASSERT_GT(ox, 0);
  const int right = sol[(oy - 1) * 9 + ox - 1];
  // Moves the log up by two, from the end, so that no step is overwritten before it has been
  // copied. With 50 steps, step 50 goes to 52 first.
  for (int n = SolveStepCount; n >= 1; --n) SolveSteps[n + 2] = SolveSteps[n];
  // The guess is one above the right value, or 1 when that is 9, so it stays in range and is wrong
  // in each case.
  SolveSteps[1] = SolveStep{ox, oy, right == 9 ? 1 : right + 1};
  SolveSteps[2] = SolveStep{ox, oy, right};
  SolveStepCount += 2;
  int shown = 0;
  // The limit of 100 is above the 81 cells of the board, so a replay that never ends fails the
  // test instead of hanging it.
  while (boxes.texts.empty() && shown < 100) {
    const int moves = movecount;
    view->OnShowNextCorrectMove();
    if (movecount == moves) break;
    ++shown;
    const UndoRecord* u = view->m_pUndoHead;
    ASSERT_EQ(aa2[u->x][u->y], sol[(u->y - 1) * 9 + u->x - 1]);
  }
  EXPECT_EQ(boxes.texts, std::vector<std::string>{kMsgNoFurtherMove});
  int open = 0;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      if (sban[x][y] == 0) ++open;
      EXPECT_EQ(aa2[x][y], sol[(y - 1) * 9 + x - 1]);
    }
  // One move per open cell means that the wrong guess was passed over and the doubled cell was
  // shown once.
  EXPECT_EQ(shown, open);
  view->OnShowNextCorrectMove();
  EXPECT_EQ(boxes.texts.back(), kMsgNoFurtherMove);
}

TEST_F(Answer, ReplayOfANewProblemStartsAtItsFirstMove) {
  play::ScriptedBoxes boxes;
  Load(1);
  view->StartClockAfterLoad();
  view->OnAnswer(3);
  ASSERT_EQ(kaiumu, 1);
  view->OnShowNextCorrectMove();
  view->OnShowNextCorrectMove();
  // Shows that the replay has moved on, so the check after the second load really tests the return
  // to the start.
  ASSERT_GT(replaystep, 1);
  Load(1);  // the same problem afresh
  view->StartClockAfterLoad();
  view->OnAnswer(3);
  view->OnShowNextCorrectMove();
  ASSERT_NE(view->m_pUndoHead, nullptr);
  // The first move shown is the first of the log that the board lacks.
  int first = 0;
  for (int n = 1; n <= SolveStepCount && !first; ++n)
    if (sban[SolveSteps[n].x][SolveSteps[n].y] == 0) first = n;
  ASSERT_GT(first, 0);
  EXPECT_EQ(view->m_pUndoHead->x, SolveSteps[first].x);
  EXPECT_EQ(view->m_pUndoHead->y, SolveSteps[first].y);
}

TEST_F(Answer, ReplayWithoutASolveSaysSo) {
  play::ScriptedBoxes boxes;
  Load(1);
  view->OnShowNextCorrectMove();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{kMsgNoCorrectMove});
  // The 0 returned stands for no move shown. This path uses a different message from the command
  // above.
  EXPECT_EQ(view->ShowCorrectMove(0), 0);
  EXPECT_EQ(boxes.texts.back(), kMsgNoCandidate);
}

TEST_F(Answer, RandomGivensAreFourfoldSymmetricFromTheSavedSolution) {
  Load(1);
  std::vector<int> sol = Brute9();
  // Batch mode solves without opening the answer window.
  batchc = 1;
  view->OnAnswer(3);
  batchc = 0;
  // A marker value: if the placement read or wrote this table, 77 would turn up on the board or be
  // gone afterwards.
  aaboard[5][5][0] = 77;  // the compound solver's table is not the saved solution
  view->OnRandomPlacement();
  EXPECT_EQ(savedsol, 1);
  EXPECT_EQ(makemode, 1);
  EXPECT_EQ(aaboard[5][5][0], 77);
  int givens = 0;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      if (sban[x][y] == 0) continue;
      ++givens;
      EXPECT_NE(x, 5);
      EXPECT_NE(y, 5);
      EXPECT_EQ(sban[x][y], sol[(y - 1) * 9 + x - 1]);
      EXPECT_EQ(aa2[x][y], sban[x][y]);
      // Each given has mirror partners, so (2, 3) brings (8, 3), (2, 7) and (8, 7). The middle row
      // and column stay empty, which makes the 40 givens ten full groups of four.
      EXPECT_GT(sban[10 - x][y], 0);
      EXPECT_GT(sban[x][10 - y], 0);
    }
  EXPECT_EQ(givens, 40);
  EXPECT_EQ(hintn, 40);
}

// A board whose solve is not unique ends the command at once; the caller's
// batch mode comes back on that way out too.
TEST_F(Answer, SolveAndRandomPlacementGivesUpOnABoardWithoutOneSolution) {
  for (const int caller : {0, 1}) {
    SCOPED_TRACE(caller);
    Load(1);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) sban[x][y] = aa2[x][y] = 0;
    // Cleared in each pass, so that the checks below cannot be met or broken by values from
    // before.
    savedsol = 0;
    makemode = 0;
    batchc = caller;
    view->OnSolveAndRandomPlacement();
    EXPECT_EQ(batchc, caller);
    EXPECT_EQ(savedsol, 0);
    EXPECT_EQ(makemode, 0);  // ended before the placement
  }
}

TEST_F(Answer, SolveAndRandomPlacementEndsWithAUniquePuzzle) {
  Load(1);
  std::vector<int> sol = Brute9();
  view->OnSolveAndRandomPlacement();
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(makemode, 1);
  EXPECT_EQ(answeropen, 0);
  // The board shows the new puzzle; its answer is the saved solution.
  std::vector<int> now = Brute9();
  EXPECT_EQ(now, sol);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(aa2[x][y], sban[x][y]);
}

TEST_F(Answer, CollectionAnswerNeedsAnOpenCollection) {
  play::ScriptedBoxes boxes;
  // Nothing is loaded in this test, so no collection is open after the reset in SetUp.
  view->OnShowCollectionAnswer();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{kMsgNotForThisProblem});
  EXPECT_EQ(answeropen, 0);
}

TEST_F(Answer, CollectionAnswerFromTheAnswerFile) {
  const std::string path = std::string(VORLAN_TEST_DATA) + "/../../data/" + kDefaultCollection;
  ASSERT_TRUE(ReadCollectionFile(path, true, 2));
  mondain = 3;
  FileIn(2);
  aa2[1][1] = aa2[1][1] ? aa2[1][1] : 9;
  view->OnShowCollectionAnswer();
  EXPECT_EQ(answershown, 1);
  // The answer comes from the collection and not from a solve, so kaiumu stays 0 although the
  // caption says "正解".
  EXPECT_EQ(kaiumu, 0);
  ASSERT_NE(view->AnswerWindow(), nullptr);
  EXPECT_EQ(view->AnswerWindow()->Picture().caption, "正解");
  // Each problem's answer is stored in row order from 0, while the picture is indexed from 1 by
  // column and row.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      EXPECT_EQ(view->AnswerWindow()->Picture().value[x][y], coll.kaiban[3][(y - 1) * 9 + x - 1]);
}

TEST_F(Answer, ReduceNumbersKeepsTheAnswerUnique) {
  Load(1);
  std::vector<int> sol = Brute9();
  int before = 0;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) before += sban[x][y] > 0;
  view->OnReduceNumbers();
  int after = 0;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) after += sban[x][y] > 0;
  // At least one given must go. Brute9 then checks that what remains still has one solution, and
  // the same one.
  EXPECT_LT(after, before);
  EXPECT_EQ(Brute9(), sol);
}

TEST_F(Answer, AutoSolveAndTheMakingModeToggle) {
  Load(1);
  view->OnAutoSolve();
  EXPECT_EQ(kaiumu, 1);
  EXPECT_EQ(answeropen, 1);
  // The command is a toggle: the first call turns the mode on and the second turns it off.
  view->OnCreateMode();
  EXPECT_EQ(makemode, 1);
  view->OnCreateMode();
  EXPECT_EQ(makemode, 0);
}

}  // namespace

namespace {

// The frame's solve commands, as the developer edition runs them.
class AnswerShell : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetCollection();
    ResetAnswerState();
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("vorlan_answer_shell_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The developer edition opens files of its own, so it runs in a scratch directory that
    // TearDown deletes.
    std::filesystem::current_path(dir_);
    EditionMode = 0;
    ASSERT_TRUE(theApp.InitInstance({}));
  }
  void TearDown() override {
    // The application ends before the directory goes, so its files are closed. The old directory
    // is restored before the deletion, so the process is not left in one that no longer exists.
    theApp.ExitInstance();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    EditionMode = 1;
  }
  std::filesystem::path old_, dir_;
};

TEST_F(AnswerShell, SolveCommandsStopTheClockAndOpenTheWindowBesideTheFrame) {
  ASSERT_TRUE(ReadCollectionFile(Families(), false, 2));
  mondain = 1;
  FileIn(2);
  CVorlanView* v = pMainFrame->m_pView;
  headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
  const struct {
    int id;
    int level;  // the 16x16 board climbs one method per level
  } commands[] = {{res::ID_SHOW_ANSWER1, 1}, {res::ID_SHOW_ANSWER2, 2}, {res::ID_SHOW_ANSWER3, 3}};
  mondain = 2;
  FileIn(2);
  for (const auto& c : commands) {
    // Set again before each command, so that the 0 below shows that this command stopped the
    // clock.
    v->m_bRunning = 1;
    f.Choose(c.id);
    EXPECT_EQ(v->m_bRunning, 0);
    EXPECT_EQ(kailevel, c.level);
    EXPECT_EQ(answeropen, 1);
  }
  headless::HeadlessWindow* w = headless::Windows().back();
  EXPECT_EQ(w->Caption(), "正解不明");
  // The same offset as in the drawing test, 275 and 125 pixels, now taken from the real frame's
  // corner.
  EXPECT_EQ(w->FrameRect().left, f.FrameRect().left + 11 * 25);
  EXPECT_EQ(w->FrameRect().top, f.FrameRect().top + 5 * 25);
  // The frame's close message, then the answer file the families lack.
  pMainFrame->OnCloseAnswer();
  EXPECT_EQ(answeropen, 0);
  const auto alive = headless::Windows();
  // After the close, w is only compared as a pointer and never followed, since the window may be
  // gone.
  EXPECT_EQ(std::find(alive.begin(), alive.end(), w), alive.end());
  f.Choose(res::ID_SHOW_CORRECT);
  EXPECT_EQ(answeropen, 0);
  ASSERT_FALSE(headless::Messages().empty());
  // The collection has no answer file, so the command opens no window and its message names the
  // file it wanted.
  EXPECT_NE(headless::Messages().back().text.find("families.das"), std::string::npos);
}

}  // namespace
