// Stand-ins until multi-grid solving lands; the real module replaces this file.
#include "engine/multigrid.h"

int fukugotrialc;
void aawclset() {}
