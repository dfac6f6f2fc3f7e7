#include "app/repair_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/view_binding.h"
#include "files/tools.h"
#include "engine/board.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/progress.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "generator/compound_pattern.h"
#include "generator/grid.h"
#include "generator/patterns.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"
#include "platform/textio.h"
#include "platform/trace.h"
#include "play_support.h"
#include "support/full_disk.h"
#include "res/menus.h"
#include "support/brute.h"

namespace {

// The classic puzzle and its solution, rows top to bottom.
const char* const kClassic[9] = {"530070000", "600195000", "098000060", "800060003", "400803001",
                                 "700020006", "060000280", "000419005", "000080079"};
const char* const kClassicSolution[9] = {"534678912", "672195348", "198342567", "859761423", "426853791",
                                         "713924856", "961537284", "287419635", "345286179"};

// A record of a single grid: rows of values, "sudoku %03d" header.
std::string Record(int no, const std::vector<std::vector<int>>& rows) {
  std::ostringstream s;
  char head[32];
  std::snprintf(head, sizeof head, "sudoku %03d\n", no);
  s << head << rows[0].size() << " " << rows.size() << "\n";
  for (const auto& r : rows) {
    for (size_t i = 0; i < r.size(); ++i) s << r[i] << (i + 1 < r.size() ? " " : "\n");
  }
  return s.str();
}

std::vector<std::vector<int>> Rows(const char* const* text, int n) {
  std::vector<std::vector<int>> rows(static_cast<size_t>(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) rows[static_cast<size_t>(y)].push_back(text[y][x] - '0');
  return rows;
}

std::string ReadText(const std::string& path) {
  std::string s;
  EXPECT_TRUE(safefile::ReadAll(path, &s)) << path;
  return s;
}

std::vector<std::string> Lines(const std::string& text) { return textio::SplitLines(text); }

ParsedCollection ParseFile(const std::string& path) {
  ParsedCollection pc;
  std::string err;
  EXPECT_TRUE(ParseCollectionText(textio::NormalizeText(ReadText(path)), false, &pc, &err)) << path << ": " << err;
  return pc;
}

std::vector<std::string> MessageTexts() {
  std::vector<std::string> out;
  for (const auto& m : headless::Messages()) out.push_back(m.text);
  return out;
}

class Repair : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    fixture::ResetAll();
    ResetCollection();
    ResetPlayState();
    viewhooks::Reset();
    ResetPatternTables();
    ResetGridTables();
    ResetSymmetricTables();
    NN = 9;
    OnCombinationCheck();
    std::srand(4711);
  }
  void TearDown() override { batchc = 0; }

  // Writes a collection, opens it and loads problem p.
  std::string OpenCollection(const std::string& text, int p = 1) {
    const std::string path = dir.Path("coll.dat");
    EXPECT_TRUE(safefile::WriteAtomically(path, text));
    EXPECT_TRUE(ReadCollectionFile(path, false, 2));
    mondain = p;
    FileIn(2);
    EXPECT_TRUE(headless::Messages().empty());
    return path;
  }

  play::InTempDir dir;
};

// ---------------------------------------------------------------------------
// 問題ｴﾗｰ探し

TEST_F(Repair, ErrorSearchTestsEveryGivenOfANineByNineBoard) {
  const std::string path = OpenCollection(Record(1, Rows(kClassic, 9)));
  int givens[10][10];
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) givens[x][y] = sban[x][y];

  OnProblemErrorSearch();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgSearchDone});
  EXPECT_EQ(batchc, 0);

  const std::vector<std::string> lines = Lines(ReadText(kErrorSearchFile));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "■■問題ファイル名=" + path + "   Num=1/1 ");
  size_t k = 1;
  int removable = 0;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      if (givens[x][y] == 0) continue;
      // The verdict of the solver against an independent count of solutions.
      brute::Spec s = brute::Standard(9, 3, 3);
      for (int yy = 1; yy <= 9; ++yy)
        for (int xx = 1; xx <= 9; ++xx) s.givens[s.Cell(xx, yy)] = (xx == x && yy == y) ? 0 : givens[xx][yy];
      const bool unique = brute::Count(s).count == 1;
      removable += unique;
      char want[96];
      std::snprintf(want, sizeof want, " num=%3d  (%2d,%2d)=%2d   kaiumu=%d  kailevel=", static_cast<int>(k), x, y,
                    givens[x][y], unique ? 1 : 0);
      ASSERT_LT(k, lines.size());
      EXPECT_EQ(lines[k].substr(0, std::string(want).size()), want) << lines[k];
      ++k;
    }
  EXPECT_GT(removable, 0);
  // The board keeps its givens and shows what it showed before.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      EXPECT_EQ(sban[x][y], givens[x][y]);
      EXPECT_EQ(aa2[x][y], givens[x][y]);
    }
}

