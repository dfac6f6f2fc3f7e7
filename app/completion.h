// Texts and constants of the completion flow and the records.
#pragma once

#include <ctime>
#include <string>
#include <vector>

inline constexpr const char* kCompletionLog = "rec.dat";
constexpr int kNeverCompletedTime = 999999;  // stored best of an unsolved problem
constexpr int kAnswerShownTime = 356400;     // best stored after the answer was shown

// "00:%02d:%02d" below one hour, "%02d:%02d:%02d" from one hour on.
std::string CompletionTimeText(int seconds);
// Local time as "%Y/%m/%d %H:%M".
std::string CompletionDateText(std::time_t when);
// One rank line of the best-five dialog.
std::string RankLine(int rank, int seconds, const std::string& name);
// The pages of the completion-record viewer: 42 lines a page, each line
// decoded for display and ended by CR LF, under "完成記録 No.%d".
std::vector<std::string> CompletionRecordPages(const std::vector<std::string>& lines);
