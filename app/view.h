// The main view: game state, play input, clock, undo, navigation in a
// collection and the completion flow. Drawing members live in their own
// block below; other modules add theirs in marked blocks of the same kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "files/playstate.h"
#include "files/view_hooks.h"
#include "platform/canvas.h"
#include "platform/window.h"

// Key flags of a mouse click.
constexpr unsigned kMouseShift = 0x0004;
constexpr unsigned kMouseControl = 0x0008;

// Mouse buttons as HandleClick receives them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// Virtual-key codes the view handles (letters are their upper-case codes).
constexpr int kKeySpace = 0x20;

// Margin between a cell's edge and a stretched digit glyph.
constexpr int glyphmargin = 4;

// Zoom bounds of the cell size.
constexpr int kMinCellSize = 10;
constexpr int kMaxCellSize = 66;

// Scroll extent of the view in pixels.
constexpr int kScrollWidth = 4000;
constexpr int kScrollHeight = 2000;

constexpr int kClockTimerId = 1;

// One undo step. kind: 0 the cell value of aa2, 1..4 a memo slot, 5 a group
// marker (the next count records are undone as one step).
struct UndoRecord {
  int oldvalue;
  int x;
  int y;
  int kind;
  int count;
  UndoRecord* next;
};

constexpr int kUndoValue = 0;
constexpr int kUndoGroup = 5;

// What the view asks of the window that shows it. The backend installs an
// implementation; without one every call does nothing (tests, batch runs).
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // Repaints the whole view (OnDraw runs).
  virtual void Invalidate() {}
  // Current scroll position in pixels.
  virtual void ScrollPosition(int* x, int* y) const {
    *x = 0;
    *y = 0;
  }
  virtual void SetScrollSizes(int /*width*/, int /*height*/) {}
  // Text of a status-bar pane of the main frame (1 the clock, 2 the hint count).
  virtual void SetStatusText(int /*pane*/, const std::string& /*text*/) {}
  // Resizes the main frame, keeping its top-left corner.
  virtual void ResizeFrame(int /*width*/, int /*height*/) {}
  // Moves the main frame to the screen's top-left corner with this size.
  virtual void PlaceFrame(int /*width*/, int /*height*/) {}
  virtual void SetCaption(const std::string& /*text*/) {}
  virtual viewhooks::ScreenMetrics Screen() const { return viewhooks::ScreenMetrics{}; }
  // Client height of a full-screen window.
  virtual int FullScreenClientHeight() const { return 1000; }
  virtual bool SetTimer(int /*id*/, int /*ms*/) { return true; }
  virtual void KillTimer(int /*id*/) {}
  // Plays a sound from memory, asynchronously.
  virtual void PlaySound(const std::vector<std::uint8_t>& /*wav*/) {}
  // The view's window, for dialogs shown over it; null when there is none.
  virtual ui::Window* Window() { return nullptr; }
  // A canvas over the window's backing image in client coordinates, shown
  // when released; null when there is no window.
  virtual std::unique_ptr<ui::Canvas> DrawNow() { return nullptr; }
  // The main window's outer rectangle and decoration sizes, for placing
  // windows beside it.
  virtual ui::Rect MainFrameRect() const { return ui::Rect{0, 0, 800, 600}; }
  virtual ui::FrameMetrics MainFrameMetrics() const { return ui::FrameMetrics{}; }
};

// Global state of play owned by the view (the loader's share is in files/playstate.h).
extern int firsttick;    // the first timer tick has happened
extern int pauseflag;    // the 休憩 toggle
extern int memomode;     // memo mode of the click rules, on at start
extern int muteflag;     // click sound off
extern int answerboard;  // solve commands copy the solution onto the play board

// The current directory when the view was constructed.
extern std::string startdir;

class CVorlanView;
extern CVorlanView* pView;

class CCompletionDlg;
extern CCompletionDlg* pCompletionDlg;

class CAnswerWind;

// Completion results (set by the completion flow).
extern int prevbest;     // stored best time before the last completion
extern int picturekind;  // 1 the completion picture, 2 the record picture

// Position of the correct-move replay, cleared by the reset.
extern int replaystep;

// 1 while the answer window exists.
extern int answeropen;

