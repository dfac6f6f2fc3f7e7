// The view's life from construction to destruction, and the game clock.
#include "app/view.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/answer.h"
#include "app/dialogs_play.h"
#include "app/mainframe.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "platform/edition.h"
#include "platform/msgbox.h"
#include "platform/trace.h"
#include "res/click_sound.h"

// Keeps the global play state, builds and tears down the view, and runs the one-second game clock.
// Construction publishes the view in pView and installs the hooks through which the loader reaches
// the window. OnCreate sets the timer, and the first tick opens the default collection.
// StartClockAfterLoad turns a set loadedflag into a running clock, after which ticks advance
// m_nElapsed and refresh the status panes.
int firsttick = 0;
int pauseflag = 0;
int memomode = 1;
int muteflag = 0;
int answerboard = 0;
std::string startdir;
CVorlanView* pView = nullptr;
CCompletionDlg* pCompletionDlg = nullptr;
int prevbest = 0;
int picturekind = 1;

// Clearing firsttick also makes the next timer tick open the default collection again. The
// pointers pView and pCompletionDlg and the start directory stay as they are.
void ResetViewState() {
  firsttick = 0;
  pauseflag = 0;
  memomode = 1;
  muteflag = 0;
  answerboard = 0;
  prevbest = 0;
  picturekind = 1;
}

namespace {

// One shared host whose base-class members do nothing, so callers of HostRef need no null test.
ViewHost& NullHost() {
  static ViewHost host;
  return host;
}

// The error_code overload keeps a failed query from throwing; the result is then ".", which leaves
// the paths built on it relative.
std::string CurrentDirectory() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  return ec ? std::string(".") : dir;
}

// The one place where the loader and the collection commands reach the
// view and, through its host, the main window.
void InstallLoaderHooks() {
  // The hooks capture nothing and read pView when called, so they follow whichever view is
  // current. Without a view the actions do nothing, selectProblem answers -1 (no choice) and
  // askBeforeLeaving answers true, so nothing holds up the opening.
  viewhooks::Hooks h;
  h.closeAnswerWindow = [] {
    if (pView) pView->CloseAnswerWindow();
  };
  h.invalidate = [] {
    if (pView) pView->HostRef().Invalidate();
  };
  h.placeMainWindow = [](int w, int hgt) {
    if (pView) pView->HostRef().PlaceFrame(w, hgt);
  };
  h.setCaption = [](const std::string& title) {
    if (pView) pView->HostRef().SetCaption(WindowCaption(title));
  };
  h.drawBoard = [] {
    if (pView) pView->DrawLoadedBoard();
  };
  h.screenMetrics = [] { return pView ? pView->HostRef().Screen() : viewhooks::ScreenMetrics{}; };
  h.setElapsed = [](int seconds) {
    if (pView) pView->m_nElapsed = seconds;
  };
  h.elapsed = [] { return pView ? pView->m_nElapsed : 0; };
  h.selectProblem = [] { return pView ? pView->SelectProblem() : -1; };
  h.askBeforeLeaving = [] { return pView ? pView->AskBeforeOpeningCollection() : true; };
  viewhooks::Install(std::move(h));
}

std::string JoinPath(const std::string& dir, const char* name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

CVorlanView::CVorlanView() {
  pView = this;
  startdir = CurrentDirectory();
  const std::string debugPath = JoinPath(startdir, "debug_.txt");
  if (IsDeveloperEdition()) {
    // Every developer log stops at the profile's size limit.
    trace::SetLimit(trace::ProfileLimit());
    trace::Open(trace::Debug, debugPath);
  }
  coll.moncount = 0;
  m_wave = res::ClickSoundWav();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (IsDeveloperEdition()) {
    devstreams::OpenAll();
    trace::Open(trace::Gen, "monkaichk.dat");
    OnCombinationCheck();
  }
  for (auto& name : m_strRankName) name = "  ----------";
  InstallLoaderHooks();
}

CVorlanView::~CVorlanView() {
  DropAnswerWindows();
  m_pAnswerWnd = nullptr;
  FreeUndoList();
  if (IsDeveloperEdition()) {
    devstreams::CloseAll();
    trace::CloseAll();
  }
  // A view constructed later has taken over pView and the hooks; destroying the older one must
  // then leave both in place.
  if (pView == this) {
    pView = nullptr;
    viewhooks::Reset();
  }
}

// A refused timer or a missing completion dialog is reported but does not stop creation: the
// result is 0 either way.
int CVorlanView::OnCreate() {
  if (!HostRef().SetTimer(kClockTimerId, 1000)) {
    ui::MessageBox("タイマーをセットできませんでした。");
  }
  LoadBestScores();
  if (!pCompletionDlg) pCompletionDlg = CCompletionDlg::Create();
  // Must precede SetPictures, which receives pointers to images this call prepares.
  PrepareDrawing();
  if (pCompletionDlg) pCompletionDlg->SetPictures(&m_imgTile, &m_imgCompletion[0], &m_imgCompletion[1]);
  if (!pCompletionDlg) ui::MessageBox("おめでとう画面をセットできませんでした。");
  return 0;
}

void CVorlanView::OnDestroy() { HostRef().KillTimer(kClockTimerId); }

void CVorlanView::OnInitialUpdate() { HostRef().SetScrollSizes(kScrollWidth, kScrollHeight); }

void CVorlanView::OnUpdate() { HostRef().SetScrollSizes(kScrollWidth, kScrollHeight); }

ViewHost& CVorlanView::HostRef() const { return m_pHost ? *m_pHost : NullHost(); }

// Clearing loadedflag makes this happen once per load: later repaints return at the first test, so
// they cannot empty the undo list in the middle of play. m_nElapsed is left alone, which lets a
// time restored through the setElapsed hook count on.
void CVorlanView::StartClockAfterLoad() {
  if (!loadedflag) return;
  loadedflag = 0;
  m_bRunning = true;
  // A new game is not paused, and its correct-move replay starts at its first move.
  pauseflag = 0;
  replaystep = 0;
  FreeUndoList();
}

void CVorlanView::OnTimer(int /*id*/) {
  if (!firsttick) {
    // Set before the opening, so a tick delivered while the collection is still loading cannot
    // open it a second time.
    firsttick = 1;
    OpenDefaultCollection();
  }
  if (m_bRunning) {
    // The clock stops at the longest time a best time can show.
    if (m_nElapsed < kLongestTime) ++m_nElapsed;
    ShowElapsedTime();
  }
}

// 125 seconds give "02:05". The width is only a minimum: 5999 gives "99:59", while 6000 would take
// a third minute digit.
std::string CVorlanView::ElapsedText(int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void CVorlanView::ShowElapsedTime() {
  char buf[64];
  if (IsDeveloperEdition()) {
    // The developer edition puts the hint count before the time: 3 hints at 75 seconds show "3
    // 01:15". Pane 2 shows the count in both editions.
    std::snprintf(buf, sizeof buf, "%d %02d:%02d", hintn, m_nElapsed / 60, m_nElapsed % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d", m_nElapsed / 60, m_nElapsed % 60);
  }
  HostRef().SetStatusText(1, buf);
  std::snprintf(buf, sizeof buf, "Hint=%d", hintn);
  HostRef().SetStatusText(2, buf);
}

void CVorlanView::PlayClickSound() {
  if (muteflag || m_wave.empty()) return;
  HostRef().PlaySound(m_wave);
}

