#include "files/progress.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "platform/textio.h"
#include "files_support.h"
#include "support/board_image.h"

using namespace filestest;

namespace {

int32_t IntAt(const std::string& b, size_t at) {
  uint32_t u = 0;
  // Lowest byte first: f2 02 00 00 is 2 * 256 + 242 = 754. The cast to unsigned char keeps bytes
  // from 0x80 up from being sign-extended into the higher ones.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

std::string Collection(int count, int side = 9) {
  std::string body;
  for (int p = 1; p <= count; ++p) {
    body += "sudoku " + std::to_string(p) + "\n" + std::to_string(side) + " " + std::to_string(side) + "\n";
    // Every problem has one given in its top left cell, p % side + 1, so a test can tell which
    // problem was loaded: with side 9, problem 3 holds 4 and problem 9 holds 1.
    for (int i = 0; i < side * side; ++i) body += (i == 0 ? std::to_string(p % side + 1) : "0") + (i % side == side - 1 ? "\n" : " ");
  }
  return body;
}

class Progress : public FilesTest {
 protected:
  // Replaces the collection but leaves the board as it is;
  // NothingIsSavedWithoutTheBoardsOwnProblem relies on that gap between Open and Load.
  void Open(const std::string& path) { ASSERT_TRUE(ReadCollectionFile(path, false, 2)); }
  void Load(int p) {
    mondain = p;
    FileIn(2);
    ASSERT_EQ(boardproblem, p);
  }
  Scratch s;
};

TEST_F(Progress, ByteLayoutOfDatesTimesCellsAndMemos) {
  ProgressImage img;
  // Slots are numbered from 1, so the arrays run up to and including MONDAINZ. The lengths must be
  // set before the image is cleared, encoded or decoded.
  for (int p = 0; p <= MONDAINZ; ++p) img.reclen[p] = 0;
  img.reclen[1] = 81, img.reclen[2] = 289, img.reclen[3] = 36;
  ClearProgressImage(&img);
  std::strcpy(img.recdate[3], "2007/03/05 14:20");
  img.recbest[3] = 754;
  img.recelapsed[3] = 95;
  img.reccells[3] = "5x0a";
  img.recmemos[3] = "1234";
  const std::string b = EncodeProgress(img);
  // A fixed part of 100 slots comes first: 20 bytes of date make 2000, then 400 for best times and
  // 400 for saved times. After it each problem takes one byte per cell and four memo bytes: 5 *
  // 406 = 2030.
  ASSERT_EQ(b.size(), 2800u + 5 * (81 + 289 + 36));
  EXPECT_EQ(std::string(b.data() + 2 * 20, 16), "2007/03/05 14:20");
  EXPECT_EQ(b[2 * 20 + 16], '\0');
  // Problem 3 is the third slot, so its offset within each table is 2 times the slot size.
  EXPECT_EQ(IntAt(b, 2000 + 2 * 4), 754);
  EXPECT_EQ(IntAt(b, 2000), kNeverCompleted);
  EXPECT_EQ(IntAt(b, 2400 + 2 * 4), 95);
  EXPECT_EQ(b.substr(2800 + 81 + 289, 4), "5x0a");
  EXPECT_EQ(b[2800 + 81 + 289 + 4], ' ');  // padded with blanks to L(3)
  const size_t memos = 2800 + 81 + 289 + 36;
  // All cell texts come before all memos, so problem 3's memos follow four times the lengths of
  // problems 1 and 2.
  EXPECT_EQ(b.substr(memos + 4 * (81 + 289), 4), "1234");
  EXPECT_EQ(b.substr(memos, 4), "    ");
  // And back.
  ProgressImage back;
  // back is not cleared first: apart from the lengths, whatever it holds afterwards has to come
  // from the decoder.
  std::memcpy(back.reclen, img.reclen, sizeof back.reclen);
  DecodeProgress(b, &back);
  EXPECT_EQ(DateText(back, 3), "2007/03/05 14:20");
  EXPECT_EQ(back.recbest[3], 754);
  EXPECT_EQ(back.recbest[1], kNeverCompleted);
  EXPECT_EQ(back.recelapsed[3], 95);
  EXPECT_EQ(back.reccells[3].substr(0, 5), "5x0a ");
  EXPECT_EQ(back.reccells[3].size(), 36u);
  EXPECT_EQ(back.recmemos[3].substr(0, 4), "1234");
  EXPECT_EQ(EncodeProgress(back), b);
}

TEST_F(Progress, TenPlainProblemsWriteTheirBlocksOnly) {
  Open(s.Write("ten.dat", Collection(10)));
  Load(4);
  aa2[2][1] = 7;
  MemoMarks[3][1][2] = 5;
  // The first argument decides whether the success message is shown; the second is the time in
  // seconds to store.
  ASSERT_TRUE(SaveRec(1, 61));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgProgressSaved});
  std::string b;
  ASSERT_TRUE(safefile::ReadAll(s.Path("ten.dat.rec"), &b));
  ASSERT_EQ(b.size(), 2000u + 400 + 400 + 10 * 81 + 10 * 324);
  EXPECT_EQ(IntAt(b, 2400 + 3 * 4), 61);
  EXPECT_EQ(b.substr(2800 + 3 * 81, 3), "570");  // the given 5, the entry 7, an empty cell
  // The cells end at 2800 + 810 = 3610, the memos of three problems take 972, and cell (3, 1)
  // starts 8 further on; its second mark is therefore byte 4591.
  EXPECT_EQ(b[2800 + 10 * 81 + 3 * 324 + 2 * 4 + 1], '5');
  EXPECT_EQ(IntAt(b, 2000), kNeverCompleted);
  EXPECT_EQ(movecount, 0);
}

