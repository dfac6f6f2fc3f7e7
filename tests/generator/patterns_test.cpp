// The reduction-pattern and colour pattern readers, the pattern generators,
// the reuse of a collection's layouts and the variety reducer.
#include "gen_support.h"

#include <cstdio>
#include <set>

#include "app/commands.h"
#include "app/pattern_commands.h"
#include "files/reader.h"
#include "generator/pattern_file.h"
#include "generator/patterns_gen.h"
#include "generator/reducers.h"
#include "platform/textio.h"
#include "res/menus.h"
#include "support/multigrid_fixture.h"
#include "engine/multigrid.h"
#include "files/solve_entry.h"

using namespace gentest;

namespace {

// Rows of one valid completed grid, read as [y - 1][x - 1]. A board cut from it has at least this
// solution, so it can fail to be unique only by having more.
const char* kSolution[9] = {"534678912", "672195348", "198342567", "859761423", "426853791",
                            "713924856", "961537284", "287419635", "345286179"};

// Rows of a 9x9 layout: '1' keeps the cell.
std::string Grid(const std::vector<std::string>& rows) {
  // The row's own length decides where the line ends, so the same helper writes 4 x 4 and 9 x 9
  // grids.
  std::string s;
  for (const std::string& r : rows) {
    for (size_t i = 0; i < r.size(); ++i) s += std::string(1, r[i]) + (i + 1 < r.size() ? " " : "\n");
  }
  return s;
}

std::vector<std::string> Rows(char fill, int n = 9) { return std::vector<std::string>(n, std::string(n, fill)); }

// ban holds the cells row by row from 0, so (x, y) is at (y - 1) * w + (x - 1); on a board 9 wide,
// (1, 2) is entry 9. Counting with 2 is enough to tell one solution from several.
long CountSolutions(const Rec& r, int bw, int bh) {
  brute::Spec s = brute::Standard(r.w, bw, bh);
  for (int y = 1; y <= r.h; ++y)
    for (int x = 1; x <= r.w; ++x) s.givens[s.Cell(x, y)] = r.ban[(y - 1) * r.w + (x - 1)];
  return brute::Count(s, 2).count;
}

// Adds pattern files and boards to the generator fixture. A test writes its file, queues it
// together with the answers in the order the questions will come, runs the command, and then
// checks the messages, the globals and the files written.
class Patterns : public GeneratorTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps "\n" a single byte on every platform. The temporary stream is closed at
    // the end of the statement, so the file is complete before its path is used.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  void QueuePattern(const std::string& text) { headless::QueueFile(Write("ptn.dat", text)); }
  // The texts come in the order they were shown, so comparing the whole list catches an extra
  // message as well as a missing one.
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& m : headless::Messages()) t.push_back(m.text);
    return t;
  }
  // The full solution as the givens of the loaded 9x9 board, minus the cells marked '.'.
  void SetBoard(const std::vector<std::string>& keep) {
    // No file is read here, so the side is set by hand, and the box geometry after it because it
    // depends on the side. aa2 gets the same cells as sban.
    NN = NX = NY = 9;
    SetBoxGeometry();
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        sban[x][y] = aa2[x][y] = keep[y - 1][x - 1] == '.' ? 0 : kSolution[y - 1][x - 1] - '0';
  }
};

// The header gives a name, the number of index lines, the side and the repeat count. Two index
// lines follow, ptnparam[1] = 92 and ptnparam[0] = 0, then two layouts: one keeps only (1, 1) and
// (9, 1), the other keeps every cell.
const std::string kExample = "sample 2 9 500\n1 92\n0 0\np\n" +
                             Grid({"100000001", "000000000", "000000000", "000000000", "000000000",
                                   "000000000", "000000000", "000000000", "000000000"}) +
                             "p\n" + Grid(Rows('1'));

