/*
 * Builds a full solution grid by backtracking and turns it into the clues of the variant in force.
 * OnPaternC drives the work: it sets the box shape and rule kind, clears the board, lays presets,
 * checks them, lets saikipatern3 fill the rest and calls DeriveClues on success. These steps share
 * global state: aa2 is the grid being filled, aa[x][y][k] says whether value k is allowed, and
 * vflags selects the rules, so two fills cannot overlap. FillGridBacktrack is a separate,
 * unshuffled filler on the same aa2, and firstdcheck looks for duplicates in aa[x][y][0] instead.
 */
#include "generator/grid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/devstreams.h"
#include "files/document.h"
#include "files/playstate.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "platform/msgbox.h"
#include "platform/textio.h"
#include "platform/trace.h"

int fillkind = 0;
// 1 after OnPaternC when repeating the call on the same layout cannot help; it stays 0 when the
// search merely ran into its node limit, so a caller can tell the two failures apart.
int paternfatal = 0;
// Nodes visited by the current search. OnPaternC sets it to 0; code that enters saikipatern3
// directly has to do so too, or the count of the last search eats into the limit.
int fukugokaisu = 0;
int yusenc = 0;
int debugflag = 0;
// Inequality marks towards the right neighbour; markxfull holds those towards the neighbour below.
int markyfull[kAxis][kAxis];
int markxfull[kAxis][kAxis];
// Cells of each diagonal, as [diagonal][entry][0 = x, 1 = y] in whole-board coordinates, both
// indexes from 1.
int diaglist[kAxis + 1][kDiagEntries + 1][2];
int seigenc = 0;
// Presets that OnPaternC copies over the whole grid when seigenc is 1; 0 leaves a cell to the
// search.
int ptnseigen[kAxis][kAxis];
int eikyon[kMaxSubGrids + 1];

namespace {

// Entries of each colour list, 1-based.
int karacount[kMaxColours];

// The grid as one record, written whole or not at all.
void AppendGrid(std::FILE* f, int w, int h) {
  if (!f) return;
  std::string rec = textio::Format("%d %d\n", w, h);
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) rec += textio::Format(x < w ? "%2d " : "%2d\n", aa2[x][y]);
  devstreams::Append(f, rec);
}

bool InRowOrColumn(int x, int y, int v) {
  for (int i = 1; i <= NN; ++i)
    if (aa2[i][y] == v || aa2[x][i] == v) return true;
  return false;
}

// The box corner comes from integer division: with bw = 3, x = 5 gives (4 / 3) * 3 + 1 = 4, so
// columns 4..6 are scanned.
bool InBox(int x, int y, int v, int bw, int bh) {
  int x0 = ((x - 1) / bw) * bw + 1, y0 = ((y - 1) / bh) * bh + 1;
  for (int i = x0; i < x0 + bw; ++i)
    for (int j = y0; j < y0 + bh; ++j)
      if (i < kAxis && j < kAxis && aa2[i][j] == v) return true;
  return false;
}

// The cells of group g are one run of toshixy, from groupfirst[g] to grouplast[g]. A cell without
// a valid group number clashes with nothing here.
bool InGroup(int x, int y, int v) {
  int g = groupof[x][y];
  if (g < 1 || g >= kMaxGroups) return false;
  for (int k = groupfirst[g]; k <= grouplast[g] && k < kMaxGroupCells; ++k) {
    const CellXY c = toshixy[k];
    if (c.x >= 1 && c.x < kAxis && c.y >= 1 && c.y < kAxis && aa2[c.x][c.y] == v) return true;
  }
  return false;
}

bool OnDiagonals(int x, int y, int v) {
  if (x == y)
    for (int i = 1; i <= NN; ++i)
      if (aa2[i][i] == v) return true;
  if (x + y == NN + 1)
    for (int i = 1; i <= NN; ++i)
      if (aa2[i][NN + 1 - i] == v) return true;
  return false;
}

// Relies on the lists ListColourCells built from the present kara; with the counts at 0 no clash
// is found.
bool InColour(int x, int y, int v) {
  int c = kara[x][y];
  if (c < 1 || c >= kMaxColours) return false;
  int n = karacount[c] < NN ? karacount[c] : NN;
  for (int e = 1; e <= n; ++e) {
    int cx = karalist[c][e][0], cy = karalist[c][e][1];
    if (aa2[cx][cy] == v) return true;
  }
  return false;
}

