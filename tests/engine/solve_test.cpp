// Solve set-up, trial search, grading and the one-step hint, cross-checked
// with the independent brute-force counter.
#include "engine/solve.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/driver.h"
#include "engine/rulechk.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "solve_data.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace {

class Solve : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetAll();
    ResetSolve();
  }
};

std::vector<solvedata::Puzzle> Data(const char* name) { return solvedata::Read(name); }

// The placement log replayed: each cell exactly once, with the board's value.
void ExpectLogIsTheSolutionPath() {
  std::set<std::pair<int, int>> cells;
  ASSERT_EQ(SolveStepCount, NN * NN);
  for (int i = 1; i <= SolveStepCount; ++i) {
    const SolveStep& s = SolveSteps[i];
    EXPECT_TRUE(cells.insert({s.x, s.y}).second) << "cell placed twice: " << s.x << "," << s.y;
    EXPECT_EQ(s.value, aa2[s.x][s.y]) << s.x << "," << s.y;
  }
}

TEST_F(Solve, SinglesPuzzleAtLevelZero) {
  const auto p = Data("easy_intermediate.txt").at(0);
  solvedata::Load(p.line);
  EXPECT_EQ(kai(0), 1);
  EXPECT_EQ(kailevel, 1);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(p.solution));
  ExpectLogIsTheSolutionPath();
}

TEST_F(Solve, GradeIsTheMethodEnteredLast) {
  const auto p = Data("easy_intermediate.txt").at(1);
  solvedata::Load(p.line);
  EXPECT_EQ(kai(0), 0);
  EXPECT_EQ(kailevel, 1);
  solvedata::Load(p.line);
  EXPECT_EQ(kai(3), 1);
  EXPECT_EQ(kailevel, 2);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(p.solution));
}

