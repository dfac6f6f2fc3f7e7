// The symmetric generator's output for fixed seeds: every file it writes,
// its run counters, the engine state it leaves and the random source after
// it, folded into one digest per run. Guards that speed work underneath the
// removal trials changes nothing a run produces.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/solve.h"
#include "gen_support.h"
#include "generator/fastcheck.h"
#include "platform/trace.h"

using namespace gentest;

namespace {

struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    Int(static_cast<long long>(s.size()));
  }
  void Int(long long v) {
    for (int i = 0; i < 8; ++i) h = (h ^ static_cast<unsigned char>(v >> (8 * i))) * 1099511628211ull;
  }
};

struct GenRun {
  int type, level;
  unsigned seed;
};

class DigestRun : public GeneratorTest {
 protected:
  // One run of the generator on a plain 9x9 board; the digest of all it left.
  std::uint64_t RunOnce(const GenRun& r, bool logs = true) {
    if (logs) devstreams::OpenAll();
    LoadTemplate(' ');
    std::srand(r.seed);
    batchc = 1;
    const int made = OnMonsaku4sn(r.type, r.level);
    batchc = 0;
    if (logs) devstreams::CloseAll();
    Digest d;
    d.Int(made);
    const char* const files[] = {"sakuHardn3.dat", "sakuHard23.dat", "sudokmid.dat", "sudokeas.dat", "sudokhad.dat",
                                 "paternF.dat"};
    d.Int(lastrun.attempts), d.Int(lastrun.best), d.Int(lastrun.kept);
    d.Int(lastrun.wroteMiddle), d.Int(lastrun.wroteEasy);
    for (const char* name : files) {
      d.Bytes(Slurp(Path(name)));
      std::remove(Path(name).c_str());  // the next run starts without them
    }
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        d.Int(sban[x][y]), d.Int(aa2[x][y]), d.Int(aakai2[x][y]);
        for (int k = 0; k <= 9; ++k) d.Int(aa[x][y][k]);
      }
    d.Int(kaiumu), d.Int(kailevel), d.Int(SolveStepCount), d.Int(filledcount);
    for (int i = 1; i <= SolveStepCount; ++i)
      d.Int(SolveSteps[i].x * 10000 + SolveSteps[i].y * 100 + SolveSteps[i].value);
    d.Int(std::rand());
    EXPECT_TRUE(headless::Messages().empty());
    return d.h;
  }
};

class SymmetricDigest : public DigestRun, public ::testing::WithParamInterface<std::pair<GenRun, std::uint64_t>> {};

TEST_P(SymmetricDigest, RunLeavesTheSameFilesCountersAndState) {
  const auto& [run, expected] = GetParam();
  const std::uint64_t got = RunOnce(run);
  EXPECT_EQ(got, expected) << "type " << run.type << " level " << run.level << " seed " << run.seed << ": 0x"
                           << std::hex << got;
}

// Without the logs the removal trials take their shortcuts: the fast
// removal test, and the trial search leaving out branches without a
// solution. Each alone and both give the run of the full engine.
TEST_P(SymmetricDigest, ShortcutsLeaveWhatTheFullEngineLeaves) {
  const GenRun& run = GetParam().first;
  std::uint64_t got[2][2];
  for (int fast = 0; fast < 2; ++fast)
    for (int replay = 0; replay < 2; ++replay) {
      fastcheck::enabled = fast == 1;
      trialreplay = replay == 1;
      got[fast][replay] = RunOnce(run, false);
    }
  fastcheck::enabled = true;
  trialreplay = true;
  EXPECT_EQ(got[0][1], got[0][0]) << "type " << run.type << " level " << run.level << " seed " << run.seed;
  EXPECT_EQ(got[1][0], got[0][0]) << "type " << run.type << " level " << run.level << " seed " << run.seed;
  EXPECT_EQ(got[1][1], got[0][0]) << "type " << run.type << " level " << run.level << " seed " << run.seed;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SymmetricDigest,
    ::testing::Values(
        std::make_pair(GenRun{2, 0, 1}, 0x7667c528554969ecull), std::make_pair(GenRun{2, 0, 77}, 0x23b45313479339f6ull),
        std::make_pair(GenRun{2, 1, 2}, 0xf6ef64ffbc7e5192ull), std::make_pair(GenRun{2, 1, 78}, 0x4665680183b8b1cfull),
        std::make_pair(GenRun{2, 2, 3}, 0x12c60ad5cf8fcaf3ull), std::make_pair(GenRun{2, 2, 79}, 0x58f34696e0ea1cd0ull),
        std::make_pair(GenRun{2, 3, 4}, 0x79f2e2ca902dd86bull), std::make_pair(GenRun{2, 3, 80}, 0xcce837da96a8619bull),
        std::make_pair(GenRun{3, 1, 5}, 0xd3c216ddeb4f1c4full), std::make_pair(GenRun{4, 2, 6}, 0x5ba4d3cd32b64819ull),
        std::make_pair(GenRun{5, 3, 7}, 0xc5be46e64853c0d1ull), std::make_pair(GenRun{4, 0, 8}, 0xf96b3ab817543af3ull)),
    [](const auto& info) {
      const GenRun& r = info.param.first;
      return "type" + std::to_string(r.type) + "_level" + std::to_string(r.level) + "_seed" + std::to_string(r.seed);
    });


