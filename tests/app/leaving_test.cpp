// Every command of both editions, run on a collection problem with unsaved
// moves: it leaves the board, its moves and its owner as they were, or it
// asks the leave question first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/document.h"
#include "app/leaving.h"
#include "app/mainframe.h"
#include "app/view.h"
#include "app/vorlanapp.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "files/scramble.h"
#include "generator/pattern_file.h"
#include "platform/safe_file.h"
#include "platform/edition.h"
#include "platform/headless/headless.h"
#include "play_support.h"
#include "res/menus.h"
#include "support/board_image.h"

namespace fs = std::filesystem;

namespace {

using play::Digit;
using play::kPuzzles;
using play::Puzzle;

std::string CollectionText(bool answers) {
  std::string text;
  int n = 0;
  for (const Puzzle& p : kPuzzles) {
    text += "sudoku " + std::to_string(++n) + "\n9 9\n";
    const char* cells = answers ? p.solution : p.givens;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        text += std::to_string(Digit(cells[r * 9 + c]));
        text += c < 8 ? " " : "\n";
      }
  }
  return text;
}

// What a leave would change.
struct Snapshot {
  std::vector<int> cells;
  int moves = 0;
  BoardOwner owner = BoardOwner::kNobody;
  int problem = 0;
  int open = 0;
  std::string path;

  static Snapshot Take() {
    Snapshot s;
    s.cells = {NX, NY};
    for (int y = 1; y <= NY && y < kAxis; ++y)
      for (int x = 1; x <= NX && x < kAxis; ++x) {
        s.cells.push_back(sban[x][y]);
        s.cells.push_back(aa2[x][y]);
      }
    s.moves = movecount;
    s.owner = CurrentBoardOwner();
    s.problem = mondain;
    s.open = collopen;
    s.path = coll.path;
    return s;
  }
  bool SameOwner(const Snapshot& o) const {
    return owner == o.owner && problem == o.problem && open == o.open && path == o.path;
  }
  bool operator==(const Snapshot& o) const { return SameOwner(o) && cells == o.cells && moves == o.moves; }
};

// The whole board model: rules, geometry, every table of the board, the
// play state drawn on it and its title. A command that ran nothing leaves
// all of it as it was.
struct Model {
  fixture::BoardImage image;
  std::map<std::string, std::vector<int>> tables;
  std::string title;

  static Model Take() {
    Model m;
    m.image = fixture::Snapshot();
    m.title = doctitle;
    m.tables["counters"] = {NB,   boxnx,      boxny,   karan,     karamode,   recw,   rech, curmontype,
                            curmonw, curmonnn9, paletten, digitfull, hintn, groupn};
    const int w = std::min(NX + 1, kAxis - 1), h = std::min(NY + 1, kAxis - 1);
    // (The candidate cube is the solvers' scratch: not compared.)
    std::vector<int>&values = m.tables["aa2"], &memo = m.tables["memo"], &groups = m.tables["groupof"];
    for (int y = 1; y <= h; ++y)
      for (int x = 1; x <= w; ++x) {
        values.push_back(aa2[x][y]);
        groups.push_back(groupof[x][y]);
        for (int k = 1; k <= 4; ++k) memo.push_back(MemoMarks[x][y][k]);
      }
    std::vector<int>& sizes = m.tables["groups"];
    for (int g = 1; g <= groupn && g < kMaxGroups; ++g) sizes.insert(sizes.end(), {groupsize[g], grouptotal[g]});
    std::vector<int>& counts = m.tables["digitcounts"];
    for (int v = 1; v <= paletten && v < kValues; ++v) counts.push_back(DigitCounts[v]);
    return m;
  }
};

// The first difference between two models, empty when there is none.
std::string Difference(const Model& a, const Model& b) {
  auto tables = [](const std::map<std::string, std::vector<int>>& x, const std::map<std::string, std::vector<int>>& y) {
    for (const auto& [name, t] : x) {
      auto it = y.find(name);
      if (it == y.end() || it->second != t) return name;
    }
    return std::string();
  };
  if (std::string d = tables(a.image.tables, b.image.tables); !d.empty()) return d;
  if (std::string d = tables(a.tables, b.tables); !d.empty()) return d;
  if (a.image.givens != b.image.givens) return "givens";
  if (a.image.ops != b.image.ops) return "cage operators";
  if (a.image.letters != b.image.letters) return "kind letters";
  if (a.title != b.title) return "title \"" + a.title + "\" -> \"" + b.title + "\"";
  return {};
}

bool IsLeaveQuestion(const headless::ShownMessage& m) {
  return m.buttons == ui::Buttons::YesNoCancel && m.text.rfind("現在の問題を保存して", 0) == 0;
}

