#include "app/leaving.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/mainframe.h"
#include "app/view.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "files/view_hooks.h"
#include "res/menus.h"

namespace {

// What a command may change of the board on screen.
struct BoardState {
  std::vector<int> cells;
  int problem = 0, generation = 0, loaded = 0, open = 0;
  BoardOwner owner = BoardOwner::kNobody;

  static BoardState Take() {
    BoardState s;
    const int nx = std::clamp(NX, 0, kAxis - 1), ny = std::clamp(NY, 0, kAxis - 1);
    s.cells = {NN, NX, NY};
    for (int y = 1; y <= ny; ++y)
      for (int x = 1; x <= nx; ++x) {
        s.cells.push_back(sban[x][y]);
        s.cells.push_back(aa2[x][y]);
        s.cells.push_back(markx[x][y]);
        s.cells.push_back(marky[x][y]);
      }
    s.problem = mondain;
    s.generation = boardgeneration;
    s.loaded = boardproblem;
    s.open = collopen;
    s.owner = CurrentBoardOwner();
    return s;
  }
  bool operator==(const BoardState& o) const {
    return cells == o.cells && problem == o.problem && generation == o.generation && loaded == o.loaded &&
           open == o.open && owner == o.owner;
  }
};

int Elapsed() { return pView ? pView->m_nElapsed : 0; }

// The board a command left is nobody's: nothing of it goes into a
// collection's progress or a document; the title and "Hint=" show it.
void OwnBoardLeft() {
  DisownBoard();
  movecount = 0;
  hintn = CountHints();
  // No title of a problem or file: the completion log names it so too.
  doctitle.clear();
  SetMainCaption("");
  if (pView) {
    // The moves taken back by 1手戻し were made on the board that went.
    pView->FreeUndoList();
    pView->ShowElapsedTime();
  }
}

// The board shows the open collection's current problem again, as loaded.
void CurrentProblemBack() {
  if (!collopen || coll.moncount < 1) {
    if (CurrentBoardOwner() == BoardOwner::kNobody) OwnBoardLeft();
    return;
  }
  mondain = std::clamp(mondain, 1, coll.moncount);
  FileIn(2);
  if (CurrentBoardOwner() == BoardOwner::kNobody) OwnBoardLeft();
  if (pView) pView->ShowElapsedTime();
}

bool Asks(BoardUse use) {
  switch (use) {
    case BoardUse::kOwnBoard:
      return true;
    case BoardUse::kEveryProblem:
      // Without an open collection these commands load nothing.
      return collopen && coll.moncount > 0;
    case BoardUse::kOpensCollection:
      break;
  }
  return false;
}

}  // namespace

CommandTable::Handler AskingFirst(BoardUse use, CommandTable::Handler run) {
  return [use, run = std::move(run)] {
    if (Asks(use)) {
      const char* question = use == BoardUse::kOwnBoard ? kMsgAskNewBoard : kMsgAskEveryProblem;
      if (!AskBeforeLeavingBoard(question, "", false, Elapsed())) return;
    }
    const BoardState before = BoardState::Take();
    const std::string title = doctitle;
    if (run) run();
    // A command that changed nothing (its first dialog cancelled) leaves the
    // board with its owner and its title.
    if (BoardState::Take() == before) {
      doctitle = title;
      return;
    }
    if (use == BoardUse::kOwnBoard)
      OwnBoardLeft();
    else
      CurrentProblemBack();
    viewhooks::Invalidate();
  };
}

