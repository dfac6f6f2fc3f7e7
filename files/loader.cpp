/*
 * Puts one problem of the collection on the board and handles the choice of a puzzle file.
 * LoadProblem walks the collection's tables twice: a checking run that only moves cursors and
 * tests values, then a run that fills the board tables and globals. A bad record therefore leaves
 * the previous board as it was. Compound records are laid sub-grid by sub-grid on one shared
 * board, others as one grid; both end in Commit, which resumes saved progress, counts digits and
 * sizes the window.
 */
#include "files/loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/cages.h"
#include "engine/rulechk.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/view_hooks.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/profile.h"

// With wac set the hints are marks, and a cell can count twice, once in markx and once in marky.
// Otherwise each given counts once. The clamp keeps the indexes inside the tables whatever NX and
// NY hold.
int CountHints() {
  const int nx = std::clamp(NX, 0, kAxis - 1), ny = std::clamp(NY, 0, kAxis - 1);
  int n = 0;
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) {
      if (vflags.wac == 1) n += (markx[x][y] > 0) + (marky[x][y] > 0);
      else n += sban[x][y] > 0;
    }
  return n;
}

int IsInBoard(int x, int y) { return (x >= 1 && x <= NX && y >= 1 && y <= NY) ? 1 : 0; }

namespace {

constexpr int kLast = kAxis - 1;  // last usable index of a board table

// One type may set several flags. On compound boards the rule flags set here last only until the
// first sub-grid's cells are read, when Compound clears them; fukugoc and varietyc stay.
void SetTypeFlags(int t, VariantFlags* f) {
  switch (t) {
    case kTypeDiagonal: f->taikakuc = 1; break;
    case kTypeIrregular: f->groupc = 1; break;
    case kTypeKiller: f->groupc = 2; break;
    case kTypeSamurai: f->samuraic = 1; break;
    case kTypeClueless1: f->cluelessc = 1, f->cluelesstype = 1; break;
    case kTypeClueless2: f->cluelessc = 1, f->cluelesstype = 2; break;
    case kTypeCompound9: f->fukugoc = 1; break;
    case kTypeEven: f->guusuc = 1; break;
    case kTypeCompoundEven: f->fukugoc = 1, f->guusuc = 1; break;
    case kTypeColour: f->karac = 1; break;
    case kTypeVariety9: f->fukugoc = 1, f->varietyc = 1; break;
    case kTypeConsecutive: f->renzokuc = 1; break;
    case kTypeInequality: f->fudoc = 1; break;
    case kTypeCompoundConsecutive: f->fukugoc = 1, f->renzokuc = 1; break;
    case kTypeCompoundInequality: f->fukugoc = 1, f->fudoc = 1; break;
    case kTypeCompound12: case kTypeCompound6: case kTypeCompound96: case kTypeCompound9b: case kTypeCompound16:
      f->fukugoc = 1;
      break;
    case kTypeInequalityBoxed: f->fudoc = 2; break;
    case kTypeJoint: f->jointc = 1; break;
    case kTypeConsIneq: f->renfudoc = 1; break;
    case kTypeCompoundConsIneq: f->fukugoc = 1, f->renfudoc = 1; break;
    case kTypeVariety12:
      f->fukugoc = 1, f->varietyc = 1, f->groupc = 1, f->fudoc = 2, f->jointc = 1;
      break;
    case kTypeDiagonalNoBox: f->taikakuc = 2; break;
    case kTypeCouple: f->cupselc = 1; break;
    case kTypeSwapped: f->yflag = 1; break;
    case kTypeSum: f->wac = 1; break;
    case kTypeArithmetic: f->groupc = 3, f->shisokuc = 1; break;
    default: break;
  }
}

bool IsMarkKind(const VariantFlags& f) { return f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1; }

// Takes either 1 and 2 or the mark codes themselves and gives back mark codes; every other value
// becomes 0, no sign.
int InequalityCode(int v) {
  if (v == 1 || v == marklt) return marklt;
  if (v == 2 || v == markgt) return markgt;
  return 0;
}

void ClearAll(int (&t)[kAxis][kAxis], int v) {
  for (auto& col : t)
    for (int& c : col) c = v;
}

// One load, run twice: first without writing anything (every check), then,
// when that passed, writing the board. The second run cannot fail.
class Load {
 public:
  // Both runs must take the same path through the tables, so a test belongs outside the commit_
  // conditions and a write inside them. A test made only in the committing run would fail with the
  // board half written.
  Load(int p, bool commit) : p_(p), commit_(commit) {}