// Commands that change the board or its moves without leaving it: the
// problem stays the board's owner.
const std::map<int, const char*> kStaysOnTheBoard = {
    {res::ID_UNDO, "takes back the last move, a move of play"},
    {res::ID_COLL_SAVE, "saves the moves into the problem's progress: none is lost"},
    {res::ID_HINT_ONE_STEP, "places one value of the solution, a move of play"},
    {res::ID_FILE_SAVE, "saves the document's moves into its file: none is lost"},
};

// Commands that, with no moves on the board, have no question to cancel and
// run to their end (seconds of generation): LeavesTheModelAsItWasWhenCancelled
// leaves them, or their run with a file, to the tests with moves.
const std::map<int, const char*> kRunsToTheirEnd = {
    {res::ID_SYM4_PZL, "makes puzzles from every problem"},
    {res::ID_SYM2_PZL, "makes puzzles from every problem"},
    {res::ID_SYMLR_PZL, "makes puzzles from every problem"},
    {res::ID_SYMROT_PZL, "makes puzzles from every problem"},
};
const std::map<int, const char*> kRunsToTheirEndWithAFile = {
    {res::ID_PATTERN_PZL, "with a reduction pattern it makes 2000 puzzles"},
};

struct CommandCase {
  int edition;  // 0 developer, 1 public
  int id;
  int key = 0;  // an accelerator: pressed instead of chosen
  bool shift = false, ctrl = false, alt = false;
};

std::vector<CommandCase> AllCommands() {
  std::vector<CommandCase> out;
  for (int edition : {0, 1}) {
    const bool dev = edition == 0;
    std::set<int> ids;
    for (const ui::MenuPopup& p : dev ? res::DeveloperMenu() : res::PublicMenu())
      for (const ui::MenuItem& i : p.items)
        if (i.id) ids.insert(i.id);
    for (int id : dev ? res::DeveloperToolbar() : res::PublicToolbar())
      if (id) ids.insert(id);
    for (int id : ids) out.push_back({edition, id});
    if (dev)
      for (const ui::Accelerator& a : res::DeveloperAccelerators()) out.push_back({0, a.id, a.key, a.shift, a.ctrl, a.alt});
  }
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info) {
  const CommandCase& c = info.param;
  std::string name = (c.edition == 0 ? "Dev_" : "Public_") + std::to_string(c.id);
  if (c.key) name += "_key" + std::to_string(c.key) + (c.shift ? "s" : "") + (c.ctrl ? "c" : "") + (c.alt ? "a" : "");
  return name;
}

