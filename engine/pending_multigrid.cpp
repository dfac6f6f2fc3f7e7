// Stand-ins until multi-grid solving lands; the real module replaces this file.
#include "engine/multigrid.h"

int fukugotrialc;
void aawclset() {}
int samuraikai(int) { return 0; }
int samuraikensa() { return 0; }
int fukugokai(int) { return 0; }
