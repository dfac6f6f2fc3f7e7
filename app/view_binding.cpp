/*
 * Joins the view to the window that shows it and fills the view's command table. Window events are
 * forwarded to the view, and the view's requests come back through the ViewHost overrides to the
 * frame or its inner window. The binding holds plain references, so frame and view must both
 * outlive it. RegisterViewCommands first adds the real handlers, its own and those of the other
 * modules, and then gives the menu and toolbar commands still without one an empty handler.
 * Printing reuses the view's normal drawing on an off-screen picture.
 */
#include "app/view_binding.h"

#include <algorithm>
#include <cmath>

#include "app/ownpuzzle.h"

#include "app/blocks_commands.h"
#include "app/check_commands.h"
#include "app/commands.h"
#include "app/compound_commands.h"
#include "app/draw_board.h"
#include "app/gen_commands.h"
#include "app/killer_commands.h"
#include "app/leaving.h"
#include "app/samurai_commands.h"
#include "app/pattern_commands.h"
#include "app/repair_commands.h"
#include "app/tools_commands.h"
#include "engine/xwing.h"
#include "files/opencoll.h"
#include "platform/shell.h"
#include "res/menus.h"

ViewBinding::ViewBinding(ui::Frame& frame, CVorlanView& view) : frame_(frame), view_(view) {
  frame_.View().SetHandler(this);
  view_.SetHost(this);
  // The first drawing's preparation (CellSize 36, the pictures) must come
  // before the first load, which a timer tick may start before any paint.
  view_.PrepareDrawing();
}

// Both links are cut because frame and view live on after the binding. The view's HostRef then
// falls back to the host that does nothing.
ViewBinding::~ViewBinding() {
  frame_.View().SetHandler(nullptr);
  view_.SetHost(nullptr);
}

void ViewBinding::Invalidate() { frame_.View().Invalidate(true); }

void ViewBinding::ScrollPosition(int* x, int* y) const {
  ui::Point p = frame_.View().ScrollPosition();
  *x = p.x;
  *y = p.y;
}

void ViewBinding::SetScrollSizes(int width, int height) { frame_.View().SetScrollSizes({width, height}); }

void ViewBinding::SetStatusText(int pane, const std::string& text) { frame_.SetStatusText(pane, text); }

// MoveFrame takes a rectangle of edges, not a size, so the current corner is added: a frame at
// (100, 50) resized to 800 by 600 becomes 100, 50, 900, 650.
void ViewBinding::ResizeFrame(int width, int height) {
  ui::Rect r = frame_.FrameRect();
  frame_.MoveFrame(ui::Rect{r.left, r.top, r.left + width, r.top + height});
}

void ViewBinding::PlaceFrame(int width, int height) { frame_.MoveFrame(ui::Rect{0, 0, width, height}); }

void ViewBinding::SetCaption(const std::string& text) { frame_.SetCaption(text); }

// The client fields carry the size of the whole screen, not of the frame's present client area;
// clientHeight therefore equals FullScreenClientHeight.
viewhooks::ScreenMetrics ViewBinding::Screen() const {
  const ui::FrameMetrics m = frame_.Metrics();
  viewhooks::ScreenMetrics s;
  s.clientWidth = m.screenWidth;
  s.clientHeight = m.screenHeight;
  s.frameWidth = m.frameWidth;
  s.frameHeight = m.frameHeight;
  return s;
}

int ViewBinding::FullScreenClientHeight() const { return frame_.Metrics().screenHeight; }

bool ViewBinding::SetTimer(int id, int ms) { return frame_.View().SetTimer(id, ms); }

void ViewBinding::KillTimer(int id) { frame_.View().KillTimer(id); }

void ViewBinding::PlaySound(const std::vector<std::uint8_t>& wav) { ui::PlaySoundAsync(wav); }

std::unique_ptr<ui::Canvas> ViewBinding::DrawNow() { return frame_.View().DrawNow(); }

void ViewBinding::OnPaint(ui::Canvas& canvas) { view_.OnDraw(canvas); }

void ViewBinding::OnMouseDown(const ui::MouseEvent& e) {
  // Rebuilds the key bits the view tests: Shift and Ctrl together give 0x0004 | 0x0008 = 0x000C.
  // Buttons other than left and right are dropped below.
  unsigned flags = (e.shift ? kMouseShift : 0u) | (e.ctrl ? kMouseControl : 0u);
  if (e.button == ui::MouseButton::Left)
    view_.OnLButtonDown(flags, e.pos.x, e.pos.y);
  else if (e.button == ui::MouseButton::Right)
    view_.OnRButtonDown(flags, e.pos.x, e.pos.y);
}

