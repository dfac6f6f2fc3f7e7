// Property: on generated mark puzzles, no mark technique removes a value of
// the solution the puzzle was made from, and no placement it makes differs
// from that solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <functional>
#include <sstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/marks.h"
#include "engine/solve.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace {

enum class Family { Inequality, InequalityBoxes, Consecutive, ConsecutiveInequality, Joint, Sum, Couple, Even };

// One puzzle in both forms: the arrays Load copies into the engine's globals, and spec, the same
// rules for the brute-force solver. Marks must go into both, or the two sides solve different
// puzzles.
struct Board {
  int n = 0, boxw = 0, boxh = 0;  // boxw 0: boxes are no unit
  std::vector<int> sol;           // brute cell order
  std::vector<int> givens;
  // The entry of a cell describes its pair with the right or lower neighbour. It holds a mark code
  // or, on sum boards, the sum itself; 0 is no mark.
  std::vector<int> right, below;  // marks, brute cell order
  // 1 joins the cell to its right neighbour, 2 to the one below, and 0 means no pair starts here.
  // Only the left or upper cell of a pair carries the code.
  std::vector<int> couple;        // cupselp codes
  std::vector<int> even;          // guusu
  brute::Spec spec;
};

// x and y count from 1 and cells run row by row: with n = 6, (2,3) is index 2 * 6 + 1 = 13.
int At(const Board& b, int x, int y) { return b.sol[(y - 1) * b.n + (x - 1)]; }

// Clears every flag before setting one, so no rule of the previous family stays on. The two
// inequality families share a flag and differ in its value.
void SetFlags(Family f) {
  vflags = VariantFlags{};
  switch (f) {
    case Family::Inequality: vflags.fudoc = 1; break;
    case Family::InequalityBoxes: vflags.fudoc = 2; break;
    case Family::Consecutive: vflags.renzokuc = 1; break;
    case Family::ConsecutiveInequality: vflags.renfudoc = 1; break;
    case Family::Joint: vflags.jointc = 1; break;
    case Family::Sum: vflags.wac = 1; break;
    case Family::Couple: vflags.cupselc = 1; break;
    case Family::Even: vflags.guusuc = 1; break;
  }
}

