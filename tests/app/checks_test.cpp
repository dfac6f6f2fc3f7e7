/*
 * Drives the developer edition's check, convert, print and note commands through the headless
 * backend, then reads back the messages, dialogs, drawing operations, started programs and printed
 * pages it recorded. Each test runs on one fixture that starts the application in a temporary
 * folder of its own and takes it down afterwards. Tests choose commands on the frame as a user
 * would, and set or read the board through the program's global variables, so set-up and tear-down
 * have to reset those. Tests that need a real problem write a collection with its answer file,
 * read it back and load one problem before choosing a command.
 */
#include "app/check_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/answer.h"
#include "app/mainframe.h"
#include "app/view.h"
#include "app/vorlanapp.h"
#include "engine/board.h"
#include "engine/xwing.h"
#include "files/checks.h"
#include "files/collection.h"
#include "files/killer_convert.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/solve_entry.h"
#include "platform/edition.h"
#include "platform/headless/headless.h"
#include "platform/headless/recording_canvas.h"
#include "platform/safe_file.h"
#include "platform/textio.h"
#include "play_support.h"
#include "res/menus.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

// Real puzzles: "puzzle:solution" lines made by qqwing.
std::vector<std::pair<std::string, std::string>> Qqwing(size_t n) {
  // An unreadable or shorter file gives fewer than n pairs, so callers that index the result rely
  // on the data file being there.
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/qqwing_expert_200.txt");
  std::vector<std::pair<std::string, std::string>> out;
  std::string line;
  // The count is tested before the read, so no line is taken beyond the n-th pair.
  while (out.size() < n && std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The solution is held to 81 characters, so anything after the grid on the line is dropped.
    out.emplace_back(line.substr(0, colon), line.substr(colon + 1, 81));
  }
  return out;
}

// A record of the collection format from 81 characters ('.' empty).
std::string Record(const std::string& head, const std::string& cells) {
  std::string r = head + "\n9 9\n";
  // Needs at least 81 characters. Cells are written row by row: index 7 is followed by a space,
  // index 8 by a line end.
  for (int i = 0; i < 81; ++i) {
    r += cells[static_cast<size_t>(i)] == '.' ? '0' : cells[static_cast<size_t>(i)];
    r += i % 9 == 8 ? "\n" : " ";
  }
  return r;
}

// Cuts 81 characters into nine rows; y = 1 takes characters 9 to 17.
std::vector<std::string> Rows(const std::string& cells) {
  std::vector<std::string> rows;
  for (int y = 0; y < 9; ++y) rows.push_back(cells.substr(static_cast<size_t>(y) * 9, 9));
  return rows;
}

// Comparing the whole list also proves that no further message was shown and that the order is
// right.
std::vector<std::string> Texts() {
  std::vector<std::string> t;
  for (const auto& m : headless::Messages()) t.push_back(m.text);
  return t;
}

