/*
 * Drives the board view through clicks, keys, menu commands and timer ticks, and checks the global
 * play state these leave behind: cell values, givens, memo marks, digit counts, the chosen value,
 * the undo list and the clock. The tests write a board into the globals, attach a host that
 * records sounds, repaints, pane texts and frame sizes, and lay the board out before clicking,
 * because clicks are pixel positions. Questions to the player are answered from a scripted list,
 * which must be filled before the command that asks. The state is global and outlives a test, so
 * fixtures and free-standing tests begin with a reset.
 */
#include <gtest/gtest.h>

#include "app/view.h"
#include "engine/cages.h"
#include "play_support.h"
#include "platform/edition.h"

namespace {

using play::CellPoint;
using play::RecordingHost;
using play::ScriptedBoxes;

// One 9x9 board: a given 1 at (1,1), an entry 5 at (2,1), a memo 7 in the
// upper-left quarter of (4,1); everything else empty.
class PlayBoard : public ::testing::Test {
 protected:
  // The values go in before the digit count and the layout before any click. Undo records need no
  // clearing here in an ordinary test, since the view is new, but ClickRules calls this again on a
  // used view.
  void SetUp() override {
    play::ResetPlay();
    EditionMode = 1;
    fixture::SetValues({"1........", ".........", ".........", ".........", ".........", ".........",
                        ".........", ".........", "........."});
    // Written to aa2 but not to sban, which is what makes the 5 an entry. A given such as the 1
    // stands in both arrays, and the eraser treats the two differently.
    aa2[2][1] = 5;
    MemoMarks[4][1][1] = 7;
    // Runs after the 5 is in place, so the starting counts are one 1 and one 5. The table rows
    // that change no value therefore expect {1, 0, 0, 1}.
    play::CountDigits();
    // Slot 0 of the cube gets the givens only, so the entry 5 at (2,1) stays out of it.
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) aa[x][y][0] = sban[x][y];
    // Matches the single given; the tests that edit givens count up and down from this 1.
    hintn = 1;
    view.SetHost(&host);
    play::LayOutBoard(view);
    // With EditionMode 1 a click is ignored while the clock stands, so the clock has to run for
    // the clicks to have an effect.
    view.m_bRunning = 1;
  }
  // Some tests switch the global EditionMode to 0; putting it back keeps that from leaking into
  // whatever runs next.
  void TearDown() override { EditionMode = 1; }

  // Goes through pixel coordinates, so the view's own hit test is exercised too. Quarter q is 1
  // upper left, 2 upper right, 3 lower left and 4 lower right.
  void Click(int x, int y, int q, int button, bool shift) {
    ui::Point p = CellPoint(x, y, q);
    view.HandleClick(shift ? kMouseShift : 0, p.x, p.y, button);
  }

  // Declared before the view, so it is destroyed after it; the view is given this object's
  // address.
  RecordingHost host;
  CVorlanView view;
};

// One row of the click table: the mode, button and chosen value before the click, the cell and
// quarter clicked, and the state expected afterwards. Rows don't build on each other.
struct ClickCase {
  const char* name;
  int memo;
  int button;
  bool shift;
  // 0 is the eraser; other numbers are the digit to be placed or noted.
  int sel;
  int x, y, q;
  // expected
  int value;      // aa2 of the target afterwards
  int memoValue;  // its memo slot q afterwards
  // Differs from sel where a click picks up a value: the eraser or a 3 clicked on the given 1
  // leaves 1 chosen.
  int selAfter;
  // In the table 0 stands for a changed cell value, 1 for a cleared memo, 2 for a memo set by a
  // right click in memo mode and 3 for one set by shift and left outside it.
  int undoKind;  // -1: no record
  // What undo has to put back, such as 5 for the erased entry or 7 for the cleared memo.
  int undoOld;
  // Not the same as "something changed": setting a memo that is already there sounds, while
  // erasing an entry or rewriting a given is silent.
  bool sound;
  // Memo marks don't count as digits. Placing 3 turns {1, 0, 0, 1} into {1, 1, 0, 1}, while a memo
  // 3 leaves it as it was.
  int counts[4];  // DigitCounts of 1, 3, 4, 5
};

constexpr int L = kLeftButton;
constexpr int R = kRightButton;

