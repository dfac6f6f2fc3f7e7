// The mark reducer is not built yet: every mark stays. The real one
// replaces this file.
#include "generator/reducers.h"

void ThinBetweenMarks() {}