// The developer edition started in a folder of its own (its start-up folder).
class Checks : public ::testing::Test {
 protected:
  // The order matters: the backend stands before the application makes its windows, and the folder
  // and the edition are set before InitInstance, which starts from them.
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetCollection();
    xwingc = 0;
    old_ = fs::current_path();
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("vorlan_checks_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    EditionMode = 0;
    // When this fails, the test body is skipped but TearDown still runs.
    ASSERT_TRUE(theApp.InitInstance({}));
    view_ = pMainFrame->m_pView;
  }
  void TearDown() override {
    theApp.ExitInstance();
    // The old folder is entered before the temporary one is removed; otherwise the process would
    // stand in a deleted folder and the next SetUp could not read its current path.
    fs::current_path(old_);
    fs::remove_all(dir_);
    // The edition is global to the test process, so it is put back to 1 for whatever runs next.
    EditionMode = 1;
    xwingc = 0;
  }
  headless::HeadlessFrame& Frame() { return *headless::LastHeadlessFrame(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A collection of qqwing puzzles with its (scrambled) answer file; problem p loaded.
  std::string OpenCollection(size_t count, int p, bool answers = true) {
    std::string text, ans;
    int k = 0;
    for (const auto& [puzzle, solution] : Qqwing(count)) {
      char head[32];
      std::snprintf(head, sizeof head, "sudoku %03d", ++k);
      text += Record(head, puzzle);
      // Puzzle and solution get the same heading and place, so record k of the answer file belongs
      // to problem k.
      ans += Record(head, solution);
    }
    const std::string path = Path("c.dat");
    EXPECT_TRUE(safefile::WriteAtomically(path, text));
    // Without answers only the collection is written, which lets a test reach the message about a
    // missing answer file.
    if (answers) {
      EXPECT_TRUE(safefile::WriteAtomically(AnswerPath(path), ScrambleBytes(ans)));
    }
    EXPECT_TRUE(ReadCollectionFile(path, false, 2));
    // Problem numbers count from 1. FileIn is not given the number, so mondain must be set first.
    mondain = p;
    FileIn(2);
    return path;
  }

  // Lines drawn on the view's window since ops[from].
  std::vector<ui::DrawOp> LinesSince(size_t from) {
    std::vector<ui::DrawOp> out;
    // The operations pile up over the whole test. A caller notes their count before a command and
    // passes it as from; when nothing was drawn since, the result is empty.
    const auto& ops = Frame().ViewWindow().Backing().ops();
    for (size_t i = from; i < ops.size(); ++i)
      if (ops[i].kind == ui::DrawOp::Kind::Line) out.push_back(ops[i]);
    return out;
  }

  fs::path old_, dir_;
  CVorlanView* view_ = nullptr;
};

TEST_F(Checks, EveryCommandIsBoundOnTheDeveloperMenu) {
  using namespace res;
  Frame().Choose(ID_BOARD_RULE_CHECK);
  Frame().Choose(ID_PROGRAM_README);
  Frame().Choose(ID_CREATE_OWN);
  // Only two of the three commands speak: no full board is there to check, and no readme_d.txt is
  // in the new folder. The third starts a program silently.
  EXPECT_EQ(Texts(), (std::vector<std::string>{kMsgBoardIncomplete, std::string(kMsgCannotOpen) + Path("readme_d.txt")}));
  EXPECT_EQ(headless::StartedPrograms().size(), 1u);
}

TEST_F(Checks, RuleCheckTellsWhetherTheBoardIsCompleteAndValid) {
  const std::string solution = Qqwing(1)[0].second;
  std::string swapped = solution;
  // Both cells lie in the same row and block, so these stay valid and only columns 1 and 2 repeat
  // a value.
  std::swap(swapped[0], swapped[1]);  // the columns of the first row break
  std::string empty = solution;
  // Index 40 is 4 * 9 + 4, the centre cell in row 5, column 5.
  empty[40] = '.';
  const struct {
    std::string cells;
    int taikakuc;
    const char* message;
  } cases[] = {
      {solution, 0, kMsgBoardComplete},
      {empty, 0, kMsgBoardIncomplete},
      {swapped, 0, kMsgBoardIncomplete},
      {solution, 1, kMsgBoardIncomplete},  // its diagonals repeat values
  };
  for (const auto& c : cases) {
    // A fresh backend drops the messages of the case before, so each case sees only its own.
    headless::Install();
    fixture::SetValues(Rows(c.cells));
    vflags.taikakuc = c.taikakuc;
    Frame().Choose(res::ID_BOARD_RULE_CHECK);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.cells << " " << c.taikakuc;
  }
}

TEST_F(Checks, XwingSwitchDecidesWhetherTheCheckRemovesCandidates) {
  EXPECT_FALSE(Frame().StateOf(res::ID_XWING_FLAG).checked);
  // Value 5 open in columns 1 and 4 only at rows 2 and 6: an X-wing.
  auto setUp = [] {
    // Starts from an empty board with all nine candidates in each cell, then takes 5 out of
    // columns 1 and 4 in the seven other rows.
    fixture::SetValues(std::vector<std::string>(9, "........."));
    fixture::OpenCandidates();
    for (int y = 1; y <= 9; ++y)
      if (y != 2 && y != 6) aaset(1, y, 5, 0), aaset(4, y, 5, 0);
  };
  setUp();
  Frame().Choose(res::ID_XWING_CHECK);
  // With the switch off the check leaves the 5 in row 2 outside the two columns.
  EXPECT_EQ(fixture::Candidates(7, 2), "123456789");
  Frame().Choose(res::ID_XWING_FLAG);
  EXPECT_EQ(xwingc, 1);
  EXPECT_TRUE(Frame().StateOf(res::ID_XWING_FLAG).checked);
  // The candidates are built anew, so the second result owes nothing to the first run.
  setUp();
  Frame().Choose(res::ID_XWING_CHECK);
  for (int x = 1; x <= 9; ++x) {
    // In rows 2 and 6 the 5 stays in columns 1 and 4 and goes from the seven others. Row 3 must be
    // as it was set up, which shows that nothing else is touched.
    const bool base = x == 1 || x == 4;
    EXPECT_EQ(fixture::Candidates(x, 2).find('5') != std::string::npos, base) << x;
    EXPECT_EQ(fixture::Candidates(x, 6).find('5') != std::string::npos, base) << x;
    EXPECT_EQ(fixture::Candidates(x, 3), base ? "12346789" : "123456789") << x;
  }
  EXPECT_TRUE(headless::Messages().empty());
  Frame().Choose(res::ID_XWING_FLAG);
  EXPECT_EQ(xwingc, 0);
}

TEST_F(Checks, SolutionCheckCrossesOnlyWrongEntries) {
  OpenCollection(2, 2);
  const std::string solution = Qqwing(2)[1].second;
  // Two empty cells of the problem: one right entry, one wrong.
  std::vector<std::pair<int, int>> open;
  // A 0 in sban marks a cell without a given. The scan goes row by row, so open[0] and open[1] are
  // the first two empty cells in reading order.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      if (sban[x][y] == 0) open.emplace_back(x, y);
  ASSERT_GE(open.size(), 2u);
  // Turns a cell counted from 1 into a string index: x = 1, y = 2 gives 9, the first character of
  // the second row.
  auto answer = [&](int x, int y) { return solution[static_cast<size_t>((y - 1) * 9 + x - 1)] - '0'; };
  const auto [rx, ry] = open[0];
  const auto [wx, wy] = open[1];
  aa2[rx][ry] = answer(rx, ry);

  size_t from = Frame().ViewWindow().Backing().ops().size();
  Frame().Choose(res::ID_BOARD_SOLUTION_CHECK);
  EXPECT_TRUE(LinesSince(from).empty());  // givens and right entries are never crossed

  // Gives the next value, with 9 wrapping to 1: 4 becomes 5 and 9 becomes 1. The entry stays in 1
  // to 9 and is never the right one.
  aa2[wx][wy] = answer(wx, wy) % 9 + 1;
  from = Frame().ViewWindow().Backing().ops().size();
  Frame().Choose(res::ID_BOARD_SOLUTION_CHECK);
  std::vector<ui::DrawOp> lines = LinesSince(from);
  // One cross is two lines, so the right entry made earlier is still left alone.
  ASSERT_EQ(lines.size(), 2u);
  // Columns start one cell in and rows three cells down: at cell size 36, column 3 of row 1 has
  // its corner at (108, 108). The strokes keep 4 pixels inside the cell.
  const int c = CellSize, l = wx * c, t = (wy + 2) * c;
  EXPECT_EQ(lines[0].from, (ui::Point{l + 4, t + 4}));
  EXPECT_EQ(lines[0].to, (ui::Point{l + c - 4, t + c - 4}));
  EXPECT_EQ(lines[1].from, (ui::Point{l + 4, t + c - 4}));
  EXPECT_EQ(lines[1].to, (ui::Point{l + c - 4, t + 4}));
  EXPECT_EQ(lines[0].pen, (ui::Pen{1, ui::Color{0, 0, 0}}));
  EXPECT_TRUE(headless::Messages().empty());

  // Scrolled, the cross stays on its cell.
  Frame().ViewWindow().SetScrollSizes({4000, 2000});
  Frame().ViewWindow().ScrollTo({10, 20});
  from = Frame().ViewWindow().Backing().ops().size();
  Frame().Choose(res::ID_BOARD_SOLUTION_CHECK);
  lines = LinesSince(from);
  ASSERT_EQ(lines.size(), 2u);
  // Operations are recorded in window coordinates, so the scroll position (10, 20) is taken off
  // the logical corner.
  EXPECT_EQ(lines[0].from, (ui::Point{l + 4 - 10, t + 4 - 20}));
}

TEST_F(Checks, SolutionCheckNeedsTheCollectionAndItsAnswers) {
  Frame().Choose(res::ID_BOARD_SOLUTION_CHECK);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgNotForThisProblem});