TEST_F(Patterns, ReaderFillsTheTablesFromTheIndexLinesAndGrids) {
  ptnparam[5] = 7;  // from an earlier file
  // This flag and the side of 16 are leftovers the read must replace; the checks below expect 0
  // and 9.
  vflags.fukugoc = 1;
  NN = NX = NY = 16;
  ASSERT_EQ(ReadReductionPatternText(kExample), 1);
  EXPECT_EQ(ptnparam[1], 92);
  EXPECT_EQ(ptnparam[0], 0);
  EXPECT_EQ(ptnparam[5], 0);
  EXPECT_EQ(repeatn, 500);
  EXPECT_EQ(genptnn, 2);
  EXPECT_EQ(NN, 9);
  EXPECT_EQ(NX, 9);
  EXPECT_EQ(NY, 9);
  EXPECT_EQ(NB, 3);
  EXPECT_EQ(boxw, 3);
  EXPECT_EQ(boxh, 3);
  EXPECT_EQ(vflags.fukugoc, 0);
  EXPECT_EQ(seigenc, 0);
  EXPECT_EQ(ansfilec, 1);
  // genptn is indexed by layout, x and y, each from 1. [1][9][1] is the right end of the top row
  // and [1][1][2] the cell below the first corner.
  EXPECT_EQ(genptn[1][1][1], 1);
  EXPECT_EQ(genptn[1][9][1], 1);
  EXPECT_EQ(genptn[1][2][1], 0);
  EXPECT_EQ(genptn[1][1][2], 0);
  EXPECT_EQ(genptn[2][5][7], 1);
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(Patterns, FixedValueGridAndBandCounts) {
  // The header announces no index lines, so "k" follows it directly. The diagonal holds 1 to 16,
  // which also shows that a value of two digits is read as one cell.
  std::string text = "s 0 16 10\nk\n";
  for (int y = 1; y <= 16; ++y)
    for (int x = 1; x <= 16; ++x) text += std::to_string(x == y ? x : 0) + (x < 16 ? " " : "\n");
  ASSERT_EQ(ReadReductionPatternText(text), 1);
  EXPECT_EQ(seigenc, 1);
  EXPECT_EQ(NN, 16);
  // NB is the square root of the side: 4 for 16, and 5 for the side of 25 further down.
  EXPECT_EQ(NB, 4);
  EXPECT_EQ(boxw, 4);
  EXPECT_EQ(ptnseigen[16][16], 16);
  EXPECT_EQ(ptnseigen[3][3], 3);
  EXPECT_EQ(ptnseigen[3][4], 0);
  EXPECT_EQ(genptnn, 0);
  ASSERT_EQ(ReadReductionPatternText("s 0 25 10\n"), 1);
  EXPECT_EQ(NB, 5);
  EXPECT_EQ(seigenc, 0);
  EXPECT_EQ(ptnseigen[3][3], 0);  // a file without a fixed grid leaves none
}

TEST_F(Patterns, IndexesOutsideTheTableAreLeftOutAndReported) {
  // Four index lines are announced. 100 and -1 lie outside the table, whose last index is 99; the
  // good lines after them are still read, and the two bad ones give a single message.
  ASSERT_EQ(ReadReductionPatternText("s 4 9 3\n100 5\n-1 6\n99 8\n2 4\n"), 1);
  EXPECT_EQ(ptnparam[99], 8);
  EXPECT_EQ(ptnparam[2], 4);
  EXPECT_EQ(repeatn, 3);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgPatternIndex});
}

TEST_F(Patterns, LayoutsBeyondTwoHundredAreLeftOut) {
  std::string text = "s 0 4 1\n";
  // The first 200 layouts are all ones and the last two all zeros, so an extra layout written over
  // number 200 would show up as genptn[200][4][4] = 0.
  for (int i = 1; i <= 202; ++i) text += "p\n" + Grid(Rows(i <= 200 ? '1' : '0', 4));
  text += "k\n" + Grid({"1000", "0000", "0000", "0000"});  // still read after them
  ASSERT_EQ(ReadReductionPatternText(text), 1);
  EXPECT_EQ(genptnn, 200);
  EXPECT_EQ(genptn[200][4][4], 1);
  EXPECT_EQ(seigenc, 1);
  EXPECT_EQ(ptnseigen[1][1], 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgPatternTooMany});
}

TEST_F(Patterns, FileWithoutAUsableSideIsRefusedWholly) {
  ASSERT_EQ(ReadReductionPatternText(kExample), 1);
  // The refused texts are a side of 26, a header that follows a layout, a header cut off before
  // its side, and a text with no header at all.
  for (const std::string bad : {"s 0 26 5\np\n1\n", "p\n1 1\ns 0 9 5\n", "s 1\n", "just text\n"}) {
    headless::Install();
    EXPECT_EQ(ReadReductionPatternText(bad), 0) << bad;
    EXPECT_EQ(Texts(), std::vector<std::string>{kMsgPatternSide}) << bad;
    // The values of the first, good read must all survive, so a refused file may not leave a
    // partial change behind.
    EXPECT_EQ(genptnn, 2);
    EXPECT_EQ(ptnparam[1], 92);
    EXPECT_EQ(repeatn, 500);
    EXPECT_EQ(NN, 9);
  }
}

TEST_F(Patterns, DialogReadsTheChosenFileAndCancelChangesNothing) {
  QueuePattern(kExample);
  ASSERT_EQ(LoadReductionPatternFile(), 1);
  ASSERT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_EQ(headless::FileDialogs()[0].title, kTitleReductionPattern);
  EXPECT_TRUE(headless::FileDialogs()[0].mustExist);
  EXPECT_EQ(genptnn, 2);
  // A cancelled dialog and a file that cannot be opened both return 0, but only the second leaves
  // a message, as the exact list at the end shows.
  headless::QueueFile(std::nullopt);
  EXPECT_EQ(LoadReductionPatternFile(), 0);
  EXPECT_EQ(genptnn, 2);
  headless::QueueFile(Path("missing.dat"));
  EXPECT_EQ(LoadReductionPatternFile(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"can not open the File! File neme=" + Path("missing.dat")});
}

