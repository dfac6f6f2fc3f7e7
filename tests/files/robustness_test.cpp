// Damaged collections never overrun a table: every mutation of the fixture
// collection either fails with one message and leaves the tables alone, or
// reads whole and each of its problems loads or is refused with a message.
// Then small faults of the readers, writers and tools, one row each.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include "app/check_commands.h"
#include "app/completion.h"
#include "app/play_support.h"
#include "app/view.h"
#include "files/killer_convert.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files/tools.h"
#include "files/writer.h"
#include "platform/edition.h"
#include "support/board_image.h"
#include "files_support.h"
#include "platform/textio.h"

using namespace filestest;

namespace {

// Feeds edited and hand-made collection text to the parsers, the global board loader, the writers
// and the converters, and checks the message, the table sizes or the rewritten text that results.
// The first two tests draw their edits from seeded generators, so a failing round number can be
// run again. The last test walks a table of named checks. All of them work on shared globals such
// as coll, mondain and the message list, so the order matters: reset, read a collection, choose
// the problem in mondain, call FileIn, then look at the board or the messages.
class Robustness : public FilesTest {};

TEST_F(Robustness, MutatedCollectionsReadOrFailCleanly) {
  std::string original;
  ASSERT_TRUE(safefile::ReadAll(Data("families.dat"), &original));
  Scratch s;
  std::mt19937 rng(20261218);
  const char alphabet[] = "0123456789 \n-+*/xsu9AzJ";
  int read = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = original;
    // One to six edits a round, so some texts are barely touched and others are damaged in several
    // places at once.
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      // The modulo needs a non-empty text. The refill at the end of this loop keeps that true for
      // the next edit and also gives an index that every case below can use.
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        // The minus one leaves out the terminating NUL of the array, so a replaced byte is one of
        // the listed characters.
        case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1 + rng() % 40); break;
        // The cast to int comes before the subtraction; in unsigned arithmetic a draw below 100
        // would wrap to a huge number. The inserted values run from -100 to 19899.
        case 2: text.insert(at, std::to_string(static_cast<int>(rng() % 20000) - 100) + " "); break;
        default: text.resize(at); break;
      }
      // Truncating at 0, or erasing the whole of a short text, leaves nothing; one digit is put
      // back so that the next rng() % text.size() does not divide by zero.
      if (text.empty()) text.assign(1, '0');
    }
    const std::string path = s.Path("m.dat");
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // Starts the round with an empty message list; the count of exactly one below would otherwise
    // include messages of earlier rounds.
    headless::Install();
    // Globals are not reset between rounds, so this is the count left by the last collection that
    // was read. A refused file has to leave it as it was.
    const int before = coll.moncount;
    if (!ReadCollectionFile(path, false, 2)) {
      ++refused;
      ASSERT_EQ(headless::Messages().size(), 1u) << round;
      ASSERT_EQ(coll.moncount, before) << round;
      continue;
    }
    ++read;
    for (int p = 1; p <= coll.moncount; ++p) {
      headless::Install();
      mondain = p;
      FileIn(2);
      // The problem number alone is not enough: a board left from problem 1 of an earlier
      // collection would match p == 1 even when this one was refused. The generation ties the
      // board to the collection now in memory.
      const bool loaded = boardproblem == p && boardgeneration == collgeneration;
      if (loaded) {
        // The group builder may still report cages it cannot take.
        for (const auto& m : headless::Messages()) ASSERT_EQ(m.text, "ブロックエラー") << round << " problem " << p;
      } else {
        ASSERT_EQ(headless::Messages().size(), 1u) << round << " problem " << p;
      }
      // Checked after refused problems too, since the board extents must stay inside the tables
      // whether or not the load went through.
      ASSERT_GE(NX, 1);
      ASSERT_LE(NX, kAxis - 1);
      ASSERT_LE(NY, kAxis - 1);
    }
  }
  // Both outcomes must occur at least once in the 400 rounds, or one branch of the checks above
  // would pass without having run.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