TEST_F(Progress, LatticeBoardWritesItsCellsThenBlanks) {
  std::string body = "sudokuj 001\n17 17\n";
  for (int i = 0; i < 289; ++i) body += "0 ";
  Open(s.Write("j.dat", body));
  Load(1);
  ASSERT_TRUE(SaveRec(0, 5));
  std::string b;
  ASSERT_TRUE(safefile::ReadAll(s.Path("j.dat.rec"), &b));
  ASSERT_EQ(b.size(), 2800u + 5 * 289);
  // The block length follows the 17 by 17 numbers in the collection, but the board has 81 cells.
  // The remaining 289 - 81 = 208 bytes are filled with blanks.
  EXPECT_EQ(b.substr(2800, 81), std::string(81, '0'));
  EXPECT_EQ(b.substr(2800 + 81, 208), std::string(208, ' '));
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(Progress, FileWithoutMemosAndShortFiles) {
  ProgressImage img;
  for (int p = 0; p <= MONDAINZ; ++p) img.reclen[p] = p <= 2 ? 81 : 0;
  ClearProgressImage(&img);
  img.recelapsed[2] = 30;
  img.reccells[2] = std::string(81, '3');
  img.recmemos[2] = std::string(324, '4');
  std::string full = EncodeProgress(img);
  // Written before memo marks were kept: ends after the cell texts.
  ProgressImage back;
  std::memcpy(back.reclen, img.reclen, sizeof back.reclen);
  DecodeProgress(full.substr(0, 2800 + 162), &back);
  EXPECT_EQ(back.reccells[2], std::string(81, '3'));
  EXPECT_EQ(back.recmemos[2], std::string(324, ' '));
  EXPECT_EQ(back.recmemos[1], std::string(324, ' '));
  // Cut inside the times: what is there is read, the rest takes defaults.
  DecodeProgress(full.substr(0, 2400 + 6), &back);
  EXPECT_EQ(back.recelapsed[1], 0);
  EXPECT_EQ(back.recelapsed[2], 0);  // only two of its four bytes
  EXPECT_EQ(back.recbest[2], kNeverCompleted);
  EXPECT_EQ(back.reccells[2], std::string(81, ' '));
  // Nothing at all.
  DecodeProgress("", &back);
  EXPECT_EQ(back.recbest[1], kNeverCompleted);
  EXPECT_EQ(back.reccells[1].size(), 81u);
}

TEST_F(Progress, UnterminatedDatesAndNegativeTimes) {
  ProgressImage img;
  for (int p = 0; p <= MONDAINZ; ++p) img.reclen[p] = 0;
  ClearProgressImage(&img);
  std::string b = EncodeProgress(img);
  // The date has no closing zero byte here, so DateText must stop after 20 characters instead of
  // running on into slot 2.
  std::memset(&b[0], 'A', 20);  // slot 1 fills its 20 bytes
  b[2000] = b[2001] = b[2002] = b[2003] = '\xff';  // best time -1
  b[2404] = '\xfe', b[2405] = b[2406] = b[2407] = '\xff';  // saved time -2
  ProgressImage back;
  std::memcpy(back.reclen, img.reclen, sizeof back.reclen);
  DecodeProgress(b, &back);
  EXPECT_EQ(DateText(back, 1), std::string(20, 'A'));
  EXPECT_EQ(DateText(back, 2), "");
  EXPECT_EQ(back.recbest[1], kNeverCompleted);
  EXPECT_EQ(back.recelapsed[2], 0);
}

TEST_F(Progress, FilesWithBlocksBeyondTheLastProblemStayReadable) {
  // Written while an earlier collection's sizes stood for problems 3 and 4.
  ProgressImage old;
  for (int p = 0; p <= MONDAINZ; ++p) old.reclen[p] = p <= 4 ? 81 : 0;
  ClearProgressImage(&old);
  old.recmemos[2] = std::string(324, '7');
  old.reccells[2] = std::string(81, '6');
  // Four blocks of 81 put the memos at 2800 + 324 = 3124, whereas the two problems known to now
  // would place them at 2962. The current lengths alone are therefore not enough to find them.
  std::string b = EncodeProgress(old);
  ProgressImage now;
  for (int p = 0; p <= MONDAINZ; ++p) now.reclen[p] = p <= 2 ? 81 : 0;
  DecodeProgress(b, &now);
  EXPECT_EQ(now.reccells[2], std::string(81, '6'));
  EXPECT_EQ(now.recmemos[2], std::string(324, '7'));
  // Encoding with the current lengths drops the two surplus blocks.
  EXPECT_EQ(EncodeProgress(now).size(), 2800u + 5 * 162);
}

TEST_F(Progress, LayoutNeverDependsOnTheCollectionOpenedBefore) {
  // The larger collection leaves lengths of 256 for up to 30 problems. Any that survived the
  // second Open would make the file longer than three blocks of 81.
  Open(s.Write("big.dat", Collection(30, 16)));
  Open(s.Write("small.dat", Collection(3)));
  Load(2);
  ASSERT_TRUE(SaveRec(0, 9));
  std::string b;
  ASSERT_TRUE(safefile::ReadAll(s.Path("small.dat.rec"), &b));
  EXPECT_EQ(b.size(), 2800u + 5 * 3 * 81);
}

TEST_F(Progress, SaveIntoAnUnwritableFolderKeepsTheOldFile) {
  std::string dir = s.Path("locked");
  std::filesystem::create_directories(dir);
  std::string path = dir + "/c.dat";
  safefile::WriteAtomically(path, Collection(2));
  Open(path);
  Load(1);
  ASSERT_TRUE(SaveRec(0, 10));
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(path + ".rec", &before));
  aa2[2][1] = 8;
  movecount = 3;
  // Permission bits do not stop root from writing, so under root the folder is made immutable
  // instead.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(std::system(("chattr +i '" + dir + "'").c_str()), 0);
  } else {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  headless::Install();
  const bool saved = SaveRec(1, 20);
  // The folder is unlocked before any check, so that a failed assertion cannot leave it locked.
  if (root) {
    std::system(("chattr -i '" + dir + "'").c_str());
  } else {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgRecWriteError});
  std::string after;
  ASSERT_TRUE(safefile::ReadAll(path + ".rec", &after));
  EXPECT_EQ(after, before);
  // The moves still count as unsaved, since nothing reached the disk.
  EXPECT_EQ(movecount, 3);
  EXPECT_EQ(coll.recelapsed[1], 20);  // the image keeps the new entries
}

