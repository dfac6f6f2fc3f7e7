// Inequality, sum, couple and even-cell techniques.
#include <vector>

#include "engine/marks.h"
#include "platform/trace.h"

namespace {

// Slot 0 of a cell holds its value, 0 while it has none; slots 1..NN hold its candidates, nonzero
// while open.
inline bool Empty(int x, int y) { return aa[x][y][0] == 0; }

// Clears the open candidates lo..hi (clipped to 1..NN) of a cell, writing
// fmt (x, y, value) for each one removed. True when any was open.
bool RemoveRange(int x, int y, int lo, int hi, const char* fmt) {
  // The clip keeps slot 0, the value, out of reach when a caller passes a bound of 0. A lo of 0
  // then clears from 1 upwards, while a hi of 0 gives an empty range.
  if (lo < 1) lo = 1;
  if (hi > NN) hi = NN;
  bool removed = false;
  for (int k = lo; k <= hi; ++k) {
    if (!aa[x][y][k]) continue;
    aa[x][y][k] = 0;
    removed = true;
    TRACE_DEBUG(fmt, x, y, k);
  }
  return removed;
}

// One line of the grid: a row (cells (i, fixed), mark to the right) or a
// column (cells (fixed, i), mark to the cell below), i = 1..NN.
struct Line {
  bool row;
  int fixed;
  int X(int i) const { return row ? i : fixed; }
  int Y(int i) const { return row ? fixed : i; }
  // Mark(i) is the edge between positions i and i + 1, so the edge before cell i is Mark(i - 1).
  int Mark(int i) const { return row ? MarkRight(i, fixed) : MarkBelow(fixed, i); }
};

// Cuts a line into runs of empty cells linked by one mark code and hands
// each closed run of two or more cells (positions along the line) to close.
template <class Close>
void ScanRuns(const Line& line, Close&& close) {
  std::vector<int> run;
  int code = 0;
  bool open = false;
  // Runs of one cell are dropped here. close may write values into the cells of the run, as it is
  // called after the scan has read them.
  auto finish = [&]() {
    if (open && run.size() >= 2) close(run, code);
    open = false;
    run.clear();
  };
  for (int i = 1; i <= NN; ++i) {
    bool empty = Empty(line.X(i), line.Y(i));
    int m = empty ? line.Mark(i) : 0;
    if (!open) {
      if (empty && m > 0) open = true, code = m, run.assign(1, i);
      continue;
    }
    if (empty && m > 0) {
      // The cell where the code changes belongs to both runs. With marks <, <, > after cells 1, 2
      // and 3, the run 1, 2, 3 is closed and a new one starts at 3 with the code >.
      run.push_back(i);
      if (i < NN && m == code) continue;
      finish();
      open = true, code = m, run.assign(1, i);
    } else {
      finish();
    }
  }
  finish();
}

// The values open in at least one cell of the run, ascending.
std::vector<int> RunUnion(const Line& line, const std::vector<int>& run) {
  // k is the outer loop and the inner one stops at the first hit, so each value appears once and
  // in order; callers rely on front and back being the smallest and the largest.
  std::vector<int> u;
  for (int k = 1; k <= NN; ++k)
    for (int i : run)
      if (aa[line.X(i)][line.Y(i)][k]) {
        u.push_back(k);
        break;
      }
  return u;
}

// A value already written to slot 0 whose call of change is still to come.
struct Placement {
  int x, y, value, kata;
};

}  // namespace

// An empty cell without candidates gives 0. In checkminmax that clears the whole neighbour where
// its largest value is the bound, and nothing where its smallest is.
int kohominmax(int x, int y, int type) {
  if (aa[x][y][0] > 0) return aa[x][y][0];
  if (type == 1) {
    for (int k = 1; k <= NN; ++k)
      if (aa[x][y][k]) return k;
  } else if (type == 2) {
    for (int k = NN; k >= 1; --k)
      if (aa[x][y][k]) return k;
  }
  return 0;
}

