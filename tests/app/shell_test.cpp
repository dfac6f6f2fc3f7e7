/*
 * Drives the whole application through headless windows, dialogs and message boxes, and checks
 * what a user would notice: menus, captions, prompts and files on disk. The fixture resets the
 * global board, play and view state and moves into a scratch folder; a test then starts the
 * program as edition 1 (public) or 0 (developer), or works on a document object without starting
 * it. Commands go in through the frame, and results are read back from recorded messages and
 * dialogs and from the globals. Answers and file names have to be queued before the action that
 * asks for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/commands.h"
#include "app/document.h"
#include "app/leaving.h"
#include "app/mainframe.h"
#include "app/view.h"
#include "app/view_binding.h"
#include "app/vorlanapp.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"
#include "platform/edition.h"
#include "platform/headless/headless.h"
#include "res/menus.h"
#include "res/strings.h"

namespace fs = std::filesystem;

namespace {

// Id 0 marks a separator and is left out. The set merges duplicates, so its size counts distinct
// commands rather than menu rows.
std::set<int> MenuIds(const ui::MenuBar& m) {
  std::set<int> ids;
  for (const auto& p : m)
    for (const auto& i : p.items)
      if (i.id) ids.insert(i.id);
  return ids;
}

// Runs the program's start-up in a scratch folder (the developer edition
// opens its logs in the current directory) and shuts it down afterwards.
class Shell : public ::testing::Test {
 protected:
  // Keeps the result in started_ instead of asserting it, so that a test can also expect start-up
  // to fail. The edition is set first because InitInstance builds a different menu and toolbar for
  // each.
  void Start(int edition, std::vector<std::string> args = {}) {
    EditionMode = edition;
    started_ = theApp.InitInstance(args);
  }
  // The state under test lives in globals that outlast a single test. Whatever a test changes must
  // be reset here or in TearDown, or the next test in the same process inherits it.
  void SetUp() override {
    headless::Install();
    ResetBoard();
    ResetPlayState();
    ResetDocumentGrid();
    ResetViewState();
    ResetCollection();
    msgflag = 0;
    nosaveflag = 0;
    old_ = fs::current_path();
    // The process id and the test name keep test processes that run side by side out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("vorlan_shell_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The name of a parameterized test contains a slash, as in
    // "AnswersDecideWhetherTheFrameClosesAndSaves/YesSaves", so two new folder levels may be
    // needed; create_directory would fail there.
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Also runs after tests that never called Start or whose start-up failed, so ExitInstance has
    // to cope with both.
    theApp.ExitInstance();
    // Leave the scratch folder before deleting it, since some platforms refuse to remove the
    // current directory.
    fs::current_path(old_);
    fs::remove_all(dir_);
    // The document tests don't call Start and would otherwise inherit edition 0 from an earlier
    // test.
    EditionMode = 1;
  }
  // Dereferences the latest frame unchecked, so call it only after a start-up that created one.
  headless::HeadlessFrame& Frame() { return *headless::LastHeadlessFrame(); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  bool started_ = false;
  fs::path old_, dir_;
};

TEST_F(Shell, PublicStartUpShowsMenu129WithoutAnyDeveloperItem) {
  Start(1);
  ASSERT_TRUE(started_);
  auto& f = Frame();
  EXPECT_EQ(f.Caption(), "ナンプレ　Ver.3.3");
  EXPECT_TRUE(f.OuterWindow().Shown());
  EXPECT_TRUE(f.AcceptsDrops());
  EXPECT_EQ(f.FrameRect().Width(), 800);
  EXPECT_EQ(f.FrameRect().Height(), 600);
  EXPECT_TRUE(f.Accelerators().empty());

  std::set<int> pub = MenuIds(f.Menu());
  std::set<int> dev = MenuIds(res::DeveloperMenu());
  EXPECT_EQ(pub.size(), 22u);
  for (int id : pub) EXPECT_TRUE(dev.count(id)) << id;
  // The subset check above can't catch a developer item that slips into the public menu, because
  // its id is in both sets. These ids are therefore ruled out by name.
  for (int id : {32823, 32895, 32777, 32785, 32820, 32821, 32787, 32773, 32792, 32825, 32848, 32884, 32894, 32851})
    EXPECT_FALSE(pub.count(id)) << id;
  ASSERT_EQ(f.Menu().size(), 4u);
  EXPECT_EQ(f.Menu()[0].title, "ﾌｧｲﾙ(&F)");
  // Separators after 32801 and 32772, after 32778 and 32844.
  const auto& file = f.Menu()[0].items;
  EXPECT_EQ(file[4].id, 32801);
  EXPECT_EQ(file[5].id, 0);
  EXPECT_EQ(file[7].id, 32772);
  EXPECT_EQ(file[8].id, 0);
  EXPECT_EQ(file[9].text, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)");
  const auto& game = f.Menu()[1].items;
  EXPECT_EQ(game[2].id, 32778);
  EXPECT_EQ(game[3].id, 0);
  EXPECT_EQ(game[8].id, 32844);
  EXPECT_EQ(game[9].id, 0);
  EXPECT_EQ(f.Menu()[3].items[0].text, "ﾊﾞｰｼﾞｮﾝ情報 (&A)...");

  std::vector<int> bar;
  for (const auto& b : f.Toolbar()) bar.push_back(b.id);
  // The zeros are separators: 17 entries less 3 zeros leave 14 buttons, which is the number of
  // images expected next.
  EXPECT_EQ(bar, (std::vector<int>{32797, 32799, 32798, 32800, 32801, 0, 32775, 32774, 32778, 32813, 0, 32776, 57664,
                                   0, 32771, 32772, 32814}));
  ASSERT_EQ(f.ToolbarImages().size(), 14u);
  for (const auto& img : f.ToolbarImages()) {
    EXPECT_EQ(img.width(), 16);
    EXPECT_EQ(img.height(), 15);
  }
  // The clock timer of the view runs and the status bar has its six panes.
  EXPECT_EQ(f.StatusPanes().size(), 6u);
  EXPECT_EQ(f.StatusPanes()[1].sizeText, "経過時間");
  EXPECT_TRUE(f.ViewWindow().Timers().count(1));
  // The view paints the program's picture into the window.
  f.ViewWindow().Paint();
  EXPECT_FALSE(f.ViewWindow().Backing().ops().empty());
  // Ctrl+O and the other labels do nothing in the public edition.
  f.Key('O', false, true);
  f.Key('S', false, true);
  EXPECT_TRUE(headless::FileDialogs().empty());
}

// Every item of both menus and of the toolbar reaches a handler of its own.
TEST_F(Shell, EveryMenuAndToolbarCommandHasAHandler) {
  Start(0);
  ASSERT_TRUE(started_);
  // Comparing with an empty list instead of testing a size makes a failure print the ids that have
  // no handler.
  EXPECT_EQ(UnboundMenuCommands(), std::vector<int>{});
}

TEST_F(Shell, PrintSetupShowsThePageDialog) {
  Start(1);
  ASSERT_TRUE(started_);
  Frame().Choose(res::ID_FILE_PRINT_SETUP);
  EXPECT_EQ(headless::PrintSetupsShown(), 1);
}

TEST_F(Shell, DeveloperStartUpHasMenu128AcceleratorsAndLongToolbar) {
  Start(0);
  ASSERT_TRUE(started_);
  auto& f = Frame();
  EXPECT_EQ(f.Menu().size(), 7u);
  EXPECT_EQ(MenuIds(f.Menu()).size(), 100u);
  EXPECT_EQ(f.Toolbar().size(), 26u);
  EXPECT_EQ(f.Toolbar().back().id, 32888);
  EXPECT_EQ(f.Accelerators().size(), 14u);
  EXPECT_EQ(res::CommandPrompt(32797), "問題集を選択します");
  EXPECT_EQ(res::CommandTooltip(32797), "I問題集の選択");
  EXPECT_EQ(res::CommandTooltip(32895), "");
  EXPECT_EQ(f.Menu()[3].items[0].text, "ﾊﾞｰｼﾞｮﾝ情報(数独) (&A)...");

  // Ctrl+O opens a ".sdk" document through a file dialog.
  f.Key('O', false, true);
  ASSERT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_NE(headless::FileDialogs()[0].filter.find("Sudoku ﾌｧｲﾙ (*.sdk)"), std::string::npos);
  EXPECT_FALSE(headless::FileDialogs()[0].save);
  // Every menu command is handled by someone.
  for (int id : MenuIds(f.Menu())) EXPECT_TRUE(CommandStateOf(id).enabled) << id;
  // The edit and pane commands have no handler.
  EXPECT_FALSE(RouteCommand(57643));
}

// The pattern is no real puzzle; it only makes cells distinguishable. A given appears where x + y
// is divisible by 3: (2,1) gets 2 % 9 + 1 = 3, while (1,1) stays 0. The givens are symmetric in x
// and y, so aa2 is the grid that tells the axes apart: (1,2) holds 6 and (2,1) holds 5.
void FillBoard9() {
  NN = 9;
  NX = NY = 9;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      sban[x][y] = (x + y) % 3 == 0 ? (x * y) % 9 + 1 : 0;
      aa2[x][y] = (x + 2 * y) % 9 + 1;
    }
  // Replaces the 1 from the loop. -1 is the lowest value the file format accepts; the test of bad
  // files shows -2 being refused.
  sban[9][9] = -1;
}

// Problem 1 of a one-problem collection is on the board with moves made.
void PlayingCollectionProblem(const std::string& collPath) {
  NN = NX = NY = 9;
  collopen = 1;
  coll.moncount = 1;
  coll.path = collPath;
  mondain = 1;
  // Marks the board as coming from the collection that is open now.
  boardgeneration = collgeneration;
  boardproblem = 1;
  aa2[1][1] = 5;
  // Any moves at all make closing ask; a test that wants no prompt sets this back to 0.
  movecount = 3;
}

// answer and writable are the inputs, closes and saved the expected outcome. name becomes part of
// the test name, so it must be unique and use only letters, digits and underscores.
struct CloseCase {
  const char* name;
  ui::Answer answer;
  bool writable;  // the progress file can be written
  bool closes;
  bool saved;
};

// Shell already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class ClosePrompt : public Shell, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePrompt, AnswersDecideWhetherTheFrameClosesAndSaves) {
  const CloseCase& c = GetParam();
  Start(1);
  ASSERT_TRUE(started_);
  // The folder "gone" is never created, so writing the progress file fails without any change of
  // permissions.
  std::string collPath = c.writable ? Path("c.zod") : Path("gone/c.zod");
  PlayingCollectionProblem(collPath);
  headless::QueueAnswer(c.answer);
  // The frame stays open on Cancel, and also on Yes when the save fails, since closing then would
  // lose the moves the user wanted to keep.
  EXPECT_EQ(Frame().Close(), c.closes);
  ASSERT_GE(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, res::kClosePrompt);
  EXPECT_EQ(headless::Messages()[0].buttons, ui::Buttons::YesNoCancel);
  EXPECT_EQ(headless::QuitRequested(), c.closes);
  EXPECT_EQ(fs::exists(collPath + ".rec"), c.saved);
  // A failed save says so.
  if (c.answer == ui::Answer::Yes && !c.writable) {
    ASSERT_EQ(headless::Messages().size(), 2u);
    EXPECT_EQ(headless::Messages()[1].text, "rec write error");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosePrompt,
                         ::testing::Values(CloseCase{"YesSaves", ui::Answer::Yes, true, true, true},
                                           CloseCase{"YesSaveFailsStays", ui::Answer::Yes, false, false, false},
                                           CloseCase{"NoCloses", ui::Answer::No, true, true, false},
                                           CloseCase{"CancelStays", ui::Answer::Cancel, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, CloseWithoutMovesDoesNotAsk) {
  Start(1);
  ASSERT_TRUE(started_);
  PlayingCollectionProblem(Path("c.zod"));
  movecount = 0;
  auto* frame = pMainFrame;
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->OnClose());
  EXPECT_TRUE(headless::Messages().empty());
}

// A ".sdk" board read over the collection's problem is the document's: Yes
// on closing writes the document, never the collection's progress.
TEST_F(Shell, CloseWithMovesOnASdkBoardSavesTheDocument) {
  Start(1);
  ASSERT_TRUE(started_);
  PlayingCollectionProblem(Path("c.zod"));
  FillBoard9();
  std::string p = Path("x.sdk");
  // Storing leaves movecount at 3, which is why opening the file below still asks about the moves.
  ASSERT_TRUE(CVorlanDoc().StoreSdk(p));
  // The problem's moves are left: asked first (No: not saved).
  headless::QueueAnswer(ui::Answer::No);
  ASSERT_TRUE(theApp.OpenDocumentFile(p));
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, kMsgAskOpenDocument);
  EXPECT_EQ(movecount, 0);
  aa2[2][2] = 7;
  movecount = 5;
  headless::QueueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(pMainFrame->OnClose());
  ASSERT_EQ(headless::Messages().size(), 2u);
  EXPECT_EQ(headless::Messages()[1].text, res::kClosePrompt);
  EXPECT_FALSE(fs::exists(Path("c.zod.rec")));
  aa2[2][2] = 0;
  ASSERT_TRUE(theApp.Document().LoadSdk(p));
  EXPECT_EQ(aa2[2][2], 7);
}

TEST_F(Shell, ExitCommandGoesThroughTheClosePrompt) {
  Start(1);
  PlayingCollectionProblem(Path("c.zod"));
  Frame().Choose(res::ID_APP_EXIT);  // Cancel (empty queue)
  EXPECT_TRUE(Frame().IsOpen());
  EXPECT_EQ(headless::Messages().size(), 1u);
}

TEST_F(Shell, TogglesInvertTheirFlagsAndShowCheckMarks) {
  Start(0);
  auto& f = Frame();
  // The flag and the check mark are tested separately, as either could change without the other.
  // Choosing twice brings the flag back to 0.
  for (auto [id, flag] : {std::pair<int, int*>{32823, &msgflag}, {32895, &nosaveflag}}) {
    EXPECT_EQ(*flag, 0);
    EXPECT_FALSE(f.StateOf(id).checked);
    f.Choose(id);
    EXPECT_EQ(*flag, 1);
    EXPECT_TRUE(f.StateOf(id).checked);
    f.Choose(id);
    EXPECT_EQ(*flag, 0);
    EXPECT_FALSE(f.StateOf(id).checked);
  }
}

TEST_F(Shell, RulesShowFortyThreeLines) {
  Start(1);
  Frame().Choose(res::ID_RULES);
  ASSERT_EQ(headless::Messages().size(), 1u);
  const std::string& t = headless::Messages()[0].text;
  EXPECT_EQ(t, res::RulesText());
  // 43 lines have 42 line breaks because the last line has none, so the text after the final break
  // is the last rule.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 42);
  EXPECT_EQ(t.substr(0, t.find('\n')), "\t[ナンプレ ルール]");
  EXPECT_EQ(t.substr(t.rfind('\n') + 1), "４）メモの取消：盤面の消したいメモ数値を左ｸﾘｯｸします。");
  EXPECT_EQ(headless::Messages()[0].buttons, ui::Buttons::Ok);
}

TEST_F(Shell, HomePageOpensTheConfiguredAddressQuietly) {
  Start(1);
  // Opening an address now fails, so the empty message list at the end shows that the failure is
  // not reported to the user.
  headless::SetShellSucceeds(false);
  Frame().Choose(res::ID_HOME_PAGE);
  // Changed while the program is running: the setting is read at each command, not once at
  // start-up.
  headless::Profile()["Settings"]["HomePage"] = "https://example.org/np";
  Frame().Choose(res::ID_HOME_PAGE);
  ASSERT_EQ(headless::OpenedAddresses().size(), 2u);
  EXPECT_EQ(headless::OpenedAddresses()[0], res::kDefaultHomePage);
  EXPECT_EQ(headless::OpenedAddresses()[1], "https://example.org/np");
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(Shell, AboutShowsItsDialog) {
  Start(1);
  Frame().Choose(res::ID_APP_ABOUT);
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].resourceId, 100);
}

// ---- ".sdk" documents


TEST_F(Shell, SdkRoundTripRestoresGivensAndValues) {
  FillBoard9();
  CVorlanDoc doc;
  std::string path = Path("b.sdk");
  ASSERT_TRUE(doc.StoreSdk(path));
  // Two grids of 81 cells with four bytes per value: 648 bytes.
  EXPECT_EQ(fs::file_size(path), 9u * 9u * 8u);
  // Layout: row by row, little-endian; sban first.
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Returns the i-th 32-bit value. The casts to unsigned char matter where char is signed: a byte
  // such as 0xFF would be sign-extended and spoil the bits above it.
  auto at = [&](int i) {
    return static_cast<int>(static_cast<unsigned char>(bytes[i * 4]) | static_cast<unsigned char>(bytes[i * 4 + 1]) << 8 |
                            static_cast<unsigned char>(bytes[i * 4 + 2]) << 16 |
                            static_cast<unsigned char>(bytes[i * 4 + 3]) << 24);
  };
  // A cell's index is (y - 1) * 9 + (x - 1), so entry 1 is x=2, y=1, entry 9 is x=1, y=2 and entry
  // 80 is the last cell. The aa2 grid follows from entry 81.
  EXPECT_EQ(at(1), sban[2][1]);
  EXPECT_EQ(at(9), sban[1][2]);
  EXPECT_EQ(at(80), -1);
  EXPECT_EQ(at(81 + 9), aa2[1][2]);

  // Coordinates run from 1 to 9; row and column 0 are unused.
  int keepS[10][10], keepA[10][10];
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      keepS[x][y] = sban[x][y];
      keepA[x][y] = aa2[x][y];
      // Cleared so that the values compared after loading can only have come from the file.
      sban[x][y] = aa2[x][y] = 0;
      aa[x][y][0] = 0;
    }
  loadedflag = 0;
  ASSERT_TRUE(doc.LoadSdk(path));
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      EXPECT_EQ(sban[x][y], keepS[x][y]);
      // The file holds two grids, yet loading fills a third: each given is also copied into
      // aa[x][y][0].
      EXPECT_EQ(aa[x][y][0], keepS[x][y]);
      EXPECT_EQ(aa2[x][y], keepA[x][y]);
    }
  EXPECT_EQ(loadedflag, 1);
  EXPECT_EQ(sdkboard, 1);
  EXPECT_EQ(doc.GetTitle(), "b.sdk");
  EXPECT_EQ(NN, 9);
  EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(Shell, BadSdkFilesAreRefusedAndTheBoardStays) {
  FillBoard9();
  CVorlanDoc doc;
  std::string good = Path("g.sdk");
  ASSERT_TRUE(doc.StoreSdk(good));
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(in)), {});
  }
  std::string outOfRange = bytes;
  // Entry 81 + 5 is the cell x=6, y=1 of the second grid. Its low byte goes from 9 to 10, one
  // above the limit.
  outOfRange[81 * 4 + 5 * 4] = 10;  // aa2 value above NN
  std::string negative = bytes;
  negative[3 * 4] = static_cast<char>(0xFE);  // -2
  negative[3 * 4 + 1] = negative[3 * 4 + 2] = negative[3 * 4 + 3] = static_cast<char>(0xFF);
  // The short and long files are off by one whole value. The text file has the right length of 648
  // bytes, so only its values can give it away.
  const std::pair<const char*, std::string> cases[] = {
      {"short", bytes.substr(0, bytes.size() - 4)},
      {"long", bytes + "abcd"},
      {"empty", ""},
      {"range", outOfRange},
      {"negative", negative},
      {"text", std::string(648, 'x')},
  };
  // A different board is on show while the files are read.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) sban[x][y] = aa2[x][y] = aa[x][y][0] = 0;
  sban[1][1] = aa2[1][1] = aa[1][1][0] = 4;
  doc.SetTitle("keep");
  for (const auto& [name, content] : cases) {
    std::string p = Path(name);
    std::ofstream(p, std::ios::binary) << content;
    // Messages pile up across the cases, so each is measured against the count before it.
    size_t before = headless::Messages().size();
    EXPECT_FALSE(doc.LoadSdk(p)) << name;
    EXPECT_EQ(headless::Messages().size(), before + 1) << name;
    // These cells differ between the board on show and the file: sban[2][1] is 0 here but 3 there,
    // aa2[2][2] is 0 here but 7 there. In the "range" case the first grid is valid and the error
    // comes in the second, so the board may only be touched once both have been checked.
    EXPECT_EQ(sban[1][1], 4) << name;
    EXPECT_EQ(aa2[2][2], 0) << name;
    EXPECT_EQ(sban[2][1], 0) << name;
    EXPECT_EQ(sdkboard, 0) << name;
    EXPECT_EQ(doc.GetTitle(), "keep") << name;
  }
  EXPECT_FALSE(doc.LoadSdk(Path("missing.sdk")));
  EXPECT_EQ(headless::Messages().back().text, "can not open the File! File neme=" + Path("missing.sdk"));
}

TEST_F(Shell, BoardWiderThanTheFormatIsNotSaved) {
  NN = 9;
  NX = 21;
  NY = 15;
  CVorlanDoc doc;
  std::string p = Path("c.sdk");
  EXPECT_FALSE(doc.StoreSdk(p));
  // The refusal must not leave an empty or partial file behind.
  EXPECT_FALSE(fs::exists(p));
  EXPECT_EQ(headless::Messages().size(), 1u);
}

TEST_F(Shell, SaveKeepsTheOldFileWhenTheFolderIsMissing) {
  FillBoard9();
  CVorlanDoc doc;
  // StoreSdk does not create missing folders; it shows one message and returns false.
  EXPECT_FALSE(doc.StoreSdk(Path("nofolder/x.sdk")));
  EXPECT_EQ(headless::Messages().size(), 1u);
}

TEST_F(Shell, DroppedAndCommandLineFilesOpenAsDocuments) {
  FillBoard9();
  std::string p = Path("drop.sdk");
  ASSERT_TRUE(CVorlanDoc().StoreSdk(p));
  const int given = sban[2][1];
  // Must be non-zero, or it could not be told from the 0 written next, which proves that the file
  // was really loaded.
  ASSERT_GT(given, 0);
  sban[2][1] = 0;
  Start(1, {p});
  ASSERT_TRUE(started_);
  EXPECT_EQ(sban[2][1], given);
  EXPECT_EQ(sdkboard, 1);
  // The caption is set after the command line.
  EXPECT_EQ(Frame().Caption(), "ナンプレ　Ver.3.3");
  // Undone by hand so that the drop has to set both again.
  sdkboard = 0;
  sban[2][1] = 0;
  Frame().Drop({p});
  EXPECT_EQ(sban[2][1], given);
  EXPECT_EQ(sdkboard, 1);
  EXPECT_EQ(Frame().Caption(), "drop.sdk - ナンプレ");
  // A garbage drop leaves everything as it was.
  std::string junk = Path("junk.zod");
  std::ofstream(junk) << "sudoku\n123\n";
  size_t before = headless::Messages().size();
  Frame().Drop({junk});
  EXPECT_EQ(headless::Messages().size(), before + 1);
  EXPECT_EQ(Frame().Caption(), "drop.sdk - ナンプレ");
}

TEST_F(Shell, CommandLineFileThatCannotBeOpenedEndsStartUp) {
  Start(1, {Path("none.sdk")});
  EXPECT_FALSE(started_);
}

TEST_F(Shell, DevFileSaveAsksForANameOnceThenReusesIt) {
  FillBoard9();
  Start(0);
  std::string p = Path("s.sdk");
  // One name is queued for two saves; a second request would show up as a second dialog in the
  // count below.
  headless::QueueFile(p);
  Frame().Key('S', false, true);
  EXPECT_TRUE(fs::exists(p));
  Frame().Key('S', false, true);
  EXPECT_EQ(headless::FileDialogs().size(), 1u);
  EXPECT_TRUE(headless::FileDialogs()[0].save);
  EXPECT_EQ(headless::Profile()["Recent File List"]["File1"], p);
}

TEST_F(Shell, AnswerCloseFromOutsideOnlyWhenOpen) {
  Start(1);
  answeropen = 0;
  // Called directly on the frame, without a command. The flag must stay 0, neither toggled nor
  // decremented.
  pMainFrame->OnCloseAnswer();  // nothing open: nothing happens
  EXPECT_EQ(answeropen, 0);
}

}  // namespace