  bool Run() {
    const int t = coll.montype[p_];
    SetTypeFlags(t, &f_);
    if (coll.monw[p_] < 1 || coll.monh[p_] < 1) return Fail(kMsgTruncated);
    if (commit_) EmptyBoard();
    nx_ = coll.monw[p_], ny_ = coll.monh[p_], nn_ = coll.monw[p_];
    // SetBands replaces this only for sides 9, 16, 21 and 25; for other sides the value NB had
    // before the load is kept.
    nb_ = NB;
    bool ok = f_.fukugoc == 1 ? Compound(t) : Single();
    if (!ok) return false;
    // Set after the sub-grids are done, because Compound clears karac for each of them.
    if (kmode_ == 2) f_.karac = 2;
    if (commit_) Commit();
    return true;
  }

  const std::string& Message() const { return msg_; }

 private:
  bool Fail(const char* m) {
    msg_ = m;
    return false;
  }

  // Every cell starts as a hole (-1), and what no grid covers stays one. This has to come before
  // any cell is placed, since PutCell looks for givens left by an earlier sub-grid.
  void EmptyBoard() {
    for (auto& col : sban)
      for (int& c : col) c = -1;
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) aa[x][y][0] = -1;
    std::memset(aa2, 0, sizeof aa2);
    std::memset(markx, 0, sizeof markx);
    std::memset(marky, 0, sizeof marky);
    std::memset(fmarka, 0, sizeof fmarka);
    std::memset(fmarkb, 0, sizeof fmarkb);
    std::memset(ineqa, 0, sizeof ineqa);
    std::memset(ineqb, 0, sizeof ineqb);
    std::memset(karab, 0, sizeof karab);
    std::memset(diagid, 0, sizeof diagid);
    std::memset(cageclue, 0, sizeof cageclue);
    std::memset(MemoMarks, 0, sizeof MemoMarks);
    for (auto& col : opstr)
      for (std::string& o : col)
        if (!o.empty()) o.clear();
    if (f_.guusuc || f_.fukugoc) ClearAll(guusub, -1);
    if (f_.cupselc || f_.fukugoc) ClearAll(cupsel, 0);
  }

  // A cell value of a block: givens of overlapping sub-grids win.
  void PutCell(int X, int Y, int v) {
    if (!commit_) return;
    // If one sub-grid gave 5 here and a later one holds 0 or 7, the 5 stays. An earlier 0 is
    // replaced by a later 7.
    if (sban[X][Y] > 0) v = sban[X][Y];
    sban[X][Y] = aa2[X][Y] = aa[X][Y][0] = v;
    for (int s = 1; s <= 4; ++s) MemoMarks[X][Y][s] = 0;
  }

  // The three Next readers are cursors that hand out a value and move on. Values that are not
  // needed must still be read, or all later ones would be taken from the wrong place.
  bool NextBan(int* v) {
    if (ban_ >= kMonCells) return Fail(kMsgTruncated);
    *v = coll.monban[p_][ban_++];
    return true;
  }
  bool NextGrid1(int* v) {
    if (g1_ >= kMonCells) return Fail(kMsgTruncated);
    *v = coll.mongrid1[p_][g1_++];
    return true;
  }
  bool NextGrid2(int* v) {
    if (g2_ >= kMonCells) return Fail(kMsgTruncated);
    *v = coll.mongrid2[p_][g2_++];
    return true;
  }