// The grid in aa2 is one block of a larger board, so the cell is moved to board coordinates to
// find its diagonal: block origin (7, 7) and cell (2, 3) give (8, 9). Each cell of that diagonal
// is then moved back, and those outside the block are skipped because aa2 does not hold them.
bool OnVarietyDiagonal(int x, int y, int v, int block) {
  if (block < 0 || block > kMaxSubGrids) return false;
  int X = bkx0[block] + x - 1, Y = bky0[block] + y - 1;
  if (X < 1 || X >= kAxis || Y < 1 || Y >= kAxis) return false;
  int d = diagid[X][Y];
  if (d < 1 || d > 9) return false;
  for (int e = 1; e <= NN && e <= kDiagEntries; ++e) {
    int bx = diaglist[d][e][0] - bkx0[block] + 1, by = diaglist[d][e][1] - bky0[block] + 1;
    if (bx >= 1 && bx <= NN && by >= 1 && by <= NN && aa2[bx][by] == v) return true;
  }
  return false;
}

bool GridHasEmptyCell() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y)
      if (aa2[x][y] == 0) return true;
  return false;
}

// Sets the mark between two neighbours and its whole-board copy.
void SetRight(int x, int y, int code) {
  MarkRight(x, y) = code;
  fmarka[x][y] = code;
}
void SetBelow(int x, int y, int code) {
  MarkBelow(x, y) = code;
  fmarkb[x][y] = code;
}

int Inequality(int first, int second) { return first < second ? marklt : markgt; }

// The filler's tests of value v at (x, y), the cell itself left aside.
bool Rejected(int x, int y, int v, int kind, int block, int overlap) {
  if (InRowOrColumn(x, y, v)) return true;
  // For groups the cages or irregular blocks take the place of the boxes; the box is tested as
  // well just where the caller found an overlap.
  if (kind == kFillGroups) {
    if (InGroup(x, y, v)) return true;
    if (overlap && InBox(x, y, v, boxw, boxh)) return true;
  }
  if ((kind == kFillBoxes || (kind >= kSubGridPlain && kind <= kSubGridColour)) && InBox(x, y, v, boxw, boxh))
    return true;
  if (kind == kSubGridDiagonal && OnDiagonals(x, y, v)) return true;
  if (kind == kSubGridColour && InColour(x, y, v)) return true;
  if (vflags.varietyc == 1 && OnVarietyDiagonal(x, y, v, block)) return true;
  return false;
}

// Preset values that break the filler's rules among themselves would give
// a "complete" grid that is no solution: refuse them.
bool PresetsConsistent(int kind, int block) {
  kind = FillerKind(kind);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      const int v = aa2[x][y];
      if (v == 0) continue;
      if (v < 0 || v > NN) return false;
      // The tests scan the cell itself too, so its value is lifted out first, or every preset
      // would clash with itself. It goes back before the return, leaving the grid unchanged either
      // way.
      aa2[x][y] = 0;
      const int overlap = (kind == kFillGroups && block > 0 && vflags.fukugoc == 1) ? kasanarichk(block, x, y) : 0;
      const bool bad = Rejected(x, y, v, kind, block, overlap);
      aa2[x][y] = v;
      if (bad) return false;
    }
  return true;
}

}  // namespace

int FillerKind(int kind) {
  if (kind == kSubGridIrregular) return kFillGroups;
  if (kind > kSubGridIrregular) return kFillBoxes;
  return kind;
}

void ResetGridTables() {
  paternfatal = 0;
  fillkind = 0;
  fukugokaisu = 0;
  yusenc = 0;
  debugflag = 0;
  seigenc = 0;
  std::memset(markyfull, 0, sizeof markyfull);
  std::memset(markxfull, 0, sizeof markxfull);
  std::memset(diaglist, 0, sizeof diaglist);
  std::memset(ptnseigen, 0, sizeof ptnseigen);
  std::memset(eikyon, 0, sizeof eikyon);
  std::memset(karacount, 0, sizeof karacount);
}

bool FillerRejects(int x, int y, int v, int kind, int block, int overlap) {
  return Rejected(x, y, v, kind, block, overlap);
}