// A random solution for the family's units, its marks and a random share of givens.
Board Make(Family f, int n, std::mt19937& rng, double markShare) {
  // The solution is drawn first and the marks are read off it, so it satisfies them by
  // construction. Nothing here makes it the only solution; tests that need that call Reduce
  // afterwards.
  Board b;
  b.n = n;
  NN = n;
  SetFlags(f);
  SetBoxGeometry();
  // The other families keep boxw and boxh at 0, so the solution drawn for them need not respect
  // boxes.
  bool boxes = f == Family::InequalityBoxes || f == Family::Joint || f == Family::Couple || f == Family::Even;
  if (boxes) b.boxw = boxw, b.boxh = boxh;
  b.spec = brute::Standard(n, b.boxw, b.boxh);
  b.sol = brute::CountShuffled(b.spec, rng()).first;
  std::uniform_real_distribution<double> u(0, 1);
  b.right.assign(n * n, 0);
  b.below.assign(n * n, 0);
  b.couple.assign(n * n, 0);
  b.even.assign(n * n, 0);
  auto pair = [&](int a, int c, brute::Spec::PairKind k, int v = 0) { b.spec.pairs.push_back({a, c, k, v}); };
  using K = brute::Spec::PairKind;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) {
      int c = b.spec.Cell(x, y);
      // d = 0 looks right and d = 1 looks down, so each neighbouring pair is visited once, from
      // its left or upper cell. Pairs that would leave the grid are skipped.
      for (int d = 0; d < 2; ++d) {
        int ox = x + (d == 0), oy = y + (d == 1);
        if (ox > n || oy > n) continue;
        int o = b.spec.Cell(ox, oy);
        int va = b.sol[c], vb = b.sol[o];
        bool adj = std::abs(va - vb) == 1;
        // Neighbours share a row or a column, so their values differ and one of the two signs
        // fits.
        int ineq = va < vb ? marklt : markgt;
        int mark = 0;
        // A Less pair lists the smaller cell first. With 5 here and 2 to the right, the mark is
        // markgt but the pair is stored as (o, c).
        auto less = [&] {
          if (va < vb) pair(c, o, K::Less);
          else pair(o, c, K::Less);
        };
        switch (f) {
          case Family::Inequality:
          case Family::InequalityBoxes:
            if (u(rng) < markShare) mark = ineq, less();
            break;
          // A missing mark is information too: the pair then must not differ by 1. Every pair
          // therefore gets a constraint, and markShare plays no part. Joint works the same way.
          case Family::Consecutive:
            mark = adj ? markcons : 0;
            pair(c, o, adj ? K::Consecutive : K::NotConsecutive);
            break;
          // An inequality hides whether the values differ by 1: 3 next to 4 may be marked just
          // marklt, and then only Less goes into the spec. Only a pair without any mark is known
          // not to be consecutive.
          case Family::ConsecutiveInequality:
            // Some pairs carry an inequality whether they differ by 1 or not.
            if (u(rng) < markShare) mark = ineq, less();
            else if (adj) mark = markcons, pair(c, o, K::Consecutive);
            else pair(c, o, K::NotConsecutive);
            break;
          case Family::Joint:
            mark = adj ? 1 : 0;
            pair(c, o, adj ? K::Joint : K::NotJoint);
            break;
          case Family::Sum:
            // Values 3 and 5 give the mark 8. An unmarked pair says nothing about its sum, so no
            // constraint is added for it.
            if (u(rng) < markShare) mark = va + vb, pair(c, o, K::Sum, va + vb);
            break;
          case Family::Couple:
            // An odd sum means one odd and one even value. A cell may belong to one pair only; the
            // test on couple[c] covers the case where this cell already starts one.
            if ((va + vb) % 2 && !b.couple[c] && u(rng) < markShare) {
              bool taken = false;
              // Finds pairs that started earlier and end on c or o. With n = 6, k = 7 is cell
              // (2,2); code 2 puts its partner at (2,3). Cell o cannot have started a pair yet,
              // because it is visited after c.
              for (int k = 0; k < n * n; ++k) {
                if (!b.couple[k]) continue;
                int kx = k % n + 1, ky = k / n + 1;
                int px = kx + (b.couple[k] == 1), py = ky + (b.couple[k] == 2);
                if (b.spec.Cell(px, py) == c || b.spec.Cell(px, py) == o) taken = true;
              }
              if (!taken) b.couple[c] = d + 1, pair(c, o, K::DifferentParity);
            }
            break;
          case Family::Even: break;
        }
        (d == 0 ? b.right : b.below)[c] = mark;
      }
      if (f == Family::Even) {
        // Every cell gets a parity, so a 0 in even means odd and not unknown.
        b.even[c] = b.sol[c] % 2 == 0;
        (b.even[c] ? b.spec.evenCells : b.spec.oddCells).push_back(c);
      }
    }
  // One draw sets the share for the whole board, from 5% up to 50%; each cell then draws for
  // itself. A small board can end up with no givens.
  double givenShare = 0.05 + 0.45 * u(rng);
  b.givens.assign(n * n, 0);
  for (int c = 0; c < n * n; ++c)
    if (u(rng) < givenShare) b.givens[c] = b.sol[c];
  b.spec.givens = b.givens;
  return b;
}

// Loads the board into the engine and runs the solve set-up's pre-steps and givens.
void Load(Family f, const Board& b) {
  // The order matters: side, flags and box geometry come first, then the marks, then the open
  // candidates, and only then the pre-steps that work on them.
  fixture::ResetAll();
  ResetMarks();
  NN = NX = NY = b.n;
  SetFlags(f);
  SetBoxGeometry();
  for (int y = 1; y <= b.n; ++y)
    for (int x = 1; x <= b.n; ++x) {
      int c = (y - 1) * b.n + (x - 1);
      // Entries on the right and bottom edges are 0 because their builders skip those pairs, so
      // the whole square can be copied without edge tests.
      MarkRight(x, y) = b.right[c];
      MarkBelow(x, y) = b.below[c];
      cupselp[x][y] = b.couple[c];
      guusu[x][y] = b.even[c];
    }
  fixture::OpenCandidates();
  if (vflags.jointc == 1) jointfirst2();
  if (vflags.renzokuc == 1 || vflags.renfudoc == 1 || vflags.jointc == 1) renzokurun();
  if (vflags.guusuc == 1) guususet();
  // The givens are written into the value slots before the first call of change, so each call sees
  // the whole set and not just the givens before it.
  for (int x = 1; x <= b.n; ++x)
    for (int y = 1; y <= b.n; ++y) {
      int v = b.givens[(y - 1) * b.n + (x - 1)];
      if (v) aa[x][y][0] = v;
    }
  for (int x = 1; x <= b.n; ++x)
    for (int y = 1; y <= b.n; ++y)
      if (aa[x][y][0] > 0) change(x, y, aa[x][y][0], 0);
}

