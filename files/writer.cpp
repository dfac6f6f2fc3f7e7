#include "files/writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <vector>

#include "engine/board.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"
#include "platform/trace.h"

int ShuffledOrder[kShuffleMax + 1];

void MakeDigitPermutation(int n) {
  if (n <= 0) return;
  if (n > kShuffleMax) n = kShuffleMax;
  for (int i = 1; i <= n; ++i) ShuffledOrder[i] = i;
  for (int i = 2; i <= n; ++i) {
    int r = std::rand() & 0x7fff;
    int j = 1 + r % (i - 1);
    std::swap(ShuffledOrder[i], ShuffledOrder[j]);
  }
}

namespace {

using textio::Appendf;

// The kind letters of a variety board, one per sub-grid.
const std::string& VarietyLetters() { return coll.montitle[0]; }

bool IsMarkGrid() {
  const VariantFlags& f = vflags;
  return f.renzokuc == 1 || f.wac == 1 || f.fudoc == 1 || f.renfudoc == 1;
}

bool IsCompound() { return vflags.fukugoc == 1 || vflags.varietyc == 1; }

bool IsMarkCompound() {
  const VariantFlags& f = vflags;
  return f.fukugoc == 1 && (f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1);
}

int SubGrids() { return std::clamp(bkn, 0, kMaxSubGrids); }

// Side of the largest sub-grid: the record's block side, whatever a drawing
// or a solver left in NN.
int CompoundSide() {
  int side = 0;
  for (int k = 1; k <= SubGrids(); ++k) side = std::max(side, bksize[k]);
  return side > 0 ? side : NN;
}

// The 6x6 sub-grids of a variety board of 12x12 sub-grids stand in a block of 12x12.
int BlockSide(int type, int k) { return type == kTypeVariety12 ? 12 : bksize[k]; }

// The type under which the loaded compound board is written: the one whose
// record the reader reads back as this board. -1 when no record holds it.
int CompoundTypeOfBoard() {
  const VariantFlags& f = vflags;
  const int n = SubGrids(), side = CompoundSide();
  if (n < 1) return -1;
  if (f.varietyc == 1) {
    if (side != 9 && side != 12) return -1;
    for (int k = 1; k <= n; ++k)
      if (bksize[k] != (bktype[k] == kSubGridSix ? 6 : side)) return -1;
    return side == 12 ? kTypeVariety12 : kTypeVariety9;
  }
  if (IsMarkCompound()) {
    if (f.wac == 1) return -1;
    return f.renzokuc == 1 ? kTypeCompoundConsecutive : f.fudoc == 1 ? kTypeCompoundInequality : kTypeCompoundConsIneq;
  }
  // 9x9 sub-grids followed by 6x6 ones.
  int nine = 0, six = 0;
  for (int k = 1; k <= n; ++k) {
    if (bksize[k] == side) {
      if (six > 0) return -1;
      ++nine;
    } else if (bksize[k] == 6 && side == 9) {
      ++six;
    } else {
      return -1;
    }
  }
  if (six > 0) return kTypeCompound96;
  switch (side) {
    case 6: return kTypeCompound6;
    case 12: return kTypeCompound12;
    case 16: return kTypeCompound16;
    case 9:
      if (curmontype == kTypeCompoundEven || curmontype == kTypeCompound9b) return curmontype;
      return kTypeCompound9;
    default: return -1;
  }
}

// The header's sub-grid count: on z records 100 per 9x9 sub-grid plus one per 6x6 one.
int HeaderCount(int type) {
  if (type != kTypeCompound96) return bkn;
  int nine = 0;
  for (int k = 1; k <= SubGrids(); ++k) nine += bksize[k] == 9;
  return 100 * nine + (bkn - nine);
}

// The lattice of a single-grid mark board as it was read (an even side keeps
// its last row or column of marks), or 2N - 1 for a board made here.
void LatticeSize(int* lw, int* lh) {
  *lw = 2 * NX - 1, *lh = 2 * NY - 1;
  if (recw / 2 + 1 == NX && rech / 2 + 1 == NY && recw >= 1 && rech >= 1) *lw = recw, *lh = rech;
}

// "<keyword> <count> <letters>": the kind letters whole, whatever bytes they hold.
void VarietyHead(std::string* s, const char* keyword) {
  Appendf(s, "%s %3d ", keyword, bkn);
  *s += VarietyLetters();
}

// Header of WriteProblemRecord; compound boards under the letter of their type.
void RecordHeader(int no, int type, std::string* s) {
  const VariantFlags& f = vflags;
  int lw, lh;
  LatticeSize(&lw, &lh);
  if (type == kTypeVariety12) {
    VarietyHead(s, "sudoku4");
    *s += "\n";
  } else if (type == kTypeVariety9) {
    VarietyHead(s, "sudokuF");
    Appendf(s, " %03d\n", no);
  } else if (IsCompound() && IsLatticeCompoundType(type)) Appendf(s, "sudoku%c %d\n", LetterOfType(type), bkn);
  else if (IsCompound()) Appendf(s, "sudoku%c %3d %03d\n", LetterOfType(type), HeaderCount(type), no);
  else if (f.groupc == 1) Appendf(s, "sudokum %03d\n", no);
  else if (f.groupc == 2) Appendf(s, "sudokuk %03d\n", no);
  else if (f.groupc == 3) Appendf(s, "sudokuK %03d\n", no);
  else if (f.samuraic == 1) Appendf(s, "sudokus %03d\n", no);
  else if (f.cluelessc == 1 && f.cluelesstype == 1) Appendf(s, "sudokuc %03d\n", no);
  else if (f.cluelessc == 1 && f.cluelesstype == 2) Appendf(s, "sudokud %03d\n", no);
  else if (f.taikakuc == 1) Appendf(s, "sudokut %03d\n", no);
  else if (f.guusuc == 1) Appendf(s, "sudokug %03d\n", no);
  else if (f.karac == 1) Appendf(s, "sudokur %03d\n", no);
  else if (f.renzokuc == 1) Appendf(s, "sudokuj %03d\n%d %d\n", no, lw, lh);
  else if (f.wac == 1) Appendf(s, "sudokuq %03d\n%d %d\n", no, lw, lh);
  else if (f.fudoc == 1) Appendf(s, "sudokuv %03d\n%d %d\n", no, lw, lh);
  else if (f.fudoc == 2) Appendf(s, "sudokuw %03d\n", no);
  else if (f.renfudoc == 1) Appendf(s, "sudoku2 %03d\n%d %d\n", no, lw, lh);
  else if (f.jointc == 1) Appendf(s, "sudoku1 %03d\n", no);
  // Kinds that would otherwise be written as plain boards and lose their rule.
  else if (f.cupselc == 1) Appendf(s, "sudokup %03d\n", no);
  else if (f.taikakuc == 2) Appendf(s, "sudokuu %03d\n", no);
  else if (f.yflag == 1) Appendf(s, "sudokuy %03d\n", no);
  else Appendf(s, "sudoku %03d\n", no);
}

// Header of an own puzzle; the size line follows where the header has none.
void OwnHeader(int type, std::string* s) {
  const VariantFlags& f = vflags;
  int lw, lh;
  LatticeSize(&lw, &lh);
  bool sizeLine = false;
  if (type == kTypeVariety12 || type == kTypeVariety9) {
    VarietyHead(s, type == kTypeVariety12 ? "sudoku4" : "sudokuF");
    *s += "\n";
  } else if (IsCompound()) Appendf(s, "sudoku%c %d\n", LetterOfType(type), HeaderCount(type));
  else if (f.groupc == 1) Appendf(s, "sudokum %03d\n", mondain), sizeLine = true;
  else if (f.groupc == 2) Appendf(s, "sudokuk %03d\n", mondain), sizeLine = true;
  else if (f.groupc == 3) Appendf(s, "sudokuK %03d\n", mondain), sizeLine = true;
  else if (f.samuraic == 1) Appendf(s, "sudokus %03d\n", mondain), sizeLine = true;
  else if (f.cluelessc == 1 && f.cluelesstype == 1) Appendf(s, "sudokuc %03d\n", mondain), sizeLine = true;
  else if (f.cluelessc == 1) Appendf(s, "sudokud %03d\n", mondain), sizeLine = true;
  else if (f.taikakuc == 1) Appendf(s, "sudokut %d\n %d %d\n", mondain, NX, NY);
  else if (f.guusuc == 1) Appendf(s, "sudokug %d\n %d %d\n", mondain, NX, NY);
  else if (f.karac == 1) Appendf(s, "sudokur %d\n %d %d\n", mondain, NX, NY);
  else if (f.renzokuc == 1) Appendf(s, "sudokuj %03d\n%d %d\n", mondain, lw, lh);
  else if (f.wac == 1) Appendf(s, "sudokuq %03d\n%d %d\n", mondain, lw, lh);
  else if (f.fudoc == 1) Appendf(s, "sudokuv %03d\n%d %d\n", mondain, lw, lh);
  else if (f.fudoc == 2) Appendf(s, "sudokuw %03d\n%d %d\n", mondain, NX, NY);
  else if (f.renfudoc == 1) Appendf(s, "sudoku2 %03d\n%d %d\n", mondain, lw, lh);
  else if (f.jointc == 1) Appendf(s, "sudoku1 %03d\n%d %d\n", mondain, NX, NY);
  // Kinds that would otherwise be written as plain boards and lose their rule.
  else if (f.cupselc == 1) Appendf(s, "sudokup %d\n %d %d\n", mondain, NX, NY);
  else if (f.taikakuc == 2) Appendf(s, "sudokuu %d\n %d %d\n", mondain, NX, NY);
  else if (f.yflag == 1) Appendf(s, "sudokuy %d\n %d %d\n", mondain, NX, NY);
  else Appendf(s, "sudoku\n %d %d\n", NX, NY);
  if (sizeLine) Appendf(s, "%d %d\n", NX, NY);
}

// Row of values: each "%2d " (or "%d "), the last with a line end instead.
template <typename Get>
void Row(std::string* s, int n, bool wide, bool lastWithSpace, Get get) {
  for (int i = 1; i <= n; ++i) {
    int v = get(i);
    if (i < n || lastWithSpace) Appendf(s, wide ? "%2d " : "%d ", v);
    else Appendf(s, wide ? "%2d" : "%d", v);
  }
  s->push_back('\n');
}

int InequalityDigit(int v) { return v == marklt ? 1 : v == markgt ? 2 : v; }

void Origins(std::string* s) {
  for (int k = 1; k <= bkn; ++k) Appendf(s, k < bkn ? "%d %d " : "%d %d\n", bkx0[k], bky0[k]);
}

// Each mark sub-grid's lattice as read, its cells as the board holds them.
void LatticeBlocks(std::string* s) {
  Appendf(s, "%d %d\n", recw, rech);
  for (int k = 1; k <= bkn; ++k)
    for (int r = 1; r <= rech; ++r)
      Row(s, recw, true, false, [&](int c) {
        if (c % 2 == 1 && r % 2 == 1) return sban[bkx0[k] + c / 2][bky0[k] + r / 2];
        return blocklattice[c][r][k];
      });
}

// The kind grids that follow a variety sub-grid, over the sub-grid's cells.
void VarietyGrids(std::string* s, int k) {
  int n = bksize[k];
  int x0 = bkx0[k], y0 = bky0[k];
  auto rows = [&](const int (&t)[kAxis][kAxis], bool spaced, bool ineq) {
    for (int i = 1; i <= n; ++i)
      Row(s, n, false, spaced, [&](int j) {
        int v = t[x0 + j - 1][y0 + i - 1];
        return ineq ? InequalityDigit(v) : v;
      });
  };
  switch (bktype[k]) {
    case kSubGridEven: rows(guusub, false, false); break;
    case kSubGridColour: rows(karab, false, false); break;
    case kSubGridCouple: rows(cupsel, false, false); break;
    case kSubGridIrregular:
    case kSubGridJoint: rows(fmarka, true, false), rows(fmarkb, true, false); break;
    case kSubGridInequalityBoxed:
    case kSubGridInequalityMarks: rows(ineqa, true, true), rows(ineqb, true, true); break;
    default: break;
  }
}

bool Refuse(std::string* error, const char* msg) {
  if (error) *error = msg;
  return false;
}

// The header line, its line end included, fits in one read of the reader.
bool HeaderFits(const std::string& s) { return s.find('\n') + 1 <= kLineBytes; }

// Values of each table a compound record fills, as the reader counts them.
bool CompoundFits(int type) {
  long long cells = 0, grid1 = 0, grid2 = 0;
  for (int k = 1; k <= SubGrids(); ++k) {
    const long long side = BlockSide(type, k);
    cells += IsLatticeCompoundType(type) ? static_cast<long long>(recw) * rech : side * side;
    if (vflags.varietyc == 1 && KindHasBorderGrids(bktype[k])) grid1 += side * side, grid2 += side * side;
    if (vflags.varietyc == 1 && KindHasExtraGrid(bktype[k])) grid1 += side * side;
  }
  if (type == kTypeCompoundEven) grid1 += 81LL * SubGrids();
  return cells <= kMonCells && grid1 <= kMonCells && grid2 <= kMonCells;
}

// Givens the loader takes back: 0..side in every sub-grid, 0..N on a single
// grid (N the smaller side, and 9 on samurai and three-by-three boards).
bool GivensInRange() {
  if (IsCompound()) {
    for (int k = 1; k <= SubGrids(); ++k)
      for (int r = 1; r <= bksize[k]; ++r)
        for (int c = 1; c <= bksize[k]; ++c) {
          const int v = sban[bkx0[k] + c - 1][bky0[k] + r - 1];
          if (v < 0 || v > bksize[k]) return false;
        }
    return true;
  }
  if (vflags.groupc >= 2 || IsMarkGrid()) return true;  // cage totals; lattice cells run to NN
  const int top = (vflags.samuraic == 1 || vflags.cluelessc == 1) ? 9 : std::min(NX, NY);
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (sban[x][y] < 0 || sban[x][y] > top) return false;
  return true;
}

// A record is written whole or not at all, and only when the reader and the
// loader make the same board of it again. *type: the type it is written as.
bool CanWriteBoard(int* type, std::string* error) {
  *type = -1;
  if (vflags.varietyc == 1 && static_cast<int>(VarietyLetters().size()) < bkn)
    return Refuse(error, "エラー（ブロックの種類が足りません）");
  if (IsCompound()) {
    if (bkn < 1 || bkn > kMaxSubGrids) return Refuse(error, "エラー（ブロック数が範囲外です）");
    *type = CompoundTypeOfBoard();
    if (*type < 0 || !CompoundFits(*type)) return Refuse(error, kMsgShapeNotWritable);
    for (int k = 1; k <= bkn; ++k)
      if (bkx0[k] < 1 || bky0[k] < 1 || bkx0[k] + BlockSide(*type, k) > kAxis || bky0[k] + BlockSide(*type, k) > kAxis)
        return Refuse(error, kMsgShapeNotWritable);
  } else {
    int lw, lh;
    LatticeSize(&lw, &lh);
    if (NX < 1 || NY < 1) return Refuse(error, kMsgShapeNotWritable);
    if (IsMarkGrid() ? (lw > NMAX || lh > NMAX) : (NX >= NMAX || NY >= NMAX))
      return Refuse(error, kMsgShapeNotWritable);
  }
  if (!GivensInRange()) return Refuse(error, kMsgGivenRange);
  return true;
}

// The grids that follow a single grid's cells, NY rows of NX each: the two
// border grids as stored (first the table of walls below / marks to the
// right, then the other one), then the even, colour and couple grids.
// Records write "%2d", own puzzles "%d".
void ExtraGrids(std::string* s, bool record) {
  const VariantFlags& f = vflags;
  auto rows = [&](bool lastWithSpace, auto get) {
    for (int y = 1; y <= NY; ++y) Row(s, NX, record, lastWithSpace, [&](int x) { return get(x, y); });
  };
  if (f.groupc >= 1 || f.fudoc == 2 || f.jointc == 1) {
    const bool digits = f.fudoc == 2;
    rows(true, [&](int x, int y) { return digits ? InequalityDigit(WallBelow(x, y)) : WallBelow(x, y); });
    rows(true, [&](int x, int y) { return digits ? InequalityDigit(WallRight(x, y)) : WallRight(x, y); });
  }
  if (f.guusuc == 1) rows(false, [](int x, int y) { return guusu[x][y]; });
  if (f.karac == 1) rows(false, [](int x, int y) { return kara[x][y]; });
  if (f.cupselc == 1) rows(false, [](int x, int y) { return cupselp[x][y]; });
}

// The lattice of a single-grid mark board: givens at odd positions, the
// marks between them, 0 at the crossings.
void MarkLattice(std::string* s) {
  int lw, lh;
  LatticeSize(&lw, &lh);
  for (int r = 1; r <= lh; ++r)
    Row(s, lw, true, false, [&](int c) {
      if (c % 2 == 1 && r % 2 == 1) return sban[(c + 1) / 2][(r + 1) / 2];
      if (c % 2 == 0 && r % 2 == 1) return MarkRight(c / 2, (r + 1) / 2);
      if (c % 2 == 1 && r % 2 == 0) return MarkBelow((c + 1) / 2, r / 2);
      return 0;
    });
}

// Each sub-grid's givens (relabelled through map when given), followed on
// variety boards by the grids of its kind; a G record's even grid after them.
void SubGridBodies(std::string* s, int type, const int* map, int side) {
  for (int k = 1; k <= bkn; ++k) {
    const int n = BlockSide(type, k), cells = bksize[k];
    for (int r = 1; r <= n; ++r)
      Row(s, n, false, false, [&](int c) {
        if (r > cells || c > cells) return 0;  // outside a 6x6 sub-grid of a 12x12 block
        int v = sban[bkx0[k] + c - 1][bky0[k] + r - 1];
        if (map && v > 0 && v <= side) v = map[v];
        return v;
      });
    if (vflags.varietyc == 1) VarietyGrids(s, k);
  }
  if (type == kTypeCompoundEven)
    for (int k = 1; k <= bkn; ++k)
      for (int r = 1; r <= 9; ++r)
        Row(s, 9, false, false, [&](int c) { return std::max(guusub[bkx0[k] + c - 1][bky0[k] + r - 1], 0); });
}

// The compound body after the header: origins, then the blocks.
void CompoundBody(std::string* s, int type, const int* map, int side) {
  Origins(s);
  if (IsLatticeCompoundType(type)) LatticeBlocks(s);
  else SubGridBodies(s, type, map, side);
}

// Sub-grids whose side is below NN share cells with larger ones: a value of
// such a cell must stay inside the smaller range. The map keeps each band
// (s_prev, s] of sides onto itself, in the order ShuffledOrder gives.
void BandMap(int* map, int nn) {
  std::vector<int> sides;
  for (int k = 1; k <= bkn; ++k)
    if (bksize[k] >= 1 && bksize[k] < nn) sides.push_back(bksize[k]);
  sides.push_back(nn);
  std::sort(sides.begin(), sides.end());
  sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
  int lo = 0;
  for (int hi : sides) {
    std::vector<int> band;
    for (int i = 1; i <= nn; ++i)
      if (ShuffledOrder[i] > lo && ShuffledOrder[i] <= hi) band.push_back(ShuffledOrder[i]);
    for (int v = lo + 1, at = 0; v <= hi; ++v, ++at) map[v] = band[at];
    lo = hi;
  }
}

}  // namespace

