#include "files/tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "files/loader.h"
#include "files/opencoll.h"
#include "files/progress.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files_support.h"
#include "platform/textio.h"
#include "support/board_image.h"
#include "support/brute.h"

using namespace filestest;

namespace {

// Runs a test in a folder of its own, for the outputs with fixed names.
struct InFolder {
  // The working folder belongs to the whole process, so the destructor must put it back or later
  // tests would run in the wrong place. Tests create this after their Scratch, so the old folder
  // is restored before the Scratch is destroyed.
  std::string old;
  explicit InFolder(const std::filesystem::path& dir) {
    old = std::filesystem::current_path().string();
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(old); }
};

// Uses EXPECT because ASSERT needs a function returning void. After a failed read the test goes on
// with whatever s holds.
std::string ReadText(const std::string& path) {
  std::string s;
  EXPECT_TRUE(safefile::ReadAll(path, &s)) << path;
  return s;
}

// A parse failure is recorded but pc is still returned, so callers check the number of records
// before they index them.
ParsedCollection ParseFile(const std::string& path) {
  ParsedCollection pc;
  std::string err;
  EXPECT_TRUE(ParseCollectionText(textio::NormalizeText(ReadText(path)), false, &pc, &err)) << path << ": " << err;
  return pc;
}

std::vector<int> Values(const int* v, int n) { return std::vector<int>(v, v + n); }

// A copy of the fixture collection in the scratch folder, opened.
class Tools : public FilesTest {
 protected:
  Scratch scratch;
  std::string path;
  // A failed ASSERT here keeps the test body from running, so bodies can rely on problems 1 to 4
  // being loaded and on outputs landing next to path.
  void SetUp() override {
    FilesTest::SetUp();
    path = scratch.Write("coll.dat", ReadText(Data("tools.dat")));
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    ASSERT_EQ(coll.moncount, 4);
    ASSERT_EQ(m_strFilePath, path);
  }
  // Problem p of the fixture as the reader keeps it.
  std::vector<int> Givens(int p) const { return Values(coll.monban[p], coll.moncells[p]); }
};

TEST_F(Tools, RecFileListsEveryProblemWithItsBest) {
  // 75 seconds is 1 minute 15, listed as 00:01:15. The other three problems have no time, so their
  // lines end after the size.
  coll.recbest[2] = 75;
  std::strcpy(coll.recdate[2], "2026/12/01 10:20");
  BuildSelectList();
  OnWriteRecFile();
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(ReadText(path + ".recout"),
            "NO. マスの大きさ      記録日   所要時間\n"
            "  1   9 x  9\n"
            "  2   4 x  4 2026/12/01 10:20  00:01:15\n"
            "  3   9 x  9\n"
            "  4   9 x  9\n");
}

TEST_F(Tools, NothingHappensWithoutAnOpenCollection) {
  // Only the flag is cleared. The problems and the path stay in place, so a handler that ignored
  // the flag would leave a message or one of the files checked below.
  collopen = 0;
  OnWriteRecFile();
  OnWriteShortestOrder();
  OnCollectionInfo();
  OnKeepSolvableOnly();
  OnWriteByGivensOrder();
  WriteInOrderOf("1\n");
  EXPECT_TRUE(headless::Messages().empty());
  for (const char* s : {".recout", ".new", ".jyoho"}) EXPECT_FALSE(safefile::Exists(path + s)) << s;
}

TEST_F(Tools, ShortestOrderFastestFirstPerSizeRun) {
  std::string p5 = scratch.Write("five.dat", ReadText(Data("clue17_100.dat")));
  ASSERT_TRUE(ReadCollectionFile(p5, false, 2));
  coll.moncount = 5;
  coll.recbest[2] = 300;
  coll.recbest[5] = 120;
  OnWriteShortestOrder();
  EXPECT_TRUE(MessageTexts().empty());
  const std::string text = ReadText(p5 + ".new");
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "sudoku 001  005\n");
  EXPECT_NE(text.find("sudoku 002  002\n9 9\n"), std::string::npos);
  ParsedCollection pc = ParseFile(p5 + ".new");
  ASSERT_EQ(pc.records.size(), 2u);
  EXPECT_EQ(pc.records[0].ban, Values(coll.monban[5], 81));
  EXPECT_EQ(pc.records[1].ban, Values(coll.monban[2], 81));
  // A problem the loader refuses (a -1 is no given) is reported and left
  // out, not written as another board.
  coll.monban[2][0] = -1;
  headless::Install();
  OnWriteShortestOrder();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgGivenRange}));
  pc = ParseFile(p5 + ".new");
  ASSERT_EQ(pc.records.size(), 1u);
  EXPECT_EQ(pc.records[0].ban, Values(coll.monban[5], 81));
}

