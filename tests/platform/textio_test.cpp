/*
 * Checks line-end clean-up, line splitting, CP932 display conversion and printf-style formatting.
 * The tests pass literal strings to free functions and compare the results, so they need no set-up
 * and no order.
 */
#include "platform/textio.h"

#include <gtest/gtest.h>

TEST(TextIo, NormalizesLineEndsAndStopsAtEofMark) {
  // The literal is split after \x1a because the hex escape would otherwise take the following c as
  // a digit. The explicit length 3 keeps the NUL inside the string.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb\n", "a\nb\n"},
      {"a\rb\r\n", "a\rb\n"},           // a lone CR is kept
      {"a\nb\x1a" "c\n", "a\nb"},        // 0x1A ends the input
      {std::string("x\0y", 3), std::string("x\0y", 3)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(textio::NormalizeText(c.in), c.out) << c.in;
}

TEST(TextIo, SplitsLinesWithAndWithoutFinalNewline) {
  EXPECT_EQ(textio::SplitLines("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(textio::SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(textio::SplitLines("").empty());
}

TEST(TextIo, DecodesCp932ForDisplayOnly) {
  // "ナンプレ" in CP932.
  std::string sjis = "\x83\x69\x83\x93\x83\x76\x83\x8c";
  EXPECT_FALSE(textio::IsValidUtf8(sjis));
  EXPECT_EQ(textio::ToDisplayUtf8(sjis), "ナンプレ");
  EXPECT_EQ(textio::ToDisplayUtf8("ナンプレ"), "ナンプレ");
  // Half-width katakana in CP932 are single bytes.
  EXPECT_EQ(textio::ToDisplayUtf8("\xb1"), "ｱ");
}

TEST(TextIo, FormattingKeepsLongTextWhole) {
  // The result has 1 + 2000 + 1 + 3 = 2005 characters.
  const std::string long_(2000, 'x');
  std::string s = "a";
  textio::Appendf(&s, "%s|%03d", long_.c_str(), 7);
  EXPECT_EQ(s, "a" + long_ + "|007");
  EXPECT_EQ(textio::Format("%d %d\n", 9, 16), "9 16\n");
  EXPECT_EQ(textio::Format("%s", ""), "");
}
