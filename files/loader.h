// The problem loader: problem mondain of the collection tables onto the board.
#pragma once

#include <string>

// Messages of the loader.
inline constexpr const char* kMsgBoardTooLarge = "エラー(NX or NYが大きすぎる。)";
inline constexpr const char* kMsgGivenRange = "エラー（数値が１～NN以外です）";
inline constexpr const char* kMsgBorderValue = "エラー（数値が０～１以外です）";
inline constexpr const char* kMsgCoupleValue = "エラー（数値が０～２以外です）";
inline constexpr const char* kMsgColourValue = "エラー（数値が０～5以外です）";
inline constexpr const char* kMsgColourCount = "エラー（カラー数独のカラーﾏｽ数が９でない）";
inline constexpr const char* kMsgSubCoupleValue = "FileIn() cupselc エラー（数値が0～2以外です）";
inline constexpr const char* kMsgSubEvenValue = "FileIn() guusuc エラー（数値が０～１以外です）";
inline constexpr const char* kMsgSubColourValue = "FileIn( ) karac エラー（数値が０～5以外です）";

// Filters of the puzzle-file dialogs.
inline constexpr const char* kFilterText = "Text Files(*.dat)|*.dat|All Files(*.*)|*.*||";
inline constexpr const char* kTitleChooseProblem = "問題ファイルの選択";

// Loads problem mondain (type 2 or 3), or lets the user choose a file (type 0).
// A load that fails shows its message and changes nothing: the board, the
// title, mondain and the clock stay as they were.
void FileIn(int type);

// Loads problem p; false (message shown) when it cannot be loaded.
bool LoadProblem(int p);

// 1 when 1 <= x <= NX and 1 <= y <= NY.
int IsInBoard(int x, int y);

// The givens of the board on it (on sum-mark boards, the marks), as "Hint=" shows them.
int CountHints();

// The puzzle-file dialog's initial folder: the profile's " FirstDir" / " Dir1"
// for the first dialog of the run, then the dialog's own default.
std::string PuzzleDialogFolder();
// Writes a chosen file's folder back to the profile.
void NoteChosenFolder(const std::string& folder);
// The bookkeeping of a chosen file: m_strFilePath, fileflag, the title,
// curfilename and the profile's folder.
void NoteChosenFile(const std::string& path);
// The bookkeeping of a file chosen only to be converted: fileflag,
// curfilename and the profile's folder; the current path and title stay.
void NoteConvertedFile(const std::string& path);

// The folder of a path with its final separator.
std::string FolderOf(const std::string& path);
