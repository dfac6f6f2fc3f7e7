/*
 * Makes killer cage layouts, turns them into puzzles with the totals of finished grids, and finds
 * operator clues for arithmetic boards. Layouts are grown at random in cageid, mirrored, expressed
 * as walls and checked by cage size before they go to a file. For pairing, the grids of the open
 * collection are first copied to killeranswers, because opening the layout collection replaces
 * coll; each layout then takes the first unused grid that gives a unique answer. Both clue makers
 * work on the group tables (groupfirst, grouplast, toshixy), which must match the loaded board,
 * and read the solver's verdict from kaiumu.
 */
#include "generator/killer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/cages.h"
#include "engine/scoped_value.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/progress_line.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/trace.h"

// Cage number of each cell, 0 while the cell belongs to none.
int cageid[kAxis][kAxis];
// Number of cells each cage aims for, by cage number; the grown cage may differ.
int cagesize[kMaxGroups];
KillerAnswers killeranswers;

namespace {

constexpr int kNext[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

int solution[kAxis][kAxis];  // the arithmetic board's solution while clues are tried

// The values of grid m of the answer store, or -1 outside it.
int AnswerAt(int m, int x, int y) {
  // Grids are stored row by row: with width 9, cell (3, 2) is entry 1 * 9 + 2 = 11. The range test
  // covers the store as a whole, not the row, so callers compare the grid's width and height with
  // the board first.
  const int at = (y - 1) * killeranswers.w[m] + (x - 1);
  if (at < 0 || at >= kMonCells) return -1;
  return killeranswers.values[m][at];
}

// True when grid m is complete and holds no value twice in one cage: only
// then can it be the solution of the loaded layout.
bool FitsLayout(int m) {
  // This pass must come first: it bounds the values that index seen below, and it also refuses the
  // -1 of a cell outside the store.
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      const int v = AnswerAt(m, x, y);
      if (v < 1 || v > NN) return false;
    }
  for (int g = 1; g <= groupn; ++g) {
    bool seen[kValues] = {false};
    for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
      const int v = AnswerAt(m, toshixy[k].x, toshixy[k].y);
      if (seen[v]) return false;
      seen[v] = true;
    }
  }
  return true;
}

// Totals of grid m into the groups of the loaded layout.
void SetTotalsFrom(int m) {
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) cageclue[x][y] = 0;
  for (int g = 1; g <= groupn; ++g) {
    int sum = 0;
    for (int k = groupfirst[g]; k <= grouplast[g]; ++k) sum += AnswerAt(m, toshixy[k].x, toshixy[k].y);
    grouptotal[g] = sum;
    // The clue stands on the first cell of its group; all other cells were cleared above.
    cageclue[toshixy[groupfirst[g]].x][toshixy[groupfirst[g]].y] = sum;
  }
  groupchk();
}

void SolveQuietly(int level) {
  // Batch mode holds for this solve only; the former value returns when the function ends.
  const ScopedValue batch(batchc, 1);
  SolveLoadedBoard(level, false);
}

}  // namespace

void ResetKillerTables() {
  std::memset(cageid, 0, sizeof cageid);
  std::memset(cagesize, 0, sizeof cagesize);
  std::memset(solution, 0, sizeof solution);
  killeranswers.count = 0;
}

// Extends cage num from (x, y) by a random walk; 1 when the wanted size is reached, 0 when no
// direction leads on. count is passed by value, so cells numbered in a branch that returned 0 keep
// their number but are missing from the caller's count. A cage can thus exceed cagesize, and
// MakeKillerLayout checks the real sizes afterwards.
int GrowKillerCage(int x, int y, int count, int num) {
  bool tried[4] = {false, false, false, false};
  int ntried = 0;
  while (ntried < 4) {
    int r = std::rand();
    int d = r % 4;
    while (tried[d]) r = std::rand(), d = r % 4;
    tried[d] = true;
    ++ntried;
    const int nx = x + kNext[d][0], ny = y + kNext[d][1];
    if (IsInBoard(nx, ny) && cageid[nx][ny] == 0 && num != 0) {
      cageid[nx][ny] = num;
      ++count;
      TRACE_DEBUG("■r2=%5d r3=%d i=%d x=%d y=%d num=%d kosu=%d,\n", r, d, d, nx, ny, num, count);
      if (count >= cagesize[num] || GrowKillerCage(nx, ny, count, num) == 1) return 1;
    }
  }
  return 0;
}

