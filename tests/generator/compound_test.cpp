// Compound boards: the pattern file reader, the overlap tables and their
// operations, the per-block reducers and whole compound puzzles, checked
// block by block with the independent counter and read back as collections.
#include <set>

#include "app/commands.h"
#include "app/compound_commands.h"
#include "engine/solve.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/solve_entry.h"
#include "files/writer.h"
#include "gen_support.h"
#include "generator/compound_builder.h"
#include "generator/compound_pattern.h"
#include "generator/compound_reduce.h"
#include "generator/patterns.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "res/menus.h"
#include "support/fixture.h"

using namespace gentest;

namespace {

// A unique, easy 9x9 puzzle and a relabelled, transposed copy of it.
const char* kPuzzle1 = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

std::string Transposed(const std::string& p) {
  std::string t(81, '0');
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      char c = p[static_cast<size_t>(y * 9 + x)];
      t[static_cast<size_t>(x * 9 + y)] = c == '0' ? '0' : static_cast<char>('1' + (c - '1' + 4) % 9);
    }
  return t;
}

std::vector<int> Solve81(const std::string& p) {
  brute::Spec s = brute::Standard(9, 3, 3);
  brute::SetGivensLine(s, p);
  brute::Result r = brute::Count(s, 2);
  EXPECT_EQ(r.count, 1) << p;
  return r.first;
}

std::string Record(int no, const std::vector<int>& v) {
  char head[32];
  std::snprintf(head, sizeof head, "sudoku %03d\n9 9\n", no);
  std::string s = head;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) s += std::to_string(v[static_cast<size_t>(y * 9 + x)]) + (x < 8 ? " " : "\n");
  }
  return s;
}

std::vector<int> Digits(const std::string& p) {
  std::vector<int> v;
  for (char c : p) v.push_back(c - '0');
  return v;
}

std::string Numbers(int n, int value) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::to_string(value) + (i % 9 == 8 ? "\n" : " ");
  return s;
}

class Compound : public GeneratorTest {
 protected:
  // Opens a collection of plain puzzles with its answer file.
  void OpenPuzzles(const std::vector<std::string>& puzzles) {
    std::string coll_text, answers;
    for (size_t i = 0; i < puzzles.size(); ++i) {
      coll_text += Record(static_cast<int>(i + 1), Digits(puzzles[i]));
      answers += Record(static_cast<int>(i + 1), Solve81(puzzles[i]));
    }
    std::ofstream(Path("coll.dat"), std::ios::binary) << coll_text;
    std::ofstream(Path("coll.das"), std::ios::binary) << ScrambleBytes(answers);
    ASSERT_TRUE(ReadCollectionFile(Path("coll.dat"), false, 2));
  }
  std::string WritePattern(const std::string& text) {
    std::ofstream(Path("ptn.txt"), std::ios::binary) << text;
    return Path("ptn.txt");
  }
  void Read(const std::string& text, bool variety) {
    std::string error;
    ASSERT_TRUE(ReadCompoundPatternText(text, variety, &error)) << error;
  }
  // Loads problem no of a generator log holding blocks of a compound: it
  // reads back as a single 9 x 9 grid.
  void LoadBlockRecord(const std::string& name, int no) {
    ASSERT_TRUE(ReadCollectionFile(Path(name), false, 2));
    ASSERT_GE(coll.moncount, no);
    mondain = no;
    FileIn(2);
    EXPECT_EQ(vflags.fukugoc, 0) << no;
    EXPECT_EQ(vflags.varietyc, 0) << no;
    ASSERT_EQ(NX, 9) << no;
    ASSERT_EQ(NY, 9) << no;
  }
  void Blocks(std::vector<std::array<int, 3>> b) {
    bkn = static_cast<int>(b.size());
    for (int k = 1; k <= bkn; ++k) {
      bkx0[k] = b[static_cast<size_t>(k - 1)][0];
      bky0[k] = b[static_cast<size_t>(k - 1)][1];
      bksize[k] = b[static_cast<size_t>(k - 1)][2];
      bktype[k] = 0;
    }
    ComputeOverlapTables();
  }
};

// ---- Reader -------------------------------------------------------------

TEST_F(Compound, ReaderTakesEveryKeyAndItsNumbers) {
  std::string text = "comment line\n";
  text += "n 2 3 rp\n1 1\n7\n7\n";  // origins across lines
  text += "b 6 6\n";
  text += "t\n" + Numbers(36, 1);
  text += "p\n" + Numbers(45, 1) + Numbers(36, 0);
  text += "h\n" + Numbers(81, 0) + Numbers(81, 1);
  text += "k\n" + Numbers(81, 4);
  text += "n 1 2 x\n5 5\n";
  Read(text, false);
  EXPECT_EQ(cpt.count, 2);
  EXPECT_EQ(cpt.monbn[1], 2);
  EXPECT_EQ(cpt.ptnmonn[1], 3);
  EXPECT_EQ(cpt.monnote[1], "rp");
  EXPECT_EQ(cpt.monbx0[1][2], 7);
  EXPECT_EQ(cpt.monby0[1][2], 7);
  EXPECT_EQ(cpt.ptnbw[1], 6);
  EXPECT_EQ(cpt.ptnbh[1], 6);
  EXPECT_EQ(cpt.ptnbw[2], 9);  // a new pattern starts at 9 x 9
  EXPECT_EQ(cpt.monbx0[2][1], 5);
  // A non-variety read ignores the letters.
  EXPECT_EQ(cpt.monbkind[1][1], 0);
  EXPECT_EQ(genptnn, 1);
  EXPECT_EQ(genptn[1][6][6], 1);
  EXPECT_EQ(genptn[1][7][7], 0);  // read at the "b" size
  EXPECT_EQ(colmapn, 1);
  EXPECT_EQ(colmap[1][9][5], 1);
  EXPECT_EQ(colmap[1][1][6], 0);
  EXPECT_EQ(henptnn, 1);
  EXPECT_EQ(henptn[1][0][4][4], 0);
  EXPECT_EQ(henptn[1][1][4][4], 1);
  EXPECT_EQ(seigenc, 1);
  EXPECT_EQ(ptnseigen[9][9], 4);
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(Compound, VarietyReadDecodesKindsAndParameterPairs) {
  headless::QueueAnswer(ui::Answer::No);
  Read("n 4 1 xjzr\n1 1 7 7 13 13 19 19\n1 5 3 7\n4 2 2 9\n", true);
  EXPECT_EQ(cpt.monbkind[1][1], 1);
  EXPECT_EQ(cpt.monbkind[1][2], 4);
  EXPECT_EQ(cpt.monbkind[1][3], kPatternKindSix);
  EXPECT_EQ(cpt.monbkind[1][4], 3);
  EXPECT_EQ(cpt.ptnparamtab[1][1], 5);
  EXPECT_EQ(cpt.ptnparamtab[1][3], 7);
  EXPECT_EQ(cpt.ptnparamtab[1][4], 2);
  EXPECT_EQ(cpt.ptnparamtab[1][2], 9);
  EXPECT_EQ(ansfilec, 0);  // a kind above 3
  // The joint question once: No leaves 1 and a second file does not ask.
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "ｼﾞｮｲﾝﾄ問題で数値を連続させて簡単にしますか？");
  EXPECT_EQ(yusenc, 1);
  Read("n 1 1 j\n1 1\n1 0\n", true);
  EXPECT_EQ(headless::Messages().size(), 1u);
}