  headless::Install();
  const std::string path = OpenCollection(1, 1, false);
  const size_t from = Frame().ViewWindow().Backing().ops().size();
  aa2[1][1] = 9;
  Frame().Choose(res::ID_BOARD_SOLUTION_CHECK);
  // The path comes from the same AnswerPath that OpenCollection uses, so the message has to name
  // the very file that was left out.
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kMsgNoAnswerFile) + AnswerPath(path)});
  EXPECT_TRUE(LinesSince(from).empty());
}

TEST_F(Checks, SolutionCheckOnLatticeBoardsComparesCellsWhereTheyAreDrawn) {
  // A 4 x 4 consecutive board: stored as a 7 x 7 lattice, answered as 4 x 4 cells.
  vflags.renzokuc = 1;
  NN = NX = NY = 4;
  coll.moncount = 1;
  // Four cells with a place between neighbours make 2 * 4 - 1 = 7 lattice positions each way,
  // while monnx and monny keep the cell count.
  coll.monw[1] = coll.monh[1] = 7;
  coll.monnx[1] = coll.monny[1] = 4;
  // Row by row: cell (4, 3) is index 2 * 4 + 3 = 11, value 3, and cell (1, 4) is index 12, value
  // 4.
  const int answer[16] = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
  std::copy(answer, answer + 16, coll.kaiban[1]);
  coll.kaibann[1] = 16;
  aa2[2][1] = 2;  // right
  aa2[4][3] = 1;  // wrong: 3
  aa2[1][4] = 3;  // wrong: 4
  // The cells come in reading order, row 3 before row 4. Cells without an entry are not reported
  // as wrong.
  EXPECT_EQ(WrongEntries(1), (std::vector<CheckCell>{{4, 3}, {1, 4}}));
  int l = 0, t = 0;
  // On the lattice column 4 is drawn at position 2 * 4 - 1 = 7, and row 3 at position 5, two cells
  // further down, which is again 7.
  CellCorner(4, 3, 36, &l, &t);
  EXPECT_EQ(l, 7 * 36);
  EXPECT_EQ(t, 7 * 36);
  // A plain board of the same size takes the stored size and plain positions.
  vflags.renzokuc = 0;
  coll.monw[1] = coll.monh[1] = 4;
  EXPECT_EQ(WrongEntries(1), (std::vector<CheckCell>{{4, 3}, {1, 4}}));
  CellCorner(4, 3, 36, &l, &t);
  // Plain cells are not spread out: column 4 starts at 4 * 36 and row 3 at (3 + 2) * 36.
  EXPECT_EQ(l, 4 * 36);
  EXPECT_EQ(t, 5 * 36);
}

