#include "files/document.h"

#include <cstring>

int sban[kAxis][kAxis];

void ResetDocumentGrid() { std::memset(sban, 0, sizeof sban); }