TEST_F(Repair, ErrorSearchAppendsAndReportsAFileItCannotWrite) {
  OpenCollection(Record(1, Rows(kClassicSolution, 9)));
  OnProblemErrorSearch();
  OnProblemErrorSearch();
  const std::vector<std::string> lines = Lines(ReadText(kErrorSearchFile));
  ASSERT_EQ(lines.size(), 2u * 82u);
  EXPECT_EQ(lines[82].substr(0, 6), lines[0].substr(0, 6));
  // Every given of a full grid can go: the rest still fixes it.
  EXPECT_EQ(lines[81], " num= 81  ( 9, 9)= 9   kaiumu=1  kailevel=1");

  // A folder in the place of the log: the failure is told, the search still ends.
  std::filesystem::remove(kErrorSearchFile);
  std::filesystem::create_directory(kErrorSearchFile);
  headless::Install();
  OnProblemErrorSearch();
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{std::string(kMsgCannotOpen) + kErrorSearchFile, kMsgSearchDone}));
  EXPECT_EQ(batchc, 0);
}

TEST_F(Repair, ErrorSearchOnAWideBoardOnlyCountsTheFirst32Givens) {
  // A full 25 x 25 grid without the first five cells of row 1.
  std::vector<std::vector<int>> rows(25, std::vector<int>(25));
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 25; ++x)
      rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] =
          (y == 1 && x <= 5) ? 0 : ((y - 1) * 5 + (y - 1) / 5 + (x - 1)) % 25 + 1;
  OpenCollection(Record(1, rows));
  ASSERT_EQ(NX, 25);
  OnProblemErrorSearch();
  const std::vector<std::string> lines = Lines(ReadText(kErrorSearchFile));
  ASSERT_EQ(lines.size(), 1u + 620u - 32u);
  // Row 1 holds 20 givens, so the 33rd is the 13th of row 2.
  char want[96];
  std::snprintf(want, sizeof want, " num= 33  (13, 2)=%2d   kaiumu=1", rows[1][12]);
  EXPECT_EQ(lines[1].substr(0, std::string(want).size()), want);
  EXPECT_EQ(lines.back().substr(0, 18), " num=620  (25,25)=");
}

// ---------------------------------------------------------------------------
// ﾌﾞﾗｯｸｼﾞｬｯｸ問題検索

class Blackjack : public Repair {
 protected:
  void SetUp() override {
    Repair::SetUp();
    folder = dir.Path("bj") + "/";
    std::filesystem::create_directories(folder);
    // The pattern: the main diagonal.
    std::string pat = "s 0 9 1\nk\n";
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) pat += std::string(x == y ? "1" : "0") + (x < 9 ? " " : "\n");
    patternPath = dir.Path("pattern.dat");
    ASSERT_TRUE(safefile::WriteAtomically(patternPath, pat));
  }
  void WriteBj(int n, const std::string& text) {
    char name[24];
    std::snprintf(name, sizeof name, "BJ%03d.DAT", n);
    ASSERT_TRUE(safefile::WriteAtomically(folder + name, text));
  }
  void AllFiles() {
    for (int n = 1; n <= kBlackjackFiles; ++n) WriteBj(n, "");
  }
  void Run() {
    headless::QueueFile(patternPath);
    headless::QueueFile(folder + "BJ001.DAT");
    OnBlackjackSearch();
  }
  static std::vector<std::vector<int>> Board(const char* const* rows) { return Rows(rows, 9); }

  std::string folder, patternPath;
};

// Only the diagonal given, holding 1..9: many solutions, never solved.
const char* const kDiagonalOnly[9] = {"100000000", "020000000", "003000000", "000400000", "000050000",
                                      "000006000", "000000700", "000000080", "000000009"};
