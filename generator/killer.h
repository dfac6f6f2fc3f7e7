// Killer cage layouts, killer puzzles paired from layouts and solution grids,
// and the cage clues of arithmetic-killer boards.
#pragma once

#include <functional>

#include "engine/board.h"

constexpr int kKillerLayouts = 100;           // layouts per "killerptn%d.dat"
constexpr int kKillerLayoutAttempts = 200000; // drawn layouts per file before giving up
constexpr int kKillerMaxCage = 6;             // largest accepted cage
constexpr int kArithmeticTries = 101;

extern int cageid[kAxis][kAxis];   // cage number of each cell while a layout is drawn, 0 none
extern int cagesize[kMaxGroups];   // target size of each cage number

void ResetKillerTables();

// Random depth-first growth of cage num from (x, y), count cells so far.
// 1 the cage reached its target size, 0 no further growth from (x, y).
int GrowKillerCage(int x, int y, int count, int num);

// Draws one layout of mode 0..4 (0 random, 1 left half mirrored, 2 top half
// mirrored, 3 both, 4 point-symmetric) on the board of side NN. 1 accepted
// (the layout is now the board: an empty killer board), 0 rejected.
int MakeKillerLayout(int mode);

// Writes kKillerLayouts accepted layouts of the mode into "killerptn<mode>.dat".
// The number written; -1 when the file cannot be created.
int WriteKillerLayouts(int mode);

// Stage two: the open collection holds complete solution grids; openLayouts
// opens the layout collection. Each layout is paired with the first unused
// grid of its size that makes a puzzle the solver finishes at level 0 or 2.
// The number of puzzles made.
int OnMakeKillerPuzzles(const std::function<void()>& openLayouts);

// Pairing of every layout of the open collection with the answer store.
int PairKillerLayouts();

// The answer store of stage two.
struct KillerAnswers {
  int count = 0;
  int w[101], h[101];
  int values[101][6000];  // first NN x NN values in reading order
  int used[101];
};
extern KillerAnswers killeranswers;

// New operators and totals for the cages of the arithmetic board in aa2,
// kept when the puzzle is unique at the level. 1 accepted, 0 not.
int MakeArithmeticClues(int level);
