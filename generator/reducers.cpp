/*
 * Thins puzzles step by step: take givens or marks away in shuffled order, solve, and undo the
 * step unless kaiumu is 1. The digit reducers record each accepted removal, write the result as
 * the hard board, then put random records back to write middle and easy ones. ReduceBetweenMarks
 * handles marks in the same way over several trials, while ThinBetweenMarks clears them without
 * solving. The work is done in place on the shared board tables, and the region tests tell which
 * cells must stay.
 */
#include "generator/reducers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/board.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

ReducerRunInfo lastreduce;

namespace {

// Enough for a full run: ReduceNumbers accepts sides below kAxis and stores at most one record for
// a cell.
constexpr int kMaxRecords = kAxis * kAxis;
// Redraws of one random mark pick before the first marked pair in board
// order is taken instead.
constexpr int kDrawLimit = 10000;

struct CellRecord {
  int x, y, v;
};
struct OrbitRecord {
  int x, y;
  int cx[4], cy[4], v[4];
};

// Working storage of a run, in static storage.
CellRecord cellrec[kMaxRecords];
OrbitRecord orbitrec[kMaxRecords];
int order[kShuffleMax + 1];
int order2[kShuffleMax + 1];
int bestmarkx[kAxis][kAxis];
int bestmarky[kAxis][kAxis];

// One solve of the givens at a level, without window or messages.
void SolveCounted(int level) {
  SolveInBatch(level);
  ++lastreduce.solves;
}

void Show(const char* text) {
  if (batchc != 1) ui::MessageBox(text);
}

void ShowCounts(int tried, int kept) {
  char text[96];
  std::snprintf(text, sizeof text, "現在数=%d,削減数=%d,変更後数=%d\n", tried, kept, tried - kept);
  Show(text);
}

bool InTables(int x, int y) { return x >= 1 && y >= 1 && x < kAxis && y < kAxis; }

int Width() { return NX >= 1 && NX < kAxis ? NX : 0; }
int Height() { return NY >= 1 && NY < kAxis ? NY : 0; }

void SaveHardBoard() {
  std::memset(hardban, 0, sizeof hardban);
  for (int x = 1; x <= Width(); ++x)
    for (int y = 1; y <= Height(); ++y) hardban[x][y] = sban[x][y];
}

// The play board shows the givens and nothing else.
void PlayBoardFromGivens() {
  for (int x = 1; x <= Width(); ++x)
    for (int y = 1; y <= Height(); ++y) aa2[x][y] = sban[x][y] > 0 ? sban[x][y] : 0;
}

// Copies the permutation out of ShuffledOrder so that a later one cannot overwrite it; the mark
// reducer needs two at once. An n above kShuffleMax is cut, and the positions beyond it are left
// untried.
int TakeOrder(int n, int* into) {
  if (n < 1) return 0;
  if (n > kShuffleMax) n = kShuffleMax;
  MakeDigitPermutation(n);
  for (int k = 1; k <= n; ++k) into[k] = ShuffledOrder[k];
  return n;
}

// Solve level of the digit reducers: diagonal boards need the trial search.
int DigitLevel(int otherwise) { return vflags.taikakuc == 1 ? 3 : otherwise; }

using Protected = int (*)(int type, int x, int y);

// keep decides, cell by cell, which givens of an orbit must stay, so an orbit can lose fewer than
// four digits.
void ReduceFourWay(int type, Protected keep) {
  lastreduce = ReducerRunInfo{};
  const int W = Width(), H = Height();
  if (W < 1 || H < 1) return;
  // The quadrant includes the middle line: W = 9 gives h = 5. For even W it reaches one past the
  // half, so some orbits come up twice.
  const int h = W / 2 + 1;
  const int R = TakeOrder(h * h, order);
  const int level = DigitLevel(2);
  int removed = 0, m = 0;
  for (int i = 1; i <= R; ++i) {
    // Position 7 with h = 5 is (2,2).
    const int x = (order[i] - 1) % h + 1, y = (order[i] - 1) / h + 1;
    OrbitRecord r{};
    r.x = x, r.y = y;
    const int cx[4] = {x, W - x + 1, x, W - x + 1};
    const int cy[4] = {y, y, H - y + 1, H - y + 1};
    for (int c = 0; c < 4; ++c) {
      r.cx[c] = cx[c], r.cy[c] = cy[c];
      if (cx[c] < 1 || cy[c] < 1 || cx[c] > W || cy[c] > H) continue;
      int& g = sban[cx[c]][cy[c]];
      // One orbit can name a cell more than once, as it does (5,5) four times when W = H = 9; the
      // cell is 0 after the first visit, so its digit is saved once.
      if (g > 0 && keep(type, cx[c], cy[c]) == 0) {
        r.v[c] = g;
        g = 0;
        aa2[cx[c]][cy[c]] = 0;
        ++removed;
      }
    }
    SolveCounted(level);
    if (kaiumu == 1) {
      if (m < kMaxRecords) orbitrec[m++] = r;
    } else {
      for (int c = 0; c < 4; ++c)
        if (r.v[c] > 0) sban[r.cx[c]][r.cy[c]] = aa2[r.cx[c]][r.cy[c]] = r.v[c];
    }
  }
  SaveHardBoard();
  PlayBoardFromGivens();
  lastreduce.tried = removed;
  lastreduce.kept = 4 * m;
  lastreduce.records = m;
  ShowCounts(removed, 4 * m);
  AppendProblemRecord(devstreams::hard, mondain);
  viewhooks::Invalidate();
  if (m < 1) return;

  // Put-back: random kept orbits return, four cells counted each time.
  int c = 0, step = 0;
  // c grows by 4 a step until it reaches m. With m = 20, middle is written at step 3 (c = 12
  // passes 10), easy at step 4 (c = 16 passes 15), and step 5 ends the loop. With m = 1 both are
  // written at the first step.
  do {
    const OrbitRecord& r = orbitrec[std::rand() % m];
    // Only the removed cells return: a 0 stands for an empty or kept cell.
    for (int k = 0; k < 4; ++k)
      if (r.v[k] > 0) sban[r.cx[k]][r.cy[k]] = r.v[k];
    c += 4;
    ++step;
    if (lastreduce.middleAt == 0 && c >= m / 2) {
      AppendProblemRecord(devstreams::middle, mondain);
      lastreduce.middleAt = step;
    }
    if (lastreduce.easyAt == 0 && c >= 3 * m / 4) {
      AppendProblemRecord(devstreams::easy, mondain);
      lastreduce.easyAt = step;
    }
  } while (c < m);
  lastreduce.putbacks = step;
  viewhooks::Invalidate();
}

}  // namespace

