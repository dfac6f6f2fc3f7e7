#include "app/ownpuzzle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/check_commands.h"
#include "app/mainframe.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "files/files_support.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace {

class OwnPuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    filestest::ResetAllState();
    nosaveflag = 0;
    dir = fs::temp_directory_path() / ("vorlan_own_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    coll_path = (dir / "coll.dat").string();
    fs::copy_file(std::string(VORLAN_TEST_DATA) + "/files/families.dat", coll_path);
    ASSERT_TRUE(ReadCollectionFile(coll_path, false, 2));
    mondain = 1;
    FileIn(2);
  }
  void TearDown() override {
    nosaveflag = 0;
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string coll_path;
};

TEST_F(OwnPuzzle, SavesWithProgressAndTakesTheFileName) {
  aa2[3][1] = 4;
  std::string path = (dir / "mine.dat").string();
  headless::QueueFile(path);
  OnSaveOwnPuzzle(75);
  ASSERT_FALSE(headless::FileDialogs().empty());
  const ui::FileDialogSpec& spec = headless::FileDialogs().back();
  EXPECT_TRUE(spec.save);
  EXPECT_EQ(spec.title, "問題ファイルの途中保存");
  EXPECT_EQ(spec.defaultExt, "txt");
  // The suggested name must differ from the collection's, so that accepting the default does not
  // aim at the open file.
  EXPECT_NE(spec.initialName, "coll.dat");
  EXPECT_EQ(doctitle, "mine.dat");
  std::string text;
  ASSERT_TRUE(safefile::ReadAll(path, &text));
  // The 75 seconds passed to the call stand on a line of their own in the file, which is how the
  // tests recognise saved progress.
  EXPECT_NE(text.find("\n75\n"), std::string::npos);
  // The board and the collection stay as they were.
  EXPECT_EQ(aa2[3][1], 4);
  EXPECT_EQ(coll.path, coll_path);
}

TEST_F(OwnPuzzle, NoSaveToggleLeavesOutTheProgress) {
  nosaveflag = 1;
  std::string path = (dir / "mine.dat").string();
  headless::QueueFile(path);
  OnSaveOwnPuzzle(75);
  std::string text;
  ASSERT_TRUE(safefile::ReadAll(path, &text));
  EXPECT_EQ(text.find("\n75\n"), std::string::npos);
}

TEST_F(OwnPuzzle, RefusesToOverwriteTheCollectionAndReportsAFailedWrite) {
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(coll_path, &before));
  headless::QueueFile(coll_path);
  OnSaveOwnPuzzle(10);
  std::string after;
  ASSERT_TRUE(safefile::ReadAll(coll_path, &after));
  EXPECT_EQ(before, after);
  ASSERT_FALSE(headless::Messages().empty());

  size_t shown = headless::Messages().size();
  // The directory "missing" is not created, so opening the file for writing fails.
  headless::QueueFile((dir / "missing" / "x.dat").string());
  OnSaveOwnPuzzle(10);
  ASSERT_GT(headless::Messages().size(), shown);
  EXPECT_EQ(headless::Messages().back().text, "can not open the File");

  // Cancel does nothing.
  shown = headless::Messages().size();
  // An empty optional stands for a file dialog that was cancelled.
  headless::QueueFile(std::nullopt);
  OnSaveOwnPuzzle(10);
  EXPECT_EQ(headless::Messages().size(), shown);
}

// A board no own-puzzle file can hold is refused before the file is made, and
// an existing file of that name is kept as it was.
TEST_F(OwnPuzzle, BoardTheFileCannotHoldLeavesNoFile) {
  mondain = 22;  // 9x9 sub-grids followed by a 6x6 one
  FileIn(2);
  // Swapping two of the loaded sizes gives a shape the writer refuses, while the rest of the
  // problem stays as loaded.
  std::swap(bksize[1], bksize[2]);
  const std::string fresh = (dir / "new.dat").string();
  headless::QueueFile(fresh);
  OnSaveOwnPuzzle(10);
  EXPECT_FALSE(fs::exists(fresh));
  ASSERT_FALSE(headless::Messages().empty());
  EXPECT_EQ(headless::Messages().back().text, kMsgShapeNotWritable);

  const std::string kept = (dir / "kept.dat").string();
  // The old text can survive just if the shape is checked before the file is opened for writing.
  ASSERT_TRUE(safefile::WriteAtomically(kept, "old"));
  headless::QueueFile(kept);
  OnSaveOwnPuzzle(10);
  std::string text;
  ASSERT_TRUE(safefile::ReadAll(kept, &text));
  EXPECT_EQ(text, "old");
}

