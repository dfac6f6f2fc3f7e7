/*
 * Places the blocks of a pattern one after another on a shared board, where aakai collects the
 * answers and wholegivens the givens, both -1 where no block has been placed yet. A block reads
 * its shared cells from those two arrays, works in its own 1..NN coordinates on the global tables
 * aa2, sban, aa and monptnw, and is copied back once the reducer accepts it. SetBlockGeometry has
 * to run before work on a block, because NN, NX, NY and the box sizes are globals that the helpers
 * here read. Failures are handled at two levels: a refill restores the block's snapshot, while a
 * new attempt starts again at block 1. The record is written after the last block, when the
 * globals have been switched from block size to whole-board size.
 */
#include "generator/compound_builder.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/cages.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/reader.h"
#include "files/writer.h"
#include "generator/compound_pattern.h"
#include "generator/compound_reduce.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/patterns.h"
#include "generator/patterns_gen.h"
#include "generator/progress_line.h"
#include "generator/reducers.h"
#include "generator/symmetric.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/trace.h"

int kasanari[kAxis][kAxis];
int monptnw[kAxis][kAxis];
int filledgrid[kAxis][kAxis];
CompoundRunInfo lastcompound;

namespace {

constexpr const char* kMsgColourCount = "fukugo01()エラー（カラー数独のカラーﾏｽ数が９でない）";
constexpr const char* kMsgNoWallLayout = "条件にあう変形ﾌﾞﾛｯｸﾊﾟﾀｰﾝがない";
constexpr const char* kMsgEvenCount = "偶数奇数ﾌﾞﾛｯｸ ｴﾗｰ";
constexpr int kMaxDiagonalNumber = 20;

// Whole-board givens of the problem being built: -1 outside every accepted
// block, else the given (or 0) the first block covering the cell left.
int wholegivens[kAxis][kAxis];
// Problem j's givens and answer in block coordinates.
int firstgivens[kAxis][kAxis];
int firstanswer[kAxis][kAxis];
// The block's solution while the reducer works.
int solution[kAxis][kAxis];
// Wall layouts taken by irregular blocks in this attempt.
int wallused[kMaxWallLayouts + 1];

// The block as it stood before its first fill.
struct Snapshot {
  int aa2v[kAxis][kAxis];
  int sbanv[kAxis][kAxis];
  int cube[kAxis][kAxis][kSlots];
  int ptnw[kAxis][kAxis];
};
Snapshot snap;

// Runs after the inherited values are in and the candidates are pruned, so a retry need not repeat
// that work. The cube is copied from slot 0, the cell's value, up to slot NN.
void TakeSnapshot() {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      snap.aa2v[x][y] = aa2[x][y];
      snap.sbanv[x][y] = sban[x][y];
      for (int k = 0; k <= NN; ++k) snap.cube[x][y][k] = aa[x][y][k];
      snap.ptnw[x][y] = monptnw[x][y];
    }
}

// With valuesOnly just aa2 goes back, which suits a failed fill: the builder overwrites sban, slot
// 0 of the cube and monptnw only after a fill has succeeded. Once that has happened, the full
// restore is needed before the next fill.
void RestoreSnapshot(bool valuesOnly) {
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      aa2[x][y] = snap.aa2v[x][y];
      if (valuesOnly) continue;
      sban[x][y] = snap.sbanv[x][y];
      for (int k = 0; k <= NN; ++k) aa[x][y][k] = snap.cube[x][y][k];
      monptnw[x][y] = snap.ptnw[x][y];
    }
}

void LogGrid(const int (&g)[kAxis][kAxis], bool toDebug, bool toGen) {
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (toDebug) TRACE_DEBUG(x < NN ? "%2d " : "%2d\n", g[x][y]);
      if (toGen) TRACE_GEN(x < NN ? "%2d " : "%2d\n", g[x][y]);
    }
}

// Block coordinates are 1-based and bkx0 is the board column of the block's first cell, hence the
// -1: with bkx0 = 7, x = 1 gives 7 and x = 9 gives 15.
int Wx(int m, int x) { return bkx0[m] + x - 1; }
int Wy(int m, int y) { return bky0[m] + y - 1; }