// Five colours of nine cells: rows of 3 x 3 squares, the bottom third none.
const std::vector<std::string> kColourRows = {"111222333", "111222333", "111222333", "444555000", "444555000",
                                              "444555000", "000000000", "000000000", "000000000"};

TEST_F(Patterns, ColourFileMapsAndTheirErrors) {
  const std::string good = Grid(kColourRows);
  const std::string bad = Grid({"100000000", "000000000", "000000000", "000000000", "000000000",
                                "000000000", "000000000", "000000000", "000000000"});
  // Both a "b" and an "s" line open a map, and text before the first one is passed over. The
  // second map has a single cell of colour 1 instead of nine of each colour: that gives a message,
  // yet the map still counts.
  headless::QueueFile(Write("col.dat", "a note\nb1\n9 9\n" + good + "s2\n9 9\n" + bad));
  ASSERT_EQ(ReadColourPatternFile(), 2);
  EXPECT_EQ(headless::FileDialogs().back().title, kTitleColourPattern);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgColourMapCount});
  EXPECT_EQ(colmapn, 2);
  EXPECT_EQ(colmapnext, 1);
  // colmap is indexed by map, x and y, so [1][6][4] is the sixth cell of the fourth row,
  // "444555000", which is 5.
  EXPECT_EQ(colmap[1][4][1], 2);
  EXPECT_EQ(colmap[1][6][4], 5);
  EXPECT_EQ(colmap[1][9][9], 0);
  EXPECT_EQ(colmap[2][1][1], 1);  // kept all the same
  headless::Install();
  // A text without any map empties the set and colmapn falls to 0. This differs from a colour
  // outside the range, which leaves the earlier maps in place.
  EXPECT_EQ(ReadColourPatternText("no maps here\n"), 0);
  EXPECT_EQ(colmapn, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgNotPatternFile});
  headless::Install();
  std::string many;
  for (int i = 0; i < 101; ++i) many += "b\n0 0\n" + good;
  EXPECT_EQ(ReadColourPatternText(many), 100);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgColourTooMany});
}

TEST_F(Patterns, ColourHeaderNumbersOnTheLineOrAfterItAndColoursOutsideTheRange) {
  const std::string good = Grid(kColourRows);
  std::string six = good;
  // Colours run from 0 to 5. The first cell becomes 6 here and -1 in the next text, one step
  // outside at either end.
  six[0] = '6';
  std::string negative = "-" + good;
  // A fuzzed file whose colour number does not fit an int.
  const std::string huge = "b\n7\n8\n7788889778 0\n9";
  struct Case {
    std::string text;
    int maps;             // what the reader returns
    const char* message;  // the one message, or none
  };
  // The two header numbers may stand on the header's line, on the next one, or one on each; in
  // "b1" the digit belongs to the tag and is not one of the two. When a second map holds a bad
  // colour, the good first map is not kept either, so the result is 0.
  const Case cases[] = {
      {.text = "b 1 1\n" + good, .maps = 1, .message = nullptr},
      {.text = "b\n1 1\n" + good, .maps = 1, .message = nullptr},
      {.text = "b1\n9 9\n" + good, .maps = 1, .message = nullptr},
      {.text = "b 1\n1\n" + good, .maps = 1, .message = nullptr},
      {.text = "s 0 0\n" + good + "b\n0 0\n" + good, .maps = 2, .message = nullptr},
      {.text = "b 1 1\n" + six, .maps = 0, .message = kMsgColourPatternValue},
      {.text = "b 1 1\n" + good + "b 1 1\n" + negative, .maps = 0, .message = kMsgColourPatternValue},
      {.text = huge, .maps = 0, .message = kMsgColourPatternValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    headless::Install();
    // An earlier file's maps, which a refused file leaves alone.
    colmapn = 3;
    colmapnext = 2;
    colmap[1][1][1] = 4;
    ASSERT_EQ(ReadColourPatternText(c.text), c.maps);
    EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (c.maps == 0) {
      EXPECT_EQ(colmapn, 3);
      EXPECT_EQ(colmapnext, 2);
      EXPECT_EQ(colmap[1][1][1], 4);
      continue;
    }
    EXPECT_EQ(colmapn, c.maps);
    for (int m = 1; m <= c.maps; ++m)
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) ASSERT_EQ(colmap[m][x][y], kColourRows[y - 1][x - 1] - '0') << m << " " << x << "," << y;
  }
}