TEST_F(Compound, ColourMapWithBadSumIsReportedAndKept) {
  Read("p\n" + Numbers(80, 0) + "1\n", false);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "fukugo01()エラー（カラー数独のカラーﾏｽ数が９でない）");
  EXPECT_EQ(colmapn, 1);
}

TEST_F(Compound, ReaderRefusesWhatTheTablesCannotHold) {
  std::string many;
  for (int i = 0; i < 101; ++i) many += "n 1 1 p\n1 1\n";
  std::string maps;
  for (int i = 0; i < 101; ++i) maps += "p\n" + Numbers(81, 0);
  struct Case {
    std::string text;
    bool variety;
  };
  const Case cases[] = {
      {many, false},
      {"n 61 1 p\n", false},
      {"n 0 1 p\n", false},
      {"n 2 1 pp\n1 1 7\n", false},            // cut short
      {"n 1 1 p\n1 x\n", false},               // not a number
      {"n 1 1 p\n1 1\n100 3\n", true},         // block number of a pair
      {"b 26 9\n", false},
      {maps, false},
      {"p\n" + Numbers(80, 0) + "6\n", false},  // colour number
      {"t\n" + Numbers(80, 1), false},
      {"n 1 1 p\n99 1\n", false},              // the block leaves the board
  };
  for (const Case& c : cases) {
    ResetCompoundTables();
    ResetPatternTables();
    std::string error;
    bool ok = ReadCompoundPatternText(c.text, c.variety, &error) && FinishCompoundPatterns(&error);
    EXPECT_FALSE(ok) << c.text.substr(0, 30);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(cpt.count, 0);
    EXPECT_EQ(colmapn, 0);
    EXPECT_EQ(genptnn, 0);
  }
  // 100 patterns and 60 blocks are within the limits.
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "n 60 1 p\n" + Numbers(120, 1) + "\n";
  Read(hundred, false);
  EXPECT_EQ(cpt.count, 100);
}

TEST_F(Compound, ParameterNinetyEightMakesOnePatternPerLayout) {
  std::string layouts = "t\n" + Numbers(81, 1) + "t\n" + Numbers(81, 1) + "t\n" + Numbers(81, 1);
  Read("n 2 1 pp\n1 1 7 7\n1 98 2 0\n" + layouts, true);
  std::string error;
  ASSERT_TRUE(FinishCompoundPatterns(&error)) << error;
  ASSERT_EQ(cpt.count, 3);
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(cpt.monbx0[q][2], 7);
    EXPECT_EQ(cpt.ptnparamtab[q][1], q);
    EXPECT_EQ(cpt.ptnparamtab[q][2], q);
  }
  // 38 blocks: the blocks of a kind above 0 take the next layout.
  ResetCompoundTables();
  std::string note(38, 'p');
  note[1] = 'x';
  std::string text = "n 38 1 " + note + "\n";
  for (int k = 0; k < 38; ++k) text += std::to_string(1 + 6 * (k % 10)) + " " + std::to_string(1 + 6 * (k / 10)) + "\n";
  text += "1 98\n";
  for (int k = 2; k <= 38; ++k) text += std::to_string(k) + " 0\n";
  Read(text + layouts, true);
  ASSERT_TRUE(FinishCompoundPatterns(&error)) << error;
  ASSERT_EQ(cpt.count, 3);
  EXPECT_EQ(cpt.ptnparamtab[3][1], 3);
  EXPECT_EQ(cpt.ptnparamtab[3][2], 1);
  EXPECT_EQ(cpt.ptnparamtab[2][2], 3);
  // No layout: nothing to work.
  ResetCompoundTables();
  ResetPatternTables();
  Read("n 2 1 pp\n1 1 7 7\n1 98 2 0\n", true);
  ASSERT_TRUE(FinishCompoundPatterns(&error));
  EXPECT_EQ(cpt.count, 0);
}

TEST_F(Compound, PatternSetUpGivesExtentSizesAndColourMaps) {
  std::string maps;
  for (int i = 0; i < 10; ++i) maps += "p\n" + Numbers(81, 0);
  Read("n 4 1 rzrr\n1 1 10 10 7 7 20 1\n1 0 2 0 3 0 4 0\n" + maps, true);
  std::string error;
  ASSERT_TRUE(FinishCompoundPatterns(&error));
  SetUpCompoundPattern(1, true);
  EXPECT_EQ(bkn, 4);
  EXPECT_EQ(bksize[2], 6);
  EXPECT_EQ(bktype[2], kPatternKindSix);
  EXPECT_EQ(NX, 28);
  EXPECT_EQ(NY, 15);
  EXPECT_EQ(colmapno[1], 7);
  EXPECT_EQ(colmapno[3], 8);
  EXPECT_EQ(colmapno[4], 9);
  EXPECT_EQ(coll.montitle[0], "rzrr");
}

// ---- Overlap tables -------------------------------------------------------

