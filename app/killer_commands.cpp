/*
 * Binds the killer commands: five write layouts in a given mode, and one makes puzzles through a
 * callback that lets the view open a collection. Both paths redraw the view when done.
 */
#include "app/killer_commands.h"

#include <string>

#include "app/commands.h"
#include "app/view.h"
#include "files/collection.h"
#include "files/view_hooks.h"
#include "generator/killer.h"
#include "generator/progress_line.h"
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
    // Copied beforehand, because the callback can change coll.path; comparing the two afterwards
    // tells whether another collection was opened.
    const std::string answers = coll.path;
    const int made = OnMakeKillerPuzzles([v] { v->OnSelectCollection(); });
    viewhooks::Invalidate();
    // A layout collection was paired: its killer layouts without a puzzle were given up.
    if (coll.path == answers) return;
    int layouts = 0;
    // Counts just the killer problems: with 10 of them and 7 puzzles made, 3 are reported as given
    // up.
    for (int p = 1; p <= coll.moncount; ++p) layouts += coll.montype[p] == kTypeKiller;
    ReportGivenUp(made, layouts - made);
  });
}