TEST_F(Patterns, CodesKeepTheirCells) {
  ASSERT_EQ(ReadReductionPatternText(kExample), 1);
  struct Case {
    int code, layout, kept;
  };
  // Code 0 takes the layout asked for: 2 cells, all 81, or none for layout 3, which is past the
  // two loaded. Codes 90 and 91 keep one diagonal of 9 cells, 92 keeps both, 9 + 9 - 1 = 17 since
  // they cross at (5, 5). Code 5 leaves the board whole.
  for (Case c : {Case{0, 1, 2}, Case{0, 2, 81}, Case{90, 1, 9}, Case{91, 1, 9}, Case{92, 1, 17}, Case{5, 1, 81},
                 Case{0, 3, 0}}) {
    SetBoard(Rows('1'));
    const int removed = ApplyPatternCode(c.code, c.layout);
    int kept = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        kept += sban[x][y] > 0;
        // Removed cells must go from both arrays, not from the board alone.
        EXPECT_EQ(sban[x][y], aa2[x][y]);
      }
    EXPECT_EQ(kept, c.kept) << c.code << " " << c.layout;
    EXPECT_EQ(removed, 81 - c.kept);
  }
  SetBoard(Rows('1'));
  // A leftover is planted in blocklattice to show that applying a pattern clears it.
  blocklattice[3][1][0] = 7;
  ApplyPatternCode(0, 1);
  EXPECT_GT(sban[1][1], 0);
  EXPECT_GT(sban[9][1], 0);
  for (int x = 2; x <= 8; ++x) EXPECT_EQ(sban[x][1], 0) << x;
  EXPECT_EQ(blocklattice[3][1][0], 0);
  SetBoard(Rows('1'));
  ApplyPatternCode(92, 0);
  // Column 3 meets the diagonals at y = 3 and y = 10 - 3 = 7; y = 4 lies on neither and is
  // emptied.
  EXPECT_GT(sban[3][3], 0);
  EXPECT_GT(sban[3][7], 0);
  EXPECT_EQ(sban[3][4], 0);
}

TEST_F(Patterns, FourWaySymmetry) {
  struct Case {
    std::vector<std::string> keep;
    int want;
  };
  // Each given needs its mirror both left to right and top to bottom, which an empty and a full
  // board meet trivially. Of the refused boards, two have three of the four corners, lacking (9,
  // 1) and (9, 9); the one between them mirrors top to bottom only.
  const std::vector<Case> cases = {
      {Rows('.'), 1},
      {Rows('1'), 1},
      {{"1.......1", ".........", "..1...1..", ".........", "....1....", ".........", "..1...1..", ".........",
        "1.......1"},
       1},
      {{"1........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
        "1.......1"},
       0},
      {{".........", ".........", "..1.1....", ".........", ".........", ".........", "..1.1....", ".........",
        "........."},
       0},
      {{"1.......1", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
        "1........"},
       0},
  };
  for (const Case& c : cases) {
    SetBoard(c.keep);
    EXPECT_EQ(IsFourWaySymmetric(), c.want) << c.keep[0] << "/" << c.keep[2] << "/" << c.keep[8];
  }
}

// A 4x4 pattern file: one layout, code 0.
std::string SmallFile(int repeat, const std::vector<std::string>& layout) {
  return "s 1 4 " + std::to_string(repeat) + "\n0 0\np\n" + Grid(layout);
}

// The pair holds the repeat count written to the file and the number of grids expected from it.
class PatternTries : public Patterns, public ::testing::WithParamInterface<std::pair<int, int>> {};

// 一般ﾊﾟﾀｰﾝ問題作成3: repeatn grids (300 when out of range), each tried on the
// layout; every candidate written, the unique ones again, standing on the layout.
TEST_P(PatternTries, Monsaku3MakesItsTries) {
  const auto [repeat, tries] = GetParam();
  const std::vector<std::string> layout = {"1101", "0110", "1011", "0111"};
  QueuePattern(SmallFile(repeat, layout));
  headless::QueueAnswer(ui::Answer::Yes);
  OnPtrnMonsaku3();
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(lastpattern.grids, tries);
  const std::vector<Rec> all = ReadBack(Path("検証ﾊﾟﾀｰﾝ1.dat"));
  ASSERT_EQ(static_cast<int>(all.size()), std::min(tries, 100));  // the reader keeps 100
  // The record number is 100 * grid + layout, so grids 1, 2 and 3 on the only layout give 101, 201
  // and 301, and the number % 100 gives the layout back.
  for (int i = 0; i < static_cast<int>(all.size()); ++i) EXPECT_EQ(all[i].no, 100 * (i + 1) + 1);
  const std::vector<Rec> ok = ReadBack(Path("paternok1.dat"));
  // lastpattern.unique may pass 100, where the reader stops, so the expected size is capped in the
  // same way.
  EXPECT_EQ(static_cast<int>(ok.size()), std::min(lastpattern.unique, 100));
  for (const Rec& r : ok) {
    EXPECT_EQ(r.no % 100, 1);
    for (int y = 1; y <= 4; ++y)
      for (int x = 1; x <= 4; ++x) EXPECT_EQ(r.Given(x, y), layout[y - 1][x - 1] == '1') << r.no;
    EXPECT_EQ(CountSolutions(r, 2, 2), 1) << r.no;
  }
}

// A count of 3 is taken as written; 0 and 90001 are out of range and fall back on 300.
INSTANTIATE_TEST_SUITE_P(Counts, PatternTries,
                         ::testing::Values(std::make_pair(3, 3), std::make_pair(0, 300), std::make_pair(90001, 300)));

