// Killer puzzles in an outside site's text format (a title line, a size
// line, then three grids: the cage totals, the cage numbers and the
// solution) turned into a killer collection and its answer collection.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kTitleChooseConversion = "変換ファイルの選択";

struct KillerConversion {
  std::string problems;  // the killer collection
  std::string answers;   // its answers, record for record
  int converted = 0;     // records written (9-wide records only)
};

// Converts normalized text. False with the message in *error when the input
// is damaged; *out then holds the records converted before the damage.
bool ConvertOutsideKillerText(std::string_view text, KillerConversion* out, std::string* error);

// Converts the file at path into path + "x" (problems) and path + "y"
// (answers); failures are shown. True when both outputs were written whole.
bool ConvertOutsideKillerFile(const std::string& path);