TEST_F(Tools, ShortestOrderEqualTimesTakeTheLaterProblemAndRunsKeepTheirPlace) {
  for (int p = 1; p <= 4; ++p) coll.recbest[p] = 50;
  OnWriteShortestOrder();
  // Runs: {1}, {2}, {3, 4}; the tie in the last run goes to problem 4.
  const std::string text = ReadText(path + ".new");
  std::vector<std::string> heads;
  for (size_t pos = 0; (pos = text.find("sudoku", pos)) != std::string::npos; pos = text.find('\n', pos))
    heads.push_back(text.substr(pos, text.find('\n', pos) - pos));
  // Each under its kind's letter (problem 4 has irregular blocks).
  EXPECT_EQ(heads, (std::vector<std::string>{"sudoku 001  001", "sudoku 002  002", "sudokum 003  004",
                                             "sudoku 004  003"}));
}

TEST_F(Tools, CollectionInfoCountsCellsGivensAndMarks) {
  OnCollectionInfo();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgWrittenJyoho}));
  // The rate is givens over cells: 30 of 81 gives 37.0, 2 of 81 gives 2.5, and 5 of 16, exactly
  // 31.25, is expected as 31.2.
  EXPECT_EQ(ReadText(path + ".jyoho"),
            "NO. マスの大きさ   有効マス数　　既知数   既知率(%)\n"
            "  1    9 x  9            81         30       37.0 ｼﾞｮｲﾝﾄ数=0 sudoku 001\n"
            "  2    4 x  4            16          5       31.2 ｼﾞｮｲﾝﾄ数=0 sudoku 002\n"
            "  3    9 x  9            81          2        2.5 ｼﾞｮｲﾝﾄ数=0 sudoku 003\n"
            "  4    9 x  9            81         30       37.0 ｼﾞｮｲﾝﾄ数=" +
                std::to_string([] {
                  // Counts positive entries of the global mark tables. This works only because the
                  // handler has already run and left problem 4 loaded, which the check on
                  // boardproblem below confirms.
                  int m = 0;
                  for (int x = 1; x <= 9; ++x)
                    for (int y = 1; y <= 9; ++y) m += (markx[x][y] > 0) + (marky[x][y] > 0);
                  return m;
                }()) +
                " sudokum 004\n");
  EXPECT_EQ(boardproblem, 4);  // the last problem visited stays loaded
}

// The info file is UTF-8 throughout: a title stored in CP932 is written in
// the encoding of the headings, a UTF-8 title as it is.
TEST_F(Tools, CollectionInfoIsOneEncodingThroughout) {
  std::string text = ReadText(path);
  // "sudoku 001 ナンプレ" in CP932, and "sudoku 002 数独" in UTF-8.
  text.replace(0, text.find('\n'), "sudoku 001 \x83\x69\x83\x93\x83\x76\x83\x8C");
  const size_t two = text.find("sudoku 002");
  text.replace(two, 10, "sudoku 002 数独");
  ASSERT_TRUE(safefile::WriteAtomically(path, text));
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  ASSERT_FALSE(textio::IsValidUtf8(coll.montitle[1]));
  OnCollectionInfo();
  const std::string info = ReadText(path + ".jyoho");
  EXPECT_TRUE(textio::IsValidUtf8(info));
  EXPECT_NE(info.find("ｼﾞｮｲﾝﾄ数=0 sudoku 001 ナンプレ\n"), std::string::npos) << info;
  EXPECT_NE(info.find("ｼﾞｮｲﾝﾄ数=0 sudoku 002 数独\n"), std::string::npos) << info;
}