TEST_F(Patterns, Monsaku3aStopsAtTheFirstUniqueAndWritesEachLayoutsBest) {
  // Layout 1 is never unique (two rows and nothing else); layout 2 keeps every cell.
  const std::string text = "s 1 9 4\n0 0\np\n" + Grid({"111111111", "111111111", "000000000", "000000000",
                                                         "000000000", "000000000", "000000000", "000000000",
                                                         "000000000"}) +
                           "p\n" + Grid(Rows('1'));
  QueuePattern(text);
  headless::QueueAnswer(ui::Answer::Yes);
  OnPtrnMonsaku3a();
  EXPECT_EQ(batchc, 0);
  // A repeat count of 4 gives five tries on a layout that never succeeds, one more than the file
  // says. Layout 2 keeps the full grid, so its first try is unique and ends it.
  EXPECT_EQ(lastpattern.tries[1], 5);
  EXPECT_EQ(lastpattern.tries[2], 1);
  const std::vector<Rec> all = ReadBack(Path("検証ﾊﾟﾀｰﾝ2.dat"));
  ASSERT_EQ(all.size(), 6u);
  // Here the number is layout + 1000 * earlier tries: 1, 1001, 2001, 3001 and 4001 for layout 1,
  // then 2 for the single try of layout 2.
  for (int t = 0; t < 5; ++t) EXPECT_EQ(all[t].no, 1 + 1000 * t);
  EXPECT_EQ(all[5].no, 2);
  const std::vector<Rec> ok = ReadBack(Path("paternok2.dat"));
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_EQ(ok[0].no, 2);
  const std::vector<Rec> best = ReadBack(Path("paternmax2.dat"));
  ASSERT_EQ(best.size(), 2u);
  // In paternmax2.dat the number is layout + 100 * fixed cells, so layout 2 ends at 2 + 100 * 81 =
  // 8102. Layout 1 has 18 givens and is never solved, so its count lies from 18 to 80.
  EXPECT_EQ(best[0].no % 100, 1);
  EXPECT_GE(best[0].no / 100, 18);  // at least its givens are fixed
  EXPECT_LT(best[0].no / 100, 81);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(best[0].Given(x, y), y <= 2);
  EXPECT_EQ(best[1].no, 2 + 100 * 81);
  // Layout 1 was given up, and the command says so.
  EXPECT_EQ(Texts().back(), "作成数=1,断念数=1\n");
}

// 一般ﾊﾟﾀｰﾝ問題作成3 tells how many candidates it gave up, and nothing when
// every one was unique.
TEST_F(Patterns, Monsaku3TellsHowManyCandidatesItGaveUp) {
  struct Case {
    std::vector<std::string> layout;
    std::vector<std::string> texts;
  };
  // The first layout keeps all 16 cells, so nothing is given up and only the level question is
  // shown. Two givens cannot fix a 4 x 4 grid, so all three candidates of the second are given up.
  for (const Case& c : {Case{{"1111", "1111", "1111", "1111"}, {}},
                        Case{{"1100", "0000", "0000", "0000"}, {"作成数=0,断念数=3\n"}}}) {
    headless::Install();
    QueuePattern(SmallFile(3, c.layout));
    headless::QueueAnswer(ui::Answer::Yes);
    OnPtrnMonsaku3();
    std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    texts.erase(texts.begin());  // the level question
    EXPECT_EQ(texts, c.texts) << c.layout[0];
  }
}

TEST_F(Patterns, GeneratorsEndOnCancel) {
  headless::QueueFile(std::nullopt);
  OnPtrnMonsaku3();
  headless::QueueFile(std::nullopt);
  OnPtrnMonsaku3a();
  EXPECT_TRUE(headless::Messages().empty());  // not even the level question
  EXPECT_FALSE(std::filesystem::exists(Path("検証ﾊﾟﾀｰﾝ1.dat")));
}

// A collection of layouts: the full grid without its four corners
// (four-way symmetric) and without one corner (not symmetric).
std::string LayoutCollection() {
  std::string text;
  for (int p = 1; p <= 2; ++p) {
    text += "sudoku " + std::to_string(p) + "\n9 9\n";
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const bool corner = (x == 1 || x == 9) && (y == 1 || y == 9);
        // The condition groups as p == 1 ? corner : (x == 1 && y == 1), so layout 1 has four empty
        // cells and layout 2 has one.
        const bool empty = p == 1 ? corner : x == 1 && y == 1;
        text += std::string(1, empty ? '0' : kSolution[y - 1][x - 1]) + (x < 9 ? " " : "\n");
      }
  }
  return text;
}

TEST_F(Patterns, ExistingPatternsNeedACollection) {
  OnUseExistingPatterns();
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgNoPatternCollection});
}

