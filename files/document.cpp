/*
 * Defines the document's grid, title and board-source flag, and their reset.
 */
#include "files/document.h"

#include <cstring>

int sban[kAxis][kAxis];
std::string doctitle;
int sdkboard = 0;

void ResetDocumentGrid() {
  std::memset(sban, 0, sizeof sban);
  doctitle.clear();
  sdkboard = 0;
}