TEST_F(Tools, KeepSolvableOnlyWritesTheUniquelySolvedProblems) {
  // The expected set from the independent counter.
  std::vector<int> expected;
  for (int p = 1; p <= 4; ++p) {
    const int n = coll.monw[p];
    // The last two arguments are the box sides, 2x2 on the 4x4 board and 3x3 on a 9x9 one.
    brute::Spec s = brute::Standard(n, n == 4 ? 2 : 3, n == 4 ? 2 : 3);
    if (coll.montype[p] == kTypeIrregular) {
      // groupof describes the loaded board only, so the irregular problem has to be loaded before
      // its blocks can be read. The spec is then rebuilt without boxes, and the blocks are added
      // as regions.
      mondain = p;
      FileIn(2);
      s = brute::Standard(9, 0, 0);
      std::vector<std::string> map(9, std::string(9, '.'));
      // groupof is indexed column first from 1, the map row first from 0. The letters only have to
      // tell blocks apart: group 2 becomes 'c'.
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) map[y - 1][x - 1] = static_cast<char>('a' + groupof[x][y]);
      brute::AddRegions(s, map);
    }
    s.givens = Givens(p);
    if (brute::Count(s).count == 1) expected.push_back(p);
  }
  ASSERT_EQ(expected.size(), 3u);  // the nearly empty board has many solutions
  headless::Install();
  OnKeepSolvableOnly();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgWrittenNew}));
  ParsedCollection pc = ParseFile(path + ".new");
  ASSERT_EQ(pc.records.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Kept problems are renumbered from 001 without gaps. Problem 3 drops out, so problem 4 must
    // appear as 003.
    EXPECT_EQ(pc.records[i].type, coll.montype[expected[i]]);
    char head[16];
    std::snprintf(head, sizeof head, "%03d", static_cast<int>(i) + 1);
    EXPECT_NE(pc.records[i].title.find(head), std::string::npos) << pc.records[i].title;
  }
}

TEST_F(Tools, GivensOrderMostFirstKeepingCollectionOrder) {
  OnWriteByGivensOrder();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgWrittenNew}));
  ParsedCollection pc = ParseFile(path + ".new");
  ASSERT_EQ(pc.records.size(), 4u);
  // 30, 30 (collection order 1 then 4), 5, 2 givens.
  const int order[] = {1, 4, 2, 3};
  // Problems 1 and 4 tie at 30 givens but differ in type, so comparing types also proves the order
  // within the tie.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pc.records[static_cast<size_t>(i)].type, coll.montype[order[i]]) << i;
  int nonzero[4];
  for (int i = 0; i < 4; ++i) {
    nonzero[i] = 0;
    for (int v : pc.records[static_cast<size_t>(i)].ban) nonzero[i] += v > 0;
  }
  EXPECT_EQ(std::vector<int>(nonzero, nonzero + 4), (std::vector<int>{30, 30, 5, 2}));
  EXPECT_EQ(pc.records[2].w, 4);
}

TEST_F(Tools, OrderFileNumbers) {
  // A line gives at most its leading number, and numbers outside 1 to 4 are dropped along with
  // text and blank lines. So " 1 x" gives 1, "2 7" gives 2, and 200, 0 and -3 give nothing.
  EXPECT_EQ(ParseOrderNumbers("4\n 1 x\nabc\n\n200\n0\n2 7\n-3\n", 4), (std::vector<int>{4, 1, 2}));
  // Only the first 79 characters of a line count; no line makes two numbers.
  EXPECT_EQ(ParseOrderNumbers(std::string(79, ' ') + "3\n2\n", 4), (std::vector<int>{2}));
  // Repeated numbers are kept, but the list stops at 100 entries, so 50 of these 150 lines are
  // ignored.
  std::string many;
  for (int i = 0; i < 150; ++i) many += "1\n";
  EXPECT_EQ(ParseOrderNumbers(many, 4).size(), 100u);
}

TEST_F(Tools, GivenOrderFollowsTheChosenFile) {
  // 9 is beyond the four problems and is skipped, while the second 3 is kept. Three records
  // result, with 2, 30 and 2 givens.
  std::string order = scratch.Write("order.txt", "3\n1\n9\n3\n");
  headless::QueueFile(order);
  OnWriteInGivenOrder();
  ASSERT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_EQ(headless::FileDialogs()[0].title, kTitleOrderFile);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgWrittenNew}));
  ParsedCollection pc = ParseFile(path + ".new");
  ASSERT_EQ(pc.records.size(), 3u);
  int givens[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    for (int v : pc.records[static_cast<size_t>(i)].ban) givens[i] += v > 0;
  EXPECT_EQ(std::vector<int>(givens, givens + 3), (std::vector<int>{2, 30, 2}));
  EXPECT_EQ(boardproblem, 3);
  // Cancel writes nothing.
  std::filesystem::remove(path + ".new");
  // An empty answer stands for a cancelled dialog. The file from the first run was removed above,
  // or the check below would find it.
  headless::QueueFile(std::nullopt);
  OnWriteInGivenOrder();
  EXPECT_FALSE(safefile::Exists(path + ".new"));
}

