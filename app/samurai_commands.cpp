/*
 * Links five developer menu ids to the samurai and clueless generators through lambdas without
 * captures, so no state is kept here.
 */
#include "app/samurai_commands.h"

#include "app/commands.h"
#include "generator/samurai_gen.h"
#include "res/menus.h"

void RegisterSamuraiCommands(CommandTable& t) {
  using namespace res;
  t.Add(ID_SAMURAI_SYM, [] { OnMakeSamuraiSymmetric(); });
  t.Add(ID_SAMURAI_MAKE, [] { OnMakeSamurai(); });
  t.Add(ID_SAMURAI_PASS, [] { OnMakeSamuraiPass(); });
  t.Add(ID_CLUELESS1, [] { OnClueless1Monsaku(); });
  t.Add(ID_CLUELESS2, [] { OnClueless2Monsaku(); });
}