TEST_F(Robustness, MutatedOwnPuzzlesAndAnswerFilesFailCleanly) {
  std::string own, answers;
  ASSERT_TRUE(safefile::ReadAll(Data("own_plain.txt"), &own));
  ASSERT_TRUE(safefile::ReadAll(Data("families.dat"), &answers));
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string a = own, b = answers;
    // Goes through pointers so that the edit lands in a and b themselves. Each text gets one edit
    // only, so its size is still that of the fixture when the position is drawn.
    for (std::string* t : {&a, &b}) {
      size_t at = rng() % t->size();
      switch (rng() % 3) {
        // The literal has 14 characters before its NUL: ten digits, space, newline, minus and x.
        // An index of 0 to 13 therefore never picks the NUL.
        case 0: (*t)[at] = "0123456789 \n-x"[rng() % 14]; break;
        case 1: t->erase(at, 1 + rng() % 30); break;
        default: t->insert(at, std::to_string(static_cast<int>(rng() % 300) - 50) + " "); break;
      }
    }
    ParsedCollection pc;
    std::string err;
    if (ParseCollectionText(a, true, &pc, &err)) {
      // An own puzzle text that parses holds exactly one record, which is why records[0] can be
      // used below without a further check.
      ASSERT_EQ(pc.records.size(), 1u) << round;
      // The cell and memo lists are only held to a size when the tail carries a played time of at
      // least 1.
      if (pc.tail.elapsed >= 1) {
        int nx, ny;
        LoadedExtent(pc.records[0], &nx, &ny);
        // The tail must fit the extent the board will have once loaded: one entry per cell and
        // four memos per cell, so a 9x9 board needs 81 cells and 324 memos.
        ASSERT_EQ(pc.tail.cells.size(), static_cast<size_t>(nx * ny)) << round;
        ASSERT_EQ(pc.tail.memos.size(), static_cast<size_t>(nx * ny * 4)) << round;
      }
    } else {
      ASSERT_FALSE(err.empty()) << round;
    }
    std::vector<std::vector<int>> ans;
    if (ParseAnswerText(b, false, &ans, &err)) {
      // Parsed answers have to fit tables of fixed size, so both the number of answers and the
      // length of each one are bounded.
      ASSERT_LE(ans.size(), static_cast<size_t>(MONDAINZ)) << round;
      for (const auto& one : ans) ASSERT_LE(one.size(), static_cast<size_t>(kMonCells)) << round;
    } else {
      ASSERT_FALSE(err.empty()) << round;
    }
  }
}

}  // namespace

namespace {

std::string Repeat(const std::string& row, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += row;
  return s;
}

// An outside killer file of one 9x9 record under the given title line.
std::string OutsideKiller(const std::string& title) {
  std::string s = title + "\n9 9\n";
  // Grid 0 holds the totals, with 45 in the first cell only. Grid 1 numbers the cells by row, 1 to
  // 9. Grid 2 shifts each row so that rows, columns and boxes all hold 1 to 9: row 0 is 1 2 3 and
  // so on, row 1 starts at 4, row 3 at 2. Row 0 adds up to the 45 given.
  for (int grid = 0; grid < 3; ++grid)
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const int v = grid == 0 ? (x == 0 && y == 0 ? 45 : 0) : grid == 1 ? 1 + y : 1 + (x + 3 * y + y / 3) % 9;
        s += std::to_string(v) + (x < 8 ? " " : "\n");
      }
  return s;
}

// The converted title reads back as the whole first line of one 9x9 killer record.
void ExpectTitleReadsWhole(const std::string& title) {
  KillerConversion conv;
  std::string err;
  ASSERT_TRUE(ConvertOutsideKillerText(OutsideKiller(title), &conv, &err)) << err;
  // Keeps the newline, because the title stored in a parsed record ends with it as well and the
  // two are compared below.
  const std::string first = conv.problems.substr(0, conv.problems.find('\n') + 1);
  // The 119 bytes include the newline, which leaves at most 118 for the title itself.
  EXPECT_LE(first.size(), 119u);
  // Searching backwards from position 0 can match at the start only, so this asks whether the
  // title begins with the written line less its newline.
  EXPECT_EQ(title.rfind(first.substr(0, first.size() - 1), 0), 0u) << "not a cut of the title";
  EXPECT_TRUE(textio::IsValidUtf8(first));
  ParsedCollection pc;
  ASSERT_TRUE(ParseCollectionText(conv.problems, false, &pc, &err)) << err;
  ASSERT_EQ(pc.records.size(), 1u);
  EXPECT_EQ(pc.records[0].title, first);
  // A tail of the title spilling onto the next line could be taken for the size line; the width of
  // 9 and the total of 45 show that the real size and grids were read.
  EXPECT_EQ(pc.records[0].w, 9);
  EXPECT_EQ(pc.records[0].ban[0], 45);
}