// Makes block m's side the current side and looks up its box shape. Side 6 gives boxes 3 wide and
// 2 high, so 2 boxes across and 3 down.
void SetBlockGeometry(int m) {
  NN = NX = NY = bksize[m];
  struct Shape {
    int n, w, h;
  };
  static const Shape shapes[] = {{4, 2, 2}, {6, 3, 2}, {8, 4, 2}, {9, 3, 3}, {12, 4, 3}, {15, 5, 3}, {16, 4, 4}, {25, 5, 5}};
  for (const Shape& s : shapes)
    if (s.n == NN) {
      boxw = s.w, boxh = s.h;
      boxnx = NN / boxw, boxny = NN / boxh;
      paletten = NN;
    }
}

// True for the rules whose blocks are stored as a lattice and written as a mark compound. Boxed
// inequality (fudoc 2) and joint blocks do not count here, although DeriveBlockClues draws marks
// for them too.
bool MarkFlags() {
  const VariantFlags& f = vflags;
  return f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1;
}

// The first wall layout free in this attempt whose corners are closed
// wherever another block overlaps a corner of block m; 0 when none fits.
int ChooseWallLayout(int m) {
  // First fit in list order. The caller marks the layout it takes in wallused, so the blocks
  // placed through this search within one attempt get different layouts.
  for (int L = 1; L <= henptnn; ++L) {
    if (wallused[L]) continue;
    bool fits = true;
    for (int k = 1; k <= 4; ++k)
      if (blockcorner[m][k] == 1 && henptncorner[L][k] != 1) fits = false;
    if (fits) return L;
  }
  return 0;
}

// The rules of variety block m; false (message shown) when its colours or
// its wall layout cannot be had.
bool SetBlockRules(int m, bool first) {
  VariantFlags& f = vflags;
  // The flags are global and still hold the previous block's rule, so all of them are cleared
  // before the one for this type is set. A plain 6 x 6 block leaves them all at 0.
  f.taikakuc = f.guusuc = f.karac = f.renzokuc = f.fudoc = f.renfudoc = f.groupc = f.jointc = 0;
  switch (bktype[m]) {
    case kSubGridDiagonal: f.taikakuc = 1; break;
    case kSubGridEven: f.guusuc = 1; break;
    case kSubGridColour: {
      f.karac = 1;
      if (first) saku4param = 1;
      // A map number outside 1..kMaxColourMaps becomes 0, which reads as no colour in all cells.
      // The maps are read for coordinates up to 9, and cells beyond that get 0.
      int no = colmapno[m];
      if (no < 1 || no > kMaxColourMaps) no = 0;
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) {
          kara[x][y] = (no && x <= 9 && y <= 9) ? colmap[no][x][y] : 0;
          karab[Wx(m, x)][Wy(m, y)] = kara[x][y];
        }
      if (ListColourCells() == 0) {
        ui::MessageBox(kMsgColourCount);
        return false;
      }
      // Slots 0 and 1 of an entry are the cell in block coordinates; slots 2 and 3 receive the
      // same cell in board coordinates.
      for (int c = 1; c <= karan && c < kMaxColours; ++c)
        for (int e = 1; e <= 9; ++e) {
          karalist[c][e][2] = Wx(m, karalist[c][e][0]);
          karalist[c][e][3] = Wy(m, karalist[c][e][1]);
        }
      break;
    }
    case kSubGridConsecutive: f.renzokuc = 1; break;
    case kSubGridInequality: f.fudoc = 1; break;
    case kSubGridConsIneq: f.renfudoc = 1; break;
    case kSubGridIrregular: {
      f.groupc = 1;
      int L = 0;
      if (first) {
        L = henptnn >= 1 ? 1 : 0;
      } else {
        L = ChooseWallLayout(m);
        if (L) wallused[L] = 1;
      }
      if (L == 0) {
        ui::MessageBox(kMsgNoWallLayout);
        return false;
      }
      // Walls of the previous block must not remain, so index 0 is cleared as well. The outer
      // walls at index 0 set next survive the layout copy, which starts at 1.
      for (int x = 0; x <= NN; ++x)
        for (int y = 0; y <= NN; ++y) markx[x][y] = marky[x][y] = 0;
      for (int i = 1; i <= NN; ++i) {
        markx[0][i] = markx[NN][i] = 1;
        marky[i][0] = marky[i][NN] = 1;
      }
      for (int x = 1; x <= NN && x <= 9; ++x)
        for (int y = 1; y <= NN && y <= 9; ++y) {
          marky[x][y] = fmarka[Wx(m, x)][Wy(m, y)] = henptn[L][0][x][y];
          markx[x][y] = fmarkb[Wx(m, x)][Wy(m, y)] = henptn[L][1][x][y];
        }
      // Called after the walls are complete, since markx and marky are its input for this block.
      groupchk();
      break;
    }
    case kSubGridInequalityBoxed: f.fudoc = 2; break;
    case kSubGridJoint: f.jointc = 1; break;
    default: break;  // kPatternKindSix: rows, columns and boxes
  }
  return true;
}