// The progress file is read under the collection's name in another letter
// case when the exact name is missing; the exact name wins when both are there.
TEST_F(Progress, ProgressFileInAnotherLetterCaseIsRead) {
  struct Case {
    const char* collection;
    const char* progress;
    const char* exact;  // a second progress file under the exact name, or null
    int elapsed;
  };
  const Case cases[] = {
      {.collection = "c.dat", .progress = "C.DAT.REC", .exact = nullptr, .elapsed = 70},
      {.collection = "SET.PZL", .progress = "set.pzl.rec", .exact = nullptr, .elapsed = 70},
      {.collection = "c.dat", .progress = "C.DAT.REC", .exact = "c.dat.rec", .elapsed = 33},
      {.collection = "c.dat", .progress = "c.dat.rek", .exact = nullptr, .elapsed = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.collection) + " / " + c.progress);
    ResetAllState();
    Scratch dir;
    const std::string path = dir.Write(c.collection, Collection(2));
    ProgressImage img;
    for (int p = 0; p <= MONDAINZ; ++p) img.reclen[p] = 0;
    img.reclen[1] = img.reclen[2] = 81;
    ClearProgressImage(&img);
    img.recelapsed[2] = 70;
    img.reccells[2] = "3" + std::string(80, '0');  // the given of problem 2, the rest empty
    ASSERT_TRUE(WriteProgressFile(dir.Path(c.progress), img));
    if (c.exact) {
      img.recelapsed[2] = 33;
      ASSERT_TRUE(WriteProgressFile(dir.Path(c.exact), img));
    }
    Open(path);
    EXPECT_EQ(coll.recelapsed[2], c.elapsed);
  }
}