// The first cell where the engine contradicts the solution, or "".
std::string Contradiction(const Board& b) {
  for (int y = 1; y <= b.n; ++y)
    for (int x = 1; x <= b.n; ++x) {
      int s = At(b, x, y);
      int v = aa[x][y][0];
      // A filled cell is judged by its value alone, whatever flags it still has. An empty cell
      // must still have the solution's candidate open: where the solution is 4, a cleared flag 4
      // is already a contradiction.
      if (v > 0 ? v != s : aa[x][y][s] == 0) {
        std::ostringstream out;
        out << "(" << x << "," << y << ") holds " << v << " candidates " << fixture::Candidates(x, y)
            << " solution " << s;
        return out.str();
      }
    }
  return "";
}

// Naked singles and hidden singles in rows and columns, through change.
bool Singles() {
  // Each placement goes through change at once, so later cells and lines in the same sweep work on
  // the updated candidates. Boxes are not scanned.
  bool any = false;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (aa[x][y][0]) continue;
      int only = 0, count = 0;
      for (int k = 1; k <= NN; ++k)
        if (aa[x][y][k]) only = k, ++count;
      if (count == 1) change(x, y, only, 4), any = true;
    }
  for (int line = 1; line <= NN; ++line)
    for (int k = 1; k <= NN; ++k)
      for (int row = 0; row < 2; ++row) {
        // With row = 0, line is a column and i runs down it; with row = 1 the roles swap. where
        // keeps the last open place seen, so it is meaningful only when count is 1.
        int where = 0, count = 0;
        bool placed = false;
        for (int i = 1; i <= NN; ++i) {
          int x = row ? i : line, y = row ? line : i;
          // A value already in the line is ruled out here, because an empty cell may still have
          // its flag open and would look like a hidden single.
          if (aa[x][y][0] == k) placed = true;
          if (!aa[x][y][0] && aa[x][y][k]) where = i, ++count;
        }
        if (!placed && count == 1) {
          int x = row ? where : line, y = row ? line : where;
          change(x, y, k, row ? 3 : 2);
          any = true;
        }
      }
  return any;
}

// run returns a positive number when the pass made progress. The name goes into failure messages
// and also picks out the pass that is exempt from the progress check.
struct Pass {
  const char* name;
  std::function<int()> run;
};

// The list order is the running order within a round, and progress counts are kept by the same
// index. Even boards have no pass: after guususet in Load, only the singles work on them.
std::vector<Pass> PassesOf(Family f) {
  std::vector<Pass> p;
  switch (f) {
    case Family::Inequality:
      p = {{"renzokukuhaku", renzokukuhaku}, {"minmaxichi", minmaxichi}, {"checkminmax", checkminmax},
           {"renzokuflag", renzokuflag}};
      break;
    case Family::InequalityBoxes:
      p = {{"checkminmax", checkminmax}, {"renzokuflag", renzokuflag}};
      break;
    case Family::Consecutive:
      p = {{"checktaikaku", checktaikaku}, {"checkrenketu", checkrenketu}, {"checkNojoint", checkNojoint},
           {"renzokuflag", renzokuflag}};
      break;
    case Family::ConsecutiveInequality:
      p = {{"checktaikaku", checktaikaku}, {"renzokukuhaku", renzokukuhaku}, {"checkminmax", checkminmax},
           {"checkrenketu", checkrenketu}, {"renzokuflag", renzokuflag}};
      break;
    case Family::Joint:
      p = {{"checktaikaku", checktaikaku}, {"checkrenketu2", checkrenketu2}, {"checkrenketu", checkrenketu},
           {"checkminmax3", checkminmax3}, {"checkNojoint", checkNojoint}};
      break;
    case Family::Sum: p = {{"wachk", wachk}}; break;
    case Family::Couple: p = {{"checkcupsel", checkcupsel}}; break;
    case Family::Even: break;
  }
  return p;
}