void RelabelMap(int* map, int nn) {
  map[0] = 0;
  BandMap(map, nn);
}

bool FormatProblemRecord(int no, std::string* out, std::string* error) {
  std::string s;
  const VariantFlags& f = vflags;
  const int side = IsCompound() ? CompoundSide() : NN;
  MakeDigitPermutation(side);
  // Givens of a single grid are checked against the value range first.
  if (!IsCompound() && !IsMarkGrid())
    for (int y = 1; y <= NY; ++y)
      for (int x = 1; x <= NX; ++x) {
        int v = sban[x][y];
        if (f.groupc < 2 && v > 0 && (v > NN || ShuffledOrder[v] < 1 || ShuffledOrder[v] > NN))
          return Refuse(error, "random error");
      }
  int type;
  if (!CanWriteBoard(&type, error)) return false;

  if (IsCompound()) {
    // Values keep their meaning on variety, mark and even-grid boards.
    bool relabel = !(f.varietyc == 1 || IsLatticeCompoundType(type) || type == kTypeCompoundEven);
    int map[kValues] = {0};
    if (relabel) RelabelMap(map, side);
    RecordHeader(no, type, &s);
    if (!HeaderFits(s)) return Refuse(error, kMsgLettersTooLong);
    CompoundBody(&s, type, relabel ? map : nullptr, side);
  } else if (IsMarkGrid()) {
    RecordHeader(no, type, &s);
    MarkLattice(&s);
  } else {
    RecordHeader(no, type, &s);
    Appendf(&s, "%d %d\n", NX, NY);
    for (int y = 1; y <= NY; ++y) {
      if (f.groupc == 3) {
        for (int x = 1; x <= NX; ++x) Appendf(&s, x < NX ? "%d%s " : "%d%s\n", cageclue[x][y], opstr[x][y].c_str());
      } else if (f.groupc == 2) {
        Row(&s, NX, true, false, [&](int x) { return cageclue[x][y]; });
      } else {
        Row(&s, NX, true, false, [&](int x) { return sban[x][y]; });
      }
    }
    ExtraGrids(&s, true);
  }
  *out = std::move(s);
  return true;
}

