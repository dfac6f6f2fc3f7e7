/*
 * Exercises every route from one sudoku problem to another on the headless backend, along with
 * saving, resuming, timing and the developer logs. A test writes collection files into a temporary
 * directory, queues the file choice, dialog choice and message answer, then triggers a command,
 * key or click that consumes them. Results are read back from program-wide state such as aa2,
 * mondain, movecount and coll, from the recorded messages, and from the files on disk. Because
 * that state outlives a test, the fixtures reset it before creating the view. The queues must be
 * filled before the command runs, since the command does not return between its questions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/dialogs_play.h"
#include "app/view.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/opencoll.h"
#include "engine/xwing.h"
#include "files/scramble.h"
#include "platform/trace.h"
#include "platform/edition.h"
#include "platform/headless/headless.h"
#include "play_support.h"

namespace fs = std::filesystem;

namespace {

using play::Digit;
using play::kPuzzles;
using play::Puzzle;

// Writes the built-in puzzles in the plain text form of a collection: a title line, a size line "9
// 9", then nine rows of digits separated by blanks. Titles count from 1, so kPuzzles[0] becomes
// "sudoku 1" and is problem 1 on screen. Tests rely on this offset when they pair mondain 2 with
// BoardShows(1).
std::string CollectionText() {
  std::string text;
  int n = 0;
  for (const Puzzle& p : kPuzzles) {
    text += "sudoku " + std::to_string(++n) + "\n9 9\n";
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        text += std::to_string(Digit(p.givens[r * 9 + c]));
        text += c < 8 ? " " : "\n";
      }
    }
  }
  return text;
}


// Compares all 81 cells with the givens of puzzle i, which counts from 0. The board is indexed
// column first and from 1, so k = 10 is read from aa2[2][2] and k = 1 from aa2[2][1]. Empty cells
// are compared too: a single entry by the player makes this false, so true means the right problem
// and also a fresh board.
bool BoardShows(int i) {
  for (int k = 0; k < 81; ++k)
    if (aa2[k % 9 + 1][k / 9 + 1] != Digit(kPuzzles[i].givens[k])) return false;
  return true;
}

// Double-clicks a row of the problem-select dialog.
headless::DialogAnswer ChooseRow(int row) {
  // The row counts from 0, so row 1 selects problem 2. The row is captured by value because the
  // lambda runs later, when the queued dialog is shown and ChooseRow has long returned.
  return {[row](ui::Dialog& d) {
            d.UserSetListSelection(IDC_PROBLEM_LIST, row);
            d.DoubleClickList(IDC_PROBLEM_LIST);
          },
          ui::kIdCancel};
}

// A fresh public edition with the three puzzles as coll.dat in dir; its path.
std::string StartWithCollection(const play::InTempDir& dir) {
  headless::Install();
  play::ResetPlay();
  ResetCollection();
  EditionMode = 1;
  const std::string path = dir.Path("coll.dat");
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the path is handed out.
  std::ofstream(path, std::ios::binary) << CollectionText();
  return path;
}

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    path = StartWithCollection(dir);
    view = std::make_unique<CVorlanView>();
    view->SetHost(&host);
    view->OnCreate();
  }
  void TearDown() override {
    // The view goes while the temporary directory and the host still exist. The edition is put
    // back because it is global and would carry over into the next test.
    view.reset();
    EditionMode = 1;
  }

  // Opens the collection through its command, choosing a row in the dialog.
  void Open(int row) {
    // The command asks for the file first and then for the problem, both within the one call, so
    // both answers are queued beforehand. The board is laid out afterwards because Click takes its
    // pixel positions from that layout.
    headless::QueueFile(path);
    headless::QueueDialog(ChooseRow(row));
    view->OnSelectCollection();
    play::LayOutBoard(*view);
  }

  // Clicks cell (x, y), column first and counted from 1, in its part q, with sel as the chosen
  // digit. The digit is set directly on the view, so no palette click is involved. For memo clicks
  // q decides which mark of the cell is written, as in MemoMarks[4][1][2].
  void Click(int x, int y, int q, int button, int sel) {
    view->m_nSelDigit = sel;
    ui::Point p = play::CellPoint(x, y, q);
    view->HandleClick(0, p.x, p.y, button);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& m : headless::Messages()) t.push_back(m.text);
    return t;
  }

  play::InTempDir dir;
  std::string path;
  play::RecordingHost host;
  std::unique_ptr<CVorlanView> view;
};

// Row 1 of the list must come out as problem 2, and the running flag must be set by the load
// itself without a further command.
TEST_F(Navigation, SelectDialogListsTheProblems) {
  Open(1);
  ASSERT_FALSE(headless::Dialogs().empty());
  const auto& shown = headless::Dialogs().back();
  EXPECT_EQ(shown.caption, "問題選択");
  const auto& lines = shown.lists.at(IDC_PROBLEM_LIST);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  1   9 x  9");
  EXPECT_EQ(lines[2], "  3   9 x  9");
  EXPECT_EQ(mondain, 2);
  EXPECT_TRUE(BoardShows(1));
  EXPECT_EQ(view->m_bRunning, 1);
}

TEST_F(Navigation, SelectDialogClosedWithoutAChoiceLoadsNothing) {
  headless::QueueFile(path);
  headless::QueueDialog({nullptr, ui::kIdCancel});
  view->OnSelectCollection();
  EXPECT_EQ(coll.moncount, 0);  // not opened: no problem of it was loaded
  EXPECT_EQ(collopen, 0);
  EXPECT_EQ(view->m_bRunning, 0);
  EXPECT_EQ(boardgeneration, -1);
}

// With three problems the walk is 3, 1, 3, 2: next wraps from the last to the first and previous
// wraps back. The board is checked as well as the number, so a changed mondain with a stale board
// would fail.
TEST_F(Navigation, NextAndPreviousWrapAtBothEnds) {
  Open(2);
  EXPECT_EQ(mondain, 3);
  view->OnCollectionNext();
  EXPECT_EQ(mondain, 1);
  EXPECT_TRUE(BoardShows(0));
  view->OnCollectionPrev();
  EXPECT_EQ(mondain, 3);
  EXPECT_TRUE(BoardShows(2));
  view->OnCollectionPrev();
  EXPECT_EQ(mondain, 2);
  EXPECT_TRUE(BoardShows(1));
  EXPECT_TRUE(headless::Messages().empty());  // no moves, no question
}

TEST_F(Navigation, WithoutACollectionNothingMoves) {
  view->OnCollectionNext();
  view->OnCollectionPrev();
  view->OnCollectionChooseNumber();
  view->OnKeyDown('N', 1, 0);
  // Four attempts give four identical messages: the three commands and the N key each report the
  // absent collection.
  EXPECT_EQ(Texts(), std::vector<std::string>(4, "問題集は選択されていません"));
}

// Takes the three answers in turn. Cancel keeps the problem and the entry, No moves on without
// writing a progress file, and Yes writes the file before moving.
TEST_F(Navigation, UnsavedMovesAreAskedAbout) {
  Open(0);
  Click(1, 1, 1, kLeftButton, 6);  // (1,1) of problem 1 is empty: solution 6
  ASSERT_EQ(movecount, 1);
  const std::string rec = path + ".rec";

  headless::QueueAnswer(ui::Answer::Cancel);
  view->OnCollectionNext();
  EXPECT_EQ(mondain, 1);
  EXPECT_EQ(aa2[1][1], 6);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text,
            "現在の問題を保存して次の問題を読み込みます。よろしいですか？\n\n保存しないで次の問題を読み込む時は「いいえ」を選んで下さい。");
  EXPECT_EQ(headless::Messages()[0].buttons, ui::Buttons::YesNoCancel);

  headless::QueueAnswer(ui::Answer::No);
  view->OnCollectionNext();
  EXPECT_EQ(mondain, 2);
  EXPECT_FALSE(fs::exists(rec));  // the progress file stays as it was

  Click(1, 1, 1, kLeftButton, 2);  // problem 2 has a given 2 there: picked up, no move
  Click(2, 1, 1, kLeftButton, 5);
  headless::QueueAnswer(ui::Answer::Yes);
  view->OnKeyDown('P', 1, 0);  // the key asks as the menu does
  EXPECT_EQ(headless::Messages().back().text,
            "現在の問題を保存して前の問題を読み込みます。よろしいですか？\n\n保存しないで前の問題を読み込む時は「いいえ」を選んで下さい。");
  EXPECT_EQ(mondain, 1);
  ASSERT_TRUE(fs::exists(rec));
  // The first index is the problem and the second the cell counted from 0 along the rows. Cell
  // (2,1) is therefore index 1, and it belongs to problem 2, the board that was left, not to
  // problem 1 that is now shown.
  EXPECT_EQ(coll.reccells[2][1], '5');
  EXPECT_TRUE(BoardShows(0));  // problem 1 was left unsaved: it starts afresh
}

TEST_F(Navigation, ChooseByNumber) {
  Open(0);
  headless::QueueDialog(ChooseRow(2));
  view->OnCollectionChooseNumber();
  EXPECT_EQ(mondain, 3);
  EXPECT_TRUE(BoardShows(2));
  // The dialog presets the current problem; Escape chooses nothing.
  headless::QueueDialog({nullptr, ui::kIdCancel});
  view->OnCollectionChooseNumber();
  EXPECT_EQ(mondain, 3);
  // With moves, the question comes after the choice.
  Click(1, 1, 1, kLeftButton, 9);
  headless::QueueDialog(ChooseRow(0));
  headless::QueueAnswer(ui::Answer::Cancel);
  view->OnCollectionChooseNumber();
  // Row 0 was chosen in the dialog, but Cancel on the later question overrides that choice, so
  // problem 3 stays.
  EXPECT_EQ(mondain, 3);
  EXPECT_EQ(headless::Messages().back().text,
            "現在の問題を保存して指定の問題を読み込みます。よろしいですか？\n\n保存しないで指定の問題を読み込む時は「いいえ」を選んで下さい。");
}

TEST_F(Navigation, SaveProgressCommand) {
  Open(0);
  Click(1, 1, 1, kLeftButton, 6);
  view->OnCollectionSaveProgress();
  EXPECT_EQ(Texts().back(), "今の状態を保存しました。");
  // A successful save sets the move count back to zero, which is what keeps later navigation from
  // asking about the same moves again.
  EXPECT_EQ(movecount, 0);
  EXPECT_TRUE(fs::exists(path + ".rec"));
}

// The move count is set by hand with no collection open. It must still be 3 afterwards: clearing
// it would mark the moves as saved although nothing was written.
TEST_F(Navigation, SaveWithoutACollectionDoesNothing) {
  movecount = 3;
  view->SaveRec(1);
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(movecount, 3);
}

// This command asks even when there are no moves, and its question has no second paragraph about
// the No button. No still advances, from problem 1 to 2.
TEST_F(Navigation, OpenNextNeedsAChosenFile) {
  view->OnOpenNext();
  EXPECT_EQ(Texts(), std::vector<std::string>{"最初のﾌｧｲﾙが読み込まれていません。"});
  Open(0);
  headless::QueueAnswer(ui::Answer::No);
  view->OnOpenNext();
  EXPECT_EQ(Texts().back(), "現在の問題を保存して次の問題を読み込みます。よろしいですか？");
  EXPECT_EQ(mondain, 2);
}

TEST_F(Navigation, CompletionDialogNextOnTheLastProblemGoesToTheFirst) {
  Open(2);
  ASSERT_NE(pCompletionDlg, nullptr);
  pCompletionDlg->Show(nullptr);
  pCompletionDlg->Dialog().ClickButton(IDC_NEXT_PROBLEM);
  EXPECT_EQ(mondain, 1);
  EXPECT_TRUE(BoardShows(0));
  EXPECT_FALSE(pCompletionDlg->IsShowing());
  EXPECT_EQ(headless::Messages().size(), 0u);  // no moves: no save prompt
}

// Covers the tick without the default file and then with it. The failed attempt leaves the clock
// at 0 because no board is running, and the next tick must not repeat the message.
TEST_F(Navigation, FirstTickOpensTheDefaultCollection) {
  view->OnTimer(1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "can not open the File! File neme=" + dir.Path("divovu4.zod"));
  EXPECT_EQ(view->m_nElapsed, 0);
  view->OnTimer(1);  // only the first tick tries
  EXPECT_EQ(Texts().size(), 1u);

  // Clears the flag so that the next tick tries the default file again. The file is written in
  // scrambled form, unlike the plain coll.dat of the other tests, and its first problem is opened
  // without a selection dialog.
  firsttick = 0;
  std::ofstream(dir.Path("divovu4.zod"), std::ios::binary) << ScrambleBytes(CollectionText());
  view->OnTimer(1);
  EXPECT_EQ(mondain, 1);
  EXPECT_TRUE(BoardShows(0));
  EXPECT_EQ(view->m_bRunning, 1);
  EXPECT_EQ(view->m_nElapsed, 1);  // the same tick counts the first second
  EXPECT_TRUE(headless::Dialogs().empty());
  view->OnTimer(1);
  EXPECT_EQ(view->m_nElapsed, 2);
}

// A player's whole path: open a collection, play part of a problem, save,
// start the program afresh, open the collection again and resume.
TEST_F(Navigation, PlayerResumesWhereTheyLeft) {
  Open(1);
  memomode = 1;
  Click(2, 1, 1, kLeftButton, 5);  // solution of (2,1) is 5
  Click(4, 1, 2, kRightButton, 7);  // a memo 7 in the upper-right quarter of (4,1)
  Click(4, 1, 3, kRightButton, 1);
  // One tick is one second of playing time, so 75 ticks must be stored and come back as 75. The
  // tick after resuming then gives 76, which shows that the clock goes on from the stored value.
  for (int i = 0; i < 75; ++i) view->OnTimer(1);
  EXPECT_EQ(view->m_nElapsed, 75);
  headless::QueueAnswer(ui::Answer::Ok);
  view->OnCollectionSaveProgress();

  // Start afresh: a new process has nothing of the old state.
  view.reset();
  // The old view is destroyed before the globals are reset, and the new one is built only after
  // that. Assigning a new view directly would construct it while the old one was still alive, and
  // the old destructor would then run on the new state.
  play::ResetPlay();
  ResetCollection();
  view = std::make_unique<CVorlanView>();
  view->SetHost(&host);
  view->OnCreate();
  EXPECT_EQ(aa2[2][1], 0);

  Open(1);
  EXPECT_EQ(mondain, 2);
  EXPECT_EQ(aa2[2][1], 5);
  // A zero here marks the 5 as the player's entry, so a resumed digit has not turned into a given.
  EXPECT_EQ(sban[2][1], 0);
  EXPECT_EQ(aa2[1][1], 2);  // the given
  EXPECT_EQ(MemoMarks[4][1][2], 7);
  EXPECT_EQ(MemoMarks[4][1][3], 1);
  EXPECT_EQ(view->m_nElapsed, 75);
  // The count of fives on the board is the number of givens with that digit plus the one restored
  // entry, so resuming must recount and not just fill the cells.
  EXPECT_EQ(DigitCounts[5], 1 + std::count(kPuzzles[1].givens, kPuzzles[1].givens + 81, '5'));
  EXPECT_EQ(movecount, 0);
  view->OnTimer(1);
  EXPECT_EQ(view->m_nElapsed, 76);
  // The select list shows problem 2 unfinished (no best time yet).
  EXPECT_EQ(coll.monlist[2], "  2   9 x  9");
}

}  // namespace

namespace {

// Edition 0 opens the developer files when the view is constructed and closes them when it is
// destroyed, hence the inner block. The second view, in edition 1, must leave the debug stream
// closed.
TEST(ViewLife, DeveloperEditionOpensAndClosesItsStreams) {
  play::InTempDir dir;
  headless::Install();
  play::ResetPlay();
  EditionMode = 0;
  {
    CVorlanView view;
    for (const char* f : {"debug_.txt", "monkaichk.dat", "sudokhad.dat", "sudokmid.dat", "sudokeas.dat",
                          "sudokmae.dat", "paternF.dat", "kaitejyun.dat"})
      EXPECT_TRUE(fs::exists(dir.Path(f))) << f;
    EXPECT_EQ(startdir, fs::current_path().string());
    EXPECT_TRUE(trace::IsOpen(trace::Debug));
    EXPECT_GT(combhn[2], 0);
  }
  EXPECT_FALSE(trace::IsOpen(trace::Debug));
  EXPECT_FALSE(trace::IsOpen(trace::Gen));
  EditionMode = 1;
  CVorlanView view;
  EXPECT_FALSE(trace::IsOpen(trace::Debug));
}

// The profile value 1 stands for one megabyte, 1 << 20 = 1048576 bytes. Each log is offered 20000
// lines of 99 characters and a newline, 2000000 bytes, so all three must be cut.
TEST(ViewLife, DeveloperLogsStopAtTheProfilesSizeLimit) {
  play::InTempDir dir;
  headless::Install();
  play::ResetPlay();
  headless::Profile()[trace::kLimitSection][trace::kLimitKey] = "1";
  const std::uint64_t oldLimit = trace::Limit();
  EditionMode = 0;
  const std::string line(99, 'x');
  {
    CVorlanView view;
    EXPECT_EQ(trace::Limit(), 1u << 20);
    // Two megabytes to each log.
    for (int i = 0; i < 20000; ++i) {
      TRACE_DEBUG("%s\n", line.c_str());
      TRACE_GEN("%s\n", line.c_str());
      // This goes through plain fprintf and not through a trace macro, yet the same cut is
      // expected in its file. The limit therefore has to hold for the stream itself, not just in
      // the macros.
      std::fprintf(devstreams::pattern, "%s\n", line.c_str());
    }
  }
  EditionMode = 1;
  // The limit is global and was changed when the view was created, so it is put back for later
  // tests.
  trace::SetLimit(oldLimit);
  const std::string cut = trace::CutLine(1u << 20);
  for (const char* f : {"debug_.txt", "monkaichk.dat", "paternF.dat"}) {
    SCOPED_TRACE(f);
    std::ifstream in(dir.Path(f), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cut line counts towards the limit, so the whole file stays within 1048576 bytes. The
    // lower bound leaves 200 bytes of slack, the length of two log lines, and the last bytes must
    // be exactly the cut line.
    EXPECT_LE(text.size(), 1u << 20);
    EXPECT_GT(text.size(), (1u << 20) - 200);
    ASSERT_GT(text.size(), cut.size());
    EXPECT_EQ(text.substr(text.size() - cut.size()), cut);
  }
}

}  // namespace

namespace {

// An own puzzle counts as a collection of one problem: its completion gets a
// best time in the own puzzle's progress file.
TEST_F(Navigation, OwnPuzzleCompletionStoresItsBestTime) {
  // The puzzle is the full solution with one hole at r = 4, c = 4. That is cell (5,5) on the board
  // and index 4 * 9 + 4 = 40 in the solution, so a single click completes it.
  std::string text = "sudoku 1\n9 9\n";
  const char* sol = kPuzzles[0].solution;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const bool hole = r == 4 && c == 4;
      text += hole ? "0" : std::string(1, sol[r * 9 + c]);
      text += c < 8 ? " " : "\n";
    }
  const std::string own = dir.Path("own.dat");
  std::ofstream(own, std::ios::binary) << text;
  headless::QueueFile(own);
  view->OnSelectOwnProblem();
  play::LayOutBoard(*view);
  ASSERT_EQ(view->m_bRunning, 1);
  ASSERT_EQ(aa2[5][5], 0);
  for (int i = 0; i < 7; ++i) view->OnTimer(1);
  Click(5, 5, 1, kLeftButton, Digit(sol[40]));
  EXPECT_EQ(view->m_bRunning, 0);
  // Seven ticks ran before the last digit, so the best time of the only problem is 7. The index is
  // the problem number, counted from 1.
  EXPECT_EQ(coll.recbest[1], 7);
  EXPECT_EQ(picturekind, 1);
  ASSERT_TRUE(fs::exists(own + ".rec"));
  EXPECT_TRUE(pCompletionDlg->IsShowing());
  // Next from the dialog: the one problem again, fresh.
  pCompletionDlg->Dialog().ClickButton(IDC_NEXT_PROBLEM);
  EXPECT_EQ(mondain, 1);
  EXPECT_EQ(view->m_bRunning, 1);
}

}  // namespace

// ---- Leaving a board: every way, with and without unsaved moves

#include "app/mainframe.h"
#include "app/vorlanapp.h"
#include "files/progress.h"
#include "res/menus.h"
#include "res/strings.h"

namespace {

constexpr const char* kAskNext =
    "現在の問題を保存して次の問題を読み込みます。よろしいですか？\n\n保存しないで次の問題を読み込む時は「いいえ」を選んで下さい。";
constexpr const char* kAskPrev =
    "現在の問題を保存して前の問題を読み込みます。よろしいですか？\n\n保存しないで前の問題を読み込む時は「いいえ」を選んで下さい。";
constexpr const char* kAskChosen =
    "現在の問題を保存して指定の問題を読み込みます。よろしいですか？\n\n保存しないで指定の問題を読み込む時は「いいえ」を選んで下さい。";
constexpr const char* kAskOpenNext = "現在の問題を保存して次の問題を読み込みます。よろしいですか？";

// The routes out of a board. The N and P keys are tried both in the view window and in the answer
// window, because each window receives its own keys. The three kOpen routes for other.dat differ
// in the dialog answer: cancelled, a problem that fails to load, or one that loads.
enum class Way {
  kViewN, kViewP, kViewCtrlN, kAnswerN, kAnswerP, kAnswerCtrlP, kCompletionNext, kMenuNext, kMenuPrev,
  kMenuNumber, kOpenNext, kOpenCancelled, kOpenFailedLoad, kOpenGood, kOpenOwnPuzzle, kClose
};

// One row of the table: how the board is left and what must hold afterwards. The defaults describe
// a departure that changes nothing: no question, still problem 2 of coll.dat, no file written. A
// row names just what differs, and its designated initializers must follow the order of the fields
// here, or it does not compile.
struct LeaveCase {
  const char* name;
  Way way;
  bool moves = false;                   // an entry of the player on problem 2 of coll.dat
  ui::Answer answer = ui::Answer::No;   // to the question, when one comes
  const char* question = nullptr;       // the question asked, or none
  const char* file = "coll.dat";        // the open collection afterwards
  int problem = 2;                      // the problem on screen afterwards
  bool entryShown = false;              // the entry is still on the board
  bool saved = false;                   // coll.dat.rec holds the entry
  bool closed = false;                  // the program ended
};

// Problem 2 of coll.dat has (2,1) empty; its solution there is 5.
const LeaveCase kLeaveCases[] = {
    {.name = "view N, no moves", .way = Way::kViewN, .problem = 3},
    {.name = "view N, moves, yes", .way = Way::kViewN, .moves = true, .answer = ui::Answer::Yes, .question = kAskNext, .problem = 3, .saved = true},
    {.name = "view N, moves, no", .way = Way::kViewN, .moves = true, .answer = ui::Answer::No, .question = kAskNext, .problem = 3},
    {.name = "view N, moves, cancel", .way = Way::kViewN, .moves = true, .answer = ui::Answer::Cancel, .question = kAskNext, .entryShown = true},
    {.name = "view Ctrl+N, moves, yes", .way = Way::kViewCtrlN, .moves = true, .answer = ui::Answer::Yes, .question = kAskNext, .problem = 3, .saved = true},
    {.name = "view P, moves, yes", .way = Way::kViewP, .moves = true, .answer = ui::Answer::Yes, .question = kAskPrev, .problem = 1, .saved = true},
    {.name = "answer window N, no moves", .way = Way::kAnswerN, .problem = 3},
    {.name = "answer window N, moves, yes", .way = Way::kAnswerN, .moves = true, .answer = ui::Answer::Yes, .question = kAskNext, .problem = 3, .saved = true},
    {.name = "answer window N, moves, cancel", .way = Way::kAnswerN, .moves = true, .answer = ui::Answer::Cancel, .question = kAskNext, .entryShown = true},
    {.name = "answer window P, moves, no", .way = Way::kAnswerP, .moves = true, .answer = ui::Answer::No, .question = kAskPrev, .problem = 1},
    {.name = "answer window Ctrl+P, moves, yes", .way = Way::kAnswerCtrlP, .moves = true, .answer = ui::Answer::Yes, .question = kAskPrev, .problem = 1, .saved = true},
    {.name = "completion dialog, no moves", .way = Way::kCompletionNext, .problem = 3},
    {.name = "completion dialog, moves, yes", .way = Way::kCompletionNext, .moves = true, .answer = ui::Answer::Yes, .question = kAskNext, .problem = 3, .saved = true},
    {.name = "completion dialog, moves, cancel", .way = Way::kCompletionNext, .moves = true, .answer = ui::Answer::Cancel, .question = kAskNext, .entryShown = true},
    {.name = "menu next, moves, no", .way = Way::kMenuNext, .moves = true, .answer = ui::Answer::No, .question = kAskNext, .problem = 3},
    {.name = "menu previous, no moves", .way = Way::kMenuPrev, .problem = 1},
    {.name = "menu number, moves, yes", .way = Way::kMenuNumber, .moves = true, .answer = ui::Answer::Yes, .question = kAskChosen, .problem = 1, .saved = true},
    {.name = "menu number, no moves", .way = Way::kMenuNumber, .problem = 1},
    {.name = "open next, no moves, asks anyway", .way = Way::kOpenNext, .answer = ui::Answer::No, .question = kAskOpenNext, .problem = 3},
    {.name = "open next, moves, yes", .way = Way::kOpenNext, .moves = true, .answer = ui::Answer::Yes, .question = kAskOpenNext, .problem = 3, .saved = true},
    {.name = "open collection, choice cancelled, moves", .way = Way::kOpenCancelled, .moves = true, .entryShown = true},
    {.name = "open collection, load fails, moves, no", .way = Way::kOpenFailedLoad, .moves = true, .answer = ui::Answer::No, .question = kAskChosen, .entryShown = true},
    {.name = "open collection, load fails, moves, yes", .way = Way::kOpenFailedLoad, .moves = true, .answer = ui::Answer::Yes, .question = kAskChosen, .entryShown = true, .saved = true},
    {.name = "open collection, good load, no moves", .way = Way::kOpenGood, .file = "other.dat", .problem = 1},
    {.name = "open collection, good load, moves, yes", .way = Way::kOpenGood, .moves = true, .answer = ui::Answer::Yes, .question = kAskChosen, .file = "other.dat", .problem = 1, .saved = true},
    {.name = "open collection, good load, moves, cancel", .way = Way::kOpenGood, .moves = true, .answer = ui::Answer::Cancel, .question = kAskChosen, .entryShown = true},
    {.name = "open own puzzle, moves, yes", .way = Way::kOpenOwnPuzzle, .moves = true, .answer = ui::Answer::Yes, .question = kAskChosen, .file = "own.dat", .problem = 1, .saved = true},
    {.name = "close, no moves", .way = Way::kClose, .closed = true},
    {.name = "close, moves, yes", .way = Way::kClose, .moves = true, .answer = ui::Answer::Yes, .question = res::kClosePrompt, .entryShown = true, .saved = true, .closed = true},
    {.name = "close, moves, no", .way = Way::kClose, .moves = true, .answer = ui::Answer::No, .question = res::kClosePrompt, .entryShown = true, .closed = true},
    {.name = "close, moves, cancel", .way = Way::kClose, .moves = true, .answer = ui::Answer::Cancel, .question = res::kClosePrompt, .entryShown = true},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its reports;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// The whole program on the headless backend, with coll.dat open at problem 2.
class Leaving : public ::testing::TestWithParam<LeaveCase> {
 protected:
  // Builds three files and then starts the real application, so keys and menus go through the
  // frame. It must not call GetParam, because the caption test uses this fixture through plain
  // TEST_F, where there is no parameter.
  void SetUp() override {
    StartWithCollection(dir);
    // other.dat: problem 1 loads, problem 2 holds a given outside 1..9.
    std::string other = "sudoku a\n9 9\n";
    for (int k = 0; k < 81; ++k) other += std::to_string(Digit(kPuzzles[2].givens[k])) + (k % 9 == 8 ? "\n" : " ");
    other += "sudoku b\n9 9\n";
    // Only the first cell is 12, the rest are 0. The size line says 9 by 9, so choosing this
    // problem makes the load fail after the file itself was accepted in the dialog.
    for (int k = 0; k < 81; ++k) other += (k == 0 ? "12" : "0") + std::string(k % 9 == 8 ? "\n" : " ");
    std::ofstream(dir.Path("other.dat"), std::ios::binary) << other;
    std::string own = "sudoku own\n9 9\n";
    for (int k = 0; k < 81; ++k) own += std::to_string(Digit(kPuzzles[0].givens[k])) + (k % 9 == 8 ? "\n" : " ");
    std::ofstream(dir.Path("own.dat"), std::ios::binary) << own;
    ASSERT_TRUE(theApp.InitInstance({}));
    // Borrowed from the main frame, which exists once InitInstance has succeeded. The pointer must
    // not be used after ExitInstance.
    view = pMainFrame->m_pView;
    headless::QueueFile(dir.Path("coll.dat"));
    headless::QueueDialog(ChooseRow(1));
    view->OnSelectCollection();
    ASSERT_EQ(mondain, 2);
    ASSERT_TRUE(BoardShows(1));
  }
  void TearDown() override {
    theApp.ExitInstance();
    EditionMode = 1;
  }
  headless::HeadlessFrame& Frame() { return *headless::LastHeadlessFrame(); }

  // Performs one departure and queues the file and dialog choices it needs; the answer to the save
  // question is queued by the caller. The ASSERT inside returns from this function alone, so the
  // checks in the test still run after it fails.
  void Leave(Way way) {
    switch (way) {
      case Way::kViewN: Frame().ViewWindow().Key('N'); break;
      case Way::kViewP: Frame().ViewWindow().Key('P'); break;
      case Way::kViewCtrlN: Frame().ViewWindow().Key('N', false, true); break;
      case Way::kAnswerN:
      case Way::kAnswerP:
      case Way::kAnswerCtrlP: {
        view->OnAnswer(0);
        ASSERT_EQ(answeropen, 1);
        // The answer window has just been opened, so it is the last one in the list and receives
        // the key in place of the view window.
        headless::HeadlessWindow* w = headless::Windows().back();
        if (way == Way::kAnswerN) w->Key('N');
        else w->Key('P', false, way == Way::kAnswerCtrlP);
        break;
      }
      case Way::kCompletionNext:
        // Left open since an earlier completion while this board was played.
        pCompletionDlg->Show(Frame().ViewWindow().IsOpen() ? &Frame().ViewWindow() : nullptr);
        pCompletionDlg->Dialog().ClickButton(IDC_NEXT_PROBLEM);
        break;
      case Way::kMenuNext: Frame().Choose(res::ID_COLL_NEXT); break;
      case Way::kMenuPrev: Frame().Choose(res::ID_COLL_PREV); break;
      case Way::kMenuNumber:
        headless::QueueDialog(ChooseRow(0));
        Frame().Choose(res::ID_COLL_NUMBER);
        break;
      case Way::kOpenNext: view->OnOpenNext(); break;
      case Way::kOpenCancelled:
        headless::QueueFile(dir.Path("other.dat"));
        headless::QueueDialog({nullptr, ui::kIdCancel});
        Frame().Choose(res::ID_COLL_SELECT);
        break;
      case Way::kOpenFailedLoad:
      case Way::kOpenGood:
        headless::QueueFile(dir.Path("other.dat"));
        // Row 0 is the problem that loads, row 1 the one with the 12 in it.
        headless::QueueDialog(ChooseRow(way == Way::kOpenGood ? 0 : 1));
        Frame().Choose(res::ID_COLL_SELECT);
        break;
      case Way::kOpenOwnPuzzle:
        headless::QueueFile(dir.Path("own.dat"));
        Frame().Choose(res::ID_OWN_SELECT);
        break;
      case Way::kClose: Frame().Close(); break;
    }
  }

  play::InTempDir dir;
  CVorlanView* view = nullptr;
};

// Runs one table row: make an entry if asked, leave, then check the questions, the open
// collection, the board and the progress file in turn. A case such as a failed load with Yes must
// save the entry and still keep the old board and paths.
TEST_P(Leaving, AsksWhenMovesWouldBeLostAndSavesWhereTheBoardBelongs) {
  const LeaveCase& c = GetParam();
  if (c.moves) {
    view->m_nSelDigit = 5;
    const ui::Point p = play::CellPoint(2, 1, 1);
    view->HandleClick(0, p.x, p.y, kLeftButton);
    ASSERT_EQ(aa2[2][1], 5);
    ASSERT_EQ(movecount, 1);
  }
  // Messages from starting up and opening the collection are skipped by position, so asked holds
  // just those raised while leaving.
  const size_t before = headless::Messages().size();
  headless::QueueAnswer(c.answer);
  Leave(c.way);

  std::vector<std::string> asked;
  for (size_t i = before; i < headless::Messages().size(); ++i) asked.push_back(headless::Messages()[i].text);
  if (c.question) {
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], c.question);
    EXPECT_EQ(headless::Messages()[before].buttons, ui::Buttons::YesNoCancel);
  } else {
    // The streamed text is evaluated only when the check fails, and it can fail only with a
    // message present, so asked[0] is not read from an empty list.
    EXPECT_TRUE(asked.empty() || asked[0].find("よろしいですか") == std::string::npos) << asked[0];
  }
  // Only the failed load says anything more.
  const size_t more = c.way == Way::kOpenFailedLoad ? 1 : 0;
  EXPECT_EQ(asked.size(), (c.question ? 1u : 0u) + more);

  EXPECT_EQ(coll.path, dir.Path(c.file));
  EXPECT_EQ(m_strFilePath, dir.Path(c.file));
  EXPECT_EQ(mondain, c.problem);
  // The digit alone would not do, since another problem may have a given 5 in this cell. A 5 with
  // sban at 0 is the player's entry. After closing, the board globals still hold it, which is why
  // closed cases can expect it to be shown.
  EXPECT_EQ(aa2[2][1] == 5 && sban[2][1] == 0, c.entryShown);  // the entry, not a given 5
  if (!c.closed) {
    // The board on screen is still the open collection's: 途中保存 writes it there.
    EXPECT_TRUE(BoardHasProgress());
    EXPECT_EQ(boardproblem, c.problem);
  }
  EXPECT_EQ(headless::QuitRequested(), c.closed);

  ProgressImage saved;
  // The reader is told the cell count of each problem beforehand: 81 for the three problems of
  // coll.dat and 0 beyond them.
  for (int p = 0; p <= MONDAINZ; ++p) saved.reclen[p] = p <= 3 ? 81 : 0;
  const bool read = ReadProgressFile(dir.Path("coll.dat.rec"), &saved);
  EXPECT_EQ(read && saved.reccells[2][1] == '5', c.saved);
  if (!c.saved) {
    // Without a save there must be no progress file at all, not even one lacking the entry.
    EXPECT_FALSE(fs::exists(dir.Path("coll.dat.rec")));
  }
}

// After a load the caption names the problem, then the program.
TEST_F(Leaving, CaptionNamesTheProblemThenTheProgram) {
  EXPECT_EQ(Frame().Caption(), dir.Path("coll.dat") + "( No.= 2 / 3 ) - ナンプレ");
  Frame().ViewWindow().Key('N');
  EXPECT_EQ(Frame().Caption(), dir.Path("coll.dat") + "( No.= 3 / 3 ) - ナンプレ");
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// "view N, no moves" becomes "view_N__no_moves", so two case names that differ only in punctuation
// would collide. The cast keeps isalnum defined for negative char values.
INSTANTIATE_TEST_SUITE_P(EveryWay, Leaving, ::testing::ValuesIn(kLeaveCases), [](const auto& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

}  // namespace

namespace {

// After a 16 x 16 problem with 16 chosen, the next 9 x 9 board takes the
// chosen value into its own palette: a click places a value the board can hold.
TEST_F(Navigation, ChosenValueComesIntoTheSmallerPalette) {
  std::string text = "sudoku big\n16 16\n";
  // Writes 256 empty cells, ending a row after every sixteenth. The 9 x 9 puzzles follow in the
  // same file, so problem 2 here is kPuzzles[0] and problem 3 is kPuzzles[1].
  for (int k = 0; k < 256; ++k) text += k % 16 == 15 ? "0\n" : "0 ";
  text += CollectionText();
  std::ofstream(path, std::ios::binary) << text;
  Open(0);
  ASSERT_EQ(paletten, 16);
  view->m_nSelDigit = 16;
  view->OnCollectionNext();
  ASSERT_EQ(NN, 9);
  ASSERT_TRUE(BoardShows(0));
  // The test asks only for some value within the new palette, not for a particular one. A leftover
  // 16 would let the click below write a number that a 9 x 9 board cannot hold.
  EXPECT_GE(view->m_nSelDigit, 1);
  EXPECT_LE(view->m_nSelDigit, paletten);
  // The board size changed from 16 to 9, so the layout is made again before a cell position is
  // computed for the click.
  play::LayOutBoard(*view);
  Click(1, 1, 1, kLeftButton, view->m_nSelDigit);
  EXPECT_GE(aa2[1][1], 1);
  EXPECT_LE(aa2[1][1], 9);
  // A value inside the palette stays chosen.
  view->m_nSelDigit = 4;
  // The click above counts as a move, so going on asks about saving; No leaves without writing it.
  headless::QueueAnswer(ui::Answer::No);
  view->OnCollectionNext();
  ASSERT_TRUE(BoardShows(1));
  EXPECT_EQ(view->m_nSelDigit, 4);
}

}  // namespace
