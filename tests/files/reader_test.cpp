/*
 * Checks how collection and answer texts become problems, and what stays untouched when they are
 * refused. Text tests pass a string through Parse and look at the ParsedCollection and the error
 * text; file tests call ReadCollectionFile, which fills the global coll, and read the outcome from
 * there. The answer tests open a collection first, because LoadAnswerFile derives its file name
 * from that collection's path. Messages gather in the headless recorder until headless::Install or
 * a state reset starts a new list, so a test that compares the whole list has to start one first.
 */
#include "files/reader.h"

#include <sys/stat.h>

#include "files/opencoll.h"
#include "files/scramble.h"
#include "files_support.h"
#include "platform/edition.h"
#include "platform/textio.h"

using namespace filestest;

namespace {

// The 81 values alone, without header or size line, so that each test puts its own in front. The
// text starts with a blank, so the first value, 5, is the character at index 1; the last value is
// 9.
const char* kPlain =
    " 5  3  0  0  7  0  0  0  0\n 6  0  0  1  9  5  0  0  0\n 0  9  8  0  0  0  0  6  0\n"
    " 8  0  0  0  6  0  0  0  3\n 4  0  0  8  0  3  0  0  1\n 7  0  0  0  2  0  0  0  6\n"
    " 0  6  0  0  0  0  2  8  0\n 0  0  0  4  1  9  0  0  5\n 0  0  0  0  8  0  0  7  9\n";

// Normalizing comes first, so expectations about line ends and the end-of-file byte hold for the
// two steps together. With own set, the numbers after the grid are read as the saved tail.
bool Parse(const std::string& text, ParsedCollection* pc, std::string* err, bool own = false) {
  return ParseCollectionText(textio::NormalizeText(text), own, pc, err);
}

class Reader : public FilesTest {};

// A cell is one character: 0 to 9 as digits, 10 to 25 as a to p (p is 10 + 15), -1 as x. The way
// back is not exact: 26 is written as a blank and a blank reads as 0, so a value outside the range
// has to be refused before it is written.
TEST_F(Reader, CellCodecAndOperatorTokens) {
  struct {
    int v;
    const char* text;
  } codes[] = {{0, "0"}, {9, "9"}, {10, "a"}, {24, "o"}, {25, "p"}, {-1, "x"}, {26, " "}, {-2, " "}};
  for (auto c : codes) EXPECT_EQ(ValueToText(c.v), c.text) << c.v;
  EXPECT_EQ(TextToValue('p'), 25);
  EXPECT_EQ(TextToValue('x'), -1);
  EXPECT_EQ(TextToValue('z'), 0);
  EXPECT_EQ(TextToValue(' '), 0);
  struct {
    const char* token;
    int number;
    // Empty when the token has no operator. Of two operator characters the last one counts: "5-+"
    // gives 5 and "+".
    const char* op;
  } tokens[] = {{"12-", 12, "-"}, {"4*", 4, "*"}, {"0", 0, ""}, {"7", 7, ""}, {"3/", 3, "/"}, {"+", 0, "+"},
                {"5-+", 5, "+"}};
  for (auto t : tokens) {
    // A value no token holds, so a result that was never written shows up. "+" has no digits and
    // must still set the number to 0.
    int n = -99;
    EXPECT_EQ(SplitOperatorToken(t.token, &n), t.op) << t.token;
    EXPECT_EQ(n, t.number) << t.token;
  }
  EXPECT_EQ(LeftOfSubstring("/home/a/b.pzl", "b.pzl"), "/home/a/");
  // A substring that does not occur gives an empty result, not the whole path.
  EXPECT_EQ(LeftOfSubstring("/home/a/b.pzl", "c"), "");
}

TEST_F(Reader, EveryFamilyOfTheFixtureCollection) {
  ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
  ASSERT_EQ(coll.moncount, 24);
  // One entry for each problem in file order. Problems count from 1 and this array from 0, hence
  // types[p - 1].
  const int types[] = {0, 0, 0, 28, 3, 30, 2, 1, 8, 10, 27, 12, 13, 21, 29, 19, 20, 4, 5, 7, 11, 18, 14, 9};
  for (int p = 1; p <= 24; ++p) EXPECT_EQ(coll.montype[p], types[p - 1]) << p;
  EXPECT_EQ(coll.montitle[1], "sudoku 001\n");
  EXPECT_EQ(coll.montitle[23], "sudokuJ 2\n");
  // Plain 9x9.
  EXPECT_EQ(coll.monw[1], 9);
  EXPECT_EQ(coll.monban[1][0], 5);
  // Problems count from 1 but cells from 0, row after row, so index 80 is the last cell of a 9x9.
  EXPECT_EQ(coll.monban[1][80], 9);
  EXPECT_EQ(coll.moncells[1], 81);
  // Killer: walls of the last row and column are forced.
  EXPECT_EQ(coll.monban[5][0], 12);
  EXPECT_EQ(coll.mongrid2[5][8], 1);  // last column, though the file holds 0
  // Arithmetic tokens.
  EXPECT_EQ(coll.monop[6][0], '-');
  // Number and operator of one token are kept apart: "1-" leaves 1 here and '-' in monop. A cell
  // without an operator has a zero character there.
  EXPECT_EQ(coll.monban[6][0], 1);
  EXPECT_EQ(coll.monop[6][1], 0);
  // Irregular: the file's last row of grid 1 is 0, read as 1.
  EXPECT_EQ(coll.mongrid1[7][8 * 9 + 4], 1);
  // The row above keeps the file's 0, so only the last row is forced to 1.
  EXPECT_EQ(coll.mongrid1[7][7 * 9 + 4], 0);
  // Lattice kinds.
  EXPECT_EQ(coll.monw[12], 17);
  EXPECT_EQ(coll.monnx[12], 9);
  // A lattice record of a 9x9 board stores 2 * 9 - 1 = 17 positions a side, so 17 * 17 = 289
  // cells, while monnx stays 9.
  EXPECT_EQ(coll.moncells[12], 289);
  // Samurai and three-by-three are single grids of their whole size.
  EXPECT_EQ(coll.monnx[18], 21);
  EXPECT_EQ(coll.monnx[19], 27);
  // Compound f: two 9x9 sub-grids, the second at (7, 7).
  EXPECT_EQ(coll.monbn[20], 2);
  EXPECT_EQ(coll.monbx0[20][2], 7);
  // The second sub-grid starts at column 7 and is 9 wide, so the board ends at column 7 + 9 - 1 =
  // 15.
  EXPECT_EQ(coll.monnx[20], 15);
  // The blocks are stored one below the other: 2 * 9 = 18 rows of 9 give 162 cells. Cells where
  // the sub-grids overlap are therefore stored once for each sub-grid.
  EXPECT_EQ(coll.monh[20], 18);
  EXPECT_EQ(coll.moncells[20], 162);
  // Variety: kinds from the letters, the even grid of kind g follows its block.
  EXPECT_EQ(coll.monnote[21], "gp");
  EXPECT_EQ(coll.monbkind[21][1], 2);
  EXPECT_EQ(coll.monbkind[21][2], 0);
  // One 9x9 grid for two blocks, since only the block of kind 2 brings one.
  EXPECT_EQ(coll.mongrid1n[21], 81);
  // z: 101 is one 9x9 and one 6x6.
  EXPECT_EQ(coll.monbn[22], 2);
  EXPECT_EQ(coll.monnn9[22], 1);
  EXPECT_EQ(coll.moncells[22], 81 + 36);
  EXPECT_EQ(coll.monnx[22], 15);
  // J: lattice compound, every kind 4.
  EXPECT_EQ(coll.monbkind[23][1], 4);
  EXPECT_EQ(coll.monw[23], 17);
  EXPECT_EQ(coll.moncells[23], 2 * 289);
  EXPECT_EQ(coll.monnx[23], 18);
  // G: the even grid of 18 rows after both blocks.
  EXPECT_EQ(coll.mongrid1n[24], 162);
  // Block lengths of the progress file.
  EXPECT_EQ(coll.reclen[1], 81);
  EXPECT_EQ(coll.reclen[12], 289);
  // Progress is kept for the whole board, 15 * 15 = 225 cells, and not for the 162 cells stored by
  // block.
  EXPECT_EQ(coll.reclen[20], 15 * 15);
  // Problems past the last one have length 0. A length left from a larger collection would shift
  // the blocks of the progress file.
  EXPECT_EQ(coll.reclen[25], 0);
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(Reader, FileWithoutHeaderIsOnePlainRecord) {
  ParsedCollection pc;
  std::string err;
  ASSERT_TRUE(Parse(std::string("9 9\n") + kPlain, &pc, &err));
  ASSERT_EQ(pc.records.size(), 1u);
  EXPECT_EQ(pc.records[0].type, 0);
  // The title given to a record without a header has no newline, unlike a title read from a file.
  EXPECT_EQ(pc.records[0].title, "sudoku");
  EXPECT_EQ(pc.records[0].ban.size(), 81u);
  EXPECT_EQ(pc.records[0].ban[4], 7);
}

TEST_F(Reader, HeaderLettersOutsideTheTableAndMissingGiveTypeZero) {
  // The three ways to have no known letter: the line ends where the letter would stand, the letter
  // is not in the table, or the line is too short to reach it.
  for (const char* h : {"sudoku\n", "sudokuZ 003\n", "su\n"}) {
    ParsedCollection pc;
    std::string err;
    std::string body = std::string(h) + "9 9\n" + kPlain;
    ASSERT_TRUE(Parse(body, &pc, &err)) << h << err;
    EXPECT_EQ(pc.records[0].type, 0) << h;
  }
  EXPECT_EQ(TypeOfLetter('K'), 30);
  EXPECT_EQ(TypeOfLetter('9'), 23);
  EXPECT_EQ(TypeOfLetter('3'), 22);
  EXPECT_EQ(TypeOfLetter('4'), 25);
  EXPECT_EQ(TypeOfLetter('y'), 28);
  EXPECT_EQ(TypeOfLetter(' '), 0);
}

TEST_F(Reader, NonSquarePlainRecordStoresLargerSideAsWidth) {
  std::string body = "sudoku 001\n6 9\n";
  // Six values to a line and nine lines, matching the size line, which gives the width before the
  // height.
  for (int i = 0; i < 54; ++i) body += std::to_string(i % 7) + (i % 6 == 5 ? "\n" : " ");
  ParsedCollection pc;
  std::string err;
  ASSERT_TRUE(Parse(body, &pc, &err));
  const ParsedRecord& r = pc.records[0];
  // w and h are the storage sizes, larger side first; nx and ny keep the board as the file gives
  // it, 6 wide and 9 high.
  EXPECT_EQ(r.w, 9);
  EXPECT_EQ(r.h, 6);
  EXPECT_EQ(r.nx, 6);
  EXPECT_EQ(r.ny, 9);
  EXPECT_EQ(r.ban.size(), 54u);
}

TEST_F(Reader, LinesAreExaminedIn119ByteReadsAndNumbersRunAcrossLines) {
  // 7 + 130 + 1 = 138 bytes, so the first read takes 119 and leaves 19. That rest must be taken
  // neither for a size line nor for a new record.
  std::string longTitle = "sudoku " + std::string(130, 'n') + "\n";
  std::string oneLine;  // all 81 values on one line of more than 119 bytes
  // Two bytes a value make 162 bytes before the newline, so one read cannot hold the row and
  // counting has to go on in the next. Value 40 is 40 % 9 + 1 = 5.
  for (int i = 0; i < 81; ++i) oneLine += ' ' + std::to_string((i % 9) + 1);
  oneLine += "\n";
  ParsedCollection pc;
  std::string err;
  // Only the two numbers of the size line count; the words after them must not end the parse with
  // an error.
  ASSERT_TRUE(Parse(longTitle + "9 9 ignored words\n" + oneLine, &pc, &err)) << err;
  ASSERT_EQ(pc.records.size(), 1u);
  EXPECT_EQ(pc.records[0].title.size(), 119u);
  EXPECT_EQ(pc.records[0].ban[80], 9);
  EXPECT_EQ(pc.records[0].ban[40], 5);
}

TEST_F(Reader, CrLfAndEndOfFileByteAreReadAsPlainText) {
  std::string body = "sudoku 001\r\n9 9\r\n";
  std::string rows = kPlain;
  for (char c : rows) body += (c == '\n') ? std::string("\r\n") : std::string(1, c);
  body += "\x1a" "sudoku 002\r\n";  // nothing after the end byte counts
  ParsedCollection pc;
  std::string err;
  ASSERT_TRUE(Parse(body, &pc, &err)) << err;
  // A second record here would mean that the header behind the 0x1a byte had been read.
  ASSERT_EQ(pc.records.size(), 1u);
  EXPECT_EQ(pc.records[0].title, "sudoku 001\n");
}

TEST_F(Reader, MoreThanOneHundredRecordsKeepsTheFirstHundredWithOneMessage) {
  Scratch s;
  std::string body;
  for (int p = 1; p <= 103; ++p) body += "sudoku " + std::to_string(p) + "\n9 9\n" + kPlain;
  std::string path = s.Write("many.dat", body);
  // Too many records is a warning and not a failure: the read succeeds and the first hundred can
  // be played.
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  EXPECT_EQ(coll.moncount, 100);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgTooManyRecords});
  EXPECT_EQ(coll.monlist[100], "100   9 x  9");
}