// In memo mode left places and right notes a memo; outside it right places as well, and shift with
// left notes the memo. Shift with right edits the givens in either mode and leaves no undo record.
// A plain click with a digit on a filled cell changes nothing on the board but takes that cell's
// value as the new choice.
const ClickCase kClickCases[] = {
    {.name = "memo on, left on empty quarter places",
     .memo = 1, .button = L, .shift = false, .sel = 3, .x = 3, .y = 1, .q = 1,
     .value = 3, .memoValue = 0, .selAfter = 3, .undoKind = 0, .undoOld = 0, .sound = true, .counts = {1, 1, 0, 1}},
    {.name = "memo on, right sets the quarter's memo",
     .memo = 1, .button = R, .shift = false, .sel = 3, .x = 3, .y = 1, .q = 2,
     .value = 0, .memoValue = 3, .selAfter = 3, .undoKind = 2, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "memo on, left on a memo clears it",
     .memo = 1, .button = L, .shift = false, .sel = 3, .x = 4, .y = 1, .q = 1,
     .value = 0, .memoValue = 0, .selAfter = 3, .undoKind = 1, .undoOld = 7, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "memo on, left on an empty quarter of a memo cell places",
     .memo = 1, .button = L, .shift = false, .sel = 3, .x = 4, .y = 1, .q = 4,
     .value = 3, .memoValue = 0, .selAfter = 3, .undoKind = 0, .undoOld = 0, .sound = true, .counts = {1, 1, 0, 1}},
    {.name = "memo on, right with the same memo changes nothing",
     .memo = 1, .button = R, .shift = false, .sel = 7, .x = 4, .y = 1, .q = 1,
     .value = 0, .memoValue = 7, .selAfter = 7, .undoKind = -1, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "memo on, right with the eraser clears a memo",
     .memo = 1, .button = R, .shift = false, .sel = 0, .x = 4, .y = 1, .q = 1,
     .value = 0, .memoValue = 0, .selAfter = 0, .undoKind = 1, .undoOld = 7, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "memo off, right places",
     .memo = 0, .button = R, .shift = false, .sel = 3, .x = 3, .y = 1, .q = 3,
     .value = 3, .memoValue = 0, .selAfter = 3, .undoKind = 0, .undoOld = 0, .sound = true, .counts = {1, 1, 0, 1}},
    {.name = "memo off, shift left sets a memo",
     .memo = 0, .button = L, .shift = true, .sel = 3, .x = 3, .y = 1, .q = 3,
     .value = 0, .memoValue = 3, .selAfter = 3, .undoKind = 3, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "eraser on a given picks its value up",
     .memo = 1, .button = L, .shift = false, .sel = 0, .x = 1, .y = 1, .q = 1,
     .value = 1, .memoValue = 0, .selAfter = 1, .undoKind = -1, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "eraser, left on an entry erases it",
     .memo = 1, .button = L, .shift = false, .sel = 0, .x = 2, .y = 1, .q = 1,
     .value = 0, .memoValue = 0, .selAfter = 0, .undoKind = 0, .undoOld = 5, .sound = false, .counts = {1, 0, 0, 0}},
    {.name = "eraser, right on an entry in memo mode does nothing",
     .memo = 1, .button = R, .shift = false, .sel = 0, .x = 2, .y = 1, .q = 1,
     .value = 5, .memoValue = 0, .selAfter = 0, .undoKind = -1, .undoOld = 0, .sound = false, .counts = {1, 0, 0, 1}},
    {.name = "eraser, right on an entry without memo mode erases",
     .memo = 0, .button = R, .shift = false, .sel = 0, .x = 2, .y = 1, .q = 1,
     .value = 0, .memoValue = 0, .selAfter = 0, .undoKind = 0, .undoOld = 5, .sound = false, .counts = {1, 0, 0, 0}},
    {.name = "digit on an entry picks it up",
     .memo = 1, .button = L, .shift = false, .sel = 3, .x = 2, .y = 1, .q = 1,
     .value = 5, .memoValue = 0, .selAfter = 5, .undoKind = -1, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "digit on a given picks it up",
     .memo = 0, .button = R, .shift = false, .sel = 3, .x = 1, .y = 1, .q = 2,
     .value = 1, .memoValue = 0, .selAfter = 1, .undoKind = -1, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "eraser on an empty cell only sounds",
     .memo = 1, .button = L, .shift = false, .sel = 0, .x = 3, .y = 1, .q = 1,
     .value = 0, .memoValue = 0, .selAfter = 0, .undoKind = -1, .undoOld = 0, .sound = true, .counts = {1, 0, 0, 1}},
    {.name = "shift right rewrites a given without undo",
     .memo = 1, .button = R, .shift = true, .sel = 4, .x = 1, .y = 1, .q = 1,
     .value = 4, .memoValue = 0, .selAfter = 4, .undoKind = -1, .undoOld = 0, .sound = false, .counts = {0, 0, 1, 1}},
    {.name = "shift right with the eraser removes a given",
     .memo = 1, .button = R, .shift = true, .sel = 0, .x = 1, .y = 1, .q = 1,
     .value = 0, .memoValue = 0, .selAfter = 0, .undoKind = -1, .undoOld = 0, .sound = false, .counts = {0, 0, 0, 1}},
    {.name = "shift right on an empty cell writes a given",
     .memo = 0, .button = R, .shift = true, .sel = 3, .x = 3, .y = 1, .q = 1,
     .value = 3, .memoValue = 0, .selAfter = 3, .undoKind = -1, .undoOld = 0, .sound = false, .counts = {1, 1, 0, 1}},
};

