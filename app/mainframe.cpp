/*
 * Builds and tears down the main window, and handles the commands that belong to the frame rather
 * than the view. Create sets up the window and its bars, then the view, its binding and its
 * commands; Destroy undoes this in an order that keeps callbacks off dead objects. Commands arrive
 * through the frame handler methods and are routed through the command tables. The global
 * pMainFrame lets other code reach the window, for instance to set its caption.
 */
#include "app/mainframe.h"

#include "app/commands.h"
#include "app/view.h"
#include "app/view_binding.h"
#include "engine/board.h"
#include "files/document.h"
#include "files/playstate.h"
#include "files/view_hooks.h"
#include "platform/backend.h"
#include "platform/edition.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "res/menus.h"
#include "res/strings.h"

int nosaveflag = 0;
CMainFrame* pMainFrame = nullptr;

namespace {

// Id 0 becomes a separator with image index -1 and adds no picture. The index is taken before the
// picture is appended, so ids {a, 0, b} get the indices 0, -1, 1.
std::vector<ui::ToolButton> ToolButtons(const std::vector<int>& ids, std::vector<ui::Image>* images) {
  std::vector<ui::ToolButton> out;
  for (int id : ids) {
    if (id == 0) {
      out.push_back({0, -1});
      continue;
    }
    out.push_back({id, static_cast<int>(images->size())});
    images->push_back(res::ToolbarImage(id));
  }
  return out;
}

}  // namespace

CMainFrame::CMainFrame() { pMainFrame = this; }

CMainFrame::~CMainFrame() {
  Destroy();
  // A frame created later may have taken over the global, so it is cleared only if it still points
  // here.
  if (pMainFrame == this) pMainFrame = nullptr;
}

bool CMainFrame::Create() {
  ui::FrameSpec spec;
  spec.caption = res::kMainCaption;
  spec.size = {800, 600};
  frame_ = ui::CurrentBackend().CreateFrame(spec, *this);
  if (!frame_) return false;

  const bool dev = IsDeveloperEdition();
  frame_->SetMenu(dev ? res::DeveloperMenu() : res::PublicMenu());
  std::vector<ui::Image> images;
  std::vector<ui::ToolButton> buttons = ToolButtons(dev ? res::DeveloperToolbar() : res::PublicToolbar(), &images);
  frame_->SetToolbar(buttons, images);
  // Only the developer template has an accelerator table.
  frame_->SetAccelerators(dev ? res::DeveloperAccelerators() : std::vector<ui::Accelerator>{});
  frame_->SetStatusPanes({{""}, {res::kIndicatorTime}, {"Hint=000"}, {"CAP"}, {"NUM"}, {"SCRL"}});

  RegisterCommands();

  // The view: construction, creation, initial update.
  auto* view = new CVorlanView();
  // Stored before OnCreate runs, so that Destroy can find and delete the view if its creation
  // fails.
  m_pView = view;
  binding_ = std::make_unique<ViewBinding>(*frame_, *view);
  RegisterViewCommands(*view);
  if (view->OnCreate() != 0) {
    Destroy();
    return false;
  }
  view->OnInitialUpdate();
  return true;
}

// Can be called repeatedly: after the first call the pointers are null and only the clearing of an
// empty table remains. The hooks are reset first, while the view still exists.
void CMainFrame::Destroy() {
  if (m_pView || frame_) viewhooks::Reset();
  if (m_pView) {
    CVorlanView* v = m_pView;
    // Cleared before OnDestroy, so frame handlers that run meanwhile see no view.
    m_pView = nullptr;
    v->OnDestroy();
    // The binding was built on references to the view and the frame, and the view's commands hold
    // its pointer, so both go before the delete.
    binding_.reset();
    ViewCommands().Clear();
    delete v;
  }
  binding_.reset();
  if (frame_) {
    frame_->Destroy();
    frame_.reset();
  }
  FrameCommands().Clear();
}

void CMainFrame::RegisterCommands() {
  using namespace res;
  CommandTable& t = FrameCommands();
  // Starting from an empty table keeps a second Create from adding the handlers twice.
  t.Clear();
  t.Add(ID_RULES, [this] { OnRules(); });
  for (int id : {ID_SHOW_ANSWER1, ID_SHOW_ANSWER2, ID_SHOW_ANSWER3, ID_SHOW_ANSWER4})
    t.Add(id, [this, id] { OnShowAnswer(id); });
  t.Add(ID_SHOW_MESSAGES, [this] { OnShowMessages(); }, [](ui::CommandState& s) { s.checked = msgflag != 0; });
  t.Add(ID_HOME_PAGE, [this] { OnHomePage(); });
  t.Add(ID_NO_SAVE_PROGRESS, [this] { OnNoSaveProgress(); }, [](ui::CommandState& s) { s.checked = nosaveflag != 0; });
}

bool CMainFrame::OnClose() {
  // The board's moves are saved where the board belongs, or the program stays.
  const int elapsed = m_pView ? m_pView->m_nElapsed : 0;
  // With always = false the question appears only if moves were made on a board that has an owner;
  // otherwise the frame closes at once.
  if (AskBeforeLeavingBoard(res::kClosePrompt, res::kAppTitle, false, elapsed)) return true;
  if (frame_) frame_->Invalidate(true);
  return false;
}

void CMainFrame::OnCloseAnswer() {
  if (m_pView && answeropen) m_pView->CloseAnswerWindow();
}

void CMainFrame::OnRules() { ui::MessageBox(res::RulesText(), res::kAppTitle, ui::Buttons::Ok); }

void CMainFrame::OnShowAnswer(int id) {
  if (!m_pView) return;
  // The four ids map to modes 0 to 3; an id other than the first three gives 3.
  int mode = id == res::ID_SHOW_ANSWER1 ? 0 : id == res::ID_SHOW_ANSWER2 ? 1 : id == res::ID_SHOW_ANSWER3 ? 2 : 3;
  // Cleared before the answer is requested, so the view is no longer marked as running when
  // OnAnswer starts.
  m_pView->m_bRunning = false;
  m_pView->OnAnswer(mode);
}

void CMainFrame::OnShowMessages() { msgflag = !msgflag; }

// Flips between 0 and 1, the value that saving an own puzzle tests for.
void CMainFrame::OnNoSaveProgress() { nosaveflag = !nosaveflag; }

void CMainFrame::OnHomePage() {
  // The profile entry overrides the built-in address, which serves when the entry is missing.
  std::string address = ui::GetProfileString("Settings", "HomePage", res::kDefaultHomePage);
  ui::OpenAddress(address);  // a failure is not reported
}

void CMainFrame::OnCommand(int id) { RouteCommand(id); }

void CMainFrame::OnUpdateCommand(int id, ui::CommandState& state) { state = CommandStateOf(id); }

std::string CMainFrame::CommandPrompt(int id) { return res::CommandPrompt(id); }

std::string CMainFrame::CommandTooltip(int id) { return res::CommandTooltip(id); }

// A title "a.txt" gives "a.txt - " followed by the program's name; an empty title gives the name
// alone, without the dash.
std::string WindowCaption(const std::string& title) {
  return title.empty() ? std::string(res::kAppTitle) : title + " - " + res::kAppTitle;
}

void SetMainCaption(const std::string& title) {
  // Does nothing before the window exists or after it is destroyed.
  if (pMainFrame && pMainFrame->Window()) pMainFrame->Window()->SetCaption(WindowCaption(title));
}
