/*
 * Binds the generator menu commands to the puzzle generators and runs the batch reduction of a
 * collection. The board and collection handlers ask for a level first, generate, redraw, then
 * report puzzles made and given up. The batch steps the global problem number mondain, which the
 * loader shares.
 */
#include "app/gen_commands.h"

#include "app/commands.h"
#include "app/view.h"
#include "files/collection.h"
#include "files/loader.h"
#include "files/view_hooks.h"
#include "generator/grid.h"
#include "generator/progress_line.h"
#include "generator/reducers.h"
#include "generator/symmetric.h"
#include "res/menus.h"

namespace {

// Once on the current board: the variant, size and layout of the loaded
// problem get a new puzzle.
void OnCurrentBoard(int type) {
  const int level = AskSolveLevel();
  const int made = OnMonsaku4sn(type, level);
  viewhooks::Invalidate();
  // One puzzle was wanted, so made = 1 reports 0 given up and made = 0 reports 1.
  ReportGivenUp(made, 1 - made);
}

// Once per problem of the open collection.
void OnCollection(int type) {
  const int level = AskSolveLevel();
  const int made = GenerateOverCollection(type, level);
  viewhooks::Invalidate();
  ReportGivenUp(made, coll.moncount - made);
}

}  // namespace

void OnCollectionBatchReduce(CVorlanView& view) {
  for (mondain = 1; mondain <= coll.moncount; ++mondain) {
    FileIn(2);
    view.OnSolveAndRandomPlacement();
    batchc = 1;
    if (kaiumu != 1) break;
    ReduceFourWayKeepOverlap(0);
  }
  // A full pass over 5 problems leaves mondain at 6, which is set back to 5; an empty collection
  // gives 1. After an early break mondain stays on the problem that stopped the run.
  if (mondain > coll.moncount) mondain = coll.moncount > 0 ? coll.moncount : 1;
  batchc = 0;
  viewhooks::Invalidate();
}

void RegisterGeneratorCommands(CommandTable& t, CVorlanView* view) {
  using namespace res;
  // The handler keeps the pointer, so the view must outlive this table entry.
  if (view) t.Add(ID_COLL_BATCH, [view] { OnCollectionBatchReduce(*view); });
  t.Add(ID_OK_PATTERN, [] { OnPaternC(0); });
  t.Add(ID_SYM4_PZL, [] { OnCollection(4); });
  t.Add(ID_SYM2_PZL, [] { OnCollection(2); });
  t.Add(ID_SYMLR_PZL, [] { OnCollection(3); });
  t.Add(ID_SYMROT_PZL, [] { OnCollection(5); });
  t.Add(ID_SYM4_CUR, [] { OnCurrentBoard(4); });
  t.Add(ID_SYM2_CUR, [] { OnCurrentBoard(2); });
  t.Add(ID_SYMLR_CUR, [] { OnCurrentBoard(3); });
  t.Add(ID_SYMROT_CUR, [] { OnCurrentBoard(5); });
}