// Runs in a folder of its own (outputs with fixed names).
struct InFolder {
  // Initialised before the constructor body runs, so it holds the folder that was current before
  // the change.
  std::filesystem::path old = std::filesystem::current_path();
  explicit InFolder(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }
  // Runs also when an ASSERT leaves the check early, so later rows do not inherit the changed
  // folder, which belongs to the whole process.
  ~InFolder() { std::filesystem::current_path(old); }
};

// Writes the loaded board as a record, reads it back and loads it: empty when
// it is the same board, else the difference or what went wrong.
std::string RewriteDifference(const Scratch& s) {
  // Must be taken before ResetAllState wipes the board; the caller has to have a problem loaded
  // already.
  const fixture::BoardImage before = fixture::Snapshot();
  std::string rec, err;
  if (!FormatProblemRecord(1, &rec, &err)) return "refused: " + err;
  ResetAllState();
  if (!ReadCollectionFile(s.Write("again.dat", rec), false, 2)) return "does not read back:\n" + rec;
  mondain = 1;
  FileIn(2);
  if (!MessageTexts().empty()) return "does not load: " + MessageTexts()[0];
  const std::string diff = fixture::Difference(before, fixture::Snapshot());
  // On a difference the written record is put in front, so the failure shows the text that caused
  // it.
  return diff.empty() ? diff : "written as\n" + rec + diff;
}

std::string ReadBytes(const std::string& path) {
  std::string s;
  safefile::ReadAll(path, &s);
  return s;
}