TEST_F(PlayBoard, ClickRules) {
  for (const ClickCase& c : kClickCases) {
    // The framework has already called this once; calling it per row restores the board, since one
    // row erases the 5 that later rows count on.
    SetUp();
    memomode = c.memo;
    view.m_nSelDigit = c.sel;
    // The host lives through the whole loop and its counter keeps growing, so each row compares
    // the difference.
    const int sounds = host.sounds;
    Click(c.x, c.y, c.q, c.button, c.shift);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(aa2[c.x][c.y], c.value);
    EXPECT_EQ(MemoMarks[c.x][c.y][c.q], c.memoValue);
    EXPECT_EQ(view.m_nSelDigit, c.selAfter);
    if (c.undoKind < 0) {
      EXPECT_EQ(view.m_pUndoHead, nullptr);
      EXPECT_EQ(movecount, 0);
    } else {
      // Stops the test here on a missing record, because the lines below dereference the pointer.
      ASSERT_NE(view.m_pUndoHead, nullptr);
      EXPECT_EQ(view.m_pUndoHead->kind, c.undoKind);
      EXPECT_EQ(view.m_pUndoHead->oldvalue, c.undoOld);
      EXPECT_EQ(view.m_pUndoHead->x, c.x);
      EXPECT_EQ(view.m_pUndoHead->y, c.y);
      // A single step counts 1; clearing all memos writes a group record whose count is the number
      // of steps it covers.
      EXPECT_EQ(view.m_pUndoHead->count, 1);
      EXPECT_EQ(movecount, 1);
    }
    EXPECT_EQ(host.sounds - sounds, c.sound ? 1 : 0);
    EXPECT_EQ(DigitCounts[1], c.counts[0]);
    EXPECT_EQ(DigitCounts[3], c.counts[1]);
    EXPECT_EQ(DigitCounts[4], c.counts[2]);
    EXPECT_EQ(DigitCounts[5], c.counts[3]);
    // Placing never touches the memo marks underneath.
    if (!(c.x == 4 && c.q == 1)) {
      // Skips the rows aimed at this very mark, which memoValue has already checked. The row that
      // places 3 through quarter 4 of (4,1) does reach this line: the cell holds 3 and the 7 is
      // still stored beneath it.
      EXPECT_EQ(MemoMarks[4][1][1], 7);
    }
    // The view is shared by the rows, and a row with undoKind -1 expects an empty list, so
    // leftovers from the row before would fail it.
    view.FreeUndoList();
  }
}

// Shift with right writes a given to sban and to slot 0 of the cube and adjusts the hint count.
// From 1 it goes to 2 when 6 is added at (3,1), then to 0 when the eraser removes both givens.
TEST_F(PlayBoard, GivenEditingKeepsTheHintCountAndSetsTheCube) {
  view.m_nSelDigit = 6;
  Click(3, 1, 1, R, true);
  EXPECT_EQ(sban[3][1], 6);
  EXPECT_EQ(aa[3][1][0], 6);
  EXPECT_EQ(hintn, 2);
  view.m_nSelDigit = 0;
  Click(1, 1, 1, R, true);
  Click(3, 1, 1, R, true);
  EXPECT_EQ(hintn, 0);
  EXPECT_EQ(sban[1][1], 0);
  EXPECT_GT(host.invalidates, 0);
}

// Writing the given leaves the older undo record for the same cell in the list. Undo uses that
// record up but must not put the old 0 back, or the given 8 would vanish from the board while sban
// still held it.
TEST_F(PlayBoard, UndoNeverWritesUnderAGiven) {
  view.m_nSelDigit = 3;
  Click(3, 1, 1, L, false);  // an entry 3
  view.m_nSelDigit = 8;
  Click(3, 1, 1, R, true);  // now a given 8
  view.OnUndo();
  EXPECT_EQ(aa2[3][1], 8);
  EXPECT_EQ(sban[3][1], 8);
  EXPECT_EQ(DigitCounts[8], 1);
  EXPECT_EQ(view.m_pUndoHead, nullptr);
}

// Both a click on a cell and one beside the board are ignored, so neither the board nor the chosen
// value moves and no sound is played.
TEST_F(PlayBoard, PublicEditionIgnoresClicksWhileTheClockStands) {
  view.m_bRunning = 0;
  view.m_nSelDigit = 3;
  Click(3, 1, 1, L, false);
  // Far outside the 9x9 board, where a click would step the chosen value from 3 to 4 if the clock
  // were running.
  view.HandleClick(0, 20 * CellSize, 20 * CellSize, L);
  EXPECT_EQ(aa2[3][1], 0);
  EXPECT_EQ(view.m_nSelDigit, 3);
  EXPECT_EQ(host.sounds, 0);
  // The same click with the clock still standing now places the 3, which shows that the block
  // depends on the edition.
  EditionMode = 0;
  Click(3, 1, 1, L, false);
  EXPECT_EQ(aa2[3][1], 3);
}

// Muting holds back only the sound; the placement itself goes through.
TEST_F(PlayBoard, MutedClicksPlayNothing) {
  muteflag = 1;
  view.m_nSelDigit = 3;
  Click(3, 1, 1, L, false);
  EXPECT_EQ(aa2[3][1], 3);
  EXPECT_EQ(host.sounds, 0);
}

// Left steps up and right steps down, wrapping between 9 and 1. The eraser is not part of the
// cycle: from 0, left enters at 1 and right at 9.
TEST_F(PlayBoard, ClickingBesideTheBoardCyclesTheChosenValue) {
  struct {
    int from, button, to;
  } cases[] = {{9, L, 1}, {1, R, 9}, {0, R, 9}, {0, L, 1}, {4, L, 5}, {4, R, 3}};
  for (auto c : cases) {
    view.m_nSelDigit = c.from;
    // The cells end at 10 * CellSize, so x = 15 * CellSize lies to the right of the board.
    view.HandleClick(0, 15 * CellSize, 5 * CellSize, c.button);
    EXPECT_EQ(view.m_nSelDigit, c.to) << c.from << " button " << c.button;
  }
  // The cycle wraps at the palette's size and not at 9, so 6 is followed by 1.
  paletten = 6;
  view.m_nSelDigit = 6;
  view.HandleClick(0, 15 * CellSize, 5 * CellSize, L);
  EXPECT_EQ(view.m_nSelDigit, 1);
  // One sound for each of the six table rows and one for the click after them.
  EXPECT_EQ(host.sounds, 7);
}

