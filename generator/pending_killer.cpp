// The arithmetic clue maker is not built yet: it accepts nothing, so the
// symmetric generator gives up on arithmetic boards after its attempt
// limit. The real one replaces this file.
#include "generator/killer.h"

int MakeArithmeticClues(int /*level*/) { return 0; }