TEST_F(Tools, UnwritableOutputIsReportedAndNothingIsWritten) {
  // Only the output path moves, into a folder that does not exist. The collection stays loaded, so
  // the handlers have something to write and fail at the file itself.
  m_strFilePath = scratch.Path("missing/coll.dat");
  struct {
    void (*run)();
    const char* suffix;
  } cases[] = {{OnWriteRecFile, ".recout"}, {OnWriteShortestOrder, ".new"}, {OnCollectionInfo, ".jyoho"},
               {OnKeepSolvableOnly, ".new"}, {OnWriteByGivensOrder, ".new"}};
  // The shortest-order list takes only problems with a time, so one is set to give it a record to
  // write.
  coll.recbest[1] = 10;
  for (auto c : cases) {
    // Starts a fresh message record, so an error from the case before cannot satisfy this one.
    headless::Install();
    c.run();
    const auto texts = MessageTexts();
    ASSERT_FALSE(texts.empty()) << c.suffix;
    EXPECT_EQ(texts.back(), kMsgRecoutWriteError) << c.suffix;
    EXPECT_FALSE(safefile::Exists(m_strFilePath + c.suffix));
  }
  // Counting the folder's entries also catches a leftover temporary file or a newly created
  // "missing" folder, which the name checks above would not see.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.dir), {}), 1);  // only the collection
}

TEST_F(Tools, SplitWritesOddAndEvenProblemsThatReadBack) {
  InFolder here(scratch.dir);
  OnSplitCollection();
  EXPECT_TRUE(headless::Messages().empty());
  for (int pass = 0; pass < 2; ++pass) {
    ParsedCollection pc = ParseFile(pass == 0 ? kSplitOddFile : kSplitEvenFile);
    ASSERT_EQ(pc.records.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      // Pass 0 gives problems 1 and 3, pass 1 gives 2 and 4.
      const int p = 1 + pass + 2 * i;
      const ParsedRecord& r = pc.records[static_cast<size_t>(i)];
      EXPECT_EQ(r.type, coll.montype[p]) << p;
      EXPECT_EQ(r.w, coll.monw[p]) << p;
      EXPECT_EQ(r.ban, Givens(p)) << p;
      if (p == 4) {
        EXPECT_EQ(r.grid1, Values(coll.mongrid1[p], coll.mongrid1n[p]));
        EXPECT_EQ(r.grid2, Values(coll.mongrid2[p], coll.mongrid2n[p]));
      }
      char head[16];
      // Numbering restarts in both files, so problem 3 is 002 in the odd file. The line end in the
      // pattern ties the number to the end of a title line.
      std::snprintf(head, sizeof head, " %03d\n", i + 1);
      EXPECT_NE(r.title.find(head), std::string::npos) << r.title;
    }
  }
}

TEST_F(Tools, CompoundToSimpleHundredRecordsAFile) {
  InFolder here(scratch.dir);
  // Three problems of 50 sub-grids make 150 records: 100 fill the first file, 50 go to the second,
  // and no third file may appear.
  coll.moncount = 3;
  for (int p = 1; p <= 3; ++p) {
    coll.montype[p] = p == 2 ? kTypeVariety9 : kTypeCompound9;
    coll.monbn[p] = 50;
    coll.moncells[p] = 50 * 81;
    // The digits depend on both problem and position, so a misplaced record shows. Moving one
    // sub-grid on, 81 cells, shifts the value by 7 modulo 10: problem 2's first sub-grid starts
    // with 2, its second with 9.
    for (int i = 0; i < 50 * 81; ++i) coll.monban[p][i] = (i * 7 + p) % 10;
  }
  coll.montype[4] = kTypePlain;
  OnCompoundToSimple();
  EXPECT_TRUE(headless::Messages().empty());
  ParsedCollection one = ParseFile("fukugotan001.dat");
  ParsedCollection two = ParseFile("fukugotan002.dat");
  EXPECT_FALSE(safefile::Exists("fukugotan003.dat"));
  ASSERT_EQ(one.records.size(), 100u);
  ASSERT_EQ(two.records.size(), 50u);
  EXPECT_EQ(one.records[0].title, "sudoku 001\n");
  EXPECT_EQ(one.records[99].title, "sudoku 100\n");
  EXPECT_EQ(two.records[0].title, "sudoku 001\n");
  // Record 51 of file 1 is sub-grid 1 of problem 2; record 50 of file 2 the last of problem 3.
  EXPECT_EQ(one.records[50].ban, Values(coll.monban[2], 81));
  EXPECT_EQ(two.records[49].ban, Values(coll.monban[3] + 49 * 81, 81));
  EXPECT_EQ(two.records[49].w, 9);
}