int MakeKillerLayout(int mode) {
  const int n = NN;
  if (n < 1 || n >= kAxis) return 0;
  NX = NY = n;
  const int edge = n + 2 < kAxis ? n + 2 : kAxis;  // the board and its rim
  for (int x = 0; x < edge; ++x)
    for (int y = 0; y < edge; ++y) cageid[x][y] = 0;
  int num = 0;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) {
      if (cageid[x][y] != 0) continue;
      ++num;
      cageid[x][y] = num;
      int t = std::rand() % 4 + 1;
      // Sizes 2, 3 and 4 are wanted, 2 twice as often, since both 1 and 2 lead to it.
      cagesize[num] = t == 1 ? 2 : t;
      // The result is not needed: a cage that is walled in early just stays small, and one left
      // with a single cell is refused by the size check below.
      GrowKillerCage(x, y, 1, num);
    }
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) TRACE_DEBUG(x < n ? "%2d " : "%2d\n", cageid[x][y]);

  // Modes 1 and 3 copy the left half onto the right, modes 2 and 3 the upper half onto the lower.
  // At side 9, columns 1 to 4 go to 9 to 6 and column 5 stays. Images keep the number of their
  // source, so a cage and its image that touch become one, while a cage across the middle can be
  // cut.
  if (mode == 1 || mode == 3)
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n / 2; ++x) cageid[n + 1 - x][y] = cageid[x][y];
  if (mode == 2 || mode == 3)
    for (int y = 1; y <= n / 2; ++y)
      for (int x = 1; x <= n; ++x) cageid[x][n + 1 - y] = cageid[x][y];
  // Half turn. The extra row covers the middle one of an odd side: at side 9, row 5 is mapped onto
  // itself, its left half onto its right.
  if (mode == 4)
    for (int y = 1; y <= n / 2 + 1; ++y)
      for (int x = 1; x <= n; ++x) cageid[n + 1 - x][n + 1 - y] = cageid[x][y];

  for (int x = 0; x < edge; ++x)
    for (int y = 0; y < edge; ++y) markx[x][y] = marky[x][y] = 0;
  // The outline is walled too, using index 0 for the left and upper edge.
  for (int i = 1; i <= n; ++i) {
    WallRight(0, i) = WallRight(n, i) = 1;
    WallBelow(i, 0) = WallBelow(i, n) = 1;
  }
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) {
      if (x < n && cageid[x][y] != cageid[x + 1][y]) WallRight(x, y) = 1;
      if (y < n && cageid[x][y] != cageid[x][y + 1]) WallBelow(x, y) = 1;
    }

  // No clue of an earlier board may stand in the new groups.
  for (int x = 0; x < edge; ++x)
    for (int y = 0; y < edge; ++y) cageclue[x][y] = 0, opstr[x][y].clear();
  vflags.groupc = 0;
  groupchk();
  // Sizes are measured again here because mirroring can join cages or cut off single cells. A
  // refused layout leaves before the grids are cleared, but the walls, clues, NX, NY and groupc
  // have already changed.
  for (int g = 1; g <= groupn; ++g)
    if (groupsize[g] > kKillerMaxCage || groupsize[g] == 1) return 0;

  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) {
      sban[x][y] = aa[x][y][0] = aa2[x][y] = cageclue[x][y] = 0;
      opstr[x][y].clear();
      for (int s = 1; s <= 4; ++s) MemoMarks[x][y][s] = 0;
    }
  // An empty killer board: none of the earlier board's other rules.
  vflags = VariantFlags{};
  // Must follow the reset of all flags, which would clear it; the second groupchk then runs under
  // the killer rule.
  vflags.groupc = 2;
  vflags.taikakuc = 0;
  if (n < 9) vflags.noboxc = 1;
  SetBoxGeometry();
  groupchk();
  CellSize = 52;
  viewhooks::PlaceMainWindow(n * 52 + 512, n * 52 + 304);
  DrawBoardNow();
  viewhooks::SetCaption(doctitle);
  viewhooks::Invalidate();
  return 1;
}