// Palette slots are one cell wide and start at x = CellSize, so slot n begins at (n + 1) *
// CellSize. Slot 0 chooses the eraser, 1 to 9 choose digits, 10 toggles memo mode and 11 clears
// the memos after a question.
TEST_F(PlayBoard, PaletteChoosesValuesAndTogglesMemoMode) {
  const int c = CellSize;
  view.HandleClick(0, c + 5, c + 5, L);  // "CL"
  EXPECT_EQ(view.m_nSelDigit, 0);
  view.HandleClick(0, 8 * c + 1, c + 5, R);  // slot 7
  EXPECT_EQ(view.m_nSelDigit, 7);
  view.HandleClick(0, 11 * c + 1, c + 5, L);  // "M"
  // Memo mode was on at the start, and the toggle leaves the chosen 7 alone.
  EXPECT_EQ(memomode, 0);
  EXPECT_EQ(view.m_nSelDigit, 7);
  ScriptedBoxes boxes;
  // Has to be set before the click, since the question is asked while HandleClick is still
  // running.
  boxes.answers = {ui::Answer::Yes};
  view.HandleClick(0, 12 * c + 1, c + 5, L);  // "MC"
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "メモをすべて消去します。よろしいですか？");
  EXPECT_EQ(MemoMarks[4][1][1], 0);
  EXPECT_EQ(host.sounds, 4);
}

// The view adds the scroll offset to the window position. Without that addition this click would
// land on (3,1), two columns and one row away from (5,2).
TEST_F(PlayBoard, ScrollPositionIsAddedToTheClick) {
  host.scrollX = 2 * CellSize;
  host.scrollY = CellSize;
  view.m_nSelDigit = 3;
  ui::Point p = CellPoint(5, 2, 1);
  view.HandleClick(0, p.x - host.scrollX, p.y - host.scrollY, L);
  EXPECT_EQ(aa2[5][2], 3);
}

// The upper-left quarter of a cell with a cage clue takes no memo; the other quarter tried here
// does. Memo mode is on, so a plain right click notes the 4.
TEST_F(PlayBoard, KillerClueQuarterRefusesAMemo) {
  vflags.groupc = 2;
  cageclue[3][1] = 17;
  view.m_nSelDigit = 4;
  Click(3, 1, 1, R, false);
  EXPECT_EQ(MemoMarks[3][1][1], 0);
  Click(3, 1, 2, R, false);
  EXPECT_EQ(MemoMarks[3][1][2], 4);
}

// A cell holding -1 in both arrays is a hole in the board. A click there steps the chosen value
// from 2 to 3, as it would beside the board, and neither writes the cell nor counts a move.
TEST_F(PlayBoard, CompoundHoleActsAsOutside) {
  vflags.fukugoc = 1;
  sban[6][6] = -1;
  aa2[6][6] = -1;
  view.m_nSelDigit = 2;
  Click(6, 6, 1, L, false);
  EXPECT_EQ(aa2[6][6], -1);
  EXPECT_EQ(view.m_nSelDigit, 3);
  EXPECT_EQ(movecount, 0);
}

// On the 21x21 board the gaps between grids are not treated like the outside: a click there
// doesn't even step the chosen value.
TEST(PlaySamurai, BlankAreasBetweenTheGridsDoNothing) {
  play::ResetPlay();
  RecordingHost host;
  CVorlanView view;
  view.SetHost(&host);
  vflags.samuraic = 1;
  // Set before the layout, which needs the size of the whole board.
  NN = NX = NY = 21;
  play::LayOutBoard(view);
  view.m_bRunning = 1;
  view.m_nSelDigit = 4;
  ui::Point p = CellPoint(11, 3, 1);  // between the two upper grids
  view.HandleClick(0, p.x, p.y, kLeftButton);
  EXPECT_EQ(aa2[11][3], 0);
  EXPECT_EQ(view.m_nSelDigit, 4);
  EXPECT_EQ(host.sounds, 0);
  p = CellPoint(11, 11, 1);  // the centre grid
  view.HandleClick(0, p.x, p.y, kLeftButton);
  EXPECT_EQ(aa2[11][11], 4);
  // The palette offers 9 values and NN stays the whole board's side.
  view.HandleClick(0, 10 * CellSize + 3, CellSize + 3, kLeftButton);
  // The click at 10 * CellSize falls on slot 9, the last digit, although the board is 21 cells
  // wide.
  EXPECT_EQ(view.m_nSelDigit, 9);
  EXPECT_EQ(NN, 21);
}