// The conversions load nothing: the open collection keeps its path and title,
// so the tools, the caption and the guard of the collection file still name it.
TEST_F(OwnPuzzle, ConversionsKeepTheOpenCollectionsPath) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so the table needs no wrapper
    // type.
    void (*convert)();
  } cases[] = {
      {"binary conversion", [] { OnBinaryConvert(); }},
      {"killer conversion", [] { OnConvertOutsideKiller(); }},
  };
  const std::string site = (dir / "site.dat").string();
  // A title and a size line followed by 162 blanks, the width of 81 cells of one character and a
  // separator, with no digit among them.
  ASSERT_TRUE(safefile::WriteAtomically(site, "sudoku 1\n9 9\n" + std::string(81 * 2, ' ')));
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(coll_path, &before));
  const std::string title = doctitle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::QueueFile(site);
    c.convert();
    EXPECT_EQ(m_strFilePath, coll_path);
    EXPECT_EQ(doctitle, title);
    // Saving an own puzzle over the open collection is still refused.
    headless::QueueFile(coll_path);
    OnSaveOwnPuzzle(10);
    ASSERT_FALSE(headless::Messages().empty());
    EXPECT_EQ(headless::Messages().back().text, "問題集そのものには保存できません");
    std::string after;
    ASSERT_TRUE(safefile::ReadAll(coll_path, &after));
    EXPECT_EQ(after, before);
  }
}

}  // namespace

#include <memory>

#include "app/view.h"
#include "files/progress.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "play_support.h"
#include "support/board_image.h"

namespace {

// A 17-clue board (rows of values, 0 empty).
constexpr int kGivens[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 2, 0, 3, 0},
    {0, 0, 0, 0, 0, 3, 0, 2, 0}, {0, 0, 1, 0, 4, 0, 0, 0, 0}, {0, 0, 5, 0, 0, 0, 0, 6, 0},
    {0, 3, 0, 0, 0, 0, 0, 0, 4}, {0, 7, 0, 0, 8, 0, 0, 0, 9}, {6, 2, 0, 0, 0, 7, 0, 0, 0},
};

// The own puzzle as a user keeps it: a note on the header line and one
// after it, then the board and a saved tail (4 in the corner, a memo 5 beside it).
std::string OwnPuzzleText() {
  std::string s = "sudoku 001  やさしい\n作者のメモ 二〇〇七年\n9 9\n";
  for (const auto& row : kGivens) {
    for (int v : row) s += std::to_string(v) + " ";
    s += "\n";
  }
  s += "30\n";
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) s += std::to_string(x == 0 && y == 0 ? 4 : kGivens[y][x]) + " ";
    s += "\n";
  }
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x)
      for (int m = 1; m <= 4; ++m) s += (x == 1 && y == 0 && m == 1) ? "5 " : "0 ";
    s += "\n";
  }
  return s;
}

using fixture::PlayState;

std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const auto& m : headless::Messages()) out.push_back(m.text);
  return out;
}

// A new run of the program with its view, as far as an own puzzle needs it.
struct ProgramRun {
  play::RecordingHost host;
  std::unique_ptr<CVorlanView> view;
  ProgramRun() {
    filestest::ResetAllState();
    view = std::make_unique<CVorlanView>();
    view->SetHost(&host);
    view->OnCreate();
  }
  // 自作問題選択 of path.
  void OpenOwn(const std::string& path) {
    headless::QueueFile(path);
    OnMonIn3(3);
  }
};