int WriteKillerLayouts(int mode) {
  char name[32];
  std::snprintf(name, sizeof name, "killerptn%d.dat", mode);
  // The previous layouts stay until the new file is written whole.
  std::string layouts;
  int i = 0;
  int attempts = 0;
  // Refused layouts use up attempts but no number, so the file is numbered without gaps and the
  // loop ends even if few layouts pass.
  while (i < kKillerLayouts && attempts < kKillerLayoutAttempts) {
    ++attempts;
    TRACE_DEBUG("■■ killer ptn作成 num=%d  ■■\n", i + 1);
    if (MakeKillerLayout(mode) != 1) continue;
    if (!AddProblemRecord(&layouts, i + 1)) break;  // the refusal has been shown
    ++i;
  }
  std::string error;
  if (!safefile::WriteAtomically(name, layouts, &error)) {
    TRACE_GEN("%s\n", error.c_str());
    ui::MessageBox(std::string("can not open the File! File neme=") + name);
    return -1;
  }
  if (i < kKillerLayouts) {
    TRACE_GEN("killerptn%d.dat: %d layouts after %d attempts\n", mode, i, attempts);
    char text[160];
    std::snprintf(text, sizeof text, "Killerﾊﾟﾀｰﾝ作成 %d/%d (試行回数=%d)", i, kKillerLayouts, attempts);
    ui::MessageBox(text);
  }
  return i;
}

int PairKillerLayouts() {
  int made = 0;
  const int layouts = coll.moncount;
  for (int i = 1; i <= layouts; ++i) {
    mondain = i;
    FileIn(2);
    // Only plain killer boards are paired; compound kinds are passed over.
    if (vflags.groupc != 2 || vflags.fukugoc == 1 || vflags.samuraic == 1 || vflags.cluelessc == 1) continue;
    for (int m = 1; m <= killeranswers.count; ++m) {
      if (killeranswers.used[m]) continue;
      if (killeranswers.w[m] != NX || killeranswers.h[m] != NY) continue;
      if (!FitsLayout(m)) continue;
      SetTotalsFrom(m);
      // Layout 3 with grid 12 gets number 3012, which names both sources while m stays below 1000.
      const int no = m + 1000 * i;
      AppendProblemRecord(devstreams::pregrade, no);
      std::FILE* out = nullptr;
      bool chosen = false;
      // The lower level is tried first, so a puzzle it can solve goes to the easy collection; only
      // the others are solved at level 2 for the middle one.
      SolveQuietly(0);
      TRACE_DEBUG("■OnAnswer(0)CHK k=%2d m=%2d kai kaiumu=%d\n", i, m, kaiumu);
      if (kaiumu == 1) {
        out = devstreams::easy, chosen = true;
      } else {
        SolveQuietly(2);
        TRACE_DEBUG("■OnAnswer(1)CHK k=%2d m=%2d kai kaiumu=%d\n", i, m, kaiumu);
        if (kaiumu == 1) out = devstreams::middle, chosen = true;
      }
      // Not unique at either level: the grid stays unused, and the next one is tried on the same
      // layout.
      if (!chosen) continue;
      // A puzzle its collection did not take is not counted as made.
      if (!AppendProblemRecord(out, no)) break;
      killeranswers.used[m] = 1;
      ++made;
      break;
    }
  }
  return made;
}

int OnMakeKillerPuzzles(const std::function<void()>& openLayouts) {
  if (collopen == 0 || coll.moncount == 0) {
    ui::MessageBox("解答集(普通問題集)は選択されていません");
    return 0;
  }
  if (ui::MessageBox("新規に作成する元問題集(ﾊﾟﾀｰﾝ問題集(Killer問題集))を読み込みます。よろしいですか？", "",
                     ui::Buttons::YesNo) != ui::Answer::Yes)
    return 0;
  KillerAnswers& st = killeranswers;
  st.count = coll.moncount;
  for (int m = 1; m <= st.count; ++m) {
    st.w[m] = coll.monw[m];
    st.h[m] = coll.monh[m];
    // Each grid's own cells, whatever the size of the board loaded now.
    const int area = coll.monw[m] * coll.monh[m];
    const int cells = area < kMonCells ? area : kMonCells;
    // Entries past the grid's own cells become 0, which FitsLayout refuses as a value. A 4x4 grid
    // fills entries 0 to 15.
    for (int k = 0; k < kMonCells; ++k) st.values[m][k] = k < cells ? coll.monban[m][k] : 0;
    st.used[m] = 0;
  }
  // The path shows afterwards whether another collection was opened; choosing the same file again
  // counts as none.
  const std::string answersPath = coll.path;
  const int groupc = vflags.groupc;
  vflags.groupc = 2;
  if (openLayouts) openLayouts();
  // Without a newly opened layout collection there is nothing to pair, and
  // the board on screen keeps its rules.
  if (coll.path == answersPath || coll.moncount == 0) {
    if (coll.path == answersPath) vflags.groupc = groupc;
    return 0;
  }
  const ScopedValue batch(batchc, 1);
  return PairKillerLayouts();
}

