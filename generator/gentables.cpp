/*
 * Holds three tables the generators share; one call zeroes them, then runs the resets of the grid
 * builder, the symmetric generator and the compound builder.
 */
#include "generator/gentables.h"

#include <cstring>

#include "generator/compound_pattern.h"
#include "generator/grid.h"
#include "generator/samurai_gen.h"
#include "generator/symmetric.h"

int hardban[kAxis][kAxis];
int aakai[kAxis][kAxis];
int aakai2[kAxis][kAxis];

void ResetGeneratorTables() {
  std::memset(hardban, 0, sizeof hardban);
  std::memset(aakai, 0, sizeof aakai);
  std::memset(aakai2, 0, sizeof aakai2);
  ResetGridTables();
  ResetSymmetricTables();
  ResetCompoundTables();
}
