// Byte-level text reading shared by every reader of puzzle files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace textio {

// Bytes as a text file is read: input ends at the first 0x1A, and a CR that
// stands before an LF is dropped. The bytes themselves are never transcoded.
std::string NormalizeText(std::string_view bytes);

// The lines of normalized text, without their LF. A last line without LF counts.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a file and normalizes it. False when it cannot be read.
bool ReadTextFile(const std::string& path, std::string* out);

// Text for display: valid UTF-8 stays, anything else is decoded as CP932.
std::string ToDisplayUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// printf-style formatting into a string, of any length.
void Appendf(std::string* s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace textio