// The first 17-clue puzzle: method 2 alone does not finish it, method 3
// helps once, and a later entry into method 2 leads to the end.
TEST_F(Solve, GradeIsTheLastMethodEnteredNotTheHighest) {
  const auto p = Data("17clue_sample.txt").at(0);
  solvedata::Load(p.line);
  EXPECT_EQ(kai(1), 0);
  const std::string path = fixture::TempPath("grade_trace.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, path));
  solvedata::Load(p.line);
  EXPECT_EQ(kai(2), 1);
  trace::Close(trace::Debug);
  std::ifstream in(path, std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  const size_t three = log.find("解法3開始"), lastTwo = log.rfind("解法2開始");
  ASSERT_NE(three, std::string::npos);
  ASSERT_NE(lastTwo, std::string::npos);
  ASSERT_LT(three, lastTwo);
  EXPECT_EQ(log.find("解法3開始", lastTwo), std::string::npos);
  EXPECT_EQ(kailevel, 2);
  EXPECT_EQ(solvedata::Board(), brute::Count(solvedata::Spec(p.line), 2).first);
}

// The compound reducer reads where a second solution first differs, rows
// outer: a later row never wins over an earlier one, whatever its column.
TEST_F(Solve, WchkFirstDifferenceIsTakenRowByRow) {
  const auto p = Data("easy_intermediate.txt").at(0);
  struct Case {
    std::vector<std::pair<int, int>> changed;  // cells (column, row) of the second board
    int x, y;
  } cases[] = {
      {{{5, 2}, {2, 7}}, 5, 2},  // column order would give (2, 7)
      {{{8, 1}, {3, 4}}, 8, 1},
      {{{9, 3}, {1, 9}, {4, 3}}, 4, 3},
  };
  for (const Case& c : cases) {
    ResetSolve();
    solvedata::Load(p.solution);
    EXPECT_EQ(Wchk(), 0);
    EXPECT_EQ(Wchk(), 1);
    for (auto [x, y] : c.changed) aa[x][y][0] = aa[x][y][0] % 9 + 1;
    EXPECT_EQ(Wchk(), 2);
    EXPECT_EQ(bekaix, c.x);
    EXPECT_EQ(bekaiy, c.y);
    EXPECT_EQ(wstate, 2);
  }
}

// A unique puzzle that the logic passes do not finish.
solvedata::Puzzle TrialPuzzle() {
  for (const auto& p : Data("qqwing_expert_200.txt")) {
    solvedata::Load(p.line);
    if (kai(2) == 0) return p;
  }
  ADD_FAILURE() << "no puzzle needs the trial search";
  return {};
}

TEST_F(Solve, UniqueOnlyByTrial) {
  const auto p = TrialPuzzle();
  solvedata::Load(p.line);
  EXPECT_EQ(kai(2), 0);
  EXPECT_EQ(kailevel, 3);  // method 3 was entered last and failed
  solvedata::Load(p.line);
  EXPECT_EQ(kai(3), 1);
  EXPECT_EQ(kailevel, 4);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(p.solution));
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(aa[x][y][0], aa2[x][y]);
  // Abandoned trials leave nothing in the log: only the solution's path.
  ExpectLogIsTheSolutionPath();
  EXPECT_EQ(bekaix, 0);
  EXPECT_EQ(bekaiy, 0);
}

// A solution with a swappable rectangle a b / b a inside two boxes,
// emptied: exactly two solutions.
std::string TwoSolutionPuzzle(const std::string& sol, int* x1, int* y1, int* x2, int* y2) {
  auto at = [&](int x, int y) { return sol[(y - 1) * 9 + (x - 1)]; };
  for (int ya = 1; ya <= 9; ++ya)
    for (int yb = ya + 1; yb <= 9; ++yb)
      for (int xa = 1; xa <= 9; ++xa)
        for (int xb = xa + 1; xb <= 9; ++xb) {
          bool boxesOk = (ya - 1) / 3 == (yb - 1) / 3 || (xa - 1) / 3 == (xb - 1) / 3;
          if (!boxesOk) continue;
          if (at(xa, ya) == at(xb, yb) && at(xb, ya) == at(xa, yb)) {
            std::string p = sol;
            for (auto [x, y] : {std::pair{xa, ya}, {xb, ya}, {xa, yb}, {xb, yb}}) p[(y - 1) * 9 + (x - 1)] = '.';
            *x1 = xa, *y1 = ya, *x2 = xb, *y2 = yb;
            return p;
          }
        }
  return "";
}

TEST_F(Solve, TwoSolutionsGiveTheFirstAndWhereTheyDiffer) {
  int found = 0;
  for (const auto& q : Data("qqwing_expert_200.txt")) {
    int x1, y1, x2, y2;
    std::string line = TwoSolutionPuzzle(q.solution, &x1, &y1, &x2, &y2);
    if (line.empty()) continue;
    solvedata::Load(line);
    brute::Result b = brute::Count(solvedata::Spec(line), 3);
    ASSERT_EQ(b.count, 2);
    bekaix = bekaiy = 77;  // cleared by the solve
    EXPECT_EQ(kai(3), 8) << line;
    EXPECT_EQ(kailevel, 5);
    // The board holds one of the two solutions.
    std::vector<int> board = solvedata::Board();
    EXPECT_TRUE(brute::Valid(solvedata::Spec(line), board));
    // The first difference in row order is the rectangle's top left cell.
    EXPECT_EQ(bekaix, x1);
    EXPECT_EQ(bekaiy, y1);
    if (++found == 5) break;
  }
  EXPECT_EQ(found, 5);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(Solve, TraceOfATwoSolutionSearch) {
  const auto q = Data("qqwing_expert_200.txt").at(0);
  int x1, y1, x2, y2;
  std::string line = TwoSolutionPuzzle(q.solution, &x1, &y1, &x2, &y2);
  ASSERT_FALSE(line.empty());
  const std::string debug = fixture::TempPath("solve_debug.txt");
  const std::string gen = fixture::TempPath("solve_gen.txt");
  solvedata::Load(line);
  mondain = 7;
  ASSERT_TRUE(trace::Open(trace::Debug, debug));
  ASSERT_TRUE(trace::Open(trace::Gen, gen));
  EXPECT_EQ(kai(3), 8);
  trace::CloseAll();
  const std::string d = Slurp(debug), g = Slurp(gen);
  EXPECT_NE(d.find("■■■■■■　解法4開始  ■■■■■■\n"), std::string::npos);
  // The first solution, then the second with where they differ, each with the board.
  std::string first = "■解 最初の正解\n";
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x) first += std::string(1, q.solution[(y - 1) * 9 + x - 1] == line[(y - 1) * 9 + x - 1] ? line[(y - 1) * 9 + x - 1] : '?') + " ";
    first += "\n";
  }
  size_t at = d.find("■解 最初の正解\n");
  ASSERT_NE(at, std::string::npos);
  const std::string logged = d.substr(at, first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] != '?') {
      ASSERT_EQ(logged[i], first[i]) << i;
    }
  }
  char diff[80];
  std::snprintf(diff, sizeof diff, "■解 tigaubasyo i=%d j=%d\n", x1, y1);
  EXPECT_NE(d.find(diff), std::string::npos);
  EXPECT_NE(d.find("●saikikaisu\nNo.=  1  kaisu=1\n"), std::string::npos);
  EXPECT_EQ(g.rfind(" \n** aa[i][j][0] ** kai()前　mondai 問題NO.=007　ﾌﾞﾛｯｸNO.=0\n", 0), 0u);
  EXPECT_NE(g.find("** aa[i][j][0] ** kai1 問題NO.=007　ﾌﾞﾛｯｸNO.=0 sumic=0\n"), std::string::npos);
  std::remove(debug.c_str());
  std::remove(gen.c_str());
}