// Only the key code is passed on; the repeat count is fixed at 1 and the flags at 0.
void ViewBinding::OnKeyDown(const ui::KeyEvent& e) { view_.OnKeyDown(e.key, 1, 0); }

void ViewBinding::OnTimer(int id) { view_.OnTimer(id); }

namespace {

void Check(ui::CommandState& st, bool on) { st.checked = on; }

// Rebuilt by each registration. UnboundMenuCommands returns a reference to it, so a caller that
// keeps the reference sees the list change with the next registration.
std::vector<int> unbound;

// The view's whole picture (board, palette and logo, whatever the window
// shows of it) as the loader sizes the window for the board.
ui::Size ViewPictureSize() {
  // With CellSize 36 and a 9 by 9 board the plain layout gives (9 + 4) * 36 + 304 = 772 by 13 * 36
  // = 468 pixels. The lattice layout gives 21 * 36 + 304 = 1060 by 756.
  const int c = CellSize;
  const bool lattice = IsLatticeLayout();
  return ui::Size{((lattice ? 2 * NX + 3 : NX + 4)) * c + 304, (lattice ? 2 * NY + 3 : NY + 4) * c};
}

// The view's picture on the page from its top left corner, scaled by a whole
// factor so that pixels stay sharp (shrunk only when the page is smaller).
void PrintViewPicture(CVorlanView& view, bool preview) {
  // Without a window neither printing nor preview does anything, and no message appears.
  if (!view.HostRef().Window()) return;
  // The view is drawn once here; the page callback below only scales this image and never calls
  // OnDraw itself.
  const ui::Image shown = ui::DrawPicture(ViewPictureSize(), [&view](ui::Canvas& c) { view.OnDraw(c); });
  if (shown.empty()) {
    // A failed picture is reported for a print only; a preview just ends.
    if (!preview) TellPrintResult(ui::PrintResult::kFailed);
    return;
  }
  auto draw = [&shown](ui::Canvas& page, ui::Size dots) {
    // The smaller ratio makes both sides fit. A 772 by 468 picture on a page of 4800 by 7000 dots
    // has ratios of about 6.2 and 14.9; 6.2 is floored to 6 and the print is 4632 by 2808. A ratio
    // below 1 is not floored, since that would make it 0.
    double s = std::min(static_cast<double>(dots.width) / shown.width(), static_cast<double>(dots.height) / shown.height());
    if (s >= 1) s = std::floor(s);
    // The lower bound of 1 keeps the target from vanishing when a very small scale truncates a
    // side to 0.
    const int pw = std::max(1, static_cast<int>(shown.width() * s)), ph = std::max(1, static_cast<int>(shown.height() * s));
    page.DrawImage(shown, ui::Rect{0, 0, pw, ph}, ui::Rect{0, 0, shown.width(), shown.height()});
  };
  if (preview)
    ui::PreviewPage(draw);
  else
    TellPrintResult(ui::PrintPage("vorlan", draw));
}

}  // namespace

const std::vector<int>& UnboundMenuCommands() { return unbound; }