// Rebuilds karalist from kara and returns 1 if every colour up to the highest in use has 9 cells.
// A skipped number fails as well: with colours 1 and 3 but no 2, karacount[2] is 0. A board
// without colours passes.
int ListColourCells() {
  std::memset(karacount, 0, sizeof karacount);
  karan = 0;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      int c = kara[x][y];
      if (c < 1 || c >= kMaxColours) continue;
      int e = ++karacount[c];
      if (e < kAxis) {
        karalist[c][e][0] = karalist[c][e][2] = x;
        karalist[c][e][1] = karalist[c][e][3] = y;
      }
      if (c > karan) karan = c;
    }
  for (int c = 1; c <= karan; ++c)
    if (karacount[c] != 9) return 0;
  return 1;
}

// Returns the empty cell with the fewest allowed values as x * 100 + y, so (3, 7) is 307, and 0
// when the grid is full. The counts come from aa, which the search does not narrow as it places
// values. On a tie the last cell scanned wins: with all values allowed on a 9x9 board that is (9,
// 9), then (9, 8).
int minkouho() {
  int best = NN + 1, found = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (aa2[x][y] != 0) continue;
      int count = 0;
      for (int k = 1; k <= NN; ++k)
        if (aa[x][y][k] == 1) ++count;
      if (count <= best) {
        best = count;
        found = x * 100 + y;
      }
    }
  return found;
}

// Moves the values one above or below a filled neighbour to the front of ShuffledOrder, so
// consecutive pairs are tried first. With 4 to the right and 6 below, the order starts 5, 3, 7;
// the other values follow in their shuffled order. It must run after MakeDigitPermutation, whose
// result it rearranges.
void yusenchan(int n, int x, int y) {
  if (n < 1 || n >= kValues) return;
  int seen[kValues] = {0};
  int near[4], nearn = 0;
  static const int dx[4] = {1, 0, -1, 0};
  static const int dy[4] = {0, 1, 0, -1};
  for (int d = 0; d < 4; ++d) {
    int ax = x + dx[d], ay = y + dy[d];
    if (ax < 1 || ax > n || ay < 1 || ay > n) continue;
    int u = aa2[ax][ay];
    if (u <= 0 || u > n || seen[u]) continue;
    seen[u] = 1;
    near[nearn++] = u;
  }
  int list[kValues], len = 0;
  int listed[kValues + 1] = {0};
  for (int i = 0; i < nearn; ++i)
    for (int w : {near[i] + 1, near[i] - 1})
      if (w >= 1 && w <= n && !listed[w]) {
        listed[w] = 1;
        list[len++] = w;
      }
  const int preferred = len;
  for (int i = 1; i <= n; ++i) {
    int w = ShuffledOrder[i];
    if (w >= 1 && w <= n && !listed[w]) {
      listed[w] = 1;
      list[len++] = w;
    }
  }
  for (int i = 0; i < len && i < n; ++i) ShuffledOrder[i + 1] = list[i];
  if (debugflag >= 1) {
    TRACE_DEBUG("\n yusenchan xx=%d  yy=%d  有効数=%d\n", x, y, preferred);
    for (int i = 1; i <= n; ++i) TRACE_DEBUG(" %d  ", ShuffledOrder[i]);
    TRACE_DEBUG("\n");
  }
}

// Fills (x, y) and, through minkouho, every other empty cell. Returns 1 with a full grid, 0 when
// no value fits here, and -1 when the search is given up: node limit reached, or a cell outside
// the grid or already filled.
int saikipatern3(int depth, int x, int y, int kind, int block) {
  if (x > NN || y > NN || x < 1 || y < 1) {
    ui::MessageBox("[saikipatern3]でおかしい　i>NN || j>NN");
    return -1;
  }
  kind = FillerKind(kind);
  const int overlap = (kind == kFillGroups && block > 0 && vflags.fukugoc == 1) ? kasanarichk(block, x, y) : 0;
  if (++fukugokaisu > kFillNodeLimit) return -1;
  if (aa2[x][y] > 0) return -1;

  MakeDigitPermutation(NN);
  if (yusenc == 2 && kind == kSubGridConsecutive && (x % 3 == 0 || y % 3 == 0)) yusenchan(NN, x, y);
  // The order is copied: the recursion below redraws ShuffledOrder.
  int order[kValues];
  for (int i = 1; i <= NN; ++i) order[i] = ShuffledOrder[i];

  for (int i = 1; i <= NN; ++i) {
    const int v = order[i];
    if (v < 1 || v >= kSlots || aa[x][y][v] == 0) continue;
    if (Rejected(x, y, v, kind, block, overlap)) continue;

    aa2[x][y] = v;
    const int next = minkouho();
    const int nx = next / 100, ny = next % 100;
    if (nx != 0 && ny != 0) {
      const int r = saikipatern3(depth + 1, nx, ny, kind, block);
      if (r == 1) return 1;
      // Giving up unwinds all levels at once and leaves the values placed so far in aa2; the grid
      // is not usable after -1.
      if (r == -1) return -1;
      // Emptied again so that minkouho can pick this cell later and no deeper test sees the failed
      // value.
      aa2[x][y] = 0;
      continue;
    }
    AppendGrid(devstreams::pattern, NN, NN);
    return 1;
  }
  if (GridHasEmptyCell()) return 0;
  AppendGrid(devstreams::pattern, NN, NN);
  return 1;
}