  // Walls or marks of one grid of side n at origin (x0, y0) of the board.
  bool BorderGrids(int n, int x0, int y0, bool compound) {
    if (commit_) {
      for (int x = 0; x <= n; ++x)
        for (int y = 0; y <= n; ++y) markx[x][y] = marky[x][y] = 0;
      for (int i = 1; i <= n; ++i) {
        // The passes below write indexes 1..n only, so the edges at index 0 come from here alone.
        markx[0][i] = markx[n][i] = 1;
        marky[i][0] = marky[i][n] = 1;
      }
    }
    for (int pass = 1; pass <= 2; ++pass)
      for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
          int v = 0;
          if (!(pass == 1 ? NextGrid1(&v) : NextGrid2(&v))) return false;
          // With fudoc 2 any number is accepted, because InequalityCode turns unknown ones into 0.
          if (f_.fudoc != 2 && (v < 0 || v > 2)) return Fail(kMsgBorderValue);
          if (!commit_) continue;
          const int X = x0 + x - 1, Y = y0 + y - 1;
          int& local = pass == 1 ? marky[x][y] : markx[x][y];
          int& whole = pass == 1 ? fmarka[X][Y] : fmarkb[X][Y];
          int& ineq = pass == 1 ? ineqa[X][Y] : ineqb[X][Y];
          local = v;
          if (f_.fudoc == 2) {
            local = ineq = InequalityCode(v);
            if (!compound) whole = v;
          } else if (!compound || f_.groupc != 1 || whole == 0) {
            // In a compound with groupc 1 a wall already set stays, so the walls of overlapping
            // sub-grids add up: 1 from the first and 0 from the second leave 1. In other cases the
            // later sub-grid overwrites.
            whole = v;
          }
        }
    return true;
  }

  bool Compound(int t) {
    if (commit_) coll.montitle[0] = coll.monnote[p_];
    const int n = coll.monbn[p_];
    if (n < 1 || n > kMonSubGrids) return Fail(kMsgSubGridCount);
    const bool lattice = IsLatticeCompoundType(t);
    const bool sided = t == kTypeCompound12 || t == kTypeCompound6 || t == kTypeCompound16 || t == kTypeVariety12;
    int kx0[kMonSubGrids + 1], ky0[kMonSubGrids + 1], kind[kMonSubGrids + 1];
    bool six[kMonSubGrids + 1];
    nx_ = ny_ = 0;
    for (int k = 1; k <= n; ++k) {
      kind[k] = t == kTypeCompound9 ? 0 : coll.monbkind[p_][k];
      kx0[k] = coll.monbx0[p_][k], ky0[k] = coll.monby0[p_][k];
      // In a kTypeCompound96 record the 9x9 sub-grids come first: with monnn9 = 3, sub-grids 1 to
      // 3 have side 9 and the fourth has side 6.
      six[k] = (t == kTypeCompound96 && k > coll.monnn9[p_]) || kind[k] == kSubGridSix;
      int side = six[k] ? 6 : 9;
      // The board reaches as far as its farthest sub-grid: origins 1 and 7 with side 9 end at 9
      // and 15, so the width is 15.
      nx_ = std::max(nx_, kx0[k] + side - 1);
      ny_ = std::max(ny_, ky0[k] + side - 1);
    }
    nn_ = 9, pal_ = 9;
    int lw = 0, lh = 0;
    if (lattice) {
      nx_ = coll.monnx[p_], ny_ = coll.monny[p_];
      lw = coll.monw[p_], lh = coll.monh[p_];
      // A lattice row alternates values and marks: a width of 17 holds 9 values and 8 marks, and
      // 17 / 2 + 1 = 9.
      nn_ = pal_ = dfull_ = lw / 2 + 1;
      if (commit_) recw = lw, rech = lh;
    } else if (sided) {
      nx_ = coll.monnx[p_], ny_ = coll.monny[p_];
      nn_ = pal_ = dfull_ = coll.monw[p_];
      if (commit_) recw = rech = nn_;
    }
    // Every block must lie inside the board tables.
    for (int k = 1; k <= n; ++k) {
      // All sub-grids are tested before the first is laid, since PutCell and the mark writes below
      // use the origins as table indexes without a test of their own.
      int side = six[k] ? 6 : (lattice || sided) ? nn_ : 9;
      if (kx0[k] < 1 || ky0[k] < 1 || kx0[k] + side - 1 > kLast || ky0[k] + side - 1 > kLast)
        return Fail(kMsgSubGridOrigin);
    }
    if (nx_ < 1 || ny_ < 1 || nx_ > kLast || ny_ > kLast) return Fail(kMsgSubGridOrigin);
    if (commit_) bkn = n;
    for (int k = 1; k <= n; ++k) {
      if (commit_) bktype[k] = kind[k], bkx0[k] = kx0[k], bky0[k] = ky0[k];
      // The block.
      if (lattice) {
        for (int r = 1; r <= lh; ++r)
          for (int c = 1; c <= lw; ++c) {
            int v = 0;
            if (!NextBan(&v)) return false;
            if (commit_) blocklattice[c][r][k] = v;
            int mark = (f_.fudoc == 1 && v != markgt) ? marklt : v;
            // Odd column and odd row is a value, one odd and one even is a mark, and a number at
            // two even positions goes to blocklattice only. With origin 1, c = 3 is the cell in
            // column 2 and c = 2 the mark between columns 1 and 2.
            if (c % 2 == 1 && r % 2 == 1) {
              if (v < 0 || v > nn_) return Fail(kMsgGivenRange);
              PutCell(kx0[k] + c / 2, ky0[k] + r / 2, v);
            } else if (c % 2 == 0 && r % 2 == 1) {
              if (commit_) fmarka[kx0[k] + c / 2 - 1][ky0[k] + r / 2] = mark;
            } else if (c % 2 == 1 && r % 2 == 0) {
              if (commit_) fmarkb[kx0[k] + c / 2][ky0[k] + r / 2 - 1] = mark;
            }
          }
      } else {
        // A 6x6 sub-grid of a board of 12x12 sub-grids is the top-left of its 12x12 block.
        const int block = sided ? nn_ : six[k] ? 6 : 9, side = six[k] ? 6 : block;
        for (int r = 1; r <= block; ++r)
          for (int c = 1; c <= block; ++c) {
            int v = 0;
            if (!NextBan(&v)) return false;
            if (commit_) blocklattice[c][r][k] = v;
            // Values outside the 6x6 part are read but not placed, so that the cursor ends at the
            // next block: a 12x12 block uses up 144 values and places 36.
            if (r > side || c > side) continue;
            if (v < 0 || v > side) return Fail(kMsgGivenRange);
            PutCell(kx0[k] + c - 1, ky0[k] + r - 1, v);
          }
      }
      // The rules of this sub-grid.
      f_.taikakuc = f_.guusuc = f_.karac = f_.renzokuc = f_.renfudoc = 0;
      // Cleared so that no rule passes from one sub-grid to the next. The flags of the last
      // sub-grid remain in f_ and reach vflags through Commit.
      f_.groupc = f_.fudoc = f_.jointc = f_.cupselc = f_.wac = 0;
      ApplyKindRule(kind[k], &f_);
      if (commit_) bksize[k] = six[k] ? 6 : nn_;
      if ((f_.groupc >= 1 || f_.fudoc == 2 || f_.jointc == 1) && !BorderGrids(nn_, kx0[k], ky0[k], true))
        return false;
      if (f_.taikakuc == 1 && commit_) {
        // i == j is one diagonal and i + j == 10 the other; they meet at (5, 5). The number goes
        // up after each such sub-grid, which keeps the diagonals of different sub-grids apart on
        // the shared board.
        for (int i = 1; i <= 9; ++i)
          for (int j = 1; j <= 9; ++j)
            if (i == j || i + j == 10) diagid[kx0[k] + i - 1][ky0[k] + j - 1] = taikakunum;
        ++taikakunum;
      }
      if (f_.cupselc == 1 || f_.guusuc == 1 || f_.karac == 1) {
        int counts[6] = {0, 0, 0, 0, 0, 0};
        if (f_.karac == 1 && commit_) std::memset(karalist, 0, sizeof(karalist[0]) * 6);
        const int side = nn_;
        // The extra grid spans nn_ cells even for a 6x6 sub-grid, whose origin was tested above
        // with side 6 only.
        if (kx0[k] + side - 1 > kLast || ky0[k] + side - 1 > kLast) return Fail(kMsgSubGridOrigin);
        int top = 0;
        for (int j = 1; j <= side; ++j)
          for (int i = 1; i <= side; ++i) {
            int v = 0;
            if (!NextGrid1(&v)) return false;
            const int X = kx0[k] + i - 1, Y = ky0[k] + j - 1;
            if (f_.cupselc == 1) {
              if (v < 0 || v > 2) return Fail(kMsgSubCoupleValue);
              if (commit_) cupselp[i][j] = cupsel[X][Y] = v;
            } else if (f_.guusuc == 1) {
              if (v < 0 || v > 1) return Fail(kMsgSubEvenValue);
              if (commit_) guusu[i][j] = guusub[X][Y] = v;
            } else {
              if (v < 0 || v > 5) return Fail(kMsgSubColourValue);
              if (commit_) karab[X][Y] = v;
              if (v > 0) {
                // Entries of a colour start at 1 and hold the position inside the sub-grid in [0]
                // and [1], on the board in [2] and [3]. Counting goes on when the list is full, so
                // the test for nine cells stays exact.
                int e = ++counts[v];
                if (commit_ && e < kAxis) {
                  karalist[v][e][0] = i, karalist[v][e][1] = j;
                  karalist[v][e][2] = X, karalist[v][e][3] = Y;
                }
                top = std::max(top, v);
              }
            }
          }
        if (f_.karac == 1) {
          if (commit_) karan = top;
          // A colour without exactly nine cells fails a single board, but here it only switches
          // the mode. A colour number skipped below top counts 0 cells and switches it too.
          for (int c = 1; c <= top; ++c)
            if (counts[c] != 9) kmode_ = 2;
        }
      }
    }
    // The even grid of a G record: kept with the board (the first sub-grid
    // holding a cell gives it), so that the record is written back whole.
    if (t == kTypeCompoundEven)
      for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= 9; ++j)
          for (int i = 1; i <= 9; ++i) {
            int v = 0;
            if (!NextGrid1(&v)) return false;
            int& cell = guusub[kx0[k] + i - 1][ky0[k] + j - 1];
            // A negative cell has no value yet. Where sub-grids overlap, the later value is read
            // to move the cursor and then dropped.
            if (commit_ && cell < 0) cell = v;
          }
    // Completion count of the palette.
    if (commit_) {
      int cells = 0;
      for (int x = 1; x <= nx_; ++x)
        for (int y = 1; y <= ny_; ++y)
          if (sban[x][y] != -1) ++cells;
      // How often each digit stands on the full board. Two 9x9 sub-grids sharing one box cover 81
      // + 81 - 9 = 153 cells, which gives 17.
      dfull_ = cells / 9;
    }
    if (nn_ == 16 || nn_ == 25) dfull_ = nn_;
    SetBands();
    return true;
  }

  void SetBands() {
    if (nn_ == 9 || nn_ == 21) nb_ = 3;
    else if (nn_ == 16) nb_ = 4;
    else if (nn_ == 25) nb_ = 5;
  }

  bool Single() {
    const int d1 = coll.monw[p_], d2 = coll.monh[p_];
    nx_ = nn_ = d1, ny_ = d2;
    const bool lattice = IsMarkKind(f_);
    if (lattice) {
      nn_ = pal_ = dfull_ = d1 / 2 + 1;
      nx_ = coll.monnx[p_], ny_ = coll.monny[p_];
      if (commit_) bkx0[1] = bky0[1] = 1, recw = d1, rech = d2;
    }
    if (f_.groupc == 2 && nn_ < 9) f_.noboxc = 1;
    // The stored cells are indexed by d1 and d2 and the board by its extent, so both are limited
    // before the first write.
    if (nx_ >= NMAX || ny_ >= NMAX || d1 >= kAxis || d2 >= kAxis) return Fail(kMsgBoardTooLarge);
    if (commit_) std::memset(aa2, 0, sizeof aa2);
    // Samurai and clueless boards are wider than their range of digits, so the palette and the
    // completion count cannot be taken from the side.
    pal_ = (f_.samuraic || f_.cluelessc) ? 9 : nn_;
    dfull_ = f_.samuraic ? 41 : f_.cluelessc ? 81 : nn_;
    SetBands();
    // The cells.
    for (int y = 1; y <= d2; ++y)
      for (int x = 1; x <= d1; ++x) {
        // Kept before NextBan moves the cursor, so that the operator comes from the same cell as
        // the value.
        const int at = ban_;
        int v = 0;
        if (!NextBan(&v)) return false;
        if (f_.groupc == 3 && commit_) opstr[x][y] = OperatorText(coll.monop[p_][at]);
        if (lattice) {
          int mark = (f_.fudoc == 1 && v != markgt) ? marklt : v;
          if (x % 2 == 1 && y % 2 == 1) {
            if (v < 0 || v > nn_) return Fail(kMsgGivenRange);
            PutPlain(x / 2 + 1, y / 2 + 1, v);
          } else if (x % 2 == 0 && y % 2 == 1) {
            if (commit_) fmarka[x / 2][y / 2 + 1] = marky[x / 2][y / 2 + 1] = mark;
          } else if (x % 2 == 1 && y % 2 == 0) {
            if (commit_) fmarkb[x / 2 + 1][y / 2] = markx[x / 2 + 1][y / 2] = mark;
          }
        } else if (f_.groupc >= 2) {
          // A killer cage holds distinct values: its total is at most 1 + ... + NN.
          if (v < 0 || (f_.groupc == 2 && v > nn_ * (nn_ + 1) / 2)) return Fail(kMsgGivenRange);
          if (commit_) {
            cageclue[x][y] = v;
            // The number read is a cage's clue and not a given, so the cell itself starts empty:
            // 0, not a hole.
            sban[x][y] = aa2[x][y] = aa[x][y][0] = 0;
            for (int s = 1; s <= 4; ++s) MemoMarks[x][y][s] = 0;
          }
        } else {
          // Also no value above the palette (1..9 on samurai and three-by-three boards).
          if (v < 0 || v > nx_ || v > ny_ || v > pal_) return Fail(kMsgGivenRange);
          PutPlain(x, y, v);
        }
      }
    const int n = nn_;
    if ((f_.groupc >= 1 || f_.fudoc == 2 || f_.jointc == 1) && !BorderGrids(n, 1, 1, false)) return false;
    // No single kind has both border grids and an extra grid, so the extra grid starts at the
    // front of mongrid1.
    g1_ = 0;
    if (f_.cupselc == 1 || f_.guusuc == 1 || f_.karac == 1) {
      if (commit_ && f_.guusuc == 1) ClearAll(guusub, -1);
      if (commit_ && f_.karac == 1) ClearAll(karab, 0);
      int counts[6] = {0, 0, 0, 0, 0, 0};
      int top = 0;
      for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
          int v = 0;
          if (!NextGrid1(&v)) return false;
          if (f_.cupselc == 1) {
            if (v < 0 || v > 2) return Fail(kMsgCoupleValue);
            if (commit_) cupselp[x][y] = v;
          } else if (f_.guusuc == 1) {
            if (v < 0 || v > 1) return Fail(kMsgBorderValue);
            if (commit_) guusu[x][y] = v;
          } else {
            if (v < 0 || v > 5) return Fail(kMsgColourValue);
            if (commit_) kara[x][y] = v;
            if (v > 0) {
              int e = ++counts[v];
              if (commit_ && e < kAxis) {
                karalist[v][e][0] = karalist[v][e][2] = x;
                karalist[v][e][1] = karalist[v][e][3] = y;
              }
              top = std::max(top, v);
            }
          }
        }
      if (f_.karac == 1) {
        // With top = 4 the colours 1, 2, 3 and 4 need nine cells each, 36 in all. A skipped number
        // fails as well, since it counts 0.
        for (int c = 1; c <= top; ++c)
          if (counts[c] != 9) return Fail(kMsgColourCount);
        if (commit_) karan = top;
      }
    }
    return true;
  }

  // Unlike PutCell this overwrites without looking, as the cells of a single grid never overlap.
  void PutPlain(int x, int y, int v) {
    if (!commit_) return;
    sban[x][y] = aa2[x][y] = aa[x][y][0] = v;
    for (int s = 1; s <= 4; ++s) MemoMarks[x][y][s] = 0;
  }

  // Saved progress, never over a given and only values the board can hold.
  void Resume() {
    int elapsed = coll.recelapsed[p_];
    viewhooks::SetElapsed(elapsed > 0 ? elapsed : 0);
    if (elapsed <= 0) return;
    const std::string& cells = coll.reccells[p_];
    const std::string& memos = coll.recmemos[p_];
    // Counts cells row by row over the whole board, holes included, which is the order of both
    // strings. Cell k has its memos at 4 * k to 4 * k + 3, so k = 10 uses 40 to 43.
    size_t k = 0;
    for (int y = 1; y <= ny_; ++y)
      for (int x = 1; x <= nx_; ++x, ++k) {
        if (k < cells.size() && sban[x][y] <= 0) {
          int v = TextToValue(cells[k]);
          bool hole = sban[x][y] == -1;
          // A hole takes only -1 or 0, so saved text cannot put a digit outside the grids. An
          // unfit value is ignored and the cell keeps what the load gave it.
          if (hole ? (v == -1 || v == 0) : (v >= 0 && v <= pal_)) aa2[x][y] = v;
        }
        for (int s = 0; s < 4; ++s) {
          size_t m = 4 * k + static_cast<size_t>(s);
          if (m >= memos.size()) break;
          int v = TextToValue(memos[m]);
          MemoMarks[x][y][s + 1] = (v >= 0 && v <= pal_) ? v : 0;
        }
      }
  }

  void Commit() {
    vflags = f_;
    NN = nn_, NX = nx_, NY = ny_, NB = nb_;
    paletten = pal_;
    digitfull = dfull_;
    karamode = kmode_;
    curmontype = coll.montype[p_], curmonw = coll.monw[p_], curmonnn9 = coll.monnn9[p_];
    char title[64];
    std::snprintf(title, sizeof title, "( No.= %d / %d )", p_, coll.moncount);
    doctitle = m_strFilePath + title;
    Resume();
    // Common end.
    SetBoxGeometry();
    if (vflags.cluelessc == 1 || vflags.samuraic == 1) boxw = boxh = 3;
    loadedflag = 1;
    savedsol = 0;
    answershown = 0;
    // Counted after Resume, so that resumed entries are included along with the givens.
    for (int v = 0; v < kValues; ++v) DigitCounts[v] = 0;
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y)
        if (aa2[x][y] >= 1 && aa2[x][y] <= paletten) ++DigitCounts[aa2[x][y]];
    if (vflags.groupc >= 1) groupchk();
    if (vflags.groupc == 3) bminmaxset();
    // CountHints reads vflags, NX, NY and the board tables, so all of them must be in place by
    // now.
    hintn = CountHints();
    const bool mark = IsMarkKind(vflags);
    if (vflags.fukugoc == 1) {
      viewhooks::ScreenMetrics s = viewhooks::Screen();
      // The largest cell that fits both ways, made even and at most 50. With a client height of
      // 1000, a frame height of 4 and 21 rows, (1000 - 8 - 240) / 21 = 35 becomes 34, or 17 on a
      // mark board.
      int c = std::min((s.clientHeight - 2 * s.frameHeight - 240) / NY, (s.clientWidth - 2 * s.frameWidth - 41) / NX);
      if (c % 2 == 1) --c;
      c = std::min(c, 50);
      if (mark) c /= 2;
      CellSize = std::max(c, 1);
    } else {
      // Later lines override earlier ones: 36 or 28 by side, 52 when cells carry clues, 80 for
      // arithmetic boards below side 7.
      CellSize = NN <= 21 ? 36 : 28;
      if (vflags.groupc >= 2) CellSize = 52;
      if (vflags.groupc == 3 && NN < 7) CellSize = 80;
    }
    movecount = 0;
    SolveStepCount = 0;
    // A mark board takes about two units per cell: nine columns of size 36 need 21 * 36 + 304 =
    // 1060 across, a plain board 13 * 36 + 304 = 772.
    if (mark)
      viewhooks::PlaceMainWindow((2 * NX + 3) * CellSize + 304, (2 * NY + 3) * CellSize + 96);
    else
      viewhooks::PlaceMainWindow((NX + 4) * CellSize + 304, (NY + 4) * CellSize + 96);
    // Notes which reading of the collection and which problem the board shows; FileIn compares the
    // generation to learn whether the board still belongs to the open collection.
    boardgeneration = collgeneration;
    boardproblem = p_;
    sdkboard = 0;
    viewhooks::DrawBoard();
    viewhooks::SetCaption(doctitle);
    viewhooks::Invalidate();
  }

  int p_;
  bool commit_;
  std::string msg_;
  VariantFlags f_{};
  int nn_ = 9, nx_ = 9, ny_ = 9, nb_ = 3;
  int pal_ = 9, dfull_ = 9, kmode_ = 0;
  int ban_ = 0, g1_ = 0, g2_ = 0;
};

}  // namespace

