// The layout filler, the hill climb and the command that drives them.
#include "gen_support.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/solve_entry.h"
#include "generator/hillclimb.h"
#include "generator/pattern_file.h"
#include "platform/trace.h"

using namespace gentest;

namespace {

const char* kSolution[9] = {"534678912", "672195348", "198342567", "859761423", "426853791",
                            "713924856", "961537284", "287419635", "345286179"};
// A puzzle of that solution, unique.
const char* kPuzzle[9] = {"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1",
                          "7...2...6", ".6....28.", "...419..5", "....8..79"};

int Sol(int x, int y) { return kSolution[y - 1][x - 1] - '0'; }

class HillClimb : public GeneratorTest {
 protected:
  void Board9() {
    NN = NX = NY = 9;
    NB = 3;
    SetBoxGeometry();
  }
  // Givens of the rows, '.' empty; the layout is every given cell.
  void SetPuzzle(const char* const* rows, int layout) {
    Board9();
    genptnn = layout;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const char c = rows[y - 1][x - 1];
        sban[x][y] = aa2[x][y] = c == '.' ? 0 : c - '0';
        genptn[layout][x][y] = c != '.';
      }
  }
  // The solve before the climb, in batch mode as the generators run it.
  static void Solve2() {
    batchc = 1;
    SolveLoadedBoard(2, false);
    batchc = 0;
  }
  int Givens() const {
    int n = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) n += sban[x][y] > 0;
    return n;
  }
  std::string Texts() const {
    std::string t;
    for (const auto& m : headless::Messages()) t += m.text + "|";
    return t;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }
};

TEST_F(HillClimb, DumpGridWritesATitledGrid) {
  static int t[kAxis][kAxis];
  t[1][1] = 5, t[2][1] = 12, t[3][2] = 7;
  std::FILE* f = std::fopen(Path("dump.txt").c_str(), "w");
  DumpGrid(f, 3, 2, t, "title");
  std::fclose(f);
  EXPECT_EQ(Slurp(Path("dump.txt")), "  title\n 5 12  0\n 0  0  7\n");
}

// A wrong value on the first layout cell of a full layout: the first value
// that stands nowhere else in its units is the right one, and the climb ends
// with one solve and the record of the unique puzzle.
TEST_F(HillClimb, WrongGivenPutRightWritesTheKaiokRecord) {
  const char* rows[9];
  std::string first = kSolution[0];
  first[0] = '3';  // 5 belongs here; 3 repeats in the row
  rows[0] = first.c_str();
  for (int y = 2; y <= 9; ++y) rows[y - 1] = kSolution[y - 1];
  SetPuzzle(rows, 3);
  Solve2();
  ASSERT_EQ(kaiumu, 0);
  EXPECT_EQ(yamanobori(3), 1);
  EXPECT_EQ(lasthill.solves, 1);
  EXPECT_EQ(sban[1][1], 5);
  std::string want = "sudoku   3\n9 9\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      want += x > 1 ? "  " : " ";
      want += kSolution[y - 1][x - 1];
      if (x == 9) want += '\n';
    }
  EXPECT_EQ(Slurp(Path("kaiok1.dat")), want);
  // The record reads back as a collection problem.
  ASSERT_TRUE(ReadCollectionFile(Path("kaiok1.dat"), false, 2));
  mondain = 1;
  FileIn(2);
  EXPECT_EQ(sban[9][9], 9);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  const std::string trace = Slurp(Path("yamanobori.dat"));
  EXPECT_EQ(trace.rfind("■　yamanobori開始　 ptrn=3\n  pDoc->sban[][]\n", 0), 0u);
  EXPECT_NE(trace.find("ptrn=3  kurikaesi=0 henko=0 kai=1 i=1 j=1 k=5 kaiumu=1 seikaikosu=81\n"), std::string::npos);
}

