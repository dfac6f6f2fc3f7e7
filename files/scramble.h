// Byte scrambling of stored puzzle files: every byte is combined by
// exclusive-or with one fixed byte, the same for reading and writing.
#pragma once

#include <string>
#include <string_view>

constexpr unsigned char kScrambleByte = 0xA5;

// Scrambles or unscrambles (the transform is its own inverse).
std::string ScrambleBytes(std::string_view bytes);

// True when a collection is stored scrambled: its extension is exactly "pzl" or "PZL".
bool IsScrambledName(const std::string& path);

// Reads a file and unscrambles it in memory when asked. False when it cannot be read.
bool ReadPuzzleBytes(const std::string& path, bool scrambled, std::string* out);

// Writes a scrambled copy of a file under the path with the letter x appended.
// False when either file cannot be opened (its path in *failed); nothing is
// written then and an earlier copy stays as it was.
bool WriteScrambledCopy(const std::string& path, std::string* failed = nullptr);
