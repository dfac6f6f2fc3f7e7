/*
 * Cuts the givens of one block of a compound board down to a puzzle, working in place on sban and
 * its copy aa2. The entry points empty cells in mirrored groups or by a layout, solve after each
 * change, and go on only from states where kaiumu is 1. The block, kasanari, monptnw, filledgrid,
 * the block origins and NN, NX and NY must be set before the call. On success Finish copies the
 * result to hardban before anything is put back, because PutBack restores sban from there. They
 * return 1 for a unique puzzle and 0 when none was reached.
 */
#include "generator/compound_reduce.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/compound_builder.h"
#include "generator/gentables.h"
#include "generator/patterns.h"
#include "generator/progress_line.h"
#include "generator/symmetric.h"
#include "platform/trace.h"

// Each entry point clears this first, so it describes the latest call only.
BlockReduceInfo lastblockreduce;

namespace {

// One removal trial: up to four cells and the values taken from them.
struct Orbit {
  int n = 0;
  // v stays 0 for a slot from which nothing was taken; Undo and PutBack skip such slots.
  int x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0};
};

// Givens at entry to OnMonsakufuku; each try of mode 9 starts again from them.
int savedban[kAxis][kAxis];
int order[kAxis * kAxis + 1];

// Mirrors are computed from NX and NY but the block is NN x NN, so mirrored coordinates go through
// this test before they index a table.
bool InBlock(int x, int y) { return x >= 1 && x <= NN && y >= 1 && y <= NN; }

// The verdict is left in kaiumu and the solved values in aa, so both must be read before the next
// solve.
void SolveBlock(int level) {
  SolveInBatch(level);
  ++lastblockreduce.solves;
}

bool Unique() { return kaiumu == 1; }

// Clears inherited cells too and remembers no value; a step that must be reversible uses Remove
// and Undo instead.
void Empty(int x, int y) {
  if (!InBlock(x, y)) return;
  sban[x][y] = aa2[x][y] = 0;
}

// The cell and its left-right, top-bottom and 180-degree mirrors.
Orbit MirrorOrbit(int x, int y, bool fourWay) {
  // On a 9 x 9 board (2,3) gives (8,3), (2,7) and (8,7). A cell on a middle line repeats: (5,3) is
  // its own left-right mirror.
  Orbit o;
  auto add = [&](int a, int b) {
    o.x[o.n] = a;
    o.y[o.n] = b;
    ++o.n;
  };
  // The cell itself must stay in slot 0, since OnMonsakufukuA walks the mirrors from slot 1.
  add(x, y);
  add(NX - x + 1, y);
  if (fourWay) {
    add(x, NY - y + 1);
    add(NX - x + 1, NY - y + 1);
  }
  return o;
}

// Empties the orbit's givens that are not inherited; the number emptied.
int Remove(Orbit* o) {
  int n = 0;
  for (int c = 0; c < o->n; ++c) {
    const int x = o->x[c], y = o->y[c];
    o->v[c] = 0;
    // A repeated cell is already 0 on its second visit, so its value sits in one slot and is
    // counted once.
    if (!InBlock(x, y) || sban[x][y] <= 0 || kasanari[x][y] != 0) continue;
    o->v[c] = sban[x][y];
    sban[x][y] = aa2[x][y] = 0;
    ++n;
  }
  return n;
}

// Needs the orbit as Remove left it; inherited cells and cells that were already empty have v = 0
// and are not touched.
void Undo(const Orbit& o) {
  for (int c = 0; c < o.n; ++c)
    if (o.v[c] > 0) sban[o.x[c]][o.y[c]] = aa2[o.x[c]][o.y[c]] = o.v[c];
}

// Lets a caller pass over a whole orbit; Remove would spare just the inherited cells and take
// their mirrors.
bool HasInherited(const Orbit& o) {
  for (int c = 0; c < o.n; ++c)
    if (InBlock(o.x[c], o.y[c]) && kasanari[o.x[c]][o.y[c]] != 0) return true;
  return false;
}

void LogGrid(const int (&g)[kAxis][kAxis], bool debug) {
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (debug) TRACE_DEBUG(x < NN ? "%2d " : "%2d\n", g[x][y]);
      else TRACE_GEN(x < NN ? "%2d " : "%2d\n", g[x][y]);
    }
}

