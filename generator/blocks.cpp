/*
 * Makes random layouts that divide an NN x NN grid into NN connected blocks of NN cells, free or
 * with mirror or point symmetry, and appends them to a file as records. An attempt clears groupof,
 * seeds one or two cells and then adds one cell, or a cell and its mirror image, per step until
 * every block is full or nothing fits. Dead ends are not repaired: the run drops the attempt and
 * starts another. A full layout is checked again from groupof alone, then put on the board,
 * because the record writer reads the board tables. The steps share groupof, blockfill and
 * curblock, which must agree with each other, and reshuffle the writer's ShuffledOrder.
 */
#include "generator/blocks.h"

#include <cstdio>
#include <cstring>

#include "engine/cages.h"
#include "files/document.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/trace.h"

// The block being grown. A step only considers free cells that touch it, even when it is full and
// the cell will open the next block.
int curblock = 0;
// blockfill[b] is the number of cells with groupof == b, kept in step by the seeds, Join and Undo.
int blockfill[kValues];

namespace {

// Neighbours in the order right, down, left, up.
constexpr int nextxy[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Flood-fill work list and the group table kept across a run that makes nothing.
CellXY fillstack[kAxis * kAxis];
int fillseen[kAxis][kAxis];
int savedgroupof[kAxis][kAxis];
int savedlayout[kAxis][kAxis];

inline bool OnSide(int x, int y, int n) { return x >= 1 && x <= n && y >= 1 && y <= n; }

// On side 9 the cell (2, 3) maps to (8, 3) by mirror and to (8, 7) by point symmetry; without
// symmetry it maps to itself.
void MirrorOf(int type, int n, int x, int y, int* mx, int* my) {
  *mx = x, *my = y;
  if (type == kBlockSymMirror) *mx = n + 1 - x;
  if (type == kBlockSymPoint) *mx = n + 1 - x, *my = n + 1 - y;
}

int AssignedCells(int n) {
  int s = 0;
  for (int b = 1; b <= n; ++b) s += blockfill[b];
  return s;
}

bool AllFull(int n) {
  for (int b = 1; b <= n; ++b)
    if (blockfill[b] != n) return false;
  return true;
}

// Cells of one placement, so that it can be taken back.
struct Step {
  // At most two cells: the chosen one and its mirror image.
  int count = 0;
  int x[2], y[2];
  int oldblock = 0;
};

void Join(Step& s, int x, int y, int b) {
  groupof[x][y] = b;
  ++blockfill[b];
  s.x[s.count] = x, s.y[s.count] = y, ++s.count;
}

// The count must go down before groupof is cleared, since groupof still names the block to take
// the cell from.
void Undo(const Step& s) {
  for (int i = 0; i < s.count; ++i) {
    --blockfill[groupof[s.x[i]][s.y[i]]];
    groupof[s.x[i]][s.y[i]] = 0;
  }
  curblock = s.oldblock;
}

// Tries to add the free cell (x, y), which touches curblock. 9 the layout is
// complete, 1 placed (go on with the next level), 0 nothing placed here,
// -1 the attempt cannot complete.
int TryPlace(int x, int y, int type, int depth) {
  const int n = NN;
  const bool odd = (n % 2) == 1;
  int b = curblock;
  if (blockfill[b] >= n) b = curblock + 1;  // the free cell starts the next block
  if (b > n) return 0;

  Step s;
  s.oldblock = curblock;
  int mx, my;
  MirrorOf(type, n, x, y, &mx, &my);
  // Also true when the cell is its own image, because the caller passes only free cells.
  const bool mirrorfree = OnSide(mx, my, n) && groupof[mx][my] == 0;

  if (type == kBlockSymNone) {
    if (blockfill[b] >= n) return 0;
    Join(s, x, y, b);
  } else if (type == kBlockSymMirror && odd) {
    // Blocks that reach the middle column are their own mirror images; they
    // come first, numbered 1..nd, the paired blocks after them.
    const int mid = n / 2 + 1;
    // sumin counts the assigned cells of the middle column, koaari tells whether block b has one
    // there, and nd counts the distinct values. While the column has free cells their 0 is counted
    // in nd as well, so nd is the number of blocks only when sumin == n; both decisions below test
    // that first.
    int sumin = 0, koaari = 0, nd = 0;
    bool seen[kValues] = {};
    for (int j = 1; j <= n; ++j) {
      const int g = groupof[mid][j];
      if (g != 0) ++sumin;
      if (g == b) koaari = 1;
      if (!seen[g]) seen[g] = true, ++nd;
    }
    TRACE_DEBUG("                     fukasa=%d (aag[i][j]=k i=%d  j=%d k=%d) sumin=%d nd=%d koaari=%d)\n", depth, x,
                y, b, sumin, nd, koaari);
    // The blocks off the middle column must form pairs, so their number n - nd has to be even.
    // With n = 9 and nd = 4, five blocks would remain and one would have no partner, so the whole
    // attempt ends.
    if (sumin == n && nd % 2 == 0) {
      TRACE_DEBUG("saikiblockpatern ana sumin==NN && nd%%2==0\n");
      return -1;
    }
    // A cell of the middle column is its own image and takes one place, not two.
    if (x == mid) {
      if (blockfill[b] >= n) return 0;
      Join(s, x, y, b);
    } else if (!mirrorfree) {
      return 0;
    } else if (sumin < n || b <= nd) {
      // A pair joins a block of the middle column while it has room for both.
      if (sumin < n && !koaari) return 0;
      if (blockfill[b] > n - 2) return 0;
      Join(s, x, y, b);
      Join(s, mx, my, b);
    } else {
      // Numbers above nd pair from both ends: with n = 9 and nd = 3, block 4 goes with 9, 5 with 8
      // and 6 with 7. For b = 7 the partner would be 6, which p <= b rejects.
      const int p = n - b + nd + 1;
      if (p <= b || p > n || blockfill[b] >= n || blockfill[p] >= n) return 0;
      Join(s, x, y, b);
      Join(s, mx, my, p);
    }
  } else {
    // Mirror on an even side, or point symmetry: block b pairs with NN+1-b;
    // on an odd side the middle block holds the centre and is its own image.
    const int self = odd ? (n + 1) / 2 : 0;
    // Only the centre cell under point symmetry on an odd side gets here; it may belong to the
    // middle block alone.
    if (mx == x && my == y) {
      if (b != self || blockfill[b] >= n) return 0;
      Join(s, x, y, b);
    } else if (!mirrorfree) {
      return 0;
    } else if (b == self) {
      if (blockfill[b] > n - 2) return 0;
      Join(s, x, y, b);
      Join(s, mx, my, b);
    } else {
      // On side 9, block 2 pairs with 8; both grow by one cell per step and so stay equally full.
      const int p = n + 1 - b;
      if (p == b || blockfill[b] >= n || blockfill[p] >= n) return 0;
      Join(s, x, y, b);
      Join(s, mx, my, p);
    }
  }
  curblock = b;

  if (AllFull(n)) return 9;
  // The free cells must stay in one piece. With 30 of 81 cells assigned, link02 has to reach the
  // other 51; if it reaches fewer, this placement cut off a pocket and is taken back, so that the
  // caller can try another cell.
  if ((type == kBlockSymNone || type == kBlockSymPoint) && odd && AssignedCells(n) + link02() != n * n) {
    Undo(s);
    TRACE_DEBUG("saikiblockpatern ana fukasa=%d (aag[i][j]=k i=%d  j=%d k=%d)\n", depth, x, y, b);
    return 0;
  }
  TRACE_DEBUG("saikiblockpatern fukasa=%d (aag[i][j]=k i=%d  j=%d k=%d)\n", depth, x, y, b);
  return 1;
}

}  // namespace

// Size of the connected free region around the last free cell found, 0 when no cell is free. The
// free cells are in one piece exactly when this equals their total number.
int link02() {
  const int n = NN;
  int sx = 0, sy = 0;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x)
      if (groupof[x][y] == 0) sx = x, sy = y;
  if (sx == 0) return 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) fillseen[x][y] = 0;
  int top = 0, count = 0;
  fillstack[top++] = {sx, sy};
  fillseen[sx][sy] = 1;
  while (top > 0) {
    const CellXY c = fillstack[--top];
    ++count;
    for (const auto& d : nextxy) {
      const int x = c.x + d[0], y = c.y + d[1];
      if (!OnSide(x, y, n) || fillseen[x][y] || groupof[x][y] != 0) continue;
      // Marked when pushed, not when popped, so no cell enters the list twice and the count stays
      // exact.
      fillseen[x][y] = 1;
      fillstack[top++] = {x, y};
    }
  }
  return count;
}