// The climb's trace stops at the logs' size limit; the climb and its record
// are as without it.
TEST_F(HillClimb, TraceStopsAtTheLogLimitAndTheClimbGoesOn) {
  const std::uint64_t oldLimit = trace::Limit();
  trace::SetLimit(1000);
  const char* rows[9];
  std::string first = kSolution[0];
  first[0] = '3';
  rows[0] = first.c_str();
  for (int y = 2; y <= 9; ++y) rows[y - 1] = kSolution[y - 1];
  SetPuzzle(rows, 3);
  Solve2();
  const int made = yamanobori(3);
  trace::SetLimit(oldLimit);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(sban[1][1], 5);
  const std::string log = Slurp(Path("yamanobori.dat"));
  const std::string cut = trace::CutLine(1000);
  EXPECT_LE(log.size(), 1000u);
  ASSERT_GT(log.size(), cut.size());
  EXPECT_EQ(log.substr(log.size() - cut.size()), cut);
  EXPECT_EQ(log.rfind("■　yamanobori開始　 ptrn=3\n", 0), 0u);
  // The record is an output, not a log: whole.
  ASSERT_TRUE(ReadCollectionFile(Path("kaiok1.dat"), false, 2));
  EXPECT_EQ(coll.moncount, 1);
}

// A write-protected trace is left as it was, for root too: the climbs go on
// as without it, their records are written, and the user is told once.
TEST_F(HillClimb, WriteProtectedTraceIsLeftAloneAndToldOnce) {
  { std::ofstream(Path("yamanobori.dat"), std::ios::binary) << "old\n"; }
  ASSERT_EQ(::chmod(Path("yamanobori.dat").c_str(), 0444), 0);
  std::string first = kSolution[0];
  first[0] = '3';
  const char* rows[9];
  rows[0] = first.c_str();
  for (int y = 2; y <= 9; ++y) rows[y - 1] = kSolution[y - 1];
  for (int run = 0; run < 2; ++run) {
    SetPuzzle(rows, 3);
    Solve2();
    EXPECT_EQ(yamanobori(3), 1);
    EXPECT_EQ(sban[1][1], 5);
  }
  EXPECT_EQ(Slurp(Path("yamanobori.dat")), "old\n");
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "can not open the File! File neme=yamanobori.dat");
  ASSERT_TRUE(ReadCollectionFile(Path("kaiok1.dat"), false, 2));
  EXPECT_EQ(coll.moncount, 2);
  ::chmod(Path("yamanobori.dat").c_str(), 0644);
}

// Every value of every layout cell repeats in its full row: no solve, no
// change, the climb ends after its first pass.
TEST_F(HillClimb, NothingToTryEndsAfterTheFirstPass) {
  const char* rows[9] = {kSolution[0], kSolution[1], kSolution[2], ".........", ".........",
                         ".........",  ".........",  ".........",  "........."};
  SetPuzzle(rows, 1);
  Solve2();
  EXPECT_EQ(yamanobori(1), 0);
  EXPECT_EQ(lasthill.passes, 1);
  EXPECT_EQ(lasthill.solves, 0);
  EXPECT_EQ(Count(Slurp(Path("yamanobori.dat")), "◆"), 1);
  EXPECT_FALSE(std::filesystem::exists(Path("kaiok1.dat")));
  EXPECT_EQ(sban[1][1], 5);
}

// A unique puzzle with one given spoilt: the climb makes it unique again,
// on the same cells, or ends within six passes.
TEST_F(HillClimb, SpoiltPuzzleIsMadeUniqueOnItsLayout) {
  for (int spoil : {1, 2}) {
    std::string first = kPuzzle[0];
    first[0] = static_cast<char>('0' + spoil);
    const char* rows[9];
    rows[0] = first.c_str();
    for (int y = 2; y <= 9; ++y) rows[y - 1] = kPuzzle[y - 1];
    SetPuzzle(rows, 1);
    Solve2();
    ASSERT_EQ(kaiumu, 0);
    const int r = yamanobori(1);
    EXPECT_LE(lasthill.passes, 6);
    EXPECT_EQ(r, 1) << spoil;
    EXPECT_GT(lasthill.kept, 0);  // it climbed before it got there
    EXPECT_EQ(Givens(), 30);
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) EXPECT_EQ(sban[x][y] > 0, kPuzzle[y - 1][x - 1] != '.');
    EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
    std::filesystem::remove(Path("kaiok1.dat"));
  }
}

TEST_F(HillClimb, FixedValuesAreNeverChanged) {
  SetPuzzle(kPuzzle, 1);
  sban[1][1] = 1;  // spoilt, but fixed
  seigenc = 1;
  ptnseigen[1][1] = 1;
  Solve2();
  yamanobori(1);
  EXPECT_EQ(sban[1][1], 1);
  EXPECT_EQ(Slurp(Path("yamanobori.dat")).find("i=1 j=1 "), std::string::npos);
}

