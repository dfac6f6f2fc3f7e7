// The symmetric generator's pattern mode, its forced symmetry, its colour
// maps, and the two commands that run it.
#include "gen_support.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "files/reader.h"
#include "generator/pattern_file.h"
#include "generator/pattern_mode.h"
#include "generator/patterns_gen.h"
#include "platform/textio.h"

using namespace gentest;

namespace {

// One complete valid grid, read as kSolution[y - 1][x - 1]. Its digits agree with one another, so
// the cells kept from it can serve as a candidate or as fixed values.
const char* kSolution[9] = {"534678912", "672195348", "198342567", "859761423", "426853791",
                            "713924856", "961537284", "287419635", "345286179"};

// The callback gets x across and y down, both counted from 1, and the top row goes out first. This
// is the form a grid takes after a "p" or "k" line.
std::string GridText(int n, const std::function<int(int, int)>& cell) {
  std::string s;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) s += std::to_string(cell(x, y)) + (x < n ? " " : "\n");
  return s;
}

// Every cell but those of one row's left part.
int Dense(int x, int y, int row) { return y == row && x <= 4 ? 0 : 1; }

class PatternMode : public GeneratorTest {
 protected:
  // The template goes in first, because the pattern text then sets the side and the tables on top
  // of it. A failed ASSERT leaves only this helper, so the calling test would still run on.
  void Read(const std::string& text) {
    LoadTemplate(' ');
    ASSERT_EQ(ReadReductionPatternText(text), 1);
  }
  int Givens() const {
    int n = 0;
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) n += sban[x][y] > 0;
    return n;
  }
};

TEST(PatternCodes, ForcedSymmetryAndLayoutCounts) {
  EXPECT_EQ(ForcedSymmetry(87), 2);
  EXPECT_EQ(ForcedSymmetry(88), 3);
  EXPECT_EQ(ForcedSymmetry(89), 4);
  EXPECT_EQ(ForcedSymmetry(86), 5);
  EXPECT_EQ(ForcedSymmetry(90), 0);
  EXPECT_EQ(ForcedSymmetry(1), 0);
  // With three layouts loaded, code 0 stands for all of them, code 2 for a single one and code 4
  // for none. Code 99 follows ptnparam[2] instead: 1 while that is 3, 0 once it is 0.
  genptnn = 3;
  ptnparam[2] = 3;
  EXPECT_EQ(PatternLayoutCount(0), 3);
  EXPECT_EQ(PatternLayoutCount(2), 1);
  EXPECT_EQ(PatternLayoutCount(99), 1);
  EXPECT_EQ(PatternLayoutCount(90), 1);
  EXPECT_EQ(PatternLayoutCount(-1), 1);
  EXPECT_EQ(PatternLayoutCount(4), 0);  // not loaded
  ptnparam[2] = 0;
  EXPECT_EQ(PatternLayoutCount(99), 0);
  genptnn = 0;
  EXPECT_EQ(PatternLayoutCount(0), 0);
  // A plain TEST has no fixture to clean up after it, so the globals go back to zero here.
  ptnparam[2] = 0;
}

// Code 0 goes through every layout; each accepted puzzle stands on its layout.
TEST_F(PatternMode, EveryLayoutInTurn) {
  // Each layout lacks the first four cells of one row, row 2 and then row 7, so a puzzle has 81 -
  // 4 = 77 givens. In the line "1 0" the 1 is the index and the 0 is the code.
  Read("s 1 9 1\n1 0\np\n" + GridText(9, [](int x, int y) { return Dense(x, y, 2); }) + "p\n" +
       GridText(9, [](int x, int y) { return Dense(x, y, 7); }));
  devstreams::OpenAll();
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(9, 2), 1);
  devstreams::CloseAll();
  const std::vector<Rec> tried = ReadBack(Path("kensyopatern.dat"));
  const std::vector<Rec> ok = ReadBack(Path("ﾊﾟﾀｰﾝ正解追記.dat"));
  const std::vector<Rec> hard = ReadBack(Path("sudokhad.dat"));
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_EQ(hard.size(), 2u);
  EXPECT_EQ(tried.size(), static_cast<size_t>(lastrun.attempts));
  for (int l = 0; l < 2; ++l)
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) EXPECT_EQ(ok[l].ban[(y - 1) * 9 + x - 1] > 0, Dense(x, y, l == 0 ? 2 : 7) == 1);
  // The board holds the last one, unique.
  EXPECT_EQ(Givens(), 77);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("sakuHardn3.dat")));
}

