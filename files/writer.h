// Record writers: the loaded board back into the collection text format, and
// the random arrangement of values used to relabel digits and order cells.
#pragma once

#include <cstdio>
#include <string>

constexpr int kShuffleMax = 32767;

// A board that no record can hold (refused before anything is written).
inline constexpr const char* kMsgShapeNotWritable = "エラー（この形の盤面は問題ファイルに書けません）";
// Kind letters that make the header longer than a line the reader takes whole.
inline constexpr const char* kMsgLettersTooLong = "エラー（ブロックの種類の文字列が長すぎます）";

// ShuffledOrder[1..n]: the arrangement made by the last MakeDigitPermutation(n).
extern int ShuffledOrder[kShuffleMax + 1];

// Starts from 1..n and swaps each position i = 2..n with one before it,
// 1 + (rand() & 0x7fff) mod (i - 1). n <= 0 leaves the table as it is.
void MakeDigitPermutation(int n);

// The loaded board as one record under problem number no. False (with the
// message in *error) when the board cannot be written whole; nothing is then
// produced. Draws one MakeDigitPermutation(NN).
bool FormatProblemRecord(int no, std::string* out, std::string* error);

// Appends the record to an open file. 1 written, 0 refused or a write failed
// (the message has been shown; the file holds no part of the record).
int WriteProblemRecord(std::FILE* file, int no);

// Adds the loaded board as record no to out; a refused record shows its
// message and adds nothing. True when the record was added.
bool AddProblemRecord(std::string* out, int no);

// Appends the board as record no to the named file (a message, and a line in
// the generation log, when it cannot be opened) or to an open stream
// (nothing when null; a developer stream that could not be opened says so).
// True when the record was written (or the stream is null).
bool AppendProblemRecord(const char* name, int no);
bool AppendProblemRecord(std::FILE* stream, int no);

// The loaded board as an own-puzzle file: the record followed, with progress,
// by the saved elapsed time, the current values and the memo marks.
bool FormatOwnPuzzle(bool withProgress, int elapsed, std::string* out, std::string* error);

// Value mapping of a relabelled record: for each value v, the value written.
// Keeps every value inside the range of each sub-grid it may stand in.
void RelabelMap(int* map, int nn);
