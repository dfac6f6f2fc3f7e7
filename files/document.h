// The document's grid of givens: 0 empty, 1..NN a given, -1 a hole.
#pragma once

#include <string>

#include "engine/board.h"

extern int sban[kAxis][kAxis];

// The document's title: the loaded problem's path and number, or the name of
// a ".sdk" file read; shown as the main window's caption.
extern std::string doctitle;

// 1 while the board comes from a ".sdk" file rather than the open
// collection: nothing may then be written into the collection's progress
// (no save prompt, progress save or best time). The problem loader clears it.
extern int sdkboard;

void ResetDocumentGrid();