// Six different digits on the diagonal.
const char* const kSixDigits[9] = {"100000000", "020000000", "003000000", "000400000", "000050000",
                                   "000006000", "000000100", "000000020", "000000003"};

TEST_F(Blackjack, NineDigitsAreWrittenSixIgnoredAndNearBoardsSolved) {
  AllFiles();
  // The full solution without its first cell: seven digits on the diagonal
  // before and after the solve.
  std::vector<std::vector<int>> near = Board(kClassicSolution);
  near[0][0] = 0;
  WriteBj(5, Record(1, Board(kSixDigits)) + Record(2, near) + Record(3, Board(kDiagonalOnly)));
  Run();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"終了！ 完全OK個数=1 　似ている個数=1"});
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(doctitle, "BJ001.DAT");

  ParsedCollection ok = ParseFile(kBlackjackOkFile);
  ASSERT_EQ(ok.records.size(), 1u);
  EXPECT_NE(ok.records[0].title.find("5039"), std::string::npos) << ok.records[0].title;
  std::vector<int> want;
  for (const auto& r : Board(kDiagonalOnly)) want.insert(want.end(), r.begin(), r.end());
  EXPECT_EQ(ok.records[0].ban, want);

  ParsedCollection nearOut = ParseFile(kBlackjackNearFile);
  ASSERT_EQ(nearOut.records.size(), 1u);
  EXPECT_NE(nearOut.records[0].title.find("5027"), std::string::npos) << nearOut.records[0].title;
  EXPECT_EQ(nearOut.records[0].ban[0], 0);
}

TEST_F(Blackjack, AMissingFileEndsTheSearchWithoutTheSummary) {
  WriteBj(1, Record(1, Board(kDiagonalOnly)));
  Run();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + folder + "BJ002.DAT"});
  EXPECT_EQ(batchc, 0);
  // What was found before the end is kept.
  EXPECT_EQ(ParseFile(kBlackjackOkFile).records.size(), 1u);
}

TEST_F(Blackjack, RecordsBeyondTheHundredthReuseIndex99) {
  std::string text;
  for (int r = 1; r <= 101; ++r) text += Record(r, Board(kDiagonalOnly));
  WriteBj(1, text);
  Run();
  ASSERT_GE(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], kMsgTooManyRecords);
  // The reader takes the first 100 records; the 101st is there all the same.
  ParsedCollection ok = ParseFile(kBlackjackOkFile);
  ASSERT_EQ(ok.records.size(), 100u);
  EXPECT_TRUE(ok.overLimit);
  EXPECT_EQ(ok.records[0].title.substr(0, 11), "sudoku 1019");
  EXPECT_EQ(ok.records[98].title.substr(0, 11), "sudoku 1999");
  EXPECT_EQ(ok.records[99].title.substr(0, 11), "sudoku 2009");
  const std::string out = ReadText(kBlackjackOkFile);
  EXPECT_EQ(out.rfind("sudoku 2009"), out.rfind("sudoku "));
  EXPECT_NE(out.find("sudoku 2009"), out.rfind("sudoku 2009"));
}

TEST_F(Blackjack, ABoardOver70EndsTheSearch) {
  WriteBj(1, "sudoku 001\n71 9\n");
  WriteBj(2, Record(1, Board(kDiagonalOnly)));
  Run();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgTooLarge});
  EXPECT_EQ(batchc, 0);
  EXPECT_FALSE(safefile::Exists(kBlackjackOkFile));
}

TEST_F(Blackjack, DigitsAboveNineCountOnWiderBoards) {
  // A 16 x 16 pattern of the main diagonal and a board holding 1..16 there.
  std::string pat = "s 0 16 1\nk\n";
  std::vector<std::vector<int>> rows(16, std::vector<int>(16, 0));
  for (int y = 1; y <= 16; ++y) {
    for (int x = 1; x <= 16; ++x) pat += std::string(x == y ? "1" : "0") + (x < 16 ? " " : "\n");
    rows[static_cast<size_t>(y - 1)][static_cast<size_t>(y - 1)] = y;
  }
  ASSERT_TRUE(safefile::WriteAtomically(patternPath, pat));
  WriteBj(1, Record(1, rows));
  Run();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + folder + "BJ002.DAT"});
  ParsedCollection ok = ParseFile(kBlackjackOkFile);
  ASSERT_EQ(ok.records.size(), 1u);
  EXPECT_EQ(ok.records[0].title.substr(0, 11), "sudoku 1026");
  EXPECT_EQ(ok.records[0].w, 16);
  EXPECT_EQ(NN, 16);
  EXPECT_EQ(boxw, 4);
}

