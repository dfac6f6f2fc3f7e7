#include "platform/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are on disk, so line ends and sizes can be compared exactly.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The process id keeps test programs running at the same time apart. An existing folder is no
// error, so each test can call this and remove the folder when it ends.
fs::path TempDir() {
  fs::path d = fs::temp_directory_path() / ("vorlan_trace_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}
}  // namespace

TEST(Trace, ClosedStreamWritesNothingAndDoesNotEvaluateArguments) {
  trace::CloseAll();
  int evaluated = 0;
  // Counts how often a macro evaluates its argument. Had both closed streams done so, the count
  // would be 2.
  auto bump = [&] { return ++evaluated; };
  TRACE_DEBUG("value %d\n", bump());
  TRACE_GEN("value %d\n", bump());
  EXPECT_EQ(evaluated, 0);
  EXPECT_FALSE(trace::IsOpen(trace::Debug));
}

TEST(Trace, OpenStreamWritesFormattedLinesAndCloseFlushes) {
  fs::path dir = TempDir();
  fs::path log = dir / "debug_.txt";
  ASSERT_TRUE(trace::Open(trace::Debug, log.string()));
  TRACE_DEBUG("change (%2d,%2d)=%d kata=%d  blockno.=%d \n", 3, 4, 5, 0, 0);
  TRACE_DEBUG("ﾌﾞﾛｯｸ=%s\n", "+");
  trace::Close(trace::Debug);
  EXPECT_EQ(Slurp(log), "change ( 3, 4)=5 kata=0  blockno.=0 \nﾌﾞﾛｯｸ=+\n");
  // After closing, further lines go nowhere.
  TRACE_DEBUG("late\n");
  EXPECT_EQ(Slurp(log), "change ( 3, 4)=5 kata=0  blockno.=0 \nﾌﾞﾛｯｸ=+\n");
  fs::remove_all(dir);
}

TEST(Trace, OpenFailsInMissingFolder) {
  EXPECT_FALSE(trace::Open(trace::Gen, "/nonexistent-vorlan-dir/monkaichk.dat"));
  EXPECT_FALSE(trace::IsOpen(trace::Gen));
}

namespace {

// Lines of a log as a generator writes them: a fragment, then its end.
void WriteLines(int from, int to) {
  // Each line takes two writes, so the limit may be met between a line's start and its end.
  for (int i = from; i < to; ++i) {
    TRACE_DEBUG("line %03d ", i);
    TRACE_DEBUG("value=%d\n", i * 7);
  }
}

std::string Lines(int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += "line " + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + " value=" + std::to_string(i * 7) + "\n";
  return s;
}

// The whole lines of text that fit in room bytes.
std::string WholeLinesWithin(const std::string& text, size_t room) {
  // Stays one past the last line end that fits. For "ab\ncd\n" and room 5 it is 3, because the
  // second line would need 6 bytes; if not even the first line fits, the result is empty.
  size_t end = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos && nl + 1 <= room; nl = text.find('\n', nl + 1))
    end = nl + 1;
  return text.substr(0, end);
}

class TraceLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempDir();
    old_ = trace::Limit();
  }
  // The streams are closed first, since a failed ASSERT can leave one open on a file in the folder
  // removed here. The limit outlives a test, so it is put back for the next one.
  void TearDown() override {
    trace::CloseAll();
    trace::SetLimit(old_);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::uint64_t old_ = 0;
};

}  // namespace

TEST_F(TraceLimit, LogStopsAtItsLimitWithALastLineSayingSo) {
  const std::uint64_t limit = 600;
  trace::SetLimit(limit);
  const fs::path log = dir_ / "debug_.txt";
  ASSERT_TRUE(trace::Open(trace::Debug, log.string()));
  WriteLines(0, 200);
  trace::Flush(trace::Debug);
  // Read while the stream is still open, to show that the cut line is written when the limit is
  // met and not at the close.
  const std::string cutAt = Slurp(log);
  // Lines after the cut go nowhere, while the stream is not closed.
  WriteLines(200, 400);
  trace::Close(trace::Debug);
  const std::string text = Slurp(log);
  EXPECT_EQ(text, cutAt);
  EXPECT_LE(text.size(), limit);
  const std::string cut = trace::CutLine(limit);
  // Besides the cut line, one byte is kept free for the newline that ends a broken line before it.
  const std::string kept = WholeLinesWithin(Lines(0, 200), limit - cut.size() - 1);
  // Guards against a log cut far too early, which the size check above would let pass.
  EXPECT_GT(kept.size(), limit / 2);
  EXPECT_EQ(text, kept + cut);
}

namespace {
// A line or fragment to either stream; counts the formatting it took.
int formatted = 0;
int Counted(int v) {
  ++formatted;
  return v;
}
void Put(trace::Stream s, const std::string& text) {
  if (s == trace::Debug) TRACE_DEBUG("%s%.0d", text.c_str(), Counted(0));
  else TRACE_GEN("%s%.0d", text.c_str(), Counted(0));
}
}  // namespace