// The sub-grids of a variety record are taken where they stand: a 6x6 one
// holds 36 values and is written as a 6x6 board, the next starts after it.
TEST_F(FilesTest, CompoundToSimpleTakesEachSubGridWithItsSide) {
  Scratch scratch;
  InFolder here(scratch.dir);
  ASSERT_TRUE(ReadCollectionFile(scratch.Write("c.dat", ReadText(Data("compounds.dat"))), false, 2));
  ASSERT_EQ(coll.montype[8], kTypeVariety9);
  ASSERT_EQ(coll.monnote[8], "Pzf");
  OnCompoundToSimple();
  const ParsedCollection pc = ParseFile("fukugotan001.dat");
  ASSERT_EQ(pc.records.size(), 10u);  // problems 8 and 9: 3 and 7 sub-grids
  const int sides[] = {9, 6, 9};
  int at = 0;
  for (int b = 0; b < 3; ++b) {
    const ParsedRecord& r = pc.records[static_cast<size_t>(b)];
    EXPECT_EQ(r.w, sides[b]) << b;
    EXPECT_EQ(r.h, sides[b]) << b;
    EXPECT_EQ(r.ban, Values(coll.monban[8] + at, sides[b] * sides[b])) << b;
    at += sides[b] * sides[b];
  }
  EXPECT_EQ(pc.records[9].ban, Values(coll.monban[9] + 6 * 81, 81));
}

TEST_F(Tools, AllSolutionsAppendsSolvedBoardsWithTheirGrade) {
  InFolder here(scratch.dir);
  safefile::WriteAtomically(kAllSolutionsFile, "kept\n");
  coll.moncount = 2;
  OnMakeAllSolutionsCollection();
  EXPECT_EQ(batchc, 0);
  EXPECT_TRUE(headless::Messages().empty());
  const std::string text = ReadText(kAllSolutionsFile);
  ASSERT_EQ(text.substr(0, 5), "kept\n");
  std::string head1 = "sudoku 001 kailevel=";
  ASSERT_EQ(text.substr(5, head1.size()), head1);
  // Problem 1's board is its unique solution, written as the record writer writes givens.
  const size_t body = text.find("9 9\n") + 4;
  std::vector<int> values;
  for (size_t i = body; values.size() < 81 && i < text.size(); ++i)
    if (text[i] >= '1' && text[i] <= '9') values.push_back(text[i] - '0');
  brute::Spec s = brute::Standard(9, 3, 3);
  s.givens = Givens(1);
  EXPECT_EQ(values, brute::Count(s).first);
  EXPECT_EQ(text.substr(body, 27), " 5  3  4  6  7  8  9  1  2\n");
  EXPECT_NE(text.find("sudoku 002 kailevel="), std::string::npos);
  EXPECT_NE(text.find("4 4\n"), std::string::npos);
}

// An all-solutions file that cannot be written is reported and kept whole
// (a folder in its place, a write-protected file).
TEST_F(Tools, AllSolutionsThatCannotBeWrittenIsReported) {
  InFolder here(scratch.dir);
  coll.moncount = 1;
  std::filesystem::create_directory(kAllSolutionsFile);
  OnMakeAllSolutionsCollection();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgSudokWriteError}));
  EXPECT_TRUE(std::filesystem::is_directory(kAllSolutionsFile));
  EXPECT_EQ(batchc, 0);
  std::filesystem::remove(kAllSolutionsFile);
  ASSERT_TRUE(safefile::WriteAtomically(kAllSolutionsFile, "kept\n"));
  ASSERT_EQ(::chmod(kAllSolutionsFile, 0444), 0);
  headless::Install();
  OnMakeAllSolutionsCollection();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgSudokWriteError}));
  EXPECT_EQ(ReadText(kAllSolutionsFile), "kept\n");
}

// Rows of n values, "%d " between and a line end after the last.
std::string PlainRows(const std::vector<int>& v, int w, const char* sep = " ") {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    s += std::to_string(v[i]);
    // The last column gets the line end in place of the separator: with w = 4, indexes 3, 7, 11
    // and 15 end a row.
    s += (static_cast<int>(i % static_cast<size_t>(w)) == w - 1) ? "\n" : sep;
  }
  return s;
}

