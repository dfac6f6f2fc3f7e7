#include "files/killer_convert.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/reader.h"
#include "files_support.h"
#include "platform/textio.h"

namespace {

using filestest::FilesTest;

std::string Fixture() {
  std::string text;
  EXPECT_TRUE(textio::ReadTextFile(std::string(VORLAN_TEST_DATA) + "/checks/outside_killer.dat", &text));
  return text;
}

std::vector<std::string> Lines(const std::string& text) { return textio::SplitLines(text); }

// The cage numbers and solutions of the fixture's 9 x 9 records, read
// independently of the converter: after each "9 9" line, 9 rows of cage
// totals, 9 of cage numbers, 9 of the solution.
struct OutsideRecord {
  std::vector<int> totals, cages, solution;
};
std::vector<OutsideRecord> NineByNine(const std::string& text) {
  std::vector<OutsideRecord> out;
  std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "9 9") continue;
    OutsideRecord r;
    for (std::vector<int>* g : {&r.totals, &r.cages, &r.solution})
      for (int row = 0; row < 9; ++row) {
        std::istringstream in(lines[++i]);
        for (int v, c = 0; c < 9 && in >> v; ++c) g->push_back(v);
      }
    out.push_back(r);
  }
  return out;
}

TEST_F(FilesTest, OutsideKillerBecomesAKillerCollectionAndItsAnswers) {
  const std::string text = Fixture();
  KillerConversion conv;
  std::string error;
  ASSERT_TRUE(ConvertOutsideKillerText(text, &conv, &error)) << error;
  EXPECT_EQ(conv.converted, 2);

  const std::vector<std::string> p = Lines(conv.problems);
  ASSERT_EQ(p.size(), 2u * (2 + 27));
  EXPECT_EQ(p[0], "sudokuk 001 solo");
  EXPECT_EQ(p[1], " 9  9");
  EXPECT_EQ(p[2], "11  8 13 14  0 14 15  7  7");
  // Walls below row 1: cages 1 2 3 4 4 5 6 7 8 over 1 2 3 9 4 5 6 7 8.
  EXPECT_EQ(p[11], "0 0 0 1 0 0 0 0 0");
  EXPECT_EQ(p[19], "0 0 0 0 0 0 0 0 0");  // the last row has no wall below
  // Walls to the right of row 1: cages 1 2 3 4 4 5 6 7 8.
  EXPECT_EQ(p[20], "1 1 1 0 1 1 1 1 0");
  // The 6 x 6 record is read over: the next record is the third title.
  EXPECT_EQ(p[29], "sudokuk 003 solo");

  const std::vector<std::string> a = Lines(conv.answers);
  ASSERT_EQ(a.size(), 2u * (2 + 9));
  EXPECT_EQ(a[0], "sudokuk 001");
  EXPECT_EQ(a[1], "9 9");
  EXPECT_EQ(a[2], "8 6 9 3 4 5 7 2 1");
  EXPECT_EQ(a[11], "sudokuk 002");  // numbered as if the 6 x 6 record were absent
}

TEST_F(FilesTest, ConvertedWallsSeparateExactlyTheCages) {
  const std::string text = Fixture();
  KillerConversion conv;
  std::string error;
  ASSERT_TRUE(ConvertOutsideKillerText(text, &conv, &error)) << error;
  ParsedCollection pc;
  ASSERT_TRUE(ParseCollectionText(conv.problems, false, &pc, &error)) << error;
  const std::vector<OutsideRecord> outside = NineByNine(text);
  ASSERT_EQ(pc.records.size(), outside.size());
  for (size_t r = 0; r < outside.size(); ++r) {
    const ParsedRecord& rec = pc.records[r];
    const OutsideRecord& o = outside[r];
    EXPECT_EQ(rec.type, kTypeKiller);
    EXPECT_EQ(rec.ban, o.totals);
    auto cage = [&](int x, int y) { return o.cages[static_cast<size_t>((y - 1) * 9 + (x - 1))]; };
    ASSERT_EQ(rec.grid1.size(), 81u);
    ASSERT_EQ(rec.grid2.size(), 81u);
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const size_t at = static_cast<size_t>((y - 1) * 9 + (x - 1));
        // The reader closes the board's outer edges itself.
        EXPECT_EQ(rec.grid1[at], y == 9 || cage(x, y) != cage(x, y + 1)) << r << " below " << x << "," << y;
        EXPECT_EQ(rec.grid2[at], x == 9 || cage(x, y) != cage(x + 1, y)) << r << " right " << x << "," << y;
      }
  }
  // The answers read back as the program reads an answer file.
  std::vector<std::vector<int>> answers;
  ASSERT_TRUE(ParseAnswerText(conv.answers, false, &answers, &error)) << error;
  ASSERT_EQ(answers.size(), outside.size());
  for (size_t r = 0; r < outside.size(); ++r) EXPECT_EQ(answers[r], outside[r].solution);
}