TEST_F(Reader, ScrambledOnlyForExactExtensions) {
  EXPECT_TRUE(IsScrambledName("/a/b.pzl"));
  EXPECT_TRUE(IsScrambledName("b.PZL"));
  // The extension has to be all lower or all upper case, and it has to end the name; a folder
  // called a.pzl does not count.
  EXPECT_FALSE(IsScrambledName("b.Pzl"));
  EXPECT_FALSE(IsScrambledName("b.dat"));
  EXPECT_FALSE(IsScrambledName("/a.pzl/b"));
  std::string text = std::string("sudoku 001\n9 9\n") + kPlain;
  // Without this check a function that changes nothing would pass the next line, which asks that
  // scrambling twice gives the text back.
  EXPECT_NE(ScrambleBytes(text), text);
  EXPECT_EQ(ScrambleBytes(ScrambleBytes(text)), text);
  Scratch s;
  std::string path = s.Write("c.pzl", ScrambleBytes(text));
  ASSERT_TRUE(ReadCollectionFile(path, IsScrambledName(path), 2));
  EXPECT_EQ(coll.monban[1][0], 5);
  // Read where nothing may be written: no temporary file appears beside it or here.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(s.dir)) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(std::filesystem::exists("_work.pz_"));
  // A mixed-case name is plain text: its scrambled bytes are no collection.
  std::string mixed = s.Write("d.Pzl", ScrambleBytes(text));
  EXPECT_FALSE(ReadCollectionFile(mixed, IsScrambledName(mixed), 2));
}