class EveryCommand : public ::testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override {
    headless::Install();
    play::ResetPlay();
    ResetDocumentGrid();
    ResetCollection();
    msgflag = 0;
    nosaveflag = 0;
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("vorlan_leave_" + std::to_string(::getpid()) + "_" + std::to_string(++n_));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    // The default collection with its answers, a plain-text copy, a ".sdk" board.
    std::ofstream("divovu4.zod", std::ios::binary) << ScrambleBytes(CollectionText(false));
    std::ofstream("divovu4.zos", std::ios::binary) << ScrambleBytes(CollectionText(true));
    std::ofstream("other.dat", std::ios::binary) << CollectionText(false);
    // A reduction pattern of one layout that keeps every cell: one quick candidate.
    std::string rows;
    for (int r = 0; r < 9; ++r) rows += "1 1 1 1 1 1 1 1 1\n";
    std::ofstream("pattern.dat", std::ios::binary) << "s 1 9 1\n1 -1\np\n" << rows;
  }
  void TearDown() override {
    theApp.ExitInstance();
    fs::current_path(old_);
    fs::remove_all(dir_);
    EditionMode = 1;
  }

  // Problem 2 of the default collection, with two values placed when moves.
  void StartPlaying(int edition, bool moves = true) {
    EditionMode = edition;
    ASSERT_TRUE(theApp.InitInstance({}));
    headless::TickTimers();  // the first tick opens the default collection
    ASSERT_EQ(collopen, 1);
    CVorlanView* v = pMainFrame->m_pView;
    ASSERT_TRUE(v);
    // A ".sdk" file of problem 1 to offer to dialogs that open one.
    ASSERT_TRUE(CVorlanDoc().StoreSdk(Path("board.sdk")));
    mondain = 2;
    FileIn(2);
    ASSERT_EQ(boardproblem, 2);
    play::LayOutBoard(*v);
    memomode = 0;
    if (!moves) {
      for (int i = 0; i < 3; ++i) headless::TickTimers();
      ASSERT_EQ(movecount, 0);
      return;
    }
    for (auto [x, v1] : {std::pair<int, int>{2, 9}, {4, 7}}) {
      ASSERT_EQ(sban[x][1], 0);
      v->m_nSelDigit = v1;
      const ui::Point p = play::CellPoint(x, 1, 1);
      v->HandleClick(0, p.x, p.y, kLeftButton);
    }
    ASSERT_GT(movecount, 0);
    // Some seconds of play: a saved game is one with time on its clock.
    for (int i = 0; i < 3; ++i) headless::TickTimers();
    ASSERT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
  }

  // A value placed by a click on the first empty cell of row 1: its column.
  int PlaceValue(int v) {
    CVorlanView* view = pMainFrame->m_pView;
    play::LayOutBoard(*view);
    memomode = 0;
    for (int x = 1; x <= 9; ++x) {
      if (sban[x][1] != 0 || aa2[x][1] != 0) continue;
      view->m_nSelDigit = v;
      const ui::Point p = play::CellPoint(x, 1, 1);
      view->HandleClick(0, p.x, p.y, kLeftButton);
      return aa2[x][1] == v ? x : 0;
    }
    return 0;
  }

  void Run(const CommandCase& c) {
    headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
    if (c.key)
      f.Key(c.key, c.shift, c.ctrl, c.alt);
    else
      f.Choose(c.id);
  }

  // A file that fits the dialog: its filter's own kind.
  static const char* FileFor(const ui::FileDialogSpec& spec) {
    if (spec.save) return nullptr;
    if (spec.filter.find("*.sdk") != std::string::npos) return "board.sdk";
    if (spec.title == kTitleReductionPattern) return "pattern.dat";
    if (spec.filter.find("*.zod") != std::string::npos || spec.filter.find("*.pzl") != std::string::npos)
      return "divovu4.zod";
    return "other.dat";
  }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // How Check answers: the file for the first file dialog (every other one
  // cancelled); every question Cancel, and No where there is none, or Yes
  // there to go on to the command's next question.
  struct Answers {
    const char* file = nullptr;
    bool yes = false;
  };

  // What a run of Check saw: the board stayed the problem's as it was, and
  // a Yes/No question was answered No.
  struct Seen {
    bool stayed = false;
    bool saidNo = false;
  };

  // The board a command is run on: the problem with moves or without, or
  // a ".sdk" document opened over it with a move of its own.
  enum class Start { kProblemWithMoves, kProblemWithoutMoves, kDocumentWithMoves };

  void OpenDocumentWithAMove() {
    headless::QueueAnswer(ui::Answer::No);
    ASSERT_TRUE(theApp.OpenDocumentFile(Path("board.sdk")));
    ASSERT_EQ(CurrentBoardOwner(), BoardOwner::kDocument);
    ASSERT_GT(PlaceValue(9), 0);
    ASSERT_EQ(movecount, 1);
  }

  // Runs the command on the board start; the file dialogs it showed go to
  // dialogs.
  Seen Check(const CommandCase& c, Answers answers, std::vector<ui::FileDialogSpec>* dialogs,
             Start start = Start::kProblemWithMoves) {
    Seen seen;
    const bool moves = start != Start::kProblemWithoutMoves;
    StartPlaying(c.edition, moves);
    if (HasFatalFailure()) return seen;
    if (start == Start::kDocumentWithMoves) OpenDocumentWithAMove();
    if (HasFatalFailure()) return seen;
    const char* name = answers.file;
    const std::optional<std::string> file = name ? std::optional<std::string>(Path(name)) : std::nullopt;
    const Snapshot before = Snapshot::Take();
    const Model model = Model::Take();
    const size_t shown = headless::Messages().size();
    const size_t files = headless::FileDialogs().size();
    if (file) headless::QueueFile(*file);
    std::vector<headless::ShownMessage> answered;
    if (answers.yes)
      ui::SetMessageBoxFn([&answered](const std::string& text, const std::string& caption, ui::Buttons b) {
        answered.push_back({text, caption, b});
        if (b == ui::Buttons::Ok) return ui::Answer::Ok;
        return b == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Cancel;
      });
    Run(c);
    ui::SetMessageBoxFn(nullptr);
    const Snapshot after = Snapshot::Take();
    bool asked = false;
    for (size_t i = shown; i < headless::Messages().size(); ++i) asked = asked || IsLeaveQuestion(headless::Messages()[i]);
    for (const headless::ShownMessage& m : answered) asked = asked || IsLeaveQuestion(m);
    for (size_t i = shown; i < headless::Messages().size(); ++i)
      seen.saidNo = seen.saidNo || headless::Messages()[i].buttons == ui::Buttons::YesNo;
    seen.stayed = after == before;    if (dialogs) dialogs->assign(headless::FileDialogs().begin() + static_cast<long>(files), headless::FileDialogs().end());
    // Every question is answered Cancel: the command ran nothing.
    if (asked) {
      EXPECT_TRUE(after == before) << "the board changed after the leave question was cancelled";
      EXPECT_EQ(Difference(model, Model::Take()), "") << "the board model changed after the leave question was cancelled";
      return seen;
    }
    if (after == before) {
      // The board is still the problem's: nothing of its rules, tables or
      // title may have changed either.
      EXPECT_EQ(Difference(model, Model::Take()), "")
          << "the board model changed while the board stayed the problem's"
          << (file ? " (file dialog answered with " + *file + ")" : std::string(" (dialogs cancelled)"))
          << (answers.yes ? ", Yes to every Yes/No question" : "");
      return seen;
    }
    // Without moves nothing is lost by a board that goes.
    if (!moves) return seen;
    if (kStaysOnTheBoard.count(c.id)) {
      EXPECT_TRUE(after.SameOwner(before)) << "the board changed owner without a question";
      return seen;
    }
    ADD_FAILURE() << "the board, its moves or its owner changed without the leave question"
                  << (file ? " (file dialog answered with " + *file + ")" : std::string(" (dialogs cancelled)"))
                  << ": moves " << before.moves << " -> " << after.moves << ", owner "
                  << static_cast<int>(before.owner) << " -> " << static_cast<int>(after.owner) << ", problem "
                  << before.problem << " -> " << after.problem << ", cells "
                  << (before.cells == after.cells ? "same" : "changed");
    return seen;
  }

  static inline int n_ = 0;
  fs::path old_, dir_;
};