// A stream whose log is cut counts as closed from the cut on, so that the
// paths that leave out what nobody reads take over: nothing more is
// formatted or written, and the cut line stands once, last. Under the limit
// it stays open and takes every line.
TEST_F(TraceLimit, CutLogCountsAsClosedFromTheCutOn) {
  const std::uint64_t limit = 600;
  trace::SetLimit(limit);
  const std::string cut = trace::CutLine(limit);
  const std::string lines = Lines(0, 200);
  const std::string kept = WholeLinesWithin(lines, limit - cut.size() - 1);
  for (trace::Stream s : {trace::Debug, trace::Gen}) {
    SCOPED_TRACE(s);
    const fs::path log = dir_ / (s == trace::Debug ? "debug_.txt" : "monkaichk.dat");
    ASSERT_TRUE(trace::Open(s, log.string()));
    Put(s, Lines(0, 5));
    trace::Flush(s);
    EXPECT_TRUE(trace::IsOpen(s));
    EXPECT_EQ(Slurp(log), Lines(0, 5));
    Put(s, lines.substr(Lines(0, 5).size()));
    trace::Flush(s);
    EXPECT_FALSE(trace::IsOpen(s));
    EXPECT_EQ(Slurp(log), kept + cut);
    formatted = 0;
    Put(s, "after the cut\n");
    EXPECT_EQ(formatted, 0);
    trace::Close(s);
    EXPECT_FALSE(trace::IsOpen(s));
    EXPECT_EQ(Slurp(log), kept + cut);
    // Appended to, the cut log is closed from the start and stays as it is.
    ASSERT_TRUE(trace::Open(s, log.string(), true));
    EXPECT_FALSE(trace::IsOpen(s));
    Put(s, "appended\n");
    trace::Close(s);
    EXPECT_EQ(Slurp(log), kept + cut);
    // Opened afresh it takes lines again.
    ASSERT_TRUE(trace::Open(s, log.string()));
    EXPECT_TRUE(trace::IsOpen(s));
    Put(s, "again\n");
    trace::Close(s);
    EXPECT_EQ(Slurp(log), "again\n");
  }
}