TEST_F(Solve, ContradictoryGivensAreNoSolution) {
  std::string line = Data("easy_intermediate.txt").at(0).line;
  // Row 1 holds 3 at column 2; a second 3 at column 1.
  ASSERT_EQ(line[1], '3');
  line[0] = '3';
  solvedata::Load(line);
  EXPECT_EQ(kai(3), 8);
  EXPECT_GE(kailevel, 1);
  EXPECT_LE(kailevel, 3);
  // No given was changed on the way.
  for (int i = 0; i < 81; ++i) {
    if (line[i] != '.') {
      EXPECT_EQ(aa2[i % 9 + 1][i / 9 + 1], line[i] - '0') << i;
    }
  }
}

// Sides without a box shape of their own get boxes of NN/NB cells a side
// that do not cut the grid into NN boxes of NN cells: no board keeps the box
// rule, and the search would have to exhaust every board to say so.
TEST_F(Solve, EmptyBoardsEndWhateverTheSide) {
  struct Case {
    int nn, yflag, noboxc;
    int result, grade;
  } cases[] = {
      {.nn = 5, .yflag = 0, .noboxc = 0, .result = 8, .grade = 1},    // 3 x 2 boxes
      {.nn = 7, .yflag = 0, .noboxc = 0, .result = 8, .grade = 1},    // 3 x 3 boxes
      {.nn = 11, .yflag = 0, .noboxc = 0, .result = 8, .grade = 1},   // 3 x 3 boxes over 9 x 9
      {.nn = 13, .yflag = 0, .noboxc = 0, .result = 8, .grade = 1},   // 4 x 4 boxes
      {.nn = 36, .yflag = 0, .noboxc = 0, .result = 8, .grade = 1},   // 12 x 12 boxes
      {.nn = 69, .yflag = 0, .noboxc = 0, .result = 8, .grade = 1},
      {.nn = 6, .yflag = 0, .noboxc = 0, .result = 8, .grade = 5},    // boxes that fit: two solutions
      {.nn = 12, .yflag = 1, .noboxc = 0, .result = 8, .grade = 5},
      {.nn = 15, .yflag = 0, .noboxc = 0, .result = 8, .grade = 5},
      {.nn = 16, .yflag = 0, .noboxc = 0, .result = 8, .grade = 5},
      {.nn = 11, .yflag = 0, .noboxc = 1, .result = 8, .grade = 5},   // rows and columns only
      {.nn = 13, .yflag = 0, .noboxc = 1, .result = 8, .grade = 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nn) + (c.noboxc ? " without boxes" : ""));
    fixture::ResetAll();
    NN = NX = NY = c.nn;
    NB = 3;  // as the loader leaves it for these sides
    vflags.yflag = c.yflag;
    vflags.noboxc = c.noboxc;
    SetBoxGeometry();
    for (int x = 1; x <= c.nn; ++x)
      for (int y = 1; y <= c.nn; ++y) aa[x][y][0] = 0;
    EXPECT_EQ(kai(3), c.result);
    EXPECT_EQ(kailevel, c.grade);
    // A Latin square passes the completed-board check only where the boxes
    // are no units or fit it.
    bool fits = c.noboxc || c.grade == 5;
    for (int x = 1; x <= c.nn; ++x)
      for (int y = 1; y <= c.nn; ++y) aa2[x][y] = (x + y) % c.nn + 1;
    if (!fits) {
      EXPECT_EQ(rulechk(), 0);
    }
    if (c.noboxc) {
      EXPECT_EQ(rulechk(), 1);
    }
  }
}

