// The shared solution counter against puzzles whose number of solutions is
// known (0, 1 and many), and the solutions it hands back.
#include "engine/fastcount.h"

#include <gtest/gtest.h>

#include <string>

#include "solve_data.h"

namespace {

// The givens of a one-line puzzle; false when two of them clash.
bool Load(const std::string& line, fastcount::Grid& g) {
  fastcount::Clear(g);
  for (int i = 0; i < 81; ++i) {
    const char c = line[static_cast<size_t>(i)];
    if (c >= '1' && c <= '9' && !fastcount::Place(g, i / 9, i % 9, c - '1')) return false;
  }
  return true;
}

// Every row, column and box holds each digit once, and the givens stand.
void ExpectSolves(const std::uint8_t* s, const std::string& line) {
  for (int u = 0; u < 9; ++u) {
    unsigned row = 0, col = 0, box = 0;
    for (int i = 0; i < 9; ++i) {
      row |= 1u << s[u * 9 + i];
      col |= 1u << s[i * 9 + u];
      box |= 1u << s[((u / 3) * 3 + i / 3) * 9 + (u % 3) * 3 + i % 3];
    }
    EXPECT_EQ(row, 0x1FFu) << line;
    EXPECT_EQ(col, 0x1FFu) << line;
    EXPECT_EQ(box, 0x1FFu) << line;
  }
  for (int i = 0; i < 81; ++i) {
    const char c = line[static_cast<size_t>(i)];
    if (c >= '1' && c <= '9') {
      EXPECT_EQ(s[i], c - '1') << line << " cell " << i;
    }
  }
}

TEST(FastCount, CountsKnownNumbersOfSolutions) {
  int kinds[3] = {};  // none, one, several
  for (const solvedata::Puzzle& p : solvedata::Read("tdoku_counts.txt")) {
    ASSERT_GE(p.count, 0);
    fastcount::Grid g;
    const long expected = p.count;
    if (!Load(p.line, g)) {
      EXPECT_EQ(expected, 0) << p.line;
      continue;
    }
    fastcount::Counter c;
    c.limit = 1000;
    c.Search(g);
    EXPECT_EQ(c.found, expected) << p.line;
    ++kinds[expected == 0 ? 0 : expected == 1 ? 1 : 2];
    for (int i = 0; i < c.found && i < 2; ++i) ExpectSolves(c.solution[i], p.line);
    if (c.found >= 2) {
      EXPECT_NE(std::string(c.solution[0], c.solution[0] + 81), std::string(c.solution[1], c.solution[1] + 81));
    }
  }
  for (int k : kinds) EXPECT_GT(k, 0);
}

TEST(FastCount, StopsAtTheLimitAndKeepsTheUniqueSolution) {
  for (const char* file : {"hardest_sample.txt", "serg_sample_100.txt"}) {
    for (const solvedata::Puzzle& p : solvedata::Read(file)) {
      fastcount::Grid g;
      ASSERT_TRUE(Load(p.line, g));
      const int n = fastcount::Count(g, 2);
      ASSERT_TRUE(Load(p.line, g));
      fastcount::Counter c;
      c.limit = 1;
      c.Search(g);
      EXPECT_EQ(c.found, 1) << p.line;  // every puzzle of both sets has a solution
      ExpectSolves(c.solution[0], p.line);
      if (p.solution.size() == 81 && n == 1) {
        for (int i = 0; i < 81; ++i) EXPECT_EQ(c.solution[0][i] + 1, p.solution[i] - '0') << p.line;
      }
      EXPECT_EQ(n, std::string(file) == "hardest_sample.txt" ? 1 : 2) << p.line;
    }
  }
}

TEST(FastCount, PlaceRefusesADigitItsUnitsHold) {
  fastcount::Grid g;
  fastcount::Clear(g);
  ASSERT_TRUE(fastcount::Place(g, 0, 0, 4));
  EXPECT_FALSE(fastcount::Place(g, 0, 8, 4));  // same row
  EXPECT_FALSE(fastcount::Place(g, 8, 0, 4));  // same column
  EXPECT_FALSE(fastcount::Place(g, 2, 2, 4));  // same box
  EXPECT_TRUE(fastcount::Place(g, 3, 3, 4));
  EXPECT_EQ(fastcount::DigitAt(g, 0, 0), 4);
  EXPECT_EQ(fastcount::DigitAt(g, 0, 1), -1);
  fastcount::Shut(g, 5, 5, 2);
  EXPECT_FALSE(fastcount::Place(g, 5, 5, 2));
}

// A board placed at once is the board placed one digit at a time, and one
// that Place would refuse somewhere is refused: givens, solutions, clashing
// givens in a row, a column and a box, and a digit shut in its cell.
TEST(FastCount, PlaceAllLeavesWhatPlaceLeaves) {
  auto same = [](const fastcount::Grid& a, const fastcount::Grid& b) {
    for (int d = 0; d < 9; ++d) {
      for (int k = 0; k < 3; ++k)
        if (a.open[d][k] != b.open[d][k] || a.at[d][k] != b.at[d][k] || a.scanned[d][k] != b.scanned[d][k]) return false;
      if (a.rows[d] != b.rows[d] || a.cols[d] != b.cols[d] || a.boxes[d] != b.boxes[d]) return false;
    }
    for (int k = 0; k < 3; ++k)
      if (a.empty[k] != b.empty[k]) return false;
    return a.left == b.left;
  };
  // Shuts digit 0 at every cell whose index is a multiple of seven first,
  // when shut is set.
  auto check = [&](const std::string& line, bool shut) {
    fastcount::Grid one, all;
    fastcount::Clear(one), fastcount::Clear(all);
    std::int8_t digits[81];
    for (int i = 0; i < 81; ++i) {
      const char c = line[static_cast<size_t>(i)];
      digits[i] = static_cast<std::int8_t>(c >= '1' && c <= '9' ? c - '1' : -1);
      if (shut && i % 7 == 0) fastcount::Shut(one, i / 9, i % 9, 0), fastcount::Shut(all, i / 9, i % 9, 0);
    }
    bool placed = true;
    for (int i = 0; i < 81; ++i)
      if (digits[i] >= 0 && !fastcount::Place(one, i / 9, i % 9, digits[i])) placed = false;
    EXPECT_EQ(fastcount::PlaceAll(all, digits), placed) << line << (shut ? " shut" : "");
    if (placed) {
      EXPECT_TRUE(same(one, all)) << line << (shut ? " shut" : "");
    }
    return placed;
  };
  int refused = 0, taken = 0;
  for (const solvedata::Puzzle& p : solvedata::Read("hardest_sample.txt")) {
    std::string row = p.line, col = p.line, box = p.line;
    for (int i = 1; i < 9; ++i)
      if (row[i] == '.' || row[i] == '0') {
        row[i] = row[0] != '.' && row[0] != '0' ? row[0] : '5', row[0] = row[i];
        break;
      }
    col[0] = col[0] != '.' && col[0] != '0' ? col[0] : '3', col[72] = col[0];
    box[0] = box[0] != '.' && box[0] != '0' ? box[0] : '7', box[20] = box[0];
    for (const std::string& line : {p.line, p.solution, row, col, box})
      for (bool shut : {false, true})
        if (line.size() == 81) (check(line, shut) ? taken : refused) += 1;
  }
  EXPECT_GT(taken, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