TEST_F(Compound, OverlapTablesOfKnownLayouts) {
  Blocks({{1, 1, 9}, {7, 7, 9}});
  EXPECT_EQ(eikyox[1][2], 709);
  EXPECT_EQ(eikyoy[1][2], 709);
  EXPECT_EQ(eikyox[2][1], 709);
  EXPECT_EQ(eikyoy[2][1], 709);
  EXPECT_EQ(eikyon[1], 1);
  EXPECT_EQ(eikyon[2], 1);

  Blocks({{1, 1, 9}, {13, 1, 9}, {1, 13, 9}, {13, 13, 9}, {7, 7, 9}});
  EXPECT_EQ(eikyon[5], 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(eikyon[k], 1) << k;
  EXPECT_EQ(eikyox[5][1], 709);
  EXPECT_EQ(eikyoy[5][1], 709);
  EXPECT_EQ(eikyox[5][4], 1315);
  EXPECT_EQ(eikyox[1][2], 0);

  // A smaller block strictly inside the larger one's span: no range found.
  Blocks({{1, 1, 9}, {2, 2, 6}});
  EXPECT_EQ(eikyon[1], 0);
  EXPECT_EQ(eikyox[1][2], 0);
  Blocks({{1, 1, 9}, {4, 4, 6}});
  EXPECT_EQ(eikyox[1][2], 409);
  EXPECT_EQ(eikyoy[2][1], 409);

  // Touching on one axis only is no overlap.
  Blocks({{1, 1, 9}, {5, 10, 9}});
  EXPECT_EQ(eikyon[1], 0);
}

TEST_F(Compound, KasanarichkLooksAtTheOverlapRectangles) {
  Blocks({{1, 1, 9}, {7, 7, 9}});
  EXPECT_EQ(kasanarichk(1, 7, 7), 1);
  EXPECT_EQ(kasanarichk(1, 6, 7), 0);
  EXPECT_EQ(kasanarichk(1, 9, 9), 1);
  EXPECT_EQ(kasanarichk(2, 1, 1), 1);
  EXPECT_EQ(kasanarichk(2, 4, 1), 0);
  EXPECT_EQ(kasanarichk(0, 1, 1), 0);
}

TEST_F(Compound, EikyoaaClosesTheValuesOfTheOverlappingBlock) {
  Blocks({{1, 1, 9}, {7, 7, 9}});
  std::vector<int> sol = Solve81(kPuzzle1);
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) aakai[x][y] = -1;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) aakai[x][y] = sol[static_cast<size_t>((y - 1) * 9 + x - 1)];
  NN = NX = NY = 9;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      for (int k = 0; k <= 9; ++k) aa[x][y][k] = k ? 1 : 0;
  yamaflag = 0;
  EXPECT_EQ(eikyoaa(2), 1);
  // Block 2's cell (1, 2) is board (7, 8): block 1's row 8 and column 7
  // values close there, but not its own value.
  const int own = aakai[7][8];
  EXPECT_EQ(aa[1][2][own], 1);
  for (int X = 8; X <= 9; ++X) EXPECT_EQ(aa[1][2][aakai[X][8]], 0);
  EXPECT_EQ(aa[1][2][aakai[7][9]], 0);
  EXPECT_EQ(aa[1][2][aakai[7][7]], 0);
  // Cells outside the shared box are not touched.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(aa[5][5][k], 1);

  // A larger block over a 6 x 6 one: shared cells keep only 1..6.
  Blocks({{4, 4, 6}, {1, 1, 9}});
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) aakai[x][y] = -1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      for (int k = 0; k <= 9; ++k) aa[x][y][k] = k ? 1 : 0;
  EXPECT_EQ(eikyoaa(2), 1);
  EXPECT_EQ(fixture::Candidates(4, 4), "123456");
  EXPECT_EQ(fixture::Candidates(9, 9), "123456");
  EXPECT_EQ(fixture::Candidates(3, 9), "123456789");
  // Without overlaps nothing happens.
  Blocks({{1, 1, 9}, {20, 20, 9}});
  EXPECT_EQ(eikyoaa(1), 0);
}

TEST_F(Compound, HenptnchkFindsClosedCorners) {
  henptnn = 2;
  for (int L = 1; L <= 2; ++L)
    for (int i = 1; i <= 3; ++i) {
      henptn[L][1][3][i] = L;  // walls right of (3, 1..3); 2 does not count
      henptn[L][0][i][3] = 1;  // walls below (1..3, 3)
    }
  henptn[1][1][6][7] = henptn[1][1][6][8] = henptn[1][1][6][9] = 1;
  henptn[1][0][7][6] = henptn[1][0][8][6] = henptn[1][0][9][6] = 1;
  henptnchk();
  EXPECT_EQ(henptncorner[1][1], 1);
  EXPECT_EQ(henptncorner[1][2], 0);
  EXPECT_EQ(henptncorner[1][3], 0);
  EXPECT_EQ(henptncorner[1][4], 1);
  EXPECT_EQ(henptncorner[2][1], 0);
}

TEST_F(Compound, BlockCornersOfIrregularBlocks) {
  Blocks({{1, 1, 9}, {7, 7, 9}, {13, 1, 9}});
  bktype[2] = 7;
  ComputeBlockCorners();
  EXPECT_EQ(blockcorner[2][1], 1);  // block 1 on its upper left corner
  EXPECT_EQ(blockcorner[2][2], 1);  // block 3 on its upper right corner
  EXPECT_EQ(blockcorner[2][3], 0);
  EXPECT_EQ(blockcorner[2][4], 0);
  EXPECT_EQ(blockcorner[1][4], 0);  // a plain block gets no flags
}

TEST_F(Compound, PruneCandidatesByValuesClosesLinesAndBox) {
  fixture::SetValues({"000000000", "050000000", "000000000", "000000000", "000000000", "000000000", "000000000",
                      "000000000", "000000000"});
  fixture::OpenCandidates();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) aa[x][y][0] = aa2[x][y];
  PruneCandidatesByValues();
  EXPECT_EQ(fixture::Candidates(2, 2), "");
  for (int i = 1; i <= 9; ++i) {
    if (i == 2) continue;
    EXPECT_EQ(aa[2][i][5], 0) << i;
    EXPECT_EQ(aa[i][2][5], 0) << i;
  }
  EXPECT_EQ(aa[1][3][5], 0);
  EXPECT_EQ(aa[3][1][5], 0);
  EXPECT_EQ(fixture::Candidates(4, 4), "123456789");
  EXPECT_EQ(fixture::Candidates(2, 5), "12346789");
}

// ---- Reducers -------------------------------------------------------------

class Reducer : public Compound {
 protected:
  // Block 2 of a two-block board, holding the whole solution of kPuzzle1;
  // inherited: the cells of the upper-left box, with the given layout of
  // the puzzle there.
  void SetUpBlock(bool inheritCorner) {
    sol_ = Solve81(kPuzzle1);
    Blocks({{1, 1, 9}, {7, 7, 9}});
    NN = NX = NY = 9;
    SetBoxGeometry();
    bnT = 2;
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) aakai[x][y] = -1;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const int v = sol_[static_cast<size_t>((y - 1) * 9 + x - 1)];
        sban[x][y] = aa2[x][y] = filledgrid[x][y] = v;
        const bool shared = inheritCorner && x <= 3 && y <= 3;
        kasanari[x][y] = shared ? 1 : 0;
        monptnw[x][y] = shared ? (kPuzzle1[(y - 1) * 9 + x - 1] - '0') : -1;
        if (shared) aakai[6 + x][6 + y] = v;
      }
  }
  // The block's givens under the counter: unique with the inherited cells
  // as givens, and every given from the solution.
  void ExpectUniqueSubset() {
    brute::Spec s = brute::Standard(9, 3, 3);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const int v = sban[x][y];
        if (v > 0) { EXPECT_EQ(v, sol_[static_cast<size_t>((y - 1) * 9 + x - 1)]); }
        s.givens[static_cast<size_t>(s.Cell(x, y))] = v > 0 ? v : 0;
        EXPECT_EQ(hardban[x][y], sban[x][y]);
      }
    EXPECT_EQ(brute::Count(s, 2).count, 1);
  }
  int Givens() {
    int n = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) n += sban[x][y] > 0;
    return n;
  }
  std::vector<int> sol_;
};

