/*
 * Checks what follows when a puzzle is solved: the best time, date and list line kept for the
 * problem, the progress file, the completion log and the dialog's picture, and also the best-five
 * table and the record viewer. The state under test is mostly global (coll, the board arrays,
 * EditionMode), so the fixture resets it before each test and then sets up a small collection.
 * Tests set a few globals, call a view handler such as OnPuzzleCompleted, and read back the
 * globals, the files in a temporary directory and the messages and dialogs the headless platform
 * recorded. Answers to modal dialogs have to be queued before the handler that opens them runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/completion.h"
#include "app/dialogs_play.h"
#include "app/view.h"
#include "files/collection.h"
#include "files/progress.h"
#include "platform/headless/headless.h"
#include "platform/edition.h"
#include "platform/profile.h"
#include "play_support.h"

namespace fs = std::filesystem;

namespace {


// Binary mode keeps the bytes and line ends as they are on disk. A file that cannot be opened
// gives an empty string, which the unwritable case below relies on.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the value from the highest byte down: 78 00 00 00 in hex gives 120. The unsigned char
// cast stops bytes from 0x80 up from being sign-extended, and at() throws on a short file instead
// of reading past its end.
int LittleEndianAt(const std::string& bytes, size_t off) {
  unsigned v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes.at(off + i));
  return static_cast<int>(v);
}

TEST(CompletionTexts, TimeTexts) {
  EXPECT_EQ(CompletionTimeText(0), "00:00:00");
  EXPECT_EQ(CompletionTimeText(59), "00:00:59");
  EXPECT_EQ(CompletionTimeText(3599), "00:59:59");
  EXPECT_EQ(CompletionTimeText(3600), "01:00:00");
  // 356400 is 99 * 3600, the time a list line carries once the answer has been shown.
  EXPECT_EQ(CompletionTimeText(356400), "99:00:00");
  EXPECT_EQ(CompletionTimeText(3 * 3600 + 25 * 60 + 7), "03:25:07");
}

TEST(CompletionTexts, DateText) {
  std::tm tm{};
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 1;
  tm.tm_mday = 9;
  tm.tm_hour = 7;
  tm.tm_min = 5;
  // With -1 mktime works out daylight saving itself. A fixed 0 could move the hour where summer
  // time is in force on that date. The month counts from 0, so 1 is February.
  tm.tm_isdst = -1;
  EXPECT_EQ(CompletionDateText(std::mktime(&tm)), "2024/02/09 07:05");
}

// Times are minutes and seconds here, not hours: 61 gives 1:01 and 5999 gives 99:59. Minutes are
// right-aligned in two columns, and the name follows after two blanks, even when it is empty.
TEST(CompletionTexts, RankLines) {
  EXPECT_EQ(RankLine(1, 61, "  ----------"), "第1位  1:01    ----------");
  EXPECT_EQ(RankLine(2, 5999, "abc"), "第2位 99:59  abc");
  EXPECT_EQ(RankLine(3, 600, "x"), "第3位 10:00  x");
  EXPECT_EQ(RankLine(5, 75, ""), "第5位  1:15  ");
}

// A collection of three 9x9 problems whose second one is on the board.
class CompletionFlow : public ::testing::Test {
 protected:
  // The resets come first because they would wipe the values set below them.
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetCollection();
    EditionMode = 1;
    coll.moncount = 3;
    coll.path = dir.Path("c.dat");
    for (int p = 1; p <= 3; ++p) {
      coll.montype[p] = 0;
      coll.monw[p] = coll.monh[p] = coll.monnx[p] = coll.monny[p] = 9;
      // One character of saved cell text for each of the 9 * 9 cells, which places problem 2's
      // text 81 bytes after problem 1's.
      coll.reclen[p] = 81;
    }
    collopen = 1;
    mondain = 2;
    // Equal generations mark the board as taken from the open collection; the table test sets -1
    // to break that link.
    boardgeneration = collgeneration;
    boardproblem = 2;
    NN = NX = NY = 9;
    view.SetHost(&host);
    view.OnCreate();
  }
  // EditionMode is global and some tests set it to 0, so it is put back for whichever test runs
  // next.
  void TearDown() override { EditionMode = 1; }

  // Members are destroyed in reverse order, so the view goes first, while the host it points to
  // and the temporary directory still exist.
  play::InTempDir dir;
  play::RecordingHost host;
  CVorlanView view;
};

// A time is stored when it is strictly below the stored one; equal or slower changes nothing. If
// the answer was shown, kAnswerShownTime stands in for the elapsed time, so it can fill an empty
// record but not replace 300. Nothing is stored unless a collection is open and the board belongs
// to it.
TEST_F(CompletionFlow, BestTimesTable) {
  struct Case {
    const char* name;
    int stored;
    int elapsed;
    int shown;
    bool belongs;
    int collOpen;
    // expected
    int best;
    bool dated;
    // 2 is the record picture, expected when a real best is beaten and saved. A first completion,
    // a time replacing the answer mark, or a failed write gives 1.
    int picture;
    bool unwritable = false;  // the progress file cannot be written
  } cases[] = {
      {.name = "first completion",
       .stored = kNeverCompletedTime, .elapsed = 120, .shown = 0, .belongs = true, .collOpen = 1,
       .best = 120, .dated = true, .picture = 1},
      {.name = "beats a real best",
       .stored = 300, .elapsed = 200, .shown = 0, .belongs = true, .collOpen = 1,
       .best = 200, .dated = true, .picture = 2},
      {.name = "equal time is no record",
       .stored = 300, .elapsed = 300, .shown = 0, .belongs = true, .collOpen = 1,
       .best = 300, .dated = false, .picture = 1},
      {.name = "slower is no record",
       .stored = 300, .elapsed = 400, .shown = 0, .belongs = true, .collOpen = 1,
       .best = 300, .dated = false, .picture = 1},
      {.name = "answer shown on a first completion",
       .stored = kNeverCompletedTime, .elapsed = 200, .shown = 1, .belongs = true, .collOpen = 1,
       .best = kAnswerShownTime, .dated = true, .picture = 1},
      {.name = "answer shown never replaces a real best",
       .stored = 300, .elapsed = 200, .shown = 1, .belongs = true, .collOpen = 1,
       .best = 300, .dated = false, .picture = 1},
      {.name = "a real time replaces the answer mark",
       .stored = kAnswerShownTime, .elapsed = 200, .shown = 0, .belongs = true, .collOpen = 1,
       .best = 200, .dated = true, .picture = 1},
      {.name = "no collection open",
       .stored = kNeverCompletedTime, .elapsed = 120, .shown = 0, .belongs = true, .collOpen = 0,
       .best = kNeverCompletedTime, .dated = false, .picture = 1},
      {.name = "board not from the collection",
       .stored = kNeverCompletedTime, .elapsed = 120, .shown = 0, .belongs = false, .collOpen = 1,
       .best = kNeverCompletedTime, .dated = false, .picture = 1},
      {.name = "beats a real best but the write fails",
       .stored = 300, .elapsed = 200, .shown = 0, .belongs = true, .collOpen = 1,
       .best = 200, .dated = true, .picture = 1, .unwritable = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coll.recbest[2] = c.stored;
    // A zeroed date lets its first byte tell whether this completion wrote one; "old" does the
    // same for the list line.
    std::memset(coll.recdate[2], 0, kDateBytes);
    coll.monlist[2] = "old";
    collopen = c.collOpen;
    boardgeneration = c.belongs ? collgeneration : -1;
    answershown = c.shown;
    view.m_nElapsed = c.elapsed;
    // The directory "gone" is not created, so the progress file beside that path cannot be opened
    // for writing.
    coll.path = c.unwritable ? dir.Path("gone/c.dat") : dir.Path("c.dat");
    // Removes the file left by the row before, so what is read later can come from this row alone.
    // A missing file is no error to fs::remove.
    fs::remove(dir.Path("c.dat.rec"));
    // Messages pile up over the rows, so the earlier count is the index of the first one this
    // completion adds.
    const size_t before = headless::Messages().size();
    view.OnPuzzleCompleted();
    if (c.unwritable) {
      ASSERT_GT(headless::Messages().size(), before);
      EXPECT_EQ(headless::Messages()[before].text, "rec write error");
    }
    EXPECT_EQ(coll.recbest[2], c.best);
    EXPECT_EQ(picturekind, c.picture);
    EXPECT_EQ(coll.recdate[2][0] != 0, c.dated);
    if (c.dated) {
      const std::string date = coll.recdate[2];
      EXPECT_EQ(date.size(), 16u);
      char line[96];
      std::snprintf(line, sizeof line, "  2   9 x  9 %s  %s", date.c_str(), CompletionTimeText(c.best).c_str());
      EXPECT_EQ(coll.monlist[2], line);
      // The progress file holds the new best time (none was written when it could not be).
      const std::string bytes = ReadBytes(dir.Path("c.dat.rec"));
      // The bytes come from the usual path, cleared above, so an empty string shows that the
      // failed write did not land there instead. The best time and list line in memory are updated
      // all the same.
      if (c.unwritable) {
        EXPECT_TRUE(bytes.empty());
      } else {
        // Cell text starts at 2800, so this size covers the fixed offsets read next.
        ASSERT_GE(bytes.size(), 2800u);
        // Best times start at 2000 with four bytes each, counted from problem 1, so problem 2 is
        // at 2004. Its date text is at 20.
        EXPECT_EQ(LittleEndianAt(bytes, 2000 + 4 * 1), c.best);
        EXPECT_EQ(bytes.substr(20, 16), date);
      }
    } else {
      EXPECT_EQ(coll.monlist[2], "old");
    }
    // The completion dialog shows either way.
    ASSERT_NE(pCompletionDlg, nullptr);
    EXPECT_TRUE(pCompletionDlg->IsShowing());
    // Closed again so that the next row proves the dialog was opened anew.
    pCompletionDlg->OnCancel();
    EXPECT_FALSE(pCompletionDlg->IsShowing());
  }
  // Problem 1 was not on the board, so its list line must still be empty after all rows.
  EXPECT_EQ(coll.monlist[1], "");
}

TEST_F(CompletionFlow, ShownAnswerListLineReads99Hours) {
  coll.recbest[2] = kNeverCompletedTime;
  answershown = 1;
  // The 50 seconds must not show up: the shown answer overrides them with the 99-hour mark.
  view.m_nElapsed = 50;
  view.OnPuzzleCompleted();
  EXPECT_NE(coll.monlist[2].find("  99:00:00"), std::string::npos) << coll.monlist[2];
}

TEST_F(CompletionFlow, CompletionSavesTheProblemState) {
  coll.recbest[2] = kNeverCompletedTime;
  aa2[1][1] = 4;
  MemoMarks[2][1][3] = 6;
  view.m_nElapsed = 95;
  movecount = 7;
  view.OnPuzzleCompleted();
  EXPECT_EQ(coll.recelapsed[2], 95);
  EXPECT_EQ(coll.reccells[2][0], '4');
  // Memos take four characters per cell. Mark 3 of the second cell is therefore at (2 - 1) * 4 +
  // (3 - 1) = 6.
  EXPECT_EQ(coll.recmemos[2][4 + 2], '6');
  EXPECT_EQ(movecount, 0);
  const std::string bytes = ReadBytes(dir.Path("c.dat.rec"));
  // Elapsed times have their own four-byte table from 2400, apart from the best times at 2000.
  EXPECT_EQ(LittleEndianAt(bytes, 2400 + 4), 95);
  EXPECT_EQ(bytes[2800 + 81], '4');  // problem 2's cell text follows problem 1's
}

TEST_F(CompletionFlow, DeveloperEditionLogsTheCompletion) {
  EditionMode = 0;
  doctitle = "/tmp/c.dat( No.= 2 / 3 )";
  coll.recbest[2] = kNeverCompletedTime;
  view.m_nElapsed = 3725;
  view.OnPuzzleCompleted();
  view.m_nElapsed = 61;
  view.OnPuzzleCompleted();
  std::string log = ReadBytes(dir.Path(kCompletionLog));
  const auto first = log.find('\n');
  ASSERT_NE(first, std::string::npos);
  const std::string line = log.substr(0, first);
  // The first 16 characters are the date and time of the run, which the test cannot know, so they
  // are skipped. 3725 seconds is 1 h 2 min 5 s.
  EXPECT_EQ(line.substr(16), "  /tmp/c.dat( No.= 2 / 3 ) Time=01:02:05");
  // Compares through to the end of the file, so the second completion was appended and exactly two
  // lines exist.
  EXPECT_EQ(log.substr(first + 1).substr(16), "  /tmp/c.dat( No.= 2 / 3 ) Time=00:01:01\n");
  EXPECT_EQ(coll.recbest[2], 61);
  // 61 beats the 3725 stored by the first completion, hence the record picture.
  EXPECT_EQ(picturekind, 2);
}

TEST_F(CompletionFlow, ShortTitleIsPaddedInTheLog) {
  EditionMode = 0;
  doctitle = "a";
  view.m_nElapsed = 5;
  view.OnPuzzleCompleted();
  const std::string log = ReadBytes(dir.Path(kCompletionLog));
  // A short title is filled up with blanks before "Time=", while the longer title in the test
  // above is written whole.
  EXPECT_EQ(log.substr(16), "  a            Time=00:00:05\n");
}

TEST_F(CompletionFlow, UnwritableLogIsReportedAndTheBestTimeStillStored) {
  EditionMode = 0;
  fs::create_directory(dir.Path(kCompletionLog));  // cannot be opened for appending
  coll.recbest[2] = kNeverCompletedTime;
  view.m_nElapsed = 42;
  view.OnPuzzleCompleted();
  bool reported = false;
  // Searches all messages, so the test does not depend on the order in which they are reported.
  for (const auto& m : headless::Messages()) reported = reported || m.text == "can not open the File";
  EXPECT_TRUE(reported);
  EXPECT_EQ(coll.recbest[2], 42);
}

TEST_F(CompletionFlow, PublicEditionWritesNoLog) {
  view.m_nElapsed = 42;
  view.OnPuzzleCompleted();
  EXPECT_FALSE(fs::exists(dir.Path(kCompletionLog)));
  // The test sets no best time itself, so it relies on ResetCollection leaving one that 42 seconds
  // beats.
  EXPECT_EQ(coll.recbest[2], 42);
}

TEST_F(CompletionFlow, DialogPaintsThePictureOfItsKind) {
  // Records fills and images, in drawing order, and ignores the other calls. Images are kept by
  // address, so the test can tell which of the view's pictures was drawn.
  struct Probe : ui::Canvas {
    std::vector<ui::Color> fills;
    std::vector<std::pair<const ui::Image*, ui::Rect>> images;
    void Fill(const ui::Rect&, ui::Color c) override { fills.push_back(c); }
    void Rectangle(const ui::Rect&) override {}
    void Ellipse(const ui::Rect&) override {}
    void Polygon(const std::vector<ui::Point>&) override {}
    void DrawText(const std::string&, const ui::Rect&, unsigned) override {}
    void DrawImage(const ui::Image& img, const ui::Rect& dst, const ui::Rect&) override { images.push_back({&img, dst}); }
    void DoLine(ui::Point, ui::Point) override {}
  };
  ASSERT_NE(pCompletionDlg, nullptr);
  ASSERT_EQ(view.m_imgCompletion[1].width(), 231);
  // The record picture: a green field, the picture centred across, a third down.
  picturekind = 2;
  Probe record;
  pCompletionDlg->Paint(record, ui::Size{300, 200});
  ASSERT_EQ(record.fills.size(), 1u);
  EXPECT_EQ(record.fills[0], ui::Rgb(13, 207, 13));
  ASSERT_EQ(record.images.size(), 1u);
  EXPECT_EQ(record.images[0].first, &view.m_imgCompletion[1]);
  // Left is (300 - 231) / 2 = 34, rounded down, and top is (200 - 107) / 3 = 31.
  EXPECT_EQ(record.images[0].second, (ui::Rect{34, 31, 34 + 231, 31 + 107}));
  // The completion picture: tiles over the whole area, then the picture.
  picturekind = 1;
  Probe done;
  pCompletionDlg->Paint(done, ui::Size{300, 200});
  EXPECT_TRUE(done.fills.empty());
  // Four columns by three rows of 128-pixel tiles, more than the 300 x 200 area needs, plus the
  // picture. The size is asserted first because element 11 is read below.
  ASSERT_EQ(done.images.size(), 4u * 3u + 1u);
  EXPECT_EQ(done.images[0].first, &view.m_imgTile);
  EXPECT_EQ(done.images[0].second.left, 0);
  EXPECT_EQ(done.images[11].second, (ui::Rect{384, 256, 512, 384}));
  // The picture has to come last, or the tiles would cover it.
  EXPECT_EQ(done.images.back().first, &view.m_imgCompletion[0]);
}

// The best-five table in the profile.
TEST(BestFive, LoadsDefaultsAndClears) {
  headless::Install();
  play::ResetPlay();
  CVorlanView view;
  // Nothing is stored in the profile yet, so this load yields the defaults: 5999 seconds, shown as
  // 99:59, and a name of dashes.
  view.LoadBestScores();
  EXPECT_EQ(view.m_nRankTime[0], 5999);
  EXPECT_EQ(view.m_strRankName[4], "  ----------");
  // Profile keys count from 1 but the view's arrays from 0, so RankTime2 lands in m_nRankTime[1].
  // The view keeps its own copy, hence the second load.
  ui::WriteProfileInt(" Best5", "RankTime2", 75);
  ui::WriteProfileString(" Best5", "RankName2", "taro");
  view.LoadBestScores();
  EXPECT_EQ(view.m_nRankTime[1], 75);
  EXPECT_EQ(view.m_strRankName[1], "taro");

  // Shown and left with OK: the lines as the table holds them, nothing cleared.
  headless::QueueDialog({nullptr, ui::kIdOk});
  view.OnShowScores();
  ASSERT_FALSE(headless::Dialogs().empty());
  const auto& shown = headless::Dialogs().back();
  EXPECT_EQ(shown.caption, "ハイスコア");
  EXPECT_EQ(shown.texts.at(1001), "第1位 99:59    ----------");
  EXPECT_EQ(shown.texts.at(1002), "第2位  1:15  taro");
  EXPECT_EQ(ui::GetProfileInt(" Best5", "RankTime2", 0), 75);

  // Cleared, then closed by the close box (Cancel): all five reset and stored.
  headless::QueueDialog({[](ui::Dialog& d) {
                           d.ClickButton(1000);
                           EXPECT_EQ(d.Text(1003), "第3位 99:59   ----------");
                         },
                         ui::kIdCancel});
  view.OnShowScores();
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(ui::GetProfileInt(" Best5", "RankTime" + std::to_string(i), 0), 5999);
    // The dash texts are not interchangeable: the stored cleared name has one dash more than the
    // default, and the cleared line in the dialog one blank fewer. The comparisons are exact.
    EXPECT_EQ(ui::GetProfileString(" Best5", "RankName" + std::to_string(i), ""), "  -----------");
  }
  EXPECT_EQ(view.m_strRankName[1], "  -----------");
  // The section keeps its leading space.
  EXPECT_EQ(headless::Profile().count(" Best5"), 1u);
  EXPECT_EQ(headless::Profile().count("Best5"), 0u);
}

// The completion-record viewer.
std::vector<std::string> Lines(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
  return v;
}

// A page holds 42 lines, so 43 lines need two pages and 85 (2 * 42 + 1) need three, while no lines
// give no page at all. The heading ends in a bare line feed, each record line in CR LF.
TEST(RecordViewer, Pages) {
  EXPECT_TRUE(CompletionRecordPages(Lines(0)).empty());
  auto one = CompletionRecordPages(Lines(42));
  ASSERT_EQ(one.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a starts-with check.
  EXPECT_EQ(one[0].rfind("完成記録 No.1\nline 1\r\nline 2\r\n", 0), 0u);
  EXPECT_NE(one[0].find("line 42\r\n"), std::string::npos);
  auto two = CompletionRecordPages(Lines(43));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1], "完成記録 No.2\nline 43\r\n");
  EXPECT_EQ(CompletionRecordPages(Lines(85)).size(), 3u);
}

TEST(RecordViewer, LongAndCp932LinesAreWholeAndReadable) {
  // Far longer than an ordinary record line, to show that none of it is cut off.
  const std::string longLine(300, 'x');
  const std::string sjis = "\x8a\xae\x90\xac";  // 完成 in CP932
  auto pages = CompletionRecordPages({longLine, sjis});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find(longLine + "\r\n"), std::string::npos);
  EXPECT_NE(pages[0].find("完成\r\n"), std::string::npos);
}

// Goes through a missing file, an empty one and one with 90 records; the first two give different
// messages.
TEST(RecordViewer, ShowsPagesUntilCancel) {
  play::InTempDir dir;
  headless::Install();
  play::ResetPlay();
  CVorlanView view;
  view.OnShowCompletionRecords();
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "can not open the File! File neme=rec.dat");
  { std::ofstream(dir.Path("rec.dat")) << ""; }
  view.OnShowCompletionRecords();
  EXPECT_EQ(headless::Messages().back().text, "見つかりませんでした。");
  {
    // The stream is closed at the end of this block, which flushes the records before the viewer
    // reads them.
    std::ofstream out(dir.Path("rec.dat"), std::ios::binary);
    for (int i = 1; i <= 90; ++i) out << "2024/01/01 10:00  c.dat Time=00:01:0" << (i % 10) << "\r\n";
  }
  // Installing again drops the two earlier messages, so the count below covers this run alone.
  headless::Install();
  headless::QueueAnswer(ui::Answer::Ok);
  // 90 lines make three pages. OK on the first brings up the second, and Cancel there ends the
  // run, so two messages are expected and not three.
  headless::QueueAnswer(ui::Answer::Cancel);
  view.OnShowCompletionRecords();
  ASSERT_EQ(headless::Messages().size(), 2u);
  EXPECT_EQ(headless::Messages()[0].buttons, ui::Buttons::OkCancel);
  EXPECT_EQ(headless::Messages()[1].text.rfind("完成記録 No.2\n", 0), 0u);
  // The file's lines end in CR LF and the pages add their own, so a carriage return kept from the
  // file would show up doubled.
  EXPECT_EQ(headless::Messages()[1].text.find('\r' + std::string("\r")), std::string::npos);
}

}  // namespace

namespace {

// The running clock stops at the longest time the best-time list can show
// (it never overflows), and a completion at that time is listed as it.
TEST_F(CompletionFlow, ClockStopsAtTheLongestTimeTheListShows) {
  firsttick = 1;
  view.m_bRunning = true;
  view.m_nElapsed = kLongestTime - 1;
  // The first tick reaches the limit and the other two must leave it there.
  for (int i = 0; i < 3; ++i) view.OnTimer(1);
  EXPECT_EQ(view.m_nElapsed, kLongestTime);
  // The pane counts minutes and seconds: 5999 * 60 + 59 = 359999 seconds, which the list writes as
  // 99:59:59.
  EXPECT_EQ(host.pane[1], "5999:59");
  coll.recbest[2] = kNeverCompletedTime;
  view.OnPuzzleCompleted();
  // The limit lies above the 356400 of the answer mark, yet on a first completion it is stored as
  // it is.
  EXPECT_EQ(coll.recbest[2], kLongestTime);
  EXPECT_NE(coll.monlist[2].find("  99:59:59"), std::string::npos) << coll.monlist[2];
  EXPECT_EQ(coll.recelapsed[2], kLongestTime);
}

}  // namespace