TEST_F(Patterns, ExistingPatternsFillTheCollectionsLayouts) {
  // Yes limits the run to layouts with four-way symmetry, which leaves only the first; No takes
  // both.
  for (const bool fourWay : {true, false}) {
    headless::Install();
    LoadText(LayoutCollection());
    devstreams::OpenAll();
    headless::QueueAnswer(fourWay ? ui::Answer::Yes : ui::Answer::No);
    batchc = 0;
    OnUseExistingPatterns();
    EXPECT_EQ(batchc, 0);
    devstreams::CloseAll();
    const std::vector<Rec> before = ReadBack(Path("sudokmae.dat"));
    const std::vector<Rec> easy = ReadBack(Path("sudokeas.dat"));
    ASSERT_EQ(before.size(), fourWay ? 1u : 2u);
    ASSERT_EQ(easy.size(), before.size());
    for (size_t i = 0; i < easy.size(); ++i) {
      const int layout = static_cast<int>(i) + (fourWay ? 1 : 1);
      // The last three digits of the record number tell which layout the puzzle stands on.
      EXPECT_EQ(easy[i].no % 1000, layout);
      EXPECT_EQ(easy[i].ban.size(), 81u);
      EXPECT_EQ(std::count(easy[i].ban.begin(), easy[i].ban.end(), 0), layout == 1 ? 4 : 1);
      EXPECT_EQ(CountSolutions(easy[i], 3, 3), 1);
    }
    // The second round writes under the same names and counts its records from zero, so the files
    // of this round must go.
    std::filesystem::remove(Path("sudokmae.dat"));
    std::filesystem::remove(Path("sudokeas.dat"));
  }
}

TEST_F(Patterns, ExistingPatternsTellHowManyLayoutsWereGivenUp) {
  // A second layout of two given rows is never unique.
  std::string text = LayoutCollection().substr(0, LayoutCollection().find("sudoku 2"));
  text += "sudoku 2\n9 9\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) text += std::string(1, y <= 2 ? kSolution[y - 1][x - 1] : '0') + (x < 9 ? " " : "\n");
  LoadText(text);
  devstreams::OpenAll();
  headless::QueueAnswer(ui::Answer::No);
  OnUseExistingPatterns();
  devstreams::CloseAll();
  EXPECT_EQ(lastpattern.unique, 1);
  // Two given rows leave many ways to fill the other seven, so layout 2 uses up its 1000 tries and
  // is then counted once as given up.
  EXPECT_EQ(lastpattern.tries[2], 1000);
  EXPECT_EQ(Texts().back(), "作成数=1,断念数=1\n");
}

// The variety reducer on a single 9x9 board.
class Variety : public Patterns {
 protected:
  // All 81 cells are given, so the board starts out unique and each empty cell at the end is one
  // the reducer took.
  void LoadFull() {
    std::string text = "sudoku 1\n9 9\n";
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) text += std::string(1, kSolution[y - 1][x - 1]) + (x < 9 ? " " : "\n");
    LoadText(text);
  }
};

TEST_F(Variety, LeftRightPairsKeepTheCornerSquares) {
  LoadFull();
  devstreams::OpenAll();
  // Answers are used up in the order the questions come, corners first and level second; the
  // message checks below confirm that order.
  headless::QueueAnswer(ui::Answer::Yes);  // keep the corners
  headless::QueueAnswer(ui::Answer::Yes);  // level 0
  OnReduceVarietyLeftRight();
  devstreams::CloseAll();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      // The corner squares are each other's mirror images, so keeping them does not break the pair
      // rule checked below.
      if (IsInCornerSquare(9, 3, x, y) == 1) {
        EXPECT_EQ(sban[x][y], kSolution[y - 1][x - 1] - '0') << x << y;
      }
      // hardban has to end as a copy of the reduced board.
      EXPECT_EQ(hardban[x][y], sban[x][y]);
      EXPECT_EQ((sban[x][y] > 0), (sban[10 - x][y] > 0));  // pairs go together
    }
  EXPECT_GT(lastpattern.removed, 0);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  ASSERT_EQ(headless::Messages().size(), 3u);
  EXPECT_EQ(headless::Messages()[0].text, kAskKeepCorners);
  EXPECT_EQ(headless::Messages()[1].text, kAskVarietyLevel);
  // The last figure is derived from the other two: with 10 cells removed it would read 71.
  EXPECT_EQ(headless::Messages()[2].text, "現在数=81,削減数=" + std::to_string(lastpattern.removed) +
                                              ",変更後数=" + std::to_string(81 - lastpattern.removed) + "\n");
  const std::vector<Rec> hard = ReadBack(Path("sudokhad.dat"));
  ASSERT_EQ(hard.size(), 1u);
  // The board began full, so the empty cells of the written record are exactly the removed ones.
  EXPECT_EQ(std::count(hard[0].ban.begin(), hard[0].ban.end(), 0), lastpattern.removed);
}