TEST_F(Reader, ScrambledCopyHasTheLetterXAppended) {
  Scratch s;
  std::string text = std::string("sudoku 001\n9 9\n") + kPlain;
  std::string path = s.Write("c.dat", text);
  ASSERT_TRUE(WriteScrambledCopy(path));
  std::string back;
  ASSERT_TRUE(safefile::ReadAll(path + "x", &back));
  EXPECT_EQ(ScrambleBytes(back), text);
  // A source that cannot be read must not leave an empty copy behind.
  EXPECT_FALSE(WriteScrambledCopy(s.Path("missing.dat")));
  EXPECT_FALSE(std::filesystem::exists(s.Path("missing.datx")));
}

// Each damaged file gives its message and leaves the open collection as it was.
TEST_F(Reader, DamagedFilesChangeNothing) {
  // A good collection is opened first, so that each refused file has something it could damage.
  ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
  const std::string path = coll.path;
  // The board's own generation is compared with this number to tell whether it belongs to the open
  // collection. A failed read that advanced it would cut the board off from its problem.
  const int generation = collgeneration;
  struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"bad_truncated.dat", kMsgTruncated},   {"bad_subgrids.dat", kMsgSubGridCount},
      {"bad_extra.dat", kMsgExtraGridValue},  {"bad_toolarge.dat", kMsgTooLarge},
      {"bad_origin.dat", kMsgSubGridOrigin},  {"bad_letters.dat", kMsgNotNumber},
  };
  for (auto c : cases) {
    // Starts an empty message list, so that the comparison below sees the message of this file
    // alone.
    headless::Install();
    EXPECT_FALSE(ReadCollectionFile(Data(c.file), false, 2)) << c.file;
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message}) << c.file;
    EXPECT_EQ(coll.moncount, 24) << c.file;
    EXPECT_EQ(coll.montype[5], 3) << c.file;
    EXPECT_EQ(coll.monban[1][0], 5) << c.file;
    EXPECT_EQ(coll.path, path) << c.file;
    EXPECT_EQ(collgeneration, generation) << c.file;
  }
  // Random bytes, plain or unscrambled, are no collection either.
  for (bool scrambled : {false, true}) {
    headless::Install();
    EXPECT_FALSE(ReadCollectionFile(Data("bad_random.bin"), scrambled, 2));
    // Only the number of messages is fixed here, not which check turns the bytes away.
    EXPECT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(coll.moncount, 24);
  }
  headless::Install();
  EXPECT_FALSE(ReadCollectionFile(Data("no_such_file.dat"), false, 2));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + Data("no_such_file.dat")});
  EXPECT_EQ(coll.path, path);
}

