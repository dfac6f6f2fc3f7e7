// Collection repair and problem searches of the developer menu: the repair
// of compound problems the solver cannot finish, the search of numbered
// files for boards whose pattern cells hold many digits, and the test of
// every given of the current problem.
#pragma once

#include <string>

#include "engine/board.h"

class CommandTable;

inline constexpr const char* kMsgRepairNeedsCollection = "pzl問題のみです。";
inline constexpr const char* kMsgRepairSummary =
    "問題NO.=%d　未完成ﾌﾞﾛｯｸ数=%d　全体計算回数=%d 　非改善ﾌﾞﾛｯｸ数=/%d 　改善ﾌﾞﾛｯｸ数=/%d ";
inline constexpr const char* kTitleBlackjackFile = "ﾌﾞﾗｯｸｼﾞｬｯｸ問題ファイルの読込";
inline constexpr const char* kMsgBlackjackDone = "終了！ 完全OK個数=%d 　似ている個数=%d";
inline constexpr const char* kMsgSearchDone = "終了！";

// Output names, relative to the current directory.
inline constexpr const char* kBlackjackOkFile = "BLACKJ_01ok.dat";
inline constexpr const char* kBlackjackNearFile = "BLACKJ_Near01.dat";
inline constexpr const char* kErrorSearchFile = "ｴﾗｰ検証.dat";

// Rounds after which the repair of one problem gives up.
constexpr int kRepairRounds = 30;
// Numbered search files BJ001.DAT .. BJ200.DAT.
constexpr int kBlackjackFiles = 200;

// 不正解問題を正解問題に: every problem of the open collection solved at
// level 2; those that solve are copied, compound problems that do not are
// rebuilt sub-grid by sub-grid; all into the collection's path + ".new2".
void OnToSeikai();

// The overlap tables of the loaded compound board, written to the logs.
void DumpEikyoTables();

// Whole-board copy of the values that the repair keeps for the overlap step
// of the grid filler.
extern int aa2board[kAxis][kAxis];

// ﾌﾞﾗｯｸｼﾞｬｯｸ問題検索: a reduction-pattern file, then the numbered files of
// the chosen file's folder.
void OnBlackjackSearch();
// The search over the folder (ending with its separator), once the pattern
// is read.
void BlackjackSearchIn(const std::string& folder);

// 問題ｴﾗｰ探し: each given of the current problem taken away in turn and the
// solve's verdict appended to "ｴﾗｰ検証.dat".
void OnProblemErrorSearch();

// Registers the three commands in t.
void RegisterRepairCommands(CommandTable& t);