// A write-protected progress file is refused and kept; a linked one is
// written at its target. Either way the collection opens with what was saved.
TEST_F(Progress, SaveIntoAProtectedOrLinkedProgressFile) {
  struct Case {
    const char* name;
    bool linked;
    bool saved;
  };
  const Case cases[] = {
      {.name = "protected", .linked = false, .saved = false},
      {.name = "linked", .linked = true, .saved = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllState();
    Scratch dir;
    const std::string path = dir.Write("c.dat", Collection(2));
    const std::string rec = ProgressPath(path);
    Open(path);
    Load(1);
    ASSERT_TRUE(SaveRec(0, 10));
    if (c.linked) {
      std::filesystem::create_directories(dir.Path("keep"));
      std::filesystem::rename(rec, dir.Path("keep/c.rec"));
      // A relative link target is resolved from the folder of the link, so keep/c.rec is found
      // beside the collection.
      std::filesystem::create_symlink("keep/c.rec", rec);
    } else {
      // The folder remains writable, so replacing the file by renaming would still work; the
      // refusal has to come from the protection of the file itself.
      ASSERT_EQ(::chmod(rec.c_str(), 0444), 0);
    }
    headless::Install();
    EXPECT_EQ(SaveRec(1, 20), c.saved);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.saved ? kMsgProgressSaved : kMsgRecWriteError});
    // Writing through the link must leave it a link and not put a regular file in its place.
    EXPECT_EQ(std::filesystem::is_symlink(rec), c.linked);
    // With the memory cleared, the time read next can only come from the disk.
    ResetAllState();
    Open(path);
    EXPECT_EQ(coll.recelapsed[1], c.saved ? 20 : 10);
  }
}

TEST_F(Progress, NothingIsSavedWithoutTheBoardsOwnProblem) {
  // No collection: nothing happens, nothing is shown.
  movecount = 2;
  EXPECT_FALSE(SaveRec(1, 5));
  EXPECT_TRUE(headless::Messages().empty());
  EXPECT_EQ(movecount, 2);
  // A new collection read while the board still shows a problem of the old one.
  Open(s.Write("a.dat", Collection(2)));
  Load(1);
  aa2[5][5] = 3;
  // Both collections have a problem 1, so comparing numbers is not enough to notice that the board
  // belongs to the old one.
  Open(s.Write("b.dat", Collection(2)));
  EXPECT_FALSE(SaveRec(1, 5));
  EXPECT_FALSE(std::filesystem::exists(s.Path("b.dat.rec")));
  EXPECT_FALSE(std::filesystem::exists(s.Path("a.dat.rec")));
  // mondain moved without a load.
  Load(1);
  mondain = 2;
  EXPECT_FALSE(SaveRec(1, 5));
  EXPECT_FALSE(std::filesystem::exists(s.Path("b.dat.rec")));
}

TEST_F(Progress, ValuesTheCellCodecCannotHoldKeepTheOldProgress) {
  std::string body = "sudoku 001\n30 30\n";
  for (int i = 0; i < 900; ++i) body += "0 ";
  Open(s.Write("big.dat", body));
  Load(1);
  ASSERT_TRUE(SaveRec(0, 3));
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(s.Path("big.dat.rec"), &before));
  // 26 is an ordinary value on a board of side 30, but the cell text has one character per cell
  // and its letters end at p for 25.
  aa2[1][1] = 26;
  EXPECT_FALSE(SaveRec(0, 4));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgCannotSaveValues});
  std::string after;
  ASSERT_TRUE(safefile::ReadAll(s.Path("big.dat.rec"), &after));
  EXPECT_EQ(after, before);
  // The refusal comes before the image is touched, unlike a failed write, after which the image
  // keeps the new time.
  EXPECT_EQ(coll.recelapsed[1], 3);
}

TEST_F(Progress, SelectListLines) {
  Open(Data("families.dat"));
  std::strcpy(coll.recdate[7], "2007/03/05 14:20");
  // 754 seconds are 12 * 60 + 34, shown as 00:12:34. The line shows 16 characters of the date, so
  // the seconds stored in slot 8 are cut off.
  coll.recbest[7] = 754;
  coll.recbest[8] = 3600 + 2 * 60 + 3;
  std::memcpy(coll.recdate[8], "2007/03/05 14:20:59X", 20);  // no zero byte
  EXPECT_EQ(SelectListLine(7), "  7   9 x  9 2007/03/05 14:20  00:12:34");
  EXPECT_EQ(SelectListLine(8), "  8   9 x  9 2007/03/05 14:20  01:02:03");
  EXPECT_EQ(SelectListLine(1), "  1   9 x  9");
  EXPECT_EQ(SelectListLine(2), "  2  16 x 16");
  // monlist is indexed by problem number, and the size is given in cells, 18 by 9, even for a
  // compound of lattices.
  EXPECT_EQ(coll.monlist[23], " 23  18 x  9");
  EXPECT_EQ(FormatTime(356400), "99:00:00");
}