TEST_F(Reader, SubGridCountsAreBounded) {
  struct {
    const char* header;
    bool ok;
  } cases[] = {{"sudokuf 60 001\n", true}, {"sudokuf 61 001\n", false}, {"sudokuf 0 001\n", false},
               {"sudokuz 9999 001\n", false}, {"sudokuf -3 001\n", false}, {"sudokuf\n", false}};
  for (auto c : cases) {
    std::string body = c.header;
    // Sixty origins and sixty grids follow whatever the header says, so the count in the header
    // alone decides the outcome. All origins are (1, 1), which keeps the board at 9x9 however many
    // sub-grids lie on it.
    for (int k = 0; k < 60; ++k) body += "1 1 ";
    body += "\n";
    for (int k = 0; k < 60; ++k) body += kPlain;
    ParsedCollection pc;
    std::string err;
    EXPECT_EQ(Parse(body, &pc, &err), c.ok) << c.header;
    if (!c.ok) {
      EXPECT_EQ(err, kMsgSubGridCount) << c.header;
    }
  }
  // 16x16 sub-grids: 24 of them would need more cells than a problem holds.
  std::string body = "sudokuA 24 001\n";
  for (int k = 0; k < 24; ++k) body += "1 1 ";
  ParsedCollection pc;
  std::string err;
  // 24 is within the count limit, but 24 * 256 = 6144 cells are too many, while the 60 * 81 = 4860
  // above pass. No grid follows the origins, so the total has to be checked before any cells are
  // read, or the error would be about missing values.
  EXPECT_FALSE(Parse(body + "\n", &pc, &err));
  EXPECT_EQ(err, kMsgTooManyCells);
}