TEST_F(Checks, ConverterCommandConvertsTheChosenFile) {
  std::string text;
  ASSERT_TRUE(safefile::ReadAll(std::string(VORLAN_TEST_DATA) + "/checks/outside_killer.dat", &text));
  const std::string in = Path("site.dat");
  ASSERT_TRUE(safefile::WriteAtomically(in, text));
  // An empty optional stands for a cancelled file dialog: no output file may appear and fileflag
  // stays 0.
  headless::QueueFile(std::nullopt);
  Frame().Choose(res::ID_CONVERT_KILLER);
  EXPECT_FALSE(safefile::Exists(in + "x"));
  EXPECT_EQ(fileflag, 0);

  headless::QueueFile(in);
  Frame().Choose(res::ID_CONVERT_KILLER);
  ASSERT_EQ(headless::FileDialogs().size(), 2u);
  // The cancelled dialog was recorded too, so the one that chose the file is at index 1.
  const ui::FileDialogSpec& spec = headless::FileDialogs()[1];
  EXPECT_EQ(spec.title, "変換ファイルの選択");
  EXPECT_EQ(spec.filter, "Text Files(*.dat)|*.dat|All Files(*.*)|*.*||");
  EXPECT_TRUE(spec.mustExist);
  EXPECT_FALSE(spec.save);
  EXPECT_EQ(headless::FileDialogs()[0].initialDir, "c:\\");  // the first dialog of the run only
  EXPECT_EQ(spec.initialDir, "");
  EXPECT_EQ(m_strFilePath, "");  // nothing was loaded: the current path stays
  EXPECT_EQ(fileflag, 1);
  EXPECT_EQ(curfilename, "site.dat");
  EXPECT_TRUE(headless::Messages().empty());

  // The killer collection loads, and its puzzle solves to the answer written beside it.
  ASSERT_TRUE(ReadCollectionFile(in + "x", false, 2));
  EXPECT_EQ(coll.moncount, 2);
  std::string answers;
  ASSERT_TRUE(safefile::ReadAll(in + "y", &answers));
  std::vector<std::vector<int>> sol;
  std::string error;
  ASSERT_TRUE(ParseAnswerText(textio::NormalizeText(answers), false, &sol, &error)) << error;
  ASSERT_EQ(sol.size(), 2u);
  for (int p = 1; p <= 2; ++p) {
    mondain = p;
    FileIn(2);
    ASSERT_EQ(vflags.groupc, 2);
    // batchc is global, so it is set for this one solve and cleared before an assertion can leave
    // the test.
    batchc = 1;
    SolveLoadedBoard(3, false);
    batchc = 0;
    ASSERT_EQ(kaiumu, 1) << p;
    // The parsed answers count from 0 in both indexes: problem 2, column 1, row 2 is sol[1][9].
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        EXPECT_EQ(aa[x][y][0], sol[static_cast<size_t>(p - 1)][static_cast<size_t>((y - 1) * 9 + x - 1)]) << p;
  }
}