// Hit tests: palette slots, cells and memo quarters at cell sizes 36 and 33,
// on plain and lattice boards.
TEST(PlayGeometry, PointsToSlotsCellsAndQuarters) {
  // The palette row runs from y = C to 2C, and its slot is px / C - 1, from 0 to 11. On a plain
  // board cell (x, y) starts at (xC, (y + 2)C), so (1,1) starts at (36, 108) for C = 36. Quarters
  // split at C / 2 rounded down: at C = 33 an offset of 15 is still left or upper and 16 is right
  // or lower.
  struct Case {
    int cell;
    bool lattice;
    int px, py;
    int slot;        // palette slot, -1 none
    int x, y, q;     // cell and quarter, x 0 none
  } cases[] = {
      {36, false, 36, 36, 0, 0, 0, 0},
      {36, false, 36 + 35, 36 + 35, 0, 0, 0, 0},
      {36, false, 72, 40, 1, 0, 0, 0},
      {36, false, 11 * 36 + 2, 40, 10, 0, 0, 0},
      {36, false, 13 * 36 - 1, 71, 11, 0, 0, 0},
      {36, false, 13 * 36, 40, -1, 0, 0, 0},
      {36, false, 36, 108, -1, 1, 1, 1},
      {36, false, 36 + 18, 108, -1, 1, 1, 2},
      {36, false, 36 + 17, 108 + 18, -1, 1, 1, 3},
      {36, false, 9 * 36 + 35, 11 * 36 + 35, -1, 9, 9, 4},
      {36, false, 10 * 36, 11 * 36, -1, 0, 0, 0},
      {33, false, 33, 99, -1, 1, 1, 1},
      {33, false, 33 + 16, 99 + 16, -1, 1, 1, 4},
      {33, false, 33 + 15, 99 + 16, -1, 1, 1, 3},
      {33, false, 9 * 33 + 32, 11 * 33 + 32, -1, 9, 9, 4},
      {33, false, 9 * 33 + 15, 11 * 33 + 15, -1, 9, 9, 1},
      {33, false, 5 * 33 + 16, 7 * 33 + 1, -1, 5, 5, 2},
      {33, false, 4 * 33 + 5, 40, 3, 0, 0, 0},
      // lattice: cell (x, y) at ((2x-1)C, (2y+1)C); a strip belongs to the next cell
      {36, true, 36 + 1, 108 + 1, -1, 1, 1, 1},
      {36, true, 3 * 36 + 20, 108 + 20, -1, 2, 1, 4},
      {36, true, 2 * 36 + 5, 108 + 5, -1, 2, 1, 1},
      {36, true, 36 + 5, 4 * 36 + 5, -1, 1, 2, 1},
      {36, true, 17 * 36 + 35, 19 * 36 + 35, -1, 9, 9, 4},
      {33, true, 5 * 33 + 17, 7 * 33 + 16, -1, 3, 3, 4},
  };
  for (const Case& c : cases) {
    // Cell size and board flags are globals, so they are set afresh for each case, ahead of the
    // layout.
    play::ResetPlay();
    CVorlanView view;
    NN = NX = NY = 9;
    vflags.renzokuc = c.lattice ? 1 : 0;
    CellSize = c.cell;
    play::LayOutBoard(view);
    SCOPED_TRACE(::testing::Message() << "C=" << c.cell << (c.lattice ? " lattice" : "") << " at " << c.px
                                      << "," << c.py);
    EXPECT_EQ(view.PaletteSlotAt(c.px, c.py), c.slot);
    int x = 0, y = 0, q = 0;
    const bool hit = view.CellAt(c.px, c.py, &x, &y, &q);
    EXPECT_EQ(hit, c.x != 0);
    // Coordinates are compared only for a hit that was also expected; an unexpected hit or miss is
    // already reported by the line above.
    if (hit && c.x != 0) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
      EXPECT_EQ(q, c.q);
    }
  }
}

// Undo takes back one record at a time, except that a group record brings back its steps together.
// The sequence is a placement, a memo and a clearing of two memos, undone in reverse.
TEST_F(PlayBoard, UndoRestoresStepsAndGroups) {
  ScriptedBoxes boxes;
  view.m_nSelDigit = 3;
  Click(3, 1, 1, L, false);  // place 3
  Click(5, 5, 4, R, false);  // memo 3 at (5,5) slot 4
  boxes.answers = {ui::Answer::Yes};
  view.OnClearAllMemos();  // clears (4,1)/1 and (5,5)/4
  // One move for the placement, one for the memo, two for the cleared marks and one for the group
  // record: 1 + 1 + 2 + 1 = 5.
  EXPECT_EQ(movecount, 5);
  EXPECT_EQ(MemoMarks[4][1][1], 0);
  ASSERT_NE(view.m_pUndoHead, nullptr);
  EXPECT_EQ(view.m_pUndoHead->kind, kUndoGroup);
  // The number of single records below the group record that belong to it.
  EXPECT_EQ(view.m_pUndoHead->count, 2);

  view.OnUndo();  // the clear, in one step
  EXPECT_EQ(MemoMarks[4][1][1], 7);
  EXPECT_EQ(MemoMarks[5][5][4], 3);
  EXPECT_EQ(aa2[3][1], 3);
  view.OnUndo();  // the memo
  EXPECT_EQ(MemoMarks[5][5][4], 0);
  EXPECT_EQ(aa2[3][1], 3);
  const int sounds = host.sounds;
  view.OnUndo();  // the placement
  EXPECT_EQ(aa2[3][1], 0);
  EXPECT_EQ(DigitCounts[3], 0);
  EXPECT_EQ(host.sounds, sounds + 1);
  EXPECT_EQ(view.m_pUndoHead, nullptr);
  EXPECT_EQ(movecount, 5);  // undo never lowers it
  // Drops the text of the earlier question, so that the size of 1 below counts only the message
  // about the empty list.
  boxes.texts.clear();
  view.OnUndo();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Undo情報はありません。");
}

