#include "files/devstreams.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files/writer.h"
#include "files_support.h"

using namespace filestest;

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The developer streams opened in a scratch folder, with the first problem
// of a collection on the board.
class DevStreams : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch.dir);
    ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
    mondain = 1;
    FileIn(2);
    ASSERT_EQ(boardproblem, 1);
    given.assign(coll.monban[1], coll.monban[1] + coll.moncells[1]);
  }
  void TearDown() override {
    devstreams::CloseAll();
    std::filesystem::current_path(old_);
  }
  // The file holds one record, the board's.
  void ExpectTheBoard(const char* name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ReadCollectionFile(name, false, 2));
    ASSERT_EQ(coll.moncount, 1);
    EXPECT_EQ(std::vector<int>(coll.monban[1], coll.monban[1] + coll.moncells[1]), given);
  }
  Scratch scratch;
  std::vector<int> given;

 private:
  std::filesystem::path old_;
};

struct OutputCase {
  const char* name;
  std::FILE** stream;
  bool folder;  // a folder where the file would be made, else a write-protected file
};

}  // namespace

// An output collection that cannot be made, or is write-protected (left as
// it is, for root too), takes no record: every record written to it fails,
// the first tells the user, and the other outputs take theirs and read back.
TEST_F(DevStreams, AnOutputThatCouldNotBeOpenedRefusesItsRecordsAndSaysSoOnce) {
  const std::vector<OutputCase> cases = {
      {"sudokhad.dat", &devstreams::hard, false},    {"sudokmid.dat", &devstreams::middle, false},
      {"sudokeas.dat", &devstreams::easy, false},    {"sudokmae.dat", &devstreams::pregrade, false},
      {"sudokhad.dat", &devstreams::hard, true},     {"sudokeas.dat", &devstreams::easy, true},
  };
  const std::vector<std::pair<const char*, std::FILE**>> all = {{"sudokhad.dat", &devstreams::hard},
                                                                {"sudokmid.dat", &devstreams::middle},
                                                                {"sudokeas.dat", &devstreams::easy},
                                                                {"sudokmae.dat", &devstreams::pregrade}};
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.folder ? " (folder)" : " (0444)"));
    for (const auto& [name, stream] : all) std::filesystem::remove_all(name);
    if (c.folder) {
      std::filesystem::create_directory(c.name);
    } else {
      std::ofstream(c.name, std::ios::binary) << "old\n";
      ASSERT_EQ(::chmod(c.name, 0444), 0);
    }
    headless::Install();
    devstreams::OpenAll();
    for (const auto& [name, stream] : all) {
      ASSERT_NE(*stream, nullptr) << name;
      EXPECT_EQ(AppendProblemRecord(*stream, 1), *stream != *c.stream) << name;
    }
    EXPECT_FALSE(AppendProblemRecord(*c.stream, 2));
    EXPECT_FALSE(devstreams::Append(*c.stream, "1 1\n 1\n"));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + c.name});
    devstreams::CloseAll();
    if (!c.folder) {
      EXPECT_EQ(Contents(c.name), "old\n");
    }
    for (const auto& [name, stream] : all)
      if (std::string(name) != c.name) ExpectTheBoard(name);
    if (!c.folder) ::chmod(c.name, 0644);
  }
}

// The grid file and the solving-order file: a write-protected one is left as
// it is; a grid is refused and told of once.
TEST_F(DevStreams, WriteProtectedGridAndOrderFilesAreLeftAlone) {
  for (const char* name : {"paternF.dat", "kaitejyun.dat"}) {
    std::ofstream(name, std::ios::binary) << "9 9\n";
    ASSERT_EQ(::chmod(name, 0444), 0);
  }
  devstreams::OpenAll();
  EXPECT_FALSE(devstreams::Append(devstreams::pattern, "1 1\n 1\n"));
  EXPECT_FALSE(devstreams::Append(devstreams::pattern, "1 1\n 2\n"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + "paternF.dat"});
  devstreams::CloseAll();
  EXPECT_EQ(Contents("paternF.dat"), "9 9\n");
  EXPECT_EQ(Contents("kaitejyun.dat"), "9 9\n");

  // Writable again, they are opened as before: the grid file appended to,
  // the solving-order file made empty.
  for (const char* name : {"paternF.dat", "kaitejyun.dat"}) ASSERT_EQ(::chmod(name, 0644), 0);
  devstreams::OpenAll();
  EXPECT_TRUE(devstreams::Append(devstreams::pattern, "1 1\n 1\n"));
  devstreams::CloseAll();
  EXPECT_EQ(Contents("paternF.dat"), "9 9\n1 1\n 1\n");
  EXPECT_EQ(Contents("kaitejyun.dat"), "");
  EXPECT_EQ(MessageTexts().size(), 1u);
}

// A stream that takes no more: the failed write is told once, nothing of it
// stays, and closed streams take nothing without a word.
TEST_F(DevStreams, FailedWritesAreToldOnceAndClosedStreamsAreQuiet) {
  EXPECT_TRUE(devstreams::Append(nullptr, "x\n"));
  EXPECT_TRUE(AppendProblemRecord(static_cast<std::FILE*>(nullptr), 1));
  EXPECT_TRUE(MessageTexts().empty());
  devstreams::pattern = std::fopen("/dev/full", "w");
  if (!devstreams::pattern) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(devstreams::Append(devstreams::pattern, "1 1\n 1\n"));
  EXPECT_FALSE(devstreams::Append(devstreams::pattern, "1 1\n 1\n"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"write error"});
}
