// The counter of boards of units only against the rule counter and the
// brute-force counter: random boards of 4 to 16 values with boxes of every
// shape, diagonals, blocks, colour groups and even cells, with no, one and
// several solutions; and the boards of every kind the generator makes.
#include "engine/unitcount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/rulecount.h"
#include "count_support.h"
#include "generator/gen_support.h"
#include "support/brute.h"

namespace {

using rulecount::Mask;
using rulecount::Model;

// A board of units and allowed values, as the rule counter takes it.
struct Board {
  int n = 0;
  std::vector<Model::Unit> units;
  std::vector<Mask> allowed;
  std::vector<int> even, odd;  // cells held to even or odd values

  Board(int side) : n(side), allowed(side * side, (Mask{1} << side) - 1) {}
  Mask All() const { return (Mask{1} << n) - 1; }
  // Whether every unit that must hold values holds as many as it has cells
  // (the brute-force counter knows no other).
  bool Exact() const {
    for (const Model::Unit& u : units)
      if (u.required != 0 && __builtin_popcount(u.required) != static_cast<int>(u.cells.size())) return false;
    return true;
  }
  void Add(std::vector<int> cells, Mask required) { units.push_back({std::move(cells), required}); }

  Model ToModel() const {
    Model m;
    m.n = n;
    m.cells = n * n;
    m.allowed = allowed;
    m.units = units;
    m.unitsOf.assign(m.cells, {});
    m.pairsOf.assign(m.cells, {});
    m.cagesOf.assign(m.cells, {});
    for (int u = 0; u < static_cast<int>(units.size()); ++u)
      for (int c : units[u].cells) m.unitsOf[c].push_back(u);
    return m;
  }