TEST_F(Reader, OwnPuzzleTailIsReadAndChecked) {
  ParsedCollection pc;
  std::string err, text;
  ASSERT_TRUE(textio::ReadTextFile(Data("own_plain.txt"), &text));
  ASSERT_TRUE(ParseCollectionText(text, true, &pc, &err)) << err;
  EXPECT_EQ(pc.tail.elapsed, 95);
  ASSERT_EQ(pc.tail.cells.size(), 81u);
  // Cells run row by row from 0, so index 2 is column 3 of row 1.
  EXPECT_EQ(pc.tail.cells[2], 4);
  // Each cell has four memo slots in a row: column 4 of row 1 starts at 3 * 4 = 12, and its fourth
  // slot is 15.
  EXPECT_EQ(pc.tail.memos[12], 1);
  EXPECT_EQ(pc.tail.memos[15], 8);
  ASSERT_TRUE(textio::ReadTextFile(Data("own_badtail.txt"), &text));
  EXPECT_FALSE(ParseCollectionText(text, true, &pc, &err));
  EXPECT_EQ(err, kMsgBadTail);
  // No tail, or a tail starting with 0, has no saved progress.
  for (std::string tail : {"", "0\n 1 2 3\n"}) {
    // In the second tail the leading 0 ends the reading, so the three numbers after it are no
    // error although 81 cells would be due. pc has held a tail before, so the empty cells also
    // show that a new parse replaces it.
    ASSERT_TRUE(Parse(std::string("sudoku\n 9 9\n") + kPlain + tail, &pc, &err, true)) << tail;
    EXPECT_EQ(pc.tail.elapsed, 0);
    EXPECT_TRUE(pc.tail.cells.empty());
  }
}