bool LoadProblem(int p) {
  if (p < 1 || p > coll.moncount || p > MONDAINZ) return false;
  Load check(p, false);
  if (!check.Run()) {
    ui::MessageBox(check.Message());
    return false;
  }
  // The result needs no test: the run before it made the same checks on the same tables.
  Load(p, true).Run();
  return true;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  // The slash stays on the folder, so the rest of the path is the bare name: "a/b.txt" gives "a/",
  // and "b.txt" gives an empty folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string PuzzleDialogFolder() {
  // Only the first call while dlgdirset is 0 reads the profile. Section and key must be spelled as
  // in NoteChosenFolder, leading blanks included, or the stored folder is not found.
  if (dlgdirset) return std::string();
  dlgdirset = 1;
  return ui::GetProfileString(" FirstDir", " Dir1", "c:\\");
}

void NoteChosenFolder(const std::string& folder) { ui::WriteProfileString(" FirstDir", " Dir1", folder); }

// Leaves m_strFilePath and doctitle alone, so a conversion does not change which puzzle file is
// current; NoteChosenFile sets those two as well.
void NoteConvertedFile(const std::string& path) {
  fileflag = 1;
  std::string folder = FolderOf(path);
  curfilename = path.substr(folder.size());
  NoteChosenFolder(folder);
}