TEST_F(Solve, SumPartnerOfAGivenIsNotAContradiction) {
  // On a sum board a given places its partner itself; the set-up must not
  // place that partner a second time and take the refusal for a conflict.
  fixture::SetValues({"3........", ".........", ".........", ".........", ".........", ".........", ".........",
                      ".........", "........."});
  vflags.wac = 1;
  MarkRight(1, 1) = 10;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) aa[x][y][0] = aa2[x][y];
  EXPECT_EQ(kai(0), 0);
  EXPECT_EQ(aa2[2][1], 7);
  EXPECT_EQ(aa2[1][1], 3);
}

TEST_F(Solve, GivenOutsideTheValuesIsNoSolution) {
  std::string line = Data("easy_intermediate.txt").at(0).line;
  solvedata::Load(line);
  aa[1][1][0] = 12;
  EXPECT_EQ(kai(0), 8);
}

TEST_F(Solve, NoSolutionLeavesNoTrialValuesInAa2) {
  // Puzzles without any solution that the logic passes do not refute.
  int seen = 0;
  auto set = Data("tdoku_counts.txt");
  for (int i : {22, 23}) {  // the quickest of them
    const auto& p = set.at(i);
    ASSERT_EQ(p.count, 0);
    solvedata::Load(p.line);
    int r2 = kai(2);
    if (r2 == 8) continue;  // refuted by the driver
    std::vector<int> driverState = solvedata::Board();
    int steps = SolveStepCount;
    solvedata::Load(p.line);
    EXPECT_EQ(kai(3), 0) << p.line;
    EXPECT_EQ(kailevel, 0);
    EXPECT_EQ(solvedata::Board(), driverState);
    EXPECT_EQ(SolveStepCount, steps);
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

TEST_F(Solve, TrialCopyThatCannotBeHadGivesNoVerdict) {
  // A puzzle whose search goes deeper than one trial level.
  solvedata::Puzzle p;
  for (const auto& q : Data("top1465_sample.txt")) {
    solvedata::Load(q.line);
    if (kai(3) == 1 && kaisu[1] > 0) {
      p = q;
      break;
    }
  }
  ASSERT_FALSE(p.line.empty());
  solvedata::Load(p.line);
  ASSERT_EQ(kai(2), 0);
  std::vector<int> driverState = solvedata::Board();
  solvedata::Load(p.line);
  trialdepthlimit = 1;  // only the first trial level gets its copy
  EXPECT_EQ(kai(3), 0);
  EXPECT_EQ(kailevel, 0);
  EXPECT_EQ(solvedata::Board(), driverState);
  trialdepthlimit = 0;
  solvedata::Load(p.line, false);
  EXPECT_EQ(kai(3), 1);
}

TEST_F(Solve, TrialsLeaveTheWholeBoardColourCandidatesAlone) {
  const auto p = TrialPuzzle();
  // The box with the most cells the logic passes leave empty doubles as a
  // colour group in whole-board coordinates (the grid is the whole board
  // here): it changes no solution, and the trials place values in it.
  solvedata::Load(p.line);
  ASSERT_EQ(kai(2), 0);
  int bx0 = 1, by0 = 1, most = -1;
  for (int bx = 1; bx <= 7; bx += 3)
    for (int by = 1; by <= 7; by += 3) {
      int empty = 0;
      for (int x = bx; x < bx + 3; ++x)
        for (int y = by; y < by + 3; ++y) empty += aa2[x][y] == 0;
      if (empty > most) most = empty, bx0 = bx, by0 = by;
    }
  ASSERT_GT(most, 1);
  auto setUp = [&] {
    solvedata::Load(p.line);
    vflags.karac = 2;
    karan = 1;
    int e = 0;
    for (int x = bx0; x < bx0 + 3; ++x)
      for (int y = by0; y < by0 + 3; ++y) {
        ++e;
        karab[x][y] = 1;
        karalist[1][e][0] = karalist[1][e][2] = x;
        karalist[1][e][1] = karalist[1][e][3] = y;
        for (int k = 1; k <= 9; ++k) aaboard[x][y][k] = 1;
      }
  };
  auto colourFlags = [&] {
    std::vector<int> v;
    for (int x = bx0; x < bx0 + 3; ++x)
      for (int y = by0; y < by0 + 3; ++y)
        for (int k = 1; k <= 9; ++k) v.push_back(aaboard[x][y][k]);
    return v;
  };
  setUp();
  ASSERT_EQ(kai(2), 0);
  std::vector<int> driverState = colourFlags();
  setUp();
  EXPECT_EQ(kai(3), 1);
  EXPECT_EQ(kailevel, 4);
  EXPECT_EQ(solvedata::Board(), solvedata::Values(p.solution));
  EXPECT_EQ(colourFlags(), driverState);
}

// Every verdict against the brute-force counter, at every level.
void CrossCheck(const std::vector<solvedata::Puzzle>& set, int levels_from) {
  for (const auto& p : set) {
    solvedata::Load(p.line, false);
    brute::Spec spec = solvedata::Spec(p.line);
    brute::Result b = brute::Count(spec, 2);
    if (p.count >= 0) {
      ASSERT_EQ(std::min(p.count, 2L), b.count) << p.line;
    }
    for (int level = levels_from; level <= 3; ++level) {
      solvedata::Load(p.line, false);
      int r = kai(level);
      SCOPED_TRACE(p.line + " level " + std::to_string(level));
      if (r == 1) {
        ASSERT_EQ(b.count, 1);
        ASSERT_EQ(solvedata::Board(), b.first);
      }
      if (level < 3) continue;
      if (b.count == 1) {
        EXPECT_EQ(r, 1);
        EXPECT_GE(kailevel, 1);
        EXPECT_LE(kailevel, 4);
      } else if (b.count >= 2) {
        EXPECT_EQ(r, 8);
        EXPECT_EQ(kailevel, 5);
        EXPECT_TRUE(brute::Valid(spec, solvedata::Board()));
        std::vector<int> board = solvedata::Board();
        for (int i = 0; i < NN * NN; ++i) {
          if (spec.givens[i]) {
            ASSERT_EQ(board[i], spec.givens[i]);
          }
        }
      } else {
        EXPECT_NE(r, 1);
        EXPECT_TRUE(r == 8 || (r == 0 && kailevel == 0)) << r;
      }
    }
  }
}

// Samples sized to keep the test quick (also under the sanitizers).
std::vector<solvedata::Puzzle> Sample(const char* name, size_t from, size_t count) {
  auto all = Data(name);
  std::vector<solvedata::Puzzle> out;
  for (size_t i = from; i < all.size() && out.size() < count; ++i) out.push_back(all[i]);
  return out;
}

TEST_F(Solve, VerdictsAgreeWithBruteForceAtEveryLevel) { CrossCheck(Sample("qqwing_expert_200.txt", 0, 40), 0); }

TEST_F(Solve, VerdictsAgreeWithBruteForceOnUniquePuzzles) {
  auto set = Sample("qqwing_expert_200.txt", 40, 40);
  for (auto& p : Sample("17clue_sample.txt", 0, 1)) set.push_back(p);
  for (auto& p : Sample("top1465_sample.txt", 0, 3)) set.push_back(p);
  for (auto& p : Sample("tdoku_counts.txt", 0, 9)) set.push_back(p);
  CrossCheck(set, 3);
}

TEST_F(Solve, SixteenBySixteenAgreesWithBruteForce) {
  auto set = Data("gecode16_sample.txt");
  ASSERT_EQ(set.size(), 5u);
  ASSERT_EQ(set[0].n, 16);
  CrossCheck(set, 3);
}

TEST_F(Solve, VerdictsAgreeWithBruteForceOnSeveralAndNoSolutions) {
  auto set = Sample("tdoku_counts.txt", 28, 15);  // 3 to 847 solutions
  set.push_back(Data("tdoku_counts.txt").at(22));  // none
  for (auto& p : Sample("serg_sample_100.txt", 0, 20)) set.push_back(p);
  CrossCheck(set, 3);
}

// ---- One-step hint ----

class Hint : public Solve {
 protected:
  void Board(const std::vector<std::string>& rows) {
    fixture::SetValues(rows);
    SolveStepCount = 3;
    SolveSteps[3] = {9, 9, 9};
  }
  void ExpectPlayerStateKept(const std::vector<std::string>& rows) {
    EXPECT_EQ(fixture::Values(), rows);
    EXPECT_EQ(SolveStepCount, 3);
  }
};

// 1 of box 1 is ruled out everywhere but column 3, row 2.
const std::vector<std::string> kHidden = {
    "...1.....",  //
    ".........",  //
    "......1..",  //
    ".........",  //
    "1........",  //
    ".........",  //
    ".1.......",  //
    ".........",  //
    ".........",
};

TEST_F(Hint, HiddenSingleInBoxOne) {
  Board(kHidden);
  EXPECT_EQ(onestepsetup(), 23);
  EXPECT_EQ(hintvalue, 1);
  EXPECT_EQ(hintx, 3);
  EXPECT_EQ(hinty, 2);
  ExpectPlayerStateKept(kHidden);
}

TEST_F(Hint, NoBoxSingleWhereBoxesAreNotUnits) {
  Board(kHidden);
  vflags.taikakuc = 2;
  diagused[1][1] = 1;  // left over from another board: must not block a placement
  int r = onestepsetup();
  EXPECT_NE(r, 23);
  EXPECT_EQ(r, 0);
  ExpectPlayerStateKept(kHidden);
}

TEST_F(Hint, FullBoardAndConflictingBoard) {
  const auto p = Data("easy_intermediate.txt").at(0);
  std::vector<std::string> rows;
  for (int y = 0; y < 9; ++y) rows.push_back(p.solution.substr(y * 9, 9));
  Board(rows);
  EXPECT_EQ(onestepsetup(), 0);
  ExpectPlayerStateKept(rows);

  std::vector<std::string> bad = kHidden;
  bad[0][8] = '1';  // a second 1 in row 1
  Board(bad);
  EXPECT_EQ(onestepsetup(), 1);
  ExpectPlayerStateKept(bad);
}

TEST_F(Hint, ColumnSingleWithAndWithoutBoxes) {
  // Column 1 holds 1..8 in rows 1..8: 9 can only go to (1, 9).
  const std::vector<std::string> rows = {"1........", "2........", "3........", "4........", "5........",
                                         "6........", "7........", "8........", "........."};
  for (int diagonalsOnly = 0; diagonalsOnly <= 1; ++diagonalsOnly) {
    fixture::ResetAll();
    Board(rows);
    vflags.taikakuc = diagonalsOnly ? 2 : 0;
    EXPECT_EQ(onestepsetup(), 91) << diagonalsOnly;
    EXPECT_EQ(hintvalue, 9);
    ExpectPlayerStateKept(rows);
  }
}

TEST_F(Hint, ColumnSingleThatIsNoOtherSingle) {
  // No boxes. 9 can go in column 1 only to (1, 5): rows 6..9 hold a 9 and
  // rows 1..4 of the column are filled. Row 5 keeps 9 open in five cells and
  // (1, 5) four other values.
  const std::vector<std::string> rows = {"1........", "2........", "3........", "4........", ".........",
                                         ".9.......", "..9......", "...9.....", "....9...."};
  Board(rows);
  vflags.noboxc = 1;
  EXPECT_EQ(onestepsetup(), 51);
  EXPECT_EQ(hintvalue, 9);
  EXPECT_EQ(fixture::Candidates(1, 5), "56789");
  ExpectPlayerStateKept(rows);
}

TEST_F(Hint, WideBoardCodeNamesTheCell) {
  // A full 16x16 grid (boxes of 4x4 hold every value) but for (12, 3).
  std::vector<std::string> rows(16, std::string(16, '.'));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int v = ((y % 4) * 4 + y / 4 + x) % 16 + 1;
      rows[y][x] = fixture::ValueChar(v);
    }
  const char held = rows[2][11];
  rows[2][11] = '.';
  Board(rows);
  int r = onestepsetup();
  EXPECT_EQ(r, 3 * 100 + 12);
  EXPECT_EQ(hintx, 12);
  EXPECT_EQ(hinty, 3);
  EXPECT_EQ(hintvalue, fixture::CharValue(held));
}

}  // namespace