// Marks drawn from the block's solution in aa2, in block coordinates and
// copied to the whole board at the block's position.
void DeriveBlockClues(int m) {
  // Needs a completely filled aa2. The loops stop at NN - 1 in the direction of the neighbour,
  // because the last column has no right neighbour and the last row none below.
  const VariantFlags& f = vflags;
  // Adjacent means a difference of exactly 1: 4 and 5 qualify, 4 and 6 do not.
  auto adjacent = [](int a, int b) { return a - b == 1 || b - a == 1; };
  // The first argument is the left or upper cell, so 3 beside 7 gives marklt. Neighbours in a row
  // or column of a solution differ, so equality needs no case of its own.
  auto ineq = [](int a, int b) { return a < b ? marklt : markgt; };
  if (f.renzokuc == 1 || f.jointc == 1) {
    const int code = f.renzokuc == 1 ? markcons : 1;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) MarkRight(x, y) = adjacent(aa2[x][y], aa2[x + 1][y]) ? code : 0;
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) MarkBelow(x, y) = adjacent(aa2[x][y], aa2[x][y + 1]) ? code : 0;
  }
  if (f.fudoc >= 1) {
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) MarkRight(x, y) = markyfull[x][y] = ineq(aa2[x][y], aa2[x + 1][y]);
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) MarkBelow(x, y) = markxfull[x][y] = ineq(aa2[x][y], aa2[x][y + 1]);
    // The full tables already hold the sign of each neighbouring pair at this point; thinning
    // comes last so that it starts from a complete set of marks.
    if (f.fudoc == 2) ThinBetweenMarks();
  }
  if (f.renfudoc == 1) {
    // The main diagonal splits the block into a consecutive half and an inequality half, and odd
    // and even blocks swap the halves. In block 1 the pair (5,2)-(6,2) has x >= y and is tested
    // for consecutive values, while (2,5)-(3,5) gets an inequality sign. The comparisons differ
    // between right and below so that both cells of a pair lie in the same half, diagonal
    // included.
    const bool odd = m % 2 != 0;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x < NN; ++x) {
        if (odd ? x >= y : x < y) {
          MarkRight(x, y) = adjacent(aa2[x][y], aa2[x + 1][y]) ? markcons : 0;
        } else {
          MarkRight(x, y) = markyfull[x][y] = ineq(aa2[x][y], aa2[x + 1][y]);
        }
      }
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y < NN; ++y) {
        if (odd ? y < x : y >= x) {
          MarkBelow(x, y) = adjacent(aa2[x][y], aa2[x][y + 1]) ? markcons : 0;
        } else {
          MarkBelow(x, y) = markxfull[x][y] = ineq(aa2[x][y], aa2[x][y + 1]);
        }
      }
  }
  // Irregular blocks are left out: their walls went to the board in SetBlockRules and do not
  // depend on the solution.
  if (f.renzokuc == 1 || f.jointc == 1 || f.fudoc >= 1 || f.renfudoc == 1)
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        const int X = Wx(m, x), Y = Wy(m, y);
        fmarka[X][Y] = marky[x][y];
        fmarkb[X][Y] = markx[x][y];
        if (f.fudoc == 2) ineqa[X][Y] = marky[x][y], ineqb[X][Y] = markx[x][y];
      }
}