void LogSolved(bool debug) {
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (debug) TRACE_DEBUG(x < NN ? "%2d " : "%2d\n", aa[x][y][0]);
      else TRACE_GEN(x < NN ? "%2d " : "%2d\n", aa[x][y][0]);
    }
}

void LogThree(const char* name, int block) {
  TRACE_GEN("  ■■%s pDoc->sban[ii][jj]  ﾌﾞﾛｯｸNO.=%d　■■\n", name, block);
  LogGrid(sban, false);
  TRACE_GEN("  ■■%s monptnw[ii][jj]  ﾌﾞﾛｯｸNO.=%d　■■\n", name, block);
  LogGrid(monptnw, false);
  TRACE_GEN("  ■■%s kasanari[ii][jj]  ﾌﾞﾛｯｸNO.=%d　■■\n", name, block);
  LogGrid(kasanari, false);
}

// The reduced block: hardban and the values of its givens.
void Finish() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      hardban[x][y] = sban[x][y];
      aa2[x][y] = sban[x][y] > 0 ? sban[x][y] : 0;
    }
}

// The block is written as the single grid it is, whatever the board's flags.
void WriteBoard(std::FILE* stream) { AppendGridRecord(stream, mondain); }

// Kept orbits return at random until the counted cells reach their number;
// the medium and easy boards are written on the way. The block keeps its
// hard board.
void PutBack(const std::vector<Orbit>& kept, bool fourWay) {
  const int R = static_cast<int>(kept.size());
  // With nothing kept there is no orbit to draw, and no medium or easy board is written.
  if (R <= 0) return;
  bool middle = false, easy = false;
  for (int c = 0, step = 1; c < R; ++step) {
    // Draws are with replacement: an orbit drawn again changes nothing but still advances c.
    const Orbit& o = kept[static_cast<size_t>(std::rand() % R)];
    // Only sban gets the values; aa2 keeps the hard board's givens.
    for (int k = 0; k < o.n; ++k)
      if (o.v[k] > 0) sban[o.x[k]][o.y[k]] = o.v[k];
    c += fourWay ? 4 : 2;
    lastblockreduce.putbacks = step;
    // With 20 kept four-way orbits c runs 4, 8, 12, 16, 20: the medium board is written at step 3
    // (12 >= 10), the easy one at step 4 (16 >= 15). A very small R can write both at the same
    // step.
    if (!middle && c >= R / 2) {
      middle = true;
      lastblockreduce.middleAt = step;
      WriteBoard(devstreams::middle);
    }
    if (!easy && c >= 3 * R / 4) {
      easy = true;
      lastblockreduce.easyAt = step;
      WriteBoard(devstreams::easy);
    }
  }
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) sban[x][y] = hardban[x][y];
}

// Draws the removal order of n representatives.
void DrawOrder(int n) {
  if (n > kAxis * kAxis) n = kAxis * kAxis;
  MakeDigitPermutation(n);
  // Copied so that the running loop keeps its order even if ShuffledOrder is drawn again.
  for (int k = 1; k <= n; ++k) order[k] = ShuffledOrder[k];
}

// Layout code of mode 9: whether cell (x, y) keeps its given under try t.
// False in *ok when the layout named does not exist.
bool KeepsGiven(int code, int t, int block, int x, int y, bool* ok) {
  auto layout = [&](int L) {
    // A failure only ever sets *ok to false, so the caller sets it to true once per try and tests
    // it after the whole block.
    if (L < 1 || L > genptnn || L > kMaxLayouts || x >= kLayoutAxis || y >= kLayoutAxis) {
      *ok = false;
      return false;
    }
    return genptn[L][x][y] != 0;
  };
  // Negative codes keep every given, 90 to 92 keep one or both diagonals, 0 takes the layout
  // numbered like the try, 99 one layout for all blocks. Any other code looks up the block's own
  // parameter: code 5 with block 3 uses layout ptnparam[3].
  if (code < 0) return true;
  if (code == 90) return x == y;
  if (code == 91) return x + y == NN + 1;
  if (code == 92) return x == y || x + y == NN + 1;
  if (code == 0) return layout(t);
  if (code == 99) return layout(ptnparam[2]);
  return layout(block >= 0 && block < kPatternParams ? ptnparam[block] : 0);
}

bool MarkBlock() {
  const VariantFlags& f = vflags;
  return f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1;
}

