/*
 * Checks saving the board as an own puzzle, and two conversions, against a collection copied into
 * a temporary directory. A file name is queued, the command is called directly, and the resulting
 * file, messages and globals are compared. The rule behind these tests is that the open collection
 * keeps its contents, its path and its title whatever the command does.
 */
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
#include "platform/headless/headless.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace {

class OwnPuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    ResetBoard();
    ResetDocumentGrid();
    ResetCollection();
    ResetPlayState();
    viewhooks::Reset();
    nosaveflag = 0;
    // The process id and the test name keep runs side by side from sharing a directory. Leftovers
    // under the same name are removed first.
    dir = fs::temp_directory_path() / ("vorlan_own_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    coll_path = (dir / "coll.dat").string();
    // Works on a copy, because some tests aim a save at the collection file itself.
    fs::copy_file(std::string(VORLAN_TEST_DATA) + "/files/families.dat", coll_path);
    ASSERT_TRUE(ReadCollectionFile(coll_path, false, 2));
    // The collection is read first; mondain then selects the problem that FileIn puts on the
    // board.
    mondain = 1;
    FileIn(2);
  }
  void TearDown() override {
    // The flag is global and one test sets it, so it is cleared again for whatever runs next.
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
