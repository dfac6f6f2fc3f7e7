// The symmetric generator's output for fixed seeds: every file it writes,
// its run counters, the engine state it leaves and the random source after
// it, folded into one digest per run. Guards that speed work underneath the
// removal trials changes nothing a run produces.
#include <cinttypes>
#include <cstdio>

#include "engine/solve.h"
#include "gen_support.h"
#include "generator/fastcheck.h"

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

class SymmetricDigest : public GeneratorTest, public ::testing::WithParamInterface<std::pair<GenRun, std::uint64_t>> {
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

}  // namespace
