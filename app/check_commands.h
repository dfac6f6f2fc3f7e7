// The board checks, the X-wing check, the outside killer converter, printing
// of the view, the problem note, the description text and the start of the
// problem-entry program, on the view's command table.
#pragma once

#include "platform/backend.h"

inline constexpr const char* kMsgPrintFailed = "印刷できませんでした。";

class CommandTable;
class CVorlanView;

void OnBoardRuleCheck();
void OnXwingCheck();
void OnXwingFlag();
bool OnUpdateXwingFlag();
void OnBoardSolutionCheck(CVorlanView& view);
void OnConvertOutsideKiller();
void OnPrintBoard(CVorlanView& view);
// After a print: a failed one is told (a cancelled one is not).
void TellPrintResult(ui::PrintResult result);
void OnShowProblemNote();
void OnProgramDescription();
void OnCreateOwnPuzzle();

// Registers the handlers above in t.
void RegisterCheckCommands(CommandTable& t, CVorlanView& view);
