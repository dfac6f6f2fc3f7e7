/*
 * Turns rows of characters into the engine's global board tables and back, and has the engine
 * check its candidate masks throughout the test run. The strings are indexed row first from 0, the
 * tables [x][y] from 1, so each access swaps and shifts. SetValues sets NN, the bound that
 * OpenCandidates, Values and Candidates loop to, so it has to run before them. SetRegions takes
 * its extent from its own strings instead.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/document.h"

namespace {

// Every test of a binary that links the fixture runs with the driver
// comparing its candidate masks with the cube wherever it reads them; a
// writer that leaves them out of step fails the run.
class MaskCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    maskcheck = true;
    maskfaults = 0;
  }
  // Runs once after the last test, so a failure here covers the whole run and does not point to
  // one test.
  void TearDown() override { EXPECT_EQ(maskfaults, 0) << "candidate masks out of step with the cube"; }
};

// Registered during static initialisation, before main can start the tests. GoogleTest takes
// ownership of the object, so it is not deleted here.
const ::testing::Environment* const kMaskCheck = ::testing::AddGlobalTestEnvironment(new MaskCheck);

}  // namespace

namespace fixture {

// Both cases read alike, 'c' and 'C' giving 12, and any other character counts as empty.
int CharValue(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 0;
}

char ValueChar(int v) {
  if (v <= 0) return '.';
  if (v <= 9) return static_cast<char>('0' + v);
  return static_cast<char>('a' + v - 10);
}

void ResetAll() {
  ResetBoard();
  ResetXwing();
  ResetDocumentGrid();
}

void SetValues(const std::vector<std::string>& rows) {
  NN = NX = NY = static_cast<int>(rows.size());
  SetBoxGeometry();
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      // A row shorter than NN is filled up with empty cells, and characters past NN are ignored.
      int v = x <= static_cast<int>(rows[y - 1].size()) ? CharValue(rows[y - 1][x - 1]) : 0;
      aa2[x][y] = v;
      sban[x][y] = v;
    }
}

void SetRegions(const std::vector<std::string>& regions) {
  int h = static_cast<int>(regions.size());
  for (int y = 1; y <= h; ++y) {
    int w = static_cast<int>(regions[y - 1].size());
    for (int x = 1; x <= w; ++x) {
      char c = regions[y - 1][x - 1];
      // Equal neighbours write 0, so an earlier wall between them is removed. The row "aab" gives
      // 0 right of x 1 and 1 right of x 2.
      if (x < w) WallRight(x, y) = (regions[y - 1][x] != c) ? 1 : 0;
      if (y < h && x <= static_cast<int>(regions[y].size())) WallBelow(x, y) = (regions[y][x - 1] != c) ? 1 : 0;
    }
  }
}

void SetMarks(const std::vector<std::string>& marks) {
  for (const auto& m : marks) {
    int x = 0, y = 0, code = 0;
    char dir = 0;
    // "2,3v11" yields x 2, y 3, dir 'v' and code 11. An entry that does not give all four fields
    // is skipped silently.
    if (std::sscanf(m.c_str(), "%d,%d%c%d", &x, &y, &dir, &code) != 4) continue;
    if (dir == '>') MarkRight(x, y) = code;
    else MarkBelow(x, y) = code;
  }
}

void OpenCandidates() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      // Slot 0 holds the cell's value and slots 1..NN the candidate flags, so the cell becomes
      // empty with everything possible. aa2 keeps its values.
      aa[x][y][0] = 0;
      for (int k = 1; k <= NN; ++k) aa[x][y][k] = 1;
    }
  for (int u = 0; u <= NN; ++u)
    for (int k = 0; k <= NN; ++k) {
      boxused[u][k] = colused[u][k] = rowused[u][k] = diagused[u][k] = karaused[u][k] = 0;
    }
  filledcount = 0;
}

std::vector<std::string> Values() {
  std::vector<std::string> rows;
  for (int y = 1; y <= NN; ++y) {
    std::string r;
    for (int x = 1; x <= NN; ++x) r.push_back(ValueChar(aa2[x][y]));
    rows.push_back(r);
  }
  return rows;
}

std::string Candidates(int x, int y) {
  std::string s;
  for (int k = 1; k <= NN; ++k)
    if (aa[x][y][k]) s.push_back(ValueChar(k));
  return s;
}

}  // namespace fixture

namespace fixture {

std::string TempPath(const std::string& name) {
  // Null when no test is running, for instance during global set-up; the name then uses "none".
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("none");
  // Parameterised tests have '/' in their names, which would otherwise be taken as folders.
  for (char& c : test)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "vorlan_" + std::to_string(::getpid()) + "_" + test + "_" + name;
}

}  // namespace fixture