TEST_P(EveryCommand, AsksBeforeItLeavesABoardWithMoves) {
  const CommandCase& c = GetParam();
  std::vector<ui::FileDialogSpec> dialogs;
  Check(c, {}, &dialogs);
  if (HasFailure() || dialogs.empty()) return;
  // Once more, the first file dialog answered with a file of its kind.
  const char* file = FileFor(dialogs.front());
  if (!file) return;
  TearDown();
  SetUp();
  Check(c, {file}, nullptr);
}

// The same from a ".sdk" document with a move: its move is not dropped and
// the board is not taken from it without the question.
TEST_P(EveryCommand, AsksBeforeItLeavesADocumentWithMoves) {
  const CommandCase& c = GetParam();
  std::vector<ui::FileDialogSpec> dialogs;
  Check(c, {}, &dialogs, Start::kDocumentWithMoves);
  if (HasFailure() || dialogs.empty()) return;
  const char* file = FileFor(dialogs.front());
  if (!file) return;
  TearDown();
  SetUp();
  Check(c, {file}, nullptr, Start::kDocumentWithMoves);
}

// With no moves on the board no leave question comes: a command whose every
// question is cancelled (or, to reach its later questions, answered Yes
// where there is no Cancel) leaves the whole board model as it was unless
// the board went.
TEST_P(EveryCommand, LeavesTheModelAsItWasWhenCancelled) {
  const CommandCase& c = GetParam();
  if (kRunsToTheirEnd.count(c.id)) return;
  std::vector<ui::FileDialogSpec> dialogs;
  const Seen first = Check(c, {}, &dialogs, Start::kProblemWithoutMoves);
  if (HasFailure()) return;
  if (first.stayed && first.saidNo) {
    TearDown();
    SetUp();
    Check(c, {nullptr, true}, nullptr, Start::kProblemWithoutMoves);
    if (HasFailure()) return;
  }
  // A collection chosen replaces the board by design; other files may be
  // read before a question that is cancelled.
  const char* file = dialogs.empty() ? nullptr : FileFor(dialogs.front());
  if (!file || std::string(file) == "divovu4.zod" || kRunsToTheirEndWithAFile.count(c.id)) return;
  TearDown();
  SetUp();
  Check(c, {file}, nullptr, Start::kProblemWithoutMoves);
}

// The givens of the board on screen (the marks of a sum-mark board).
int HintsOnBoard() {
  int n = 0;
  for (int x = 1; x <= NX && x < kAxis; ++x)
    for (int y = 1; y <= NY && y < kAxis; ++y)
      n += vflags.wac == 1 ? (markx[x][y] > 0) + (marky[x][y] > 0) : sban[x][y] > 0;
  return n;
}

// The board a command leaves has its true owner: a problem of the collection
// shows that problem's givens and the title names it; a board of nobody's
// does not carry a problem's number in the title.
bool ShowsGivensOf(int i);