TEST_F(HillClimb, FillerStartsAndErrors) {
  Board9();
  genptnn = 1;
  for (int x = 1; x <= 9; ++x) genptn[1][x][2] = 1;
  // (1, 2) has no legal value: the rest of its row and its column hold all nine.
  for (int x = 2; x <= 9; ++x) aa2[x][2] = x;
  aa2[1][5] = 1;
  fukugokaisu = 0;
  EXPECT_EQ(saikipatern3(0, 1, 2, 0, 1, 1), 0);
  EXPECT_EQ(fukugokaisu, 1);
  EXPECT_EQ(saikipatern3(0, 2, 2, 0, 1, 1), -1);  // already filled
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(saikipatern3(0, 10, 1, 0, 1, 1), -1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "[saikipatern3]でおかしい　i>NN || j>NN");
  fukugokaisu = kFillNodeLimit;
  EXPECT_EQ(saikipatern3(0, 1, 3, 0, 1, 1), -1);
}

// The pattern file of the command: the fixed grid holds the whole solution
// but four cells of different rows, columns and boxes, which the layout names.
std::string FixedFile(const std::vector<std::pair<int, int>>& open, int layouts) {
  std::string text = "s 0 9 1\nk\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      bool hole = false;
      for (auto [a, b] : open) hole = hole || (a == x && b == y);
      text += std::string(1, hole ? '0' : kSolution[y - 1][x - 1]) + (x < 9 ? " " : "\n");
    }
  for (int l = 0; l < layouts; ++l) {
    text += "p\n";
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        bool cell = false;
        for (auto [a, b] : open) cell = cell || (a == x && b == y);
        text += std::string(cell || (x == 1 && y == 1) ? "1" : "0") + (x < 9 ? " " : "\n");
      }
  }
  return text;
}

TEST_F(HillClimb, CommandFillsTheLayoutAroundTheFixedValues) {
  std::ofstream(Path("ptn.dat")) << FixedFile({{2, 1}, {5, 4}, {8, 7}, {1, 9}}, 2);
  headless::QueueFile(Path("ptn.dat"));
  devstreams::OpenAll();
  OnPtrnMonsaku5();
  devstreams::CloseAll();
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(lasthill.starts, 2);  // the first start of each layout succeeds
  EXPECT_EQ(lasthill.successes, 2);
  EXPECT_EQ(Texts(), "計算終了　正解個数=2\n|");
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(sban[x][y], Sol(x, y));
  ASSERT_TRUE(ReadCollectionFile(Path("paternok3.dat"), false, 2));
  EXPECT_EQ(coll.moncount, 2);
  EXPECT_EQ(coll.montitle[1], "sudoku 001\n");
  // Each filled grid also went to the grid file.
  EXPECT_EQ(Count(Slurp(Path("paternF.dat")), "9 9\n"), 2);
}

TEST_F(HillClimb, CommandGivesUpALayoutThatCannotBeFilled) {
  // (9, 1) is the only layout cell; the fixed grid leaves it no value.
  std::string text = "s 0 9 1\nk\n1 2 3 4 5 6 7 8 0\n0 0 0 0 0 0 0 0 9\n";
  for (int y = 3; y <= 9; ++y) text += "0 0 0 0 0 0 0 0 0\n";
  text += "p\n0 0 0 0 0 0 0 0 1\n";
  std::ofstream(Path("ptn.dat")) << text;
  headless::QueueFile(Path("ptn.dat"));
  OnPtrnMonsaku5();
  EXPECT_EQ(lasthill.starts, 11);
  // The count of the layouts given up follows.
  EXPECT_EQ(Texts(), "計算終了　正解個数=0\n|作成数=0,断念数=1\n|");
  EXPECT_EQ(sban[1][1], 1);  // the fixed values stay on the board
  EXPECT_EQ(sban[9][1], 0);
  headless::QueueFile(std::nullopt);
  headless::Install();
  OnPtrnMonsaku5();
  EXPECT_TRUE(headless::Messages().empty());
}

}  // namespace
