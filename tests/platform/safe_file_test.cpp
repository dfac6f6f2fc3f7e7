#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
struct TempFolder {
  fs::path dir;
  TempFolder() {
    dir = fs::temp_directory_path() / ("vorlan_safe_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TempFolder() {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
};
}  // namespace

TEST(SafeFile, ReplacesContentsWholeAndLeavesNoTemporaryFile) {
  TempFolder t;
  std::string path = (t.dir / "a.rec").string();
  std::string bin("\x00\x01\xff\x1a\r\n", 6);
  ASSERT_TRUE(safefile::WriteAtomically(path, "old contents"));
  ASSERT_TRUE(safefile::WriteAtomically(path, bin));
  std::string back;
  ASSERT_TRUE(safefile::ReadAll(path, &back));
  EXPECT_EQ(back, bin);
  int entries = 0;
  for (auto& e : fs::directory_iterator(t.dir)) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(SafeFile, FailedWriteKeepsOldFileAndReportsError) {
  if (::geteuid() == 0) {
    // root ignores folder permissions: make the target's folder vanish instead.
    TempFolder t;
    std::string path = (t.dir / "missing" / "a.rec").string();
    std::string err;
    EXPECT_FALSE(safefile::WriteAtomically(path, "new", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(safefile::Exists(path));
  }
  // A path whose "folder" is a plain file cannot take a temporary file, for any user.
  TempFolder t;
  std::string blocker = (t.dir / "plain").string();
  ASSERT_TRUE(safefile::WriteAtomically(blocker, "keep me"));
  std::string err;
  EXPECT_FALSE(safefile::WriteAtomically(blocker + "/x.rec", "new", &err));
  EXPECT_FALSE(err.empty());
  std::string back;
  ASSERT_TRUE(safefile::ReadAll(blocker, &back));
  EXPECT_EQ(back, "keep me");
}

TEST(SafeFile, UnwritableFolderKeepsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder t;
  std::string path = (t.dir / "a.rec").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, "old"));
  fs::permissions(t.dir, fs::perms::owner_read | fs::perms::owner_exec);
  std::string err;
  EXPECT_FALSE(safefile::WriteAtomically(path, "new", &err));
  std::string back;
  ASSERT_TRUE(safefile::ReadAll(path, &back));
  EXPECT_EQ(back, "old");
}

TEST(SafeFile, KeepsPermissionsOfReplacedFile) {
  TempFolder t;
  std::string path = (t.dir / "a.dat").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, "x"));
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(safefile::WriteAtomically(path, "y"));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SafeFile, AFolderIsNoFileToRead) {
  TempFolder t;
  std::string back = "left";
  EXPECT_FALSE(safefile::ReadAll(t.dir.string(), &back));
  EXPECT_TRUE(back.empty());
}