// marklt means that the left or upper cell is the smaller one. Each mark is applied from both of
// its ends, and the bound itself goes too: if the right neighbour can be at most 6, a cell marked
// less than it loses 6..NN.
int checkminmax() {
  int any = 0;
  // One pass does not carry a bound along a whole chain. For a < b < c in a row with 1..9 open,
  // the first pass leaves a 1..8, b 2..8 and c 3..9; a comes down to 1..7 in the second. The loop
  // ends because candidates are only ever taken away.
  for (;;) {
    bool removed = false;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) {
        if (x < NN) {
          int m = MarkRight(x, y);
          if (m == marklt) removed |= RemoveRange(x, y, kohominmax(x + 1, y, 2), NN, "checkminmax右2(%2d,%2d) k=%d\n");
          if (m == markgt) removed |= RemoveRange(x, y, 1, kohominmax(x + 1, y, 1), "checkminmax右1(%2d,%2d) k=%d\n");
        }
        if (x > 1) {
          int m = MarkRight(x - 1, y);
          if (m == marklt) removed |= RemoveRange(x, y, 1, kohominmax(x - 1, y, 1), "checkminmax左1(%2d,%2d) k=%d\n");
          if (m == markgt) removed |= RemoveRange(x, y, kohominmax(x - 1, y, 2), NN, "checkminmax左2(%2d,%2d) k=%d\n");
        }
        if (y < NN) {
          int m = MarkBelow(x, y);
          if (m == marklt) removed |= RemoveRange(x, y, kohominmax(x, y + 1, 2), NN, "checkminmax下2(%2d,%2d) k=%d\n");
          if (m == markgt) removed |= RemoveRange(x, y, 1, kohominmax(x, y + 1, 1), "checkminmax下1(%2d,%2d) k=%d\n");
        }
        if (y > 1) {
          int m = MarkBelow(x, y - 1);
          if (m == marklt) removed |= RemoveRange(x, y, 1, kohominmax(x, y - 1, 1), "checkminmax上1(%2d,%2d) k=%d\n");
          if (m == markgt) removed |= RemoveRange(x, y, kohominmax(x, y - 1, 2), NN, "checkminmax上2(%2d,%2d) k=%d\n");
        }
      }
    if (!removed) break;
    any = 1;
  }
  return any;
}

// A run that keeps rising or falling needs as many different values as it has cells. When the
// union of its candidates has exactly that many, their order fixes them all: the union {2, 5, 7}
// on a falling run of three gives 7, 5, 2.
int renzokukuhaku() {
  std::vector<Placement> placed;
  for (int pass = 0; pass < 2; ++pass) {
    const bool row = pass == 0;
    const char* fmt = row ? "change 連続空白ﾏｽと残り可能数が同じ　横(%2d,%2d)=%d kata=%d\n"
                          : "change 連続空白ﾏｽと残り可能数が同じ　縦(%2d,%2d)=%d kata=%d\n";
    for (int f = 1; f <= NN; ++f) {
      Line line{row, f};
      ScanRuns(line, [&](const std::vector<int>& run, int code) {
        if (code != marklt && code != markgt) return;
        std::vector<int> u = RunUnion(line, run);
        const size_t k = run.size();
        if (u.size() != k) return;
        for (size_t i = 0; i < k; ++i) {
          int x = line.X(run[i]), y = line.Y(run[i]);
          int v = code == marklt ? u[i] : u[k - 1 - i];
          if (aa[x][y][0] == v) continue;  // already given this value by the run before
          // Slot 0 is written at once, so the column pass sees the cell as filled, while change
          // waits until both passes are over and does not run in the middle of a scan.
          aa[x][y][0] = v;
          TRACE_DEBUG(fmt, x, y, v, code);
          placed.push_back({x, y, v, code});
        }
      });
    }
  }
  for (const Placement& p : placed) change(p.x, p.y, p.value, p.kata);
  return placed.empty() ? 0 : 1;
}

