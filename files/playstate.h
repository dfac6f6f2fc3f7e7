// State of play that the loader fills and the view keeps: memo marks, the
// per-value counts of the palette, the cell size and the counters of a game.
#pragma once

#include "engine/board.h"

// Four memo values per cell, slots 1..4 (upper left, upper right, lower
// left, lower right); 0 an empty slot. Slot 0 is unused.
extern int MemoMarks[kAxis][kAxis][5];

// Per value 1..paletten: how many cells of aa2 hold it (givens included).
extern int DigitCounts[kValues];

extern int paletten;   // largest value of the palette (9 at start)
extern int digitfull;  // count at which the palette shows a value complete
extern int CellSize;   // pixel side of one cell of the main view
extern int hintn;      // the number shown as "Hint=%d"

extern int movecount;    // undoable moves since the last load, reset or save
extern int loadedflag;   // set by a load or reset; the next digit drawing starts the clock
extern int answershown;  // the collection's answer was shown for this problem

// Puts the state of play back to its process-start values.
void ResetPlayState();