TEST_P(EveryCommand, LeavesTheBoardWithItsTrueOwner) {
  const CommandCase& c = GetParam();
  StartPlaying(c.edition);
  if (HasFatalFailure()) return;
  // The leave question answered No (go on without saving), every other
  // question with its safe choice.
  std::vector<std::string> asked;
  ui::SetMessageBoxFn([&asked](const std::string& text, const std::string&, ui::Buttons b) {
    const bool leave = IsLeaveQuestion({text, "", b});
    if (leave) asked.push_back(text);
    if (b == ui::Buttons::Ok) return ui::Answer::Ok;
    return leave || b == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel;
  });
  Run(c);
  ui::SetMessageBoxFn(nullptr);
  if (headless::QuitRequested()) {
    // The program ended (its close prompt answered No).
    EXPECT_FALSE(asked.empty()) << "the program ended without the leave question";
    return;
  }
  const std::string caption = headless::LastHeadlessFrame()->Caption();
  // The title and "Hint=" describe the board on screen.
  EXPECT_EQ(caption, WindowCaption(doctitle));
  EXPECT_EQ(headless::LastHeadlessFrame()->StatusText(2), "Hint=" + std::to_string(HintsOnBoard()));
  switch (CurrentBoardOwner()) {
    case BoardOwner::kCollectionProblem: {
      ASSERT_TRUE(mondain >= 1 && mondain <= 3) << mondain;
      EXPECT_TRUE(ShowsGivensOf(mondain - 1)) << "the board is not problem " << mondain << "'s";
      char title[32];
      std::snprintf(title, sizeof title, "( No.= %d / 3 )", mondain);
      EXPECT_NE(caption.find(title), std::string::npos) << caption;
      break;
    }
    case BoardOwner::kNobody:
      EXPECT_EQ(caption.find("No.="), std::string::npos) << caption;
      EXPECT_FALSE(asked.empty()) << "a board of nobody's came without the leave question";
      break;
    case BoardOwner::kDocument:
    case BoardOwner::kOwnPuzzle:
      EXPECT_FALSE(asked.empty());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, EveryCommand, ::testing::ValuesIn(AllCommands()), CaseName);

// ---- the answers to the leave question, command by command kind

bool ShowsGivensOf(int i) {
  for (int k = 0; k < 81; ++k) {
    const int x = k % 9 + 1, y = k / 9 + 1;
    const int g = Digit(kPuzzles[i].givens[k]);
    if (sban[x][y] != (g ? g : 0) && !(g == 0 && sban[x][y] == -1)) return false;
    if (g && aa2[x][y] != g) return false;
  }
  return true;
}

int GivensOf(int i) {
  int n = 0;
  for (const char* c = kPuzzles[i].givens; *c; ++c) n += Digit(*c) > 0;
  return n;
}

// The saved values of problem 2, read back from the progress file: the two
// moves, or nothing when it was not written.
std::string SavedCells(const std::string& dir) {
  static ProgressImage img;
  img = coll;
  if (!ReadProgressFile(dir + "/divovu4.zod.rec", &img)) return "";
  return img.reccells[2];
}

struct AnswerCase {
  const char* name;
  ui::Answer answer;
  bool runs;   // the command went on
  bool saved;  // the moves were written into the problem's progress
};
const AnswerCase kAnswers[] = {
    {"YesSaves", ui::Answer::Yes, true, true},
    {"NoGoesOn", ui::Answer::No, true, false},
    {"CancelRunsNothing", ui::Answer::Cancel, false, false},
};

class LeaveAnswers : public EveryCommand {};

// Ctrl+O: a ".sdk" board over the problem with moves.
TEST_F(LeaveAnswers, OpeningADocumentAsksAndTheDocumentOwnsTheBoard) {
  for (const AnswerCase& a : kAnswers) {
    SCOPED_TRACE(a.name);
    StartPlaying(0);
    const std::string sdk = Path("board.sdk");
    std::string bytesBefore;
    ASSERT_TRUE(safefile::ReadAll(sdk, &bytesBefore));
    // A memo mark on the problem's board, and time on its clock.
    MemoMarks[1][2][1] = 5;
    ASSERT_GT(pView->m_nElapsed, 0);
    headless::QueueFile(sdk);
    headless::QueueAnswer(a.answer);
    headless::LastHeadlessFrame()->Key('O', false, true);
    ASSERT_GE(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages().back().text, kMsgAskOpenDocument);
    EXPECT_EQ(SavedCells(dir_.string()).substr(0, 4), a.saved ? "2967" : "");
    if (a.runs) {
      EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kDocument);
      EXPECT_EQ(movecount, 0);
      EXPECT_TRUE(ShowsGivensOf(0));
      EXPECT_EQ(headless::LastHeadlessFrame()->Caption(), "board.sdk - ナンプレ");
      // The status bar, the clock and the memo marks are the document's.
      EXPECT_EQ(headless::LastHeadlessFrame()->StatusText(2), "Hint=" + std::to_string(GivensOf(0)));
      EXPECT_EQ(pView->m_nElapsed, 0);
      EXPECT_EQ(headless::LastHeadlessFrame()->StatusText(1), std::to_string(GivensOf(0)) + " 00:00");
      EXPECT_EQ(MemoMarks[1][2][1], 0);
      int fives = 0;
      for (char ch : std::string(kPuzzles[0].givens)) fives += ch == '5';
      EXPECT_EQ(DigitCounts[5], fives);
      // The untouched document closes without a question and stays as it was.
      const size_t shown = headless::Messages().size();
      EXPECT_TRUE(headless::LastHeadlessFrame()->Close());
      EXPECT_EQ(headless::Messages().size(), shown);
      std::string bytesAfter;
      ASSERT_TRUE(safefile::ReadAll(sdk, &bytesAfter));
      EXPECT_EQ(bytesAfter, bytesBefore);
    } else {
      EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
      EXPECT_EQ(movecount, 2);
      EXPECT_EQ(aa2[2][1], 9);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(LeaveAnswers, ADroppedDocumentAsksToo) {
  StartPlaying(1);
  headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
  f.Drop({Path("board.sdk")});  // Cancel
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, kMsgAskOpenDocument);
  EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
  EXPECT_EQ(aa2[4][1], 7);
  headless::QueueAnswer(ui::Answer::No);
  f.Drop({Path("board.sdk")});
  EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kDocument);
  EXPECT_EQ(f.StatusText(2), "Hint=" + std::to_string(GivensOf(0)));
  EXPECT_EQ(f.StatusText(1), "00:00");
  EXPECT_EQ(f.Caption(), "board.sdk - ナンプレ");
}

// The cells of the board as a ".sdk" file holds them.
std::vector<int> SdkCells() {
  std::vector<int> v;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) v.insert(v.end(), {sban[x][y], aa2[x][y]});
  return v;
}

