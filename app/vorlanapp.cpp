#include "app/vorlanapp.h"

#include "app/commands.h"
#include "app/dialogs_shell.h"
#include "app/leaving.h"
#include "app/view.h"
#include "files/document.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "platform/backend.h"
#include "platform/edition.h"
#include "platform/filedialog.h"
#include "platform/profile.h"
#include "res/menus.h"
#include "res/strings.h"

CVorlanApp theApp;

namespace {

const char* const kRecentSection = "Recent File List";

std::string RecentKey(int i) { return "File" + std::to_string(i); }

std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* const kSdkFilter = "Sudoku ﾌｧｲﾙ (*.sdk)|*.sdk|すべてのﾌｧｲﾙ (*.*)|*.*||";

}  // namespace

bool CVorlanApp::InitInstance(const std::vector<std::string>& args) {
  ui::CurrentBackend().SetProfileLocation(res::kProfileRoot, res::kAppTitle);
  path_.clear();
  doc_ = std::make_unique<CVorlanDoc>();
  // A second, non-owning pointer to the document; doc_ keeps the ownership, and ExitInstance
  // clears this one before the document is freed.
  pDoc = doc_.get();

  CommandTable& app = AppCommands();
  app.Clear();
  app.Add(res::ID_APP_ABOUT, [this] { OnAppAbout(); });
  app.Add(res::ID_FILE_NEW, [this] { OnFileNew(); });
  app.Add(res::ID_FILE_OPEN, [this] { OnFileOpen(); });
  app.Add(res::ID_FILE_SAVE, [this] { OnFileSave(); });
  app.Add(res::ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
  app.Add(res::ID_APP_EXIT, [this] {
    // Closing goes through the frame's close prompt.
    if (frame_ && frame_->Window()) frame_->Window()->Close();
  });

  // File New: the frame and the view.
  frame_ = std::make_unique<CMainFrame>();
  if (!frame_->Create()) {
    frame_.reset();
    return false;
  }
  doc_->OnNewDocument();

  // A file named on the command line opens as a document.
  if (!args.empty() && !OpenDocumentFile(args.front())) {
    ExitInstance();
    return false;
  }

  ui::Frame* w = frame_->Window();
  w->SetCaption(res::kMainCaption);
  w->Show();
  w->Update();
  w->AcceptDrops(true);
  return true;
}

int CVorlanApp::ExitInstance() {
  frame_.reset();
  path_.clear();
  AppCommands().Clear();
  // Cleared only while it still points to this document, and before doc_ is released, so it never
  // dangles.
  if (pDoc == doc_.get()) pDoc = nullptr;
  doc_.reset();
  return 0;
}

void CVorlanApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

void CVorlanApp::OnFileNew() {
  // The board stays as it is; the document only forgets its file.
  if (doc_) doc_->OnNewDocument();
  path_.clear();
}

void CVorlanApp::OnFileOpen() {
  ui::FileDialogSpec spec;
  spec.filter = kSdkFilter;
  spec.defaultExt = "sdk";
  spec.mustExist = true;
  if (auto path = ui::ChooseFile(spec)) OpenDocumentFile(*path);
}

void CVorlanApp::OnFileSave() { SaveDocument(); }

bool CVorlanApp::SaveDocument() {
  // The document's file holds the board only while the document owns it;
  // any other board is written where the user says.
  const BoardOwner owner = CurrentBoardOwner();
  std::string path = owner == BoardOwner::kDocument ? path_ : std::string();
  if (path.empty()) {
    ui::FileDialogSpec spec;
    spec.save = true;
    spec.filter = kSdkFilter;
    spec.defaultExt = "sdk";
    spec.mustExist = false;
    auto chosen = ui::ChooseFile(spec);
    if (!chosen) return false;
    path = *chosen;
  }
  if (!doc_ || !doc_->StoreSdk(path)) return false;
  path_ = path;
  AddToRecentFileList(path);
  if (owner == BoardOwner::kNobody || owner == BoardOwner::kDocument) {
    // The board is the saved document's, with no moves left unsaved; a
    // problem's board stays the problem's (the file is a copy).
    sdkboard = 1;
    movecount = 0;
    doc_->SetTitle(BaseName(path));
    SetMainCaption(doc_->GetTitle());
  }
  return true;
}

bool CVorlanApp::OpenDocumentFile(const std::string& path) {
  if (!doc_) return false;
  // The board on screen is left as by every other way: asked about first.
  CVorlanView* view = frame_ ? frame_->m_pView : nullptr;
  if (!AskBeforeLeavingBoard(kMsgAskOpenDocument, "", false, view ? view->m_nElapsed : 0)) return false;
  if (!doc_->LoadSdk(path)) return false;
  path_ = path;
  AddToRecentFileList(path);
  SetMainCaption(doc_->GetTitle());
  if (view) {
    // A document keeps no time: its game starts at 0.
    view->m_nElapsed = 0;
    view->ShowElapsedTime();
  }
  if (frame_ && frame_->Window()) frame_->Window()->View().Invalidate(true);
  return true;
}

// Moves path to the front and keeps the order of the rest. With A, B, C, D stored, adding C gives
// C, A, B, D; adding E collects five entries, of which the second loop writes the first four, so D
// drops out. Slots past the end of the list are written as empty. All old entries are read before
// any is overwritten.
void CVorlanApp::AddToRecentFileList(const std::string& path) {
  std::vector<std::string> list{path};
  for (int i = 1; i <= kRecentFiles; ++i) {
    std::string p = ui::GetProfileString(kRecentSection, RecentKey(i), "");
    if (!p.empty() && p != path) list.push_back(p);
  }
  for (int i = 1; i <= kRecentFiles; ++i)
    ui::WriteProfileString(kRecentSection, RecentKey(i), i <= static_cast<int>(list.size()) ? list[i - 1] : "");
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
  // Each file opens as a document, as one named on the command line.
  for (const std::string& p : paths) theApp.OpenDocumentFile(p);
}
