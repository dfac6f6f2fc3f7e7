// Consecutive and joint mark techniques: run tables, joint chains inside
// boxes, and the tests that use "marked pairs differ by 1, unmarked ones by
// more".
#include <cstdio>
#include <string>
#include <vector>

#include "engine/marks.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

// Turns the marks between neighbouring cells into removed candidates. renzokurun records the
// marked run through each cell in its row and column, and jointfirst2 lays out the joint chains
// inside boxes; checkrenketu and checkrenketu2 only read those tables, so the tables must be built
// for the current board first. The remaining tests read the marks directly. They work on the
// shared aa, where index 0 of a cell is its value and 1..NN are its open candidates, and return 1
// if they removed something, else 0.
int runmark;
RunSpan runh[kAxis][kAxis];
RunSpan runv[kAxis][kAxis];
// Entry 0 is a dummy, so real chains start at index 1 and a span whose first is below 1 means the
// cell has no chain.
std::vector<CellXY> jointlist(1, CellXY{0, 0});
JointSpan jointpos[kAxis][kAxis];

namespace {

inline bool Empty(int x, int y) { return aa[x][y][0] <= 0; }

// markget compares against runmark, so a test that calls markget has to run this first.
void SetRunMark() { runmark = vflags.jointc == 1 ? 1 : markcons; }

// Edges already taken by the chain being built: right edges of (x, y) and
// edges below (x, y). A stamp per chain saves clearing the tables.
int usedRight[kAxis][kAxis];
int usedBelow[kAxis][kAxis];
// Raised before each chain is built, so the zeroed tables start out as "not taken" and older
// stamps no longer match.
int edgeStamp;

// The current walk of saikiren, entry d the cell at depth d.
std::vector<CellXY> walk;

// The joint links of a cell inside its box, in the order left, right, above,
// below, counting only edges not yet taken.
int JointLinks(int x, int y, CellXY* out, int max) {
  // n counts every free link even when out is full, so callers can detect a branch by comparing
  // the result with the number they expect.
  int n = 0;
  auto add = [&](int nx, int ny, int& stamp) {
    if (stamp == edgeStamp) return;
    if (n < max) out[n] = {nx, ny};
    ++n;
  };
  // The modulo tests drop links that cross a box border: with boxw 3, x = 4 gives (4 - 1) % 3 = 0,
  // so its left link is ignored.
  if (x > 1 && MarkRight(x - 1, y) == 1 && (x - 1) % boxw != 0) add(x - 1, y, usedRight[x - 1][y]);
  if (x < NN && MarkRight(x, y) == 1 && (x - 1) % boxw != boxw - 1) add(x + 1, y, usedRight[x][y]);
  if (y > 1 && MarkBelow(x, y - 1) == 1 && (y - 1) % boxh != 0) add(x, y - 1, usedBelow[x][y - 1]);
  if (y < NN && MarkBelow(x, y) == 1 && (y - 1) % boxh != boxh - 1) add(x, y + 1, usedBelow[x][y]);
  return n;
}

// An edge is filed under its left or upper cell, so it is the same entry from both ends: going
// from (3,5) to (2,5) stamps usedRight[2][5].
void TakeEdge(int x, int y, int nx, int ny) {
  if (ny == y) usedRight[nx < x ? nx : x][y] = edgeStamp;
  else usedBelow[x][ny < y ? ny : y] = edgeStamp;
}

// Whether a cell can take value t: it holds exactly t, or is empty with t open.
bool CanTake(int x, int y, int t) {
  // Callers pass k plus or minus an offset, which can leave 1..NN; this must be tested before t is
  // used as an index.
  if (t < 1 || t > NN) return false;
  if (aa[x][y][0] > 0) return aa[x][y][0] == t;
  return aa[x][y][t] != 0;
}

// Returns true only for a candidate that was really open, so callers report progress only when the
// board changed.
bool RemoveOpen(int x, int y, int k) {
  if (k < 1 || k > NN || !aa[x][y][k]) return false;
  aa[x][y][k] = 0;
  return true;
}

}  // namespace

