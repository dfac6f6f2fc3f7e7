/*
 * Checks safefile by what is left on disk after a save, an append or a lookup, in success and in
 * failure. A typical test first stores known contents, then makes the next write fail, and
 * compares both the contents and the folder's listing, because a stray temporary file counts as a
 * failure too. The order matters: the old file must be in place before the disk is filled, the
 * mode changed or a child killed. Folders come from TempFolder, or from a FullDisk whose room Fill
 * sets, and the helpers Contents and Names read the result back.
 */
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include "support/full_disk.h"

namespace fs = std::filesystem;

namespace {
// The process id and the running test's name make the folder's name, so test processes running
// side by side stay apart. Two objects alive in one test would share a folder, and the second
// would empty it. Build it only inside a running test, since current_test_info() is null
// elsewhere.
struct TempFolder {
  fs::path dir;
  TempFolder() {
    dir = fs::temp_directory_path() / ("vorlan_safe_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TempFolder() {
    // UnwritableFolderKeepsOldFile takes the write right off this folder; without giving it back,
    // a user other than root could not delete the files in it.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
};
}  // namespace

TEST(SafeFile, ReplacesContentsWholeAndLeavesNoTemporaryFile) {
  TempFolder t;
  std::string path = (t.dir / "a.rec").string();
  // The length is passed because the first byte is zero: built from the pointer alone, the string
  // would be empty. The end-of-line and 0x1a bytes show that nothing is translated as text.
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
  // Read and execute stay, so the old file can still be opened and compared, while no new entry
  // can be made beside it.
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
  // 0600 is narrower than the mode new files commonly get, so a replacement that took the default
  // mode would show here. The mask drops the file type bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SafeFile, AFolderIsNoFileToRead) {
  TempFolder t;
  // Starts non-empty so that the last check proves a failed read clears the output.
  std::string back = "left";
  EXPECT_FALSE(safefile::ReadAll(t.dir.string(), &back));
  EXPECT_TRUE(back.empty());
}

namespace {
using fixture::FullDisk;

// Uses EXPECT because ASSERT needs a function returning void; after a failed read the test goes on
// with whatever s holds.
std::string Contents(const std::string& path) {
  std::string s;
  EXPECT_TRUE(safefile::ReadAll(path, &s)) << path;
  return s;
}

// Directory iteration has no fixed order, so the names are sorted by bytes to compare with a
// literal list.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SafeFileFullDisk : public ::testing::TestWithParam<FullDisk::Kind> {};

std::string ParamName(const ::testing::TestParamInfo<FullDisk::Kind>& info) { return fixture::KindName(info.param); }
}  // namespace

TEST_P(SafeFileFullDisk, RewriteKeepsOldFileAndLeavesNoTemporary) {
  FullDisk disk(GetParam(), "rewrite");
  if (!disk.ready()) GTEST_SKIP() << disk.why();
  const std::string path = disk.Path("a.rec");
  const std::string old(3000, 'o');
  ASSERT_TRUE(safefile::WriteAtomically(path, old));
  // Fill comes after the first save, which needs its 3000 bytes; the 20000 of the rewrite then do
  // not fit.
  disk.Fill(1000);
  std::string err;
  EXPECT_FALSE(safefile::WriteAtomically(path, std::string(20000, 'n'), &err));
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_EQ(Contents(path), old);
  for (const std::string& name : Names(fs::path(path).parent_path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_P(SafeFileFullDisk, FailedAppendCutsTheFileBackAndTheStreamGoesOn) {
  FullDisk disk(GetParam(), "append");
  if (!disk.ready()) GTEST_SKIP() << disk.why();
  const std::string path = disk.Path("blocks.dat");
  const std::string before = "sudoku 001\n9 9\n" + std::string(4000, '1') + "\n";
  std::FILE* f = std::fopen(path.c_str(), "a");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(safefile::AppendWhole(f, before));
  // Something still in the stream's buffer belongs to the file as well.
  std::fputs("x\n", f);
  disk.Fill(4096);
  std::string err;
  EXPECT_FALSE(safefile::AppendWhole(f, std::string(30000, 'r'), &err));
  EXPECT_FALSE(err.empty());
  // Read through a second open while f is still open, so "x\n" must have reached the file itself
  // and not just the stream's buffer.
  EXPECT_EQ(Contents(path), before + "x\n");
  // A record that fits is appended after the cut, not after the lost bytes.
  EXPECT_TRUE(safefile::AppendWhole(f, "end\n", &err)) << err;
  // 4016 bytes of before, 2 of "x\n" and 4 of "end\n" give 4022; a position still counting the
  // lost record would be larger.
  EXPECT_EQ(std::ftell(f), static_cast<long>(before.size() + 6));
  EXPECT_EQ(std::fclose(f), 0);
  EXPECT_EQ(Contents(path), before + "x\nend\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SafeFileFullDisk, ::testing::Values(FullDisk::Kind::kTmpfs, FullDisk::Kind::kSizeLimit),
                         ParamName);

TEST(SafeFile, AppendToAStreamOpenedForWritingCutsBackToItsPosition) {
  FullDisk disk(FullDisk::Kind::kSizeLimit, "wstream");
  const std::string path = disk.Path("sudokhad.dat");
  // Unlike mode "a", mode "w" writes at the stream's own position. If the failed append cut the
  // file but left the position further on, "second\n" would land behind a gap of zero bytes.
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(safefile::AppendWhole(f, "first\n"));
  disk.Fill(10);
  EXPECT_FALSE(safefile::AppendWhole(f, std::string(100, 'r')));
  disk.Fill(1000);
  EXPECT_TRUE(safefile::AppendWhole(f, "second\n"));
  std::fclose(f);
  EXPECT_EQ(Contents(path), "first\nsecond\n");
}

TEST(SafeFile, AppendToNoStreamIsAFailure) {
  std::string err;
  EXPECT_FALSE(safefile::AppendWhole(nullptr, "x", &err));
  EXPECT_FALSE(err.empty());
}

// A save killed part way (here by the file-size signal) leaves its temporary
// file; the old file stays whole and the next save of it clears the leftover.
TEST(SafeFile, NextSaveRemovesLeftoversOfAKilledSave) {
  TempFolder t;
  const std::string path = (t.dir / "a.rec").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, "old"));
  // Names that only look alike belong to other files and stay.
  for (const char* other : {"b.rec.tmpAbC123", "a.rec.tmpAbC1234", "a.rec.tmp", "a.rec.tmpAb-123"})
    ASSERT_TRUE(safefile::WriteAtomically((t.dir / other).string(), "other"));
  for (int kill = 0; kill < 2; ++kill) {
    // The child ends by the signal or by _exit, so it never runs TempFolder's destructor, which
    // would delete the parent's folder.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The default action of SIGXFSZ may dump core; a zero core limit prevents that file.
      rlimit lim{0, 0};
      ::setrlimit(RLIMIT_CORE, &lim);
      ::getrlimit(RLIMIT_FSIZE, &lim);
      // Only the soft limit is lowered. 2048 is far below the 100000 bytes to be saved, so the
      // signal comes part way through the write.
      lim.rlim_cur = 2048;
      ::setrlimit(RLIMIT_FSIZE, &lim);
      // An ignored signal stays ignored across fork, and the write would then return an error
      // instead of killing the child.
      std::signal(SIGXFSZ, SIG_DFL);
      safefile::WriteAtomically(path, std::string(100000, 'n'));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  }
  EXPECT_EQ(Contents(path), "old");
  auto leftovers = [&] {
    int n = 0;
    // "a.rec.tmp" has 9 characters and the suffix 6, hence 15. "a.rec.tmpAb-123" also has 15 and
    // is counted, "a.rec.tmpAbC1234" has 16 and is not, so 2 means one real leftover.
    for (const std::string& name : Names(t.dir)) n += name.size() == 15 && name.rfind("a.rec.tmp", 0) == 0;
    return n;
  };
  // The second killed save already cleared the first one's; the look-alike with a dash stays.
  EXPECT_EQ(leftovers(), 2);
  ASSERT_TRUE(safefile::WriteAtomically(path, "new"));
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(Names(t.dir), (std::vector<std::string>{"a.rec", "a.rec.tmp", "a.rec.tmpAb-123", "a.rec.tmpAbC1234",
                                                    "b.rec.tmpAbC123"}));
}

TEST(SafeFile, WriteProtectedFileIsRefusedAndKept) {
  TempFolder t;
  const std::string path = (t.dir / "a.rec").string();
  ASSERT_TRUE(safefile::WriteAtomically(path, "old"));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  std::string err;
  // The folder is writable, so a rename over the file would be allowed by the system, and root may
  // write it anyway. The refusal therefore has to come from looking at the file's mode.
  EXPECT_FALSE(safefile::WriteAtomically(path, "new", &err));
  EXPECT_NE(err.find(std::strerror(EACCES)), std::string::npos) << err;
  EXPECT_EQ(Contents(path), "old");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(Names(t.dir), std::vector<std::string>{"a.rec"});
  // The check alone says the same, through a link too; a missing file may be made.
  const std::string link = (t.dir / "link.rec").string();
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  EXPECT_FALSE(safefile::MayWrite(path));
  EXPECT_FALSE(safefile::MayWrite(link, &err));
  EXPECT_NE(err.find(std::strerror(EACCES)), std::string::npos) << err;
  EXPECT_TRUE(safefile::MayWrite((t.dir / "none.rec").string()));
  EXPECT_FALSE(safefile::MayWrite(t.dir.string()));
  ASSERT_EQ(::unlink(link.c_str()), 0);
  // Made writable again, it is saved as before.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_TRUE(safefile::WriteAtomically(path, "new", &err)) << err;
  EXPECT_EQ(Contents(path), "new");
}

TEST(SafeFile, SymbolicLinkIsWrittenThroughToItsTarget) {
  TempFolder t;
  fs::create_directories(t.dir / "real");
  const std::string target = (t.dir / "real" / "coll.dat.rec").string();
  ASSERT_TRUE(safefile::WriteAtomically(target, "old"));
  ::chmod(target.c_str(), 0600);
  struct Case {
    const char* link;
    const char* to;
  };
  // Relative links are taken from the link's own folder; a link may lead to a link.
  const Case cases[] = {
      {.link = "abs.rec", .to = nullptr},
      {.link = "rel.rec", .to = "real/coll.dat.rec"},
      {.link = "chain.rec", .to = "rel.rec"},
  };
  // The order counts: chain.rec leads to rel.rec, which must exist by then. A null target stands
  // for the absolute path, known only at run time.
  for (const Case& c : cases) {
    const fs::path link = t.dir / c.link;
    fs::create_symlink(c.to ? fs::path(c.to) : fs::path(target), link);
    // The text differs per link, so the comparison cannot pass on what an earlier case wrote.
    const std::string text = std::string("through ") + c.link;
    std::string err;
    ASSERT_TRUE(safefile::WriteAtomically(link.string(), text, &err)) << c.link << ": " << err;
    // Renaming a new file onto the link's own path would turn the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(link)) << c.link;
    EXPECT_EQ(Contents(target), text) << c.link;
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_EQ(Names(t.dir / "real"), std::vector<std::string>{"coll.dat.rec"});
  // A link to a file not yet there makes the file.
  fs::create_symlink("real/new.rec", t.dir / "dangling.rec");
  ASSERT_TRUE(safefile::WriteAtomically((t.dir / "dangling.rec").string(), "made"));
  EXPECT_TRUE(fs::is_symlink(t.dir / "dangling.rec"));
  EXPECT_EQ(Contents((t.dir / "real" / "new.rec").string()), "made");
  // A loop of links is no file.
  fs::create_symlink("loop2", t.dir / "loop1");
  fs::create_symlink("loop1", t.dir / "loop2");
  std::string err;
  EXPECT_FALSE(safefile::WriteAtomically((t.dir / "loop1").string(), "x", &err));
  // is_symlink looks at the link itself without following it, so it works on a loop.
  EXPECT_TRUE(fs::is_symlink(t.dir / "loop1"));
}

TEST(SafeFile, FindsANameInAnotherLetterCase) {
  TempFolder t;
  // Needs a file system that tells letter case apart; otherwise FOO.PZS and foo.pzs would be one
  // file.
  for (const char* name : {"FOO.PZS", "foo.pzs", "Bar.pzl.REC", "exact.pzs", "EXACT.PZS", "日本.PZS"})
    ASSERT_TRUE(safefile::WriteAtomically((t.dir / name).string(), name));
  fs::create_directories(t.dir / "dir.pzs");
  struct Case {
    const char* asked;
    const char* found;
  };
  // For "FOO.PZs" both FOO.PZS and foo.pzs match; capital F sorts before small f, so the first
  // wins.
  const Case cases[] = {
      {.asked = "FOO.PZs", .found = "FOO.PZS"},        // first in byte order
      {.asked = "foo.PZS", .found = "FOO.PZS"},
      {.asked = "exact.pzs", .found = "exact.pzs"},    // the exact name comes first
      {.asked = "bar.PZL.rec", .found = "Bar.pzl.REC"},
      {.asked = "日本.pzs", .found = "日本.PZS"},      // other bytes must match as they are
      {.asked = "DIR.PZS", .found = "DIR.PZS"},        // a folder is no file
      {.asked = "fooo.pzs", .found = "fooo.pzs"},      // nothing alike: the name asked
  };
  for (const Case& c : cases)
    EXPECT_EQ(safefile::FindIgnoringCase((t.dir / c.asked).string()), (t.dir / c.found).string()) << c.asked;
  // With no folder to search, the path asked for comes back unchanged.
  EXPECT_EQ(safefile::FindIgnoringCase((t.dir / "nofolder" / "FOO.PZS").string()),
            (t.dir / "nofolder" / "FOO.PZS").string());
}