TEST_F(Reducer, FourWayRemovalKeepsSymmetryAndUniqueness) {
  SetUpBlock(false);
  devstreams::hard = std::fopen(Path("hard.dat").c_str(), "w");
  devstreams::middle = std::fopen(Path("mid.dat").c_str(), "w");
  devstreams::easy = std::fopen(Path("eas.dat").c_str(), "w");
  ASSERT_EQ(OnMonsakufuku(4, 2), 1);
  ExpectUniqueSubset();
  EXPECT_LT(Givens(), 81);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const bool g = sban[x][y] > 0;
      EXPECT_EQ(g, sban[10 - x][y] > 0);
      EXPECT_EQ(g, sban[x][10 - y] > 0);
      EXPECT_EQ(g, aa2[x][y] > 0);
    }
  // The put-back steps follow the kept orbits.
  int middle = 0, easy = 0;
  PutBackWriteSteps(4, lastblockreduce.kept, &middle, &easy);
  EXPECT_EQ(lastblockreduce.middleAt, middle);
  EXPECT_EQ(lastblockreduce.easyAt, easy);
  EXPECT_EQ(lastblockreduce.putbacks, (lastblockreduce.kept + 3) / 4);
  devstreams::CloseAll();
  EXPECT_NE(Slurp(Path("hard.dat")).find("sudoku"), std::string::npos);
  EXPECT_NE(Slurp(Path("mid.dat")).find("sudoku"), std::string::npos);
}

TEST_F(Reducer, InheritedCellsAreNeverRemoved) {
  for (int mode : {2, 4}) {
    SetUpBlock(true);
    ASSERT_EQ(OnMonsakufuku(mode, 2), 1);
    ExpectUniqueSubset();
    for (int x = 1; x <= 3; ++x)
      for (int y = 1; y <= 3; ++y) EXPECT_GT(sban[x][y], 0) << mode;
    if (mode == 2)
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
          if (kasanari[x][y] == 0 && kasanari[10 - x][y] == 0) { EXPECT_EQ(sban[x][y] > 0, sban[10 - x][y] > 0); }
  }
  // The corner reducer chooses the upper-left window.
  SetUpBlock(true);
  ASSERT_EQ(OnMonsakufukuA(2), 1);
  EXPECT_EQ(lastblockreduce.cormax, 0);
  ExpectUniqueSubset();
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y)
      if (monptnw[x][y] > 0) { EXPECT_GT(sban[x][y], 0); }
}

TEST_F(Reducer, FixedLayoutModes) {
  // Layout 1 is the puzzle's own layout, unique; the diagonal alone is not.
  genptnn = 1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) genptn[1][x][y] = kPuzzle1[(y - 1) * 9 + x - 1] != '0';
  SetUpBlock(false);
  ptnparam[1] = 0;
  ASSERT_EQ(OnMonsakufuku(9, 2), 1);
  ExpectUniqueSubset();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(sban[x][y] > 0, genptn[1][x][y] == 1);

  SetUpBlock(false);
  ptnparam[1] = 90;
  EXPECT_EQ(OnMonsakufuku(9, 2), 0);

  // Code 3: each block uses its own layout, here layout 1 for block 2.
  SetUpBlock(false);
  ptnparam[1] = 3;
  ptnparam[2] = 1;
  ASSERT_EQ(OnMonsakufuku(9, 2), 1);
  EXPECT_EQ(Givens(), 30);
  // A layout that does not exist keeps nothing and fails.
  SetUpBlock(false);
  ptnparam[2] = 7;
  EXPECT_EQ(OnMonsakufuku(9, 2), 0);
  // Code 0 without layouts.
  genptnn = 0;
  ptnparam[1] = 0;
  SetUpBlock(false);
  EXPECT_EQ(OnMonsakufuku(9, 2), 0);
}

TEST_F(Reducer, ShapedReducersFollowTheInheritedEmptyCells) {
  // The inherited box leaves (1, 1) empty: its three mirrors go.
  SetUpBlock(true);
  monptnw[1][1] = 0;
  int r = OnMonsakufuku1(2);
  if (r == 1) {
    EXPECT_EQ(sban[9][1], 0);
    EXPECT_EQ(sban[1][9], 0);
    EXPECT_EQ(sban[9][9], 0);
    EXPECT_EQ(sban[1][1], aakai[7][7]);  // a given again for the test
    ExpectUniqueSubset();
  }

  // The collection problem's layout outside the corners.
  OpenPuzzles({kPuzzle1});
  mondain = 1;
  SetUpBlock(true);
  r = OnMonsakufuku1s(2);
  ASSERT_EQ(r, 1);
  ExpectUniqueSubset();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const bool corner = (x <= 3 || x >= 7) && (y <= 3 || y >= 7);
      if (!corner) { EXPECT_EQ(sban[x][y] > 0, kPuzzle1[(y - 1) * 9 + x - 1] != '0') << x << "," << y; }
    }
}

// ---- Whole compound puzzles -----------------------------------------------

class Built : public Compound {
 protected:
  // Checks the loaded compound board: each block in order is unique with the
  // cells it shares with earlier blocks known (the counter), the engine's
  // compound solver solves the whole board, and every cell agrees.
  void ExpectUniqueChain() {
    ASSERT_EQ(vflags.fukugoc, 1);
    int known[kAxis][kAxis];
    for (auto& c : known)
      for (int& v : c) v = 0;
    using K = brute::Spec::PairKind;
    for (int m = 1; m <= bkn; ++m) {
      const int n = bksize[m];
      brute::Spec s = brute::Standard(n, 3, n == 6 ? 2 : 3);
      if (bktype[m] == 1) brute::AddDiagonals(s);
      std::vector<int> colours[6];
      for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
          const int X = bkx0[m] + x - 1, Y = bky0[m] + y - 1;
          // Marks between neighbours: inequality (8) and joint (9) blocks.
          for (int d = 0; d < 2; ++d) {
            const int nx = x + (d == 0), ny = y + (d == 1);
            if (nx > n || ny > n) continue;
            const int a = s.Cell(x, y), b = s.Cell(nx, ny);
            if (bktype[m] == 8) {
              const int mark = d == 0 ? ineqa[X][Y] : ineqb[X][Y];
              if (mark == marklt) s.pairs.push_back({a, b, K::Less});
              if (mark == markgt) s.pairs.push_back({b, a, K::Less});
            }
            if (bktype[m] == 9) {
              const int mark = d == 0 ? fmarka[X][Y] : fmarkb[X][Y];
              s.pairs.push_back({a, b, mark == 1 ? K::Joint : K::NotJoint});
            }
          }
        }
      for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
          const int X = bkx0[m] + x - 1, Y = bky0[m] + y - 1;
          const int g = sban[X][Y] > 0 ? sban[X][Y] : known[X][Y];
          const int cell = s.Cell(x, y);
          s.givens[static_cast<size_t>(cell)] = g;
          if (bktype[m] == 2) (guusub[X][Y] == 1 ? s.evenCells : s.oddCells).push_back(cell);
          if (bktype[m] == 3 && karab[X][Y] >= 1 && karab[X][Y] <= 5) colours[karab[X][Y]].push_back(cell);
        }
      for (const std::vector<int>& c : colours)
        if (!c.empty()) s.alldiff.push_back(c);
      brute::Result r = brute::Count(s, 2);
      ASSERT_EQ(r.count, 1) << "block " << m;
      for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
          const int X = bkx0[m] + x - 1, Y = bky0[m] + y - 1;
          const int v = r.first[static_cast<size_t>(s.Cell(x, y))];
          if (known[X][Y]) { ASSERT_EQ(known[X][Y], v); }
          known[X][Y] = v;
        }
    }
    batchc = 1;
    SolveLoadedBoard(3, false);
    EXPECT_EQ(kaiumu, 1);
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y)
        if (known[x][y]) { EXPECT_EQ(aa[x][y][0], known[x][y]) << x << "," << y; }
  }
  // The written collection read back; its problem no loaded.
  void LoadOutput(int no) {
    ASSERT_TRUE(ReadCollectionFile(Path(kCompoundOutput), false, 2));
    mondain = no;
    FileIn(2);
    ASSERT_EQ(mondain, no);
  }
};