class AppletExport : public Tools {
 protected:
  // Indexed from 0, so problem p's answer is answers[p - 1].
  std::vector<std::vector<int>> answers;
  void SetUp() override {
    Tools::SetUp();
    std::string text;
    for (int p = 1; p <= 4; ++p) {
      const int n = coll.monw[p];
      brute::Spec s = brute::Standard(n, n == 4 ? 2 : 3, n == 4 ? 2 : 3);
      if (p == 4) s = brute::Standard(9, 0, 0);  // the answer's content is not checked against the blocks
      s.givens = Givens(p);
      // Problem 3 has many solutions, so its answer is simply the first one the counter finds.
      answers.push_back(brute::Count(s).first);
      ASSERT_EQ(answers.back().size(), static_cast<size_t>(n * n));
      text += "sudoku " + std::to_string(p) + "\n" + std::to_string(n) + " " + std::to_string(n) + "\n" +
              PlainRows(answers.back(), n);
    }
    // The answer file is scrambled and shares the collection's name with the extension .das. It
    // must lie next to coll.dat for the export to find it.
    scratch.Write("coll.das", ScrambleBytes(text));
  }
};

TEST_F(AppletExport, OneFilePerProblemWithItsAnswerAndTheList) {
  InFolder here(scratch.dir);
  OnExportAppletProblems();
  // This message appears on a successful export too, so it does not signal a failure.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kMsgAppletAnswersFirst}));
  EXPECT_EQ(ReadText(kAppletListFile), "#sudoku 問題リスト\n001  09 x 09\n002  04 x 04\n003  09 x 09\n004  09 x 09\n");
  EXPECT_EQ(ReadText("sudok001.txt"),
            "sudoku 001\n9 9\n" + PlainRows(Givens(1), 9) + "answer\n" + PlainRows(answers[0], 9) + "end\n");
  EXPECT_EQ(ReadText("sudok002.txt"),
            "sudoku 002\n4 4\n" + PlainRows(Givens(2), 4) + "answer\n" + PlainRows(answers[1], 4) + "end\n");
  // Irregular blocks carry their two border grids.
  EXPECT_EQ(ReadText("sudok004.txt"), "sudokum 004\n9 9\n" + PlainRows(Givens(4), 9) +
                                          PlainRows(Values(coll.mongrid1[4], 81), 9) +
                                          PlainRows(Values(coll.mongrid2[4], 81), 9) + "answer\n" +
                                          PlainRows(answers[3], 9) + "end\n");
  EXPECT_EQ(boardproblem, 4);
}

TEST_F(AppletExport, WithoutAnswersNothingIsExported) {
  InFolder here(scratch.dir);
  std::filesystem::remove(scratch.Path("coll.das"));
  OnExportAppletProblems();
  const auto texts = MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  // rfind with position 0 tests for a prefix, as the message may go on after the fixed text.
  EXPECT_EQ(texts[1].rfind(kMsgNoAnswerFile, 0), 0u);
  EXPECT_FALSE(safefile::Exists(kAppletListFile));
  EXPECT_FALSE(safefile::Exists("sudok001.txt"));
}

TEST_F(AppletExport, UnwritableProblemFileEndsTheExport) {
  InFolder here(scratch.dir);
  std::filesystem::create_directory("sudok002.txt");  // cannot be replaced by a file
  OnExportAppletProblems();
  EXPECT_EQ(MessageTexts().back(), kMsgSudokWriteError);
  // The list keeps the line of problem 1, whose file was written, but gets none for problem 2,
  // whose file failed.
  EXPECT_EQ(ReadText(kAppletListFile), "#sudoku 問題リスト\n001  09 x 09\n");
  EXPECT_FALSE(safefile::Exists("sudok003.txt"));
  EXPECT_TRUE(std::filesystem::is_directory("sudok002.txt"));
}