// Tries values in ascending order over the cells in reading order, so the same start always gives
// the same grid. Filled cells are kept and stepped over. Returns 0 with its own cell emptied when
// no value fits, which sends the caller on to its next value.
int FillGridBacktrack(int depth, int x, int y) {
  if (x < 1 || y < 1 || x > NX || y > NY || x >= kAxis || y >= kAxis) return 0;
  // Next empty cell in reading order after (x, y); false when there is none.
  auto nextEmpty = [](int* cx, int* cy) {
    int ax = *cx, ay = *cy;
    for (;;) {
      if (++ax > NX) {
        ax = 1;
        if (++ay > NY) return false;
      }
      // The position is written back just when an empty cell is found; on false the caller's cx
      // and cy are unchanged.
      if (aa2[ax][ay] == 0) {
        *cx = ax;
        *cy = ay;
        return true;
      }
    }
  };
  if (aa2[x][y] > 0) {
    int cx = x, cy = y;
    if (!nextEmpty(&cx, &cy)) {
      AppendGrid(devstreams::pattern, NX, NY);
      return 1;
    }
    return FillGridBacktrack(depth + 1, cx, cy);
  }
  const int nb = NB > 0 ? NB : 3;
  for (int v = 1; v <= NN; ++v) {
    bool clash = false;
    for (int i = 1; i <= 9 && !clash; ++i) clash = aa2[i][y] == v || aa2[x][i] == v;
    if (clash || InBox(x, y, v, nb, nb)) continue;
    aa2[x][y] = v;
    int cx = x, cy = y;
    if ((x == NX && y == NY) || !nextEmpty(&cx, &cy)) {
      AppendGrid(devstreams::pattern, NX, NY);
      return 1;
    }
    if (FillGridBacktrack(depth + 1, cx, cy) == 1) return 1;
    aa2[x][y] = 0;
  }
  return 0;
}

// Returns 1 at the first value found twice in a column, row or box, else 0. It reads aa[x][y][0],
// not aa2; empty and out-of-range values are skipped.
int firstdcheck() {
  int seen[kValues];
  for (int x = 1; x <= NN; ++x) {
    std::memset(seen, 0, sizeof seen);
    for (int y = 1; y <= NN; ++y) {
      int v = aa[x][y][0];
      if (v <= 0 || v >= kValues) continue;
      if (seen[v]++) {
        TRACE_GEN("firstdcheckエラー(縦方向の数値が重複してます。(%d,%d) 数値=%d）", x, y, v);
        return 1;
      }
    }
  }
  for (int y = 1; y <= NN; ++y) {
    std::memset(seen, 0, sizeof seen);
    for (int x = 1; x <= NN; ++x) {
      int v = aa[x][y][0];
      if (v <= 0 || v >= kValues) continue;
      if (seen[v]++) {
        TRACE_GEN("firstdcheckエラー(横方向の数値が重複してます。(%d,%d) 数値=%d）", x, y, v);
        return 1;
      }
    }
  }
  const VariantFlags& f = vflags;
  // Under these rules a grid passes on its columns and rows alone, as the 3x3 style boxes are not
  // tested.
  if (f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1 || f.groupc == 1) return 0;
  for (int bx = 1; bx <= boxnx; ++bx)
    for (int by = 1; by <= boxny; ++by) {
      std::memset(seen, 0, sizeof seen);
      for (int i = 1; i <= boxw; ++i)
        for (int j = 1; j <= boxh; ++j) {
          int cx = (bx - 1) * boxw + i, cy = (by - 1) * boxh + j;
          if (cx >= kAxis || cy >= kAxis) continue;
          int v = aa[cx][cy][0];
          if (v <= 0 || v >= kValues) continue;
          if (seen[v]++) {
            TRACE_GEN("firstdcheckエラー(３ｘ３の数値が重複してます。(%d,%d) 数値=%d）", i, j, v);
            return 1;
          }
        }
    }
  return 0;
}