TEST_F(Built, TwoBlockPointSymmetricPuzzleIsUniqueAndReadsBack) {
  OpenPuzzles({kPuzzle1, Transposed(kPuzzle1)});
  int placedw = 0, placedh = 0;
  viewhooks::Hooks hooks;
  hooks.placeMainWindow = [&](int w, int h) { placedw = w, placedh = h; };
  viewhooks::Install(hooks);
  FukugoMonsakuFile(1, WritePattern("n 2 2 pp\n1 1 7 7\n"));
  EXPECT_EQ(batchc, 0);
  // The window takes the 15 x 15 board (default screen 1920 x 1040).
  EXPECT_EQ(CellSize, 50);
  EXPECT_EQ(placedw, 19 * 50 + 304);
  EXPECT_EQ(placedh, 19 * 50 + 96);
  EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  const std::string out = Slurp(Path(kCompoundOutput));
  ASSERT_NE(out.find("sudokuf   2 001"), std::string::npos) << out;
  ASSERT_NE(out.find("sudokuf   2 002"), std::string::npos) << out;
  EXPECT_GT(hintn, 17);
  for (int no : {1, 2}) {
    LoadOutput(no);
    EXPECT_EQ(NX, 15);
    EXPECT_EQ(NY, 15);
    EXPECT_EQ(sban[1][15], -1);  // outside both blocks
    EXPECT_EQ(sban[15][1], -1);
    ExpectUniqueChain();
  }
  // Block 1 keeps the collection problem's givens (up to relabelling).
  LoadOutput(1);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(sban[x][y] > 0, kPuzzle1[(y - 1) * 9 + x - 1] != '0');
}

TEST_F(Built, EveryPlainReducerGivesUniquePuzzlesOrGivesUpBounded) {
  OpenPuzzles({kPuzzle1});
  ASSERT_EQ(LoadAnswerFile(), 0);
  int made = 0;
  for (int kind : {2, 3, 4, 6}) {
    std::filesystem::remove(Path(kCompoundOutput));
    ResetCompoundBuilder();
    Read("n 2 1 pp\n1 1 7 7\n", false);
    std::string error;
    ASSERT_TRUE(FinishCompoundPatterns(&error));
    SetUpCompoundPattern(1, false);
    ComputeOverlapTables();
    batchc = 1;
    const int r = fukugo01(kind, 1, NX, NY);
    batchc = 0;
    EXPECT_LE(lastcompound.attempts, kMaxAttempts);
    EXPECT_LE(lastcompound.reducerRuns, kMaxReducerRuns);
    if (kind == 6) { EXPECT_EQ(r, 1); }
    if (r != 1) continue;
    ++made;
    LoadOutput(1);
    ExpectUniqueChain();
    OpenPuzzles({kPuzzle1});
    ASSERT_EQ(LoadAnswerFile(), 0);
  }
  EXPECT_GE(made, 3);
}

TEST_F(Built, FiveBlockSamuraiLayout) {
  OpenPuzzles({kPuzzle1});
  FukugoMonsakuFile(1, WritePattern("n 5 1 ppppp\n1 1 13 1\n1 13 13 13\n7 7\n"));
  LoadOutput(1);
  EXPECT_EQ(bkn, 5);
  EXPECT_EQ(NX, 21);
  ExpectUniqueChain();
}

TEST_F(Built, ImpossiblePatternsEndBounded) {
  OpenPuzzles({kPuzzle1});
  ASSERT_EQ(LoadAnswerFile(), 0);
  // A block that earlier blocks cover whole has no cell to fill.
  Read("n 2 1 pp\n1 1 1 1\n", false);
  std::string error;
  ASSERT_TRUE(FinishCompoundPatterns(&error));
  SetUpCompoundPattern(1, false);
  ComputeOverlapTables();
  batchc = 1;
  EXPECT_EQ(fukugo01(1, 1, NX, NY), 0);
  // Three blocks whose shared cells clash in the third one every time.
  ResetCompoundTables();
  Read("n 3 1 ppp\n1 1 1 10 1 4\n", false);
  ASSERT_TRUE(FinishCompoundPatterns(&error));
  SetUpCompoundPattern(1, false);
  ComputeOverlapTables();
  const int r = fukugo01(1, 1, NX, NY);
  EXPECT_LE(lastcompound.attempts, kMaxAttempts);
  if (r == 1) {
    LoadOutput(1);
    ExpectUniqueChain();
  }
  // A problem number the collection does not have.
  EXPECT_EQ(fukugo01(1, 5, NX, NY), 0);
  batchc = 0;
  EXPECT_FALSE(std::filesystem::exists(Path(kCompoundOutput)) && r == 0);
}

