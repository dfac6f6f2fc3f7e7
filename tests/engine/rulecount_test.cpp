// The rule counter of single grids against the brute-force counter, and the
// trial search it guides against the full search: every table, log line and
// verdict the same.
#include "engine/rulecount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cage_puzzles.h"
#include "count_support.h"
#include "engine/rulechk.h"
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
  static std::vector<int> Givens() { return counttest::Givens(); }
};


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
      const std::vector<int> g = counttest::Vary(Givens(), variant, NN);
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

// Killer boards of random cages over a random full board, 6 x 6 and 9 x 9,
// some values placed (now and then a wrong one): the sums the cages imply
// for rows, columns, boxes and their rectangles hold on the full board, and
// the counter finds as many solutions as the brute counter.
TEST_F(RuleCount, ImpliedCageSumsKeepEverySolution) {
  std::mt19937 rng(20270105);
  int implied = 0;
  for (int round = 0; round < 40; ++round) {
    const int n = round % 2 ? 9 : 6, bw = 3, bh = n == 9 ? 3 : 2;
    cagepuzzles::Puzzle p;
    p.n = n;
    p.solution = brute::CountShuffled(brute::Standard(n, bw, bh), rng(), 1).first;
    ASSERT_EQ(static_cast<int>(p.solution.size()), n * n);
    // Neighbouring cages merged while their values differ, up to 5 cells.
    std::vector<int> cage(n * n);
    for (int c = 0; c < n * n; ++c) cage[c] = c;
    for (int t = 0; t < n * n * 3; ++t) {
      const int c = static_cast<int>(rng() % (n * n));
      const int o = rng() % 2 ? (c % n < n - 1 ? c + 1 : c) : (c / n < n - 1 ? c + n : c);
      if (cage[o] == cage[c]) continue;
      std::vector<int> a, b;
      for (int i = 0; i < n * n; ++i)
        if (cage[i] == cage[c]) a.push_back(i);
        else if (cage[i] == cage[o]) b.push_back(i);
      if (a.size() + b.size() > 5) continue;
      bool clash = false;
      for (int i : a)
        for (int j : b) clash = clash || p.solution[i] == p.solution[j];
      if (clash) continue;
      for (int j : b) cage[j] = cage[c];
    }
    std::vector<int> id(n * n, -1);
    for (int c = 0; c < n * n; ++c) {
      if (id[cage[c]] < 0) id[cage[c]] = static_cast<int>(p.totals.size()), p.totals.push_back(0), p.ops.push_back("");
      p.cage.push_back(id[cage[c]]);
      p.totals[id[cage[c]]] += p.solution[c];
    }
    cagepuzzles::SetUp(p, 2);
    rulecount::Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m));
    implied += static_cast<int>(m.cages.size() - p.totals.size());
    ASSERT_TRUE(rulecount::Keeps(m, p.solution)) << round;
    std::vector<int> g(n * n, 0);
    for (int c = 0; c < n * n; ++c)
      if (n == 9 ? rng() % 3 == 0 : rng() % 6 == 0) g[c] = p.solution[c];
    if (round % 5 == 4) g[rng() % (n * n)] = static_cast<int>(rng() % n) + 1;
    rulecount::Counter counter(&m);
    counter.limit = 6;
    counter.Count(g);
    ASSERT_FALSE(counter.gaveup) << round;
    brute::Spec spec = cagepuzzles::Spec(p, 2, true, bw, bh);
    spec.givens = g;
    EXPECT_EQ(counter.found, brute::Count(spec, 6).count) << round;
  }
  EXPECT_GT(implied, 10 * 40);  // the implied sums were there
}