TEST_F(FilesTest, AppletExportOfCompoundBoards) {
  Scratch scratch;
  InFolder here(scratch.dir);
  const std::string text = ReadText(Data("families.dat"));
  std::string path = scratch.Write("fam.dat", text);
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  ASSERT_EQ(coll.montype[20], kTypeCompound9);
  // Marks the answers as loaded and fills in those of problem 20 directly, so this test needs no
  // .das file.
  coll.ansloaded = 1;
  for (int i = 0; i < 15 * 15; ++i) coll.kaiban[20][i] = 1 + i % 9;
  coll.kaibann[20] = 15 * 15;
  OnExportAppletProblems();
  const std::string out = ReadText("sudok020.txt");
  // Header, origins and the first sub-grid exactly as the record holds them.
  const size_t rec = text.find("sudokuf   2 020\n");
  ASSERT_NE(rec, std::string::npos);
  // Skips the record's title line and the line after it, so body is the start of the first
  // sub-grid.
  const size_t body = text.find('\n', text.find('\n', rec) + 1) + 1;
  std::string first;
  // Copies characters up to and including the ninth line end, which is the whole 9x9 sub-grid with
  // its original spacing.
  for (size_t i = body, lines = 0; lines < 9; ++i) {
    first += text[i];
    lines += text[i] == '\n';
  }
  EXPECT_EQ(out.substr(0, 22 + first.size()), "sudokuf 2 020\n1 1 7 7\n" + first);
  const size_t ans = out.find("answer\n");
  ASSERT_NE(ans, std::string::npos);
  std::vector<int> expect(15 * 15);
  for (int i = 0; i < 15 * 15; ++i) expect[static_cast<size_t>(i)] = 1 + i % 9;
  EXPECT_EQ(out.substr(ans + 7), PlainRows(expect, 15) + "end\n");
  EXPECT_EQ(ReadText("sudok021.txt").substr(0, 19), "sudokuF   2 gp 021\n");
  const std::string list = ReadText(kAppletListFile);
  EXPECT_NE(list.find("\n020  15 x 15\n"), std::string::npos) << list;
  EXPECT_NE(list.find("\n001  09 x 09\n"), std::string::npos) << list;
}

TEST_F(FilesTest, CollectionInfoCountsSharedCellsOfCompoundBoardsOnce) {
  Scratch scratch;
  std::string path = scratch.Write("fam.dat", ReadText(Data("families.dat")));
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  coll.moncount = 20;  // the last one two 9x9 grids sharing a 3x3 corner
  OnCollectionInfo();
  const std::string text = ReadText(path + ".jyoho");
  // 153 is 81 + 81 - 9: the nine shared cells count once, and the cells of the 15 x 15 square
  // outside both grids do not count.
  const size_t line = text.find("\n 20   15 x 15           153 ");
  ASSERT_NE(line, std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 16), "sudokuf   2 020\n");  // the last line
}

// The board on the board tables, as the fixture comparison takes it; the
// blocks as read are compared through the board they make.
fixture::BoardImage Image() {
  fixture::BoardImage b = fixture::Snapshot();
  b.tables.erase("blocklattice");
  return b;
}

// Problem p of a collection file, loaded from a clean state.
void LoadFresh(const std::string& path, int p) {
  ResetAllState();
  ASSERT_TRUE(ReadCollectionFile(path, false, 2)) << path;
  mondain = p;
  FileIn(2);
}

// The problem number after the running number of a header ("sudokuk 001  005").
int TrailingNumber(const std::string& title) {
  const size_t end = title.find_last_not_of(" \n");
  const size_t start = title.find_last_of(' ', end);
  return std::atoi(title.substr(start + 1, end - start).c_str());
}