TEST_F(Built, FrontRefusesWithoutCollectionAndEndsQuietlyOnCancel) {
  FukugoMonsaku(1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "問題集は選択されていません");
  EXPECT_TRUE(headless::FileDialogs().empty());
  OpenPuzzles({kPuzzle1});
  headless::QueueFile(std::nullopt);
  FukugoMonsaku(1);
  ASSERT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_EQ(headless::FileDialogs()[0].title, "複合ﾊﾟﾀｰﾝファイルの選択");
  EXPECT_EQ(headless::Messages().size(), 1u);
  // A variety command with no colour map reads the file and makes nothing;
  // the loaded board keeps its flags and side.
  mondain = 1;
  FileIn(2);
  NN = 16;
  FukugoMonsakuFile(5, WritePattern("n 2 1 pp\n1 1 7 7\n1 0 2 0\n"));
  EXPECT_EQ(cpt.count, 1);
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(vflags.fukugoc, 0);
  EXPECT_EQ(vflags.varietyc, 0);
  EXPECT_EQ(NN, 16);
  NN = 9;
  EXPECT_FALSE(std::filesystem::exists(Path(kCompoundOutput)));
  // A file the tables cannot hold: its message, nothing made.
  FukugoMonsakuFile(1, WritePattern("n 61 1 p\n"));
  EXPECT_EQ(headless::Messages().back().text, "複合ﾊﾟﾀｰﾝファイルエラー（ﾌﾞﾛｯｸ数が1～60以外）");
  FukugoMonsakuFile(1, Path("missing.txt"));
  EXPECT_NE(headless::Messages().back().text.find("can not open the File!"), std::string::npos);
}

TEST_F(Built, NonVarietyCommandNeedsTheAnswerFile) {
  std::ofstream(Path("noans.dat"), std::ios::binary) << Record(1, Digits(kPuzzle1));
  ASSERT_TRUE(ReadCollectionFile(Path("noans.dat"), false, 2));
  FukugoMonsakuFile(1, WritePattern("n 2 1 pp\n1 1 7 7\n"));
  ASSERT_FALSE(headless::Messages().empty());
  EXPECT_NE(headless::Messages().back().text.find("正解ファイルがありません"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path(kCompoundOutput)));
  EXPECT_EQ(batchc, 0);
}

}  // namespace

namespace {

// Colour c (1..5) on the c-th cell of every box.
std::string ColourMap() {
  std::string s = "p\n";
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int p = ((y - 1) % 3) * 3 + (x - 1) % 3 + 1;
      s += std::to_string(p <= 5 ? p : 0) + (x < 9 ? " " : "\n");
    }
  return s;
}

TEST_F(Built, VarietyBoardOfColourDiagonalAndEvenBlocks) {
  OpenPuzzles({kPuzzle1});
  FukugoMonsakuFile(5, WritePattern("n 3 1 rxg\n1 1 7 7 13 13\n1 0 2 0 3 0\n" + ColourMap()));
  EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  // The generator's own record of the first block holds that block alone:
  // a colour board with the colours of its map, unique.
  LoadBlockRecord("sakuHard23.dat", 1);
  ASSERT_EQ(coll.moncount, 1);
  EXPECT_EQ(vflags.karac, 1);
  EXPECT_EQ(kara[1][1], 1);
  EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1);
  OpenPuzzles({kPuzzle1});
  EXPECT_EQ(fukublockc, 1);
  EXPECT_EQ(saku4param, 1);
  EXPECT_EQ(yamaflag, 0);
  const std::string out = Slurp(Path(kCompoundOutput));
  ASSERT_NE(out.find("sudokuF   3 rxg 001"), std::string::npos) << out;
  LoadOutput(1);
  EXPECT_EQ(vflags.varietyc, 1);
  EXPECT_EQ(bktype[1], 3);
  EXPECT_EQ(bktype[2], 1);
  EXPECT_EQ(bktype[3], 2);
  EXPECT_EQ(karab[1][1], 1);
  EXPECT_EQ(karab[3][3], 0);
  ExpectUniqueChain();
}

// Code 3: the first block keeps the cells of layout 3 (all of them), the
// second block those of its own layout (block 2's parameter 1) beside the
// inherited ones.
TEST_F(Built, VarietyFixedLayoutsPerBlock) {
  OpenPuzzles({kPuzzle1});
  std::string layout = "t\n";
  for (int i = 0; i < 81; ++i) layout += std::string(kPuzzle1[i] != '0' ? "1" : "0") + (i % 9 == 8 ? "\n" : " ");
  FukugoMonsakuFile(9, WritePattern("n 2 1 pp\n1 1 7 7\n1 3 2 1\n" + ColourMap() + layout + layout + "t\n" +
                                    Numbers(81, 1)));
  EXPECT_EQ(batchc, 0);
  ASSERT_TRUE(std::filesystem::exists(Path(kCompoundOutput)));
  LoadOutput(1);
  ExpectUniqueChain();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      EXPECT_GT(sban[x][y], 0);
      if (x > 3 || y > 3) { EXPECT_EQ(sban[6 + x][6 + y] > 0, kPuzzle1[(y - 1) * 9 + x - 1] != '0') << x << "," << y; }
    }
}

// Walls along the box lines: every corner is a region of its own.
std::string BoxWalls() {
  std::string s = "h\n";
  for (int map = 0; map < 2; ++map)
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const int v = map == 0 ? (y % 3 == 0 && y < 9) : (x % 3 == 0 && x < 9);
        s += std::to_string(v) + (x < 9 ? " " : "\n");
      }
  return s;
}

// The 6 x 6 block comes first and shares its lower right box with the
// 9 x 9 block, which shares a corner box with the irregular one.
TEST_F(Built, VarietyBoardOfSixBySixAndIrregularBlocks) {
  OpenPuzzles({kPuzzle1});
  FukugoMonsakuFile(5, WritePattern("n 3 1 zpb\n1 1 4 5 10 11\n1 0 2 0 3 0\n" + ColourMap() + BoxWalls()));
  EXPECT_EQ(henptncorner[1][1], 1);
  EXPECT_EQ(henptncorner[1][4], 1);
  const std::string out = Slurp(Path(kCompoundOutput));
  ASSERT_NE(out.find("sudokuF   3 zpb 001"), std::string::npos) << out;
  LoadOutput(1);
  EXPECT_EQ(bksize[1], 6);
  EXPECT_EQ(bktype[3], 7);
  EXPECT_EQ(NX, 18);
  EXPECT_EQ(NY, 19);
  ExpectUniqueChain();
}

TEST_F(Built, VarietyIrregularBlocksTakeFreeFittingLayouts) {
  OpenPuzzles({kPuzzle1});
  FukugoMonsakuFile(5, WritePattern("n 3 1 pbb\n1 1 7 7 13 13\n1 0 2 0 3 0\n" + ColourMap() + BoxWalls()));
  ASSERT_EQ(headless::Messages().size(), 2u);
  EXPECT_EQ(headless::Messages()[0].text, "条件にあう変形ﾌﾞﾛｯｸﾊﾟﾀｰﾝがない");
  EXPECT_EQ(headless::Messages()[1].text, "作成数=0,断念数=1\n");
  EXPECT_FALSE(std::filesystem::exists(Path(kCompoundOutput)));
}