// The record lattice of block m: cell values from vals (own cells) or the
// whole-board givens (inherited cells), the marks between them.
void BuildLattice(int m, const int (&vals)[kAxis][kAxis], bool inheritedFromBoard) {
  // Cells sit at odd positions with the marks between them, so side 9 needs 17 x 17. Position
  // (4,5) is the mark right of cell (2,3), (5,4) the mark below cell (3,2), and positions even in
  // both directions stay 0.
  const int w = 2 * NN - 1;
  if (w >= kAxis || m < 1 || m > kMaxSubGrids) return;
  for (int c = 1; c <= w; ++c)
    for (int r = 1; r <= w; ++r) {
      int v = 0;
      const int x = (c + 1) / 2, y = (r + 1) / 2;
      if (c % 2 == 1 && r % 2 == 1) {
        // An inherited cell shows the given that the earlier block left, so two overlapping blocks
        // agree on it. Negative values mean no given and are stored as 0.
        v = inheritedFromBoard && kasanari[x][y] ? wholegivens[Wx(m, x)][Wy(m, y)] : vals[x][y];
        if (v < 0) v = 0;
      } else if (c % 2 == 0 && r % 2 == 1) {
        v = MarkRight(c / 2, y);
      } else if (c % 2 == 1 && r % 2 == 0) {
        v = MarkBelow(x, r / 2);
      }
      blocklattice[c][r][m] = v;
    }
}

// Diagonal numbers of the diagonal blocks, two per block.
void NumberDiagonals() {
  taikakunum = 1;
  for (int m = 1; m <= bkn; ++m) {
    if (bktype[m] != kSubGridDiagonal) continue;
    // t numbers the falling diagonal and t + 1 the rising one. On an odd side they cross in the
    // centre, where diagid keeps the later number, t + 1, while diaglist lists the cell under
    // both.
    const int t = taikakunum, n = bksize[m];
    for (int k = 1; k <= n && k <= kDiagEntries; ++k) {
      const int X = Wx(m, k), Y = Wy(m, k), AX = Wx(m, n + 1 - k);
      if (t <= kAxis) {
        diagid[X][Y] = t;
        diaglist[t][k][0] = X, diaglist[t][k][1] = Y;
      }
      if (t + 1 <= kAxis) {
        diagid[AX][Y] = t + 1;
        diaglist[t + 1][k][0] = AX, diaglist[t + 1][k][1] = Y;
      }
    }
    taikakunum = t + 2;
    if (taikakunum > kMaxDiagonalNumber) ui::MessageBox("taikakunum>20");
  }
}

// The command's block reducer.
int RunReducer(int kind, int m) {
  // Kinds 1 and 5 have no case of their own and use the default reducer. A result of 1 or more
  // counts as success in fukugo01.
  switch (kind) {
    case 2: return OnMonsakufukuA(m);
    case 3: return OnMonsakufuku1(m);
    case 4: return OnMonsakufuku1s(m);
    case 6: return OnMonsakufuku(2, m);
    case 9: return OnMonsakufuku(9, m);
    default: return OnMonsakufuku(4, m);
  }
}

bool ReadFirstProblem(int j, int side) {
  if (coll.monw[j] != side || coll.monh[j] != side) return false;
  // An answer counts as present when at least side * side values are stored; otherwise firstanswer
  // is filled with 0, which FirstAnswerValid rejects.
  const bool answer = coll.kaibann[j] >= side * side;
  for (int y = 1; y <= side; ++y)
    for (int x = 1; x <= side; ++x) {
      // The stored grids are 0-based and run row by row: on side 9, cell (3,2) is at 1 * 9 + 2 =
      // 11.
      const int at = (y - 1) * side + (x - 1);
      firstgivens[x][y] = coll.monban[j][at];
      firstanswer[x][y] = answer ? coll.kaiban[j][at] : 0;
    }
  return true;
}

bool FirstAnswerValid(int side) {
  for (int y = 1; y <= side; ++y)
    for (int x = 1; x <= side; ++x) {
      // The answer must be complete, within 1..side and in agreement with the givens, because
      // later blocks inherit it as fixed values.
      const int a = firstanswer[x][y], g = firstgivens[x][y];
      if (a < 1 || a > side || (g > 0 && g != a)) return false;
    }
  return true;
}

}  // namespace