std::string Bytes(const std::string& path) {
  std::string b;
  safefile::ReadAll(path, &b);
  return b;
}

// Once another board has replaced the opened ".sdk" document, Ctrl+S never
// writes it into the document's file: it asks where, and the file it writes
// opens again as the board that was saved.
struct ReplaceCase {
  const char* name;
  int id;             // the command that puts another board on screen
  BoardOwner owner;   // whose that board is
};
const ReplaceCase kReplacers[] = {
    {"NextProblem", res::ID_COLL_NEXT, BoardOwner::kCollectionProblem},
    {"GeneratorOnTheBoard", res::ID_SYMROT_CUR, BoardOwner::kNobody},
};

TEST_F(LeaveAnswers, SavingAfterTheDocumentWasReplacedAsksWhereAndReadsBack) {
  for (const ReplaceCase& r : kReplacers) {
    SCOPED_TRACE(r.name);
    StartPlaying(0, false);
    headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
    const std::string sdk = Path("board.sdk"), copy = Path("copy.sdk");
    const std::string original = Bytes(sdk);
    headless::QueueFile(sdk);
    f.Key('O', false, true);
    ASSERT_EQ(CurrentBoardOwner(), BoardOwner::kDocument);
    f.Choose(r.id);
    ASSERT_EQ(CurrentBoardOwner(), r.owner);
    ASSERT_GT(PlaceValue(9) + PlaceValue(8), 0);
    const int moves = movecount;
    const std::string caption = f.Caption();
    // Cancelled: nothing is written anywhere.
    const size_t dialogs = headless::FileDialogs().size();
    f.Key('S', false, true);
    ASSERT_EQ(headless::FileDialogs().size(), dialogs + 1);
    EXPECT_TRUE(headless::FileDialogs().back().save);
    EXPECT_EQ(Bytes(sdk), original);
    EXPECT_FALSE(fs::exists(copy));
    // Saved where asked.
    const std::vector<int> saved = SdkCells();
    headless::QueueFile(copy);
    f.Key('S', false, true);
    EXPECT_EQ(Bytes(sdk), original);
    ASSERT_TRUE(fs::exists(copy));
    if (r.owner == BoardOwner::kNobody) {
      // The board is the new document's: the next Ctrl+S writes it there.
      EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kDocument);
      EXPECT_EQ(movecount, 0);
      EXPECT_EQ(f.Caption(), "copy.sdk - ナンプレ");
      const int x = PlaceValue(7);
      ASSERT_GT(x, 0);
      const size_t asked = headless::FileDialogs().size();
      const std::vector<int> again = SdkCells();
      f.Key('S', false, true);
      EXPECT_EQ(headless::FileDialogs().size(), asked);
      ASSERT_TRUE(theApp.Document().LoadSdk(copy));
      EXPECT_EQ(SdkCells(), again);
    } else {
      // A copy: the board stays the problem's, its moves still unsaved there.
      EXPECT_EQ(CurrentBoardOwner(), r.owner);
      EXPECT_EQ(movecount, moves);
      EXPECT_EQ(f.Caption(), caption);
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) aa2[x][y] = sban[x][y] > 0 ? sban[x][y] : 0;
      ASSERT_TRUE(theApp.Document().LoadSdk(copy));
      EXPECT_EQ(SdkCells(), saved);
    }
    TearDown();
    SetUp();
  }
}