  // The same rules for the brute-force counter: units whose values differ
  // (a unit of s cells that must hold 1..s holds only those), even and odd
  // cells, and the largest value of each cell.
  brute::Spec ToSpec(const std::vector<int>& givens) const {
    brute::Spec s;
    s.n = n;
    s.givens = givens;
    s.maxValue.assign(n * n, n);
    for (const Model::Unit& u : units) {
      s.alldiff.push_back(u.cells);
      if (u.required != 0 && u.required != All())
        for (int c : u.cells) s.maxValue[c] = std::min(s.maxValue[c], 32 - __builtin_clz(u.required));
    }
    s.evenCells = even;
    s.oddCells = odd;
    return s;
  }
};

void AddLines(Board& b) {
  const int n = b.n;
  for (int i = 0; i < n; ++i) {
    std::vector<int> row, col;
    for (int j = 0; j < n; ++j) row.push_back(i * n + j), col.push_back(j * n + i);
    b.Add(row, b.All());
    b.Add(col, b.All());
  }
}

void AddBoxes(Board& b, int w, int h) {
  const int n = b.n;
  for (int by = 0; by < n / h; ++by)
    for (int bx = 0; bx < n / w; ++bx) {
      std::vector<int> box;
      for (int y = by * h; y < (by + 1) * h; ++y)
        for (int x = bx * w; x < (bx + 1) * w; ++x) box.push_back(y * n + x);
      b.Add(box, b.All());
    }
}

void AddDiagonals(Board& b) {
  std::vector<int> d1, d2;
  for (int i = 0; i < b.n; ++i) d1.push_back(i * b.n + i), d2.push_back(i * b.n + b.n - 1 - i);
  b.Add(d1, b.All());
  b.Add(d2, b.All());
}

// Blocks of sizes that add up to the board: a random split of the cells;
// a block of s cells holds 1..s.
void AddBlocks(Board& b, std::mt19937& rng, const std::vector<int>& sizes) {
  std::vector<int> cells(b.n * b.n);
  std::iota(cells.begin(), cells.end(), 0);
  std::shuffle(cells.begin(), cells.end(), rng);
  size_t at = 0;
  for (int s : sizes) {
    std::vector<int> block(cells.begin() + at, cells.begin() + at + s);
    at += s;
    const Mask upto = (Mask{1} << s) - 1;
    for (int c : block) b.allowed[c] &= upto;
    b.Add(block, upto);
  }
}

// A solution of the board's rules from the counter, values shuffled where
// every unit holds every value; empty when there is none.
std::vector<int> Solution(const Board& b, std::mt19937& rng, bool shuffle) {
  const Model m = b.ToModel();
  unitcount::Counter c(&m);
  c.limit = 1;
  c.Count(std::vector<int>(b.n * b.n, 0));
  if (c.found == 0) return {};
  std::vector<int> perm(b.n + 1);
  std::iota(perm.begin(), perm.end(), 0);
  if (shuffle) std::shuffle(perm.begin() + 1, perm.end(), rng);
  std::vector<int> s;
  for (std::uint8_t v : c.solutions[0]) s.push_back(perm[v]);
  return s;
}

// Colour groups that the solution keeps: cells of every value, one each,
// that must hold every value; and a group of cells whose values only differ.
void AddColours(Board& b, const std::vector<int>& s, std::mt19937& rng, int groups) {
  std::vector<char> used(s.size(), 0);
  for (int g = 0; g < groups; ++g) {
    std::vector<int> group;
    for (int v = 1; v <= b.n; ++v) {
      std::vector<int> free;
      for (size_t c = 0; c < s.size(); ++c)
        if (s[c] == v && !used[c]) free.push_back(static_cast<int>(c));
      if (free.empty()) return;
      const int c = free[rng() % free.size()];
      used[c] = 1;
      group.push_back(c);
    }
    b.Add(group, g + 1 < groups ? b.All() : 0);
  }
}

// Even and odd cells that the solution keeps.
void AddParity(Board& b, const std::vector<int>& s, std::mt19937& rng) {
  Mask even = 0;
  for (int v = 2; v <= b.n; v += 2) even |= Mask{1} << (v - 1);
  for (size_t c = 0; c < s.size(); ++c) {
    if (rng() % 4 != 0) continue;
    const bool e = s[c] % 2 == 0;
    b.allowed[c] &= e ? even : b.All() & ~even;
    (e ? b.even : b.odd).push_back(static_cast<int>(c));
  }
}

// The unit counter's count and solutions beside the rule counter's, and
// the brute-force counter's on small boards.
void ExpectSameCount(const Board& b, const std::vector<int>& givens, int limit, const std::string& what, int* outcome) {
  const Model m = b.ToModel();
  ASSERT_TRUE(unitcount::Applies(m)) << what;
  unitcount::Counter u(&m);
  u.limit = limit;
  u.nodeLimit = 10000000;
  u.Count(givens);
  rulecount::Counter r(&m);
  r.limit = limit;
  r.nodeLimit = 10000000;
  r.Count(givens);
  ASSERT_FALSE(u.gaveup) << what;
  ASSERT_FALSE(r.gaveup) << what;
  EXPECT_EQ(u.found, r.found) << what;
  ASSERT_EQ(static_cast<int>(u.solutions.size()), u.found) << what;
  for (const auto& s : u.solutions) {
    const std::vector<int> values(s.begin(), s.end());
    EXPECT_TRUE(rulecount::Keeps(m, values)) << what;
    for (size_t c = 0; c < givens.size(); ++c)
      if (givens[c] != 0) {
        EXPECT_EQ(values[c], givens[c]) << what;
      }
  }
  if (u.found >= 2) {
    EXPECT_NE(u.solutions[0], u.solutions[1]) << what;
  }
  if (u.found == 1 && r.found == 1) {
    EXPECT_EQ(u.solutions[0], r.solutions[0]) << what;
  }
  if (b.n <= 6 && b.Exact()) {
    EXPECT_EQ(u.found, brute::Count(b.ToSpec(givens), limit).count) << what;
  }
  *outcome = u.found;
}

TEST(UnitCount, CountsAsTheRuleCounterOnRandomBoards) {
  struct Kind {
    const char* name;
    int n, boxw, boxh;
    bool diagonals;
    int colours;
    bool parity;
    double given;  // share of the solution's cells given
  };
  const Kind kinds[] = {
      {"4 boxes", 4, 2, 2, false, 0, false, 0.25},
      {"4 diagonals", 4, 2, 2, true, 0, false, 0.1},
      {"6 boxes 3x2", 6, 3, 2, false, 0, false, 0.3},
      {"6 boxes 2x3 colours", 6, 2, 3, false, 2, false, 0.2},
      {"6 lines colours even", 6, 0, 0, false, 3, true, 0.15},
      {"8 boxes 4x2", 8, 4, 2, false, 0, true, 0.35},
      {"8 boxes 2x4 diagonals", 8, 2, 4, true, 0, false, 0.35},
      {"9 boxes", 9, 3, 3, false, 0, false, 0.35},
      {"9 colours", 9, 3, 3, false, 5, false, 0.15},
      {"9 lines colours", 9, 0, 0, false, 5, false, 0.25},
      {"9 diagonals even", 9, 3, 3, true, 0, true, 0.25},
      {"10 boxes 5x2", 10, 5, 2, false, 0, false, 0.45},
      {"12 boxes 4x3 colours", 12, 4, 3, false, 3, false, 0.5},
      {"16 boxes", 16, 4, 4, false, 0, false, 0.6},
      {"16 diagonals colours", 16, 4, 4, true, 4, false, 0.6},
  };
  std::mt19937 rng(20270105);
  int outcomes[3] = {};
  for (const Kind& k : kinds)
    for (int round = 0; round < 4; ++round) {
      Board b(k.n);
      AddLines(b);
      if (k.boxw > 0) AddBoxes(b, k.boxw, k.boxh);
      if (k.diagonals) AddDiagonals(b);
      const std::vector<int> s = Solution(b, rng, true);
      ASSERT_FALSE(s.empty()) << k.name;
      AddColours(b, s, rng, k.colours);
      if (k.parity) AddParity(b, s, rng);
      const std::string what = std::string(k.name) + " round " + std::to_string(round);
      // Givens of the solution; then the same with one of them moved on,
      // which often leaves none.
      std::vector<int> givens(s.size(), 0);
      for (size_t c = 0; c < s.size(); ++c)
        if (std::uniform_real_distribution<double>(0, 1)(rng) < k.given) givens[c] = s[c];
      int found = 0;
      ExpectSameCount(b, givens, 2, what, &found);
      ++outcomes[found];
      for (int& v : givens)
        if (v != 0) {
          v = v % k.n + 1;
          break;
        }
      ExpectSameCount(b, givens, 2, what + " moved", &found);
      ++outcomes[found];
    }
  for (int o = 0; o < 3; ++o) EXPECT_GT(outcomes[o], 3) << o;
}

// Blocks that cover the board: of six cells beside rows and columns, split
// from a solution of those; of uneven sizes alone, values up to each
// block's size. And a unit with fewer cells than the values it must hold,
// which leaves none.
TEST(UnitCount, CountsBlocksAndUnitsThatCannotHoldTheirValues) {
  std::mt19937 rng(7);
  int outcomes[3] = {};
  for (int round = 0; round < 30; ++round) {
    Board b(6);
    std::vector<int> s;
    if (round % 2 == 0) {
      AddLines(b);
      s = Solution(b, rng, true);
      AddColours(b, s, rng, 7);  // six blocks, the seventh finds no cells left
    } else {
      AddBlocks(b, rng, {6, 6, 6, 6, 5, 4, 2, 1});
      s = Solution(b, rng, false);
    }
    ASSERT_FALSE(s.empty());
    const std::string what = "blocks round " + std::to_string(round);
    std::vector<int> givens(36, 0);
    for (int c = 0; c < 36; ++c)
      if (rng() % (round % 2 ? 2 : 5) == 0) givens[c] = s[c];
    int found = 0;
    ExpectSameCount(b, givens, 3, what, &found);
    ++outcomes[std::min(found, 2)];
    givens[rng() % 36] = static_cast<int>(rng() % 6) + 1;
    ExpectSameCount(b, givens, 2, what + " one more", &found);
    ++outcomes[found];
  }
  for (int o = 0; o < 3; ++o) EXPECT_GT(outcomes[o], 2) << o;

  Board b(5);
  AddLines(b);
  b.Add({0, 6, 12, 18}, b.All());
  int found = -1;
  ExpectSameCount(b, std::vector<int>(25, 0), 2, "four cells, five values", &found);
  EXPECT_EQ(found, 0);
}

// A count that reaches its node limit gives up, with what it found before.
TEST(UnitCount, GivesUpAtTheNodeLimit) {
  Board b(9);
  AddLines(b);
  AddBoxes(b, 3, 3);
  const Model m = b.ToModel();
  unitcount::Counter c(&m);
  c.limit = 100000;
  c.nodeLimit = 50;
  c.Count(std::vector<int>(81, 0));
  EXPECT_TRUE(c.gaveup);
  EXPECT_LE(c.nodes, 51);
  EXPECT_LT(c.found, c.limit);
  EXPECT_EQ(static_cast<int>(c.solutions.size()), c.found);
  c.limit = 2;
  c.nodeLimit = 200000;
  c.Count(std::vector<int>(81, 0));
  EXPECT_FALSE(c.gaveup);
  EXPECT_EQ(c.found, 2);
}

class UnitCountBoards : public gentest::GeneratorTest {};

// The boards of every kind the generator makes whose rules are units and
// allowed values, from the board tables: the same counts as the rule
// counter, as they stand, with givens taken away and with one moved on.
TEST_F(UnitCountBoards, CountsAsTheRuleCounterOnGeneratedBoards) {
  ASSERT_TRUE(ReadCollectionFile(std::string(VORLAN_TEST_DATA) + "/solve/variant_generated.dat", false, 2));
  int applies = 0, outcomes[3] = {};
  for (int p = 1; p <= coll.moncount; ++p) {
    mondain = p;
    FileIn(2);
    Model m;
    ASSERT_TRUE(rulecount::BuildModel(&m)) << p;
    if (!unitcount::Applies(m)) continue;
    ++applies;
    const std::vector<int> g = counttest::Givens();
    for (int variant = 0; variant < 3; ++variant) {
      const std::vector<int> v = counttest::Vary(g, variant, NN);
      unitcount::Counter u(&m);
      u.Count(v);
      rulecount::Counter r(&m);
      r.nodeLimit = 10000000;
      r.Count(v);
      ASSERT_FALSE(u.gaveup || r.gaveup) << p;
      EXPECT_EQ(u.found, r.found) << p << " variant " << variant;
      for (const auto& s : u.solutions) EXPECT_TRUE(rulecount::Keeps(m, std::vector<int>(s.begin(), s.end()))) << p;
      ++outcomes[u.found];
    }
  }
  // Plain, diagonal, block, colour and even-cell boards.
  EXPECT_GE(applies, 12);
  for (int o = 0; o < 3; ++o) EXPECT_GT(outcomes[o], 0) << o;
}

}  // namespace
