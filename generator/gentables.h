// Tables the generators share.
#pragma once

#include "engine/board.h"

extern int hardban[kAxis][kAxis];  // givens the last reducer left before its put-back
extern int aakai[kAxis][kAxis];    // whole-board solution of the multi-grid generators, -1 unset
extern int aakai2[kAxis][kAxis];   // last solution grid made by a generator

// Every generator table, the grid builder's and the symmetric generator's included.
void ResetGeneratorTables();