void ResetMarks() {
  runmark = 0;
  for (auto& col : runh)
    for (auto& r : col) r = RunSpan{};
  for (auto& col : runv)
    for (auto& r : col) r = RunSpan{};
  for (auto& col : jointpos)
    for (auto& p : col) p = JointSpan{};
  jointlist.assign(1, CellXY{0, 0});
  walk.clear();
}

void renzokurun() {
  SetRunMark();
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      int f = x, l = x;
      while (f > 1 && MarkRight(f - 1, y) == runmark) --f;
      while (l < NN && MarkRight(l, y) == runmark) ++l;
      // Every cell of a run gets the same ends: with marks between 2-3 and 3-4, cells 2, 3 and 4
      // all store {2, 4}. An unlinked cell gets the default span.
      runh[x][y] = f == l ? RunSpan{} : RunSpan{f, l};
      f = l = y;
      while (f > 1 && MarkBelow(x, f - 1) == runmark) --f;
      while (l < NN && MarkBelow(x, l) == runmark) ++l;
      runv[x][y] = f == l ? RunSpan{} : RunSpan{f, l};
    }
}

// Follows a chain from one cell to its end, writing the cells into walk from index depth on.
// Returns the number of cells walked, or -1 at a branch. The caller must already have taken the
// edge it came by, or the walk would see it as a second link.
int saikiren(int x, int y, int depth) {
  if (static_cast<int>(walk.size()) <= depth) walk.resize(depth + 1);
  walk[depth] = {x, y};
  CellXY next[4];
  int n = JointLinks(x, y, next, 4);
  if (n >= 2) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "saikiren ｴﾗｰ kosu>1 (i,j)=(%d,%d)", x, y);
    ui::MessageBox(buf);
    return -1;
  }
  if (n == 0) return depth + 1;
  TakeEdge(x, y, next[0].x, next[0].y);
  return saikiren(next[0].x, next[0].y, depth + 1);
}

// Gives each linked cell its own copy of its chain in jointlist, with the cell's position in it.
// For a chain (1,1)-(2,1)-(3,1) handled first, (1,1) gets entries 1..3 with own 1, then (2,1) gets
// 4..6 with own 5.
void jointfirst2() {
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) jointpos[x][y] = JointSpan{};
  jointlist.assign(1, CellXY{0, 0});
  // A chain is monotone only where its cells must all differ.
  if (boxw < 1 || boxh < 1 || !BoxesAreUnits()) return;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      ++edgeStamp;
      CellXY link[4];
      int n = JointLinks(x, y, link, 4);
      if (n > 2) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "jointfirst2 ｴﾗｰ kosu>2 (i,j)=(%d,%d)", x, y);
        ui::MessageBox(buf);
        return;
      }
      if (n == 0) continue;
      // Both edges are taken before either walk starts, so neither walk can step back through the
      // starting cell.
      for (int i = 0; i < n; ++i) TakeEdge(x, y, link[i].x, link[i].y);
      JointSpan span;
      span.first = static_cast<int>(jointlist.size());
      if (n == 2) {
        int walked = saikiren(link[0].x, link[0].y, 0);
        // The first arm was walked outwards from the cell, so it is stored in reverse to keep
        // neighbours in the list adjacent on the board. A failed walk returns -1 and adds nothing.
        for (int d = walked - 1; d >= 0; --d) jointlist.push_back(walk[d]);
      }
      span.own = static_cast<int>(jointlist.size());
      jointlist.push_back({x, y});
      int walked = saikiren(link[n - 1].x, link[n - 1].y, 0);
      for (int d = 0; d < walked; ++d) jointlist.push_back(walk[d]);
      span.last = static_cast<int>(jointlist.size()) - 1;
      jointpos[x][y] = span;

      TRACE_DEBUG("jointfirst2 (%2d,%2d)=Number(%2d-%2d) ", x, y, span.first, span.last);
      for (int p = span.first; p <= span.last; ++p) {
        if (p < span.last) TRACE_DEBUG("%d(%d,%d)-", p, jointlist[p].x, jointlist[p].y);
        else TRACE_DEBUG("%d(%d,%d)\n", p, jointlist[p].x, jointlist[p].y);
      }
    }
}