// The walk has no backtracking beyond taking back one placement, so each
// level simply hands over to the next: a loop bounded by NN*NN levels.
int saikiblockpatern(int depth, int type) {
  const int n = NN;
  for (;;) {
    ++depth;
    // The seed counts as level 1. On side 9 levels 2 to 81 allow 80 placements, just enough to
    // fill the grid one cell at a time.
    if (depth > n * n) return -1;
    // A new order for each level makes the choice among the cells that fit random.
    MakeDigitPermutation(n * n);
    int x = 0, y = 0;
    bool placed = false;
    for (int k = 1; k <= n * n && !placed; ++k) {
      // The shuffled values 1..n*n number the cells row by row: on side 9 the value 11 is cell (2,
      // 2).
      x = (ShuffledOrder[k] - 1) % n + 1;
      y = (ShuffledOrder[k] - 1) / n + 1;
      if (groupof[x][y] != 0) continue;
      for (const auto& d : nextxy) {
        const int ax = x + d[0], ay = y + d[1];
        if (!OnSide(ax, ay, n) || groupof[ax][ay] != curblock) continue;
        const int r = TryPlace(x, y, type, depth);
        if (r == 9 || r == -1) return r;
        if (r == 1) {
          placed = true;
          break;
        }
      }
    }
    if (!placed) {
      TRACE_DEBUG("saikiblockpatern fukasa=%d (aag[i][j]=k i=%d  j=%d k=%d) もうない\n", depth, x, y, curblock);
      return -1;
    }
  }
}