// A variety board of three 9x9 sub-grids and a 6x6 one, every cell given:
// each sub-grid loses mirror pairs of its own side, never a cell of a 9x9
// corner square, and the board keeps its one solution.
TEST_F(Variety, CompoundBoardLosesPairsPerSubGrid) {
  const multifix::MultiBoard b = multifix::LoadMultiBoard("compound_variety.txt");
  // Sub-grid state from an earlier board is cleared before the new geometry goes in, and the cells
  // are filled after both.
  ResetMultigrid();
  multifix::PutMultiGeometry(b);
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      const char c = b.solution[y - 1][x - 1];
      // A '-' is a place outside the sub-grids and becomes -1, which keeps it apart from 0, an
      // empty cell. The last loop of the test skips these places.
      sban[x][y] = aa2[x][y] = c == '-' ? -1 : c - '0';
      karab[x][y] = b.colour[y - 1][x - 1] - '0';
      // The value is -1 where the board gives none. empty() is tested first, so a board without
      // this table never has a row of it indexed.
      guusub[x][y] = b.even.empty() || b.even[y - 1][x - 1] == '-' ? -1 : b.even[y - 1][x - 1] - '0';
    }
  headless::QueueAnswer(ui::Answer::Yes);
  headless::QueueAnswer(ui::Answer::Yes);
  OnMonsaku4svara(2);
  EXPECT_GT(lastpattern.removed, 0);
  for (int k = 1; k <= bkn; ++k) {
    const int side = bksize[k];
    for (int y = 1; y <= side; ++y)
      for (int x = 1; x <= side; ++x) {
        // x and y count inside sub-grid k. bkx0 is the board column of its first cell, so x = 1
        // must give bkx0 itself, hence the - 1.
        const int X = bkx0[k] + x - 1, Y = bky0[k] + y - 1;
        // The 9 and 3 are used for the 6 x 6 sub-grid as well. Measured by the corners of a 9 x 9
        // grid, only its top left 3 x 3 part counts as a corner square.
        if (IsInCornerSquare(9, 3, x, y) != 0) {
          EXPECT_GT(sban[X][Y], 0) << k << ":" << x << "," << y;
        }
        // The mirror is taken within the sub-grid, not across the whole board: x = 1 pairs with
        // column bkx0 + side - 1, the last one.
        EXPECT_EQ(sban[X][Y] > 0, sban[bkx0[k] + side - x][Y] > 0) << k << ":" << x << "," << y;
      }
  }
  // batchc is raised for this one solve and put back at once. kaiumu = 1 stands for a single
  // solution, whose digits are then read from aa[x][y][0].
  batchc = 1;
  SolveLoadedBoard(0, false);
  batchc = 0;
  ASSERT_EQ(kaiumu, 1);
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (b.solution[y - 1][x - 1] != '-') {
        ASSERT_EQ(aa[x][y][0], b.solution[y - 1][x - 1] - '0') << x << "," << y;
      }
}

TEST_F(Variety, PointSymmetricGroupsOfFourWithCornersToo) {
  LoadFull();
  headless::QueueAnswer(ui::Answer::No);   // corners too
  headless::QueueAnswer(ui::Answer::Yes);  // level 0
  OnReduceVarietyPointSym();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      // The half turn pairs (x, y) with (10 - x, 10 - y). Together with the top to bottom mirror
      // this makes groups of four, such as (1, 2), (9, 8), (1, 8) and (9, 2).
      EXPECT_EQ((sban[x][y] > 0), (sban[10 - x][10 - y] > 0));
      EXPECT_EQ((sban[x][y] > 0), (sban[x][10 - y] > 0));
    }
  EXPECT_GT(lastpattern.removed, 0);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
}

TEST_F(Variety, CancelOrNothingToRemove) {
  LoadFull();
  // Cancel at the first question ends the run, so the level is not asked and just one message is
  // shown.
  headless::QueueAnswer(ui::Answer::Cancel);
  OnMonsaku4svara(2);
  EXPECT_EQ(headless::Messages().size(), 1u);
  // Givens only in the corner squares, which are kept: nothing to try.
  headless::Install();
  SetBoard({"111...111", "111...111", "111...111", ".........", ".........", ".........", "111...111", "111...111",
            "111...111"});
  headless::QueueAnswer(ui::Answer::Yes);
  headless::QueueAnswer(ui::Answer::Yes);
  OnMonsaku4svara(2);
  EXPECT_EQ(Texts().back(), kMsgNothingRemoved);
  EXPECT_EQ(lastpattern.removed, 0);
}