TEST_F(TraceLimit, LogsUnderTheLimitAndOddSizes) {
  // The cut line depends on the limit. The cases that expect one all use 1000, so one string
  // serves them.
  const std::string cut = trace::CutLine(1000);
  struct Case {
    std::uint64_t limit;
    std::string written;  // what the program writes
    std::string file;     // what the file holds after
  };
  const std::string big(3000, 'x');
  const Case cases[] = {
      {.limit = 1 << 20, .written = Lines(0, 50), .file = Lines(0, 50)},
      // A line longer than the room: nothing of it.
      {.limit = 1000, .written = "first\n" + big + "\n", .file = "first\n" + cut},
      // A log cut in the middle of a line gets the line end first.
      {.limit = 1000, .written = "no end " + big, .file = cut},
      {.limit = 1000, .written = std::string(1000 - cut.size() - 1, 'y'), .file = std::string(1000 - cut.size() - 1, 'y')},
      {.limit = 1000, .written = std::string(1000 - cut.size(), 'y'), .file = cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    trace::SetLimit(c.limit);
    const fs::path log = dir_ / "monkaichk.dat";
    // The same path is opened for each case, and the expected contents hold nothing of the case
    // before.
    ASSERT_TRUE(trace::Open(trace::Gen, log.string()));
    // The text goes out in a single call, so the limit has to judge it as one piece, unlike the
    // fragments of WriteLines.
    TRACE_GEN("%s", c.written.c_str());
    trace::Close(trace::Gen);
    EXPECT_EQ(Slurp(log), c.file);
  }
}

TEST_F(TraceLimit, FragmentWrittenBeforeTheCutEndsItsLine) {
  trace::SetLimit(1000);
  const fs::path log = dir_ / "debug_.txt";
  ASSERT_TRUE(trace::Open(trace::Debug, log.string()));
  TRACE_DEBUG("start of a line ");
  // The flush puts the fragment in the file before the long piece comes. It can no longer be
  // dropped, so a newline has to separate it from the cut line.
  trace::Flush(trace::Debug);
  TRACE_DEBUG("%s\n", std::string(2000, 'z').c_str());
  trace::Close(trace::Debug);
  EXPECT_EQ(Slurp(log), "start of a line \n" + trace::CutLine(1000));
}

TEST_F(TraceLimit, AppendedLogCountsWhatItHeldAndOneCutBeforeTakesNothing) {
  const std::uint64_t limit = 500;
  trace::SetLimit(limit);
  const fs::path log = dir_ / "yamanobori.dat";
  // The temporary stream closes at the end of this statement, so the ten lines are on disk before
  // OpenLog appends to them. Their 178 bytes count towards the limit of 500.
  std::ofstream(log, std::ios::binary) << Lines(0, 10);
  std::FILE* f = trace::OpenLog(log.string(), true);
  ASSERT_NE(f, nullptr);
  const std::string more = Lines(10, 100);
  std::fputs(more.c_str(), f);
  // The close hands on what is still buffered, and must succeed even though part of the text was
  // dropped at the limit.
  ASSERT_EQ(std::fclose(f), 0);
  const std::string cut = trace::CutLine(limit);
  const std::string once = WholeLinesWithin(Lines(0, 100), limit - cut.size() - 1) + cut;
  EXPECT_EQ(Slurp(log), once);
  // A later start appends to it: the cut log stays as it is.
  f = trace::OpenLog(log.string(), true);
  ASSERT_NE(f, nullptr);
  std::fputs(more.c_str(), f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(Slurp(log), once);
  // Opened afresh it starts again.
  f = trace::OpenLog(log.string(), false);
  ASSERT_NE(f, nullptr);
  std::fputs("again\n", f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(Slurp(log), "again\n");
}

TEST_F(TraceLimit, ProfileSetsTheLimitInMegabytes) {
  struct Case {
    const char* value;  // nullptr: not in the profile
    std::uint64_t bytes;
  };
  // Zero and negative values give the same 256 megabytes as a missing entry. 4096 megabytes are
  // 2^32 bytes, one more than 32 bits can hold, hence the ull constants.
  const Case cases[] = {
      {.value = nullptr, .bytes = 256ull << 20},
      {.value = "1", .bytes = 1ull << 20},
      {.value = "4096", .bytes = 4096ull << 20},
      {.value = "0", .bytes = 256ull << 20},
      {.value = "-3", .bytes = 256ull << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    headless::Install();
    if (c.value) headless::Profile()[trace::kLimitSection][trace::kLimitKey] = c.value;
    EXPECT_EQ(trace::ProfileLimit(), c.bytes);
  }
}

// Records appended to a held log (the generators' try logs) land in whole lines
// until the cut, and appends after it still succeed.
TEST_F(TraceLimit, WholeRecordsAppendedToAHeldLogStopAtTheCut) {
  const std::uint64_t limit = 700;
  trace::SetLimit(limit);
  const fs::path log = dir_ / "tries.dat";
  std::FILE* f = trace::OpenLog(log.string(), true);
  ASSERT_NE(f, nullptr);
  std::string records;
  // The forty records come to 990 bytes, well past the limit of 700. The expected text is counted
  // in lines and not in records, so the last record may be kept in part.
  for (int i = 0; i < 40; ++i) {
    const std::string rec = "sudokuK\n3 3\n1 2 3\n" + std::to_string(i) + " 0 0\n";
    records += rec;
    EXPECT_TRUE(safefile::AppendWhole(f, rec)) << i;
  }
  std::fclose(f);
  const std::string cut = trace::CutLine(limit);
  EXPECT_EQ(Slurp(log), WholeLinesWithin(records, limit - cut.size() - 1) + cut);
}

// A write-protected log is left as it is, for root too, by every way of
// opening it; a failed open of a run's log is told once, and again after an
// open of it has worked.
TEST(Trace, WriteProtectedLogIsLeftAloneAndAFailedOpenIsToldOnce) {
  headless::Install();
  fs::path dir = TempDir();
  const fs::path log = dir / "yamanobori.dat";
  { std::ofstream(log, std::ios::binary) << "old\n"; }
  fs::permissions(log, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  EXPECT_EQ(trace::OpenLog(log.string(), true), nullptr);
  EXPECT_EQ(trace::OpenLog(log.string(), false), nullptr);
  EXPECT_FALSE(trace::Open(trace::Debug, log.string()));
  EXPECT_FALSE(trace::IsOpen(trace::Debug));
  EXPECT_EQ(trace::OpenLogOrSay(log.string()), nullptr);
  EXPECT_EQ(trace::OpenLogOrSay(log.string()), nullptr);
  EXPECT_EQ(Slurp(log), "old\n");
  const std::string told = "can not open the File! File neme=" + log.string();
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, told);

  fs::permissions(log, fs::perms::owner_write, fs::perm_options::add);
  std::FILE* f = trace::OpenLogOrSay(log.string());
  ASSERT_NE(f, nullptr);
  std::fputs("new\n", f);
  std::fclose(f);
  EXPECT_EQ(Slurp(log), "old\nnew\n");
  EXPECT_EQ(headless::Messages().size(), 1u);

  // A log in a missing folder: told again, once.
  const std::string missing = (dir / "gone" / "yamanobori.dat").string();
  EXPECT_EQ(trace::OpenLogOrSay(missing), nullptr);
  EXPECT_EQ(trace::OpenLogOrSay(missing), nullptr);
  ASSERT_EQ(headless::Messages().size(), 2u);
  EXPECT_EQ(headless::Messages()[1].text, "can not open the File! File neme=" + missing);
  fs::remove_all(dir);
}