// Returns 9 with a full layout in groupof, or -1 with groupof left partly filled, so a caller that
// needs the old groups must save them first.
int BlockLayoutAttempt(int type) {
  const int n = NN;
  if (n < 1 || n > kBlockMaxSide) return -1;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) groupof[x][y] = 0;
  for (int b = 0; b <= n; ++b) blockfill[b] = 0;
  curblock = 1;
  auto seed = [](int x, int y, int b) {
    groupof[x][y] = b;
    ++blockfill[b];
  };
  if (type == kBlockSymMirror && n % 2 == 1) {
    seed(n / 2 + 1, 1, 1);
  } else {
    seed(1, 1, 1);
    // The partner of block 1 is block n. On side 1 both seeds would fall on the same cell and
    // count it twice, hence the n > 1 tests.
    if (type == kBlockSymMirror && n > 1) seed(n, 1, n);
    if (type == kBlockSymPoint && n > 1) seed(n, n, n);
  }
  return saikiblockpatern(1, type);
}

// Counts the cells from groupof instead of relying on blockfill, so it also holds for a table
// filled in another way.
bool BlockLayoutIsSound(int type) {
  const int n = NN;
  if (n < 1 || n > kBlockMaxSide) return false;
  int count[kValues] = {};
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      const int g = groupof[x][y];
      if (g < 1 || g > n) return false;
      ++count[g];
    }
  for (int b = 1; b <= n; ++b)
    if (count[b] != n) return false;

  // Each block in one piece.
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) fillseen[x][y] = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      if (fillseen[x][y]) continue;
      const int g = groupof[x][y];
      int top = 0, reached = 0;
      fillstack[top++] = {x, y};
      fillseen[x][y] = 1;
      while (top > 0) {
        const CellXY c = fillstack[--top];
        ++reached;
        for (const auto& d : nextxy) {
          const int ax = c.x + d[0], ay = c.y + d[1];
          if (!OnSide(ax, ay, n) || fillseen[ax][ay] || groupof[ax][ay] != g) continue;
          fillseen[ax][ay] = 1;
          fillstack[top++] = {ax, ay};
        }
      }
      if (reached != n) return false;
    }

  // The mirror of a block is one whole block.
  if (type == kBlockSymMirror || type == kBlockSymPoint) {
    int image[kValues] = {};
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        int mx, my;
        MirrorOf(type, n, x, y, &mx, &my);
        const int g = groupof[x][y], h = groupof[mx][my];
        if (image[g] == 0) image[g] = h;
        // It is enough that all cells of g land in one block h: both have n cells, so the image
        // covers h completely.
        if (image[g] != h) return false;
      }
  }
  return true;
}

