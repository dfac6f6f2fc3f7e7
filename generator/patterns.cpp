/*
 * Defines the pattern tables as shared globals and resets them together to empty, with the try
 * count going back to 300 instead of zero.
 */
#include "generator/patterns.h"

#include <cstring>

int genptn[kMaxLayouts + 1][kLayoutAxis][kLayoutAxis];
int genptnn = 0;
int ptnparam[kPatternParams];
int repeatn = 300;
int colmap[kMaxColourMaps + 1][10][10];
int colmapn = 0;
int colmapnext = 0;
int ansfilec = 0;

void ResetPatternTables() {
  std::memset(genptn, 0, sizeof genptn);
  genptnn = 0;
  std::memset(ptnparam, 0, sizeof ptnparam);
  repeatn = 300;
  std::memset(colmap, 0, sizeof colmap);
  colmapn = colmapnext = 0;
  ansfilec = 0;
}
