// What follows a finished board: the completion log, best times and the
// completion dialog; the best-five table and the completion-record viewer.
#include "app/completion.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include "app/dialogs_play.h"
#include "app/view.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/progress.h"
#include "platform/edition.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

namespace {

// Loading and saving share this section name; changing it, leading space included, would leave
// scores already saved unread.
constexpr const char* kBest5 = " Best5";
constexpr const char* kDefaultRankName = "  ----------";
constexpr const char* kClearedRankName = "  -----------";
// 5999 seconds is 99:59, the longest time that fits the two minute digits of RankLine.
constexpr int kDefaultRankTime = 5999;
constexpr int kRecordPageLines = 42;

// Callers pass 1 to 5 for array slots 0 to 4, so slot 0 is stored under "RankTime1".
std::string RankKey(const char* stem, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d", stem, i);
  return buf;
}

}  // namespace

// 3661 seconds gives "01:01:01", and kAnswerShownTime (356400) gives "99:00:00".
std::string CompletionTimeText(int s) {
  char buf[48];
  if (s < 3600) {
    std::snprintf(buf, sizeof buf, "00:%02d:%02d", s / 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
  }
  return buf;
}

std::string CompletionDateText(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M", &tm);
  return buf;
}

std::string RankLine(int rank, int seconds, const std::string& name) {
  char buf[64];
  // "%2d" pads with a space, so seconds below ten need their own zero: 125 gives " 2:05". Minutes
  // are not split into hours: 3700 gives "61:40".
  if (seconds % 60 < 10) {
    std::snprintf(buf, sizeof buf, "第%d位 %2d:0%d  ", rank, seconds / 60, seconds % 60);
  } else {
    std::snprintf(buf, sizeof buf, "第%d位 %2d:%2d  ", rank, seconds / 60, seconds % 60);
  }
  return buf + name;
}

std::vector<std::string> CompletionRecordPages(const std::vector<std::string>& lines) {
  std::vector<std::string> pages;
  std::string page;
  int held = 0;
  // Starts a page with its heading. The number comes from pages.size(), so a full page must be
  // pushed before this runs again.
  auto begin = [&]() {
    char head[48];
    std::snprintf(head, sizeof head, "完成記録 No.%d\n", static_cast<int>(pages.size()) + 1);
    page = head;
    held = 0;
  };
  begin();
  for (const std::string& line : lines) {
    page += textio::ToDisplayUtf8(line);
    page += "\r\n";
    if (++held == kRecordPageLines) {
      pages.push_back(page);
      begin();
    }
  }
  // Only a page that holds lines is added: 42 lines make one page, 43 make two, and no lines make
  // none.
  if (held > 0) pages.push_back(page);
  return pages;
}

void CVorlanView::LoadBestScores() {
  for (int i = 0; i < 5; ++i) {
    m_nRankTime[i] = ui::GetProfileInt(kBest5, RankKey("RankTime", i + 1), kDefaultRankTime);
    m_strRankName[i] = ui::GetProfileString(kBest5, RankKey("RankName", i + 1), kDefaultRankName);
  }
}

void CVorlanView::SaveBestScores() {
  for (int i = 0; i < 5; ++i) {
    ui::WriteProfileInt(kBest5, RankKey("RankTime", i + 1), m_nRankTime[i]);
    ui::WriteProfileString(kBest5, RankKey("RankName", i + 1), m_strRankName[i]);
  }
}

void CVorlanView::OnShowScores() {
  std::vector<std::string> lines;
  for (int i = 0; i < 5; ++i) lines.push_back(RankLine(i + 1, m_nRankTime[i], m_strRankName[i]));
  if (RunHighScoreDialog(lines)) {
    for (int i = 0; i < 5; ++i) {
      m_nRankTime[i] = kDefaultRankTime;
      m_strRankName[i] = kClearedRankName;
    }
  }
  // Saves whether or not the scores were cleared, so defaults filled in by LoadBestScores are
  // written out as well.
  SaveBestScores();
}

void CVorlanView::OnShowCompletionRecords() {
  std::string text;
  if (!textio::ReadTextFile(kCompletionLog, &text)) {
    ui::MessageBox(std::string("can not open the File! File neme=") + kCompletionLog);
    return;
  }
  const std::vector<std::string> pages = CompletionRecordPages(textio::SplitLines(text));
  if (pages.empty()) {
    ui::MessageBox("見つかりませんでした。");
    return;
  }
  for (const std::string& page : pages) {
    if (ui::MessageBox(page, "", ui::Buttons::OkCancel) == ui::Answer::Cancel) return;
  }
}

// Only the developer edition writes the log line, while the best time is handled in both. The
// result is that of StoreBestTime and says nothing about the log.
bool CVorlanView::WriteCompletionRecord() {
  const std::string date = CompletionDateText(std::time(nullptr));
  if (IsDeveloperEdition()) {
    std::FILE* f = safefile::OpenForAppend(kCompletionLog);
    if (!f) {
      // The best time is still kept below.
      ui::MessageBox("can not open the File");
    } else {
      char head[512];
      std::snprintf(head, sizeof head, "%s  %-12s", date.c_str(), doctitle.c_str());
      const std::string line = std::string(head) + " Time=" + CompletionTimeText(m_nElapsed) + "\n";
      const bool ok = safefile::AppendWhole(f, line);
      // fclose stands first in the condition so that the file is closed even after a failed
      // append; closing can itself fail when buffered data is flushed.
      if (std::fclose(f) != 0 || !ok) ui::MessageBox("can not open the File");
    }
  }
  return StoreBestTime(date);
}

// The order matters: StoreBestTime, reached through WriteCompletionRecord, sets prevbest, and
// picturekind must be chosen before the dialog shows. prevbest belongs to this game only when
// stored is true.
void CVorlanView::OnPuzzleCompleted() {
  const bool stored = WriteCompletionRecord();
  // The record picture only when a real earlier best time was beaten.
  picturekind = (stored && prevbest < kAnswerShownTime) ? 2 : 1;
  if (pCompletionDlg) pCompletionDlg->Show(HostRef().Window());
  SaveRec(0);
}

// Returns true only for a real completion time that beat the stored one and reached the progress
// file.
bool CVorlanView::StoreBestTime(const std::string& date) {
  // Only the collection problem that the last load put on the board.
  if (!BoardBelongsToCollection()) return false;
  const int p = mondain;
  // An equal time is no improvement. An unsolved problem holds 999999, so its first ordinary time
  // passes.
  if (m_nElapsed >= coll.recbest[p]) return false;
  int best = m_nElapsed;
  if (answershown) {
    // A shown answer never replaces a real completion time.
    if (coll.recbest[p] <= kAnswerShownTime) return false;
    // The marker replaces only something slower, such as 999999. A later real time of 600 seconds
    // is below 356400 and replaces the marker in turn.
    best = kAnswerShownTime;
  }
  // Clearing the field and copying at most kDateBytes - 1 characters keeps the text terminated.
  std::memset(coll.recdate[p], 0, kDateBytes);
  std::strncpy(coll.recdate[p], date.c_str(), kDateBytes - 1);
  // Must be read before the next line overwrites it; OnPuzzleCompleted compares it to choose the
  // picture.
  prevbest = coll.recbest[p];
  coll.recbest[p] = best;
  char line[128];
  std::snprintf(line, sizeof line, "%3d  %2d x %2d %16s  %s", p, coll.monnx[p], coll.monny[p], coll.recdate[p],
                CompletionTimeText(best).c_str());
  // Rebuilds the problem's list line so that it agrees with the new date and time.
  coll.monlist[p] = line;
  // A best time counts as stored only once the file holds it.
  if (!RewriteProgressFile()) return false;
  // After a shown answer the marker is stored, yet the result is false, so the ordinary picture
  // appears.
  return !answershown;
}