TEST_F(Checks, PrintingPutsEveryPixelOfTheViewOnFiveByFiveDots) {
  OpenCollection(1, 1);
  headless::HeadlessWindow& w = Frame().ViewWindow();
  w.Resize({150, 120});
  w.Paint();
  const ui::Image shown = w.CaptureClient();
  ASSERT_EQ(shown.width(), 150);
  ASSERT_EQ(shown.height(), 120);

  headless::SetPrintAccepted(false);
  Frame().Choose(res::ID_PRINT_BOARD);
  EXPECT_EQ(headless::PagesPrinted(), 0);

  headless::SetPrintAccepted(true);
  // The picture takes 150 * 5 = 750 by 120 * 5 = 600 dots, so this page leaves a margin to the
  // right and below.
  headless::RecordPrintedPages({800, 700});
  Frame().Choose(res::ID_PRINT_BOARD);
  ASSERT_EQ(headless::PagesPrinted(), 1);
  const ui::Image& page = headless::LastPrintedPage()->raster();
  int differing = 0, dark = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 150; ++x) {
      const ui::Color c = shown.color(x, y);
      // Counts dark pixels, because two blank pictures would also match dot for dot.
      dark += c.r + c.g + c.b < 300;
      for (int dy = 0; dy < 5; ++dy)
        for (int dx = 0; dx < 5; ++dx) differing += !(page.color(5 * x + dx, 5 * y + dy) == c);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(dark, 50);  // the board's lines are on the page
  // Nothing beyond the view's picture.
  for (int y = 0; y < 700; y += 7) EXPECT_TRUE(page.color(750, y) == (ui::Color{255, 255, 255})) << y;
}