// The handlers keep a bare pointer to the view, so it must live as long as they can be called.
void RegisterViewCommands(CVorlanView& view) {
  using namespace res;
  CommandTable& t = ViewCommands();
  // Drops the handlers of an earlier registration, which point at the view given then, and its
  // empty handlers, which would otherwise count as bound below.
  t.Clear();
  CVorlanView* v = &view;
  t.Add(ID_UNDO, [v] { v->OnUndo(); });
  // The second lambda supplies the check mark. It reads the flag when called, so the mark follows
  // the state without a new registration.
  t.Add(ID_PAUSE, [v] { v->OnPause(); }, [v](ui::CommandState& s) { Check(s, v->OnUpdatePause()); });
  t.Add(ID_RESET, [v] { v->OnResetToInitial(); });
  t.Add(ID_ANSWER_BOARD_MODE, [v] { v->OnAnswerBoardMode(); },
        [v](ui::CommandState& s) { Check(s, v->OnUpdateAnswerBoardMode()); });
  t.Add(ID_MEMO_MODE, [v] { v->OnMemoMode(); }, [v](ui::CommandState& s) { Check(s, v->OnUpdateMemoMode()); });
  t.Add(ID_CLEAR_MEMOS, [v] { v->OnClearAllMemos(); });
  t.Add(ID_CLICK_SOUND_OFF, [v] { v->OnClickSoundOff(); },
        [v](ui::CommandState& s) { Check(s, v->OnUpdateClickSoundOff()); });
  t.Add(ID_ZOOM_IN, [v] { v->OnZoomIn(); });
  t.Add(ID_ZOOM_OUT, [v] { v->OnZoomOut(); });
  t.Add(ID_HINT_ONE_STEP, [v] { v->OnHintOneStep(); });
  // Solve commands and the answer window.
  t.Add(ID_REPLAY_CORRECT, [v] { v->OnShowNextCorrectMove(); });
  t.Add(ID_RANDOM_GIVENS, [v] { v->OnRandomPlacement(); });
  t.Add(ID_SOLVE_RANDOM, [v] { v->OnSolveAndRandomPlacement(); });
  t.Add(ID_MAKE_MODE, [v] { v->OnCreateMode(); });
  t.Add(ID_AUTO_SOLVE, [v] { v->OnAutoSolve(); });
  t.Add(ID_REDUCE_NUMBERS, [v] { v->OnReduceNumbers(); });
  t.Add(ID_SHOW_CORRECT, [v] { v->OnShowCollectionAnswer(); });
  // Navigation in a collection and the records.
  t.Add(ID_COLL_SELECT, [v] { v->OnSelectCollection(); });
  t.Add(ID_COLL_NEXT, [v] { v->OnCollectionNext(); });
  t.Add(ID_COLL_PREV, [v] { v->OnCollectionPrev(); });
  t.Add(ID_COLL_NUMBER, [v] { v->OnCollectionChooseNumber(); });
  t.Add(ID_COLL_SAVE, [v] { v->OnCollectionSaveProgress(); });
  t.Add(ID_OWN_SELECT, [v] { v->OnSelectOwnProblem(); });
  t.Add(ID_OPEN_NEXT, [v] { v->OnOpenNext(); });
  t.Add(ID_SHOW_SCORES, [v] { v->OnShowScores(); });
  t.Add(ID_SHOW_COMPLETION_RECORDS, [v] { v->OnShowCompletionRecords(); });
  // The elapsed time is read when the command runs, not at registration, so the puzzle is saved
  // with the current clock.
  t.Add(ID_OWN_SAVE, [v] { OnSaveOwnPuzzle(v->m_nElapsed); });
  // The developer's collection tools.
  RegisterToolCommands(view);
  t.Add(ID_BINARY_CONVERT, [] { OnBinaryConvert(); });
  t.Add(ID_COMBINATION_CHECK, [] { OnCombinationCheck(); });

  // Printing and its preview: the view's picture, as large as the page takes.
  t.Add(ID_FILE_PRINT, [v] { PrintViewPicture(*v, false); });
  t.Add(ID_FILE_PRINT_PREVIEW, [v] { PrintViewPicture(*v, true); });

  // These modules add to the same table, so they must run before the search for unbound commands;
  // otherwise their ids would be given empty handlers and listed.
  RegisterGeneratorCommands(t, v);
  RegisterBlockCommands(t);
  RegisterKillerCommands(t, view);
  RegisterCheckCommands(t, view);
  RegisterSamuraiCommands(t);
  RegisterPatternCommands(t);
  RegisterCompoundCommands(t);
  RegisterRepairCommands(t);
  // Gets the table only after the handlers above are in it, and before the empty ones are added.
  WrapBoardReplacingCommands(t);

  // Every other command of the menus and toolbars is the view's; one without
  // a handler does nothing and is listed.
  unbound.clear();
  // Frame and application commands must already be registered, or their ids would be claimed here
  // as the view's. Id 0 is skipped. Adding the empty handler also makes t.Has true, so a command
  // found in both menus and on the toolbar is listed once.
  auto reserve = [&](int id) {
    if (id != 0 && !t.Has(id) && !FrameCommands().Has(id) && !AppCommands().Has(id)) {
      unbound.push_back(id);
      t.Add(id, [] {});
    }
  };
  // Both menu bars are walked whichever edition runs, so the list covers the commands of either.
  for (const ui::MenuBar* m : {&DeveloperMenu(), &PublicMenu()})
    for (const ui::MenuPopup& p : *m)
      for (const ui::MenuItem& i : p.items) reserve(i.id);
  for (int id : DeveloperToolbar()) reserve(id);
}
