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

// Three unique 9x9 puzzles with their solutions (from the tdoku test set).
struct Puzzle {
  const char* givens;
  const char* solution;
};
const Puzzle kPuzzles[] = {
    {".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4",
     "652483917978162435314975628825736149791824563436519872269348751547291386183657294"},
    {"2.6.3......1.65.7..471.8.5.5......29..8.194.6...42...1....428..6.93....5.7.....13",
     "256734198891265374347198652514683729728519436963427581135942867689371245472856913"},
    {"..45.21781...9..3....8....46..45.....7.9...128.12.35..4.......935..6.8.7.9.3..62.",
     "964532178187694235235817964629451783573986412841273596416728359352169847798345621"},
};

int Digit(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }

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


bool BoardShows(int i) {
  for (int k = 0; k < 81; ++k)
    if (aa2[k % 9 + 1][k / 9 + 1] != Digit(kPuzzles[i].givens[k])) return false;
  return true;
}

// Double-clicks a row of the problem-select dialog.
headless::DialogAnswer ChooseRow(int row) {
  return {[row](ui::Dialog& d) {
            d.UserSetListSelection(IDC_PROBLEM_LIST, row);
            d.DoubleClickList(IDC_PROBLEM_LIST);
          },
          ui::kIdCancel};
}

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetCollection();
    EditionMode = 1;
    path = dir.Path("coll.dat");
    std::ofstream(path, std::ios::binary) << CollectionText();
    view = std::make_unique<CVorlanView>();
    view->SetHost(&host);
    view->OnCreate();
  }
  void TearDown() override {
    view.reset();
    EditionMode = 1;
  }

  // Opens the collection through its command, choosing a row in the dialog.
  void Open(int row) {
    headless::QueueFile(path);
    headless::QueueDialog(ChooseRow(row));
    view->OnSelectCollection();
    play::LayOutBoard(*view);
  }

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
  EXPECT_EQ(Texts(), std::vector<std::string>(4, "問題集は選択されていません"));
}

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
  EXPECT_EQ(mondain, 3);
  EXPECT_EQ(headless::Messages().back().text,
            "現在の問題を保存して指定の問題を読み込みます。よろしいですか？\n\n保存しないで指定の問題を読み込む時は「いいえ」を選んで下さい。");
}

TEST_F(Navigation, SaveProgressCommand) {
  Open(0);
  Click(1, 1, 1, kLeftButton, 6);
  view->OnCollectionSaveProgress();
  EXPECT_EQ(Texts().back(), "今の状態を保存しました。");
  EXPECT_EQ(movecount, 0);
  EXPECT_TRUE(fs::exists(path + ".rec"));
}

TEST_F(Navigation, SaveWithoutACollectionDoesNothing) {
  movecount = 3;
  view->SaveRec(1);
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(movecount, 3);
}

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

TEST_F(Navigation, FirstTickOpensTheDefaultCollection) {
  view->OnTimer(1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "can not open the File! File neme=" + dir.Path("divovu4.zod"));
  EXPECT_EQ(view->m_nElapsed, 0);
  view->OnTimer(1);  // only the first tick tries
  EXPECT_EQ(Texts().size(), 1u);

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
  for (int i = 0; i < 75; ++i) view->OnTimer(1);
  EXPECT_EQ(view->m_nElapsed, 75);
  headless::QueueAnswer(ui::Answer::Ok);
  view->OnCollectionSaveProgress();

  // Start afresh: a new process has nothing of the old state.
  view.reset();
  play::ResetPlay();
  ResetCollection();
  view = std::make_unique<CVorlanView>();
  view->SetHost(&host);
  view->OnCreate();
  EXPECT_EQ(aa2[2][1], 0);

  Open(1);
  EXPECT_EQ(mondain, 2);
  EXPECT_EQ(aa2[2][1], 5);
  EXPECT_EQ(sban[2][1], 0);
  EXPECT_EQ(aa2[1][1], 2);  // the given
  EXPECT_EQ(MemoMarks[4][1][2], 7);
  EXPECT_EQ(MemoMarks[4][1][3], 1);
  EXPECT_EQ(view->m_nElapsed, 75);
  EXPECT_EQ(DigitCounts[5], 1 + std::count(kPuzzles[1].givens, kPuzzles[1].givens + 81, '5'));
  EXPECT_EQ(movecount, 0);
  view->OnTimer(1);
  EXPECT_EQ(view->m_nElapsed, 76);
  // The select list shows problem 2 unfinished (no best time yet).
  EXPECT_EQ(coll.monlist[2], "  2   9 x  9");
}

}  // namespace

namespace {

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
      std::fprintf(devstreams::pattern, "%s\n", line.c_str());
    }
  }
  EditionMode = 1;
  trace::SetLimit(oldLimit);
  const std::string cut = trace::CutLine(1u << 20);
  for (const char* f : {"debug_.txt", "monkaichk.dat", "paternF.dat"}) {
    SCOPED_TRACE(f);
    std::ifstream in(dir.Path(f), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
