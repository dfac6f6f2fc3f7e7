// The own-puzzle save command: the loaded board and its progress as a file.
#pragma once

#include <string>

inline constexpr const char* kTitleSaveOwnPuzzle = "問題ファイルの途中保存";
inline constexpr const char* kMsgCannotOpenOwn = "can not open the File";

// Asks for a file and writes the own puzzle there (with the progress unless
// nosaveflag is set). The board, the clock and the collection stay as they were.
void OnSaveOwnPuzzle(int elapsed);

// Writes the own puzzle to path; false (message shown) when it cannot be written.
bool SaveOwnPuzzleTo(const std::string& path, int elapsed);