// Needs a complete aa2: an empty cell would count as an even 0 and distort marks, sums and
// products.
void DeriveClues() {
  const VariantFlags& f = vflags;
  if (f.guusuc > 0)
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) guusu[x][y] = aa2[x][y] % 2 == 0 ? 1 : 0;

  auto adjacent = [](int a, int b) { return a - b == 1 || b - a == 1; };
  if (f.renzokuc == 1 || f.jointc == 1) {
    const int code = f.renzokuc == 1 ? markcons : 1;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) SetRight(x, y, adjacent(aa2[x][y], aa2[x + 1][y]) ? code : 0);
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) SetBelow(x, y, adjacent(aa2[x][y], aa2[x][y + 1]) ? code : 0);
  }
  if (f.fudoc >= 1) {
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) {
        int m = Inequality(aa2[x][y], aa2[x + 1][y]);
        SetRight(x, y, m);
        markyfull[x][y] = m;
      }
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) {
        int m = Inequality(aa2[x][y], aa2[x][y + 1]);
        SetBelow(x, y, m);
        markxfull[x][y] = m;
      }
  }
  if (f.renfudoc == 1) {
    // The diagonal parts the board into a half with consecutive marks and one with inequalities,
    // and the parity of bnT swaps them. For odd bnT both marks of (5, 2) are consecutive and both
    // of (2, 5) are inequalities; at (3, 3) the right mark is consecutive and the lower one an
    // inequality, since they lead into different halves.
    const bool odd = bnT % 2 != 0;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) {
        bool cons = odd ? x >= y : x < y;
        if (cons) {
          SetRight(x, y, adjacent(aa2[x][y], aa2[x + 1][y]) ? markcons : 0);
        } else {
          int m = Inequality(aa2[x][y], aa2[x + 1][y]);
          SetRight(x, y, m);
          markyfull[x][y] = m;
        }
      }
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) {
        bool cons = odd ? y < x : y >= x;
        if (cons) {
          SetBelow(x, y, adjacent(aa2[x][y], aa2[x][y + 1]) ? markcons : 0);
        } else {
          int m = Inequality(aa2[x][y], aa2[x][y + 1]);
          SetBelow(x, y, m);
          markxfull[x][y] = m;
        }
      }
  }
  // Here a mark holds the sum of its two cells: 4 beside 7 gives 11.
  if (f.wac == 1) {
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) SetRight(x, y, aa2[x][y] + aa2[x + 1][y]);
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) SetBelow(x, y, aa2[x][y] + aa2[x][y + 1]);
  }
  if (f.groupc == 2 || f.groupc == 3) {
    // A clue of the layout read from a file may stand at another cell of its
    // cage than the first one: every old clue goes, so no cage gets two.
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y) {
        cageclue[x][y] = 0;
        if (f.groupc == 3) opstr[x][y].clear();
      }
    for (int g = 1; g <= groupn && g < kMaxGroups; ++g) {
      long long sum = 0, product = 1;
      for (int k = groupfirst[g]; k <= grouplast[g] && k < kMaxGroupCells; ++k) {
        int v = aa2[toshixy[k].x][toshixy[k].y];
        sum += v;
        // Multiplying stops once the product reaches 2^40, which keeps a large cage from
        // overflowing the 64-bit value.
        if (product < (1LL << 40)) product *= v;
      }
      const CellXY first = toshixy[groupfirst[g]];
      int total = static_cast<int>(sum);
      if (f.groupc == 3) {
        // With operators, even cages are sums and odd ones products: values 2, 3, 4 give 9 with
        // '+' in cage 4 but 24 with '*' in cage 3.
        if (g % 2 == 0) {
          opstr[first.x][first.y].assign(1, '+');
        } else {
          opstr[first.x][first.y].assign(1, '*');
          total = static_cast<int>(product);
        }
        groupop[g] = opstr[first.x][first.y];
      }
      grouptotal[g] = total;
      cageclue[first.x][first.y] = total;
    }
  }
}

