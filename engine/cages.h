// Groups (irregular blocks and cages) built from the walls, and the killer
// and arithmetic cage techniques of the driver.
#pragma once

#include "engine/board.h"

// Builds the group tables over 1..NX x 1..NY from the walls, cageclue and
// opstr. 1 built; 0 after "ブロックエラー" (two clue cells in one group).
int groupchk();

// Arithmetic boards: operator inference, first eliminations, single-cell
// cages placed. Runs after groupchk and before the givens.
void bminmaxset();

// Killer cages: 1 consistent, 0 contradiction.
int sogochk();
// Arithmetic cages: 1 consistent, 0 contradiction.
int shisokuchk();
// Arithmetic cages, second pass: always 1.
int shisokuchk2();