TEST_F(Blackjack, CancelInEitherDialogSearchesNothing) {
  WriteBj(1, Record(1, Board(kDiagonalOnly)));
  OnBlackjackSearch();  // the pattern dialog cancelled
  headless::QueueFile(patternPath);
  OnBlackjackSearch();  // the search-file dialog cancelled
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(headless::FileDialogs().size(), 3u);
  EXPECT_EQ(headless::FileDialogs()[2].title, kTitleBlackjackFile);
  EXPECT_EQ(headless::FileDialogs()[2].filter, "Text Files(*.dat)|*.dat|All Files(*.*)|*.*||");
  EXPECT_FALSE(safefile::Exists(kBlackjackOkFile));
}

// ---------------------------------------------------------------------------
// 不正解問題を正解問題に

TEST_F(Repair, ProblemsThatSolveAreCopiedWithZeroCounts) {
  std::vector<std::vector<int>> sparse(9, std::vector<int>(9, 0));
  sparse[0][0] = 1;
  sparse[0][1] = 2;
  const std::string path = OpenCollection(Record(1, Rows(kClassic, 9)) + Record(2, sparse) +
                                          Record(3, Rows(kClassicSolution, 9)));
  OnToSeikai();
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(saku4param, 1);
  std::vector<std::string> want;
  for (int p = 1; p <= 3; ++p) {
    char buf[256];
    std::snprintf(buf, sizeof buf, kMsgRepairSummary, p, 0, 0, 0, 0);
    want.push_back(buf);
  }
  EXPECT_EQ(MessageTexts(), want);
  EXPECT_EQ(want[0], "問題NO.=1　未完成ﾌﾞﾛｯｸ数=0　全体計算回数=0 　非改善ﾌﾞﾛｯｸ数=/0 　改善ﾌﾞﾛｯｸ数=/0 ");

  // The single grid that does not solve is left out; the others as they were.
  ParsedCollection pc = ParseFile(path + ".new2");
  ASSERT_EQ(pc.records.size(), 2u);
  EXPECT_EQ(pc.records[0].ban, std::vector<int>(coll.monban[1], coll.monban[1] + 81));
  EXPECT_EQ(pc.records[1].ban, std::vector<int>(coll.monban[3], coll.monban[3] + 81));
  EXPECT_EQ(pc.records[0].title.substr(0, 10), "sudoku 001");
  EXPECT_EQ(pc.records[1].title.substr(0, 10), "sudoku 002");
  EXPECT_EQ(mondain, 3);
}

TEST_F(Repair, RefusesWithoutACollectionAndWhenTheOutputCannotBeMade) {
  OnToSeikai();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgRepairNeedsCollection});

  headless::Install();
  const std::string path = OpenCollection(Record(1, Rows(kClassic, 9)));
  std::filesystem::create_directory(path + ".new2");
  OnToSeikai();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgRecoutWriteError});
  EXPECT_EQ(batchc, 0);
}

// An output there already stays whole until the new one is written: a
// write-protected one is refused before the work and kept, for root too; one
// the disk has no room to replace is kept as it was.
TEST_F(Repair, AnOldOutputStaysWholeWhenTheNewOneCannotBeWritten) {
  const std::string path = OpenCollection(Record(1, Rows(kClassicSolution, 9)) + Record(2, Rows(kClassic, 9)));
  const std::string old = Record(1, Rows(kClassic, 9));
  ASSERT_TRUE(safefile::WriteAtomically(path + ".new2", old));
  ASSERT_EQ(::chmod((path + ".new2").c_str(), 0444), 0);
  OnToSeikai();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgRecoutWriteError});
  std::string text;
  ASSERT_TRUE(safefile::ReadAll(path + ".new2", &text));
  EXPECT_EQ(text, old);
  EXPECT_EQ(batchc, 0);

  ASSERT_EQ(::chmod((path + ".new2").c_str(), 0644), 0);
  headless::Install();
  {
    fixture::FullDisk disk(fixture::FullDisk::Kind::kSizeLimit, "repair_full");
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    disk.Fill(static_cast<off_t>(old.size()) + 16);
    OnToSeikai();
  }
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), kMsgRecoutWriteError);
  ASSERT_TRUE(safefile::ReadAll(path + ".new2", &text));
  EXPECT_EQ(text, old);
}