// A print that fails says so; a cancelled one says nothing. Both print commands.
TEST_F(Checks, AFailedPrintIsTold) {
  OpenCollection(1, 1);
  Frame().ViewWindow().Paint();
  // The cast gives both list elements the type int; one constant is an enumerator and the other a
  // plain int.
  for (int id : {static_cast<int>(res::ID_PRINT_BOARD), res::ID_FILE_PRINT}) {
    SCOPED_TRACE(id);
    const struct {
      bool accepted, fails;
      bool told;
      int pages;
    } cases[] = {{false, false, false, 0}, {true, true, true, 0}, {true, false, false, 1}};
    for (const auto& c : cases) {
      headless::SetPrintAccepted(c.accepted);
      headless::SetPrintFails(c.fails);
      // Messages and pages add up over the cases and both commands, so each case is judged by the
      // difference.
      const size_t shown = headless::Messages().size();
      const int pages = headless::PagesPrinted();
      Frame().Choose(id);
      EXPECT_EQ(headless::PagesPrinted() - pages, c.pages);
      // Fatal on a mismatch, so back() below is never called on an empty list.
      ASSERT_EQ(headless::Messages().size(), shown + (c.told ? 1 : 0));
      if (c.told) {
        EXPECT_EQ(headless::Messages().back().text, "印刷できませんでした。");
      }
    }
  }
  headless::SetPrintFails(false);
  headless::SetPrintAccepted(true);
}

// The menu's print puts the view's whole picture on the page, as large as a
// whole factor lets it fit, however small or scrolled the window is.
TEST_F(Checks, PrintPutsTheWholePictureOnThePageAtAWholeFactor) {
  OpenCollection(1, 1);
  headless::HeadlessWindow& w = Frame().ViewWindow();
  // The window as large as the picture (772 x 468 for a 9x9 board of cell 36) shows it all.
  ASSERT_EQ(CellSize, 36);
  w.Resize({772, 468});
  w.Paint();
  const ui::Image full = w.CaptureClient();
  // A small, scrolled window shows only a corner of it.
  w.Resize({150, 120});
  w.ScrollTo({200, 100});
  w.Paint();
  headless::SetPrintAccepted(true);
  // Across, 1600 / 772 allows a factor of 2; down, 2000 / 468 would allow 4. The smaller one
  // holds, and the picture takes 1544 x 936 dots.
  headless::RecordPrintedPages({1600, 2000});  // room for twice the picture across
  Frame().Choose(res::ID_FILE_PRINT);
  ASSERT_EQ(headless::PagesPrinted(), 1);
  const ui::Image& page = headless::LastPrintedPage()->raster();
  int differing = 0;
  // Every third pixel is compared. The + 1 picks the far dot of each 2 x 2 block, which a picture
  // printed at single size would not match.
  for (int y = 0; y < 468; y += 3)
    for (int x = 0; x < 772; x += 3) differing += !(page.color(2 * x + 1, 2 * y + 1) == full.color(x, y));
  EXPECT_EQ(differing, 0);
  // The last cell of the board (bottom right, cells 36 from the corner at (36, 108)).
  EXPECT_FALSE(page.color(2 * (9 * 36 + 20), 2 * (11 * 36 + 20)) == (ui::Color{255, 255, 255}));
  // Both points lie outside the 1544 x 936 picture, one to its right and one below it.
  EXPECT_TRUE(page.color(1580, 100) == (ui::Color{255, 255, 255}));
  EXPECT_TRUE(page.color(100, 1900) == (ui::Color{255, 255, 255}));
}