// True when the board shows the problem mondain of the open collection, as
// the last successful load put it there (progress and best times go only there).
bool BoardBelongsToCollection();
// The one question before a board with unsaved moves is left (always: asked
// whatever the moves). Yes saves the board where it belongs (the collection's
// progress, the own puzzle, the ".sdk" document); a board that is nobody's
// is never asked about. False when the player stays: Cancel, or a failed save.
bool AskBeforeLeavingBoard(const char* question, const char* caption, bool always, int elapsed);

// Puts the view's global state of play back to its start values.
void ResetViewState();

class CVorlanView {
 public:
  CVorlanView();
  ~CVorlanView();
  CVorlanView(const CVorlanView&) = delete;
  CVorlanView& operator=(const CVorlanView&) = delete;

  void SetHost(ViewHost* host) { m_pHost = host; }
  // The installed host, or one that does nothing.
  ViewHost& HostRef() const;

  // ---- life (view.cpp) ----
  int OnCreate();  // 0, or -1 when the base creation fails
  void OnDestroy();
  void OnInitialUpdate();
  void OnUpdate();

  // ---- clock (view.cpp) ----
  // The first drawing of the digits after a load or reset: when loadedflag
  // is set, clears it, starts the clock and empties the undo list.
  void StartClockAfterLoad();
  void OnTimer(int id);
  void ShowElapsedTime();
  static std::string ElapsedText(int seconds);  // "%02d:%02d" of minutes, seconds

  // ---- input (view_input.cpp) ----
  void OnLButtonDown(unsigned flags, int x, int y);
  void OnRButtonDown(unsigned flags, int x, int y);
  void HandleClick(unsigned flags, int x, int y, int button);
  void OnKeyDown(int key, int repeat, int flags);
  void PlayClickSound();

  void PushUndo(int x, int y, int oldvalue, int kind, int count);
  void OnUndo();
  void FreeUndoList();

  void OnResetToInitial();
  void OnPause();
  void OnAnswerBoardMode();
  void OnMemoMode();
  void OnClearAllMemos();
  void OnClickSoundOff();
  void OnZoomIn();
  void OnZoomOut();
  bool OnUpdatePause() const { return pauseflag != 0; }
  bool OnUpdateAnswerBoardMode() const { return answerboard != 0; }
  bool OnUpdateMemoMode() const { return memomode != 0; }
  bool OnUpdateClickSoundOff() const { return muteflag != 0; }

  // Hit tests of the play input on the current board (scrolled coordinates).
  // The palette slot under a point, or -1.
  int PaletteSlotAt(int px, int py) const;
  // The cell under a point inside the board rectangle and its memo quarter 1..4.
  bool CellAt(int px, int py, int* x, int* y, int* slot) const;
  static bool IsLatticeBoard();
  static bool IsPlainGame();  // the plain 9x9 game, whose entries are glyphs

  // ---- navigation in a collection (navigation.cpp) ----
  void OnSelectCollection();
  void OnCollectionNext();
  void OnCollectionPrev();
  void OnCollectionChooseNumber();
  void OnCollectionSaveProgress();
  void OnSelectOwnProblem();
  void OnOpenNext();
  void OpenDefaultCollection();
  void GotoNextProblem(int ask);
  void GotoPrevProblem(int ask);
  bool SaveRec(int notify);  // true when the progress file was written
  // Asks whether to save before leaving a problem with unsaved moves (always:
  // whatever the moves); false when the player stays.
  bool AskSaveBeforeLeaving(const char* question, bool always);
  // Before the first problem of another collection replaces the board.
  bool AskBeforeOpeningCollection();
  // The problem-select dialog over the open collection: the chosen row
  // (0-based), or -1 when it was closed without a choice.
  int SelectProblem();

  // ---- completion and records (completion.cpp) ----
  void OnPuzzleCompleted();
  bool WriteCompletionRecord();  // true when a new real best time was stored
  // The best time, date and select-list line of a completed collection
  // problem, and the progress file; true when a real best time was stored.
  bool StoreBestTime(const std::string& date);
  // The completion dialog's next button: the next problem of the open
  // collection, or a file chosen in a dialog.
  void NextFromCompletion();
  void LoadBestScores();
  void SaveBestScores();
  void OnShowScores();
  void OnShowCompletionRecords();

  // ---- game state ----
  UndoRecord* m_pUndoHead = nullptr;
  bool m_bRunning = false;
  int m_nSelDigit = 1;
  int m_nElapsed = 0;
  void* m_pAnswerWnd = nullptr;
  int m_nRankTime[5] = {5999, 5999, 5999, 5999, 5999};
  std::string m_strRankName[5];