TEST_F(FilesTest, ConverterTakesLineEndsAndLayoutAsTheyCome) {
  // CR LF line ends, a record's numbers spread over lines differently, a
  // skipped blank-led line and a size line of one number (the last height).
  std::string crlf;
  for (char c : Fixture()) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  KillerConversion a, b;
  std::string error;
  ASSERT_TRUE(ConvertOutsideKillerText(textio::NormalizeText(crlf), &a, &error)) << error;
  ASSERT_TRUE(ConvertOutsideKillerText(textio::NormalizeText(Fixture()), &b, &error)) << error;
  EXPECT_EQ(a.problems, b.problems);
  EXPECT_EQ(a.answers, b.answers);

  // The grids of the first record (fixture lines 3..29) on one line.
  const std::vector<std::string> lines = Lines(Fixture());
  ASSERT_GT(lines.size(), 30u);
  std::string flat;
  for (size_t i = 3; i < 30; ++i) flat += lines[i] + "   ";
  const std::string text = "sudokuk 009\n 9 9 is ignored\n9 9\n" + flat + "\n9\n" + flat;
  KillerConversion c;
  ASSERT_TRUE(ConvertOutsideKillerText(text, &c, &error)) << error;
  EXPECT_EQ(c.converted, 2);
  std::vector<std::string> p = Lines(c.problems);
  ASSERT_EQ(p.size(), 58u);
  for (size_t i = 1; i < 29; ++i) EXPECT_EQ(p[i], Lines(b.problems)[i]) << i;
  EXPECT_EQ(p[29], "sudokuk 009");  // the title stays for the next record
}

TEST_F(FilesTest, DamagedOutsideInputStopsWithTheReason) {
  const std::string good = Fixture();
  const std::string first = good.substr(0, good.find("sudokuk 002"));
  struct Case {
    std::string text;
    std::string message;
    int converted;
  };
  const Case cases[] = {
      {"sudokuk 1\n9 9\n1 2 3\n", kMsgTruncated, 0},
      {first + "sudokuk 2\n9 9\n1 2 x 4\n", kMsgNotNumber, 1},
      {first + "9 9\n1,2,3\n", kMsgNotNumber, 1},
      {"sudokuk 1\n9 120\n", kMsgTooLarge, 0},
      {"sudokuk 1\n200 9\n", kMsgTooLarge, 0},
  };
  for (const Case& c : cases) {
    KillerConversion conv;
    std::string error;
    EXPECT_FALSE(ConvertOutsideKillerText(c.text, &conv, &error)) << c.text.substr(0, 40);
    EXPECT_EQ(error, c.message) << c.text.substr(0, 40);
    EXPECT_EQ(conv.converted, c.converted);
    // What was converted before the damage is whole.
    std::string e2;
    std::vector<std::vector<int>> answers;
    ASSERT_TRUE(ParseAnswerText(conv.answers, false, &answers, &e2));
    EXPECT_EQ(static_cast<int>(answers.size()), c.converted);
  }
}

TEST_F(FilesTest, ConverterFileWritesBothOutputsBesideTheInput) {
  filestest::Scratch s;
  const std::string in = s.Write("site.dat", Fixture());
  ASSERT_TRUE(ConvertOutsideKillerFile(in));
  std::string x, y;
  ASSERT_TRUE(safefile::ReadAll(in + "x", &x));
  ASSERT_TRUE(safefile::ReadAll(in + "y", &y));
  KillerConversion conv;
  std::string error;
  ASSERT_TRUE(ConvertOutsideKillerText(Fixture(), &conv, &error));
  EXPECT_EQ(x, conv.problems);
  EXPECT_EQ(y, conv.answers);
  EXPECT_TRUE(headless::Messages().empty());
}

// The outputs of an earlier conversion stay whole when the input is gone.
TEST_F(FilesTest, ConverterWithoutInputLeavesTheEarlierOutputsWhole) {
  filestest::Scratch s;
  s.Write("gone.datx", "old problems");
  const std::string in = s.Path("gone.dat");
  EXPECT_FALSE(ConvertOutsideKillerFile(in));
  ASSERT_EQ(filestest::MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + in});
  std::string x = "?";
  ASSERT_TRUE(safefile::ReadAll(in + "x", &x));
  EXPECT_EQ(x, "old problems");
  EXPECT_FALSE(std::filesystem::exists(in + "y"));
}

TEST_F(FilesTest, ConverterReportsAnOutputItCannotWrite) {
  filestest::Scratch s;
  const std::string in = s.Write("site.dat", Fixture());
  std::filesystem::create_directories(in + "y");  // a folder stands where the answers go
  EXPECT_FALSE(ConvertOutsideKillerFile(in));
  EXPECT_EQ(filestest::MessageTexts(), std::vector<std::string>{std::string(kMsgCannotOpen) + in + "y"});
}

}  // namespace