// Open a collection, play part of a problem, save, start the program again,
// reopen and resume with the same values, memo marks and time.
TEST_F(Progress, PlayersWholePath) {
  std::string path = s.Write("path.dat", Collection(5));
  int elapsed = 0;
  int chosenRow = 2;
  // Kept as a function because ResetAllState stands for a restart, after which the hooks are
  // installed again. They refer to the locals above, so changing chosenRow or elapsed takes effect
  // at once.
  auto install = [&] {
    viewhooks::Hooks h;
    h.setElapsed = [&](int v) { elapsed = v; };
    h.elapsed = [&] { return elapsed; };
    // Rows of the select list count from 0, so row 2 is problem 3.
    h.selectProblem = [&] { return chosenRow; };
    viewhooks::Install(h);
  };
  install();
  headless::QueueFile(path);
  OnMonIn3(2);
  ASSERT_EQ(mondain, 3);
  ASSERT_EQ(boardproblem, 3);
  EXPECT_EQ(m_strFilePath, path);
  EXPECT_EQ(elapsed, 0);
  aa2[2][2] = 6;
  aa2[3][3] = 1;
  MemoMarks[4][4][1] = 2;
  MemoMarks[4][4][4] = 9;
  elapsed = 333;
  ASSERT_TRUE(SaveRec(0, viewhooks::Elapsed()));

  // A new run of the program.
  ResetAllState();
  install();
  // Moved away from 333 so that the value checked below must come from the file.
  elapsed = -1;
  headless::QueueFile(path);
  chosenRow = 2;
  OnMonIn3(2);
  ASSERT_EQ(boardproblem, 3);
  EXPECT_EQ(elapsed, 333);
  EXPECT_EQ(aa2[2][2], 6);
  EXPECT_EQ(aa2[3][3], 1);
  EXPECT_EQ(sban[2][2], 0);
  EXPECT_EQ(aa2[1][1], 4);  // the given
  EXPECT_EQ(MemoMarks[4][4][1], 2);
  EXPECT_EQ(MemoMarks[4][4][4], 9);
  EXPECT_EQ(MemoMarks[4][4][2], 0);
  EXPECT_EQ(DigitCounts[6], 1);
  // The select dialog closed without a choice loads nothing new, and the
  // board stays the open collection's.
  chosenRow = -1;
  headless::QueueFile(path);
  OnMonIn3(2);
  EXPECT_EQ(boardproblem, 3);
  // The file was read again without loading a problem, yet the two counters agree, which marks the
  // board as belonging to the open collection.
  EXPECT_EQ(boardgeneration, collgeneration);
}

TEST_F(Progress, DefaultCollectionOpensProblemOneWithoutDialog) {
  std::string cwd = std::filesystem::current_path().string();
  // The default collection is looked up in the working directory. That setting and defaultcoll
  // apply to the whole process, so both are put back before the checks.
  std::filesystem::current_path(s.dir);
  // The default collection is stored scrambled, unlike the plain text files the other tests write.
  safefile::WriteAtomically(s.Path(kDefaultCollection), ScrambleBytes(Collection(2)));
  defaultcoll = 1;
  OnMonIn3(2);
  defaultcoll = 0;
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(headless::FileDialogs().empty());
  EXPECT_EQ(boardproblem, 1);
  EXPECT_EQ(sban[1][1], 2);
  EXPECT_EQ(m_strFilePath, s.Path(kDefaultCollection));
}

TEST_F(Progress, OwnPuzzleResumesItsTail) {
  int elapsed = -1;
  viewhooks::Hooks h;
  h.setElapsed = [&](int v) { elapsed = v; };
  viewhooks::Install(h);
  headless::QueueFile(Data("own_plain.txt"));
  // Mode 3 opens an own puzzle: it becomes a collection of one problem and is loaded without a
  // choice from the list.
  OnMonIn3(3);
  EXPECT_EQ(coll.moncount, 1);
  EXPECT_EQ(boardproblem, 1);
  EXPECT_EQ(elapsed, 95);
  EXPECT_EQ(aa2[3][1], 4);
  EXPECT_EQ(MemoMarks[4][1][1], 1);
  EXPECT_EQ(MemoMarks[4][1][4], 8);
  EXPECT_EQ(coll.recbest[1], kNeverCompleted);
  // A tail value out of range: the message, nothing loaded.
  headless::Install();
  headless::QueueFile(Data("own_badtail.txt"));
  OnMonIn3(3);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgBadTail});
  // The path still names the puzzle opened before, so the refused file has not taken its place.
  EXPECT_EQ(m_strFilePath, Data("own_plain.txt"));
}

}  // namespace

#include "files/writer.h"

namespace {

// An own puzzle saved from a variety board whose 6x6 sub-grid ends the board
// reads back with its progress in place.
TEST_F(Progress, OwnPuzzleOfAVarietyBoardWithASmallSubGrid) {
  // Two sub-grids start at columns 1 and 10 of row 1. The second has 36 values, and its last one,
  // the 6, lands on board cell (15, 6).
  std::string body = "sudokuF   2 pz 001\n1 1 10 1\n";
  for (int i = 0; i < 81; ++i) body += i == 0 ? "1 " : "0 ";
  for (int i = 0; i < 36; ++i) body += i == 35 ? "6 " : "0 ";
  Open(s.Write("v.dat", body));
  Load(1);
  ASSERT_EQ(NX, 15);
  // The collection assumes side 9 for the second sub-grid, 10 + 9 - 1 = 18, while the loaded board
  // ends at 10 + 6 - 1 = 15. The tail has to be written and read with the same width.
  ASSERT_EQ(coll.monnx[1], 18);
  aa2[14][5] = 3;
  // Row 9 lies below the small sub-grid, so this mark sits in the last corner of the 15 by 9
  // extent, where a wrong width would displace it.
  MemoMarks[15][9][4] = 2;
  std::string own, err;
  ASSERT_TRUE(FormatOwnPuzzle(true, 77, &own, &err)) << err;
  std::string path = s.Write("own.txt", own);
  int elapsed = -1;
  viewhooks::Hooks h;
  h.setElapsed = [&](int v) { elapsed = v; };
  viewhooks::Install(h);
  headless::QueueFile(path);
  OnMonIn3(3);
  ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  EXPECT_EQ(elapsed, 77);
  EXPECT_EQ(NX, 15);
  EXPECT_EQ(aa2[14][5], 3);
  EXPECT_EQ(MemoMarks[15][9][4], 2);
  EXPECT_EQ(sban[15][6], 6);
}

}  // namespace