// Narrows the cells of a run by their position in it, from the smallest and largest value open
// anywhere in the run. A rising run of three with 1..9 open keeps 1..7, 2..8 and 3..9.
int renzokuflag() {
  for (int pass = 0; pass < 2; ++pass) {
    const bool row = pass == 0;
    const char* fmt = row ? "change 連続空白ﾏｽでﾌﾗｸﾞ減　横(%2d,%2d)=%d kata=%d\n"
                          : "change 連続空白ﾏｽでﾌﾗｸﾞ減　縦(%2d,%2d)=%d kata=%d\n";
    const int base = row ? 50 : 60;
    for (int f = 1; f <= NN; ++f) {
      Line line{row, f};
      ScanRuns(line, [&](const std::vector<int>& run, int code) {
        if (code != marklt && code != markgt) return;
        std::vector<int> u = RunUnion(line, run);
        if (u.empty()) return;
        const int mn = u.front(), mx = u.back();
        const int k = static_cast<int>(run.size());
        for (int i = 0; i < k; ++i) {
          int x = line.X(run[i]), y = line.Y(run[i]);
          // Cell i of a rising run lies in mn+i .. mx-(k-1-i); of a falling one
          // in mn+(k-1-i) .. mx-i.
          int hiKeep = code == marklt ? mx - (k - 1 - i) : mx - i;
          int loKeep = code == marklt ? mn + i : mn + (k - 1 - i);
          // The trace code tells line direction, run direction and end: 51 and 52 for the high and
          // low end of a rising row run, 53 and 54 for a falling one, and the same from 61 for
          // columns.
          int hiKata = base + (code == marklt ? 1 : 3), loKata = hiKata + 1;
          // hiKeep falls below 0 when the run is longer than its values allow: with mx 2 and four
          // rising cells, the first gets 2 - 3 = -1. Starting at 1 then clears all candidates but
          // leaves slot 0 alone.
          for (int v = hiKeep + 1 > 1 ? hiKeep + 1 : 1; v <= NN; ++v) {
            aa[x][y][v] = 0;
            TRACE_DEBUG(fmt, x, y, v, hiKata);
          }
          for (int v = 1; v < loKeep && v <= NN; ++v) {
            aa[x][y][v] = 0;
            TRACE_DEBUG(fmt, x, y, v, loKata);
          }
        }
      });
    }
  }
  return 0;
}

// The largest missing value can stand only where no neighbour in the segment is greater, the
// smallest only where none is less. With a single such cell the place is settled, provided all
// empty cells of the line lie in one unbroken marked segment.
int minmaxichi() {
  int any = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const bool row = pass == 0;
    const int maxKata = row ? 21 : 31, minKata = row ? 22 : 32;
    const char* maxFmt = row ? "change /最大値位置が決まる　横(%2d,%2d)=%d kata=%d\n"
                             : "change /最大値位置が決まる　縦(%2d,%2d)=%d kata=%d\n";
    const char* minFmt = row ? "change /最小値位置が決まる　横(%2d,%2d)=%d kata=%d\n"
                             : "change /最小値位置が決まる　縦(%2d,%2d)=%d kata=%d\n";
    for (int f = 1; f <= NN; ++f) {
      Line line{row, f};
      bool started = false, givenUp = false, metFilled = false, emptyBefore = false;
      // peak and valley are positions along the line, and 0 once a second candidate place has
      // turned up; prev is the mark before the last one read, 0 at the start.
      int peak = 0, valley = 0, prev = 0;
      std::vector<char> uni(NN + 1, 0);
      auto addOpen = [&](int i) {
        for (int k = 1; k <= NN; ++k)
          if (aa[line.X(i)][line.Y(i)][k]) uni[k] = 1;
      };
      for (int i = 1; i <= NN && !givenUp; ++i) {
        bool empty = Empty(line.X(i), line.Y(i));
        if (!started) {
          if (empty && line.Mark(i) > 0) {
            // The missing values of the line must all lie in the segment.
            if (emptyBefore) givenUp = true;
            started = true, peak = valley = i, prev = 0;
            addOpen(i);
          } else if (empty) {
            emptyBefore = true;
          }
          continue;
        }
        if (!empty) {
          metFilled = true;
          continue;
        }
        int link = line.Mark(i - 1);
        // A second stretch of empty cells, or an empty pair without an
        // inequality between them, leaves the extremes' places open.
        if (metFilled || (link != marklt && link != markgt)) {
          givenUp = true;
          break;
        }
        addOpen(i);
        // The peak moves on while the line has only risen, the valley while it has only fallen.
        // For 1 < 2 < 3 > 4 the peak ends at 3; the valley stays at 1 until the turn and is then
        // dropped, as 1 and 4 are both low ends.
        if (peak != 0 && (prev == 0 || prev == marklt) && link == marklt) peak = i;
        if (valley != 0 && (prev == 0 || prev == markgt) && link == markgt) valley = i;
        // A fall followed by a rise leaves a high end on either side, so the peak is given up for
        // good; a rise followed by a fall does the same to the valley.
        if (prev == markgt && link == marklt) peak = 0;
        if (prev == marklt && link == markgt) valley = 0;
        prev = link;
      }
      if (!started || givenUp) continue;
      int hi = 0, lo = 0;
      for (int k = 1; k <= NN; ++k)
        if (uni[k]) {
          if (!lo) lo = k;
          hi = k;
        }
      if (!hi) continue;
      if (peak != 0) {
        int x = line.X(peak), y = line.Y(peak);
        aa[x][y][0] = hi;
        TRACE_DEBUG(maxFmt, x, y, hi, maxKata);
        change(x, y, hi, maxKata);
        any = 1;
      }
      // Both are the same cell only in a segment of one cell, which has just been given hi.
      if (valley != 0 && valley != peak) {
        int x = line.X(valley), y = line.Y(valley);
        aa[x][y][0] = lo;
        TRACE_DEBUG(minFmt, x, y, lo, minKata);
        change(x, y, lo, minKata);
        any = 1;
      }
    }
  }
  return any;
}

