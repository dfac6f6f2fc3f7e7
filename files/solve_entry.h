// The one solve entry of the program: the loaded board into the engine, the
// solver of its kind, and the verdict in kaiumu and kailevel.
#pragma once

#include "engine/board.h"

// mode 0..3 is the technique level (9 runs as level 0); a mode equal to NN
// solves the play board (givens and entries) instead of the givens.
// With copyToBoard the solution is written onto the play board aa2.
// In batch runs (batchc 1) aa2 keeps the solver's values, as the generators
// expect; otherwise the player's board is left as it was unless copyToBoard.
void SolveLoadedBoard(int mode, bool copyToBoard);

// The generators' solve of the givens at a level: the answer window closed,
// batchc set for the call (no window, no messages), the board's values kept.
void SolveInBatch(int level);

// Side of the grids the solver works on for the loaded board.
int SolverSide();

// The placed values the last solve left (the answer when it found one), and
// whether its placement log is in board coordinates (single grids).
extern int solveref[kAxis][kAxis];
extern int solverefvalid;