// 途中保存 and a completion of an own puzzle, kept as ".pzl" (scrambled) or
// as plain text: each opening again gives the same board with the state and
// the best time saved, and the puzzle file keeps its bytes, notes included.
TEST_F(OwnPuzzle, BothFormsKeepStateBestTimeAndNotes) {
  for (const char* name : {"mine.pzl", "mine.txt", "MINE.PZL"}) {
    SCOPED_TRACE(name);
    fs::create_directories(dir / "form" / name);  // a folder each: progress files are found in any letter case
    const std::string path = (dir / "form" / name / name).string();
    const bool scrambled = IsScrambledName(path);
    const std::string bytes = scrambled ? ScrambleBytes(OwnPuzzleText()) : OwnPuzzleText();
    ASSERT_TRUE(safefile::WriteAtomically(path, bytes));
    auto fileKept = [&] {
      std::string now;
      ASSERT_TRUE(safefile::ReadAll(path, &now));
      EXPECT_EQ(now, bytes);
    };

    auto run = std::make_unique<ProgramRun>();
    run->OpenOwn(path);
    ASSERT_EQ(Texts(), std::vector<std::string>{});
    ASSERT_EQ(boardproblem, 1);
    EXPECT_EQ(run->view->m_nElapsed, 30);
    EXPECT_EQ(aa2[1][1], 4);
    EXPECT_EQ(MemoMarks[2][1][1], 5);
    EXPECT_EQ(coll.montitle[1], "sudoku 001  やさしい\n");
    const fixture::BoardImage board = fixture::Snapshot();
    // A new run opens it again: the same board, the state and time saved.
    auto reopened = [&](const std::vector<int>& state, int elapsed) {
      run = std::make_unique<ProgramRun>();
      run->OpenOwn(path);
      ASSERT_EQ(Texts(), std::vector<std::string>{});
      EXPECT_EQ(fixture::Difference(board, fixture::Snapshot()), "");
      EXPECT_EQ(PlayState(), state);
      EXPECT_EQ(run->view->m_nElapsed, elapsed);
    };

    // 途中保存.
    aa2[3][1] = 7;
    MemoMarks[4][2][3] = 8;
    movecount = 2;
    run->view->m_nElapsed = 200;
    ASSERT_TRUE(run->view->SaveRec(1));
    EXPECT_EQ(Texts(), std::vector<std::string>{kMsgProgressSaved});
    const std::vector<int> saved = PlayState();
    fileKept();

    ASSERT_NO_FATAL_FAILURE(reopened(saved, 200));
    EXPECT_EQ(coll.recbest[1], kNeverCompleted);

    // A completion: its best time and the state it saves.
    aa2[5][1] = 9;
    run->view->m_nElapsed = 250;
    run->view->OnPuzzleCompleted();
    EXPECT_EQ(coll.recbest[1], 250);
    const std::vector<int> done = PlayState();
    fileKept();

    ASSERT_NO_FATAL_FAILURE(reopened(done, 250));
    EXPECT_EQ(coll.recbest[1], 250);
    EXPECT_EQ(DateText(coll, 1).size(), 16u);
    fileKept();
    // The collection reader shows the same best time for it.
    ASSERT_TRUE(ReadCollectionFile(path, scrambled, 2));
    EXPECT_EQ(coll.monlist[1].substr(coll.monlist[1].size() - 8), "00:04:10");
  }
}

// The own-puzzle save command writes a scrambled name scrambled; what it
// writes is what the next opening shows, not a state saved there before.
TEST_F(OwnPuzzle, SaveCommandOverAnOwnPuzzleWithSavedProgress) {
  const std::string path = (dir / "mine.pzl").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, ScrambleBytes(OwnPuzzleText())));
  auto run = std::make_unique<ProgramRun>();
  run->OpenOwn(path);
  aa2[3][1] = 7;
  run->view->m_nElapsed = 200;
  ASSERT_TRUE(run->view->SaveRec(0));
  run->view->m_nElapsed = 250;
  run->view->OnPuzzleCompleted();
  ASSERT_EQ(coll.recbest[1], 250);
  aa2[6][1] = 2;
  MemoMarks[7][1][2] = 3;
  const std::vector<int> written = PlayState();
  for (const char* name : {"mine.pzl", "copy.pzl"}) {
    headless::QueueFile((dir / name).string());
    OnSaveOwnPuzzle(300);
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  for (const char* name : {"mine.pzl", "copy.pzl"}) {
    SCOPED_TRACE(name);
    run = std::make_unique<ProgramRun>();
    run->OpenOwn((dir / name).string());
    ASSERT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_EQ(PlayState(), written);
    EXPECT_EQ(run->view->m_nElapsed, 300);
    EXPECT_EQ(coll.recbest[1], std::string(name) == "mine.pzl" ? 250 : kNeverCompleted);
  }
}

// An own puzzle that an earlier version saved as plain text under a ".pzl"
// name opens with its tail.
TEST_F(OwnPuzzle, PlainTextUnderAScrambledNameOpens) {
  const std::string path = (dir / "old.pzl").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, OwnPuzzleText()));
  ProgramRun run;
  run.OpenOwn(path);
  ASSERT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(boardproblem, 1);
  EXPECT_EQ(run.view->m_nElapsed, 30);
  EXPECT_EQ(aa2[1][1], 4);
  EXPECT_EQ(sban[9][2], 1);
}

