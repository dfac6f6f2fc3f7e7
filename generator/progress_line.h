// The one-line progress report of long generator runs. The view installs
// the handler that draws it; without one a report goes nowhere.
#pragma once

#include <functional>
#include <string>

// The pattern number that the pattern generators keep, shown in the report.
extern int ptrnno;

using ProgressLineFn = std::function<void(int problemno, int blockno, int count, const std::string& text)>;

void SetProgressLineHandler(ProgressLineFn fn);

// Shows "<text> ﾊﾟﾀｰﾝNO.=.. 問題番号=.. ﾌﾞﾛｯｸNO.=.. 計算回数2=.." above the palette.
void ShowProgressLine(int problemno, int blockno, int count, const std::string& text);