// Two 9 x 9 sub-grids at (1, 1) and (7, 7). The first is the classic puzzle;
// the second holds the givens of the first in the shared box, a checkerboard
// of a grid that agrees with it elsewhere, and one given that breaks a row.
struct TwoGrids {
  int first[10][10] = {}, second[10][10] = {};
  TwoGrids() {
    // The classic solution relabelled so that its first box is the shared one.
    const int map[10] = {0, 1, 5, 8, 4, 2, 6, 3, 9, 7};
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) first[x][y] = kClassic[y - 1][x - 1] - '0';
    int shared = 0;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const int v = map[kClassicSolution[y - 1][x - 1] - '0'];
        if (x <= 3 && y <= 3) second[x][y] = first[x + 6][y + 6];
        else second[x][y] = (x + y) % 2 == 0 ? v : 0;
        if (x <= 3 && y <= 3 && second[x][y] != 0) {
          EXPECT_EQ(second[x][y], v);
          ++shared;
        }
      }
    EXPECT_EQ(shared, 5);
    EXPECT_EQ(second[1][5], 4);
    second[5][5] = 4;
  }
  std::string Text() const {
    std::ostringstream s;
    s << "sudokuf   2 001\n1 1 7 7\n";
    for (const auto* g : {&first, &second})
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) s << (*g)[x][y] << (x < 9 ? " " : "\n");
    return s.str();
  }
};

// The two sub-grids' rules for the independent counter.
brute::Spec TwoGridSpec(const std::vector<int>& ban) {
  brute::Spec s;
  s.n = 15;
  s.givens.assign(225, 0);
  s.maxValue.assign(225, 1);
  for (int x0 : {1, 7}) {
    for (int i = 0; i < 9; ++i) {
      std::vector<int> row, col, box;
      for (int j = 0; j < 9; ++j) {
        row.push_back(s.Cell(x0 + j, x0 + i));
        col.push_back(s.Cell(x0 + i, x0 + j));
        box.push_back(s.Cell(x0 + (i % 3) * 3 + j % 3, x0 + (i / 3) * 3 + j / 3));
        s.maxValue[static_cast<size_t>(s.Cell(x0 + j, x0 + i))] = 9;
      }
      s.alldiff.push_back(row);
      s.alldiff.push_back(col);
      s.alldiff.push_back(box);
    }
  }
  // The record holds each sub-grid's rows; shared cells agree.
  for (int b = 0; b < 2; ++b)
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const int v = ban[static_cast<size_t>(b * 81 + (y - 1) * 9 + (x - 1))];
        if (v > 0) s.givens[static_cast<size_t>(s.Cell(x + 6 * b, y + 6 * b))] = v;
      }
  for (int c = 0; c < 225; ++c)
    if (s.maxValue[static_cast<size_t>(c)] == 1) s.givens[static_cast<size_t>(c)] = 1;
  return s;
}