namespace {

// 途中保存 on an own puzzle keeps the state in the own puzzle's file: opened
// again, the puzzle comes back as saved. The file stays an own puzzle, and
// a collection reader takes it as one problem.
TEST_F(Progress, OwnPuzzleSavedStateComesBackWhenOpenedAgain) {
  const std::string path = s.Write("mine.txt", Collection(1));
  int elapsed = -1;
  auto install = [&] {
    viewhooks::Hooks h;
    h.setElapsed = [&](int v) { elapsed = v; };
    h.elapsed = [&] { return elapsed; };
    viewhooks::Install(h);
  };
  install();
  headless::QueueFile(path);
  OnMonIn3(3);
  ASSERT_EQ(boardproblem, 1);
  ASSERT_EQ(sban[1][1], 2);
  aa2[5][4] = 7;
  MemoMarks[6][6][3] = 8;
  movecount = 2;
  ASSERT_TRUE(SaveRec(1, 123));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kMsgProgressSaved});
  EXPECT_EQ(movecount, 0);

  // A new run opens the own puzzle again.
  ResetAllState();
  install();
  headless::QueueFile(path);
  OnMonIn3(3);
  ASSERT_EQ(boardproblem, 1);
  EXPECT_EQ(elapsed, 123);
  EXPECT_EQ(aa2[5][4], 7);
  EXPECT_EQ(MemoMarks[6][6][3], 8);
  EXPECT_EQ(sban[1][1], 2);
  EXPECT_EQ(sban[5][4], 0);  // the entry stays an entry

  // Opened as a collection, the same puzzle resumes from the same progress
  // file; the tail is never taken for givens.
  ResetAllState();
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  EXPECT_EQ(coll.moncount, 1);
  Load(1);
  EXPECT_EQ(sban[1][1], 2);
  EXPECT_EQ(sban[5][4], 0);
  EXPECT_EQ(aa2[5][4], 7);
}

// An own puzzle whose file cannot be written says so; the moves stay unsaved.
TEST_F(Progress, OwnPuzzleSaveThatCannotBeWrittenSaysSo) {
  const std::string dirPath = s.Path("ro");
  std::filesystem::create_directories(dirPath);
  const std::string path = dirPath + "/mine.txt";
  ASSERT_TRUE(safefile::WriteAtomically(path, Collection(1)));
  headless::QueueFile(path);
  OnMonIn3(3);
  ASSERT_EQ(boardproblem, 1);
  std::filesystem::remove_all(dirPath);  // the folder is gone: nothing can be written
  aa2[5][4] = 7;
  movecount = 1;
  headless::Install();
  EXPECT_FALSE(SaveRec(1, 9));
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], kMsgRecWriteError);
  EXPECT_EQ(movecount, 1);
}

}  // namespace