// Small grids of random rules between neighbours, most of them kept by a
// random Latin square, with their rows and columns taken as lines and some
// of the square's values placed (now and then a wrong one): the counter,
// asked for every solution, finds as many as plain backtracking, so no
// line, rule or unit takes out a value some solution holds.
rulecount::Model RandomLines(int n, std::mt19937& rng, std::vector<int>* square) {
  using rulecount::Mask;
  rulecount::Model m;
  m.n = n;
  m.cells = n * n;
  const Mask all = (Mask{1} << n) - 1;
  std::vector<int> rows(n), cols(n), vals(n);
  for (int i = 0; i < n; ++i) rows[i] = cols[i] = vals[i] = i;
  std::shuffle(rows.begin(), rows.end(), rng);
  std::shuffle(cols.begin(), cols.end(), rng);
  std::shuffle(vals.begin(), vals.end(), rng);
  square->assign(m.cells, 0);
  for (int c = 0; c < m.cells; ++c) (*square)[c] = vals[(rows[c / n] + cols[c % n]) % n] + 1;
  m.allowed.assign(m.cells, all);
  for (int c = 0; c < m.cells; ++c)
    if (rng() % 8 == 0) m.allowed[c] &= ~(Mask{1} << (rng() % n)) | (Mask{1} << ((*square)[c] - 1));
  for (int across = 1; across >= 0; --across)
    for (int i = 0; i < n; ++i) {
      std::vector<int> cells;
      for (int j = 0; j < n; ++j) cells.push_back(across ? i * n + j : j * n + i);
      m.units.push_back({cells, all});
    }
  // The rules: consecutive or not, less or more, or any table; one in
  // a hundred need not hold in the square.
  std::vector<int> pairAt(m.cells * 2, -1);
  for (int c = 0; c < m.cells; ++c)
    for (int right = 1; right >= 0; --right) {
      if (right ? c % n == n - 1 : c / n == n - 1) continue;
      const int kind = static_cast<int>(rng() % 10) - 5;
      if (kind <= 0) continue;
      rulecount::Model::Pair p{};
      p.a = c, p.b = right ? c + 1 : c + n;
      const int sa = (*square)[p.a], sb = (*square)[p.b];
      const bool keep = rng() % 100 != 0;
      const bool wantNear = (std::abs(sa - sb) == 1) == keep, wantLess = (sa < sb) == keep;
      for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) {
          const bool near = std::abs(a - b) == 1;
          const bool holds = kind <= 2 ? near == wantNear : kind == 3 ? (a < b) == wantLess : (a == sa && b == sb) ? keep : rng() % 3 != 0;
          if (holds) p.allow[0][a] |= Mask{1} << (b - 1), p.allow[1][b] |= Mask{1} << (a - 1);
        }
      pairAt[c * 2 + (right ? 0 : 1)] = static_cast<int>(m.pairs.size());
      m.pairs.push_back(p);
    }
  for (int across = 1; across >= 0; --across)
    for (int i = 0; i < n; ++i) {
      rulecount::Model::Cage line;
      line.kind = rulecount::Model::CageKind::Line;
      for (int j = 0; j < n; ++j) {
        const int c = across ? i * n + j : j * n + i;
        line.cells.push_back(c);
        line.link.push_back(j == 0 ? -1 : pairAt[(across ? c - 1 : c - n) * 2 + (across ? 0 : 1)]);
      }
      m.cages.push_back(line);
    }
  m.unitsOf.assign(m.cells, {});
  m.pairsOf.assign(m.cells, {});
  m.cagesOf.assign(m.cells, {});
  for (int u = 0; u < static_cast<int>(m.units.size()); ++u)
    for (int c : m.units[u].cells) m.unitsOf[c].push_back(u);
  for (int p = 0; p < static_cast<int>(m.pairs.size()); ++p) m.pairsOf[m.pairs[p].a].push_back(p), m.pairsOf[m.pairs[p].b].push_back(p);
  for (int k = 0; k < static_cast<int>(m.cages.size()); ++k)
    for (int c : m.cages[k].cells) m.cagesOf[c].push_back(k);
  return m;
}

