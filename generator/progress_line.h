// What the generators show on the view while they run: the one-line
// progress report, and the board drawn at once. The view installs the
// handlers; without them nothing is drawn.
#pragma once

#include <functional>
#include <string>

// The pattern number that the pattern generators keep, shown in the report.
extern int ptrnno;

using ProgressLineFn = std::function<void(int problemno, int blockno, int count, const std::string& text)>;

void SetProgressLineHandler(ProgressLineFn fn);

// Shows "<text> ﾊﾟﾀｰﾝNO.=.. 問題番号=.. ﾌﾞﾛｯｸNO.=.. 計算回数2=.." above the palette.
void ShowProgressLine(int problemno, int blockno, int count, const std::string& text);

using BoardDrawFn = std::function<void()>;

void SetBoardDrawHandler(BoardDrawFn fn);

// Draws the board and its digits onto the view's window at once.
void DrawBoardNow();

// The end of a command that gave problems up: "作成数=%d,断念数=%d\n" in a
// message box (also in batch mode). Nothing when none was given up.
inline constexpr const char* kMsgMadeGivenUp = "作成数=%d,断念数=%d\n";
void ReportGivenUp(int made, int givenup);