namespace {

// The records of a fixture file, one text each.
std::vector<std::string> RecordsOf(const std::string& name) {
  std::string text;
  EXPECT_TRUE(safefile::ReadAll(Data(name), &text));
  std::vector<std::string> recs;
  size_t at = text.rfind("su", 0) == 0 ? 0 : text.find("\nsu");
  while (at != std::string::npos) {
    if (text[at] == '\n') ++at;
    const size_t next = text.find("\nsu", at);
    recs.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
    at = next;
  }
  return recs;
}

std::string Join(const std::vector<std::string>& recs) {
  std::string s;
  for (const std::string& r : recs) s += r;
  return s;
}

using fixture::PlayState;

// Saves progress on problems 1, 5 and 12 of a collection, changes the
// collection file and opens it again: what was saved for a problem comes
// back exactly where it still belongs there, any other problem starts
// fresh, and the player is told once when a saved state was dropped.
TEST_F(Progress, ChangedCollectionRestoresOnlyWhatWasSaved) {
  const std::vector<std::string> puzzles = RecordsOf("clue17_100.dat");
  const std::vector<std::string> families = RecordsOf("families.dat");
  ASSERT_EQ(puzzles.size(), 100u);
  ASSERT_EQ(families.size(), 24u);
  const std::string big = families[1];  // 16x16
  ASSERT_EQ(big.substr(0, 16), "sudoku 002\n16 16");
  using Change = std::function<void(std::vector<std::string>&)>;
  auto append = [&](std::vector<std::string>& c) {
    c.push_back(big);
    c.push_back(families[4]);  // a killer
    for (int i = 60; i < 66; ++i) c.push_back(puzzles[static_cast<size_t>(i)]);
  };
  struct Case {
    const char* name;
    Change change;
    std::vector<int> back, fresh;
  };
  const Case cases[] = {
      {"problems appended", append, {1, 5, 12}, {}},
      {"problem 1 replaced by a 16x16", [&](auto& c) { c[0] = big; }, {5, 12}, {1}},
      {"problem 1 replaced by a 16x16 and problems appended", [&](auto& c) { c[0] = big; append(c); }, {5, 12}, {1}},
      {"problem 5 replaced by another 9x9", [&](auto& c) { c[4] = puzzles[40]; }, {1, 12}, {5}},
      {"problem 12 removed", [&](auto& c) { c.erase(c.begin() + 11); }, {1, 5}, {12}},
      {"the last two problems removed", [&](auto& c) { c.resize(12); }, {1, 5, 12}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllState();
    Scratch dir;
    std::vector<std::string> recs(puzzles.begin(), puzzles.begin() + 14);
    const std::string path = dir.Write("c.dat", Join(recs));
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    std::map<int, std::vector<int>> saved;
    std::map<int, std::pair<std::string, std::string>> texts;
    for (int p : {1, 5, 12}) {
      Load(p);
      int n = 0;
      for (int y = 1; y <= NY; ++y)
        for (int x = 1; x <= NX; ++x)
          if (sban[x][y] == 0 && n++ % 7 == 0) {
            aa2[x][y] = 1 + (x + y + p) % 9;
            MemoMarks[x][y][1 + n % 4] = 1 + (x * y) % 9;
          }
      saved[p] = PlayState();
      ASSERT_TRUE(SaveRec(0, 100 * p));
      texts[p] = {coll.reccells[p], coll.recmemos[p]};
    }
    c.change(recs);
    ASSERT_TRUE(safefile::WriteAtomically(path, Join(recs)));

    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round == 1 ? "opened after the change" : "opened again after a save");
      ResetAllState();
      ASSERT_TRUE(ReadCollectionFile(path, false, 2));
      const bool told = round == 1 && !c.fresh.empty();
      EXPECT_EQ(MessageTexts(), told ? std::vector<std::string>{kMsgProgressMismatch} : std::vector<std::string>{});
      for (int p = 1; p <= coll.moncount; ++p) {
        const bool back = std::find(c.back.begin(), c.back.end(), p) != c.back.end();
        EXPECT_EQ(coll.recelapsed[p], back ? 100 * p : 0) << "problem " << p;
      }
      for (int p : c.back) {
        EXPECT_EQ(coll.reccells[p], texts[p].first) << "problem " << p;
        EXPECT_EQ(coll.recmemos[p], texts[p].second) << "problem " << p;
        Load(p);
        EXPECT_EQ(PlayState(), saved[p]) << "problem " << p;
      }
      for (int p : c.fresh) {
        Load(p);
        for (int y = 1; y <= NY; ++y)
          for (int x = 1; x <= NX; ++x) ASSERT_EQ(aa2[x][y], sban[x][y]) << "problem " << p;
      }
      // A save writes today's layout: nothing is dropped when it is read again.
      Load(c.back.front());
      ASSERT_TRUE(SaveRec(0, 100 * c.back.front()));
    }
  }
}

