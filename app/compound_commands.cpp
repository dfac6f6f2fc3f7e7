/*
 * Binds seven menu commands to one handler, which closes the answer window, runs FukugoMonsaku
 * with the command's kind number and then invalidates the view. The kinds passed are 1 to 6 and 9.
 */
#include "app/compound_commands.h"

#include "app/commands.h"
#include "files/view_hooks.h"
#include "generator/compound_pattern.h"
#include "res/menus.h"

namespace {

void OnCompound(int kind) {
  viewhooks::CloseAnswerWindow();
  FukugoMonsaku(kind);
  viewhooks::Invalidate();
}

}  // namespace

void RegisterCompoundCommands(CommandTable& t) {
  using namespace res;
  t.Add(ID_COMPOUND_POINT, [] { OnCompound(1); });
  t.Add(ID_COMPOUND_A, [] { OnCompound(2); });
  t.Add(ID_COMPOUND_CORNERS, [] { OnCompound(3); });
  t.Add(ID_COMPOUND_CORNERS_CENTRE, [] { OnCompound(4); });
  t.Add(ID_VARIETY_COMPOUND, [] { OnCompound(5); });
  t.Add(ID_COMPOUND_LR, [] { OnCompound(6); });
  t.Add(ID_VARIETY_COMPOUND_FIXED, [] { OnCompound(9); });
}