TEST_F(Built, VarietyBoardOfInequalityAndJointBlocks) {
  OpenPuzzles({kPuzzle1});
  FukugoMonsakuFile(5, WritePattern("n 3 1 pf1\n1 1 7 7 13 13\n1 0 2 0 3 0\n" + ColourMap()));
  const std::string out = Slurp(Path(kCompoundOutput));
  ASSERT_NE(out.find("sudokuF   3 pf1 001"), std::string::npos) << out;
  LoadOutput(1);
  EXPECT_EQ(bktype[2], 8);
  EXPECT_EQ(bktype[3], 9);
  ExpectUniqueChain();
}

TEST_F(Built, CommandsRunTheFrontWithTheirKind) {
  CommandTable t;
  RegisterCompoundCommands(t);
  for (int id : {res::ID_COMPOUND_POINT, res::ID_COMPOUND_A, res::ID_COMPOUND_CORNERS, res::ID_COMPOUND_CORNERS_CENTRE,
                 res::ID_VARIETY_COMPOUND, res::ID_COMPOUND_LR, res::ID_VARIETY_COMPOUND_FIXED})
    EXPECT_TRUE(t.Has(id)) << id;
  OpenPuzzles({kPuzzle1});
  headless::QueueFile(WritePattern("n 2 1 pp\n1 1 7 7\n"));
  ASSERT_TRUE(t.Dispatch(res::ID_COMPOUND_LR));
  LoadOutput(1);
  ExpectUniqueChain();
  // Left-right removal: the second block's own givens pair with their mirrors.
  for (int x = 7; x <= 15; ++x)
    for (int y = 10; y <= 15; ++y) EXPECT_EQ(sban[x][y] > 0, sban[22 - x][y] > 0) << x << "," << y;
}

// A four-way symmetric unique puzzle: kPuzzle1's solution with mirror
// orbits emptied while the counter still finds one solution.
std::string SymmetricPuzzle() {
  std::vector<int> v = Solve81(kPuzzle1);
  for (int x = 1; x <= 5; ++x)
    for (int y = 1; y <= 5; ++y) {
      std::vector<int> keep = v;
      for (int cx : {x, 10 - x})
        for (int cy : {y, 10 - y}) v[static_cast<size_t>((cy - 1) * 9 + cx - 1)] = 0;
      brute::Spec s = brute::Standard(9, 3, 3);
      s.givens = v;
      if (brute::Count(s, 2).count != 1) v = keep;
    }
  std::string p;
  for (int d : v) p += static_cast<char>('0' + d);
  return p;
}

TEST_F(Built, CornerShapeCommandNeedsAFourWaySymmetricFirstBlock) {
  OpenPuzzles({kPuzzle1, SymmetricPuzzle()});
  ASSERT_EQ(LoadAnswerFile(), 0);
  Read("n 2 1 pp\n1 1 7 7\n", false);
  std::string error;
  ASSERT_TRUE(FinishCompoundPatterns(&error));
  SetUpCompoundPattern(1, false);
  ComputeOverlapTables();
  const int width = NX, height = NY;
  batchc = 1;
  EXPECT_EQ(fukugo01(3, 1, width, height), 0);
  EXPECT_EQ(lastcompound.attempts, 0);
  EXPECT_FALSE(std::filesystem::exists(Path(kCompoundOutput)));
  ASSERT_EQ(fukugo01(3, 2, width, height), 1);
  batchc = 0;
  LoadOutput(1);
  ExpectUniqueChain();
}

}  // namespace

namespace {

// The loaded mark compound, block by block from the record's lattices: each
// block, without boxes, under its marks and with the cells it shares with
// earlier blocks known, has one solution (the counter); the engine solves
// the whole board to the same values.
void ExpectUniqueMarkChain() {
  ASSERT_EQ(vflags.fukugoc, 1);
  using K = brute::Spec::PairKind;
  int known[kAxis][kAxis] = {};
  for (int m = 1; m <= bkn; ++m) {
    const int n = bksize[m] > 0 ? bksize[m] : NN;
    brute::Spec s = brute::Standard(n, 0, 0);
    auto at = [&](int c, int r) { return blocklattice[c][r][m]; };
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        const int X = bkx0[m] + x - 1, Y = bky0[m] + y - 1;
        const int g = at(2 * x - 1, 2 * y - 1);
        s.givens[static_cast<size_t>(s.Cell(x, y))] = g > 0 ? g : known[X][Y];
        for (int d = 0; d < 2; ++d) {
          const int nx = x + (d == 0), ny = y + (d == 1);
          if (nx > n || ny > n) continue;
          const int a = s.Cell(x, y), b = s.Cell(nx, ny);
          const int mark = d == 0 ? at(2 * x, 2 * y - 1) : at(2 * x - 1, 2 * y);
          if (mark == marklt) s.pairs.push_back({a, b, K::Less});
          else if (mark == markgt) s.pairs.push_back({b, a, K::Less});
          else s.pairs.push_back({a, b, mark == markcons ? K::Consecutive : K::NotConsecutive});
        }
      }
    brute::Result r = brute::Count(s, 2);
    ASSERT_EQ(r.count, 1) << "block " << m;
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) known[bkx0[m] + x - 1][bky0[m] + y - 1] = r.first[static_cast<size_t>(s.Cell(x, y))];
  }
  batchc = 1;
  SolveLoadedBoard(3, false);
  batchc = 0;
  EXPECT_EQ(kaiumu, 1);
  for (int x = 1; x <= NX; ++x)
    for (int y = 1; y <= NY; ++y)
      if (known[x][y]) { EXPECT_EQ(aa[x][y][0], known[x][y]) << x << "," << y; }
}

// Variety boards whose blocks all carry marks of one kind are written as a
// mark compound of that kind; read back, every block is unique and the
// engine solves the board.
TEST_F(Built, VarietyBoardOfMarkBlocksOfOneKindReadsBackAndSolves) {
  struct Case {
    const char* note;
    const char* header;
    int kind;
  };
  for (const Case& c : {Case{"jj", "sudokuJ 2", 4}, Case{"vv", "sudokuV 2", 5}, Case{"22", "sudoku3 2", 6}}) {
    SCOPED_TRACE(c.note);
    std::filesystem::remove(Path(kCompoundOutput));
    ResetCompoundBuilder();
    headless::Install();
    OpenPuzzles({kPuzzle1});
    headless::QueueAnswer(ui::Answer::No);
    const std::string origins = std::string(c.note).size() == 3 ? "1 1 7 7 13 13\n1 0 2 0 3 0\n" : "1 1 7 7\n1 0 2 0\n";
    FukugoMonsakuFile(5, WritePattern(std::string("n ") + std::to_string(std::string(c.note).size()) + " 1 " + c.note +
                                      "\n" + origins + ColourMap()));
    EXPECT_EQ(batchc, 0);
    // Consecutive blocks ask whether to make the puzzle easier; nothing else is shown.
    for (const auto& m : headless::Messages()) EXPECT_EQ(m.buttons, ui::Buttons::YesNoCancel) << m.text;
    const std::string out = Slurp(Path(kCompoundOutput));
    ASSERT_EQ(out.rfind(c.header, 0), 0u) << out.substr(0, 40);
    // The whole-board copy of the last block's marks stands at its position.
    const int last = bkn, d = bkx0[last] - 1;
    ASSERT_EQ(bky0[last] - 1, d);
    for (int x = 1; x < 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        EXPECT_EQ(fmarka[d + x][d + y], blocklattice[2 * x][2 * y - 1][last]) << x << "," << y;
        EXPECT_EQ(fmarkb[d + y][d + x], blocklattice[2 * y - 1][2 * x][last]) << y << "," << x;
      }
    LoadOutput(1);
    for (int m = 1; m <= bkn; ++m) EXPECT_EQ(bktype[m], c.kind) << m;
    // Every block carries marks of its kind, the first one too.
    for (int m = 1; m <= bkn; ++m) {
      int marks = 0;
      for (int col = 2; col <= 16; col += 2)
        for (int r = 1; r <= 17; r += 2) marks += blocklattice[col][r][m] > 0;
      EXPECT_GT(marks, 0) << m;
    }
    ExpectUniqueMarkChain();
  }
}