// A document with moves left for a generator's board: Yes writes the moves
// into its file; afterwards nothing of the generated board goes there, by
// closing or by Ctrl+S.
TEST_F(LeaveAnswers, ADocumentLeftForAGeneratorKeepsItsOwnBoard) {
  StartPlaying(0, false);
  headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
  const std::string sdk = Path("board.sdk");
  headless::QueueFile(sdk);
  f.Key('O', false, true);
  ASSERT_EQ(CurrentBoardOwner(), BoardOwner::kDocument);
  const int x = PlaceValue(9);
  ASSERT_GT(x, 0);
  const std::vector<int> played = SdkCells();
  const size_t before = headless::Messages().size();
  headless::QueueAnswer(ui::Answer::Yes);
  f.Choose(res::ID_SYMROT_CUR);
  ASSERT_GT(headless::Messages().size(), before);
  EXPECT_EQ(headless::Messages()[before].text, kMsgAskNewBoard);
  EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kNobody);
  EXPECT_EQ(f.Caption(), "ナンプレ");
  const std::string written = Bytes(sdk);
  f.Key('S', false, true);  // asks where; cancelled
  EXPECT_TRUE(headless::FileDialogs().back().save);
  const size_t shown = headless::Messages().size();
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(headless::Messages().size(), shown);
  EXPECT_EQ(Bytes(sdk), written);
  ASSERT_TRUE(theApp.Document().LoadSdk(sdk));
  EXPECT_EQ(SdkCells(), played);
}

// Without an open collection 次を開く empties the board for a file it only
// chooses: the emptied board is not the document's any more, so neither
// closing nor Ctrl+S writes it over the document's file.
TEST_F(LeaveAnswers, AFileOnlyChosenTakesTheBoardFromTheDocument) {
  fs::remove("divovu4.zod");  // the default collection cannot be opened
  EditionMode = 0;
  ASSERT_TRUE(theApp.InitInstance({}));
  headless::TickTimers();
  ASSERT_EQ(collopen, 0);
  headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
  NN = NX = NY = 9;
  SetBoxGeometry();
  for (int k = 0; k < 81; ++k) sban[k % 9 + 1][k / 9 + 1] = aa2[k % 9 + 1][k / 9 + 1] = Digit(kPuzzles[0].givens[k]);
  const std::string sdk = Path("board.sdk");
  ASSERT_TRUE(CVorlanDoc().StoreSdk(sdk));
  const std::string original = Bytes(sdk);
  ASSERT_TRUE(theApp.OpenDocumentFile(sdk));
  ASSERT_GT(PlaceValue(9), 0);
  fileflag = 1;  // a file was chosen in a dialog before
  headless::QueueAnswer(ui::Answer::No);
  f.Choose(res::ID_OPEN_NEXT);  // its file dialog cancelled
  ASSERT_FALSE(headless::FileDialogs().empty());
  EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kNobody);
  EXPECT_EQ(movecount, 0);
  EXPECT_EQ(f.Caption(), "ナンプレ");
  EXPECT_EQ(f.StatusText(2), "Hint=0");
  f.Key('S', false, true);  // asks where; cancelled
  EXPECT_TRUE(headless::FileDialogs().back().save);
  const size_t shown = headless::Messages().size();
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(headless::Messages().size(), shown);
  EXPECT_EQ(Bytes(sdk), original);
}

