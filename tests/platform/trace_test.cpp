#include "platform/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path TempDir() {
  fs::path d = fs::temp_directory_path() / ("vorlan_trace_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}
}  // namespace

TEST(Trace, ClosedStreamWritesNothingAndDoesNotEvaluateArguments) {
  trace::CloseAll();
  int evaluated = 0;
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