// Runs the family's passes and the singles until nothing changes; the empty
// string when every step kept the solution, else what went wrong.
std::string RunToFixpoint(Family f, const Board& b, std::vector<long>* progress = nullptr) {
  std::vector<Pass> passes = PassesOf(f);
  // resize keeps the counts already there, so one vector adds up progress over many puzzles.
  if (progress) progress->resize(passes.size());
  std::string bad = Contradiction(b);
  if (!bad.empty()) return "after the givens: " + bad;
  // A limit against passes that keep reporting progress: 144 rounds for side 6. Reaching it is not
  // reported as an error.
  for (int round = 0; round < 4 * b.n * b.n; ++round) {
    bool any = false;
    for (size_t k = 0; k < passes.size(); ++k) {
      int r = passes[k].run();
      if (progress) (*progress)[k] += r > 0;
      any |= r > 0;
      // Checked after every single pass, so the message names the first one that lost the
      // solution.
      bad = Contradiction(b);
      if (!bad.empty()) return std::string("after ") + passes[k].name + ": " + bad;
    }
    any |= Singles();
    bad = Contradiction(b);
    if (!bad.empty()) return "after singles: " + bad;
    if (!any) break;
  }
  return "";
}

// sides are used in turn, so 120 puzzles over four sides give 30 of each. markShare is ignored by
// Consecutive, Joint and Even, which pass 0.
struct Sizes {
  Family family;
  const char* name;
  std::vector<int> sides;
  double markShare;
  int puzzles;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const Sizes& s, std::ostream* os) { *os << s.name; }

class MarkSoundness : public ::testing::TestWithParam<Sizes> {};

TEST_P(MarkSoundness, PassesKeepTheSolution) {
  const Sizes& p = GetParam();
  // The fixed seed makes failures repeatable. InequalityFull and InequalityPartial share family,
  // seed and sides, and draw equally often, so puzzle i has the same solution and givens in both
  // and differs only in its marks.
  std::mt19937 rng(20261218u + static_cast<unsigned>(p.family) * 7919u);
  std::vector<Pass> passes = PassesOf(p.family);
  std::vector<long> progress;
  int solvedByPasses = 0;
  for (int i = 0; i < p.puzzles; ++i) {
    int n = p.sides[i % p.sides.size()];
    Board b = Make(p.family, n, rng, p.markShare);
    ASSERT_EQ(b.sol.size(), static_cast<size_t>(n * n));
    // Checks the generator against its own spec first, so that a later failure points to the
    // engine.
    ASSERT_TRUE(brute::Valid(b.spec, b.sol));
    Load(p.family, b);
    ASSERT_EQ(RunToFixpoint(p.family, b, &progress), "") << "puzzle " << i << " side " << n;
    solvedByPasses += filledcount >= n * n;
  }
  // The techniques must have had work to do, or the property says nothing.
  for (size_t k = 0; k < passes.size(); ++k) {
    if (std::string(passes[k].name) == "renzokuflag") continue;  // reports nothing by design
    EXPECT_GT(progress[k], 0) << passes[k].name << " never made progress";
  }
  EXPECT_GT(solvedByPasses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, MarkSoundness,
    ::testing::Values(Sizes{Family::Inequality, "InequalityFull", {4, 5, 6, 7}, 1.0, 120},
                      Sizes{Family::Inequality, "InequalityPartial", {4, 5, 6, 7}, 0.5, 200},
                      Sizes{Family::InequalityBoxes, "InequalityBoxes", {6, 9}, 0.4, 60},
                      Sizes{Family::Consecutive, "Consecutive", {5, 6, 7}, 0, 150},
                      Sizes{Family::ConsecutiveInequality, "ConsecutiveInequality", {5, 6, 7}, 0.3, 150},
                      Sizes{Family::Joint, "Joint", {4, 6, 8, 9}, 0, 120},
                      Sizes{Family::Sum, "Sum", {4, 5, 6, 7}, 0.5, 150},
                      Sizes{Family::Couple, "Couple", {6, 9}, 0.6, 60},
                      Sizes{Family::Even, "Even", {6, 9}, 0, 30}),
    [](const ::testing::TestParamInfo<Sizes>& info) { return std::string(info.param.name); });

// Puzzles of another program: inequality and consecutive boards, each with
// one solution.
std::vector<std::pair<Family, Board>> SgtPuzzles() {
  // A line holds kind, side, givens, right marks, lower marks and solution, separated by blanks.
  // Lines whose strings do not have one character per cell are dropped, and a file that cannot be
  // opened gives an empty list; the callers' minimum of 20 puzzles catches both.
  std::vector<std::pair<Family, Board>> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/sgt_unequal.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string kind, givens, right, below, sol;
    Board b;
    ss >> kind >> b.n >> givens >> right >> below >> sol;
    const int n = b.n, cells = n * n;
    if (static_cast<int>(givens.size()) != cells || static_cast<int>(right.size()) != cells ||
        static_cast<int>(below.size()) != cells || static_cast<int>(sol.size()) != cells)
      continue;
    Family f = kind == "C" ? Family::Consecutive : Family::Inequality;
    b.spec = brute::Standard(n, 0, 0);
    b.right.assign(cells, 0);
    b.below.assign(cells, 0);
    b.couple.assign(cells, 0);
    b.even.assign(cells, 0);
    using K = brute::Spec::PairKind;
    for (int c = 0; c < cells; ++c) {
      b.givens.push_back(fixture::CharValue(givens[c]));
      b.sol.push_back(fixture::CharValue(sol[c]));
      int x = c % n + 1, y = c / n + 1;
      for (int d = 0; d < 2; ++d) {
        if ((d == 0 && x == n) || (d == 1 && y == n)) continue;
        int o = d == 0 ? c + 1 : c + n;
        char m = (d == 0 ? right : below)[c];
        int& code = (d == 0 ? b.right : b.below)[c];
        if (m == '<') code = marklt, b.spec.pairs.push_back({c, o, K::Less});
        if (m == '>') code = markgt, b.spec.pairs.push_back({o, c, K::Less});
        if (m == '|') code = markcons, b.spec.pairs.push_back({c, o, K::Consecutive});
        // A dot is a constraint on consecutive boards only; on inequality boards it leaves the
        // pair open.
        if (m == '.' && f == Family::Consecutive) b.spec.pairs.push_back({c, o, K::NotConsecutive});
      }
    }
    b.spec.givens = b.givens;
    out.push_back({f, b});
  }
  return out;
}