// With nothing to clear, a group record with count 0 is still written and counted as one move, and
// undoing it removes that record alone.
TEST_F(PlayBoard, ClearingNoMemosStillRecordsOneMarker) {
  ScriptedBoxes boxes;
  MemoMarks[4][1][1] = 0;
  boxes.answers = {ui::Answer::Yes};
  view.OnClearAllMemos();
  ASSERT_NE(view.m_pUndoHead, nullptr);
  EXPECT_EQ(view.m_pUndoHead->kind, kUndoGroup);
  EXPECT_EQ(view.m_pUndoHead->count, 0);
  EXPECT_EQ(movecount, 1);
  view.OnUndo();
  EXPECT_EQ(view.m_pUndoHead, nullptr);
  // No answers No: nothing is cleared.
  MemoMarks[4][1][1] = 7;
  boxes.answers = {ui::Answer::No};
  view.OnClearAllMemos();
  EXPECT_EQ(MemoMarks[4][1][1], 7);
  EXPECT_EQ(view.m_pUndoHead, nullptr);
}

// The record keeps the erased 5, and undo raises the digit count again along with the cell.
TEST_F(PlayBoard, UndoOfAnErasureRestoresTheEntry) {
  view.m_nSelDigit = 0;
  Click(2, 1, 1, L, false);
  EXPECT_EQ(aa2[2][1], 0);
  view.OnUndo();
  EXPECT_EQ(aa2[2][1], 5);
  EXPECT_EQ(DigitCounts[5], 1);
}

// After a Yes the entries and memos go, the given 1 stays, and the time and move count return to
// 0. A No must leave board and time as they were.
TEST_F(PlayBoard, ResetGoesBackToTheGivens) {
  ScriptedBoxes boxes;
  view.m_nSelDigit = 3;
  Click(3, 1, 1, L, false);
  Click(6, 6, 2, R, false);
  view.m_nElapsed = 77;
  boxes.answers = {ui::Answer::No};
  view.OnResetToInitial();
  EXPECT_EQ(aa2[3][1], 3);
  EXPECT_EQ(view.m_nElapsed, 77);
  boxes.answers = {ui::Answer::Yes};
  view.OnResetToInitial();
  EXPECT_EQ(boxes.texts.back(), "次の問題を初期化します。よろしいですか？");
  EXPECT_EQ(aa2[3][1], 0);
  EXPECT_EQ(aa2[2][1], 0);
  EXPECT_EQ(aa2[1][1], 1);
  EXPECT_EQ(MemoMarks[4][1][1], 0);
  EXPECT_EQ(MemoMarks[6][6][2], 0);
  EXPECT_EQ(view.m_nElapsed, 0);
  EXPECT_EQ(movecount, 0);
  // The reset only raises this flag; the undo list is emptied later, when StartClockAfterLoad sees
  // it.
  EXPECT_EQ(loadedflag, 1);
  EXPECT_EQ(DigitCounts[1], 1);
  EXPECT_EQ(DigitCounts[3], 0);
  EXPECT_EQ(DigitCounts[5], 0);
  EXPECT_EQ(hintn, 1);
  // The repaint that follows starts the clock and empties the undo list.
  view.m_bRunning = 0;
  // The clock was stopped by hand just above, so the restart seen below must come from this call.
  // It also lowers the flag, so it acts once per load.
  view.StartClockAfterLoad();
  EXPECT_EQ(view.m_bRunning, 1);
  EXPECT_EQ(loadedflag, 0);
  EXPECT_EQ(view.m_pUndoHead, nullptr);
}

// On a sum board the hint count is taken from the marks between cells: the three non-zero marks
// give 3, and the given at (1,1) is not added.
TEST_F(PlayBoard, ResetOnASumBoardCountsTheMarks) {
  ScriptedBoxes boxes;
  vflags.wac = 1;
  markx[1][1] = 5;
  marky[2][3] = 9;
  marky[4][4] = 11;
  boxes.answers = {ui::Answer::Yes};
  view.OnResetToInitial();
  EXPECT_EQ(hintn, 3);
}

// The size stays within 10 and 66. Zooming in by key or menu adds 6 and 'Z' takes off 6, but the
// menu's zoom out takes off 3. From 12 that would give 6 or 9, and both are raised to 10; 63 + 6 =
// 69 is lowered to 66.
TEST_F(PlayBoard, ZoomBounds) {
  struct {
    int from;
    int op;  // 0 menu in, 1 menu out, 'A', 'Z'
    int to;
  } cases[] = {{12, 'Z', 10}, {63, 'A', 66}, {12, 1, 10}, {66, 0, 66}, {60, 0, 66}, {36, 'A', 42},
               {36, 'Z', 30}, {36, 1, 33}, {36, 0, 42}, {10, 1, 10}, {10, 'Z', 10}};
  for (auto c : cases) {
    CellSize = c.from;
    if (c.op == 0) view.OnZoomIn();
    else if (c.op == 1) view.OnZoomOut();
    else view.OnKeyDown(c.op, 1, 0);
    EXPECT_EQ(CellSize, c.to) << c.from << " op " << c.op;
  }
}

// The frame follows the cell size: 36 grows to 42, giving a width of 13 * 42 + 304 = 850. At 48
// the height would be 13 * 48 + 96 = 720, but a screen height of 500 holds it to 450.
TEST_F(PlayBoard, ZoomResizesTheFrame) {
  CellSize = 36;
  view.OnZoomIn();
  EXPECT_EQ(host.frameW, 13 * 42 + 304);
  EXPECT_EQ(host.frameH, 13 * 42 + 96);
  host.fullScreenHeight = 500;
  view.OnZoomIn();
  EXPECT_EQ(host.frameH, 450);
  vflags.renzokuc = 1;
  // The menu goes from 48 to 45, and the factor becomes 21 for the lattice. The height of 21 * 45
  // + 96 = 1041 is kept in spite of the low screen.
  view.OnZoomOut();  // lattice sizes, no cap
  EXPECT_EQ(host.frameW, 21 * 45 + 304);
  EXPECT_EQ(host.frameH, 21 * 45 + 96);
  // The key goes from 45 to 39 and uses the factor 13 although the lattice flag is still set.
  view.OnKeyDown('Z', 1, 0);  // keys: no lattice doubling
  EXPECT_EQ(host.frameW, 13 * 39 + 304);
}