// A "現" generator: the new board is nobody's, the title and "Hint=" show it,
// and 途中保存 refuses it; the problem keeps only what was saved of it.
TEST_F(LeaveAnswers, AGeneratorOnTheBoardAsksAndItsBoardIsNobodys) {
  for (const AnswerCase& a : kAnswers) {
    SCOPED_TRACE(a.name);
    StartPlaying(0);
    headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
    const std::string caption = f.Caption();
    headless::QueueAnswer(a.answer);
    f.Choose(res::ID_SYMROT_CUR);
    ASSERT_GE(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].text, kMsgAskNewBoard);
    EXPECT_EQ(SavedCells(dir_.string()).substr(0, 4), a.saved ? "2967" : "");
    if (!a.runs) {
      EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
      EXPECT_EQ(movecount, 2);
      EXPECT_EQ(f.Caption(), caption);
      TearDown();
      SetUp();
      continue;
    }
    EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kNobody);
    EXPECT_FALSE(ShowsGivensOf(1));
    EXPECT_EQ(f.Caption(), "ナンプレ");
    int givens = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) givens += sban[x][y] > 0;
    EXPECT_EQ(f.StatusText(2), "Hint=" + std::to_string(givens));
    const std::string saved = SavedCells(dir_.string());
    f.Choose(res::ID_COLL_SAVE);
    EXPECT_EQ(headless::Messages().back().text, kMsgNotOfCollection);
    EXPECT_EQ(SavedCells(dir_.string()), saved);
    // Closing does not ask about a board that is nobody's.
    const size_t shown = headless::Messages().size();
    // NEXT then PREV: problem 2 as saved, nothing of the generated board.
    f.Choose(res::ID_COLL_NEXT);
    EXPECT_EQ(headless::Messages().size(), shown);
    EXPECT_EQ(mondain, 3);
    f.Choose(res::ID_COLL_PREV);
    EXPECT_EQ(mondain, 2);
    EXPECT_TRUE(ShowsGivensOf(1));
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const bool move = y == 1 && (x == 2 || x == 4);
        if (sban[x][y] > 0) continue;
        EXPECT_EQ(aa2[x][y], move && a.saved ? (x == 2 ? 9 : 7) : 0) << x << "," << y;
      }
    TearDown();
    SetUp();
  }
}

// A tool that loads every problem: asked first; when it ends the board is the
// collection's current problem as loaded, and the title says so.
TEST_F(LeaveAnswers, AToolOverEveryProblemAsksAndEndsOnTheCurrentProblem) {
  for (const AnswerCase& a : kAnswers) {
    SCOPED_TRACE(a.name);
    StartPlaying(0);
    headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
    headless::QueueAnswer(a.answer);
    f.Choose(res::ID_COLL_INFO);
    ASSERT_GE(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].text, kMsgAskEveryProblem);
    EXPECT_EQ(SavedCells(dir_.string()).substr(0, 4), a.saved ? "2967" : "");
    EXPECT_EQ(fs::exists(Path("divovu4.zod.jyoho")), a.runs);
    EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
    if (a.runs) {
      EXPECT_EQ(mondain, 3);
      EXPECT_EQ(boardproblem, 3);
      EXPECT_TRUE(ShowsGivensOf(2));
      EXPECT_EQ(movecount, 0);
      EXPECT_NE(f.Caption().find("( No.= 3 / 3 )"), std::string::npos) << f.Caption();
    } else {
      EXPECT_EQ(mondain, 2);
      EXPECT_EQ(movecount, 2);
    }
    TearDown();
    SetUp();
  }
}

// The shortest-order export loads the completed problems only: with one
// completed it visits it, so it asks as the other tools do.
TEST_F(LeaveAnswers, TheShortestOrderExportAsksWhenItVisitsACompletedProblem) {
  for (const AnswerCase& a : kAnswers) {
    SCOPED_TRACE(a.name);
    StartPlaying(0);
    coll.recbest[1] = 125;
    headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
    headless::QueueAnswer(a.answer);
    f.Choose(res::ID_SHORTEST_EXPORT);
    ASSERT_GE(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].text, kMsgAskEveryProblem);
    EXPECT_EQ(fs::exists(Path("divovu4.zod.new")), a.runs);
    EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
    // It ends on the last problem it visited, loaded afresh.
    EXPECT_EQ(mondain, a.runs ? 1 : 2);
    EXPECT_EQ(boardproblem, mondain);
    EXPECT_EQ(movecount, a.runs ? 0 : 2);
    if (a.runs) {
      EXPECT_TRUE(ShowsGivensOf(0));
      EXPECT_NE(f.Caption().find("( No.= 1 / 3 )"), std::string::npos) << f.Caption();
    }
    TearDown();
    SetUp();
  }
}

// A batch generator whose last board is solved over: the problem comes back.
TEST_F(LeaveAnswers, ABatchReducerEndsOnTheCurrentProblemAsLoaded) {
  StartPlaying(0);
  headless::HeadlessFrame& f = *headless::LastHeadlessFrame();
  headless::QueueAnswer(ui::Answer::No);
  f.Choose(res::ID_COLL_BATCH);
  EXPECT_EQ(headless::Messages()[0].text, kMsgAskEveryProblem);
  EXPECT_EQ(CurrentBoardOwner(), BoardOwner::kCollectionProblem);
  ASSERT_GE(mondain, 1);
  EXPECT_TRUE(ShowsGivensOf(mondain - 1));
  char title[32];
  std::snprintf(title, sizeof title, "( No.= %d / 3 )", mondain);
  EXPECT_NE(f.Caption().find(title), std::string::npos) << f.Caption();
}

}  // namespace