// Draws random operators for the groups of the solution in aa2 until the solver finds the answer
// unique; 1 with those clues on the board, 0 after kArithmeticTries. The groups must be built and
// aa2 complete before the call.
int MakeArithmeticClues(int level) {
  // The tries' log is open for the whole run; every try is appended.
  std::FILE* log = trace::OpenLogOrSay("四則ﾁｪｯｸ.dat");
  // Clue sets already solved without a unique answer: solved again they
  // give the same verdict.
  std::set<std::vector<int>> refused;
  std::vector<int> clues;
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) solution[x][y] = aa2[x][y], opstr[x][y].clear(), cageclue[x][y] = 0;
  const int ex = NX + 2 < kAxis ? NX + 2 : kAxis, ey = NY + 2 < kAxis ? NY + 2 : kAxis;
  for (int t = 1; t <= kArithmeticTries; ++t) {
    // Every try starts from the saved solution and without clues, whatever the previous solve left
    // in aa2.
    for (int x = 0; x < ex; ++x)
      for (int y = 0; y < ey; ++y) aa2[x][y] = solution[x][y], opstr[x][y].clear(), cageclue[x][y] = 0;
    for (int g = 1; g <= groupn; ++g) {
      const int c1 = std::rand() % 2;
      const CellXY first = toshixy[groupfirst[g]];
      const int size = groupsize[g];
      std::string op;
      long long total = 0;
      if (size == 1) {
        total = solution[first.x][first.y];
      } else if (c1 == 0 && size == 2) {
        const CellXY second = toshixy[groupfirst[g] + 1];
        const int a = solution[first.x][first.y], b = solution[second.x][second.y];
        op = "/";
        // A pair is given as a quotient only if it divides evenly to 2 or more: 3 and 6 give "/"
        // 2. Otherwise the difference is used: 5 and 3 give "-" 2, and equal values 4 and 4 give
        // "-" 0.
        if (b > 0 && a % b == 0 && a / b >= 2) total = a / b;
        else if (a > 0 && b % a == 0 && b / a >= 2) total = b / a;
        else op = "-", total = a > b ? a - b : b - a;
      } else {
        const int c2 = std::rand() % 2;
        long long sum = 0, product = 1;
        for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
          const int v = solution[toshixy[k].x][toshixy[k].y];
          sum += v;
          // Multiplying stops once the product exceeds INT_MAX, so the long long cannot overflow
          // however large the cage is.
          if (product <= INT_MAX) product *= v;
        }
        // A product too large for a clue is given as the sum.
        if (c2 == 1 && product <= INT_MAX) op.assign(1, '*'), total = product;
        else op.assign(1, '+'), total = sum;
      }
      opstr[first.x][first.y] = op;
      cageclue[first.x][first.y] = static_cast<int>(total);
      grouptotal[g] = static_cast<int>(total);
    }
    if (log) WriteProblemRecord(log, t);
    clues.clear();
    // The key holds total and operator of each group, because 2 as a quotient and 2 as a
    // difference are different clues.
    for (int g = 1; g <= groupn; ++g) {
      const CellXY first = toshixy[groupfirst[g]];
      clues.push_back(grouptotal[g]);
      clues.push_back(opstr[first.x][first.y].empty() ? 0 : opstr[first.x][first.y][0]);
    }
    if (refused.count(clues)) {
      // A skipped set reports the same verdict as a failed solve and still counts as a try.
      kaiumu = 0;
      continue;
    }
    groupchk();
    SolveQuietly(level);
    if (kaiumu == 1) {
      if (log) std::fclose(log);
      return 1;
    }
    refused.insert(clues);
  }
  if (log) std::fclose(log);
  return 0;
}