// Corner box of corner c (0 upper left, 1 upper right, 2 lower left, 3 lower right).
void CornerBox(int c, int* x0, int* y0) {
  *x0 = (c % 2 == 0) ? 1 : NN - 2;
  *y0 = (c < 2) ? 1 : NN - 2;
}

bool InCornerBoxes(int x, int y) {
  const bool xc = x <= 3 || x >= NN - 2, yc = y <= 3 || y >= NN - 2;
  return xc && yc;
}

// Empties the upper-left box's cells, with their mirrors, where any of the
// four is inherited without an earlier given.
void ShapeCorners() {
  // Walking one box is enough, as the mirrors reach the other three. Inherited cells are emptied
  // as well, so RestoreInherited has to follow.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) {
      Orbit o = MirrorOrbit(x, y, true);
      bool shaped = false;
      for (int c = 0; c < o.n; ++c)
        if (InBlock(o.x[c], o.y[c]) && monptnw[o.x[c]][o.y[c]] == 0 && kasanari[o.x[c]][o.y[c]] == 1) shaped = true;
      if (shaped)
        for (int c = 0; c < o.n; ++c) Empty(o.x[c], o.y[c]);
    }
}

// The inherited cells become givens again (their whole-board solution).
void RestoreInherited() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      // Block cell (1,1) lies on the block's origin: with origin (7,7), cell (3,2) is board cell
      // (9,8). Board cells without a value leave the block cell as it is.
      const int X = bkx0[bnT] + x - 1, Y = bky0[bnT] + y - 1;
      if (X < 1 || X >= kAxis || Y < 1 || Y >= kAxis) continue;
      if (aakai[X][Y] > 0) sban[x][y] = aa2[x][y] = aakai[X][Y];
    }
}

}  // namespace

// Mode 2 removes left-right pairs, mode 4 four-way groups, mode 9 keeps the cells of a layout;
// other values work as 4. Only mode 9 can return 0, and sban may then hold its last try instead of
// the givens at entry.
int OnMonsakufuku(int mode, int block) {
  lastblockreduce = BlockReduceInfo{};
  if (mode != 2 && mode != 4 && mode != 9) mode = 4;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) savedban[x][y] = sban[x][y];

  std::vector<Orbit> kept;
  if (mode == 9) {
    const int code = ptnparam[1];
    // Code 0 tries the layouts in turn and stops at the first unique one; other codes name a fixed
    // choice, so one try is enough.
    const int tries = code == 0 ? genptnn : 1;
    if (tries < 1) return 0;
    const int level = (MarkBlock() || NN > 9) ? 1 : 2;
    bool found = false;
    for (int t = 1; t <= tries && !found; ++t) {
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) sban[x][y] = aa2[x][y] = savedban[x][y];
      ShowProgressLine(t, block, 1, "OnMonsakufuku");
      bool ok = true;
      // Inherited cells stay whatever the layout says.
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y)
          if (kasanari[x][y] == 0 && !KeepsGiven(code, t, block, x, y, &ok)) Empty(x, y);
      if (!ok) continue;
      SolveBlock(level);
      if (Unique()) {
        found = true;
        lastblockreduce.layout = t;
      }
    }
    if (!found) return 0;
  } else {
    const bool fourWay = mode == 4;
    // One representative per orbit: a 9 x 9 block needs 5 x 5 = 25 four-way, or 5 x 9 = 45 for
    // pairs.
    const int cw = (NX + 1) / 2, rh = fourWay ? (NY + 1) / 2 : NY;
    const int n = cw * rh;
    DrawOrder(n);
    for (int i = 1; i <= n; ++i) {
      const int v = order[i];
      // Number 12 with cw = 5 becomes column 11 % 5 + 1 = 2, row 11 / 5 + 1 = 3.
      Orbit o = MirrorOrbit((v - 1) % cw + 1, (v - 1) / cw + 1, fourWay);
      Remove(&o);
      LogThree("OnMonsakufuku", block);
      SolveBlock(2);
      // Removals add up: each trial starts from the givens the earlier ones left. An orbit that
      // lost nothing is recorded as kept too.
      if (Unique()) {
        kept.push_back(o);
        ++lastblockreduce.kept;
      } else {
        Undo(o);
      }
    }
  }

  Finish();
  // When fukublockc is 1 no record is written and no orbit returns; the result is just left in the
  // tables.
  if (fukublockc != 1) {
    WriteBoard(devstreams::hard);
    if (mode != 9) PutBack(kept, mode == 4);
  }
  return 1;
}