// Small faults of the readers, writers and tools, one row each.
TEST_F(Robustness, SmallFaultsEachHaveTheirRow) {
  Scratch s;
  const std::string zeros9 = Repeat("0 0 0 0 0 0 0 0 0\n", 9);
  struct Row {
    const char* what;
    // Returns void because the ASSERT macros leave the function with a plain return.
    std::function<void()> check;
  };
  const Row rows[] = {
      {.what = "a CP932 header note is shown decoded",
       .check =
           [&] {
             // "sudokuF 1 p ナンプレ" in CP932.
             const std::string cp932 = "sudokuF   1 p \x83\x69\x83\x93\x83\x76\x83\x8C\n";
             ASSERT_TRUE(ReadCollectionFile(s.Write("note.dat", cp932 + "1 1\n" + zeros9), false, 2));
             mondain = 1;
             OnShowProblemNote();
             ASSERT_EQ(MessageTexts().size(), 1u);
             // The file holds CP932 bytes while this literal is UTF-8, so equality means the note
             // was converted. The whole header line is shown, newline included.
             EXPECT_EQ(MessageTexts()[0], "sudokuF   1 p ナンプレ\n");
           }},
      {.what = "the applet export writes the marks of a boxed inequality sub-grid",
       .check =
           [&] {
             const std::string grid1 = "1 2 0 0 0 0 0 0 0\n" + Repeat("0 0 0 0 0 0 0 0 0\n", 8);
             const std::string grid2 = "0 1 0 0 0 0 0 0 2\n" + Repeat("0 0 0 0 0 0 0 0 0\n", 8);
             ASSERT_TRUE(ReadCollectionFile(
                 s.Write("ineq.dat", "sudokuF   1 f 001\n1 1\n" + zeros9 + grid1 + grid2), false, 2));
             coll.ansloaded = 1;
             // The export writes to a fixed name in the current folder; moving into the scratch
             // folder makes that the same file as s.Path("sudok001.txt") below.
             InFolder here(s.dir);
             OnExportAppletProblems();
             std::string out;
             ASSERT_TRUE(safefile::ReadAll(s.Path("sudok001.txt"), &out));
             // The export ends every number with a space, also the last of a row. Searching for
             // both grids as one string also proves that the second follows the first directly.
             const std::string spaced = "1 2 0 0 0 0 0 0 0 \n" + Repeat("0 0 0 0 0 0 0 0 0 \n", 8) +
                                        "0 1 0 0 0 0 0 0 2 \n" + Repeat("0 0 0 0 0 0 0 0 0 \n", 8);
             EXPECT_NE(out.find(spaced), std::string::npos) << out;
           }},
      {.what = "a header with no record before the next one is skipped",
       .check =
           [&] {
             // Headers 001 and 002 are each followed by another header and 004 by the end of the
             // file, so only 003 has numbers to read and becomes problem 1.
             ASSERT_TRUE(ReadCollectionFile(
                 s.Write("skip.dat", "sudoku 001\nsudokuf   2 002\nsudoku 003\n9 9\n" + zeros9 + "sudokut 004\n"),
                 false, 2));
             EXPECT_EQ(coll.moncount, 1);
             EXPECT_EQ(coll.montitle[1], "sudoku 003\n");
             EXPECT_EQ(coll.moncells[1], 81);
           }},
      {.what = "a 6x6 sub-grid of a sudoku4 record stands in a 12x12 block",
       .check =
           [&] {
             const std::string plain = Repeat("0 0 0 0 0 0 0 0 0 0 0 12\n", 12);
             // The 6 stands in column 6 of the first six rows; the rest of the 12x12 block is zero
             // padding.
             const std::string six = Repeat("0 0 0 0 0 6 0 0 0 0 0 0\n", 6) + Repeat("0 0 0 0 0 0 0 0 0 0 0 0\n", 6);
             ASSERT_TRUE(ReadCollectionFile(s.Write("v12.dat", "sudoku4   2 pz\n1 1 13 1\n" + plain + six), false, 2));
             ASSERT_EQ(coll.moncount, 1);
             // Two sub-grids of 12 x 12 = 144 numbers each: the small one still takes up a full
             // block in the record.
             EXPECT_EQ(coll.moncells[1], 288);
             mondain = 1;
             FileIn(2);
             ASSERT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
             // The second sub-grid starts at column 13, so its sixth column is 13 + 5 = 18 on the
             // board and column 19 is already outside it.
             EXPECT_EQ(bksize[2], 6);
             EXPECT_EQ(sban[18][6], 6);   // the 6x6 sub-grid's last column
             EXPECT_EQ(sban[19][1], -1);  // beyond it, no cell
           }},
      {.what = "killer and irregular-block records wider or taller than square read back as the same board",
       .check =
           [&] {
             for (char letter : {'k', 'm'})
               for (auto [w, h] : {std::pair{1, 3}, std::pair{3, 1}, std::pair{6, 9}, std::pair{9, 6}}) {
                 SCOPED_TRACE(std::string(1, letter) + " " + std::to_string(w) + "x" + std::to_string(h));
                 // A total in the first cell; walls in a pattern that is no frame.
                 std::string text = std::string("sudoku") + letter + " 001\n" + std::to_string(w) + " " +
                                    std::to_string(h) + "\n";
                 // Grid 0 holds the totals, all zero for the letter m. In the other two, (i * 7 +
                 // g) % 2 alternates: for three cells grid 1 is 1 0 1 and grid 2 is 0 1 0.
                 for (int g = 0; g < 3; ++g) {
                   for (int i = 0; i < w * h; ++i)
                     text += std::to_string(g == 0 ? (i == 0 && letter == 'k' ? 3 : 0) : (i * 7 + g) % 2) + " ";
                   text += "\n";
                 }
                 ResetAllState();
                 ASSERT_TRUE(ReadCollectionFile(s.Write("shape.dat", text), false, 2));
                 mondain = 1;
                 FileIn(2);
                 ASSERT_EQ(boardproblem, 1);
                 headless::Install();  // the group builder may report the odd cages
                 EXPECT_EQ(RewriteDifference(s), "");
               }
           }},
      {.what = "a NUL byte among a variety record's kind letters is written whole",
       .check =
           [&] {
             // The explicit length of 14 keeps the NUL; built from the literal alone, the string
             // would stop after the p.
             const std::string head = std::string("sudokuF   2 p\0", 14) + " 001\n";
             ASSERT_TRUE(ReadCollectionFile(s.Write("nul.dat", head + "1 1 7 7\n" + zeros9 + zeros9), false, 2));
             mondain = 1;
             FileIn(2);
             ASSERT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
             ASSERT_EQ(coll.montitle[0], std::string("p\0", 2));
             EXPECT_EQ(RewriteDifference(s), "");
             // Checked again because RewriteDifference has reset everything and loaded the
             // rewritten record, so these letters now come from the written text.
             EXPECT_EQ(coll.montitle[0], std::string("p\0", 2));
           }},
      {.what = "the appenders leave a write-protected file whole and say so, as the atomic write does",
       .check =
           [&] {
             ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
             mondain = 1;
             FileIn(2);
             const std::string path = s.Write("kept.dat", "kept\n");
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
             AppendProblemRecord(path.c_str(), 1);
             EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgCannotOpen + path});
             EXPECT_EQ(ReadBytes(path), "kept\n");
             EXPECT_EQ(safefile::OpenForAppend(path), nullptr);  // the generators' appenders
             // Replacing a file by rename needs only a writable folder, so a refusal here means
             // that the mode of the file itself counts.
             EXPECT_FALSE(safefile::WriteAtomically(path, "new\n"));
             EXPECT_EQ(ReadBytes(path), "kept\n");
             // The completion log of the developer edition.
             play::InTempDir dir;
             ASSERT_TRUE(safefile::WriteAtomically(dir.Path(kCompletionLog), "kept\n"));
             ASSERT_EQ(::chmod(dir.Path(kCompletionLog).c_str(), 0444), 0);
             // Declared before the view, so the host is destroyed after the view that was given
             // it.
             play::RecordingHost host;
             CVorlanView view;
             view.SetHost(&host);
             EditionMode = 0;
             // Drops the message of the append above, leaving only what the completion log
             // reports.
             headless::Install();
             view.WriteCompletionRecord();
             // The edition is a global, put back before the checks so that the following rows run
             // under the usual one.
             EditionMode = 1;
             EXPECT_EQ(ReadBytes(dir.Path(kCompletionLog)), "kept\n");
             EXPECT_EQ(MessageTexts(), std::vector<std::string>{"can not open the File"});
           }},
      {.what = "an append that cannot open its file (a dangling link, a folder that is a file) says so",
       .check =
           [&] {
             ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
             mondain = 1;
             FileIn(2);
             const std::string link = s.Path("dangling.dat"), file = s.Write("plain", "x");
             // The link points into a folder that does not exist, so opening it for append cannot
             // create the target either.
             ASSERT_EQ(::symlink(s.Path("nofolder/x.dat").c_str(), link.c_str()), 0);
             for (const std::string& path : {link, file + "/x.dat"}) {
               headless::Install();
               AppendProblemRecord(path.c_str(), 1);
               EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgCannotOpen + path});
             }
             // A failed append leaves nothing behind: the missing folder is not made and the plain
             // file keeps its one byte.
             EXPECT_FALSE(std::filesystem::exists(s.Path("nofolder")));
             EXPECT_EQ(ReadBytes(file), "x");
           }},
      {.what = "the killer converter writes a killer record whatever letter the title has",
       .check =
           [] {
             // The seventh character differs in each case: another letter, a space, nothing at
             // all, a title that does not start with sudoku, and a k that is already there.
             for (const char* title : {"sudokuguusu 001", "sudoku 002", "sudoku", "su 004", "sudokuk 005"}) {
               SCOPED_TRACE(title);
               KillerConversion conv;
               std::string err;
               ASSERT_TRUE(ConvertOutsideKillerText(OutsideKiller(title), &conv, &err)) << err;
               ParsedCollection pc;
               ASSERT_TRUE(ParseCollectionText(conv.problems, false, &pc, &err)) << err << "\n" << conv.problems;
               ASSERT_EQ(pc.records.size(), 1u);
               EXPECT_EQ(pc.records[0].type, kTypeKiller);
               EXPECT_EQ(pc.records[0].ban[0], 45);
               // What follows the first six characters, such as "guusu 001" for the first title.
               // The min keeps substr from throwing on a title shorter than six.
               const std::string rest = std::string(title).substr(std::min<size_t>(6, std::strlen(title)));
               EXPECT_NE(pc.records[0].title.find(rest), std::string::npos) << pc.records[0].title;  // the title kept
             }
           }},
      {.what = "the killer converter cuts a long title to one line",
       .check = [] { ExpectTitleReadsWhole("sudokuk 001 " + std::string(107, 'a') + "5 5 and more of the title"); }},
      {.what = "the killer converter cuts a long UTF-8 title between characters",
       .check =
           [] {
             // After the 12-byte prefix each character takes 3 bytes. The limit leaves 118 - 12 =
             // 106 bytes, which is 35 characters and one byte over, so a cut by bytes alone would
             // split a character.
             std::string t = "sudokuk 002 ";
             while (t.size() < 200) t += "ナンプレ";
             ExpectTitleReadsWhole(t);
           }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ResetAllState();
    // A failed ASSERT inside a check returns from that lambda only, so the remaining rows still
    // run, each from a fresh state.
    row.check();
  }
}

}  // namespace