// Reads the mark on one side of a cell: dir 1 above, 2 right, 3 below, 4 left. Returns 1 for the
// run mark, 0 for a pair without it, and -1 when there is no neighbour or the mark allows no
// conclusion.
int markget(int x, int y, int dir) {
  int mark;
  switch (dir) {
    case 1:
      if (y <= 1) return -1;
      mark = MarkBelow(x, y - 1);
      break;
    case 2:
      if (x >= NN) return -1;
      mark = MarkRight(x, y);
      break;
    case 3:
      if (y >= NN) return -1;
      mark = MarkBelow(x, y);
      break;
    case 4:
      if (x <= 1) return -1;
      mark = MarkRight(x - 1, y);
      break;
    default:
      return 0;
  }
  if (mark == runmark) return 1;
  // An inequality says nothing about whether the pair differs by 1.
  if (mark == marklt || mark == markgt) return -1;
  return 0;
}

// Compares an empty cell with a filled diagonal neighbour through each of the two cells touching
// both. If just one of the two edges on a path is marked, the ends cannot be equal: with 5 on the
// diagonal and a marked edge, the middle cell is 4 or 6, and a 5 here would need a marked edge
// too.
int checktaikaku() {
  SetRunMark();
  struct Diagonal {
    int dx, dy;
    int dBeside, cBeside, dOther, cOther;  // markget directions of the two paths
    const char* fmt;
  };
  static const Diagonal kDiag[4] = {
      {1, -1, 3, 2, 4, 1, "checktaikaku右上(%2d,%2d) k=%d\n"},
      {1, 1, 1, 2, 4, 3, "checktaikaku右下(%2d,%2d) k=%d\n"},
      {-1, -1, 3, 4, 2, 1, "checktaikaku左上(%2d,%2d) k=%d\n"},
      {-1, 1, 1, 4, 2, 3, "checktaikaku左下(%2d,%2d) k=%d\n"},
  };
  auto oneMarked = [](int a, int b) { return (a == 1 && b == 0) || (a == 0 && b == 1); };
  int any = 0;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (!Empty(x, y)) continue;
      for (const Diagonal& d : kDiag) {
        int ex = x + d.dx, ey = y + d.dy;
        if (!inboard(ex, ey)) continue;
        int v = aa[ex][ey][0];
        if (v <= 0 || v > NN) continue;
        if (oneMarked(markget(ex, ey, d.dBeside), markget(x, y, d.cBeside)) ||
            oneMarked(markget(ex, ey, d.dOther), markget(x, y, d.cOther))) {
          if (RemoveOpen(x, y, v)) {
            any = 1;
            TRACE_DEBUG(d.fmt, x, y, v);
          }
        }
      }
    }
  return any;
}

// If an unmarked neighbour is down to two consecutive values, neither fits here: with 4 and 5 left
// there, a 4 here would force the 5 beside it, a difference of 1 without a mark.
int checkNojoint() {
  SetRunMark();
  static const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  static const int kDir[4] = {2, 3, 4, 1};  // markget direction of right, below, left, above
  int any = 0;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (!Empty(x, y)) continue;
      for (int d = 0; d < 4; ++d) {
        int nx = x + dx[d], ny = y + dy[d];
        if (!inboard(nx, ny) || !Empty(nx, ny)) continue;
        if (markget(x, y, kDir[d]) != 0) continue;
        int w1 = 0, w2 = 0, count = 0;
        for (int k = 1; k <= NN; ++k)
          if (aa[nx][ny][k]) {
            if (++count == 1) w1 = k;
            else w2 = k;
          }
        if (count != 2 || w2 - w1 != 1) continue;
        bool lost = RemoveOpen(x, y, w1);
        // RemoveOpen stands before the || so that the second value is removed even when the first
        // already was.
        lost = RemoveOpen(x, y, w2) || lost;
        if (lost) {
          any = 1;
          TRACE_DEBUG("checkNojoint (x,y)=(%d,%d) 方向=%d,否定数値w1=%d,w2=%d)\n", x, y, d, w1, w2);
        }
      }
    }
  return any;
}