void WrapBoardReplacingCommands(CommandTable& t) {
  using namespace res;
  static const std::pair<int, BoardUse> kCommands[] = {
      // Generators on the board on screen.
      {ID_RANDOM_GIVENS, BoardUse::kOwnBoard},
      {ID_SOLVE_RANDOM, BoardUse::kOwnBoard},
      {ID_REDUCE_NUMBERS, BoardUse::kOwnBoard},
      {ID_OK_PATTERN, BoardUse::kOwnBoard},
      {ID_SYM4_CUR, BoardUse::kOwnBoard},
      {ID_SYM2_CUR, BoardUse::kOwnBoard},
      {ID_SYMLR_CUR, BoardUse::kOwnBoard},
      {ID_SYMROT_CUR, BoardUse::kOwnBoard},
      {ID_PATTERN_CUR, BoardUse::kOwnBoard},
      {ID_PATTERN3, BoardUse::kOwnBoard},
      {ID_PATTERN4, BoardUse::kOwnBoard},
      {ID_HILL_CLIMB, BoardUse::kOwnBoard},
      {ID_REDUCE_VARIETY_LR, BoardUse::kOwnBoard},
      {ID_REDUCE_VARIETY_POINT, BoardUse::kOwnBoard},
      {ID_REDUCE_VARIETY_PATTERN, BoardUse::kOwnBoard},
      {ID_REDUCE_VARIETY_PATTERN2, BoardUse::kOwnBoard},
      {ID_KILLER_RANDOM, BoardUse::kOwnBoard},
      {ID_KILLER_FLIP_H, BoardUse::kOwnBoard},
      {ID_KILLER_FLIP_V, BoardUse::kOwnBoard},
      {ID_KILLER_FLIP_HV, BoardUse::kOwnBoard},
      {ID_KILLER_SYM, BoardUse::kOwnBoard},
      {ID_BLOCK_LAYOUT, BoardUse::kOwnBoard},
      {ID_BLACKJACK_SEARCH, BoardUse::kOwnBoard},
      // Tools and generators over every problem of the open collection.
      {ID_COLL_BATCH, BoardUse::kEveryProblem},
      {ID_SHORTEST_EXPORT, BoardUse::kEveryProblem},
      {ID_ALL_SOLVED_COLL, BoardUse::kEveryProblem},
      {ID_SPLIT_COLL, BoardUse::kEveryProblem},
      {ID_JAVA_EXPORT, BoardUse::kEveryProblem},
      {ID_COLL_INFO, BoardUse::kEveryProblem},
      {ID_ONLY_SOLVED, BoardUse::kEveryProblem},
      {ID_LISTED_ORDER_EXPORT, BoardUse::kEveryProblem},
      {ID_GIVEN_ORDER_EXPORT, BoardUse::kEveryProblem},
      {ID_REPAIR_WRONG, BoardUse::kEveryProblem},
      {ID_SYM4_PZL, BoardUse::kEveryProblem},
      {ID_SYM2_PZL, BoardUse::kEveryProblem},
      {ID_SYMLR_PZL, BoardUse::kEveryProblem},
      {ID_SYMROT_PZL, BoardUse::kEveryProblem},
      {ID_PATTERN_PZL, BoardUse::kEveryProblem},
      {ID_USE_PATTERN, BoardUse::kEveryProblem},
      {ID_SAMURAI_MAKE, BoardUse::kEveryProblem},
      {ID_SAMURAI_PASS, BoardUse::kEveryProblem},
      {ID_SAMURAI_SYM, BoardUse::kEveryProblem},
      {ID_CLUELESS1, BoardUse::kEveryProblem},
      {ID_CLUELESS2, BoardUse::kEveryProblem},
      {ID_COMPOUND_POINT, BoardUse::kEveryProblem},
      {ID_COMPOUND_A, BoardUse::kEveryProblem},
      {ID_COMPOUND_CORNERS, BoardUse::kEveryProblem},
      {ID_COMPOUND_CORNERS_CENTRE, BoardUse::kEveryProblem},
      {ID_VARIETY_COMPOUND, BoardUse::kEveryProblem},
      {ID_COMPOUND_LR, BoardUse::kEveryProblem},
      {ID_VARIETY_COMPOUND_FIXED, BoardUse::kEveryProblem},
      {ID_KILLER_MAKE, BoardUse::kOpensCollection},
  };
  for (const auto& [id, use] : kCommands)
    t.Wrap(id, [use = use](CommandTable::Handler h) { return AskingFirst(use, std::move(h)); });
}