int OnMonsakufukuA(int block) {
  lastblockreduce = BlockReduceInfo{};
  // The 5 x 5 window of each corner holding most inherited cells.
  int cormax = 0, best = -1;
  for (int c = 0; c < 4; ++c) {
    const int x0 = (c % 2 == 0) ? 1 : NN - 4, y0 = (c < 2) ? 1 : NN - 4;
    int n = 0;
    for (int x = x0; x < x0 + 5; ++x)
      for (int y = y0; y < y0 + 5; ++y)
        if (InBlock(x, y) && kasanari[x][y] > 0) ++n;
    // The strict comparison gives a tie to the lower corner number, and best = -1 lets corner 0
    // win when no cell is inherited.
    if (n > best) best = n, cormax = c;
  }
  lastblockreduce.cormax = cormax;
  TRACE_DEBUG("■既知の数値が多い隅(0~3) cormax=%d\n", cormax);

  int bx0, by0;
  CornerBox(cormax, &bx0, &by0);
  auto inCornerBox = [&](int x, int y) { return x >= bx0 && x < bx0 + 3 && y >= by0 && y < by0 + 3; };
  // The corner test: the chosen box and its mirrors emptied.
  for (int x = bx0; x < bx0 + 3; ++x)
    for (int y = by0; y < by0 + 3; ++y) {
      // Only monptnw protects a cell in this step; an inherited cell without an entry there is
      // emptied too.
      if (!InBlock(x, y) || monptnw[x][y] >= 1) continue;
      Orbit o = MirrorOrbit(x, y, true);
      Empty(x, y);
      for (int c = 1; c < o.n; ++c) {
        const int mx = o.x[c], my = o.y[c];
        if (InBlock(mx, my) && sban[mx][my] > 0 && monptnw[mx][my] < 1) Empty(mx, my);
      }
    }
  TRACE_DEBUG(" \n** aa[i][j][0] ** 隅だけ mondai\n");
  LogGrid(sban, true);
  SolveBlock(3);
  TRACE_DEBUG(" \n** aa[i][j][0] ** 隅だけ kai  kaiumu=%d\n", kaiumu);
  LogSolved(true);
  if (!Unique()) {
    TRACE_DEBUG("■■隅だけで正解 無し■■ Mondai No.=%d  Block No.=%d\n", mondain, block);
    TRACE_GEN("■■隅だけで正解 無し■■ Mondai No.=%d  Block No.=%d bekaix=%d bekaiy=%d\n", mondain, block, bekaix,
              bekaiy);
    // The cell where a second solution differs, when it is a mirror of an
    // emptied corner cell, gets its value back with its mirrors.
    bool mirrorOfCorner = false;
    // Without a reported cell there is nothing to repair, and the call ends with 0.
    if (bekaix > 0 && bekaiy > 0)
      for (int x = bx0; x < bx0 + 3 && !mirrorOfCorner; ++x)
        for (int y = by0; y < by0 + 3 && !mirrorOfCorner; ++y) {
          if (!InBlock(x, y) || monptnw[x][y] >= 1) continue;
          Orbit o = MirrorOrbit(x, y, true);
          for (int c = 0; c < o.n; ++c)
            if (o.x[c] == bekaix && o.y[c] == bekaiy) mirrorOfCorner = true;
        }
    if (!mirrorOfCorner) return 0;
    Orbit o = MirrorOrbit(bekaix, bekaiy, true);
    // The values come from filledgrid because Empty kept none. This repair is made once; a second
    // failure ends the call.
    for (int c = 0; c < o.n; ++c)
      if (InBlock(o.x[c], o.y[c])) sban[o.x[c]][o.y[c]] = aa2[o.x[c]][o.y[c]] = filledgrid[o.x[c]][o.y[c]];
    TRACE_DEBUG(" \n** aa[i][j][0] ** 隅だけ2度目 mondai \n");
    LogGrid(sban, true);
    SolveBlock(3);
    TRACE_GEN(" \n■■ aa[i][j][0] ** 隅だけ2度目 kai  kaiumu=%d\n", kaiumu);
    TRACE_DEBUG(" \n** aa[i][j][0] ** 隅だけ2度目 kai  kaiumu=%d\n", kaiumu);
    LogSolved(true);
    if (!Unique()) return 0;
  }

  // Four-way removal over the chosen window.
  const int h = NX / 2 + 1;
  const int x0 = (cormax % 2 == 0) ? 1 : NN - 4, y0 = (cormax < 2) ? 1 : NN - 4;
  std::vector<Orbit> kept;
  DrawOrder(h * h);
  for (int k = 1; k <= h * h; ++k) {
    const int v = order[k];
    // For NX = 9 the window is 5 x 5: v = 7 is one column right and one row down from its
    // upper-left cell.
    const int x = x0 + (v - 1) % h, y = y0 + (v - 1) / h;
    const int pas = inCornerBox(x, y) ? 1 : 0;
    TRACE_DEBUG("■OnMonsakufukuA k=%d i=%d j=%d pas=%d cormax=%d\n", k, x, y, pas, cormax);
    TRACE_GEN("■OnMonsakufukuA k=%d i=%d j=%d pas=%d cormax=%d\n", k, x, y, pas, cormax);
    // The corner box was settled by the corner test, so its cells are not drawn as representatives
    // again.
    if (pas || !InBlock(x, y)) continue;
    Orbit o = MirrorOrbit(x, y, true);
    Remove(&o);
    SolveBlock(3);
    if (Unique()) {
      kept.push_back(o);
      ++lastblockreduce.kept;
    } else {
      Undo(o);
    }
  }
  Finish();
  WriteBoard(devstreams::hard);
  PutBack(kept, true);
  return 1;
}

