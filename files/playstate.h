// State of play that the loader fills and the view keeps: memo marks, the
// per-value counts of the palette, the cell size and the counters of a game.
#pragma once

#include <string>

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

extern int savedsol;     // cleared by every load
// karamode (colour groups of a compound board in whole-board coordinates) is in engine/board.h.

extern std::string m_strFilePath;  // path of the open collection or own puzzle
extern std::string curfilename;    // name of the last file chosen in a puzzle-file dialog
extern int fileflag;               // a file has been chosen in a dialog since the start
extern int dlgdirset;              // the first puzzle-file dialog of the run has had its folder

// Blocks of compound boards exactly as read, [column][row][sub-grid], used by
// the record writers; the stored lattice or side size recw, rech is in engine/board.h.
extern int blocklattice[kAxis][kAxis][kMaxSubGrids + 1];

// Which problem the last successful load put on the board: the generation of
// the collection it came from (raised by every reading) and its number.
// Progress is saved only for that problem of that collection.
extern int collgeneration;
extern int boardgeneration;
extern int boardproblem;

// Puts the state of play back to its process-start values.
void ResetPlayState();