void NoteChosenFile(const std::string& path) {
  NoteConvertedFile(path);
  m_strFilePath = path;
  doctitle = path;
}

void FileIn(int type) {
  viewhooks::CloseAnswerWindow();
  if (type == 0) {
    // Only a file is chosen; the board is emptied first, as the load would.
    for (int x = 0; x < kAxis; ++x)
      for (int y = 0; y < kAxis; ++y) {
        sban[x][y] = -1;
        aa[x][y][0] = -1;
        aa2[x][y] = 0;
        markx[x][y] = marky[x][y] = fmarka[x][y] = fmarkb[x][y] = karab[x][y] = diagid[x][y] = 0;
      }
    boardgeneration = -1;  // no problem of a collection is on the board now
    ui::FileDialogSpec spec;
    spec.title = kTitleChooseProblem;
    spec.filter = kFilterText;
    spec.initialDir = PuzzleDialogFolder();
    spec.mustExist = true;
    auto chosen = ui::ChooseFile(spec);
    if (!chosen) return;
    NoteChosenFile(*chosen);
    // The file has only been chosen, not read, so the tables do not belong to it yet.
    collopen = 0;
    SetBoxGeometry();
    if (vflags.cluelessc == 1 || vflags.samuraic == 1) boxw = boxh = 3;
    loadedflag = 1;
    savedsol = answershown = 0;
    for (int v = 0; v < kValues; ++v) DigitCounts[v] = 0;
    hintn = 0;
    movecount = 0;
    SolveStepCount = 0;
    viewhooks::DrawBoard();
    viewhooks::SetCaption(doctitle);
    viewhooks::Invalidate();
    return;
  }
  // A failed load leaves the board untouched, so mondain goes back to the problem still shown:
  // with 7 on the board and 8 failing, it becomes 7 again. If the board is not from this
  // collection, mondain keeps its value.
  const int previous = boardgeneration == collgeneration ? boardproblem : mondain;
  if (!LoadProblem(mondain)) mondain = previous;
}