// Cells of a run differ by 1 from step to step and may not repeat in a line, so the values only
// rise or only fall. A candidate stays if one direction fits the whole run.
int checkrenketu() {
  int any = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const bool row = pass == 0;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) {
        if (!Empty(x, y)) continue;
        RunSpan r = row ? runh[x][y] : runv[x][y];
        if (r.first == r.last || r.first < 1 || r.last > NN) continue;
        const int own = row ? x : y;
        for (int k = 1; k <= NN; ++k) {
          if (!aa[x][y][k]) continue;
          bool up = true, down = true;
          for (int j = r.first; j <= r.last && (up || down); ++j) {
            if (j == own) continue;
            int cx = row ? j : x, cy = row ? y : j;
            // For a run over 1..3 with own 1 and k = 2, rising needs 3 and 4 in the other cells,
            // while falling needs 1 and 0 and fails on the 0.
            up = up && CanTake(cx, cy, k + (j - own));
            down = down && CanTake(cx, cy, k - (j - own));
          }
          if (up || down) continue;
          aa[x][y][k] = 0;
          any = 1;
          if (row) TRACE_DEBUG("checkrenketu横方向(%2d,%2d) k=%d\n", x, y, k);
          else TRACE_DEBUG("checkrenketu縦方向(%2d,%2d) k=%d\n", x, y, k);
        }
      }
  }
  return any;
}

int checkrenketu2() {
  int any = 0;
  const int size = static_cast<int>(jointlist.size());
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (!Empty(x, y)) continue;
      JointSpan s = jointpos[x][y];
      if (s.first == s.last || s.first < 1 || s.last >= size) continue;
      for (int k = 1; k <= NN; ++k) {
        if (!aa[x][y][k]) continue;
        bool up = true, down = true;
        for (int p = s.first; p <= s.last && (up || down); ++p) {
          if (p == s.own) continue;
          const CellXY& c = jointlist[p];
          // Distance is counted along the chain in jointlist, not on the board, so chains that
          // turn a corner are handled like straight runs.
          up = up && CanTake(c.x, c.y, k + (p - s.own));
          down = down && CanTake(c.x, c.y, k - (p - s.own));
        }
        if (up || down) continue;
        aa[x][y][k] = 0;
        any = 1;
        TRACE_DEBUG("checkrenketu2(%2d,%2d) k=%d\n", x, y, k);
      }
    }
  return any;
}

// A cell joined to a neighbour must lie within 1 of the neighbour's range: bounds 4 and 6 leave
// 3..7. Only marks equal to 1 count here, whatever runmark is.
int checkminmax3() {
  int any = 0;
  for (;;) {
    bool removed = false;
    auto bound = [&](int x, int y, int nx, int ny, const char* lowFmt, const char* highFmt) {
      int mn = kohominmax(nx, ny, 1), mx = kohominmax(nx, ny, 2);
      for (int k = 1; k <= mn - 2 && k <= NN; ++k) {
        if (!RemoveOpen(x, y, k)) continue;
        removed = true;
        TRACE_DEBUG(lowFmt, x, y, k);
      }
      // The start is clamped to 1 because index 0 of a cell is its value, not a candidate.
      for (int k = mx + 2 > 1 ? mx + 2 : 1; k <= NN; ++k) {
        if (!RemoveOpen(x, y, k)) continue;
        removed = true;
        TRACE_DEBUG(highFmt, x, y, k);
      }
    };
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) {
        if (x < NN && MarkRight(x, y) == 1)
          bound(x, y, x + 1, y, "checkminmax3右小(%2d,%2d) k=%d\n", "checkminmax3右大(%2d,%2d) k=%d\n");
        if (x > 1 && MarkRight(x - 1, y) == 1)
          bound(x, y, x - 1, y, "checkminmax3右小(%2d,%2d) k=%d\n", "checkminmax3右大(%2d,%2d) k=%d\n");
        if (y < NN && MarkBelow(x, y) == 1)
          bound(x, y, x, y + 1, "checkminmax3下小(%2d,%2d) k=%d\n", "checkminmax3下大(%2d,%2d) k=%d\n");
        if (y > 1 && MarkBelow(x, y - 1) == 1)
          bound(x, y, x, y - 1, "checkminmax3上小(%2d,%2d) k=%d\n", "checkminmax3上大(%2d,%2d) k=%d\n");
      }
    // A removal can tighten the bounds of cells already scanned, so passes repeat until one
    // changes nothing. Each further pass needs a removal, so the loop ends.
    if (!removed) break;
    any = 1;
  }
  return any;
}
