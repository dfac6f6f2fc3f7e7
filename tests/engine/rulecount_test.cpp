// The rule counter of single grids against the brute-force counter, and the
// trial search it guides against the full search: every table, log line and
// verdict the same.
#include "engine/rulecount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cage_puzzles.h"
#include "engine/solve.h"
#include "files/solve_entry.h"
#include "generator/gen_support.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "support/brute.h"

namespace {

// Generated boards of every kind with marks, blocks, colours, cages, even
// cells and diagonals: as the generator made them, and thinned while a
// level-3 solve finds them unique.
std::string Generated() { return std::string(VORLAN_TEST_DATA) + "/solve/variant_generated.dat"; }
std::string Sample() { return std::string(VORLAN_TEST_DATA) + "/solve/variant_sample.dat"; }

class RuleCount : public gentest::GeneratorTest {
 protected:
  int OpenSample(const std::string& path = Sample()) {
    EXPECT_TRUE(ReadCollectionFile(path, false, 2));
    return coll.moncount;
  }
  static void Visit(int p) {
    mondain = p;
    FileIn(2);
  }
  // The givens of the loaded board as the solve places them (none on killer
  // boards), by cell.
  static std::vector<int> Givens() {
    std::vector<int> g(NN * NN, 0);
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) g[(y - 1) * NN + x - 1] = vflags.groupc == 2 ? 0 : std::max(sban[x][y], 0);
    return g;
  }
};

// The board with the first `take` givens emptied, or its first given moved
// on by one (a board that often has no solution left).
std::vector<int> Vary(std::vector<int> g, int variant, int n) {
  int taken = 0;
  for (int& v : g) {
    if (v == 0) continue;
    if (variant == 1 && taken < 6) v = 0, ++taken;
    if (variant == 2) {
      v = v % n + 1;
      break;
    }
  }
  return g;
}

void ExpectSameCount(const rulecount::Model& m, const std::vector<int>& givens, brute::Spec spec, const std::string& what) {
  rulecount::Counter c(&m);
  c.limit = 2;
  c.Count(givens);
  ASSERT_FALSE(c.gaveup) << what;
  spec.givens = givens;
  const brute::Result b = brute::Count(spec, 2);
  EXPECT_EQ(c.found, b.count) << what;
  for (const auto& s : c.solutions) {
    const std::vector<int> values(s.begin(), s.end());
    EXPECT_TRUE(rulecount::Keeps(m, values)) << what;
    EXPECT_TRUE(brute::Valid(spec, values)) << what;
  }
}

TEST_F(RuleCount, CountsAsTheBruteCounterOnEveryKind) {
  const int count = OpenSample(Generated());
  ASSERT_GE(count, 30);
  int outcomes[3] = {}, kinds = 0;
  for (int p = 1; p <= count; ++p) {
    Visit(p);
    rulecount::Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m)) << p;
    const brute::Spec spec = gentest::SpecOfBoard();
    // Plain backtracking takes minutes over boards without boxes or blocks
    // (marks only), over joint marks and over thinned blocks: the full
    // search checks those in the next test.
    if ((!BoxesAreUnits() && vflags.groupc != 1) || vflags.jointc == 1) continue;
    ++kinds;
    for (int variant = 0; variant < 3; ++variant) {
      if (variant == 1 && vflags.groupc == 1) continue;
      const std::vector<int> g = Vary(Givens(), variant, NN);
      ExpectSameCount(m, g, spec, "problem " + std::to_string(p) + " variant " + std::to_string(variant));
      rulecount::Counter c(&m);
      c.Count(g);
      ++outcomes[c.found];
    }
  }
  // Boards of five kinds, with none, one and several solutions.
  EXPECT_GE(kinds, 15);
  for (int o = 0; o < 3; ++o) EXPECT_GT(outcomes[o], 0) << o;
}

// The thinned boards, which plain backtracking takes too long over: the one
// solution the full search finds.
TEST_F(RuleCount, FindsTheFullSearchsAnswerOnThinnedBoards) {
  const int count = OpenSample();
  ASSERT_GE(count, 30);
  for (int p = 1; p <= count; ++p) {
    Visit(p);
    rulecount::Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m)) << p;
    rulecount::Counter c(&m);
    c.Count(Givens());
    trialreplay = false;
    batchc = 1;
    SolveLoadedBoard(3, false);
    batchc = 0;
    trialreplay = true;
    ASSERT_EQ(kaiumu, 1) << p;
    ASSERT_EQ(c.found, 1) << p;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) EXPECT_EQ(c.solutions[0][(y - 1) * NN + x - 1], aa[x][y][0]) << p;
  }
}