  // ---- drawing (view_draw.cpp, draw_board.cpp) ----
  // The whole view: board and digits; the digits start the clock after a load.
  void OnDraw(ui::Canvas& canvas);
  ui::Rect m_rectBoard;    // set by DrawBoard
  ui::Rect m_rectPalette;  // set by DrawBoard
  // The developer's candidate display (Space key).
  void ShowCandidates();

  // ---- drawing (draw_board.cpp, view_draw.cpp) ----
  // OnDraw (below) draws the board, then the digits; its first call
  // prepares the pictures and sets CellSize to 36 (PrepareDrawing).
  // One-time preparation; safe to call early (before the first load).
  void PrepareDrawing();
  void DrawBoard(ui::Canvas& dc);
  void DrawCompoundBoard(ui::Canvas& dc, int b);
  // The digit layer; its first call after a load or reset starts the clock.
  void DrawDigits(ui::Canvas& dc);
  // Palette labels and one cell's memo marks, shifted by minus the scroll position.
  void DrawPalette(ui::Canvas& dc, unsigned flags, int sx, int sy, int sel);
  void DrawMemoCell(ui::Canvas& dc, int x, int y, int sx, int sy);
  // The glyph of an entry (or a given) stretched onto cell (x, y) of the plain 9x9 game.
  void DrawValueGlyph(ui::Canvas& dc, int x, int y, int v, bool given, int sx, int sy);
  // The loader's closing drawing: board and digits onto the window now.
  void DrawLoadedBoard();
  // The generators' one-line progress report above the palette.
  void ShowProgressLine(int problemno, int blockno, int count, const std::string& text);
  bool m_bDrawPrepared = false;
  ui::Image m_imgDigits;         // digit strip 250 x 50: entries at y 0, givens at y 26
  ui::Image m_imgLogo;           // 296 x 150
  ui::Image m_imgTile;           // completion tile 128 x 128
  ui::Image m_imgCompletion[2];  // completion pictures 231 x 107: finished, new record

  // ---- answer window and hints (answer.cpp) ----
  // One forced cell of the player's board, shown and placed.
  void OnHintOneStep();
  // Solves the board at a level (or the play board when mode is NN) and
  // shows the answer window.
  void OnAnswer(int mode);
  // Opens the answer window over the answer in aa unless one is open.
  void OpenAnswerWindow();
  // Closes the answer window and repaints the view; nothing when none is open.
  void CloseAnswerWindow();
  // The open answer window, or null.
  CAnswerWind* AnswerWindow() const;
  // The next move of the last solve's placement log that is part of its answer.
  void OnShowNextCorrectMove();
  // Step n of the log: 1 shown, 2 nothing to show (a given, a trial value
  // or a value already on the board), 0 out of range (message).
  int ShowCorrectMove(int n);
  void OnRandomPlacement();
  void OnSolveAndRandomPlacement();
  void PlaceRandomGivens();
  void OnShowCollectionAnswer();
  void OnCreateMode();
  void OnAutoSolve();
  void OnReduceNumbers();

 private:
  // The steps of HandleClick: a click on the palette, beside the board, a
  // Shift+right click rewriting a given, a click on a filled cell, and on an
  // empty cell setting or clearing a memo or placing the chosen digit.
  void ClickPalette(int px);
  void ClickBeside(bool left, bool right);
  void RewriteGiven(int x, int y);
  void ClickFilledCell(int x, int y, bool right);
  void SetMemo(int x, int y, int s);
  void ClearMemo(int x, int y, int s);
  void PlaceDigit(int x, int y);

  // Drawing between repaints, onto the window's own surface.
  void PaintPaletteNow();
  void PaintMemoCellNow(int x, int y);
  void PaintEntryNow(int x, int y, int v);
  void CheckCompleted();
  void ResizeAfterZoom(bool lattice, bool capHeight);
  // A hint or a replayed move: drawn in green at once and placed with undo.
  void PlaceShownMove(int x, int y, int v);
  void OpenAnswerWindowOver(const VariantFlags& boardFlags, int side, int bw, int bh);

  ViewHost* m_pHost = nullptr;
  bool m_bPausedRunning = false;     // the clock's state when 休憩 stopped it
  std::vector<std::uint8_t> m_wave;  // the click sound
};