// 自作問題選択 on a collection file opens its first problem with no saved
// state; its progress goes into the collection's progress file, whose other
// problems keep theirs.
TEST_F(OwnPuzzle, CollectionFileOpensAsItsFirstProblem) {
  mondain = 5;
  FileIn(2);
  ASSERT_EQ(boardproblem, 5);
  const fixture::BoardImage five = fixture::Snapshot();
  aa2[1][1] = aa2[1][1] == 0 ? 3 : aa2[1][1];
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (sban[x][y] == 0) aa2[x][y] = 1 + (x + y) % 9;
  const std::vector<int> fiveState = PlayState();
  ASSERT_TRUE(SaveRec(0, 70));
  mondain = 1;
  FileIn(2);
  const fixture::BoardImage one = fixture::Snapshot();

  auto run = std::make_unique<ProgramRun>();
  run->OpenOwn(coll_path);
  ASSERT_EQ(Texts(), std::vector<std::string>{});
  ASSERT_EQ(boardproblem, 1);
  EXPECT_EQ(coll.moncount, 1);
  EXPECT_EQ(fixture::Difference(one, fixture::Snapshot()), "");
  EXPECT_EQ(run->view->m_nElapsed, 0);
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) ASSERT_EQ(aa2[x][y], sban[x][y]);
  aa2[2][2] = 6;
  const std::vector<int> oneState = PlayState();
  run->view->m_nElapsed = 33;
  ASSERT_TRUE(run->view->SaveRec(1));
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgProgressSaved});

  run = std::make_unique<ProgramRun>();
  ASSERT_TRUE(ReadCollectionFile(coll_path, false, 2));
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(coll.moncount, 24);
  mondain = 5;
  FileIn(2);
  EXPECT_EQ(fixture::Difference(five, fixture::Snapshot()), "");
  EXPECT_EQ(PlayState(), fiveState);
  EXPECT_EQ(run->view->m_nElapsed, 70);
  mondain = 1;
  FileIn(2);
  EXPECT_EQ(PlayState(), oneState);
  EXPECT_EQ(run->view->m_nElapsed, 33);

  // Opened so, the collection file is still never overwritten by the
  // own-puzzle save command.
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(coll_path, &before));
  run = std::make_unique<ProgramRun>();
  run->OpenOwn(coll_path);
  headless::QueueFile(coll_path);
  OnSaveOwnPuzzle(10);
  EXPECT_EQ(Texts(), std::vector<std::string>{"問題集そのものには保存できません"});
  std::string after;
  ASSERT_TRUE(safefile::ReadAll(coll_path, &after));
  EXPECT_EQ(after, before);
}

}  // namespace

namespace {

// A tail time the clock cannot show is brought into its range.
TEST_F(OwnPuzzle, TailTimeOutOfRangeIsClamped) {
  std::string text = OwnPuzzleText();
  text.replace(text.find("\n30\n"), 4, "\n2147483000\n");
  const std::string path = (dir / "long.txt").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, text));
  ProgramRun run;
  run.OpenOwn(path);
  ASSERT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(run.view->m_nElapsed, kLongestTime);
  EXPECT_EQ(aa2[1][1], 4);
}

// The first problem of a collection file whose later records cannot be
// read: the layout of the collection's progress file is not known, so it is
// neither read nor written over.
TEST_F(OwnPuzzle, CollectionFileWithADamagedRecordKeepsItsProgressFile) {
  std::string text;
  ASSERT_TRUE(safefile::ReadAll(coll_path, &text));
  ASSERT_TRUE(safefile::WriteAtomically(coll_path, text + "sudoku 025\n9 9\n1 2 3\n"));
  aa2[2][2] = aa2[2][2] == 0 ? 5 : aa2[2][2];
  ASSERT_TRUE(SaveRec(0, 40));
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(coll_path + ".rec", &before));
  ProgramRun run;
  run.OpenOwn(coll_path);
  ASSERT_EQ(Texts(), std::vector<std::string>{});
  ASSERT_EQ(boardproblem, 1);
  EXPECT_EQ(run.view->m_nElapsed, 0);
  run.view->m_nElapsed = 9;
  EXPECT_FALSE(run.view->SaveRec(1));
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgRecWriteError});
  std::string after;
  ASSERT_TRUE(safefile::ReadAll(coll_path + ".rec", &after));
  EXPECT_EQ(after, before);
}

}  // namespace