TEST_F(RuleCount, CountsCagesAsTheBruteCounter) {
  struct Set {
    const char* file;
    int groupc;
    size_t take;
  };
  for (const Set& set : {Set{"killer_cages.txt", 2, 3}, Set{"keen_cages.txt", 3, 20}}) {
    std::vector<cagepuzzles::Puzzle> all = cagepuzzles::Load(set.file);
    ASSERT_GE(all.size(), set.take);
    all.resize(set.take);
    for (const cagepuzzles::Puzzle& p : all) {
      for (const bool ops : {true, false}) {
        if (!ops && set.groupc == 2) continue;  // killer cages have none
        cagepuzzles::SetUp(p, set.groupc, ops);
        rulecount::Model m;
        ASSERT_TRUE(rulecount::BuildModel(&m));
        std::vector<int> g(p.n * p.n, 0);
        ExpectSameCount(m, g, cagepuzzles::Spec(p, set.groupc, ops), std::string(set.file) + (ops ? "" : " no operators"));
        // A wrong value in the first cell leaves none that keep it.
        g[0] = p.solution[0] % p.n + 1;
        ExpectSameCount(m, g, cagepuzzles::Spec(p, set.groupc, ops), std::string(set.file) + " wrong first cell");
      }
    }
  }
}

// FNV-1a over everything a solve leaves.
struct Digest {
  unsigned long long h = 1469598103934665603ull;
  void Int(long long v) {
    for (int i = 0; i < 8; ++i) h = (h ^ static_cast<unsigned char>(v >> (8 * i))) * 1099511628211ull;
  }
  void Text(const std::string& s) {
    for (char c : s) Int(static_cast<unsigned char>(c));
  }
};

long Nodes() {
  long n = 0;
  for (int d = 0; d < kAxis * kAxis; ++d) n += kaisu[d];
  return n;
}

void FoldSolve(Digest& d, bool traced) {
  d.Int(kaiumu), d.Int(kailevel), d.Int(filledcount), d.Int(changeflag), d.Int(sumic);
  // What a solve writes: the cube's slots 0..NN, the first solution when it
  // found one.
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      d.Int(aa2[x][y]), d.Int(havefirst == 1 ? firstsol[x][y] : 0);
      for (int k = 0; k <= NN; ++k) d.Int(aa[x][y][k]);
    }
  for (auto* t : {boxused, colused, rowused, diagused, karaused})
    for (int u = 0; u <= (vflags.groupc == 1 ? std::max(NN, groupn) : NN) && u < kUnits; ++u)
      for (int v = 0; v <= NN; ++v) d.Int(t[u][v]);
  if (vflags.groupc >= 2)
    for (int g = 1; g <= groupn && g < kMaxGroups; ++g) d.Int(cagefinished[g]);
  d.Int(SolveStepCount);
  for (int i = 1; i <= SolveStepCount; ++i) d.Int(SolveSteps[i].x), d.Int(SolveSteps[i].y), d.Int(SolveSteps[i].value);
  d.Int(havefirst), d.Int(wstate), d.Int(bekaix), d.Int(bekaiy);
  if (traced)
    for (int i = 0; i < NN * NN; ++i) d.Int(kaisu[i]);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every board of the sample at every level, with the guide and without,
// untraced and with the debug log open: the same digest of every table,
// and the same log.
TEST_F(RuleCount, GuidedSearchLeavesEveryTableAsTheFullSearch) {
  const int count = OpenSample();
  long nodes[2] = {};
  int trial = 0;
  for (const int calls : {32, 0})
  for (const bool traced : {false, true})
    for (int level = 0; level < 4; ++level) {
      if (traced && calls == 0) continue;
      unsigned long long digest[2];
      for (int guided = 0; guided < 2; ++guided) {
        Digest d;
        const std::string path = Path("rule_guide_debug.txt");
        if (traced) {
          ASSERT_TRUE(trace::Open(trace::Debug, path));
        }
        // The traced runs take the boards decided with few nodes.
        for (int p = 1; p <= count; ++p) {
          if (traced && level == 3 && p % 4 != 0) continue;
          // Both passes solve each board from the same state.
          ResetSolve();
          ruleguidecalls = calls;
          Visit(p);
          trialreplay = guided == 1;
          batchc = 1;
          SolveLoadedBoard(level, false);
          batchc = 0;
          trialreplay = true;
          FoldSolve(d, traced);
          if (level == 3 && !traced) nodes[guided] += Nodes(), trial += guided == 1 && kailevel >= kGradeUniqueByTrial;
        }
        if (traced) {
          trace::Close(trace::Debug);
          d.Text(ReadAll(path));
          std::remove(path.c_str());
        }
        digest[guided] = d.h;
      }
      EXPECT_EQ(digest[0], digest[1]) << "level " << level << (traced ? " traced" : "") << " after " << calls;
    }
  // The searches ran, and the guide left branches out.
  EXPECT_GT(trial, 20);
  EXPECT_LT(nodes[1], nodes[0]);
}