// Each call of OnPause switches between paused and resumed. Ticks during the pause add nothing,
// and the first tick after it takes 10 to 11.
TEST_F(PlayBoard, PauseStopsAndRestoresTheClock) {
  view.m_nElapsed = 10;
  view.OnPause();
  EXPECT_TRUE(view.OnUpdatePause());
  view.OnTimer(1);
  view.OnTimer(1);
  EXPECT_EQ(view.m_nElapsed, 10);
  view.OnPause();
  EXPECT_FALSE(view.OnUpdatePause());
  view.OnTimer(1);
  EXPECT_EQ(view.m_nElapsed, 11);
  // A clock that had stopped (a finished board) stays stopped after the pause.
  view.m_bRunning = 0;
  // The pause remembers whether the clock was running, so the second call restores 0 and doesn't
  // simply start it.
  view.OnPause();
  view.OnPause();
  EXPECT_EQ(view.m_bRunning, 0);
}

// A tick adds the second first and then writes the panes, so 3599 shows as 60:00; minutes run past
// 59 and are not turned into hours. With EditionMode 0 the hint count stands in front of the time
// in pane 1.
TEST_F(PlayBoard, ClockShowsTheTimeInThePanes) {
  view.m_nElapsed = 3599;
  hintn = 27;
  view.OnTimer(1);
  EXPECT_EQ(host.pane[1], "60:00");
  EXPECT_EQ(host.pane[2], "Hint=27");
  EditionMode = 0;
  view.OnTimer(1);
  EXPECT_EQ(host.pane[1], "27 60:01");
  // A tick on a standing clock neither writes a pane nor adds a second.
  const int writes = host.paneWrites;
  view.m_bRunning = 0;
  view.OnTimer(1);
  EXPECT_EQ(host.paneWrites, writes);
  EXPECT_EQ(view.m_nElapsed, 3601);
}

// The check marks read the same state the commands toggle. Memo mode starts on, so its first
// toggle turns it off, while the other two start off.
TEST_F(PlayBoard, TogglesAndTheirCheckMarks) {
  EXPECT_TRUE(view.OnUpdateMemoMode());
  view.OnMemoMode();
  EXPECT_FALSE(view.OnUpdateMemoMode());
  view.OnClickSoundOff();
  EXPECT_TRUE(view.OnUpdateClickSoundOff());
  view.OnAnswerBoardMode();
  EXPECT_TRUE(view.OnUpdateAnswerBoardMode());
  view.OnAnswerBoardMode();
  EXPECT_FALSE(view.OnUpdateAnswerBoardMode());
}

// Follows a view from construction to destruction: pView points at it while it lives, and the
// clock timer exists between OnCreate and OnDestroy.
TEST(PlayLife, CreationStartsTheTimerAndReportsFailures) {
  play::ResetPlay();
  ScriptedBoxes boxes;
  RecordingHost host;
  {
    // Lives in an inner block, so its destructor has run before pView is checked below.
    CVorlanView view;
    view.SetHost(&host);
    EXPECT_EQ(pView, &view);
    EXPECT_EQ(view.m_nSelDigit, 1);
    EXPECT_EQ(view.OnCreate(), 0);
    EXPECT_EQ(host.timerId, kClockTimerId);
    EXPECT_TRUE(boxes.texts.empty());
    view.OnDestroy();
    EXPECT_EQ(host.timerId, 0);
    view.PushUndo(1, 1, 0, 0, 1);  // freed by the destructor (the sanitizer build checks)
  }
  EXPECT_EQ(pView, nullptr);
  // A timer that can't be set is reported in a message box, but OnCreate still returns 0, so
  // creation goes on.
  host.timerFails = true;
  CVorlanView view;
  view.SetHost(&host);
  EXPECT_EQ(view.OnCreate(), 0);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts[0], "タイマーをセットできませんでした。");
}

}  // namespace