TEST(MarkFixtures, SgtPuzzlesKeepTheirSolution) {
  auto puzzles = SgtPuzzles();
  ASSERT_GE(puzzles.size(), 20u);
  int kinds[2] = {0, 0}, solved = 0;
  for (size_t i = 0; i < puzzles.size(); ++i) {
    auto& [f, b] = puzzles[i];
    // Index 0 counts inequality boards and index 1 consecutive ones; both kinds must occur.
    ++kinds[f == Family::Consecutive];
    ASSERT_TRUE(brute::Valid(b.spec, b.sol)) << "puzzle " << i;
    Load(f, b);
    ASSERT_EQ(RunToFixpoint(f, b), "") << "puzzle " << i;
    solved += filledcount >= b.n * b.n;
  }
  EXPECT_GT(kinds[0], 0);
  EXPECT_GT(kinds[1], 0);
  EXPECT_GT(solved, 0);
}

// Removes givens in random order while the puzzle keeps one solution.
void Reduce(Board& b, std::mt19937& rng) {
  // Starts from the full solution, not from the givens Make chose. One sweep is enough: a given
  // that was needed once stays needed, since removing others can only add solutions. The limit of
  // 2 lets the counter stop at the second solution.
  const int cells = b.n * b.n;
  std::vector<int> order(cells);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  b.givens = b.sol;
  for (int c : order) {
    b.givens[c] = 0;
    b.spec.givens = b.givens;
    if (brute::Count(b.spec, 2).count != 1) b.givens[c] = b.sol[c];
  }
  b.spec.givens = b.givens;
}

// Puts the puzzle on the board as the solve command finds it: rules, marks
// and the givens in the value slots.
void Pose(Family f, const Board& b) {
  // Load has already run the givens through change. The loop then puts the value slots back to the
  // bare givens and empties aa2, so what Answer later reads there comes from kai.
  Load(f, b);
  for (int x = 1; x <= b.n; ++x)
    for (int y = 1; y <= b.n; ++y) {
      aa[x][y][0] = b.givens[(y - 1) * b.n + (x - 1)];
      aa2[x][y] = 0;
    }
}