TEST_F(Repair, TheOnlyFailingSubGridIsRebuiltInOneRound) {
  const TwoGrids board;
  ASSERT_TRUE(trace::Open(trace::Gen, dir.Path("gen.txt")));
  ASSERT_TRUE(trace::Open(trace::Debug, dir.Path("debug.txt")));
  const std::string path = OpenCollection(board.Text());
  ASSERT_EQ(vflags.fukugoc, 1);
  ASSERT_EQ(bkn, 2);
  OnToSeikai();
  trace::CloseAll();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"問題NO.=1　未完成ﾌﾞﾛｯｸ数=1　全体計算回数=0 　非改善ﾌﾞﾛｯｸ数=/0 　改善ﾌﾞﾛｯｸ数=/1 "});
  EXPECT_EQ(batchc, 0);
  EXPECT_EQ(seigenc, 1);
  EXPECT_EQ(ptnparam[1], 1);
  EXPECT_EQ(NX, 15);
  EXPECT_EQ(NY, 15);
  EXPECT_EQ(eikyox[1][2], 709);
  EXPECT_EQ(eikyoy[2][1], 709);

  const std::string gen = ReadText(dir.Path("gen.txt"));
  EXPECT_NE(gen.find("■eikyon[k]\n1 1\n■eikyox[k][k2]\n   0  709\n 709    0\n"), std::string::npos);
  EXPECT_NE(gen.find("  改善できました。,ﾌﾞﾛｯｸNO.=2　ｴﾗｰﾌﾞﾛｯｸ数=1,madax=0　kaisu=0\n"), std::string::npos);
  const std::string debug = ReadText(dir.Path("debug.txt"));
  EXPECT_NE(debug.find("■eikyoy[k][k2]\n   0  709\n 709    0\n"), std::string::npos);
  EXPECT_NE(debug.find("  OnToSeikai開始　pDoc->sban,ﾌﾞﾛｯｸNO.=2\n"), std::string::npos);

  ParsedCollection pc = ParseFile(path + ".new2");
  ASSERT_EQ(pc.records.size(), 1u);
  const ParsedRecord& r = pc.records[0];
  EXPECT_EQ(r.type, kTypeCompound9);
  ASSERT_EQ(r.ban.size(), 162u);
  // The first sub-grid keeps its givens (relabelled as the writer does).
  int relabel[10] = {};
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int was = board.first[x][y], now = r.ban[static_cast<size_t>((y - 1) * 9 + x - 1)];
      ASSERT_EQ(was == 0, now == 0) << x << "," << y;
      if (was == 0) continue;
      if (relabel[was] == 0) relabel[was] = now;
      EXPECT_EQ(relabel[was], now) << x << "," << y;
    }
  // The second keeps its given cells; only shared cells may be added.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int now = r.ban[static_cast<size_t>(81 + (y - 1) * 9 + x - 1)];
      if (board.second[x][y] != 0) {
        EXPECT_NE(now, 0) << x << "," << y;
      } else if (x > 3 || y > 3) {
        EXPECT_EQ(now, 0) << x << "," << y;
      }
    }
  // The repaired board has exactly one solution.
  EXPECT_EQ(brute::Count(TwoGridSpec(r.ban)).count, 1);
}

TEST_F(Repair, SubGridsThatCannotBeRebuiltStopAfter30Rounds) {
  // A second 2 in the shared box: neither sub-grid solves, and no grid can
  // be filled around the values they share.
  TwoGrids board;
  board.first[7][8] = 2;
  board.second[1][2] = 2;
  ASSERT_TRUE(trace::Open(trace::Gen, dir.Path("gen.txt")));
  const std::string path = OpenCollection(board.Text());
  OnToSeikai();
  trace::CloseAll();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"問題NO.=1　未完成ﾌﾞﾛｯｸ数=2　全体計算回数=30 　非改善ﾌﾞﾛｯｸ数=/2 　改善ﾌﾞﾛｯｸ数=/0 "});
  const std::string gen = ReadText(dir.Path("gen.txt"));
  size_t rounds = 0;
  for (size_t at = 0; (at = gen.find("  改善できませんでした。,ﾌﾞﾛｯｸNO.=1　ｴﾗｰﾌﾞﾛｯｸ数=2\n", at)) != std::string::npos; ++at)
    ++rounds;
  EXPECT_EQ(rounds, 30u);
  // The board is written all the same, with its givens where they were.
  ParsedCollection pc = ParseFile(path + ".new2");
  ASSERT_EQ(pc.records.size(), 1u);
  ASSERT_EQ(pc.records[0].ban.size(), 162u);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      EXPECT_EQ(pc.records[0].ban[static_cast<size_t>((y - 1) * 9 + x - 1)] != 0, board.first[x][y] != 0);
      EXPECT_EQ(pc.records[0].ban[static_cast<size_t>(81 + (y - 1) * 9 + x - 1)] != 0, board.second[x][y] != 0) << x << "," << y;
    }
}

