#include "app/killer_commands.h"

#include "app/commands.h"
#include "app/view.h"
#include "files/view_hooks.h"
#include "generator/killer.h"
#include "res/menus.h"

namespace {

void OnKillerLayouts(int mode) {
  viewhooks::CloseAnswerWindow();
  WriteKillerLayouts(mode);
  viewhooks::Invalidate();
}

}  // namespace

void RegisterKillerCommands(CommandTable& t, CVorlanView& view) {
  using namespace res;
  CVorlanView* v = &view;
  t.Add(ID_KILLER_RANDOM, [] { OnKillerLayouts(0); });
  t.Add(ID_KILLER_FLIP_H, [] { OnKillerLayouts(1); });
  t.Add(ID_KILLER_FLIP_V, [] { OnKillerLayouts(2); });
  t.Add(ID_KILLER_FLIP_HV, [] { OnKillerLayouts(3); });
  t.Add(ID_KILLER_SYM, [] { OnKillerLayouts(4); });
  t.Add(ID_KILLER_MAKE, [v] {
    OnMakeKillerPuzzles([v] { v->OnSelectCollection(); });
    viewhooks::Invalidate();
  });
}
