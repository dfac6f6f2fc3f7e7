/*
 * Carries out the checking, printing, converting and information commands and binds them to the
 * view's command table. Handlers that draw or capture work through the view given at registration;
 * the others use the global board and collection state. Outcomes appear as message boxes, as
 * crosses drawn straight onto the window, or as a printed page.
 */
#include "app/check_commands.h"

#include <memory>
#include <string>

#include "app/answer.h"
#include "app/commands.h"
#include "app/dialogs_shell.h"
#include "app/view.h"
#include "engine/board.h"
#include "engine/rulechk.h"
#include "engine/xwing.h"
#include "files/checks.h"
#include "files/collection.h"
#include "files/killer_convert.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/textio.h"
#include "res/menus.h"

void OnBoardRuleCheck() {
  ui::MessageBox(BoardRuleCheck() == 1 ? kMsgBoardComplete : kMsgBoardIncomplete);
}

void OnXwingCheck() {
  for (int k = 1; k <= NN && k < kValues; ++k) xWing(k, 2);
}

// Flips between 0 and 1, so it relies on xwingc holding one of the two; the update handler turns 1
// into the menu's check mark.
void OnXwingFlag() { xwingc = 1 - xwingc; }

bool OnUpdateXwingFlag() { return xwingc == 1; }

// Crosses out the entries that WrongEntries reports for the current problem. Nothing here records
// the crosses: they are pixels only, not board state.
void OnBoardSolutionCheck(CVorlanView& view) {
  // The answers belong to the problem of the open collection that was loaded.
  if (!collopen || !BoardBelongsToCollection()) {
    ui::MessageBox(kMsgNotForThisProblem);
    return;
  }
  if (LoadAnswerFile() != 0) return;
  const int p = mondain;
  // Problems are numbered from 1, so 0 and numbers past the collection's count end the check.
  if (p < 1 || p > coll.moncount) return;
  const std::vector<CheckCell> wrong = WrongEntries(p);
  if (wrong.empty()) return;
  std::unique_ptr<ui::Canvas> dc = view.HostRef().DrawNow();
  if (!dc) return;
  int sx = 0, sy = 0;
  view.HostRef().ScrollPosition(&sx, &sy);
  dc->SetPen(ui::Pen{1, ui::Color{0, 0, 0}});
  const int c = CellSize;
  for (const CheckCell& w : wrong) {
    int left = 0, top = 0;
    CellCorner(w.x, w.y, c, &left, &top);
    // The scroll position is taken off to get window coordinates: a corner at 300 in a view
    // scrolled by 100 is drawn at 200.
    left -= sx;
    top -= sy;
    dc->Line(left + 4, top + 4, left + c - 4, top + c - 4);
    dc->Line(left + 4, top + c - 4, left + c - 4, top + 4);
  }
}

void OnConvertOutsideKiller() {
  ui::FileDialogSpec spec;
  spec.title = kTitleChooseConversion;
  spec.filter = kFilterText;
  spec.initialDir = PuzzleDialogFolder();
  spec.mustExist = true;
  auto chosen = ui::ChooseFile(spec);
  // Cancelling returns before fileflag and curfilename change.
  if (!chosen) return;
  // Nothing is loaded: the open collection's path stays.
  fileflag = 1;
  curfilename = chosen->substr(FolderOf(*chosen).size());
  ConvertOutsideKillerFile(*chosen);
}

void OnPrintBoard(CVorlanView& view) {
  ui::Window* w = view.HostRef().Window();
  if (!w) return;
  // The picture as it shows when the command is chosen.
  const ui::Image shown = w->CaptureClient();
  // An empty capture counts as a failed print, and PrintPage is not called.
  if (shown.empty()) return TellPrintResult(ui::PrintResult::kFailed);
  constexpr int kDots = 5;
  // The drawing function holds the image by reference, so shown must live until PrintPage has
  // finished with it.
  const ui::PrintResult printed = ui::PrintPage("", [&shown](ui::Canvas& page, ui::Size) {
    // Every pixel a square of dots; runs of one colour along a row as one fill.
    for (int y = 0; y < shown.height(); ++y) {
      int x0 = 0;
      // x runs one past the last pixel so that the final run is filled too. For a row A A A B, x =
      // 3 fills dots 0 to 15 and x = 4 fills 15 to 20.
      for (int x = 1; x <= shown.width(); ++x) {
        // The width test comes first, so no pixel beyond the row is read; the mask leaves the top
        // byte out of the colour comparison.
        if (x < shown.width() && (shown.pixel(x, y) & 0xFFFFFFu) == (shown.pixel(x0, y) & 0xFFFFFFu)) continue;
        page.Fill(ui::Rect{x0 * kDots, y * kDots, x * kDots, (y + 1) * kDots}, shown.color(x0, y));
        x0 = x;
      }
    }
  });
  TellPrintResult(printed);
}

void TellPrintResult(ui::PrintResult result) {
  if (result == ui::PrintResult::kFailed) ui::MessageBox(kMsgPrintFailed);
}

void OnShowProblemNote() {
  if (mondain >= 1 && mondain <= MONDAINZ && mondain <= coll.moncount)
    ui::MessageBox(textio::ToDisplayUtf8(coll.montitle[mondain]));
}

void OnProgramDescription() {
  const std::string path = JoinFolder(startdir, kDescriptionFile);
  CReadMeDlg dlg;
  if (!ReadDescriptionText(path, &dlg.gstr)) {
    ui::MessageBox(std::string(kMsgCannotOpen) + path);
    return;
  }
  dlg.DoModal();
}

void OnCreateOwnPuzzle() {
  // Started by its path, without a shell and without a search of PATH.
  if (!ui::StartProgram(EntryProgramPath(startdir))) ui::MessageBox(kMsgNoEntryProgram);
}

// The handlers copy the view's address, so the view must outlive their entries in the table.
void RegisterCheckCommands(CommandTable& t, CVorlanView& view) {
  using namespace res;
  CVorlanView* v = &view;
  t.Add(ID_BOARD_RULE_CHECK, [] { OnBoardRuleCheck(); });
  t.Add(ID_XWING_CHECK, [] { OnXwingCheck(); });
  t.Add(ID_XWING_FLAG, [] { OnXwingFlag(); }, [](ui::CommandState& s) { s.checked = OnUpdateXwingFlag(); });
  t.Add(ID_BOARD_SOLUTION_CHECK, [v] { OnBoardSolutionCheck(*v); });
  t.Add(ID_CONVERT_KILLER, [] { OnConvertOutsideKiller(); });
  t.Add(ID_PRINT_BOARD, [v] { OnPrintBoard(*v); });
  t.Add(ID_PROBLEM_NOTE, [] { OnShowProblemNote(); });
  t.Add(ID_PROGRAM_README, [] { OnProgramDescription(); });
  t.Add(ID_CREATE_OWN, [] { OnCreateOwnPuzzle(); });
}
