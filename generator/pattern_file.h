// Readers of the reduction-pattern file (given-cell layouts, selector codes,
// try count, a grid of fixed values) and of the colour pattern file (9 x 9
// colour maps), into the tables of generator/patterns.h.
#pragma once

#include <string>

// Messages of the readers.
inline constexpr const char* kTitleReductionPattern = "削減ﾊﾟﾀｰﾝファイルの選択";
inline constexpr const char* kTitleColourPattern = "ｶﾗｰﾊﾟﾀｰﾝﾌｧｲﾙの選択";
inline constexpr const char* kMsgColourMapCount = "エラー（カラー数独のカラーﾏｽ数が９でない）";
inline constexpr const char* kMsgNotPatternFile = "ﾊﾟﾀｰﾝファイルでない!";
inline constexpr const char* kMsgPatternSide = "削減ﾊﾟﾀｰﾝファイルのs行のサイズが１～２５でありません（読込中止）";
inline constexpr const char* kMsgPatternIndex = "削減ﾊﾟﾀｰﾝファイルの指定番号が０～９９以外です（その行は無視）";
inline constexpr const char* kMsgPatternTooMany = "削減ﾊﾟﾀｰﾝが２００を超えています（２０１番目以降は無視）";
inline constexpr const char* kMsgColourTooMany = "ｶﾗｰﾊﾟﾀｰﾝが１００を超えています（１０１番目以降は無視）";
inline constexpr const char* kMsgColourPatternValue = "ｶﾗｰﾊﾟﾀｰﾝﾌｧｲﾙエラー（カラー番号が0～5以外）";

constexpr int kMaxPatternSide = 25;
// Colour numbers of a colour map: 0 (none) or a colour 1..5.
constexpr int kMaxColour = 5;

// Reads a reduction-pattern file's text (normalized bytes). 1 read; 0 when
// the file is refused (no usable side before its grids, or a side above 25):
// the message has been shown and every table stays as it was. Indexes
// outside 0..99 and layouts beyond 200 are left out, with one message each.
int ReadReductionPatternText(const std::string& text);
int ReadReductionPatternPath(const std::string& path);

// The file-open dialog, then the reader. 0 on Cancel (nothing changes) or
// when the file cannot be read or is refused.
int LoadReductionPatternFile();

// Reads a colour pattern file's text. Returns the number of maps read (0:
// "ﾊﾟﾀｰﾝファイルでない!" shown). A map whose colour cells do not add up to
// a multiple of 9 is reported and kept; maps beyond 100 are left out. A
// colour number outside 0..5 refuses the file (0, its message shown, the
// maps as they were).
int ReadColourPatternText(const std::string& text);
int ReadColourPatternPath(const std::string& path);

// The file-open dialog, then the reader. 0 on Cancel or when nothing was read.
int ReadColourPatternFile();