namespace {

// A solved 9x9 grid with one cell left: placing it completes the board.
class NearlySolved : public ::testing::Test {
 protected:
  // Cuts the 81 digits into nine rows, top to bottom, and then empties the middle cell. Row 5
  // reads 791824563, so its fifth digit, 2, is the missing value.
  void SetUp() override {
    play::ResetPlay();
    EditionMode = 1;
    const char* sol = "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
    std::vector<std::string> rows;
    for (int r = 0; r < 9; ++r) rows.emplace_back(sol + r * 9, 9);
    fixture::SetValues(rows);
    aa2[5][5] = 0;  // 2 goes here
    // Emptied here as well; otherwise the cell would still be a given and not take an entry.
    sban[5][5] = 0;
    play::CountDigits();
    view.SetHost(&host);
    play::LayOutBoard(view);
    // Not zero, so a test can tell a clock that stopped from one that was reset.
    view.m_nElapsed = 33;
  }
  void TearDown() override { EditionMode = 1; }
  // Places v with a plain left click. The calling test sets m_bRunning first, as that decides
  // whether the click is accepted and whether a finished board stops anything.
  void PlaceLast(int v) {
    view.m_nSelDigit = v;
    ui::Point p = play::CellPoint(5, 5, 1);
    view.HandleClick(0, p.x, p.y, kLeftButton);
  }
  RecordingHost host;
  CVorlanView view;
};

// Filling the last cell correctly stops the clock, and the tick that follows leaves the time at
// 33.
TEST_F(NearlySolved, TheLastPlacementStopsTheClock) {
  view.m_bRunning = 1;
  PlaceLast(2);
  EXPECT_EQ(view.m_bRunning, 0);
  view.OnTimer(1);
  EXPECT_EQ(view.m_nElapsed, 33);
  // Public edition: the finished board takes no more input.
  view.m_nSelDigit = 0;
  ui::Point p = play::CellPoint(5, 5, 1);
  view.HandleClick(0, p.x, p.y, kLeftButton);
  EXPECT_EQ(aa2[5][5], 2);
}

// The board is full but wrong, as row 5 already has a 3 in its last cell; being full is not enough
// to stop the clock.
TEST_F(NearlySolved, AWrongValueKeepsTheClockRunning) {
  view.m_bRunning = 1;
  PlaceLast(3);
  EXPECT_EQ(view.m_bRunning, 1);
}

// An arithmetic board whose first three cells of row 1 form a cage of
// total 6 without an operator; the last cell, (1,1), is placed by click.
// Filled as 1 2 3 the cage holds its sum; the same Latin square with a
// rectangle of 1s and 9s swapped starts 9 2 3, which only 9 - 3 = 6 would
// hold, and a cage of three cells has no difference.
TEST(PlayArithmetic, CageOfThreeCellsCompletesOnlyOnItsSumOrProduct) {
  struct Case {
    const char* note;
    bool swapped;
    int last;
    bool completes;
  };
  for (const Case& c : {Case{.note = "right board", .swapped = false, .last = 1, .completes = true},
                        Case{.note = "wrong board", .swapped = true, .last = 9, .completes = false}}) {
    SCOPED_TRACE(c.note);
    play::ResetPlay();
    EditionMode = 1;
    std::vector<std::string> rows = {"123456789", "214365897", "341278956", "432189675", "956827341",
                                     "567912438", "678593124", "789634512", "895741263"};
    // Swaps the 1 and 9 at both ends of rows 1 and 5, giving 923456781 and 156827349. Rows and
    // columns still hold nine different digits, so the cage alone decides the outcome.
    if (c.swapped) std::swap(rows[0][0], rows[4][0]), std::swap(rows[0][8], rows[4][8]);
    fixture::SetValues(rows);
    vflags.groupc = 3;
    vflags.shisokuc = 1;
    std::vector<std::string> regions(9, std::string(9, '.'));
    regions[0][0] = regions[0][1] = regions[0][2] = 'a';
    fixture::SetRegions(regions);
    cageclue[1][1] = 6;
    // Builds the cage from the regions and the clue. It runs while the board is full, and (1,1) is
    // emptied only afterwards.
    ASSERT_EQ(groupchk(), 1);
    aa2[1][1] = sban[1][1] = 0;
    play::CountDigits();
    RecordingHost host;
    CVorlanView view;
    view.SetHost(&host);
    play::LayOutBoard(view);
    view.m_bRunning = 1;
    view.m_nSelDigit = c.last;
    const ui::Point p = CellPoint(1, 1, 4);
    view.HandleClick(0, p.x, p.y, kLeftButton);
    // If the click had not landed, the clock would run on in the wrong-board case for the wrong
    // reason, so the test stops here.
    ASSERT_EQ(aa2[1][1], c.last);
    // 1 + 2 + 3 = 6 completes the board. 9, 2 and 3 give a sum of 14 and a product of 54, so that
    // board stays unfinished.
    EXPECT_EQ(view.m_bRunning, c.completes ? 0 : 1);
  }
  EditionMode = 1;
}

TEST_F(NearlySolved, ABoardFilledWhileTheClockStandsIsNotReported) {
  // With EditionMode 1 the click would be ignored on a standing clock and the cell would stay
  // empty.
  EditionMode = 0;
  view.m_bRunning = 0;
  PlaceLast(2);
  EXPECT_EQ(aa2[5][5], 2);
  EXPECT_EQ(view.m_bRunning, 0);
  // Resuming from a pause does not restart it either.
  view.OnPause();
  view.OnPause();
  EXPECT_EQ(view.m_bRunning, 0);
}

}  // namespace

namespace {

// A load raises loadedflag, and StartClockAfterLoad then starts the clock, ends the pause and
// drops the old undo records. The pause has to end too, or the menu would show a check mark over a
// running clock.
TEST_F(PlayBoard, ALoadDuringAPauseStartsAFreshUnpausedGame) {
  view.OnPause();
  ASSERT_EQ(view.m_bRunning, 0);
  view.PushUndo(1, 1, 0, 0, 1);
  loadedflag = 1;
  view.StartClockAfterLoad();
  EXPECT_EQ(view.m_bRunning, 1);
  EXPECT_FALSE(view.OnUpdatePause());
  EXPECT_EQ(view.m_pUndoHead, nullptr);
  // Later drawings leave the clock alone.
  view.m_bRunning = 0;
  // The first call lowered the flag, so this one changes nothing; without that, a repaint would
  // restart a clock that had stopped.
  view.StartClockAfterLoad();
  EXPECT_EQ(view.m_bRunning, 0);
}

}  // namespace
