// State of the solve commands: the random-givens commands' saved solution,
// the problem-making flag and the symmetric placement switch.
#pragma once

#include "engine/board.h"

inline constexpr const char* kMsgNoCandidate = "候補手が見つかりません！";
inline constexpr const char* kMsgNoCorrectMove = "正解手が見つかりません！";
inline constexpr const char* kMsgNoFurtherMove = "更なる正解手がありません！";
inline constexpr const char* kMsgNoSolution = "解がない状態です。";
inline constexpr const char* kMsgNotForThisProblem = "この問題ではできません";

extern int makemode;  // the 問題作成ﾓｰﾄﾞ flag
extern int sym4flag;  // four-fold symmetric random givens
// The solution the random-givens commands place from (valid while savedsol is 1).
extern int savedsolution[kAxis][kAxis];

// Process-start state of this module (closes no window).
void ResetAnswerState();

// Releases every answer window without repainting the view (the view's end).
void DropAnswerWindows();
