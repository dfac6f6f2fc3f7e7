// Results, grades and answers of real puzzles at every level, recorded from
// the solver: the generators grade by these passes, so a faster pass must
// leave all three exactly as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"
#include "engine/xwing.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "support/fixture.h"
#include "solve_data.h"

namespace {

struct Expected {
  std::string puzzle;
  int result[4];
  int grade[4];
  std::string answer[4];  // "-" when unsolved
};

// Lines "<puzzle> <result> <grade> <answer>" for levels 0..3.
std::vector<Expected> ReadExpected() {
  std::vector<Expected> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/level_results.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream s(line);
    Expected e;
    s >> e.puzzle;
    for (int l = 0; l < 4; ++l) s >> e.result[l] >> e.grade[l] >> e.answer[l];
    if (s) out.push_back(e);
  }
  return out;
}

char Cell(int v) { return v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10); }

std::string Answer(int r) {
  if (r != 1) return "-";
  std::string a;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) a += Cell(aa2[x][y]);
  return a;
}

TEST(LevelResults, EveryLevelKeepsItsResultGradeAndAnswer) {
  const std::vector<Expected> all = ReadExpected();
  ASSERT_GE(all.size(), 40u);
  int grades[6] = {};
  for (const Expected& e : all) {
    for (int l = 0; l < 4; ++l) {
      solvedata::Load(e.puzzle);
      const int r = kai(l);
      EXPECT_EQ(r, e.result[l]) << "level " << l << " " << e.puzzle;
      EXPECT_EQ(kailevel, e.grade[l]) << "level " << l << " " << e.puzzle;
      EXPECT_EQ(Answer(r), e.answer[l]) << "level " << l << " " << e.puzzle;
    }
    if (e.grade[3] >= 0 && e.grade[3] <= 5) ++grades[e.grade[3]];
  }
  // The sample covers every outcome of a level-3 solve.
  for (int g = 0; g <= 5; ++g) EXPECT_GT(grades[g], 0) << "grade " << g;
}


// FNV-1a of a file's bytes, and its line count.
std::pair<unsigned long long, int> Digest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned long long h = 1469598103934665603ull;
  int lines = 0;
  char c;
  while (in.get(c)) {
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    lines += c == '\n';
  }
  return {h, lines};
}

// The debug log of grading a dozen puzzles at level 2 (every technique's
// trace lines, in order), compared as a digest of the whole log.
TEST(LevelResults, GradingWritesTheSameDebugLog) {
  std::vector<std::string> puzzles;
  {
    std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/traced_sample.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
      if (line.size() >= 81) puzzles.push_back(line.substr(0, 81));
  }
  ASSERT_EQ(puzzles.size(), 12u);
  const std::string path = fixture::TempPath("level_results_debug.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  solvedata::Load(puzzles[0]);
  for (size_t p = 0; p < puzzles.size(); ++p) {
    solvedata::Load(puzzles[p], false);
    mondain = static_cast<int>(p) + 1;
    kai(2);
  }
  trace::Close(trace::Debug);
  const auto [hash, lines] = Digest(path);
  std::remove(path.c_str());
  EXPECT_EQ(lines, 5587);
  EXPECT_EQ(hash, 10447880554018749049ull);
}

// ---- The trial search with and without the branches it leaves out ----

// Everything a level-3 solve leaves, as one text: verdict, grade, the
// cube and the values, the used tables, the placement log, the search's
// own tables and the first difference.
std::string SolveState(int result) {
  std::ostringstream o;
  o << result << ' ' << kailevel << ' ' << filledcount << ' ' << changeflag << ' ' << sumic << ' ' << havefirst
    << ' ' << wstate << ' ' << bekaix << ' ' << bekaiy << '\n';
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      o << aa2[x][y] << ':' << firstsol[x][y] << ':';
      for (int k = 0; k <= NN; ++k) o << aa[x][y][k];
      o << ' ';
    }
  o << '\n';
  for (auto* t : {boxused, colused, rowused, diagused, karaused})
    for (int u = 0; u <= NN; ++u)
      for (int v = 0; v <= NN; ++v) o << t[u][v];
  o << '\n' << SolveStepCount << ':';
  for (int i = 1; i <= SolveStepCount; ++i) o << SolveSteps[i].x << SolveSteps[i].y << SolveSteps[i].value << ' ';
  return o.str();
}

long Nodes() {
  long n = 0;
  for (int d = 0; d < kAxis * kAxis; ++d) n += kaisu[d];
  return n;
}

