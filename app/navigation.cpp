// Moving through the open collection and saving its progress.
#include <string>
#include <vector>

#include "app/dialogs_play.h"
#include "app/mainframe.h"
#include "app/view.h"
#include "app/vorlanapp.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kMsgNoCollection = "問題集は選択されていません";
constexpr const char* kMsgAskNext =
    "現在の問題を保存して次の問題を読み込みます。よろしいですか？\n\n保存しないで次の問題を読み込む時は「いいえ」を選んで下さい。";
constexpr const char* kMsgAskPrev =
    "現在の問題を保存して前の問題を読み込みます。よろしいですか？\n\n保存しないで前の問題を読み込む時は「いいえ」を選んで下さい。";
constexpr const char* kMsgAskChosen =
    "現在の問題を保存して指定の問題を読み込みます。よろしいですか？\n\n保存しないで指定の問題を読み込む時は「いいえ」を選んで下さい。";
constexpr const char* kMsgAskOpenNext = "現在の問題を保存して次の問題を読み込みます。よろしいですか？";
constexpr const char* kMsgNoFileYet = "最初のﾌｧｲﾙが読み込まれていません。";

}  // namespace

bool BoardBelongsToCollection() { return BoardHasProgress(); }

namespace {

// The board emptied for a file only chosen is nobody's, whoever owned the
// board before: nothing of it goes into a document or a collection.
void ChooseFileOnly() {
  const bool document = CurrentBoardOwner() == BoardOwner::kDocument;
  const std::string title = doctitle;
  FileIn(0);
  DisownBoard();
  movecount = 0;
  hintn = 0;
  if (document && doctitle == title) {
    doctitle.clear();
    SetMainCaption("");
  }
  if (pView) pView->ShowElapsedTime();
}

// The board saved where it belongs; false when that failed (it says why).
bool SaveBoardToOwner(BoardOwner owner, int elapsed) {
  // Problems and own puzzles share the progress record, while a document has its own save. A board
  // without an owner has nowhere to go and counts as saved, so leaving it is not blocked.
  switch (owner) {
    case BoardOwner::kCollectionProblem:
    case BoardOwner::kOwnPuzzle:
      return ::SaveRec(0, elapsed);
    case BoardOwner::kDocument:
      if (!theApp.SaveDocument()) return false;
      // With the count at zero, the next attempt to leave this board does not ask again unless
      // always is set.
      movecount = 0;
      return true;
    case BoardOwner::kNobody:
      break;
  }
  return true;
}

}  // namespace

// Returns true when the caller may replace the board: nothing to ask about, "No", or "Yes" with a
// successful save. Cancel or a failed save returns false, and the caller must then leave the board
// alone.
bool AskBeforeLeavingBoard(const char* question, const char* caption, bool always, int elapsed) {
  const BoardOwner owner = CurrentBoardOwner();
  // The always flag skips both tests, so the question appears even without moves or an owner.
  if (!always && (movecount <= 0 || owner == BoardOwner::kNobody)) return true;
  const ui::Answer a = ui::MessageBox(question, caption, ui::Buttons::YesNoCancel);
  if (a == ui::Answer::Cancel) return false;
  // A save that fails keeps the player on the board: the moves are not lost.
  if (a == ui::Answer::Yes) return SaveBoardToOwner(owner, elapsed);
  return true;
}

bool CVorlanView::AskSaveBeforeLeaving(const char* question, bool always) {
  return AskBeforeLeavingBoard(question, "", always, m_nElapsed);
}

bool CVorlanView::AskBeforeOpeningCollection() { return AskSaveBeforeLeaving(kMsgAskChosen, false); }

void CVorlanView::OnSelectCollection() { OnMonIn3(2); }

void CVorlanView::OnCollectionNext() { GotoNextProblem(1); }

void CVorlanView::OnCollectionPrev() { GotoPrevProblem(1); }

void CVorlanView::OnCollectionSaveProgress() { SaveRec(1); }

void CVorlanView::OnSelectOwnProblem() { OnMonIn3(3); }

void CVorlanView::OpenDefaultCollection() {
  // Raised just for this one call, so later selections by the player run with the flag at 0.
  defaultcoll = 1;
  OnSelectCollection();
  defaultcoll = 0;
}

bool CVorlanView::SaveRec(int notify) { return ::SaveRec(notify, m_nElapsed); }

void CVorlanView::GotoNextProblem(int ask) {
  if (coll.moncount <= 0) {
    ui::MessageBox(kMsgNoCollection);
    return;
  }
  if (ask == 1 && !AskSaveBeforeLeaving(kMsgAskNext, false)) return;
  // Wraps at the end: in a collection of 30, problem 30 is followed by 1. The number must be set
  // before FileIn(2), which receives no problem number itself.
  mondain = mondain + 1 > coll.moncount ? 1 : mondain + 1;
  FileIn(2);
}

void CVorlanView::GotoPrevProblem(int ask) {
  if (coll.moncount <= 0) {
    ui::MessageBox(kMsgNoCollection);
    return;
  }
  if (ask == 1 && !AskSaveBeforeLeaving(kMsgAskPrev, false)) return;
  // Wraps the other way: in a collection of 30, problem 1 is preceded by 30.
  mondain = mondain - 1 < 1 ? coll.moncount : mondain - 1;
  FileIn(2);
}

int CVorlanView::SelectProblem() {
  const std::vector<std::string> lines = ProblemSelectLines();
  // Rows count from 0 and problems from 1, hence mondain - 1.
  const int row = RunProblemSelect(lines, mondain - 1);
  return selcancel ? -1 : row;
}

void CVorlanView::OnCollectionChooseNumber() {
  if (coll.moncount <= 0) {
    ui::MessageBox(kMsgNoCollection);
    return;
  }
  // The choice comes before the save question, so cancelling the list neither asks nor saves.
  const int row = SelectProblem();
  if (selcancel) return;
  if (!AskSaveBeforeLeaving(kMsgAskChosen, false)) return;
  // A row of -1 means nothing was selected and the board stays.
  if (row + 1 < 1) return;
  // Row 4 loads problem 5; a row past the last problem falls back to 1.
  mondain = row + 1 > coll.moncount ? 1 : row + 1;
  FileIn(2);
}

void CVorlanView::OnOpenNext() {
  if (!fileflag) {
    ui::MessageBox(kMsgNoFileYet);
    return;
  }
  if (!AskSaveBeforeLeaving(kMsgAskOpenNext, true)) return;
  // The problem after the current one of the open collection; without a
  // collection, a file chosen in the dialog.
  if (collopen && coll.moncount > 0) {
    mondain = mondain + 1 > coll.moncount ? 1 : mondain + 1;
    FileIn(2);
  } else {
    ChooseFileOnly();
  }
}

void CVorlanView::NextFromCompletion() {
  // The dialog may have stayed open while another board was played.
  if (!AskSaveBeforeLeaving(kMsgAskNext, false)) return;
  if (collopen) {
    GotoNextProblem(0);
  } else {
    ChooseFileOnly();
  }
}