// Outputs that take nothing (a write-protected hard collection, a folder
// where the accepted puzzles go): no puzzle counts as made, the protected
// file is kept and each output is told of.
TEST_F(PatternMode, PuzzlesTheOutputsDidNotTakeAreNotMade) {
  Read("s 1 9 1\n1 0\np\n" + GridText(9, [](int x, int y) { return Dense(x, y, 2); }));
  { std::ofstream(Path("sudokhad.dat"), std::ios::binary) << "old\n"; }
  ASSERT_EQ(::chmod(Path("sudokhad.dat").c_str(), 0444), 0);
  std::filesystem::create_directory(Path("ﾊﾟﾀｰﾝ正解追記.dat"));
  devstreams::OpenAll();
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(9, 2), 0);
  batchc = 0;
  devstreams::CloseAll();
  std::ifstream in(Path("sudokhad.dat"), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old\n");
  std::vector<std::string> texts;
  for (const auto& m : headless::Messages()) texts.push_back(m.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "can not open the File! File neme=sudokhad.dat"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "can not open the File! File neme=ﾊﾟﾀｰﾝ正解追記.dat"), texts.end());
  ::chmod(Path("sudokhad.dat").c_str(), 0644);
}

TEST_F(PatternMode, DiagonalCodesKeepTheirCells) {
  struct Case {
    int code, givens;
    PatternVerdict verdict;
  };
  // A diagonal has 9 cells and the two share (5, 5), so code 92 keeps 9 + 9 - 1 = 17. Code -1
  // keeps all 81, which can have no second solution.
  for (Case c : {Case{90, 9, kPatternNextLayout}, Case{91, 9, kPatternNextLayout},
                 Case{92, 17, kPatternNextLayout}, Case{-1, 81, kPatternAccepted}}) {
    Read("s 1 9 1\n1 " + std::to_string(c.code) + "\n");
    // With the hill climb off, a candidate that is not unique has no second chance, so the verdict
    // rests on the kept cells alone.
    yamaflag = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) sban[x][y] = aa2[x][y] = kSolution[y - 1][x - 1] - '0';
    // At the attempt limit a refused candidate moves on to the next layout.
    EXPECT_EQ(PatternCandidate(c.code, 1, kGridAttemptLimit, kGridAttemptLimit), c.verdict) << c.code;
    EXPECT_EQ(Givens(), c.givens) << c.code;
    for (int i = 1; i <= 9; ++i) {
      if (c.code == 90 || c.code == 92) {
        EXPECT_GT(sban[i][i], 0);
      }
      if (c.code == 91 || c.code == 92) {
        EXPECT_GT(sban[i][10 - i], 0);
      }
    }
  }
}

// A layout that is never unique: new grids up to the attempt limit.
TEST_F(PatternMode, NeverUniqueLayoutGivesUpAtTheLimit) {
  // One given cannot fix a 4 x 4 grid, whatever digits are drawn, so each attempt fails.
  Read("s 1 4 1\n1 1\np\n" + GridText(4, [](int x, int y) { return x == 1 && y == 1; }));
  yamaflag = 0;
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(9, 2), 0);
  EXPECT_EQ(lastrun.attempts, kGridAttemptLimit);
  EXPECT_EQ(ReadBack(Path("kensyopatern.dat")).size(), 100u);  // the reader keeps 100
  EXPECT_FALSE(std::filesystem::exists(Path("ﾊﾟﾀｰﾝ正解追記.dat")));
}

TEST_F(PatternMode, UnloadedLayoutIsRefused) {
  // The code asks for layout 5 while the file holds just one, so the run has to end before its
  // first attempt.
  Read("s 1 9 1\n1 5\np\n" + GridText(9, [](int, int) { return 1; }));
  EXPECT_EQ(OnMonsaku4sn(9, 2), 0);
  EXPECT_EQ(lastrun.attempts, 0);
}

// With the hill climb a layout the grid does not fill uniquely still gives
// a unique puzzle on its cells.
const char* kLayout[9] = {"110010000", "100111000", "011000010", "100010001", "100101001",
                          "100010001", "010000110", "000111001", "000010011"};

TEST_F(PatternMode, HillClimbIsTheFallback) {
  Read("s 1 9 1\n1 1\np\n" + GridText(9, [](int x, int y) { return kLayout[y - 1][x - 1] - '0'; }));
  yamaflag = 1;
  batchc = 1;
  const int r = OnMonsaku4sn(9, 2);
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(std::filesystem::exists(Path("yamanobori.dat")));
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(sban[x][y] > 0, kLayout[y - 1][x - 1] == '1');
  // The solution of the climbed puzzle is the generator's last grid.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(aakai2[x][y], aa[x][y][0]);
}

