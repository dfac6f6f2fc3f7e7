// The developer's collection tools: exports, rewrites, splits and
// reorderings of the open collection. Each tool visits the problems by
// setting mondain and calling FileIn(2) where it needs them loaded, and
// writes each output file whole or not at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kMsgRecoutWriteError = "recout write error";
inline constexpr const char* kMsgSudokWriteError = "sudok write error";
inline constexpr const char* kMsgWrittenNew = "ファイル名「filename+.new」に出力されました";
inline constexpr const char* kMsgWrittenJyoho = "ファイル名「filename+.jyoho」に出力されました";
inline constexpr const char* kHeadingRecout = "NO. マスの大きさ      記録日   所要時間";
inline constexpr const char* kHeadingJyoho = "NO. マスの大きさ   有効マス数　　既知数   既知率(%)";
inline constexpr const char* kMsgAppletAnswersFirst = "事前に1問だけでも正解を一度表示しておいてから実施して下さい。";
inline constexpr const char* kAppletListFile = "sudoklst.txt";
inline constexpr const char* kTitleOrderFile = "指定順ファイルの選択";

// Fixed output names, relative to the current directory.
inline constexpr const char* kAllSolutionsFile = "zenkaimon.txt";
inline constexpr const char* kSplitOddFile = "sudokukisu.dat";
inline constexpr const char* kSplitEvenFile = "sudokugusu.dat";

// What the tools ask of the view: the solve command and stopping the clock.
// Without them the solve runs without a window and the clock is left alone.
struct ToolHooks {
  std::function<void(int mode)> answer;
  std::function<void()> stopClock;
};
void SetToolHooks(ToolHooks hooks);

// The collection's problem list with best dates and times: path + ".recout".
void OnWriteRecFile();
// Solved problems, per run of equal size, fastest first: path + ".new".
void OnWriteShortestOrder();
// Every problem solved and appended with its grade to "zenkaimon.txt".
void OnMakeAllSolutionsCollection();
// The web-applet export: the list "sudoklst.txt" and one file per problem,
// "sudok%03d.txt", with its answer.
void OnExportAppletProblems();
// Odd-numbered problems to "sudokukisu.dat", even-numbered to "sudokugusu.dat".
void OnSplitCollection();
// Size, cells, givens, given ratio and mark count per problem: path + ".jyoho".
void OnCollectionInfo();
// The problems that the solver finds solved: path + ".new".
void OnKeepSolvableOnly();
// Every sub-grid of the compound problems as a 9x9 problem, 100 a file,
// into "fukugotan%03d.dat".
void OnCompoundToSimple();
// The collection, most givens first (collection order among equals): path + ".new".
void OnWriteByGivensOrder();
// The collection in the order of the numbers of a chosen file: path + ".new".
void OnWriteInGivenOrder();
// The same with the order file's text given (the dialog's part left out).
void WriteInOrderOf(const std::string& orderText);

// Problem numbers of an order file: the first integer of each line (of
// which 79 characters are read), at most 100; lines without one, and
// numbers outside 1..count, are skipped.
std::vector<int> ParseOrderNumbers(const std::string& text, int count);

// The characters after the last "." at position 1 or later; " " when none.
std::string GetFileExtension(const std::string& path);

// The entry after the file of path among the folder's entries (in the order
// the file system gives them) whose extension is "dat" or "txt", as a full
// path; " " when there is none.
std::string FindNextFileInFolder(const std::string& path);
// The same over a given list of entry names of the folder.
std::string FindNextFileAmong(const std::string& path, const std::vector<std::string>& entries);