// ---- Cage boards through the whole solve ----

#include "cage_puzzles.h"

namespace {

TEST(SolveCages, KillerAndArithmeticPuzzlesSolveToTheirOneSolution) {
  for (auto [file, groupc] : {std::pair{"killer_cages.txt", 2}, {"keen_cages.txt", 3}}) {
    int n = 0;
    for (const auto& p : cagepuzzles::Load(file)) {
      cagepuzzles::SetUp(p, groupc);
      ResetSolve();
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) aa[x][y][0] = 0;
      SCOPED_TRACE(std::string(file) + " #" + std::to_string(n));
      EXPECT_EQ(kai(3), 1);
      EXPECT_GE(kailevel, 1);
      EXPECT_LE(kailevel, 4);
      for (int y = 1; y <= NN; ++y)
        for (int x = 1; x <= NN; ++x) ASSERT_EQ(aa2[x][y], p.At(x, y)) << x << "," << y;
      if (++n == 8) break;
    }
    EXPECT_GT(n, 0) << file;
  }
}

}  // namespace

namespace {

TEST(SolveIrregular, BlocksReplaceTheBoxes) {
  const std::vector<std::string> regions = {"aaabbb", "caabbb", "ccaddd", "cceedd", "ceeffd", "eeffff"};
  const std::vector<std::string> givens = {"...4..", ".4....", "51....", "...26.", "......", "...5.."};
  brute::Spec spec = brute::Standard(6, 0, 0);
  brute::AddRegions(spec, regions);
  brute::SetGivens(spec, givens);
  brute::Result b = brute::Count(spec, 2);
  ASSERT_EQ(b.count, 1);
  for (int level : {0, 3}) {
    fixture::ResetAll();
    ResetSolve();
    fixture::SetValues(givens);
    fixture::SetRegions(regions);
    vflags.groupc = 1;
    ASSERT_EQ(groupchk(), 1);
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 6; ++y) aa[x][y][0] = aa2[x][y];
    int r = kai(level);
    if (r == 1) {
      EXPECT_EQ(solvedata::Board(), b.first) << level;
    } else {
      EXPECT_EQ(level, 0);
      EXPECT_EQ(r, 0);
      EXPECT_EQ(kailevel, 1);  // no method 2 on irregular boards
    }
    if (level == 3) {
      EXPECT_EQ(r, 1);
      EXPECT_TRUE(kailevel == 1 || kailevel == 4) << kailevel;
    }
  }
}

}  // namespace