// Every tool that writes records writes each problem as the record of its
// kind: each record of each output reads back as the board it was made from.
TEST_F(FilesTest, ToolOutputsReadBackAsTheSameBoards) {
  const std::pair<const char*, int> files[] = {{"families.dat", 24}, {"compounds.dat", 9}, {"shapes.dat", 4}};
  for (const auto& [name, count] : files) {
    SCOPED_TRACE(name);
    ResetAllState();
    Scratch scratch;
    InFolder here(scratch.dir);
    const std::string path = scratch.Write("coll.dat", ReadText(Data(name)));
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    ASSERT_EQ(coll.moncount, count);
    // The solve, as the tool sees it: values in every empty cell and a grade.
    auto solve = [](int) {
      for (int x = 1; x <= NX; ++x)
        for (int y = 1; y <= NY; ++y)
          if (sban[x][y] == 0) aa[x][y][0] = 1 + (3 * x + y) % 2;
      kailevel = 2;
    };
    // Each problem as loaded, and solved: the solver's values as givens (a
    // killer's record holds cage totals, so its board stays the puzzle).
    std::map<int, fixture::BoardImage> loaded, solved;
    std::map<int, int> type;
    for (int p = 1; p <= count; ++p) {
      LoadFresh(path, p);
      ASSERT_TRUE(MessageTexts().empty()) << p << ": " << MessageTexts()[0];
      loaded[p] = solved[p] = Image();
      type[p] = coll.montype[p];
      if (vflags.groupc >= 2) continue;
      const int w = std::min(NX + 1, kAxis - 1), h = std::min(NY + 1, kAxis - 1);
      solve(3);
      std::vector<int>& givens = solved[p].givens;
      for (int y = 1, i = 0; y <= h; ++y)
        for (int x = 1; x <= w; ++x, ++i)
          if (givens[static_cast<size_t>(i)] == 0 && aa[x][y][0] > 0) givens[static_cast<size_t>(i)] = aa[x][y][0];
    }
    ResetAllState();
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    for (int p = 1; p <= count; ++p) coll.recbest[p] = 1000 - p;  // every problem solved, the last fastest
    SetToolHooks({.answer = solve, .stopClock = nullptr});
    OnWriteShortestOrder();
    OnMakeAllSolutionsCollection();
    OnSplitCollection();
    SetToolHooks({});
    ASSERT_TRUE(MessageTexts().empty()) << MessageTexts()[0];  // no record was refused

    // Loads record i of an output and compares it with the board it stands for.
    auto expect = [&](const std::string& out, int records, auto problemOf, auto& images) {
      SCOPED_TRACE(out);
      for (int i = 1; i <= records; ++i) {
        LoadFresh(out, i);
        ASSERT_EQ(coll.moncount, records);
        const int p = problemOf(i, coll.montitle[i]);
        SCOPED_TRACE("record " + std::to_string(i) + ", problem " + std::to_string(p));
        ASSERT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        ASSERT_EQ(coll.montype[i], type[p]);
        EXPECT_EQ(fixture::Difference(images.at(p), Image()), "");
      }
    };
    expect(path + ".new", count, [](int, const std::string& title) { return TrailingNumber(title); }, loaded);
    expect(kAllSolutionsFile, count, [](int i, const std::string& title) {
      EXPECT_NE(title.find(" kailevel=2\n"), std::string::npos) << title;
      return i;
    }, solved);
    expect(kSplitOddFile, (count + 1) / 2, [](int i, const std::string&) { return 2 * i - 1; }, loaded);
    expect(kSplitEvenFile, count / 2, [](int i, const std::string&) { return 2 * i; }, loaded);
  }
}

TEST(ToolPaths, FileExtension) {
  // A single blank means no extension, also when nothing stands before the dot as in ".dat". A
  // name ending in a dot gives an empty string instead. Upper and lower case are kept.
  EXPECT_EQ(GetFileExtension("C:\\a\\b"), " ");
  EXPECT_EQ(GetFileExtension("C:\\a\\B.PZL"), "PZL");
  EXPECT_EQ(GetFileExtension(".dat"), " ");
  EXPECT_EQ(GetFileExtension("x.tar.gz"), "gz");
  EXPECT_EQ(GetFileExtension("x."), "");
  EXPECT_EQ(LeftOfSubstring("C:\\q\\a.dat", "a.dat"), "C:\\q\\");
}

TEST(ToolPaths, NextFileAmongEntries) {
  const std::vector<std::string> entries = {"a.txt", "Now.DAT", "b.bin", "C.Txt", "d.dat"};
  // The current name is matched without regard to case. b.bin is passed over because of its
  // extension, and C.Txt comes back in the folder's own spelling.
  EXPECT_EQ(FindNextFileAmong("/p/q/now.dat", entries), "/p/q/C.Txt");
  EXPECT_EQ(FindNextFileAmong("C:\\q\\c.txt", entries), "C:\\q\\d.dat");
  EXPECT_EQ(FindNextFileAmong("/p/q/d.dat", entries), " ");      // nothing after it
  EXPECT_EQ(FindNextFileAmong("/p/q/none.dat", entries), " ");   // not found
  EXPECT_EQ(FindNextFileAmong("now.dat", entries), " ");         // no folder
  EXPECT_EQ(FindNextFileInFolder("/no/such/folder/x.dat"), " ");
}

TEST_F(Tools, NextFileInARealFolder) {
  // The only other qualifying entry is found whatever order the folder lists.
  scratch.Write("zz.txt", "x");
  // The folder holds just coll.dat and zz.txt, in an unknown listing order, so either may come
  // first. The search does not wrap round, so the later one gets a blank.
  std::string next = FindNextFileInFolder(scratch.Path("zz.txt"));
  EXPECT_TRUE(next == " " || next == path) << next;
  std::string back = FindNextFileInFolder(path);
  EXPECT_TRUE(back == " " || back == scratch.Path("zz.txt")) << back;
  EXPECT_NE(next == " ", back == " ");  // exactly one of the two comes first
}

}  // namespace
