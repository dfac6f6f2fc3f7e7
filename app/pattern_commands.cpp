/*
 * Maps developer menu ids to the generators' free functions through lambdas that capture nothing,
 * so this code holds no state and a chosen command goes straight to its generator.
 */
#include "app/pattern_commands.h"

#include "app/commands.h"
#include "generator/hillclimb.h"
#include "generator/pattern_mode.h"
#include "generator/patterns_gen.h"
#include "res/menus.h"

void RegisterPatternCommands(CommandTable& t) {
  using namespace res;
  // Ids and handlers are paired by hand, as their names differ.
  t.Add(ID_PATTERN3, [] { OnPtrnMonsaku3(); });
  t.Add(ID_PATTERN4, [] { OnPtrnMonsaku3a(); });
  t.Add(ID_USE_PATTERN, [] { OnUseExistingPatterns(); });
  t.Add(ID_REDUCE_VARIETY_LR, [] { OnReduceVarietyLeftRight(); });
  t.Add(ID_REDUCE_VARIETY_POINT, [] { OnReduceVarietyPointSym(); });
  t.Add(ID_REDUCE_VARIETY_PATTERN, [] { OnReduceVarietyPattern(); });
  t.Add(ID_REDUCE_VARIETY_PATTERN2, [] { OnReduceVarietyPattern2(); });
  t.Add(ID_HILL_CLIMB, [] { OnPtrnMonsaku5(); });
  t.Add(ID_PATTERN_CUR, [] { OnPatternMakeCur(); });
  t.Add(ID_PATTERN_PZL, [] { OnPatternMakePzl(); });
}