TEST_F(Variety, LayoutOfTheBlockOrFailure) {
  LoadFull();
  // Layout 1 drops the four corners and the centre, 5 cells, which leaves 76, and code 1 picks it.
  // The second layout, all zeros, is for the later half of the test.
  const std::string text = "s 1 9 1\n1 1\np\n" + Grid({"011111110", "111111111", "111111111", "111111111",
                                                         "111101111", "111111111", "111111111", "111111111",
                                                         "011111110"}) +
                           "p\n" + Grid(Rows('0'));
  QueuePattern(text);
  devstreams::OpenAll();
  headless::QueueAnswer(ui::Answer::Yes);
  headless::QueueAnswer(ui::Answer::Yes);
  OnReduceVarietyPattern();
  devstreams::CloseAll();
  EXPECT_EQ(NN, 9);
  // Reading a pattern file sets this flag to 0, as the reader's test shows, so the 1 found here
  // was set after the read.
  EXPECT_EQ(vflags.fukugoc, 1);
  EXPECT_EQ(lastpattern.removed, 5);
  EXPECT_EQ(sban[1][1], 0);
  EXPECT_EQ(sban[5][5], 0);
  EXPECT_EQ(sban[2][1], 3);
  EXPECT_EQ(Texts().back(), "現在数=81,削減数=5,変更後数=76\n");
  EXPECT_EQ(ReadBack(Path("sudokhad.dat")).size(), 1u);

  // Layout 2 keeps nothing: the board is not unique any more.
  headless::Install();
  LoadFull();
  // The layouts read in the first half are still loaded, so only the code changes, and the direct
  // call with 9 needs no file dialog.
  ptnparam[1] = 2;
  vflags.fukugoc = 1;
  headless::QueueAnswer(ui::Answer::Yes);
  headless::QueueAnswer(ui::Answer::Yes);
  OnMonsaku4svara(9);
  EXPECT_EQ(Texts().back(), kMsgPatternReduceFailed);
}

TEST_F(Variety, FixedCellsOfEveryBlock) {
  LoadFull();
  headless::QueueAnswer(ui::Answer::Yes);
  headless::QueueAnswer(ui::Answer::Yes);
  OnReduceVarietyPattern2();
  EXPECT_EQ(sban[4][4], 0);
  EXPECT_EQ(sban[6][6], 0);
  EXPECT_EQ(lastpattern.removed, 2);
  // The two questions come first, so the result is the third message.
  EXPECT_EQ(Texts()[2], kMsgPatternReduceOk);
}

TEST_F(Patterns, CommandsAreBound) {
  CommandTable t;
  RegisterPatternCommands(t);
  for (int id : {res::ID_PATTERN3, res::ID_PATTERN4, res::ID_USE_PATTERN, res::ID_REDUCE_VARIETY_LR,
                 res::ID_REDUCE_VARIETY_POINT, res::ID_REDUCE_VARIETY_PATTERN, res::ID_REDUCE_VARIETY_PATTERN2,
                 res::ID_HILL_CLIMB, res::ID_PATTERN_CUR, res::ID_PATTERN_PZL})
    EXPECT_TRUE(t.Has(id)) << id;
  // Has() shows only that an id is bound. Dispatching one runs its handler, and without a
  // collection the refusal message tells that the right one was reached.
  ASSERT_TRUE(t.Dispatch(res::ID_USE_PATTERN));
  EXPECT_EQ(Texts(), std::vector<std::string>{kMsgNoPatternCollection});
}

}  // namespace

namespace {

// 一般ﾊﾟﾀｰﾝ問題作成3 on a board of consecutive and inequality marks at the
// top level: like the boards of either mark, every candidate is tested at
// level 1, so the sparse layouts do not send the search through every mark
// board; what is kept is unique and solves at level 1.
TEST_F(Patterns, ConsecutiveInequalityBoardIsTestedAtLevelOne) {
  LoadTemplate('2');
  ASSERT_EQ(vflags.renfudoc, 1);
  // The three layouts keep 41, 13 and 5 cells, from about half the board down to very few.
  const std::vector<std::string> dense = {"101010101", "010101010", "101010101", "010101010", "101010101",
                                          "010101010", "101010101", "010101010", "101010101"};
  const std::vector<std::string> sparse = {"100010001", "000000000", "001000100", "000000000", "100010001",
                                           "000000000", "001000100", "000000000", "100010001"};
  const std::vector<std::string> corners = {"100000001", "000000000", "000000000", "000000000", "000010000",
                                            "000000000", "000000000", "000000000", "100000001"};
  QueuePattern("s 1 9 3\n0 0\np\n" + Grid(dense) + "p\n" + Grid(sparse) + "p\n" + Grid(corners));
  headless::QueueAnswer(ui::Answer::No);  // the top level
  OnPtrnMonsaku3();
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(lastpattern.grids, 3);
  // Each of the 3 grids is tried on all 3 layouts, which makes 9 candidates.
  EXPECT_EQ(lastpattern.candidates, 9);
  // ASSERT, because with no unique puzzle the loop below would run zero times and pass without
  // checking anything.
  ASSERT_GE(lastpattern.unique, 1);
  ASSERT_TRUE(ReadCollectionFile(Path("paternok1.dat"), false, 2));
  ASSERT_EQ(coll.moncount, lastpattern.unique);
  for (int no = 1; no <= coll.moncount; ++no) {
    SCOPED_TRACE(no);
    // mondain picks the puzzle and FileIn(2) then puts it on the board, so the order matters: the
    // checks after it look at the loaded board.
    mondain = no;
    FileIn(2);
    ASSERT_EQ(vflags.renfudoc, 1);
    EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
    // The brute count has shown that the puzzle is unique; this solve shows that level 1 is enough
    // to reach the solution.
    SolveInBatch(1);
    EXPECT_EQ(kaiumu, 1);
  }
}

}  // namespace