// Returns 1 with the grid and its clues ready, else 0; paternfatal then tells whether another try
// is worthwhile.
int OnPaternC(int bn) {
  paternfatal = 0;
  NX = NY = NN;
  fukugokaisu = 0;
  struct Shape {
    int n, w, h;
  };
  static const Shape shapes[] = {{6, 3, 2}, {8, 4, 2}, {9, 3, 3}, {12, 4, 3}, {15, 5, 3}, {16, 4, 4}};
  for (const Shape& s : shapes)
    if (s.n == NN) {
      boxw = s.w;
      boxh = s.h;
      // Turns the boxes upright: size 12 goes from 4 wide and 3 high to 3 wide and 4 high. It must
      // precede boxnx and boxny, which are derived from the result.
      if ((NN == 12 || NN == 15) && vflags.yflag == 1) boxw = 3, boxh = NN / 3;
      boxnx = NN / boxw;
      boxny = NN / boxh;
      paletten = NN;
    }

  const VariantFlags& f = vflags;
  // The first flag that matches decides, so the order matters when several are set. groupc 2 falls
  // through to the plain kind: its cages receive totals afterwards but do not forbid a repeated
  // value during the fill, as 1 and 3 do.
  if (f.taikakuc == 1) fillkind = kSubGridDiagonal;
  else if (f.guusuc == 1) fillkind = kSubGridEven;
  else if (f.karac == 1) fillkind = kSubGridColour;
  else if (f.renzokuc == 1) fillkind = kSubGridConsecutive;
  else if (f.fudoc == 1) fillkind = kSubGridInequality;
  else if (f.renfudoc == 1) fillkind = kSubGridConsIneq;
  else if (f.wac == 1) fillkind = kSubGridIrregular;  // filled as irregular blocks are
  else if (f.groupc == 1 || f.groupc == 3) fillkind = kFillGroups;
  else fillkind = kSubGridPlain;

  // Besides checking, this call builds the lists InColour reads, so it has to come before the
  // search.
  if (f.karac == 1 && ListColourCells() == 0) {
    ui::MessageBox("エラー（カラー数独のカラーﾏｽ数が９でない）");
    paternfatal = 1;
    return 0;
  }

  for (int x = 1; x <= NX; ++x)
    for (int y = 1; y <= NY; ++y) {
      aa2[x][y] = 0;
      sban[x][y] = 0;
      for (int k = 1; k <= NN && k < kSlots; ++k) aa[x][y][k] = 1;
    }

  fukugokaisu = 0;
  if (bn > 0 && bn <= kMaxSubGrids && eikyon[bn] > 0) eikyoaa(bn);

  // Fixes the third row as 1, 2, ... NN from left to right before the search starts.
  if (f.fudoc == 1)
    for (int x = 1; x <= NX; ++x) sban[x][3] = aa2[x][3] = x;
  // Copies zeros too, so it replaces everything laid on the grid before it, the fixed third row
  // included.
  if (seigenc == 1)
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y) sban[x][y] = aa2[x][y] = ptnseigen[x][y];

  // The search must start on an empty cell, because saikipatern3 gives up at once on a filled one.
  // A grid with no empty cell is therefore an error here.
  int sx = 0, sy = 0;
  for (int y = 1; y <= NN && !sx; ++y)
    for (int x = 1; x <= NN; ++x)
      if (aa2[x][y] == 0) {
        sx = x, sy = y;
        break;
      }
  if (sx == 0 || sy == 0) {
    ui::MessageBox("おかしい OnPaternC(i2==0 || j2==0)　");
    paternfatal = 1;
    return 0;
  }

  // Stays 0 when the presets clash, which is then treated like an exhausted search: fatal, since
  // the same presets would clash again.
  int r1 = 0;
  if (PresetsConsistent(fillkind, bn)) r1 = saikipatern3(0, sx, sy, fillkind, bn);

  TRACE_GEN("◆OnPaternC bn=%d r1=%d(1=ok)\n", bn, r1);
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) TRACE_GEN(x < NN ? "%2d " : "%2d\n", aa2[x][y]);
  if (r1 != 1) {
    // 0: the search was exhausted, no grid exists for this layout.
    if (r1 == 0) paternfatal = 1;
    return 0;
  }

  DeriveClues();
  viewhooks::Invalidate();
  return 1;
}