bool VarietyPatternCanBeWritten() {
  auto marked = [](int kind) { return kind == 4 || kind == 5 || kind == 6; };
  bool anyMarked = false, mixed = false;
  for (int b = 1; b <= bkn && b <= kMaxSubGrids; ++b) {
    anyMarked = anyMarked || marked(bktype[b]);
    // Comparing with block 1 is enough to find a mixture: types 4,4,4 pass and 4,4,1 fails. Types
    // 1,2,3 are mixed too but pass, since none of them is a marked kind.
    mixed = mixed || bktype[b] != bktype[1];
  }
  return !(anyMarked && mixed);
}

void ResetCompoundBuilder() {
  std::memset(kasanari, 0, sizeof kasanari);
  std::memset(monptnw, 0, sizeof monptnw);
  std::memset(filledgrid, 0, sizeof filledgrid);
  std::memset(wallused, 0, sizeof wallused);
  lastcompound = CompoundRunInfo{};
}

int fukugo01(int kind, int j, int width, int height) {
  // Cleared ahead of the argument checks, so a rejected call reports zero attempts.
  lastcompound = CompoundRunInfo{};
  const bool variety = kind == 5 || kind == 9;
  if (j < 1 || j > coll.moncount || width < 1 || height < 1 || width >= kAxis || height >= kAxis || bkn < 1 ||
      bkn > kMaxSubGrids) {
    TRACE_GEN("\n  ■■fukugo01 問題No.=%3d がありません■■\n", j);
    return 0;
  }

  // The pattern's blocks and title survive the load of problem j.
  int keepn = bkn, keepx[kMaxSubGrids + 1], keepy[kMaxSubGrids + 1], keeps[kMaxSubGrids + 1], keept[kMaxSubGrids + 1];
  for (int b = 1; b <= keepn; ++b) keepx[b] = bkx0[b], keepy[b] = bky0[b], keeps[b] = bksize[b], keept[b] = bktype[b];
  const std::string title = coll.montitle[0];
  viewhooks::CloseAnswerWindow();
  mondain = j;
  if (!LoadProblem(j)) return 0;
  // Has to follow LoadProblem and precede the checks below, which read bkn, bksize and bktype.
  bkn = keepn;
  for (int b = 1; b <= bkn; ++b) bkx0[b] = keepx[b], bky0[b] = keepy[b], bksize[b] = keeps[b], bktype[b] = keept[b];
  coll.montitle[0] = title;

  if (kind == 3 && IsFourWaySymmetric() == 0) return 0;
  if (variety && !VarietyPatternCanBeWritten()) {
    TRACE_GEN("\n  ■■fukugo01 問題No.=%3d 連続・不等号のﾌﾞﾛｯｸが他の種類と混ざっている■■\n", j);
    return 0;
  }
  const bool haveFirst = ReadFirstProblem(j, bksize[1]);
  // For the kinds other than 5 and 9, block 1 is the loaded problem itself and is neither filled
  // nor reduced here, so it needs a valid answer. Variety kinds generate their first block.
  if (!variety && (!haveFirst || !FirstAnswerValid(bksize[1]))) {
    TRACE_GEN("\n  ■■fukugo01 問題No.=%3d の正解がﾌﾞﾛｯｸ1に合わない■■\n", j);
    return 0;
  }

  int failed = 0;
  for (;;) {
    ++lastcompound.attempts;
    // Attempt start.
    vflags.varietyc = 0;
    if (variety) {
      vflags.varietyc = 1;
      for (int x = 1; x < kAxis; ++x)
        for (int y = 1; y < kAxis; ++y) karab[x][y] = diagid[x][y] = 0;
      std::memset(diaglist, 0, sizeof diaglist);
      NumberDiagonals();
    }
    // -1 marks a cell no block has reached. The inheritance step tests for v >= 0, so values from
    // the previous attempt must be gone before block 1.
    for (int x = 1; x <= width; ++x)
      for (int y = 1; y <= height; ++y) aakai[x][y] = wholegivens[x][y] = -1;
    std::memset(wallused, 0, sizeof wallused);

    bool restart = false;
    // Records a failed attempt and requests a restart. It returns true at the kMaxAttempts-th
    // failure, the 20th, and the caller then gives up instead of leaving the block loop.
    auto failAttempt = [&]() {
      ++failed;
      restart = true;
      return failed >= kMaxAttempts;
    };

    for (int m = 1; m <= bkn && !restart; ++m) {
      const int M = m - 1;
      bnT = m;
      SetBlockGeometry(m);
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) aa2[x][y] = sban[x][y] = 0;

      if (m == 1 && !variety) {
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) {
            wholegivens[Wx(m, x)][Wy(m, y)] = firstgivens[x][y];
            aakai[Wx(m, x)][Wy(m, y)] = firstanswer[x][y];
          }
        continue;
      }

      if (m == 1) {
        recw = rech = 2 * NN - 1;
        if (!SetBlockRules(m, true)) return 0;
        fukublockc = 1;
        yamaflag = 1;
        const int made = OnMonsaku4sn(kind == 9 ? 9 : 4, 1);
        yamaflag = 0;
        // Set again so that the copy below runs over block 1's side whatever value the generator
        // left in NN.
        SetBlockGeometry(m);
        if (made == 0) {
          TRACE_GEN("■■■■■■最初のﾌﾞﾛｯｸの問題ﾊﾟﾀｰﾝｴﾗｰ 問題No.=%3d mm=%d\n", j, 0);
          return 0;
        }
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) {
            const int X = Wx(m, x), Y = Wy(m, y);
            wholegivens[X][Y] = sban[x][y] > 0 ? sban[x][y] : 0;
            aakai[X][Y] = aakai2[x][y];
            fmarka[X][Y] = marky[x][y];
            fmarkb[X][Y] = markx[x][y];
            if (vflags.fudoc == 2) ineqa[X][Y] = marky[x][y], ineqb[X][Y] = markx[x][y];
            if (vflags.guusuc == 1) guusub[X][Y] = guusu[x][y];
          }
        TRACE_GEN("最初のﾌﾞﾛｯｸの問題ﾊﾟﾀｰﾝ 問題No.=%3d mm=%d\n", j, 0);
        TRACE_GEN("　1 [[pDoc->sban]]\n");
        LogGrid(sban, false, true);
        TRACE_GEN("　2 [[aa2]]\n");
        LogGrid(aa2, false, true);
        TRACE_GEN("　3 [[aakai2]]\n");
        LogGrid(aakai2, false, true);
        // No cell of block 1 is inherited, so the lattice takes all its values from sban.
        BuildLattice(m, sban, false);
        continue;
      }

      int fillkind = 0;
      if (variety) {
        if (!SetBlockRules(m, false)) return 0;
        fillkind = bktype[m] == kPatternKindSix ? 0 : bktype[m];
      }

      // Inheritance from the earlier blocks.
      bool outOfRange = false;
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) {
          // The earlier block's answer is inherited here, not merely its given, so the filler must
          // agree with the full solution of the overlap. An inherited 12 from a side-16 block
          // cannot be held by a side-9 block and ends the attempt.
          const int v = aakai[Wx(m, x)][Wy(m, y)];
          aa2[x][y] = v >= 0 ? v : 0;
          kasanari[x][y] = v >= 0 ? 1 : 0;
          // A value of a larger earlier block that this block cannot hold.
          if (v > NN) outOfRange = true;
          aa[x][y][0] = aa2[x][y];
          for (int k = 1; k <= NN; ++k) aa[x][y][k] = 1;
        }
      TRACE_GEN("■■■■aakeisan前aa2 問題No.=%3d mm=%d m=%d\n", j, M, m);
      LogGrid(aa2, false, true);

      if (!outOfRange) {
        PruneCandidatesByValues();
        if (eikyon[m] > 0) eikyoaa(m);
      }
      if (outOfRange || firstdcheck() == 1) {
        TRACE_GEN("\n  ■■firstdcheck(0)ｴﾗｰ 問題No.=%3d  mm=%d  ﾌﾞﾛｯｸNO.=%d　全体回数=%d　■■\n", j, m, m, failed);
        if (failAttempt()) return 0;
        break;
      }
      // The starting cell comes packed as x * 100 + y: 503 means x = 5, y = 3. A zero in either
      // part ends the whole call, not just the attempt.
      const int next = minkouho();
      const int x1 = next / 100, y1 = next % 100;
      if (x1 == 0 || y1 == 0) {
        TRACE_GEN("\n  ■■正解ﾊﾟﾀｰﾝ前ｴﾗｰ(i1w==0 || j1w==0) 問題No.=%3d  mm=%d  ﾌﾞﾛｯｸNO.=%d　■■\n", j, m, m);
        return 0;
      }
      TRACE_DEBUG("正解ﾊﾟﾀｰﾝ前 問題No.=%3d mm=%d m=%d\n", j, M, m);
      TRACE_GEN("正解ﾊﾟﾀｰﾝ前 問題No.=%3d mm=%d m=%d\n", j, M, m);
      LogGrid(aa2, true, true);
      // Filled before TakeSnapshot because monptnw is part of the snapshot.
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) monptnw[x][y] = wholegivens[Wx(m, x)][Wy(m, y)];
      TakeSnapshot();

      // tries counts fills and e counts reducer runs. Both start at 0 for a new block, and the
      // progress line packs them: third fill after two runs shows 3002.
      int tries = 0, e = 0;
      bool accepted = false;
      while (!accepted) {
        ++tries;
        fukugokaisu = 0;
        ShowProgressLine(j, m, tries * 1000 + e, "fukugo01");
        const int r1 = saikipatern3(0, x1, y1, fillkind, m);
        TRACE_DEBUG("正解ﾊﾟﾀｰﾝ後 r1=%d (r1=1:ok r1=0:no r1=-1:回数ｵｰﾊﾞｰ)fukugokaisu=%d\n", r1, fukugokaisu);
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) filledgrid[x][y] = aa2[x][y];
        LogGrid(aa2, true, false);
        TRACE_GEN("正解ﾊﾟﾀｰﾝ後 問題No.=%3d kaisuw=%d r1=%d (r1=1:ok r1=0:no r1=-1:回数ｵｰﾊﾞｰ)　種別=%d \n", j, tries, r1,
                  fillkind);
        LogGrid(aa2, false, true);
        if (r1 < 1) {
          ++lastcompound.fillFailures;
          TRACE_GEN(
              "\n  ■■正解ﾊﾟﾀｰﾝ後ｴﾗｰ(r1=saikipatern3) 問題No.=%3d  mm=%d  ﾌﾞﾛｯｸNO.=%d　r1=%d 種別=%d 　全体回数=%d "
              "回数=%d■■\n",
              j, m, m, r1, fillkind, failed, tries);
          // tries also includes fills that succeeded but were rejected later, so after many such
          // rounds a single failing fill can already be the one that starts a new attempt.
          if (tries >= kMaxFillTries) {
            if (failAttempt()) return 0;
            break;
          }
          RestoreSnapshot(true);
          continue;
        }
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y)
            if (aa2[x][y] < 1) {
              TRACE_GEN("\n  ■■正解ﾊﾟﾀｰﾝｴﾗｰ(aa2[i][j]<1) 問題No.=%3d  mm=%d  ﾌﾞﾛｯｸNO.=%d　■■\n", j, m, m);
              return 0;
            }
        // Kept apart because the reducer works on the global tables; aakai takes its values from
        // this copy after acceptance.
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) solution[x][y] = aa2[x][y];

        if (variety && vflags.guusuc == 1) {
          int evens = 0;
          for (int x = 1; x <= NN; ++x)
            for (int y = 1; y <= NN; ++y) {
              guusu[x][y] = aa2[x][y] % 2 == 0 ? 1 : 0;
              guusub[Wx(m, x)][Wy(m, y)] = guusu[x][y];
              evens += guusu[x][y];
            }
          // On a 9 x 9 block each of the nine rows holds 2, 4, 6 and 8, which makes 4 * 9 = 36
          // even cells.
          if (evens != 36) {
            ui::MessageBox(kMsgEvenCount);
            return 0;
          }
        }
        DeriveBlockClues(m);
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) {
            // The reducer starts from a board on which the whole solution is given. monptnw tells
            // it which cells belong to earlier blocks: -1 for the block's own cells, 0 or more for
            // inherited ones.
            aa[x][y][0] = sban[x][y] = aa2[x][y];
            monptnw[x][y] = wholegivens[Wx(m, x)][Wy(m, y)];
          }
        // A colour block must first pass the solver with kaiumu 1. A fill that does not is dropped
        // before a reducer run is counted, so the limit is checked against tries here.
        if (vflags.karac == 1) {
          SolveInBatch(vflags.renzokuc == 1 || vflags.fudoc == 1 ? 1 : 2);
          if (kaiumu != 1) {
            if (tries >= kMaxReducerRuns) return 0;
            RestoreSnapshot(false);
            continue;
          }
        }

        ++e;
        ++lastcompound.reducerRuns;
        NX = NY = NN;
        const int r = RunReducer(kind, m);
        NX = NY = NN;
        int fixed = 0;
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) fixed += aa[x][y][0] > 0;
        // Only a block the reducer made unique is taken.
        if (r >= 1) {
          accepted = true;
          TRACE_GEN("\n  □□表出し数値削減OK 問題No.=%3d   ﾌﾞﾛｯｸNO.=%d　回数=%d　正解数=%d　■■\n", j, m, e, fixed);
          break;
        }
        TRACE_GEN("\n  ■■表出し数値削減ｴﾗｰ 問題No.=%3d   ﾌﾞﾛｯｸNO.=%d　回数=%d　正解数=%d　■■\n", j, m, e, fixed);
        // Kinds 1 and 2 get one reducer run per block and give up if it fails. The others refill
        // the block and try again, up to kMaxReducerRuns times.
        if (kind == 1 || kind == 2 || e >= kMaxReducerRuns) return 0;
        RestoreSnapshot(false);
      }
      if (!accepted) break;  // a new attempt

      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) {
          const int X = Wx(m, x), Y = Wy(m, y);
          // Givens of shared cells stay as the first block left them; just the block's own cells
          // are written. The answers can be copied for all cells, since the shared ones were fixed
          // before the fill.
          if (kasanari[x][y] == 0) wholegivens[X][Y] = sban[x][y] > 0 ? sban[x][y] : 0;
          aakai[X][Y] = solution[x][y];
        }
      // Follows the merge above, though inherited cells read wholegivens values that the merge
      // leaves alone. The block's own cells come from hardban.
      if (MarkFlags()) BuildLattice(m, hardban, true);
    }
    if (restart) continue;

    // Every block made: the whole board.
    for (int x = 1; x <= width; ++x)
      for (int y = 1; y <= height; ++y) {
        // Cells outside the blocks keep -1 on the final board, which separates them from empty
        // cells, 0.
        sban[x][y] = aa2[x][y] = aa[x][y][0] = wholegivens[x][y];
      }
    vflags.fukugoc = 1;
    // A mark compound is written without the variety flag. VarietyPatternCanBeWritten made sure
    // beforehand that such a variety pattern has blocks of one kind.
    if (MarkFlags()) vflags.varietyc = 0;
    NX = width;
    NY = height;
    // 6 x 6 blocks of the pattern file are written under the record's 6 x 6 kind.
    int kinds[kMaxSubGrids + 1];
    for (int b = 1; b <= bkn; ++b) {
      // The types are changed just for the record and put back after the write, also when the file
      // could not be opened, so the next problem finds the pattern unchanged.
      kinds[b] = bktype[b];
      if (bktype[b] == kPatternKindSix) bktype[b] = kSubGridSix;
    }
    std::FILE* f = safefile::OpenForAppend(kCompoundOutput);
    int written = 0;
    if (f) {
      written = WriteProblemRecord(f, j);
      std::fclose(f);
    } else {
      TRACE_GEN("can not open the File! File neme=%s\n", kCompoundOutput);
      ui::MessageBox(std::string(kMsgCannotOpen) + kCompoundOutput);
    }
    for (int b = 1; b <= bkn; ++b) bktype[b] = kinds[b];
    return written;
  }
}