void ResetReducerTables() {
  lastreduce = ReducerRunInfo{};
  std::memset(bestmarkx, 0, sizeof bestmarkx);
  std::memset(bestmarky, 0, sizeof bestmarky);
}

// With n = 9 and k = 3, (2,8) is in a corner square, as both coordinates are within three of an
// edge; (2,5) is not.
int IsInCornerSquare(int n, int k, int x, int y) {
  if (x < 1 || x > n || y < 1 || y > n) return -1;
  const bool cx = x <= k || x >= n - k + 1;
  const bool cy = y <= k || y >= n - k + 1;
  return cx && cy ? 1 : 0;
}

namespace {
bool InBox(int x, int y, int x0, int y0) { return x >= x0 && x <= x0 + 2 && y >= y0 && y <= y0 + 2; }
}  // namespace

int IsInOverlapBlock(int type, int x, int y) {
  switch (type) {
    case 1: return InBox(x, y, 7, 7) ? 1 : 0;
    case 2: return InBox(x, y, 1, 7) ? 1 : 0;
    case 3: return InBox(x, y, 7, 1) ? 1 : 0;
    case 4: return InBox(x, y, 1, 1) ? 1 : 0;
    default: return 0;
  }
}

int IsInCornerBlockPair(int type, int x, int y) {
  switch (type) {
    case 1:
    case 4: return InBox(x, y, 1, 1) || InBox(x, y, 7, 7) ? 1 : 0;
    case 2:
    case 3: return InBox(x, y, 1, 7) || InBox(x, y, 7, 1) ? 1 : 0;
    default: return 0;
  }
}