// The developer logs held to a limit, as the developer edition opens them.
class SymmetricLogs : public DigestRun {
 protected:
  void TearDown() override {
    trace::CloseAll();
    trace::SetLimit(oldLimit_);
    DigestRun::TearDown();
  }
  // One run with the streams open (limit in bytes); what each log holds after.
  std::uint64_t RunLogged(const GenRun& r, bool debug, std::uint64_t limit, std::string* debugLog,
                          std::string* genLog) {
    trace::SetLimit(limit);
    if (debug) {
      EXPECT_TRUE(trace::Open(trace::Debug, Path("debug_.txt")));
    }
    EXPECT_TRUE(trace::Open(trace::Gen, Path("monkaichk.dat")));
    const std::uint64_t h = RunOnce(r);
    trace::CloseAll();
    *debugLog = debug ? Slurp(Path("debug_.txt")) : "";
    *genLog = Slurp(Path("monkaichk.dat"));
    return h;
  }
  // The whole lines of text within the room of a log of the limit, and the cut line.
  static std::string CutAt(const std::string& text, std::uint64_t limit) {
    const std::string cut = trace::CutLine(limit);
    size_t end = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos && nl + 1 <= limit - cut.size() - 1;
         nl = text.find('\n', nl + 1))
      end = nl + 1;
    return text.substr(0, end) + cut;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::uint64_t oldLimit_ = trace::Limit();
};

// While the generation log takes lines every removal test goes through the
// engine and writes its lines there; once the log is cut at its limit the
// fast test decides the rest, and nothing more is written. The log holds, up
// to the cut, what the uncut log holds, and the run leaves what it leaves
// with the logs closed.
TEST_F(SymmetricLogs, LogCutAtItsLimitHandsTheRemovalTestsToTheFastTest) {
  for (const GenRun& run : {GenRun{2, 0, 1}, GenRun{2, 3, 4}}) {
    SCOPED_TRACE("level " + std::to_string(run.level));
    const std::uint64_t closed = RunOnce(run);
    const int tests = lastrun.fastTests;
    EXPECT_EQ(lastrun.engineTests, 0);
    ASSERT_GT(tests, 0);

    std::string debug, full, cut;
    EXPECT_EQ(RunLogged(run, false, 1ull << 30, &debug, &full), closed);
    EXPECT_EQ(lastrun.engineTests, tests);
    EXPECT_EQ(lastrun.fastTests, 0);
    // Every test's solve left its lines: the givens and the values it placed.
    EXPECT_GE(Count(full, "kai()前"), tests);

    const std::uint64_t limit = 64 << 10;
    EXPECT_EQ(RunLogged(run, false, limit, &debug, &cut), closed);
    EXPECT_EQ(cut, CutAt(full, limit));
    EXPECT_GT(lastrun.engineTests, 0);
    EXPECT_GT(lastrun.fastTests, tests / 2);
    EXPECT_EQ(lastrun.engineTests + lastrun.fastTests, tests);
  }
}

// Both logs open, as at the developer edition's start: the fast test takes
// over once both are cut; each log holds what a larger limit's log holds up
// to its cut, its cut line once and nothing after.
TEST_F(SymmetricLogs, BothLogsCutLeaveTheRunAsWithTheLogsClosed) {
  const GenRun run{2, 0, 77};
  const std::uint64_t closed = RunOnce(run);
  const int tests = lastrun.fastTests;
  std::string debugSmall, genSmall, debugLarge, genLarge;
  const std::uint64_t small = 32 << 10, large = 256 << 10;
  EXPECT_EQ(RunLogged(run, true, large, &debugLarge, &genLarge), closed);
  EXPECT_EQ(RunLogged(run, true, small, &debugSmall, &genSmall), closed);
  EXPECT_GT(lastrun.engineTests, 0);
  EXPECT_GT(lastrun.fastTests, tests / 2);
  EXPECT_EQ(lastrun.engineTests + lastrun.fastTests, tests);
  EXPECT_EQ(debugSmall, CutAt(debugLarge, small));
  EXPECT_EQ(genSmall, CutAt(genLarge, small));
  EXPECT_EQ(Count(debugSmall, trace::CutLine(small)), 1);
  EXPECT_EQ(Count(genSmall, trace::CutLine(small)), 1);
}

}  // namespace