// Killer and arithmetic cages (sgt-puzzles), whose driver clears changeflag:
// the same tables as the full search at level 3, the counter started at once
// (their searches are short).
TEST_F(RuleCount, GuidedSearchOnCagesLeavesEveryTableAsTheFullSearch) {
  long nodes[2] = {};
  for (const auto& [file, groupc] : {std::pair{"killer_cages.txt", 2}, std::pair{"keen_cages.txt", 3}}) {
    std::vector<cagepuzzles::Puzzle> all = cagepuzzles::Load(file);
    all.resize(std::min<size_t>(all.size(), 60));
    unsigned long long digest[2];
    for (int guided = 0; guided < 2; ++guided) {
      Digest d;
      for (const cagepuzzles::Puzzle& p : all) {
        cagepuzzles::SetUp(p, groupc);
        ResetSolve();
        ruleguidecalls = 0;
        trialreplay = guided == 1;
        kaiumu = kai(3);
        trialreplay = true;
        FoldSolve(d, false);
        nodes[guided] += Nodes();
      }
      digest[guided] = d.h;
    }
    EXPECT_EQ(digest[0], digest[1]) << file;
  }
  EXPECT_LT(nodes[1], nodes[0]);
}

// Message boxes raised inside dead branches stay as many as in the full
// search: with them on, every branch is entered.
TEST_F(RuleCount, MessageBoxesKeepTheFullSearch) {
  std::vector<std::string> shown[2];
  int target = 0;
  ui::SetMessageBoxFn([&](const std::string& text, const std::string&, ui::Buttons) {
    shown[target].push_back(text);
    return ui::Answer::Ok;
  });
  OpenSample();
  for (int guided = 0; guided < 2; ++guided)
    for (int p = 1; p <= 3; ++p) {
      target = guided;
      Visit(p);
      trialreplay = guided == 1;
      msgflag = 1;
      kai(3);
      msgflag = 0;
      trialreplay = true;
    }
  ui::SetMessageBoxFn({});
  EXPECT_GT(shown[0].size(), 3u);
  EXPECT_EQ(shown[0], shown[1]);
}

// Empty templates as the template commands make them: several solutions,
// as the rule counter finds (the even-cell template, all cells odd, has
// none).
TEST_F(RuleCount, EmptyTemplatesHaveSeveralSolutions) {
  for (const char letter : {' ', 't', 'r', 'm'}) {
    LoadTemplate(letter);
    batchc = 1;
    SolveLoadedBoard(3, false);
    batchc = 0;
    EXPECT_EQ(kaiumu, 0) << "'" << letter << "'";
    EXPECT_EQ(kailevel, kGradeSeveral) << "'" << letter << "'";
    rulecount::Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m));
    rulecount::Counter c(&m);
    c.Count(std::vector<int>(NN * NN, 0));
    EXPECT_EQ(c.found, 2) << "'" << letter << "'";
  }
}

// Blocks that are not nine blocks of nine cells cannot hold the values:
// no solution, at every level, before any search.
TEST_F(RuleCount, BlocksThatCannotHoldTheValuesHaveNoSolution) {
  // An irregular-block record of a region map: no givens, the walls below,
  // then the walls to the right, the board's edge a wall.
  auto record = [](const std::vector<std::string>& map) {
    std::string s = "sudokum 001\n9 9\n";
    for (int y = 0; y < 9; ++y) s += "0 0 0 0 0 0 0 0 0\n";
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) s += y == 8 || map[y][x] != map[y + 1][x] ? " 1 " : " 0 ";
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) s += x == 8 || map[y][x] != map[y][x + 1] ? " 1 " : " 0 ";
      s += "\n";
    }
    return s;
  };
  std::vector<std::string> merged = TemplateMap('m');
  ASSERT_EQ(merged.size(), 9u);
  for (std::string& row : merged)
    for (char& c : row)
      if (c == '2') c = '1';
  const std::vector<std::string> one(9, std::string(9, 'a'));
  for (const auto& map : {one, merged}) {
    LoadText(record(map));
    ASSERT_NE(groupn, 9);
    rulecount::Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m));
    rulecount::Counter c(&m);
    c.Count(std::vector<int>(81, 0));
    EXPECT_EQ(c.found, 0);
    for (int level = 0; level < 4; ++level) {
      std::fill(std::begin(kaisu), std::end(kaisu), 0);
      batchc = 1;
      SolveLoadedBoard(level, false);
      batchc = 0;
      // What a contradiction among the givens leaves: no verdict of a search.
      EXPECT_EQ(kaiumu, 0) << level;
      EXPECT_EQ(kailevel, kGradeMethod1) << level;
      EXPECT_EQ(Nodes(), 0) << level;
    }
  }
}

}  // namespace
