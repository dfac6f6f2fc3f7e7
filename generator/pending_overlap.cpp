// Overlap steps of compound blocks. The compound overlap tables are not
// built yet: no block overlaps another, so nothing is closed. The real ones
// replace this file.
#include "generator/grid.h"

void eikyoaa(int /*bn*/) {}

int kasanarichk(int /*block*/, int /*x*/, int /*y*/) { return 0; }