// Expects a full layout in groupof. groupc = 1 makes the writer add the two wall grids after the
// cells, and the block numbers serve as cell values, which stay within the writer's range of 0..n.
void PutBlockLayoutOnBoard() {
  const int n = NN;
  // The board is no longer the loaded problem: its progress must not be saved over.
  boardproblem = 0;
  vflags = VariantFlags{};
  vflags.groupc = 1;
  NX = NY = n;
  bkn = 0;
  SetBoxGeometry();
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) {
      // The whole table is cleared, not just n x n, so nothing of a larger earlier board remains
      // outside the new one.
      sban[x][y] = aa2[x][y] = 0;
      markx[x][y] = marky[x][y] = 0;
      cageclue[x][y] = 0;
      opstr[x][y].clear();
    }
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      sban[x][y] = aa2[x][y] = groupof[x][y];
      // A wall stands where two neighbours belong to different blocks; the outer edge gets none.
      if (x < n) WallRight(x, y) = groupof[x][y] != groupof[x + 1][y] ? 1 : 0;
      if (y < n) WallBelow(x, y) = groupof[x][y] != groupof[x][y + 1] ? 1 : 0;
    }
}

const char* BlockSymmetryName(int type) {
  switch (type) {
    case kBlockSymMirror: return "左右対称";
    case kBlockSymPoint: return "斜め対称";
    default: return "ﾗﾝﾀﾞﾑ";
  }
}

std::string BlockLayoutFileName(int type, int nn) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "MyBlockPtrn%s_%dx%d.dat", BlockSymmetryName(type), nn, nn);
  return buf;
}

int BlockAttemptLimit(int type, int nn) { return (type == kBlockSymMirror && nn % 2 == 1) ? 1000000 : 100000; }

// Stops at maxLayouts, at maxAttempts, or at the first file that cannot be opened or written.
// Layouts already appended stay in the file, and records are numbered from 1 in each run.
BlockRunResult MakeBlockLayouts(int type, int maxLayouts, int maxAttempts, const std::string& path) {
  BlockRunResult r;
  const int n = NN;
  if (n < 1 || n > kBlockMaxSide || type < kBlockSymNone || type > kBlockSymPoint) return r;
  std::memcpy(savedgroupof, groupof, sizeof groupof);
  bool onboard = false;
  while (r.made < maxLayouts && r.attempts < maxAttempts) {
    ++r.attempts;
    if (BlockLayoutAttempt(type) != 9 || !BlockLayoutIsSound(type)) continue;
    PutBlockLayoutOnBoard();
    // Later attempts overwrite groupof, so the layout now on the board is kept for the end of the
    // run.
    std::memcpy(savedlayout, groupof, sizeof groupof);
    onboard = true;
    std::FILE* f = safefile::OpenForAppend(path);
    if (!f) {
      ui::MessageBox(std::string(kMsgCannotOpen) + path);
      r.stopped = true;
      break;
    }
    const int written = WriteProblemRecord(f, r.made + 1);
    // Buffered output may fail only on closing, so a layout counts as made only after a successful
    // close.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
      r.stopped = true;
      break;
    }
    ++r.made;
  }
  if (onboard) {
    // The board's groups from its walls, for drawing and solving.
    std::memcpy(groupof, savedlayout, sizeof groupof);
    groupchk();
  } else {
    // No layout reached the board, so it still shows the earlier problem and needs its groups
    // back.
    std::memcpy(groupof, savedgroupof, sizeof groupof);
  }
  return r;
}

void OnMakeSymmetricBlocks() {
  const ui::Answer a = ui::MessageBox(kMsgBlockQuestion, "", ui::Buttons::YesNoCancel);
  // Cancel does not abort: every answer other than Yes and No makes layouts without symmetry.
  const int type = a == ui::Answer::Yes ? kBlockSymPoint : a == ui::Answer::No ? kBlockSymMirror : kBlockSymNone;
  viewhooks::CloseAnswerWindow();
  const BlockRunResult r = MakeBlockLayouts(type, 100, BlockAttemptLimit(type, NN), BlockLayoutFileName(type, NN));
  char buf[64];
  std::snprintf(buf, sizeof buf, kMsgBlockDone, r.made);
  ui::MessageBox(buf);
  viewhooks::Invalidate();
}

// Leaves groupof as it is; BlockLayoutAttempt sets up all three before growing a layout.
void ResetBlocks() {
  curblock = 0;
  std::memset(blockfill, 0, sizeof blockfill);
}