int WriteProblemRecord(std::FILE* file, int no) {
  std::string rec, error;
  if (!FormatProblemRecord(no, &rec, &error)) {
    ui::MessageBox(error);
    return 0;
  }
  if (!safefile::AppendWhole(file, rec, &error)) {
    TRACE_GEN("write error: %s\n", error.c_str());
    ui::MessageBox("write error");
    return 0;
  }
  return 1;
}

bool FormatOwnPuzzle(bool withProgress, int elapsed, std::string* out, std::string* error) {
  std::string s;
  const VariantFlags& f = vflags;
  int type;
  if (!CanWriteBoard(&type, error)) return false;
  OwnHeader(type, &s);
  if (!HeaderFits(s)) return Refuse(error, kMsgLettersTooLong);

  if (IsCompound()) {
    CompoundBody(&s, type, nullptr, CompoundSide());
  } else if (IsMarkGrid()) {
    MarkLattice(&s);
  } else {
    for (int y = 1; y <= NY; ++y) {
      for (int x = 1; x <= NX; ++x) {
        if (f.groupc == 3) Appendf(&s, "%d%s ", cageclue[x][y], opstr[x][y].c_str());
        else if (f.groupc == 2) Appendf(&s, "%d ", cageclue[x][y]);
        else Appendf(&s, "%d ", sban[x][y]);
      }
      s.push_back('\n');
    }
    ExtraGrids(&s, false);
  }

  if (withProgress) {
    Appendf(&s, "%d\n", elapsed);
    for (int y = 1; y <= NY; ++y) Row(&s, NX, false, true, [&](int x) { return aa2[x][y]; });
    for (int y = 1; y <= NY; ++y) {
      for (int x = 1; x <= NX; ++x)
        for (int m = 1; m <= 4; ++m) Appendf(&s, "%d ", MemoMarks[x][y][m]);
      s.push_back('\n');
    }
  }
  *out = std::move(s);
  return true;
}

bool AppendProblemRecord(const char* name, int no) {
  std::string error;
  std::FILE* f = safefile::OpenForAppend(name, &error);
  if (!f) {
    TRACE_GEN("can not open the File! File neme=%s (%s)\n", name, error.c_str());
    ui::MessageBox(std::string(kMsgCannotOpen) + name);
    return false;
  }
  const bool ok = WriteProblemRecord(f, no) == 1;
  if (std::fclose(f) != 0 && ok) {
    ui::MessageBox("write error");
    return false;
  }
  return ok;
}

bool AppendProblemRecord(std::FILE* stream, int no) {
  if (!stream) return true;
  if (devstreams::Refuses(stream)) return false;
  return WriteProblemRecord(stream, no) == 1;
}

bool AddProblemRecord(std::string* out, int no) {
  std::string rec, err;
  if (!FormatProblemRecord(no, &rec, &err)) {
    ui::MessageBox(err);
    return false;
  }
  out->append(rec);
  return true;
}
