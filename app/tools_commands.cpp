/*
 * Connects the collection tools to the view in two steps: hooks through which a tool can start the
 * view's solve command or stop its clock, then the menu entries that run the tools.
 */
#include "app/tools_commands.h"

#include "app/commands.h"
#include "app/view.h"
#include "files/tools.h"
#include "res/menus.h"

void RegisterToolCommands(CVorlanView& view) {
  using namespace res;
  CVorlanView* v = &view;
  ToolHooks hooks;
  // The pointer is captured by value because the hooks outlast this call; the view must outlive
  // them.
  hooks.answer = [v](int mode) { v->OnAnswer(mode); };
  hooks.stopClock = [v] { v->m_bRunning = false; };
  SetToolHooks(std::move(hooks));
  CommandTable& t = ViewCommands();
  t.Add(ID_REC_EXPORT, [] { OnWriteRecFile(); });
  t.Add(ID_SHORTEST_EXPORT, [] { OnWriteShortestOrder(); });
  t.Add(ID_ALL_SOLVED_COLL, [] { OnMakeAllSolutionsCollection(); });
  t.Add(ID_JAVA_EXPORT, [] { OnExportAppletProblems(); });
  t.Add(ID_SPLIT_COLL, [] { OnSplitCollection(); });
  t.Add(ID_COLL_INFO, [] { OnCollectionInfo(); });
  t.Add(ID_ONLY_SOLVED, [] { OnKeepSolvableOnly(); });
  t.Add(ID_COMPOUND_TO_SIMPLE, [] { OnCompoundToSimple(); });
  t.Add(ID_LISTED_ORDER_EXPORT, [] { OnWriteByGivensOrder(); });
  t.Add(ID_GIVEN_ORDER_EXPORT, [] { OnWriteInGivenOrder(); });
}