TEST_F(Repair, AnEvenSubGridIsRebuiltWithItsEvenCells) {
  // The second sub-grid with the even-cell rule: its even cells are those of
  // the grid it agrees with, and it breaks a row as before.
  const TwoGrids board;
  const int map[10] = {0, 1, 5, 8, 4, 2, 6, 3, 9, 7};
  std::ostringstream text;
  text << "sudokuF   2 pg 001\n1 1 7 7\n";
  for (int b = 0; b < 2; ++b) {
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) text << (b == 0 ? board.first : board.second)[x][y] << (x < 9 ? " " : "\n");
    if (b == 1)
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) text << (map[kClassicSolution[y - 1][x - 1] - '0'] % 2 == 0) << (x < 9 ? " " : "\n");
  }
  const std::string path = OpenCollection(text.str());
  ASSERT_EQ(vflags.varietyc, 1);
  ASSERT_EQ(bktype[2], 2);
  const VariantFlags loaded = vflags;
  OnToSeikai();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"問題NO.=1　未完成ﾌﾞﾛｯｸ数=1　全体計算回数=0 　非改善ﾌﾞﾛｯｸ数=/0 　改善ﾌﾞﾛｯｸ数=/1 "});
  // The board's own rules stand again, not those of the last sub-grid.
  EXPECT_EQ(vflags.varietyc, loaded.varietyc);
  EXPECT_EQ(vflags.fukugoc, loaded.fukugoc);
  EXPECT_EQ(vflags.guusuc, loaded.guusuc);

  // Read back as a variety board of the same kinds; it solves, and its even
  // cells are those of the solution.
  headless::Install();
  ASSERT_TRUE(ReadCollectionFile(path + ".new2", false, 2));
  ASSERT_EQ(coll.montype[1], kTypeVariety9);
  mondain = 1;
  FileIn(2);
  ASSERT_TRUE(headless::Messages().empty());
  ASSERT_EQ(bktype[2], 2);
  batchc = 1;
  SolveLoadedBoard(2, false);
  batchc = 0;
  ASSERT_EQ(kaiumu, 1);
  brute::Spec spec = TwoGridSpec(std::vector<int>(162, 0));
  for (int y = 1; y <= 15; ++y)
    for (int x = 1; x <= 15; ++x)
      if (sban[x][y] > 0) spec.givens[static_cast<size_t>(spec.Cell(x, y))] = sban[x][y];
  for (int y = 7; y <= 15; ++y)
    for (int x = 7; x <= 15; ++x) {
      EXPECT_EQ(guusub[x][y], aa2[x][y] % 2 == 0 ? 1 : 0) << x << "," << y;
      (guusub[x][y] == 1 ? spec.evenCells : spec.oddCells).push_back(spec.Cell(x, y));
    }
  EXPECT_EQ(brute::Count(spec).count, 1);
}

TEST_F(Repair, CommandsAreOnTheViewsTable) {
  OpenCollection(Record(1, Rows(kClassicSolution, 9)));
  play::RecordingHost host;
  CVorlanView view;
  view.SetHost(&host);
  RegisterViewCommands(view);
  for (int id : {res::ID_REPAIR_WRONG, res::ID_BLACKJACK_SEARCH, res::ID_FIND_ERRORS})
    EXPECT_TRUE(ViewCommands().Has(id)) << id;
  EXPECT_TRUE(ViewCommands().Dispatch(res::ID_FIND_ERRORS));
  EXPECT_TRUE(safefile::Exists(kErrorSearchFile));
  ViewCommands().Clear();
  SetToolHooks({});
}

}  // namespace

namespace {

// The search's boards replace the problem on screen: 途中保存 then says it
// cannot save into the collection and writes nothing there.
TEST_F(Blackjack, TheSearchedBoardIsNeverSavedIntoTheOpenCollection) {
  const std::string path = OpenCollection(Record(1, Rows(kClassic, 9)));
  ASSERT_TRUE(BoardHasProgress());
  WriteBj(1, Record(1, Board(kSixDigits)));
  Run();  // ends at the missing BJ002.DAT
  movecount = 2;
  headless::Install();
  EXPECT_FALSE(SaveRec(1, 30));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgNotOfCollection});
  EXPECT_FALSE(safefile::Exists(path + ".rec"));
  EXPECT_EQ(movecount, 2);
  // A load of the collection's problem makes the board the collection's again.
  FileIn(2);
  EXPECT_TRUE(SaveRec(0, 30));
  EXPECT_TRUE(safefile::Exists(path + ".rec"));
}

}  // namespace