int IsCentreCell(int type, int x, int y) {
  if (type == 1) return x % 3 == 2 && y % 3 == 2 ? 1 : 0;
  if (type == 2) {
    // The remainder makes the test repeat for each 9 x 9 grid of a larger board: x = 14 gives 5, a
    // centre column.
    const int a = x % 9, b = y % 9;
    return a >= 4 && a <= 6 && b >= 4 && b <= 6 ? 1 : 0;
  }
  return 0;
}

// Each cell gets one try, in random order, on the board as earlier removals left it. The board
// ends as the hard version, since sban is restored from hardban after the put-back.
void ReduceNumbers(int type) {
  lastreduce = ReducerRunInfo{};
  const int n = NN;
  if (n < 1 || n >= kAxis) return;
  const int cells = TakeOrder(n * n, order);
  const int level = DigitLevel(0);
  int tried = 0, kept = 0;
  for (int i = 1; i <= cells; ++i) {
    // With n = 9, position 12 is (3,2).
    const int x = (order[i] - 1) % n + 1, y = (order[i] - 1) / n + 1;
    if (type >= 1 && IsInOverlapBlock(type, x, y) != 0) continue;
    const int v = sban[x][y];
    if (v <= 0) continue;
    sban[x][y] = aa2[x][y] = 0;
    ++tried;
    SolveCounted(level);
    if (kaiumu == 1) {
      cellrec[kept++] = CellRecord{x, y, v};
    } else {
      sban[x][y] = aa2[x][y] = v;
    }
  }
  SaveHardBoard();
  PlayBoardFromGivens();
  lastreduce.tried = tried;
  lastreduce.kept = kept;
  lastreduce.records = kept;
  ShowCounts(tried, kept);
  AppendProblemRecord(devstreams::hard, mondain);
  if (kept == 0) {
    Show("有効解無し");
    viewhooks::Invalidate();
    return;
  }
  // Put-back with replacement: the medium version after half of the steps,
  // the easy one after three quarters.
  for (int step = 1; step <= kept; ++step) {
    // The same record can be drawn twice, so fewer than kept digits may come back. With kept = 10,
    // middle is written at step 5 and easy at step 7; with kept = 1 both limits are 0 and neither
    // version is written.
    const CellRecord& r = cellrec[std::rand() % kept];
    sban[r.x][r.y] = r.v;
    if (step == kept / 2) {
      AppendProblemRecord(devstreams::middle, mondain);
      lastreduce.middleAt = step;
    }
    if (step == 3 * kept / 4) {
      AppendProblemRecord(devstreams::easy, mondain);
      lastreduce.easyAt = step;
    }
  }
  lastreduce.putbacks = kept;
  for (int x = 1; x <= Width(); ++x)
    for (int y = 1; y <= Height(); ++y) sban[x][y] = hardban[x][y];
  viewhooks::Invalidate();
}

