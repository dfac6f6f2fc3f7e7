// The document's grid of givens: 0 empty, 1..NN a given, -1 a hole.
#pragma once

#include "engine/board.h"

extern int sban[kAxis][kAxis];

void ResetDocumentGrid();