// Every full assignment from the placed values that keeps the model's
// rules, each rule checked once both its cells hold values.
long BruteCount(const rulecount::Model& m, const std::vector<int>& placed) {
  std::vector<int> v(m.cells, 0);
  long count = 0;
  auto fits = [&](int c) {
    for (int u : m.unitsOf[c])
      for (int o : m.units[u].cells)
        if (o != c && v[o] == v[c]) return false;
    for (int p : m.pairsOf[c]) {
      const auto& pr = m.pairs[p];
      if (v[pr.a] != 0 && v[pr.b] != 0 && !(pr.allow[0][v[pr.a]] & (rulecount::Mask{1} << (v[pr.b] - 1)))) return false;
    }
    return true;
  };
  auto walk = [&](auto& self, int c) -> void {
    if (c == m.cells) {
      ++count;
      return;
    }
    for (int x = 1; x <= m.n; ++x) {
      if ((placed[c] != 0 && placed[c] != x) || !(m.allowed[c] & (rulecount::Mask{1} << (x - 1)))) continue;
      v[c] = x;
      if (fits(c)) self(self, c + 1);
      v[c] = 0;
    }
  };
  walk(walk, 0);
  return count;
}

TEST(RuleCountLines, CountsEverySolutionOfRandomRulesAsBacktracking) {
  std::mt19937 rng(7);
  long solutions = 0;
  int none = 0, several = 0, gaveup = 0;
  for (int t = 0; t < 500; ++t) {
    const int n = 4 + t % 2;
    std::vector<int> square;
    const rulecount::Model m = RandomLines(n, rng, &square);
    std::vector<int> placed(m.cells, 0);
    const int given = static_cast<int>(rng() % (n + 1));
    for (int g = 0; g < given; ++g) {
      const int c = static_cast<int>(rng() % m.cells);
      placed[c] = rng() % 10 == 0 ? static_cast<int>(rng() % n) + 1 : square[c];
    }
    const long brute = BruteCount(m, placed);
    rulecount::Counter c(&m);
    c.limit = 1 << 30;
    c.nodeLimit = 1L << 40;
    c.Count(placed);
    ASSERT_FALSE(c.gaveup) << t;
    EXPECT_EQ(c.found, brute) << "model " << t;
    EXPECT_EQ(static_cast<long>(c.solutions.size()), brute) << "model " << t;
    for (const auto& s : c.solutions) EXPECT_TRUE(rulecount::Keeps(m, std::vector<int>(s.begin(), s.end()))) << t;
    // Shared among four threads from the first node: as many, up to a
    // limit; under a node bound, what it finds holds.
    rulecount::Counter shared(&m);
    shared.threads = 4;
    shared.serialNodes = 0;
    shared.limit = t % 4 == 0 ? 1 << 30 : 1 + t % 3;
    shared.nodeLimit = t % 5 == 0 ? 1 + t % 8 : 1L << 40;
    shared.Count(placed);
    const long want = std::min<long>(brute, shared.limit);
    if (shared.gaveup) {
      ++gaveup;
      EXPECT_LE(shared.found, want) << t;
    } else {
      EXPECT_EQ(shared.found, want) << "shared " << t;
    }
    EXPECT_EQ(static_cast<int>(shared.solutions.size()), shared.found) << t;
    for (size_t i = 0; i < shared.solutions.size(); ++i)
      for (size_t j = 0; j < i; ++j) EXPECT_NE(shared.solutions[i], shared.solutions[j]) << t;
    for (const auto& s : shared.solutions) EXPECT_TRUE(rulecount::Keeps(m, std::vector<int>(s.begin(), s.end()))) << t;
    solutions += brute;
    none += brute == 0, several += brute >= 2;
  }
  // Models with none, and with many; shared counts that reached their bound.
  EXPECT_GT(none, 20);
  EXPECT_GT(several, 20);
  EXPECT_GT(solutions, 1000);
  EXPECT_GT(gaveup, 10);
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

// A debug log cut at its limit in the middle of a search writes nothing
// more, and the guide takes the rest of the search from there; the
// generation log, which takes no lines inside a search, leaves it guided
// throughout. Every table and both logs are as the full search leaves them.
TEST_F(RuleCount, GuideTakesOverOnceTheDebugLogIsCut) {
  const int count = OpenSample();
  const std::uint64_t limit = trace::Limit();
  long nodes[2] = {};
  int cut = 0;
  unsigned long long digest[2];
  // Each pass starts from what loading every board leaves (the cage tables
  // the debug log shows).
  for (int p = 1; p <= count; ++p) Visit(p);
  for (int guided = 0; guided < 2; ++guided) {
    Digest d;
    const std::string gen = Path("rule_guide_gen.txt"), debug = Path("rule_guide_cut.txt");
    ASSERT_TRUE(trace::Open(trace::Gen, gen));
    for (int run = 0; run < count * 3; ++run) {
      // Each board with a log of its own, cut before, early in and deep
      // into its search.
      const int p = run / 3 + 1;
      const std::uint64_t at = run % 3 == 0 ? 12000 : run % 3 == 1 ? 100000 : 400000;
      trace::SetLimit(at);
      ASSERT_TRUE(trace::Open(trace::Debug, debug));
      trace::SetLimit(limit);
      ResetSolve();
      Visit(p);
      trialreplay = guided == 1;
      batchc = 1;
      SolveLoadedBoard(3, false);
      batchc = 0;
      trialreplay = true;
      FoldSolve(d, false);
      nodes[guided] += Nodes();
      trace::Close(trace::Debug);
      const std::string text = ReadAll(debug);
      cut += guided == 0 && text.find(trace::CutLine(at)) != std::string::npos;
      d.Text(text);
    }
    trace::Close(trace::Gen);
    const std::string lines = ReadAll(gen);
    EXPECT_NE(lines.find("kai()"), std::string::npos);
    d.Text(lines);
    digest[guided] = d.h;
  }
  EXPECT_EQ(digest[0], digest[1]);
  // The logs were cut, and the guide left branches out after the cut.
  EXPECT_GT(cut, count);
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
    c.threads = 1;
    c.Count(std::vector<int>(NN * NN, 0));
    EXPECT_EQ(c.found, 2) << "'" << letter << "'";
    // Shared among threads from the first node, under the bound the count
    // in order needs: the threads' branches first hold none, yet the count
    // finds what the count in order finds.
    rulecount::Counter shared(&m);
    shared.threads = 8;
    shared.serialNodes = 0;
    shared.nodeLimit = c.nodes;
    shared.Count(std::vector<int>(NN * NN, 0));
    EXPECT_EQ(shared.found, 2) << "'" << letter << "'";
    EXPECT_FALSE(shared.gaveup) << "'" << letter << "'";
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

// Boards of several solutions (a given or two taken from each board of the
// sample): the counter knows a board of few solutions whole after its
// first count, and the guided search still leaves every table as the full
// search.
TEST_F(RuleCount, GuidedSearchOnBoardsOfSeveralSolutionsLeavesEveryTableAsTheFullSearch) {
  const int count = OpenSample();
  int several = 0;
  for (int taken = 1; taken <= 2; ++taken)
    for (int p = 1; p <= count; ++p) {
      unsigned long long digest[2];
      int guided = 0;
      for (; guided < 2; ++guided) {
        Digest d;
        ResetSolve();
        ruleguidecalls = 0;
        Visit(p);
        // The full search takes minutes over boards without boxes or
        // blocks (marks only) and over joint marks.
        if ((!BoxesAreUnits() && vflags.groupc != 1) || vflags.jointc == 1) break;
        int left = taken;
        for (int y = 1; y <= NN && left > 0; ++y)
          for (int x = 1; x <= NN && left > 0; ++x)
            if (sban[x][y] > 0) sban[x][y] = 0, --left;
        trialreplay = guided == 1;
        batchc = 1;
        SolveLoadedBoard(3, false);
        batchc = 0;
        trialreplay = true;
        ruleguidecalls = 32;
        FoldSolve(d, false);
        digest[guided] = d.h;
        several += guided == 1 && kailevel == kGradeSeveral;
      }
      if (guided < 2) continue;  // a board the full search takes too long over
      EXPECT_EQ(digest[0], digest[1]) << "problem " << p << " less " << taken;
    }
  EXPECT_GT(several, 10);
}

// The rules the model gives each edge (worked out once per mark) against the
// completed-board check, on full boards: couples on a board with boxes, and
// consecutive and inequality marks without, each edge with its own mark.
TEST_F(RuleCount, EveryEdgeKeepsTheRuleOfItsOwnMark) {
  static const int kSolved[9][9] = {{5, 3, 4, 6, 7, 8, 9, 1, 2}, {6, 7, 2, 1, 9, 5, 3, 4, 8}, {1, 9, 8, 3, 4, 2, 5, 6, 7},
                                    {8, 5, 9, 7, 6, 1, 4, 2, 3}, {4, 2, 6, 8, 5, 3, 7, 9, 1}, {7, 1, 3, 9, 2, 4, 8, 5, 6},
                                    {9, 6, 1, 5, 3, 7, 2, 8, 4}, {2, 8, 7, 4, 1, 9, 6, 3, 5}, {3, 4, 5, 2, 8, 6, 1, 7, 9}};
  std::mt19937 rng(11);
  for (int kind = 0; kind < 3; ++kind) {
    ResetSolve();
    vflags = VariantFlags{};
    NN = NX = NY = 9;
    SetBoxGeometry();
    for (int x = 0; x <= 10; ++x)
      for (int y = 0; y <= 10; ++y) MarkRight(x, y) = MarkBelow(x, y) = 0, cupselp[x][y] = 0;
    if (kind == 0) vflags.cupselc = 1;
    if (kind == 1) vflags.renzokuc = 1;
    if (kind == 2) vflags.fudoc = 1;
    // Marks on a third of the edges, couples on a few (the first edge left
    // without), each of the kind's codes.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        for (int right = 0; right < 2; ++right) {
          if ((x == 1 && y == 1) || rng() % (kind == 0 ? 6 : 3) != 0 || (right ? x == 9 : y == 9)) continue;
          const int code = kind == 0 ? (right ? 1 : 2) : kind == 1 ? markcons : (rng() % 2 ? marklt : markgt);
          if (kind == 0) {
            // Couples the solved grid keeps, so that the renamings that keep
            // the parities keep them all.
            const int a = kSolved[y - 1][x - 1], b = right ? kSolved[y - 1][x] : kSolved[y][x - 1];
            if (cupselp[x][y] == 0 && a % 2 != b % 2) cupselp[x][y] = code;
          } else {
            (right ? MarkRight(x, y) : MarkBelow(x, y)) = code;
          }
        }
    rulecount::Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m)) << kind;
    int kept = 0, broken = 0;
    for (int t = 0; t < 3000; ++t) {
      // A full board: the values of the solved grid renamed.
      std::vector<int> name(10);
      for (int v = 1; v <= 9; ++v) name[v] = v;
      std::shuffle(name.begin() + 1, name.end(), rng);
      std::vector<int> values(81);
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) values[(y - 1) * 9 + x - 1] = aa2[x][y] = name[kSolved[y - 1][x - 1]];
      const bool keeps = rulecount::Keeps(m, values);
      EXPECT_EQ(keeps, rulechk() == 1) << "kind " << kind << " try " << t;
      (keeps ? kept : broken)++;
    }
    EXPECT_GT(broken, 0) << kind;
    if (kind == 0) {
      EXPECT_GT(kept, 0);
    }
  }
}