// Each trial goes through both kinds of mark in turn, with a random order for each. The outcome
// depends on these orders, hence the repeats; a tie keeps the earlier trial.
int ReduceBetweenMarks(int level) {
  lastreduce = ReducerRunInfo{};
  const int W = Width();
  // Without a removal the full marks stand.
  std::memcpy(bestmarky, markyfull, sizeof bestmarky);
  std::memcpy(bestmarkx, markxfull, sizeof bestmarkx);
  int best = 0;
  if (W >= 2) {
    const int pairs = W * (W - 1);
    for (int trial = 1; trial <= 5; ++trial) {
      std::memcpy(marky, markyfull, sizeof marky);
      std::memcpy(markx, markxfull, sizeof markx);
      const int p1 = TakeOrder(pairs, order);
      const int p2 = TakeOrder(pairs, order2);
      int right = 0, below = 0;
      for (int i = 1; i <= p1 && i <= p2; ++i) {
        // marky has W - 1 positions in a row and markx has W: with W = 9, position 10 is (2,2) in
        // marky and (1,2) in markx.
        int x = (order[i] - 1) % (W - 1) + 1, y = (order[i] - 1) / (W - 1) + 1;
        if (marky[x][y] > 0) {
          marky[x][y] = 0;
          SolveCounted(level);
          if (kaiumu == 1) ++right;
          else marky[x][y] = markyfull[x][y];
        }
        x = (order2[i] - 1) % W + 1, y = (order2[i] - 1) / W + 1;
        if (markx[x][y] > 0) {
          markx[x][y] = 0;
          SolveCounted(level);
          if (kaiumu == 1) ++below;
          else markx[x][y] = markxfull[x][y];
        }
      }
      PlayBoardFromGivens();
      char text[64];
      std::snprintf(text, sizeof text, "削減数1=%d,削減数2=%d\n", right, below);
      Show(text);
      if (right + below > best) {
        best = right + below;
        lastreduce.removedRight = right;
        lastreduce.removedBelow = below;
        std::memcpy(bestmarky, marky, sizeof bestmarky);
        std::memcpy(bestmarkx, markx, sizeof bestmarkx);
      }
    }
  }
  // marky and markx hold the last trial, so the best one goes back before the record is written.
  std::memcpy(marky, bestmarky, sizeof marky);
  std::memcpy(markx, bestmarkx, sizeof markx);
  lastreduce.kept = best;
  AppendProblemRecord(devstreams::hard, mondain);
  viewhooks::Invalidate();
  if (best > 0) return 1;
  Show("有効解無し");
  TRACE_GEN(" \n** ■■OnMonsaku4sn(2or4) 有効解無し ** \n");
  return 0;
}

namespace {

// Clears count marked pairs of table t drawn over x in 1..xn, y in 1..yn.
void ClearRandomMarks(int (&t)[kAxis][kAxis], int xn, int yn, int count) {
  if (xn < 1 || yn < 1) return;
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    bool found = false;
    // A pair that is already cleared is drawn again, so count is the number of marks really
    // cleared, unless the table runs empty first.
    for (int d = 0; d < kDrawLimit && !found; ++d) {
      x = std::rand() % xn + 1;
      y = std::rand() % yn + 1;
      found = InTables(x, y) && t[x][y] != 0;
    }
    for (int a = 1; a <= yn && !found; ++a)
      for (int b = 1; b <= xn && !found; ++b)
        if (InTables(b, a) && t[b][a] != 0) x = b, y = a, found = true;
    if (!found) return;  // no mark left
    t[x][y] = 0;
  }
}

}  // namespace

int ThinBetweenMarks() {
  const int W = Width(), H = Height();
  if (W < 1 || H < 1) return 1;
  // For W = H = 9 this aims at 56 of 72 horizontal pairs, and the next line at 64 of 72 vertical
  // ones; integer division rounds down.
  ClearRandomMarks(marky, W - 1, H, 7 * W * H / 10);
  ClearRandomMarks(markx, W, H - 1, 8 * W * H / 10);
  return 1;
}

void ReduceFourWayKeepOverlap(int type) { ReduceFourWay(type, IsInCornerBlockPair); }

void ReduceFourWayClueless(int type) {
  // Emptied first, these cells have no digit for ReduceFourWay to take, so no orbit record holds
  // one and the put-back cannot refill them.
  for (int x = 1; x <= Width(); ++x)
    for (int y = 1; y <= Height(); ++y)
      if (IsCentreCell(type, x, y) == 1) sban[x][y] = aa[x][y][0] = 0;
  ReduceFourWay(type, IsCentreCell);
}
