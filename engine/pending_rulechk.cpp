// Temporary definitions until the completed-board checks land; the real
// definitions replace this file. Nothing is reported complete meanwhile.
#include "engine/rulechk.h"

int rulechk() { return 0; }
int samurairulechk() { return 0; }
int fukugorulechk() { return 0; }
