// The puzzle text format: parsing collections, own-puzzle files and answer
// files into staged records, committed to the collection tables only whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/collection.h"

// Messages of the reader.
inline constexpr const char* kMsgCannotOpen = "can not open the File! File neme=";
inline constexpr const char* kMsgTooManyRecords = "nn>MONDAINZ error 最初の100問だけ利用";
inline constexpr const char* kMsgTooLarge = "d1>NMAX ||d2>NMAX error";
inline constexpr const char* kMsgExtraGridValue = "OnMonIn3()エラー（数値が０～１以外です）";
inline constexpr const char* kMsgBadTail = "エラー（保存状態がおかしい）";
inline constexpr const char* kMsgNoAnswerFile = "エラー。正解ファイルがありません！ File neme=";
inline constexpr const char* kMsgTooManyAnswers = "nn>MONDAINZ error";
inline constexpr const char* kMsgAnswerTooLarge = "d1>NXMAX ||d2>NYMAX error";
inline constexpr const char* kMsgAnswerCount = "エラー：問題の数と正解の数が違う ！";
// Damaged records (the tables they would overrun are never written).
inline constexpr const char* kMsgTruncated = "エラー（問題データが途中で終わっています）";
inline constexpr const char* kMsgNotNumber = "エラー（数値でない文字があります）";
inline constexpr const char* kMsgSubGridCount = "エラー（ブロック数が範囲外です）";
inline constexpr const char* kMsgSubGridOrigin = "エラー（ブロックの位置が範囲外です）";
inline constexpr const char* kMsgTooManyCells = "エラー（マス数が多すぎる）";

constexpr int kAnswerMax = 98;  // largest answer width or height
constexpr size_t kLineBytes = 119;  // bytes of a line taken in one read, its line end included

// Cell-value text codec of the progress file.
char ValueToChar(int v);
std::string ValueToText(int v);
int TextToValue(char c);

// Splits an arithmetic-cage token: "12-" gives 12 and "-", "7" gives 7 and "".
std::string SplitOperatorToken(const std::string& token, int* number);

// The text before the first occurrence of part; empty when part does not occur.
std::string LeftOfSubstring(const std::string& text, const std::string& part);

// One record as read, before it is committed to the tables.
struct ParsedRecord {
  int type = 0;
  std::string title;
  int w = 0, h = 0, nx = 0, ny = 0, bn = 0, nn9 = 0;
  std::string note;
  std::vector<int> bx0, by0, bkind;  // sub-grids 1..bn (slot 0 unused)
  std::vector<int> ban;
  std::vector<char> op;
  std::vector<int> grid1, grid2;
  bool sized = false;  // the record has its blocks
};

// Saved-progress tail of an own-puzzle file.
struct OwnTail {
  int elapsed = 0;
  std::vector<int> cells;  // ny*nx values, rows outer
  std::vector<int> memos;  // ny*nx*4 values
  bool moreRecords = false;  // other records follow the first (a collection file)
};

struct ParsedCollection {
  std::vector<ParsedRecord> records;
  bool overLimit = false;  // a 101st record was met; reading stopped there
  OwnTail tail;
};

// Parses normalized text (textio::NormalizeText). With ownPuzzle, reading stops
// after the first record's blocks and the progress tail is read. False with the
// message in *error when the file is damaged; *out is then incomplete.
bool ParseCollectionText(std::string_view text, bool ownPuzzle, ParsedCollection* out, std::string* error);

// Value range that the loader gives a record (its NN).
int LoadedValueRange(const ParsedRecord& r);
// Extent of the board that the loader makes of a record (its NX and NY).
void LoadedExtent(const ParsedRecord& r, int* nx, int* ny);

// Writes the parsed records into the collection tables as problems 1..n and
// sets moncount; the progress image is left to the caller.
void CommitRecords(const ParsedCollection& pc);

// Parses an answer file's normalized text into kaiban-shaped rows.
// compoundLoaded: the loaded board is compound (answers are then never turned).
bool ParseAnswerText(std::string_view text, bool compoundLoaded, std::vector<std::vector<int>>* answers,
                     std::string* error);