TEST_F(Reader, AnswerFileNeedsOneRecordPerProblem) {
  Scratch s;
  std::string body;
  for (int p = 1; p <= 3; ++p) body += "sudoku " + std::to_string(p) + "\n9 9\n" + kPlain;
  std::string path = s.Write("set.pzl", ScrambleBytes(body));
  ASSERT_TRUE(ReadCollectionFile(path, true, 2));
  // Missing answer file.
  EXPECT_EQ(LoadAnswerFile(), 1);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgNoAnswerFile) + s.Path("set.pzs")});
  // One answer too few: the count message, and the next call reads the file again.
  std::string answers;
  // The puzzle text itself serves as the answer, zeros included, since the number of records is
  // what counts here.
  for (int p = 1; p <= 2; ++p) answers += "sudoku " + std::to_string(p) + "\n9 9\n" + kPlain;
  s.Write("set.pzs", ScrambleBytes(answers));
  headless::Install();
  // 1 means failure and 0 success. A failed load must not mark the answers as loaded, or the
  // corrected file would never be read.
  EXPECT_EQ(LoadAnswerFile(), 1);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgAnswerCount});
  answers += "sudoku 3\n9 9\n" + std::string(kPlain);
  s.Write("set.pzs", ScrambleBytes(answers));
  headless::Install();
  EXPECT_EQ(LoadAnswerFile(), 0);
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(coll.kaiban[3][0], 5);
  EXPECT_EQ(coll.kaiban[3][80], 9);
  EXPECT_EQ(coll.ansloaded, 1);
}

// On a case-sensitive file system the answer file may differ from the derived
// name in letter case only; the exact name is taken first.
TEST_F(Reader, AnswerFileInAnotherLetterCaseIsFound) {
  struct Case {
    const char* collection;
    std::vector<const char*> answers;  // files beside it; the first holds the answers
    int result;
  };
  const Case cases[] = {
      {.collection = "FOO.PZL", .answers = {"FOO.PZS"}, .result = 0},
      {.collection = "FOO.PZL", .answers = {"foo.pzs"}, .result = 0},
      {.collection = "Set.pzl", .answers = {"Set.pzs", "SET.PZS"}, .result = 0},
      {.collection = "FOO.PZL", .answers = {"FOO.PZSX"}, .result = 1},
      {.collection = "FOO.PZL", .answers = {"FO0.PZS"}, .result = 1},
  };
  std::string body;
  for (int p = 1; p <= 2; ++p) body += "sudoku " + std::to_string(p) + "\n9 9\n" + kPlain;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.collection) + " / " + c.answers[0]);
    // Each case begins like a new run, so answers and messages of the case before cannot decide
    // this one.
    ResetAllState();
    Scratch s;
    ASSERT_TRUE(ReadCollectionFile(s.Write(c.collection, ScrambleBytes(body)), true, 2));
    bool first = true;
    for (const char* a : c.answers) {
      // Only the first file holds the right count of answers.
      s.Write(a, ScrambleBytes(first ? body : "sudoku 1\n9 9\n" + std::string(kPlain)));
      first = false;
    }
    EXPECT_EQ(LoadAnswerFile(), c.result);
    if (c.result == 0) {
      EXPECT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
      EXPECT_EQ(coll.kaiban[2][0], 5);
    } else {
      std::string derived = s.Path(c.collection);
      // The derived name replaces the last letter by a small s whatever the case of the rest:
      // FOO.PZL is reported as FOO.PZs.
      derived.back() = 's';
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kMsgNoAnswerFile) + derived});
    }
  }
}