// Forced four-way symmetry keeps the fixed cells and skips the put-back.
TEST_F(PatternMode, ForcedSymmetryKeepsTheFixedCells) {
  Read("s 1 9 1\n1 89\nk\n" + GridText(9, [](int x, int y) {
         return (x == 2 && y == 3) || (x == 5 && y == 5) ? kSolution[y - 1][x - 1] - '0' : 0;
       }));
  devstreams::OpenAll();
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(2, 0), 1);
  devstreams::CloseAll();
  EXPECT_EQ(sban[2][3], 9);
  EXPECT_EQ(sban[5][5], 5);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      // A fixed cell stays whatever the symmetry asks, so fixed cells and cells whose orbit holds
      // one may be lopsided and are passed over. The others must match their mirror across the
      // main diagonal, (x, y) with (y, x).
      if (ptnseigen[x][y] > 0) continue;
      bool orbitFixed = false;
      // Turns and mirrors of a square give a cell eight places at most; n says how many entries
      // are filled.
      int ox[8], oy[8];
      const int n = OrbitCells(4, x, y, 9, 9, ox, oy);
      for (int c = 0; c < n; ++c) orbitFixed = orbitFixed || ptnseigen[ox[c]][oy[c]] > 0;
      if (!orbitFixed) {
        EXPECT_EQ(sban[x][y] > 0, sban[y][x] > 0) << x << y;
      }
    }
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  EXPECT_TRUE(std::filesystem::exists(Path("sakuHardn3.dat")));
  // The file is expected exactly when the best count is 23 or lower, so the check follows the
  // outcome of the run.
  EXPECT_EQ(std::filesystem::exists(Path("sakuHard23.dat")), lastrun.best <= 23);
  EXPECT_FALSE(lastrun.wroteMiddle);
  EXPECT_EQ(Slurp(Path("sudokmid.dat")), "");
}

TEST_F(PatternMode, ColourBoardsTakeTheMapsOfTheColourFile) {
  LoadTemplate('r');
  // The expression numbers the 3 x 3 squares 1 to 9 and turns those above 5 into 0: (5, 5) gives 3
  // + 1 + 1 = 5, (9, 4) gives 3 + 2 + 1 = 6 and so 0.
  const std::string map1 = GridText(9, [](int x, int y) { return ((y - 1) / 3) * 3 + (x - 1) / 3 + 1 <= 5 ? ((y - 1) / 3) * 3 + (x - 1) / 3 + 1 : 0; });
  std::ofstream(Path("col.dat")) << "b\n0 0\n" + map1 + "b\n0 0\n" + map1;
  headless::QueueFile(Path("col.dat"));
  ptnparam[1] = -1;  // keep every cell: one quick candidate
  batchc = 1;
  EXPECT_EQ(OnMonsaku4sn(9, 0), 1);
  ASSERT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_EQ(headless::FileDialogs()[0].title, kTitleColourPattern);
  EXPECT_EQ(colmapn, 2);
  // The first run took map 1 and moved on to 2; the second run takes map 2 and, with just two
  // maps, wraps round to 1.
  EXPECT_EQ(colmapnext, 2);
  EXPECT_EQ(kara[1][1], 1);
  EXPECT_EQ(kara[9][4], 0);
  EXPECT_EQ(kara[5][5], 5);
  // The next run takes the next map without asking again.
  EXPECT_EQ(OnMonsaku4sn(9, 0), 1);
  EXPECT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_EQ(colmapnext, 1);
}

TEST_F(PatternMode, CurrentBoardCommandSwitchesTheFixedGridOff) {
  LoadTemplate(' ');
  std::ofstream(Path("ptn.dat")) << "s 1 9 1\n1 -1\nk\n" + GridText(9, [](int x, int y) { return x == 1 && y == 1 ? 5 : 0; });
  headless::QueueFile(Path("ptn.dat"));
  headless::QueueAnswer(ui::Answer::Yes);
  OnPatternMakeCur();
  // The "k" grid of the file is in force during the run, as the 5 at (1, 1) shows, and is off
  // again when the command returns.
  EXPECT_EQ(seigenc, 0);
  EXPECT_EQ(sban[1][1], 5);
  EXPECT_EQ(Givens(), 81);
  EXPECT_EQ(ReadBack(Path("ﾊﾟﾀｰﾝ正解追記.dat")).size(), 1u);
  headless::QueueFile(std::nullopt);
  OnPatternMakeCur();
  EXPECT_EQ(headless::Messages().size(), 1u);  // only the first run's level question
}

TEST_F(PatternMode, CommandsTellHowManyWereMadeAndGivenUp) {
  // Layout 5 was not loaded: every run gives up at once.
  std::ofstream(Path("ptn.dat")) << "s 1 9 1\n1 5\np\n" + GridText(9, [](int, int) { return 1; });
  struct Case {
    void (*command)();
    const char* text;
  };
  // The current board command counts one run given up, the collection command 2000, so a failed
  // run must not end the collection's loop early.
  for (const Case& c : {Case{OnPatternMakeCur, "作成数=0,断念数=1\n"}, Case{OnPatternMakePzl, "作成数=0,断念数=2000\n"}}) {
    headless::Install();
    LoadTemplate(' ');
    headless::QueueFile(Path("ptn.dat"));
    headless::QueueAnswer(ui::Answer::Yes);
    c.command();
    ASSERT_EQ(headless::Messages().size(), 2u);
    EXPECT_EQ(headless::Messages()[1].text, c.text);
    EXPECT_EQ(batchc, 0);
  }
}

TEST_F(PatternMode, CollectionCommandNeedsACollection) {
  // No template is loaded in this test, so the command has to stop before it opens a file dialog.
  OnPatternMakePzl();
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, kMsgNoPatternCollection);
  EXPECT_TRUE(headless::FileDialogs().empty());
}

}  // namespace