int OnMonsakufuku1(int block) {
  lastblockreduce = BlockReduceInfo{};
  ShapeCorners();
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      // Picks inherited cells outside the corner boxes that have no earlier given.
      if (InCornerBoxes(x, y) || monptnw[x][y] != 0 || kasanari[x][y] != 1) continue;
      Empty(x, y);
      // Only one mirror is cleared: on a 9 x 9 block (5,2) clears (5,8), while (2,5) clears (8,5).
      if (x >= 4 && x <= NN - 3) Empty(x, NY - y + 1);
      else Empty(NX - x + 1, y);
    }
  // Brings back the inherited cells just emptied, so the lasting effect is on their mirrors.
  RestoreInherited();
  LogThree("OnMonsakufuku1", block);
  SolveBlock(3);
  if (!Unique()) {
    TRACE_GEN("\n  ■■OnMonsakufuku1ｴﾗｰ  ﾌﾞﾛｯｸNO.=%d　■■\n", block);
    return 0;
  }
  const int h = NX / 2 + 1;
  DrawOrder(h * h);
  for (int k = 1; k <= h * h; ++k) {
    const int v = order[k];
    Orbit o = MirrorOrbit((v - 1) % h + 1, (v - 1) / h + 1, true);
    // Skipping the whole orbit avoids emptying the mirrors of a cell that has to stay.
    if (HasInherited(o)) continue;
    Remove(&o);
    SolveBlock(1);
    if (Unique()) ++lastblockreduce.kept;
    else Undo(o);
  }
  Finish();
  WriteBoard(devstreams::hard);
  return 1;
}

int OnMonsakufuku1s(int block) {
  lastblockreduce = BlockReduceInfo{};
  const int p = mondain;
  // A problem number out of range gives width 0, so x <= w fails for every cell and the collection
  // is not read.
  const int w = p >= 1 && p <= MONDAINZ ? coll.monw[p] : 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (InCornerBoxes(x, y) || kasanari[x][y] != 0) continue;
      // The stored grid runs row by row from 0: with w = 9, cell (3,2) is index 11.
      const int at = (y - 1) * w + (x - 1);
      const bool given = x <= w && at >= 0 && at < kMonCells && coll.monban[p][at] > 0;
      if (!given) Empty(x, y);
    }
  ShapeCorners();
  RestoreInherited();
  LogThree("OnMonsakufuku1s", block);
  // No removal search follows here: this one solve decides whether the shaped block is accepted.
  SolveBlock(3);
  if (!Unique()) {
    TRACE_GEN("\n  ■■OnMonsakufuku1ｴﾗｰ  ﾌﾞﾛｯｸNO.=%d　■■\n", block);
    return 0;
  }
  Finish();
  WriteBoard(devstreams::hard);
  return 1;
}
