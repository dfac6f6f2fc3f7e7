#include "files/writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <vector>

#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"
#include "platform/msgbox.h"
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

int CurrentType() { return (mondain >= 1 && mondain <= MONDAINZ) ? coll.montype[mondain] : -1; }

bool IsVariety12() { return CurrentType() == kTypeVariety12 || (CurrentType() < 0 && NN == 12); }

bool IsMarkGrid() {
  const VariantFlags& f = vflags;
  return f.renzokuc == 1 || f.wac == 1 || f.fudoc == 1 || f.renfudoc == 1;
}

bool IsCompound() { return vflags.fukugoc == 1 || vflags.varietyc == 1; }

bool IsMarkCompound() {
  const VariantFlags& f = vflags;
  return f.fukugoc == 1 && (f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1);
}

// Header of WriteProblemRecord.
void RecordHeader(int no, std::string* s) {
  const VariantFlags& f = vflags;
  int lw = 2 * NX - 1, lh = 2 * NY - 1;
  if (f.varietyc == 1 && IsVariety12()) Appendf(s, "sudoku4 %3d %s\n", bkn, VarietyLetters().c_str());
  else if (f.varietyc == 1) Appendf(s, "sudokuF %3d %s %03d\n", bkn, VarietyLetters().c_str(), no);
  else if (f.groupc == 1) Appendf(s, "sudokum %03d\n", no);
  else if (f.groupc == 2) Appendf(s, "sudokuk %03d\n", no);
  else if (f.groupc == 3) Appendf(s, "sudokuK %03d\n", no);
  else if (f.fukugoc == 1 && f.renzokuc == 1) Appendf(s, "sudokuJ %d\n", bkn);
  else if (f.fukugoc == 1 && f.fudoc == 1) Appendf(s, "sudokuV %d\n", bkn);
  else if (f.fukugoc == 1 && f.renfudoc == 1) Appendf(s, "sudoku3 %d\n", bkn);
  else if (f.fukugoc == 1 && NN == 12) Appendf(s, "sudokua %3d %03d\n", bkn, no);
  else if (f.fukugoc == 1) Appendf(s, "sudokuf %3d %03d\n", bkn, no);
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
void OwnHeader(int side, std::string* s) {
  const VariantFlags& f = vflags;
  int lw = 2 * NX - 1, lh = 2 * NY - 1;
  bool sizeLine = false;
  if (f.varietyc == 1 && IsVariety12()) Appendf(s, "sudoku4 %3d %s\n", bkn, VarietyLetters().c_str());
  else if (f.varietyc == 1) Appendf(s, "sudokuF %3d %s\n", bkn, VarietyLetters().c_str());
  else if (f.fukugoc != 1 && f.groupc == 1) Appendf(s, "sudokum %03d\n", mondain), sizeLine = true;
  else if (f.fukugoc != 1 && f.groupc == 2) Appendf(s, "sudokuk %03d\n", mondain), sizeLine = true;
  else if (f.fukugoc != 1 && f.groupc == 3) Appendf(s, "sudokuK %03d\n", mondain), sizeLine = true;
  else if (f.fukugoc == 1 && f.renzokuc == 1) Appendf(s, "sudokuJ %d\n", bkn);
  else if (f.fukugoc == 1 && f.fudoc == 1) Appendf(s, "sudokuV %d\n", bkn);
  else if (f.fukugoc == 1 && f.renfudoc == 1) Appendf(s, "sudoku3 %d\n", bkn);
  else if (f.fukugoc == 1 && side == 12) Appendf(s, "sudokua %d\n", bkn);
  else if (f.fukugoc == 1) Appendf(s, "sudokuf %d\n", bkn);
  else if (f.samuraic == 1) Appendf(s, "sudokus %03d\n", mondain), sizeLine = true;
  else if (f.cluelessc == 1 && f.cluelesstype == 1) Appendf(s, "sudokuc %03d\n", mondain), sizeLine = true;
  else if (f.cluelessc == 1) Appendf(s, "sudokud %03d\n", mondain), sizeLine = true;
  else if (f.taikakuc == 1) Appendf(s, "sudokut %d\n %d %d\n", mondain, side, side);
  else if (f.guusuc == 1) Appendf(s, "sudokug %d\n %d %d\n", mondain, side, side);
  else if (f.karac == 1) Appendf(s, "sudokur %d\n %d %d\n", mondain, side, side);
  else if (f.renzokuc == 1) Appendf(s, "sudokuj %03d\n%d %d\n", mondain, lw, lh);
  else if (f.wac == 1) Appendf(s, "sudokuq %03d\n%d %d\n", mondain, lw, lh);
  else if (f.fudoc == 1) Appendf(s, "sudokuv %03d\n%d %d\n", mondain, lw, lh);
  else if (f.fudoc == 2) Appendf(s, "sudokuw %03d\n%d %d\n", mondain, side, side);
  else if (f.renfudoc == 1) Appendf(s, "sudoku2 %03d\n%d %d\n", mondain, lw, lh);
  else if (f.jointc == 1) Appendf(s, "sudoku1 %03d\n%d %d\n", mondain, side, side);
  // Kinds that would otherwise be written as plain boards and lose their rule.
  else if (f.cupselc == 1) Appendf(s, "sudokup %d\n %d %d\n", mondain, side, side);
  else if (f.taikakuc == 2) Appendf(s, "sudokuu %d\n %d %d\n", mondain, side, side);
  else if (f.yflag == 1) Appendf(s, "sudokuy %d\n %d %d\n", mondain, side, side);
  else Appendf(s, "sudoku\n %d %d\n", side, side);
  if (sizeLine) Appendf(s, "%d %d\n", side, side);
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

void LatticeBlocks(std::string* s) {
  Appendf(s, "%d %d\n", recw, rech);
  for (int k = 1; k <= bkn; ++k)
    for (int r = 1; r <= rech; ++r) Row(s, recw, true, false, [&](int c) { return blocklattice[c][r][k]; });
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
    case 2: rows(guusub, false, false); break;
    case 3: rows(karab, false, false); break;
    case 7:
    case 9: rows(fmarka, true, false), rows(fmarkb, true, false); break;
    case 8:
    case 10: rows(ineqa, true, true), rows(ineqb, true, true); break;
    default: break;
  }
}

// A record is written whole or not at all: a variety board needs a kind
// letter for every sub-grid, a compound board a sub-grid count in range.
bool CanWriteBoard(std::string* error) {
  if (vflags.varietyc == 1 && static_cast<int>(VarietyLetters().size()) < bkn) {
    if (error) *error = "エラー（ブロックの種類が足りません）";
    return false;
  }
  if (IsCompound() && (bkn < 1 || bkn > kMaxSubGrids)) {
    if (error) *error = "エラー（ブロック数が範囲外です）";
    return false;
  }
  return true;
}

// The grids that follow a single grid's cells: the two border grids as stored
// (first the table of walls below / marks to the right, then the other one),
// then the even, colour and couple grids. Records write "%2d", own puzzles "%d".
void ExtraGrids(std::string* s, int side, bool record) {
  const VariantFlags& f = vflags;
  if (f.groupc >= 1 || f.fudoc == 2 || f.jointc == 1) {
    const bool digits = f.fudoc == 2;
    for (int y = 1; y <= side; ++y)
      Row(s, side, record, true, [&](int x) { return digits ? InequalityDigit(WallBelow(x, y)) : WallBelow(x, y); });
    for (int y = 1; y <= side; ++y)
      Row(s, side, record, true, [&](int x) { return digits ? InequalityDigit(WallRight(x, y)) : WallRight(x, y); });
  }
  if (f.guusuc == 1)
    for (int y = 1; y <= side; ++y) Row(s, side, record, false, [&](int x) { return guusu[x][y]; });
  if (f.karac == 1)
    for (int y = 1; y <= side; ++y) Row(s, side, record, false, [&](int x) { return kara[x][y]; });
  if (f.cupselc == 1)
    for (int y = 1; y <= side; ++y) Row(s, side, record, false, [&](int x) { return cupselp[x][y]; });
}

// The lattice of a single-grid mark board: givens at odd positions, the
// marks between them, 0 at the crossings.
void MarkLattice(std::string* s) {
  int lw = 2 * NX - 1, lh = 2 * NY - 1;
  for (int r = 1; r <= lh; ++r)
    Row(s, lw, true, false, [&](int c) {
      if (c % 2 == 1 && r % 2 == 1) return sban[(c + 1) / 2][(r + 1) / 2];
      if (c % 2 == 0 && r % 2 == 1) return MarkRight(c / 2, (r + 1) / 2);
      if (c % 2 == 1 && r % 2 == 0) return MarkBelow((c + 1) / 2, r / 2);
      return 0;
    });
}

// Each sub-grid's givens (relabelled through map when given), followed on
// variety boards by the grids of its kind.
void SubGridBodies(std::string* s, const int* map) {
  for (int k = 1; k <= bkn; ++k) {
    int n = bksize[k];
    for (int r = 1; r <= n; ++r)
      Row(s, n, false, false, [&](int c) {
        int v = sban[bkx0[k] + c - 1][bky0[k] + r - 1];
        if (map && v > 0 && v <= NN) v = map[v];
        return v;
      });
    if (vflags.varietyc == 1) VarietyGrids(s, k);
  }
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
  MakeDigitPermutation(NN);
  if (!CanWriteBoard(error)) return false;
  RecordHeader(no, &s);

  if (IsCompound()) {
    Origins(&s);
    if (IsMarkCompound()) {
      LatticeBlocks(&s);
    } else {
      bool relabel = !(f.varietyc == 1 || f.renzokuc == 1 || f.fudoc == 1);
      int map[kValues] = {0};
      if (relabel) RelabelMap(map, NN);
      SubGridBodies(&s, relabel ? map : nullptr);
    }
  } else if (IsMarkGrid()) {
    MarkLattice(&s);
  } else {
    // Givens are checked against the value range before anything is written.
    for (int y = 1; y <= NY; ++y)
      for (int x = 1; x <= NX; ++x) {
        int v = sban[x][y];
        if (f.groupc < 2 && v > 0 && (v > NN || ShuffledOrder[v] < 1 || ShuffledOrder[v] > NN)) {
          if (error) *error = "random error";
          return false;
        }
      }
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
    ExtraGrids(&s, NN, true);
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
  if (!file || std::fwrite(rec.data(), 1, rec.size(), file) != rec.size() || std::fflush(file) != 0) {
    ui::MessageBox("write error");
    return 0;
  }
  return 1;
}

bool FormatOwnPuzzle(bool withProgress, int elapsed, std::string* out, std::string* error) {
  std::string s;
  const VariantFlags& f = vflags;
  if (!CanWriteBoard(error)) return false;
  // A single grid's size is its own extent, whatever a drawing or a check left in NN.
  const int side = IsCompound() ? NN : NX;
  OwnHeader(side, &s);

  if (IsCompound()) {
    Origins(&s);
    if (IsMarkCompound()) {
      LatticeBlocks(&s);
    } else {
      SubGridBodies(&s, nullptr);
    }
  } else if (IsMarkGrid()) {
    MarkLattice(&s);
  } else {
    for (int y = 1; y <= side; ++y) {
      for (int x = 1; x <= side; ++x) {
        if (f.groupc == 3) Appendf(&s, "%d%s ", cageclue[x][y], opstr[x][y].c_str());
        else if (f.groupc == 2) Appendf(&s, "%d ", cageclue[x][y]);
        else Appendf(&s, "%d ", sban[x][y]);
      }
      s.push_back('\n');
    }
    ExtraGrids(&s, side, false);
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

void AppendProblemRecord(const char* name, int no) {
  std::FILE* f = std::fopen(name, "a");
  if (!f) {
    TRACE_GEN("can not open the File! File neme=%s\n", name);
    return;
  }
  WriteProblemRecord(f, no);
  std::fclose(f);
}

void AppendProblemRecord(std::FILE* stream, int no) {
  if (stream) WriteProblemRecord(stream, no);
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
