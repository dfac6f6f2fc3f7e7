// Multi-grid solving: samurai and three-by-three boards grid by grid,
// compound boards sub-grid by sub-grid, the samurai uniqueness trial, and the
// candidate narrowing of the three-by-three generator.
#pragma once

#include "engine/board.h"

// On compound boards the trial search runs only while this is 1.
extern int fukugotrialc;

// Results of samuraikai and fukugokai.
enum GridsResult : int { kGridsUnsolved = 0, kGridsFailed = 1, kGridsSolved = 9 };
// Results of samuraikensa.
enum SamuraiTrialResult : int { kSamuraiNoVerdict = 0, kSamuraiSecond = 1, kSamuraiUnique = 9 };

// Samurai (samuraic) and three-by-three (cluelessc) boards, through kai per
// grid: 9 every grid solved, 1 a grid with a contradiction or several
// solutions, 0 not solved within the sweeps. Leaves NN at 9.
int samuraikai(int level);

// Uniqueness trial on samurai and three-by-three boards: 9 taken as unique
// (the solution on the board), 1 a second, different solution found (on the
// board), 0 no verdict (the board as far as it was solved).
int samuraikensa();

// 0 the board's solution stored as the first, 1 equal to it, 2 different
// (bekaix, bekaiy at the first difference, rows outer).
int samuraiWchk();

// Cells tried by the uniqueness trial: type 1 the centre grid (samurai) or
// the tenth grid's cells (three-by-three); type 2 every cell of a grid.
int samuraiarea(int type, int x, int y);

// Compound boards: 9 every sub-grid solved, 0 not within the sweeps, 1 a
// malformed colour or even sub-grid (message shown, board written back).
int fukugokai(int level);

// Colour groups across sub-grids (karac 2): the used flags of the colour
// groups become the values held by cells outside the current sub-grid bnT.
void MarkOutsideColours();

// Three-by-three generation: removes from the tenth-grid cells of grid mybk
// the values the other grids of its row and column of grids already hold.
void aawclset();

// Inputs of aawclset: the grid being generated and the whole-board values
// fixed so far (the generator points aawclsource at its table; null: none).
extern int mybk;
extern const int (*aawclsource)[kAxis];

// The stored first solution of the uniqueness trial and its comparison state
// (0 none yet, 1 the same solution found again, 2 a different one found).
extern int samuraifirst[kAxis][kAxis];
extern int samuraihavefirst;
extern int samuraiwstate;

// Origins of the grids of the samurai board, in solving order.
extern const int kSamuraiOrigin[5][2];

void ResetMultigrid();
