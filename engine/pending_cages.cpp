// Stand-ins until the group builder and the cage techniques land; the real
// definitions replace this file.
#include "engine/cages.h"

int groupchk() { return 0; }
void bminmaxset() {}
int sogochk() { return 1; }
int shisokuchk() { return 1; }
int shisokuchk2() { return 1; }