TEST_F(Checks, ProblemNoteShowsTheHeaderLineOfTheCurrentProblem) {
  std::string text;
  int k = 0;
  for (const auto& [puzzle, solution] : Qqwing(100)) {
    char head[48];
    std::snprintf(head, sizeof head, "sudoku %03d qqwing expert", ++k);
    text += Record(head, puzzle);
  }
  ASSERT_EQ(k, 100);
  ASSERT_TRUE(safefile::WriteAtomically(Path("full.dat"), text));
  ASSERT_TRUE(ReadCollectionFile(Path("full.dat"), false, 2));
  // With problem number 0 no problem is current, and the command stays silent.
  mondain = 0;
  Frame().Choose(res::ID_PROBLEM_NOTE);
  EXPECT_TRUE(headless::Messages().empty());
  // The last record is asked for, so a number off by one would show another heading or none.
  mondain = 100;
  Frame().Choose(res::ID_PROBLEM_NOTE);
  EXPECT_EQ(Texts(), std::vector<std::string>{"sudoku 100 qqwing expert\n"});  // the line as read
}

TEST_F(Checks, DescriptionShowsTheTextOfTheStartFolder) {
  // One line in UTF-8 and, in a second file, the same words in CP932.
  ASSERT_TRUE(safefile::WriteAtomically(Path("readme_d.txt"), "ナンプレ\r\n\r\nline three"));
  Frame().Choose(res::ID_PROGRAM_README);
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].resourceId, 147);
  // The text reaches the dialog with CR LF line ends, and a last line without one gets it.
  EXPECT_EQ(headless::Dialogs()[0].texts.at(1002), "ナンプレ\r\n\r\nline three\r\n");

  // These bytes are not valid UTF-8, so the text is decoded as CP932; the lone LF becomes CR LF.
  ASSERT_TRUE(safefile::WriteAtomically(Path("readme_d.txt"), "\x83\x69\x83\x93\x83\x76\x83\x8C\n"));
  Frame().Choose(res::ID_PROGRAM_README);
  ASSERT_EQ(headless::Dialogs().size(), 2u);
  EXPECT_EQ(headless::Dialogs()[1].texts.at(1002), "ナンプレ\r\n");
  EXPECT_TRUE(headless::Messages().empty());

  // The text shipped with the program reads whole.
  std::string shipped;
  ASSERT_TRUE(ReadDescriptionText(std::string(VORLAN_TEST_DATA) + "/../../data/readme_d.txt", &shipped));
  EXPECT_TRUE(textio::IsValidUtf8(shipped));
  EXPECT_NE(shipped.find("rodizevi.exe"), std::string::npos);

  fs::remove(Path("readme_d.txt"));
  Frame().Choose(res::ID_PROGRAM_README);
  // The count is still 2: when the file is missing a message takes the place of the dialog.
  EXPECT_EQ(headless::Dialogs().size(), 2u);
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kMsgCannotOpen) + Path("readme_d.txt")});
}

TEST_F(Checks, EntryProgramStartsFromTheStartFolderOrTheSetting) {
  Frame().Choose(res::ID_CREATE_OWN);
  ASSERT_EQ(headless::StartedPrograms(), std::vector<std::string>{Path("rodizevi.exe")});
  EXPECT_TRUE(headless::Messages().empty());

  // From here starting a program fails, which must be told to the user.
  headless::SetShellSucceeds(false);
  Frame().Choose(res::ID_CREATE_OWN);
  EXPECT_EQ(Texts(), std::vector<std::string>{"エラー：問題作成プログラムがありません ！"});

  headless::SetShellSucceeds(true);
  headless::Profile()["Settings"]["EntryProgram"] = "/usr/local/bin/entry";
  Frame().Choose(res::ID_CREATE_OWN);
  headless::Profile()["Settings"]["EntryProgram"] = "tools/entry";
  Frame().Choose(res::ID_CREATE_OWN);
  // The failed start is recorded too, hence the same program twice. An absolute setting is used as
  // it stands, while a relative one is taken from the start folder.
  EXPECT_EQ(headless::StartedPrograms(),
            (std::vector<std::string>{Path("rodizevi.exe"), Path("rodizevi.exe"), "/usr/local/bin/entry",
                                      Path("tools/entry")}));
}

}  // namespace