// Lists the cells of aa2 that differ from the solution; an empty string means the whole board
// agrees.
std::string Answer(const Board& b) {
  std::ostringstream bad;
  for (int y = 1; y <= b.n; ++y)
    for (int x = 1; x <= b.n; ++x)
      if (aa2[x][y] != At(b, x, y)) bad << "(" << x << "," << y << ")=" << aa2[x][y] << " ";
  return bad.str();
}

// Solves a unique puzzle at every level: a verdict of 1 must give its
// solution, no level may call it unsolvable, and the trial search decides it.
// Returns the lowest level that solved it.
int SolveAtEveryLevel(Family f, const Board& b, const std::string& what) {
  int lowest = -1;
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE(what + " level " + std::to_string(level));
    // kai changes the board, so each level starts from a freshly posed puzzle.
    Pose(f, b);
    int r = kai(level);
    EXPECT_NE(r, 8);
    if (level == 3) {
      EXPECT_EQ(r, 1);
      EXPECT_GE(kailevel, 1);
      EXPECT_LE(kailevel, 4);
    }
    // Levels below 3 may stop without a verdict, but a claimed solution must be right. Levels
    // rise, so the first success is the lowest; -1 means none succeeded.
    if (r == 1) {
      EXPECT_EQ(Answer(b), "");
      if (lowest < 0) lowest = level;
    }
  }
  return lowest;
}

struct SolveCase {
  Family family;
  const char* name;
  std::vector<int> sides;
  double markShare;
  int puzzles;
};

void PrintTo(const SolveCase& s, std::ostream* os) { *os << s.name; }

class MarkSolve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(MarkSolve, UniquePuzzlesSolveToTheirSolution) {
  const SolveCase& p = GetParam();
  std::mt19937 rng(77003u + static_cast<unsigned>(p.family) * 104729u);
  int byLogic = 0;
  for (int i = 0; i < p.puzzles; ++i) {
    int n = p.sides[i % p.sides.size()];
    Board b = Make(p.family, n, rng, p.markShare);
    // Make does not ensure a single solution, while level 3 is expected to return 1. Reduce runs a
    // search for each cell, 36 for side 6, which keeps sides and puzzle counts small here.
    Reduce(b, rng);
    int lowest = SolveAtEveryLevel(p.family, b, "puzzle " + std::to_string(i) + " side " + std::to_string(n));
    // Levels 0 to 2 count as logic, because level 3 adds the trial search. At least one puzzle per
    // case must be solved without it.
    byLogic += lowest >= 0 && lowest <= 2;
  }
  EXPECT_GT(byLogic, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, MarkSolve,
                         ::testing::Values(SolveCase{Family::Inequality, "InequalityFull", {4, 5, 6}, 1.0, 12},
                                           SolveCase{Family::Inequality, "InequalityPartial", {5, 6}, 0.5, 12},
                                           SolveCase{Family::InequalityBoxes, "InequalityBoxes", {6}, 0.4, 8},
                                           SolveCase{Family::Consecutive, "Consecutive", {5, 6}, 0, 12},
                                           SolveCase{Family::ConsecutiveInequality, "ConsecutiveInequality",
                                                     {5, 6}, 0.3, 12},
                                           SolveCase{Family::Joint, "Joint", {4, 6}, 0, 12},
                                           SolveCase{Family::Sum, "Sum", {4, 5, 6}, 0.5, 12},
                                           SolveCase{Family::Couple, "Couple", {6}, 0.6, 8},
                                           SolveCase{Family::Even, "Even", {6}, 0, 8}),
                         [](const ::testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

TEST(MarkFixtures, SgtPuzzlesSolveToTheirSolution) {
  auto puzzles = SgtPuzzles();
  ASSERT_GE(puzzles.size(), 20u);
  int byLogic = 0;
  for (size_t i = 0; i < puzzles.size(); ++i) {
    auto& [f, b] = puzzles[i];
    // These puzzles are used with the givens they come with, without Reduce, so each must already
    // have exactly one solution.
    int lowest = SolveAtEveryLevel(f, b, "puzzle " + std::to_string(i));
    byLogic += lowest >= 0 && lowest <= 2;
  }
  EXPECT_GT(byLogic, 0);
}

}  // namespace