int wachk() {
  if (vflags.wac != 1) return 0;
  // Directions in the order right, below, left, above; the choice of s further down depends on
  // this order.
  static const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  int any = 0;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (!Empty(x, y)) continue;
      for (int d = 0; d < 4; ++d) {
        int nx = x + dx[d], ny = y + dy[d];
        if (!inboard(nx, ny) || !Empty(nx, ny)) continue;
        int s = d == 0 ? MarkRight(x, y) : d == 1 ? MarkBelow(x, y) : d == 2 ? MarkRight(x - 1, y) : MarkBelow(x, y - 1);
        if (s == 0) continue;
        for (int m = 1; m <= NN; ++m) {
          if (!aa[x][y][m]) continue;
          // The partner value must be on the board, differ from m because the two cells share a
          // row or column, and still be open next door. For a sum of 10, 3 needs an open 7, and 5
          // always goes.
          int p = s - m;
          if (p < 1 || p > NN || p == m || !aa[nx][ny][p]) {
            aa[x][y][m] = 0;
            any = 1;
          }
        }
      }
    }
  return any;
}

// The two cells of a couple must differ in parity, so once one cell has no odd candidates left,
// the other loses its even ones, and the reverse.
int checkcupsel() {
  int any = 0;
  auto clearParity = [&](int x, int y, int first) {
    for (int k = first; k <= NN; k += 2) {
      if (!aa[x][y][k]) continue;
      aa[x][y][k] = 0;
      any = 1;
      TRACE_DEBUG("checkcupsel aa2(%2d,%2d,%d)=0\n", x, y, k);
    }
  };
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      int px, py;
      // Code 1 couples the cell with its right neighbour, code 2 with the one below.
      if (cupselp[x][y] == 1) px = x + 1, py = y;
      else if (cupselp[x][y] == 2) px = x, py = y + 1;
      else continue;
      if (!inboard(px, py) || !Empty(x, y) || !Empty(px, py)) continue;
      // The counts are taken before anything is cleared, so the four tests below judge the same
      // state; what a removal leads to waits for the next call.
      int cellEven = 0, cellOdd = 0, partEven = 0, partOdd = 0;
      for (int k = 1; k <= NN; ++k) {
        if (aa[x][y][k]) (k % 2 ? cellOdd : cellEven)++;
        if (aa[px][py][k]) (k % 2 ? partOdd : partEven)++;
      }
      if (cellOdd == 0 && partEven > 0) clearParity(px, py, 2);
      if (cellEven == 0 && partOdd > 0) clearParity(px, py, 1);
      if (partOdd == 0 && cellEven > 0) clearParity(x, y, 2);
      if (partEven == 0 && cellOdd > 0) clearParity(x, y, 1);
    }
  return any;
}

// Clears slots whether open or not and reports nothing. A cell whose guusu is neither 0 nor 1
// keeps its candidates.
void guususet() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (guusu[x][y] == 1) {
        for (int k = 1; k <= NN; k += 2) aa[x][y][k] = 0;
      } else if (guusu[x][y] == 0 && NN >= 2) {
        for (int k = 2; k <= NN; k += 2) aa[x][y][k] = 0;
      }
    }
}