// A consecutive or inequality block beside a block of another kind cannot
// be written as built: the pattern is refused before anything is built, the
// other patterns of the file are made, and the command counts the refused
// problems as given up.
TEST_F(Built, VarietyPatternMixingMarkBlocksIsRefusedBeforeBuilding) {
  struct Case {
    const char* note;
    int problems;
  };
  for (const Case& c : {Case{"pj", 2}, Case{"jp", 1}, Case{"j2", 1}, Case{"vr", 1}, Case{"x2", 3}}) {
    SCOPED_TRACE(c.note);
    std::filesystem::remove(Path(kCompoundOutput));
    ResetCompoundBuilder();
    headless::Install();
    OpenPuzzles({kPuzzle1, kPuzzle1, kPuzzle1});
    headless::QueueAnswer(ui::Answer::No);
    const std::string problems = std::to_string(c.problems);
    FukugoMonsakuFile(5, WritePattern("n 2 1 pp\n1 1 7 7\n1 0 2 0\nn 2 " + problems + " " + c.note +
                                      "\n1 1 7 7\n1 0 2 0\n" + ColourMap()));
    EXPECT_EQ(batchc, 0);
    // Past the reader's question on consecutive blocks, the refusal and the count.
    std::vector<std::string> shown;
    for (const auto& m : headless::Messages())
      if (m.buttons == ui::Buttons::Ok) shown.push_back(m.text);
    EXPECT_EQ(shown, (std::vector<std::string>{kMsgMixedMarkBlocks, "作成数=1,断念数=" + problems + "\n"}));
    // Only the plain pattern's problem was built and written.
    ASSERT_TRUE(ReadCollectionFile(Path(kCompoundOutput), false, 2));
    EXPECT_EQ(coll.moncount, 1);
    // Called for the refused pattern itself, the builder writes nothing either.
    ResetCompoundTables();
    OpenPuzzles({kPuzzle1});
    Read(std::string("n 2 1 ") + c.note + "\n1 1 7 7\n1 0 2 0\n" + ColourMap(), true);
    std::string error;
    ASSERT_TRUE(FinishCompoundPatterns(&error));
    SetUpCompoundPattern(1, true);
    ComputeOverlapTables();
    std::filesystem::remove(Path(kCompoundOutput));
    batchc = 1;
    EXPECT_EQ(fukugo01(5, 1, NX, NY), 0);
    batchc = 0;
    EXPECT_EQ(lastcompound.attempts, 0);
    EXPECT_FALSE(std::filesystem::exists(Path(kCompoundOutput)));
  }
}

}  // namespace

namespace {

// With the developer logs open, the per-block reducers log each block's
// boards. The records hold the block alone: they read back as a single
// grid of the block's side, unique, and nothing stops the batch.
TEST_F(Built, ReducerLogsOfABlockReadBackAsTheBlock) {
  struct Case {
    const char* note;
    int kind;
    const char* pattern;
    bool colours;
  };
  const Case cases[] = {
      {.note = "two plain blocks, two problems", .kind = 1, .pattern = "n 2 2 pp\n1 1 7 7\n", .colours = false},
      {.note = "corner test", .kind = 2, .pattern = "n 2 1 pp\n1 1 7 7\n", .colours = false},
      {.note = "variety", .kind = 5, .pattern = "n 3 1 rxg\n1 1 7 7 13 13\n1 0 2 0 3 0\n", .colours = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::filesystem::remove(Path(kCompoundOutput));
    ResetCompoundBuilder();
    headless::Install();
    OpenPuzzles({kPuzzle1, Transposed(kPuzzle1)});
    devstreams::OpenAll();
    FukugoMonsakuFile(c.kind, WritePattern(std::string(c.pattern) + (c.colours ? ColourMap() : "")));
    devstreams::CloseAll();
    EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
    ASSERT_TRUE(std::filesystem::exists(Path(kCompoundOutput)));
    for (const char* log : {"sudokhad.dat", "sudokmid.dat", "sudokeas.dat"}) {
      SCOPED_TRACE(log);
      const std::string text = Slurp(Path(log));
      if (text.empty()) continue;
      LoadBlockRecord(log, 1);
      for (int no = 1, n = coll.moncount; no <= n; ++no) {
        LoadBlockRecord(log, no);
        EXPECT_EQ(brute::Count(SpecOfBoard(), 2).count, 1) << no;
      }
    }
  }
}

}  // namespace

namespace {

// A reducer logs the block as the single grid it is, also while the
// variety flag of the board being built is set (as it is for variety blocks).
TEST_F(Reducer, LoggedBlockReadsBackAsTheBlockWhateverTheFlags) {
  struct Case {
    const char* note;
    int fukugoc, varietyc;
  };
  for (const Case& c : {Case{"plain", 0, 0}, Case{"variety", 0, 1}}) {
    SCOPED_TRACE(c.note);
    headless::Install();
    SetUpBlock(true);
    vflags.fukugoc = c.fukugoc;
    vflags.varietyc = c.varietyc;
    devstreams::hard = std::fopen(Path("hard.dat").c_str(), "w");
    ASSERT_EQ(OnMonsakufukuA(2), 1);
    devstreams::CloseAll();
    EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
    EXPECT_EQ(vflags.fukugoc, c.fukugoc);
    EXPECT_EQ(vflags.varietyc, c.varietyc);
    int block[10][10];
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) block[x][y] = sban[x][y];
    LoadBlockRecord("hard.dat", 1);
    ASSERT_EQ(coll.moncount, 1);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) EXPECT_EQ(sban[x][y] > 0 ? sban[x][y] : 0, block[x][y]) << x << "," << y;
  }
}

}  // namespace