// Times the clock and the best-time list cannot show are brought into their
// range; characters outside the cell codec read as empty cells and slots,
// and the rest of the file is read as saved.
TEST_F(Progress, OutOfRangeTimesAndStrayCharacters) {
  struct Case {
    int best, elapsed;
    int wantBest, wantElapsed;
    const char* line;  // the select-list time of problem 2
  };
  const Case cases[] = {
      {2147483000, 2147483000, kLongestTime, kLongestTime, "99:59:59"},
      {400000, 360000, kLongestTime, kLongestTime, "99:59:59"},
      {-7, -7, kNeverCompleted, 0, nullptr},
      {kNeverCompleted, kLongestTime, kNeverCompleted, kLongestTime, nullptr},
      {356400, 1, 356400, 1, "99:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    ResetAllState();
    Scratch dir;
    const std::string path = dir.Write("c.dat", Collection(3));
    ProgressImage img;
    for (int p = 0; p <= MONDAINZ; ++p) img.reclen[p] = p <= 3 ? 81 : 0;
    ClearProgressImage(&img);
    std::strcpy(img.recdate[2], "2007/03/05 14:20");
    img.recbest[2] = c.best;
    img.recelapsed[2] = c.elapsed;
    img.reccells[2] = "3\xff" "Z5" + std::string(77, '0');
    img.recmemos[2] = std::string("\x01\x80" "7q", 4) + std::string(320, '0');
    img.recelapsed[3] = 44;
    img.reccells[3] = "46" + std::string(79, '0');
    img.recmemos[3] = "0009" + std::string(320, '0');
    ASSERT_TRUE(WriteProgressFile(ProgressPath(path), img));
    int clock = -1;
    viewhooks::Hooks h;
    h.setElapsed = [&](int v) { clock = v; };
    viewhooks::Install(h);
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    EXPECT_TRUE(headless::Messages().empty());
    EXPECT_EQ(coll.recbest[2], c.wantBest);
    EXPECT_EQ(coll.recelapsed[2], c.wantElapsed);
    if (c.line) EXPECT_EQ(coll.monlist[2], std::string("  2   9 x  9 2007/03/05 14:20  ") + c.line);
    else EXPECT_EQ(coll.monlist[2], "  2   9 x  9");
    Load(2);
    EXPECT_EQ(clock, c.wantElapsed);
    if (c.wantElapsed > 0) {
      EXPECT_EQ(aa2[2][1], 0);
      EXPECT_EQ(aa2[3][1], 0);
      EXPECT_EQ(aa2[4][1], 5);
      EXPECT_EQ(MemoMarks[1][1][1], 0);
      EXPECT_EQ(MemoMarks[1][1][2], 0);
      EXPECT_EQ(MemoMarks[1][1][3], 7);
      EXPECT_EQ(MemoMarks[1][1][4], 0);
    }
    Load(3);
    EXPECT_EQ(clock, 44);
    EXPECT_EQ(aa2[2][1], 6);
    EXPECT_EQ(MemoMarks[1][1][4], 9);
  }
}

}  // namespace

namespace {

// Every record family: a state saved on each problem is taken as its
// problem's when the collection is opened again, problems appended or not.
TEST_F(Progress, SavedStatesOfEveryFamilyComeBack) {
  for (const char* name : {"families.dat", "compounds.dat", "shapes.dat"}) {
    SCOPED_TRACE(name);
    ResetAllState();
    Scratch dir;
    std::string text;
    ASSERT_TRUE(safefile::ReadAll(Data(name), &text));
    const std::string path = dir.Write("c.dat", text);
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    const int count = coll.moncount;
    std::map<int, std::vector<int>> saved;
    for (int p = 1; p <= count; ++p) {
      Load(p);
      int n = 0;
      for (int y = 1; y <= NY; ++y)
        for (int x = 1; x <= NX; ++x)
          if (sban[x][y] == 0 && n++ % 3 == 0) {
            aa2[x][y] = 1 + (x + 2 * y) % paletten;
            MemoMarks[x][y][1 + n % 4] = 1 + (x * y) % paletten;
          }
      saved[p] = PlayState();
      ASSERT_TRUE(SaveRec(0, 10 + p)) << "problem " << p;
    }
    for (const bool appended : {false, true}) {
      SCOPED_TRACE(appended ? "problems appended" : "as saved");
      if (appended) {
        ASSERT_TRUE(safefile::WriteAtomically(path, text + RecordsOf("families.dat")[1]));
      }
      ResetAllState();
      ASSERT_TRUE(ReadCollectionFile(path, false, 2));
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
      for (int p = 1; p <= count; ++p) {
        EXPECT_EQ(coll.recelapsed[p], 10 + p) << "problem " << p;
        Load(p);
        EXPECT_EQ(PlayState(), saved[p]) << "problem " << p;
      }
    }
  }
}

}  // namespace
namespace {

// What a saved block is checked against is the board the loader makes of
// the problem: its cells, and its givens where they stand on it.
TEST_F(Progress, BlockChecksAreTheLoadedBoards) {
  for (const char* name : {"families.dat", "compounds.dat", "shapes.dat"}) {
    ResetAllState();
    std::string text;
    ASSERT_TRUE(safefile::ReadAll(Data(name), &text));
    ParsedCollection pc;
    std::string err;
    ASSERT_TRUE(ParseCollectionText(textio::NormalizeText(text), false, &pc, &err)) << err;
    ASSERT_TRUE(ReadCollectionFile(Data(name), false, 2));
    for (int p = 1; p <= coll.moncount; ++p) {
      SCOPED_TRACE(std::string(name) + " problem " + std::to_string(p));
      const BlockCheck c = BlockCheckOf(pc.records[static_cast<size_t>(p - 1)]);
      Load(p);
      ASSERT_EQ(c.cells, NX * NY);
      EXPECT_GE(c.range, paletten);
      for (int y = 1; y <= NY; ++y)
        for (int x = 1; x <= NX; ++x)
          ASSERT_EQ(c.givens[static_cast<size_t>((y - 1) * NX + (x - 1))], vflags.groupc >= 2 ? 0 : std::max(sban[x][y], 0))
              << x << "," << y;
    }
  }
}

}  // namespace