// Variants of a puzzle that reach the other outcomes of the search: with
// givens taken out (several solutions), with one given changed (often none
// that the driver alone can see).
enum class Variant { kAsIs, kThinned, kChanged };

std::string Vary(std::string line, Variant v) {
  if (v == Variant::kThinned) {
    int taken = 0;
    for (size_t i = 0; i < line.size() && taken < 3; ++i)
      if (line[i] != '.' && line[i] != '0') line[i] = '.', ++taken;
  } else if (v == Variant::kChanged) {
    for (char& c : line)
      if (c >= '1' && c <= '9') {
        c = c == '9' ? '1' : static_cast<char>(c + 1);
        break;
      }
  }
  return line;
}

struct Outcome {
  std::string state;
  long nodes;
};

Outcome SolveLevel3(const std::string& line, bool replay, bool fish) {
  solvedata::Load(line);
  trialreplay = replay;
  xwingc = fish ? 1 : 0;
  const int r = kai(3);
  Outcome o{SolveState(r), Nodes()};
  trialreplay = true;
  xwingc = 0;
  return o;
}

struct ReplayCase {
  const char* file;
  Variant variant;
  size_t count;  // puzzles of the file taken
  bool fish;     // the fish pass removes candidates too
  bool fewer;    // the set has dead branches that enter nodes
};

class TrialReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(TrialReplay, LeavesEveryTableAsTheFullSearch) {
  const ReplayCase& c = GetParam();
  std::vector<solvedata::Puzzle> set = solvedata::Read(c.file);
  ASSERT_FALSE(set.empty());
  if (set.size() > c.count) set.resize(c.count);
  long full = 0, replayed = 0;
  int grades[6] = {};
  for (const solvedata::Puzzle& p : set) {
    const std::string line = Vary(p.line, c.variant);
    const Outcome a = SolveLevel3(line, false, c.fish);
    const Outcome b = SolveLevel3(line, true, c.fish);
    ++grades[kailevel];
    EXPECT_EQ(a.state, b.state) << line;
    EXPECT_LE(b.nodes, a.nodes) << line;
    full += a.nodes;
    replayed += b.nodes;
  }
  // The searches did run, and the replay left branches out.
  EXPECT_GT(full, 0);
  if (c.fewer) {
    EXPECT_LT(replayed, full);
  }
  // Every case reaches the trial search's verdicts it is meant for.
  EXPECT_GT(grades[4] + grades[5], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, TrialReplay,
    ::testing::Values(ReplayCase{.file = "top1465_sample.txt", .variant = Variant::kAsIs, .count = 49, .fish = false, .fewer = true},
                      ReplayCase{.file = "hardest_sample.txt", .variant = Variant::kAsIs, .count = 47, .fish = false, .fewer = true},
                      ReplayCase{.file = "17clue_sample.txt", .variant = Variant::kAsIs, .count = 50, .fish = false, .fewer = false},
                      ReplayCase{.file = "qqwing_expert_200.txt", .variant = Variant::kAsIs, .count = 200, .fish = false, .fewer = true},
                      ReplayCase{.file = "serg_sample_100.txt", .variant = Variant::kAsIs, .count = 100, .fish = false, .fewer = true},
                      ReplayCase{.file = "tdoku_counts.txt", .variant = Variant::kAsIs, .count = 43, .fish = false, .fewer = true},
                      ReplayCase{.file = "top1465_sample.txt", .variant = Variant::kThinned, .count = 49, .fish = false, .fewer = false},
                      ReplayCase{.file = "17clue_sample.txt", .variant = Variant::kThinned, .count = 50, .fish = false, .fewer = false},
                      ReplayCase{.file = "top1465_sample.txt", .variant = Variant::kChanged, .count = 49, .fish = false, .fewer = true},
                      ReplayCase{.file = "hardest_sample.txt", .variant = Variant::kChanged, .count = 47, .fish = false, .fewer = true},
                      ReplayCase{.file = "hardest_sample.txt", .variant = Variant::kAsIs, .count = 15, .fish = true, .fewer = true}));

// ---- The givens placed in one pass ----

// Changes the first given to a value already given elsewhere in its box
// but in no row or column of it: only the box refuses it.
std::string BoxTwice(std::string line) {
  const int n = 9;
  for (int i = 0; i < n * n; ++i) {
    if (line[i] < '1' || line[i] > '9') continue;
    const int x = i % n, y = i / n, bx = x / 3 * 3, by = y / 3 * 3;
    for (int j = 0; j < n * n; ++j) {
      const int jx = j % n, jy = j / n;
      if (jx / 3 * 3 != bx || jy / 3 * 3 != by || jx == x || jy == y || line[j] < '1' || line[j] > '9') continue;
      bool lineHas = false;
      for (int k = 0; k < n; ++k) lineHas |= line[y * n + k] == line[j] || line[k * n + x] == line[j];
      if (lineHas) continue;
      line[i] = line[j];
      return line;
    }
  }
  return line;
}

enum class Givens { kAsIs, kThinned, kChanged, kBoxTwice };

struct GivensCase {
  const char* file;
  Givens givens;
  int level;
  bool refused;  // some boards hold a given their units refuse
};

class GivensAtOnce : public ::testing::TestWithParam<GivensCase> {};

TEST_P(GivensAtOnce, LeaveWhatOneChangeEachLeaves) {
  const GivensCase& c = GetParam();
  const std::vector<solvedata::Puzzle> set = solvedata::Read(c.file);
  ASSERT_FALSE(set.empty());
  int refused = 0;
  for (const solvedata::Puzzle& p : set) {
    std::string line = p.line;
    if (c.givens == Givens::kThinned) line = Vary(line, Variant::kThinned);
    if (c.givens == Givens::kChanged) line = Vary(line, Variant::kChanged);
    if (c.givens == Givens::kBoxTwice) line = BoxTwice(line);
    std::string state[2];
    for (int once = 0; once < 2; ++once) {
      solvedata::Load(line);
      givensatonce = once == 1;
      state[once] = SolveState(kai(c.level));
    }
    givensatonce = true;
    EXPECT_EQ(state[0], state[1]) << line;
    // A refused given leaves the board unsolved before the driver runs.
    const std::string unsolved = std::to_string(kKaiNotUnique) + ' ' + std::to_string(kGradeMethod1) + ' ';
    refused += state[0].rfind(unsolved, 0) == 0;
  }
  if (c.refused) {
    EXPECT_GT(refused, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, GivensAtOnce,
    ::testing::Values(GivensCase{.file = "qqwing_expert_200.txt", .givens = Givens::kAsIs, .level = 0, .refused = false},
                      GivensCase{.file = "qqwing_expert_200.txt", .givens = Givens::kAsIs, .level = 3, .refused = false},
                      GivensCase{.file = "top1465_sample.txt", .givens = Givens::kThinned, .level = 3, .refused = false},
                      GivensCase{.file = "17clue_sample.txt", .givens = Givens::kChanged, .level = 2, .refused = true},
                      GivensCase{.file = "17clue_sample.txt", .givens = Givens::kBoxTwice, .level = 0, .refused = true},
                      GivensCase{.file = "tdoku_counts.txt", .givens = Givens::kAsIs, .level = 3, .refused = false},
                      GivensCase{.file = "gecode16_sample.txt", .givens = Givens::kAsIs, .level = 2, .refused = false},
                      // Boxes wider than tall: 6, 8, 12 and 15 values.
                      GivensCase{.file = "oblong_boxes.txt", .givens = Givens::kAsIs, .level = 3, .refused = false},
                      GivensCase{.file = "oblong_boxes.txt", .givens = Givens::kChanged, .level = 2, .refused = true}));

// Puzzles with no solution that the driver alone does not find: the search
// must give no verdict and leave the board as the driver left it.
TEST(TrialReplayOutcomes, ChangedGivensReachNoSolution) {
  int none = 0;
  for (const solvedata::Puzzle& p : solvedata::Read("hardest_sample.txt")) {
    const std::string line = Vary(p.line, Variant::kChanged);
    const Outcome b = SolveLevel3(line, true, false);
    if (kailevel == 0 && b.nodes > 0) ++none;
  }
  EXPECT_GT(none, 0);
}

// Boxes raised inside dead branches ("解有り" and the driver's failures)
// are as many, and the same, as in the full search: with message boxes on,
// every branch is entered.
TEST(TrialReplayOutcomes, MessageBoxesKeepTheFullSearch) {
  std::vector<std::string> shown[2];
  int target = 0;
  ui::SetMessageBoxFn([&](const std::string& text, const std::string&, ui::Buttons) {
    shown[target].push_back(text);
    return ui::Answer::Ok;
  });
  const std::vector<solvedata::Puzzle> set = solvedata::Read("hardest_sample.txt");
  for (int replay = 0; replay < 2; ++replay)
    for (size_t i = 0; i < 5; ++i) {
      target = replay;
      solvedata::Load(set[i].line);
      trialreplay = replay == 1;
      msgflag = 1;
      kai(3);
      msgflag = 0;
      trialreplay = true;
    }
  ui::SetMessageBoxFn({});
  EXPECT_GT(shown[0].size(), 5u);  // more than one "解有り" per puzzle: the dead branches' own boxes
  EXPECT_EQ(shown[0], shown[1]);
}

// Settings under which a dead branch writes something, or could end the
// search: each keeps the full search, node counts and logs included. The
// generation log takes no lines inside a search: with it open the search is
// still guided, its lines the same.
struct FullSearchCase {
  const char* name;
  int log;         // -1 none, else the stream left open
  int depthlimit;  // trialdepthlimit
  bool full = true;
};

class TrialFullSearch : public ::testing::TestWithParam<FullSearchCase> {};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_P(TrialFullSearch, KeepsEveryLogLine) {
  const FullSearchCase& c = GetParam();
  const std::vector<solvedata::Puzzle> set = solvedata::Read("hardest_sample.txt");
  std::string got[2];
  long nodes[2] = {};
  for (int replay = 0; replay < 2; ++replay) {
    const std::string path = fixture::TempPath(std::string("trial_full_") + c.name + ".txt");
    for (size_t i = 0; i < 4; ++i) {
      solvedata::Load(set[i].line);
      if (c.log >= 0) {
        ASSERT_TRUE(trace::Open(static_cast<trace::Stream>(c.log), path, i > 0));
      }
      trialreplay = replay == 1;
      trialdepthlimit = c.depthlimit;
      got[replay] += SolveState(kai(3));
      nodes[replay] += Nodes();
      trialdepthlimit = 0;
      trialreplay = true;
      if (c.log >= 0) trace::Close(static_cast<trace::Stream>(c.log));
    }
    if (c.log >= 0) got[replay] += ReadAll(path);
    std::remove(path.c_str());
  }
  EXPECT_GT(nodes[0], 4);
  if (c.full) {
    EXPECT_EQ(nodes[1], nodes[0]);
  } else {
    EXPECT_LT(nodes[1], nodes[0]);
  }
  EXPECT_EQ(got[1], got[0]);
}

INSTANTIATE_TEST_SUITE_P(Settings, TrialFullSearch,
                         ::testing::Values(FullSearchCase{.name = "debug", .log = trace::Debug, .depthlimit = 0},
                                           FullSearchCase{.name = "gen", .log = trace::Gen, .depthlimit = 0, .full = false},
                                           FullSearchCase{.name = "depth", .log = -1, .depthlimit = 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// FNV-1a over the ints a solve leaves behind.
struct TableDigest {
  unsigned long long h = 1469598103934665603ull;
  void Int(long long v) {
    for (int i = 0; i < 8; ++i) h = (h ^ static_cast<unsigned char>(v >> (8 * i))) * 1099511628211ull;
  }
};

// Everything a solve leaves: result, grade, the cube (slots 0..NN+1, as the
// trial copies hold them), values, unit tables, counters, the placement log
// and the trial search's tables; its node counts only when traced, the one
// reader of them.
void FoldSolve(TableDigest& d, int r, bool traced) {
  d.Int(r), d.Int(kailevel), d.Int(filledcount), d.Int(changeflag), d.Int(sumic);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      d.Int(aa2[x][y]);
      for (int k = 0; k <= NN + 1; ++k) d.Int(aa[x][y][k]);
    }
  for (auto* t : {boxused, colused, rowused, diagused, karaused})
    for (int u = 0; u <= NN; ++u)
      for (int v = 0; v <= NN; ++v) d.Int(t[u][v]);
  d.Int(SolveStepCount);
  for (int i = 1; i <= SolveStepCount; ++i) d.Int(SolveSteps[i].x), d.Int(SolveSteps[i].y), d.Int(SolveSteps[i].value);
  d.Int(havefirst), d.Int(wstate), d.Int(bekaix), d.Int(bekaiy);
  if (traced)
    for (int i = 0; i < NN * NN; ++i) d.Int(kaisu[i]);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) d.Int(firstsol[x][y]);
}

struct TableRun {
  const char* set;
  size_t limit;  // first puzzles of the set
  bool traced;
  bool xwing = false;            // the fish removes candidates (xwingc 1)
  unsigned long long digest[4];  // levels 0..3, the debug log folded in when traced
};

// Recorded from the solver as it was before the candidate masks: a faster
// driver must leave every table, log record and trace line as it was.
const TableRun kTableRuns[] = {
    {.set = "top1465_sample.txt",
     .limit = 49,
     .traced = false,
     .digest = {14272109366114500932ull, 8478180258423982286ull, 6252186012527639884ull, 12072759583054712653ull}},
    {.set = "hardest_sample.txt",
     .limit = 47,
     .traced = false,
     .digest = {11123745977487209281ull, 235588217841664578ull, 17633593912453708194ull, 3368533497905076620ull}},
    {.set = "qqwing_expert_200.txt",
     .limit = 200,
     .traced = false,
     .digest = {16649546104735658599ull, 2447401616809869224ull, 8378303796678807213ull, 1276745743841925242ull}},
    {.set = "17clue_sample.txt",
     .limit = 50,
     .traced = false,
     .digest = {14978535680204001541ull, 6083619843716461003ull, 1129694546558260999ull, 16677848645238631969ull}},
    {.set = "serg_sample_100.txt",
     .limit = 100,
     .traced = false,
     .digest = {1343102721929968771ull, 12499628252417058ull, 17589838486913394915ull, 10620936422813840096ull}},
    {.set = "gecode16_sample.txt",
     .limit = 5,
     .traced = false,
     .digest = {18150647987326071646ull, 17282079134825752723ull, 5015491105571490610ull, 9936131387127402854ull}},
    {.set = "top1465_sample.txt",
     .limit = 12,
     .traced = true,
     .digest = {9355454850549230387ull, 4763836491586573228ull, 16667114479381142338ull, 6256381128720758157ull}},
    {.set = "hardest_sample.txt",
     .limit = 6,
     .traced = true,
     .digest = {6776726869569864371ull, 6597207866606922179ull, 16521788347897546329ull, 10078134127172921366ull}},
    {.set = "serg_sample_100.txt",
     .limit = 8,
     .traced = true,
     .digest = {4540243035568008660ull, 17616493880893010554ull, 1252431684095110674ull, 148265207387857396ull}},
    {.set = "gecode16_sample.txt",
     .limit = 2,
     .traced = true,
     .digest = {2244369254604757520ull, 2244369254604757520ull, 2244369254604757520ull, 2244369254604757520ull}},
    {.set = "top1465_sample.txt",
     .limit = 49,
     .traced = false,
     .xwing = true,
     .digest = {15225682645587965089ull, 15764188284016590411ull, 153830597295522145ull, 10333069221549048449ull}},
    {.set = "hardest_sample.txt",
     .limit = 12,
     .traced = true,
     .xwing = true,
     .digest = {15920355534281692125ull, 10927787627599900441ull, 13428953407513854816ull, 6616171336969677241ull}},
};

// The driver's scans of the cube, which boards of more values than the masks
// hold take, leave the same as its masks.
TEST(LevelResults, EverySolveLeavesTheSameTables) {
  struct KeepMaskSide {
    ~KeepMaskSide() { maskside = kMaskSide; }
  } keep;
  for (const int side : {kMaskSide, 0})
    for (const TableRun& run : kTableRuns) {
      maskside = side;
      std::vector<solvedata::Puzzle> puzzles = solvedata::Read(run.set);
      ASSERT_GE(puzzles.size(), run.limit) << run.set;
      puzzles.resize(run.limit);
      for (int level = 0; level < 4; ++level) {
        const std::string path = fixture::TempPath("table_digest_debug.txt");
        if (run.traced) {
          ASSERT_TRUE(trace::Open(trace::Debug, path));
        }
        TableDigest d;
        solvedata::Load(puzzles[0].line);
        xwingc = run.xwing ? 1 : 0;
        for (size_t p = 0; p < puzzles.size(); ++p) {
          solvedata::Load(puzzles[p].line, false);
          mondain = static_cast<int>(p) + 1;
          FoldSolve(d, kai(level), run.traced);
        }
        if (run.traced) {
          trace::Close(trace::Debug);
          const auto [hash, lines] = Digest(path);
          std::remove(path.c_str());
          d.Int(static_cast<long long>(hash)), d.Int(lines);
        }
        xwingc = 0;
        EXPECT_EQ(d.h, run.digest[level])
            << run.set << " first " << run.limit << (run.traced ? " traced" : "") << (run.xwing ? " fish" : "")
            << (side == 0 ? " scans" : "") << " level " << level;
      }
    }
}

}  // namespace