TEST_F(Reader, AnswerTallerThanWideIsStoredTurned) {
  std::vector<std::vector<int>> answers;
  std::string err;
  // 2 wide, 3 high: rows (1 2) (3 4) (5 6).
  ASSERT_TRUE(ParseAnswerText("sudoku 1\n2 3\n1 2\n3 4\n5 6\n", false, &answers, &err));
  // With w = 2 and h = 3, the 4 in row 2, column 2 goes to (2 - 2) * 3 + 1 = 1, and the 5 in row
  // 3, column 1 to (2 - 1) * 3 + 2 = 5.
  ASSERT_EQ(answers.size(), 1u);
  // Row i, column j at (w - j) * h + (i - 1).
  EXPECT_EQ(answers[0], (std::vector<int>{2, 4, 6, 1, 3, 5}));
  // With the flag set the answer stays in file order, so the same 4 is found at index 3.
  ASSERT_TRUE(ParseAnswerText("sudoku 1\n2 3\n1 2\n3 4\n5 6\n", true, &answers, &err));
  EXPECT_EQ(answers[0], (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // No cells follow the size line, so the size has to be refused before any cell is read.
  EXPECT_FALSE(ParseAnswerText("sudoku 1\n99 9\n", false, &answers, &err));
  EXPECT_EQ(err, kMsgAnswerTooLarge);
}

}  // namespace

namespace {

TEST_F(Reader, FurtherSizeLineReadsTheBlocksAgain) {
  ParsedCollection pc;
  std::string err;
  std::string second = kPlain;
  // Index 0 is the leading blank, so the first value stands at index 1.
  second[1] = '8';  // first value 8 instead of 5
  ASSERT_TRUE(Parse(std::string("sudoku 001\n9 9\n") + kPlain + "9 9\n" + second, &pc, &err)) << err;
  ASSERT_EQ(pc.records.size(), 1u);
  // 81 and not 162: the second size line starts the blocks over instead of adding to them, and
  // without a header between them both belong to one record.
  EXPECT_EQ(pc.records[0].ban.size(), 81u);
  EXPECT_EQ(pc.records[0].ban[0], 8);
}

TEST_F(Reader, CollectionDialogByEditionAndScrambledCopyCommand) {
  Scratch s;
  std::string text = std::string("sudoku 001\n9 9\n") + kPlain;
  std::string plain = s.Write("c.dat", text);
  for (int edition : {1, 0}) {
    EditionMode = edition;
    headless::Install();
    OnMonIn3(2);  // cancelled
    ASSERT_EQ(headless::FileDialogs().size(), 1u);
    EXPECT_EQ(headless::FileDialogs()[0].filter, edition ? kFilterCollectionPublic : kFilterCollectionDev);
    EXPECT_EQ(headless::FileDialogs()[0].title, "問題ファイルの選択");
  }
  // The edition is a global, so the loop's last value, 0, is replaced before the rest of the test.
  EditionMode = 1;
  // The cancelled dialogs have loaded nothing. The same count after the conversion then shows that
  // the command leaves the collection alone.
  EXPECT_EQ(coll.moncount, 0);
  headless::QueueFile(plain);
  OnBinaryConvert();
  std::string back;
  ASSERT_TRUE(safefile::ReadAll(plain + "x", &back));
  EXPECT_EQ(ScrambleBytes(back), text);
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(coll.moncount, 0);  // nothing is loaded
  EXPECT_EQ(fileflag, 1);
  // A copy that cannot be written, or a file that cannot be read, is told
  // of; an earlier copy stays as it was.
  ASSERT_EQ(::chmod((plain + "x").c_str(), 0444), 0);
  headless::QueueFile(plain);
  OnBinaryConvert();
  std::string kept;
  ASSERT_TRUE(safefile::ReadAll(plain + "x", &kept));
  EXPECT_EQ(kept, back);
  headless::QueueFile(s.Path("missing.dat"));
  OnBinaryConvert();
  // The list was not restarted between the two commands, so both messages stand in order: the
  // first names the copy that could not be written, the second the source that could not be read.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{std::string(kMsgCannotOpen) + plain + "x",
                                                      std::string(kMsgCannotOpen) + s.Path("missing.dat")}));
}

}  // namespace
