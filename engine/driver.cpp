#include "engine/driver.h"

#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/board.h"
#include "engine/cages.h"
#include "engine/marks.h"
#include "engine/rulechk.h"
#include "engine/solve.h"
#include "engine/xwing.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

int methodcap = 100;

namespace {

// Driver failure messages: a message box while msgflag is set, and for the
// column, row and cell failures also a line in the debug log.
void Fail(bool toLog, const char* fmt, int a, int b, int c, int d = 0) {
  if (!msgflag && !(toLog && trace::IsOpen(trace::Debug))) return;
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
  if (toLog) TRACE_DEBUG("%s\n ", buf);
  if (msgflag) ui::MessageBox(buf);
}

inline bool Full() { return filledcount >= NN * NN; }

inline bool Open(int x, int y, int v) { return aa[x][y][0] == 0 && aa[x][y][v] != 0; }

// Clears a candidate; true when it was open in an empty cell.
inline bool Clear(int x, int y, int v) {
  if (aa[x][y][v] == 0) return false;
  ClearCand(x, y, v);
  return aa[x][y][0] == 0;
}

bool BoxReasoning() { return BoxesAreUnits() && boxw >= 1 && boxh >= 1; }

inline int HighBit(CandMask m) { return 63 - __builtin_clzll(m); }

// The empty cells of the box at (x0, y0) where v is open, columns outside and
// rows inside, and the last of them.
int CountBox(int x0, int y0, int v, int* px, int* py) {
  int n = 0;
  if (masksLive) {
    const CandMask rows = ((CandMask{1} << boxh) - 1) << y0;
    for (int x = x0; x < x0 + boxw; ++x)
      if (const CandMask m = colopen[v][x] & rows) n += PopCount(m), *px = x, *py = HighBit(m);
    return n;
  }
  for (int x = x0; x < x0 + boxw; ++x)
    for (int y = y0; y < y0 + boxh; ++y)
      if (Open(x, y, v)) ++n, *px = x, *py = y;
  return n;
}

// The empty cells of a column (cols) or row where v is open, and the last
// position of them along the line.
int CountLine(bool cols, int line, int v, int* p) {
  if (masksLive) {
    const CandMask m = cols ? colopen[v][line] : rowopen[v][line];
    if (m) *p = HighBit(m);
    return PopCount(m);
  }
  int n = 0;
  for (int i = 1; i <= NN; ++i)
    if (cols ? Open(line, i, v) : Open(i, line, v)) ++n, *p = i;
  return n;
}

// The candidates of a cell, and the last of them.
int CountCell(int x, int y, int* pv) {
  if (masksLive) {
    const CandMask m = cellcand[x][y];
    if (m) *pv = HighBit(m);
    return PopCount(m);
  }
  int n = 0;
  for (int v = 1; v <= NN; ++v)
    if (aa[x][y][v]) ++n, *pv = v;
  return n;
}

// While nobody sees the driver's messages, the last position its scans found
// is never read: a value open in two or more cells of a unit then needs no
// visit, since the visit would only move that position.
bool Quiet() { return masksLive && !msgflag && !trace::IsOpen(trace::Debug); }

// The values a unit's used table holds.
inline CandMask Placed(const int* used) {
  if (NN == 9) {
#if defined(__SSE2__)
    // Values 1..8 four at a time: a lane of used flags that is not 0 sets its bit.
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(used + 1));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(used + 5));
    const unsigned none = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, zero)))) |
                          static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, zero)))) << 4;
    return static_cast<CandMask>((~none & 0xFFu) << 1) | static_cast<CandMask>(used[9] != 0) << 9;
#endif
  }
  CandMask placed = 0;
  for (int v = 1; v <= NN; ++v) placed |= static_cast<CandMask>(used[v] != 0) << v;
  return placed;
}

// The values a unit has not placed that are open in at most one of its
// empty cells, from the position masks: while quiet the only ones a sweep
// of the unit visits.
template <int N>
CandMask FewLineOf(const CandMask (&open)[kValues][kAxis], const int* used, int line, int nn = N) {
  CandMask crowded = 0;
  for (int v = 1; v <= nn; ++v) {
    const CandMask m = open[v][line];
    crowded |= static_cast<CandMask>((m & (m - 1)) != 0) << v;
  }
  return ((CandMask{2} << nn) - 2) & ~(crowded | Placed(used));
}

CandMask FewLine(bool cols, const int* used, int line) {
  const CandMask(&open)[kValues][kAxis] = cols ? colopen : rowopen;
  return NN == 9 ? FewLineOf<9>(open, used, line) : FewLineOf<0>(open, used, line, NN);
}

// The same for the box at (x0, y0), from the cells; W x H when the box shape
// is known here.
template <int W, int H>
CandMask FewBoxOf(const int* used, int x0, int y0, int w = W, int h = H) {
  CandMask once = 0, twice = 0;
  for (int x = x0; x < x0 + w; ++x) {
    const CandMask empty = emptycol[x];
    for (int y = y0; y < y0 + h; ++y) {
      const CandMask m = cellcand[x][y] & (CandMask{0} - ((empty >> y) & 1));
      twice |= once & m;
      once |= m;
    }
  }
  return ((CandMask{2} << NN) - 2) & ~(twice | Placed(used));
}

CandMask FewBox(const int* used, int x0, int y0) {
  return boxw == 3 && boxh == 3 ? FewBoxOf<3, 3>(used, x0, y0) : FewBoxOf<0, 0>(used, x0, y0, boxw, boxh);
}

// The lowest value of todo above v, NN + 1 when none.
inline int NextValue(CandMask todo, int v) {
  const CandMask above = v >= 63 ? 0 : todo & ~((CandMask{2} << v) - 1);
  return above != 0 ? __builtin_ctzll(above) : NN + 1;
}

// A pass of another module writes the cube directly: the masks follow it.
template <typename R>
R Foreign(R result) {
  if (masksLive) RebuildMasks();
  return result;
}

// Tests compare the masks with the cube wherever the driver reads them.
void VerifyMasks() {
  if (maskcheck && !MasksMatchCube()) ++maskfaults;
}

// The position and value last found by the scans of one driver call.
struct Last {
  int x = 0, y = 0, v = 0;
};

// One sweep of the single-value steps: what it placed (t) and the last
// position its scans found.
struct Sweep {
  int t = 0;
  Last* last;
};

// Boards of marks without boxes go from the blocks straight to the columns.
bool SkipsToColumns() {
  const VariantFlags& f = vflags;
  return f.groupc != 1 && f.noboxc != 1 && f.groupc != 3 && f.taikakuc != 2 &&
         (f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1);
}

int SweepGroups(Sweep& s) {
  int r;
  for (int g = 1; g <= groupn && g < kUnits; ++g) {
    if (groupsize[g] <= 0 || grouplast[g] < groupfirst[g]) return 1;
    for (int v = 1; v <= NN; ++v) {
      if (boxused[g][v]) continue;
      int n = 0, px = 0, py = 0;
      for (int i = groupfirst[g]; i <= grouplast[g]; ++i) {
        int x = toshixy[i].x, y = toshixy[i].y;
        if (Open(x, y, v)) ++n, px = x, py = y;
      }
      if (n == 0) return 1;
      if (n == 1) {
        if ((r = change(px, py, v, 11)) != 0) {
          Fail(false, "check (%d,%d)=%d", px, py, v);
          return r;
        }
        ++s.t;
      }
      if (n > 0) *s.last = {px, py, v};
    }
  }
  return 0;
}

int SweepBoxes(Sweep& s) {
  int r;
  const bool quiet = Quiet();
  for (int bx = 1; bx <= boxnx; ++bx)
    for (int by = 1; by <= boxny; ++by) {
      const int b = (bx - 1) * boxny + by;
      const int x0 = (bx - 1) * boxw + 1, y0 = (by - 1) * boxh + 1;
      CandMask todo = quiet ? FewBox(boxused[b], x0, y0) : (CandMask{2} << NN) - 2;
      for (int v = NextValue(todo, 0); v <= NN; v = NextValue(todo, v)) {
        if (boxused[b][v]) continue;
        int px = 0, py = 0;
        const int n = CountBox(x0, y0, v, &px, &py);
        if (n == 0) {
          Fail(false, "check s1==0 (%d,%d)=%d", s.last->x, s.last->y, v);
          return 1;
        }
        *s.last = {px, py, v};
        if (n == 1) {
          if ((r = change(px, py, v, 1)) != 0) {
            Fail(false, "check(%d,%d)=%d", px, py, v);
            return r;
          }
          ++s.t;
          if (quiet) todo = FewBox(boxused[b], x0, y0);  // the placement may leave others a single place
        }
      }
    }
  return 0;
}

// Irregular blocks, or the boxes where they are units.
int SweepBlocks(Sweep& s) {
  const VariantFlags& f = vflags;
  if (f.groupc == 1) return SweepGroups(s);
  if (f.noboxc != 1 && f.groupc != 3 && f.taikakuc != 2 && !SkipsToColumns()) return SweepBoxes(s);
  return 0;
}

int SweepDiagonals(Sweep& s) {
  int r;
  if (vflags.taikakuc <= 0 || SkipsToColumns() || Full()) return 0;
  for (int d = 1; d <= 2; ++d)
    for (int v = 1; v <= NN; ++v) {
      if (diagused[d][v]) continue;
      int n = 0, px = 0, py = 0;
      for (int i = 1; i <= NN; ++i) {
        int x = i, y = (d == 1) ? i : NN + 1 - i;
        if (Open(x, y, v)) ++n, px = x, py = y;
      }
      if (n == 0) return 1;
      *s.last = {px, py, v};
      if (n == 1) {
        if ((r = change(px, py, v, 21)) != 0) return r;
        ++s.t;
      }
    }
  return 0;
}

int SweepColours(Sweep& s) {
  const VariantFlags& f = vflags;
  int r;
  if (SkipsToColumns() || Full()) return 0;
  if (f.karac == 1) {
    for (int c = 1; c <= karan && c < kMaxColours; ++c)
      for (int v = 1; v <= NN; ++v) {
        if (karaused[c][v]) continue;
        int n = 0, px = 0, py = 0;
        for (int e = 1; e <= NN; ++e) {
          int x = karalist[c][e][0], y = karalist[c][e][1];
          if (inboard(x, y) && Open(x, y, v)) ++n, px = x, py = y;
        }
        if (n == 0) return 1;
        *s.last = {px, py, v};
        if (n == 1) {
          if ((r = change(px, py, v, 31)) != 0) return r;
          ++s.t;
        }
      }
  } else if (f.karac == 2) {
    const int ox = (bnT >= 1 && bnT <= kMaxSubGrids) ? bkx0[bnT] - 1 : 0;
    const int oy = (bnT >= 1 && bnT <= kMaxSubGrids) ? bky0[bnT] - 1 : 0;
    for (int c = 1; c <= karan && c < kMaxColours; ++c)
      for (int v = 1; v <= NN; ++v) {
        if (karaused[c][v]) continue;
        int n = 0, wx = 0, wy = 0;
        for (int e = 1; e <= NN; ++e) {
          int ex = karalist[c][e][2], ey = karalist[c][e][3];
          if (ex < 1 || ex >= kAxis || ey < 1 || ey >= kAxis) continue;
          if (!aaboard[ex][ey][v]) continue;
          int gx = ex - ox, gy = ey - oy;
          bool inside = inboard(gx, gy);
          if (inside ? aa[gx][gy][0] != 0 : aaboard[ex][ey][0] != 0) continue;
          ++n, wx = ex, wy = ey;
        }
        if (n == 0) return 1;
        if (n == 1) {
          int gx = wx - ox, gy = wy - oy;
          if (inboard(gx, gy)) {
            *s.last = {gx, gy, v};
            if ((r = change(gx, gy, v, 32)) != 0) return r;
            ++s.t;
          }
        }
      }
  }
  return 0;
}

// Columns or rows: the used table, the kata of a single and the messages
// for a value without a place and for a refused single.
struct Lines {
  bool cols;
  int (&used)[kUnits][kValues];
  int kata;
  const char* none;
  const char* refused;
};

int SweepLines(Sweep& s, const Lines& k) {
  int r;
  if (Full()) return 0;
  const bool quiet = Quiet();
  for (int line = 1; line <= NN; ++line) {
    CandMask todo = quiet ? FewLine(k.cols, k.used[line], line) : (CandMask{2} << NN) - 2;
    for (int v = NextValue(todo, 0); v <= NN; v = NextValue(todo, v)) {
      if (k.used[line][v]) continue;
      int p = 0;
      const int n = CountLine(k.cols, line, v, &p);
      if (n == 0) {
        if (vflags.karac == 2) continue;
        Fail(true, k.none, s.last->x, s.last->y, v);
        return 1;
      }
      const int x = k.cols ? line : p, y = k.cols ? p : line;
      *s.last = {x, y, v};
      if (n == 1) {
        if ((r = change(x, y, v, k.kata)) != 0) {
          Fail(true, k.refused, x, y, v);
          return r;
        }
        ++s.t;
        if (quiet) todo = FewLine(k.cols, k.used[line], line);
      }
    }
  }
  return 0;
}

int SweepColumns(Sweep& s) {
  return SweepLines(s, {true, colused, 2, "check縦方向ｴﾗｰ s1==0 (%d,%d)=%d", "check縦方向ｴﾗｰ  (%d,%d)=%d"});
}

int SweepRows(Sweep& s) { return SweepLines(s, {false, rowused, 3, "check横方向ｴﾗｰ s1==0 (%d,%d)=%d", "  (%d,%d)=%d"}); }

// Naked singles.
int SweepCells(Sweep& s) {
  if (Full()) return 0;
  const bool quiet = Quiet();
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (quiet) {
        // Only the empty cells with at most one candidate, in the same order.
        const CandMask rest = emptycol[x] & ~((CandMask{1} << y) - 1);
        if (rest == 0) break;
        y = __builtin_ctzll(rest);
        if ((cellcand[x][y] & (cellcand[x][y] - 1)) != 0) continue;
      } else if (aa[x][y][0] != 0) {
        continue;
      }
      int pv = 0;
      const int n = CountCell(x, y, &pv);
      if (n == 0) {
        if (vflags.karac == 2) continue;
        Fail(true, "check垂直方向ｴﾗｰ  s1==0  (%d,%d)=%d", s.last->x, s.last->y, s.last->v);
        return 1;
      }
      *s.last = {x, y, pv};
      if (n == 1) {
        if (change(x, y, pv, 4) != 0) {
          Fail(true, "check垂直方向ｴﾗｰ (%d,%d)=%d  ﾌﾞﾛｯｸNO.=%d", x, y, pv, blockno);
          return 1;
        }
        ++s.t;
      }
    }
  return 0;
}

// Fish and colouring: never counted as progress. The fish only reports
// unless its switch is on, so it is skipped while nobody reads the log.
int SweepFishAndChains(Sweep&) {
  const VariantFlags& f = vflags;
  if (NN == 9 && f.renzokuc == 0 && f.fudoc == 0 && f.renfudoc == 0 && f.jointc == 0 && f.wac == 0) {
    if (xwingc == 1 || trace::IsOpen(trace::Debug))
      for (int size = 2; size <= 5; ++size)
        for (int k = 1; k <= 9; ++k) xWing(k, size);
    if (f.groupc == 0 && BoxReasoning()) multicalorEach();
  }
  return 0;
}

int SweepCages(Sweep& s) {
  const VariantFlags& f = vflags;
  if (f.groupc >= 2) {
    changeflag = 0;
    // The sum passes write the cube through aaset and change only, which
    // keep the masks in step.
    if (sogochk() == 0) return 1;
    if (changeflag > 0) ++s.t;
  }
  if (f.groupc == 3) {
    changeflag = 0;
    if (Foreign(shisokuchk()) == 0) return 1;
    Foreign(shisokuchk2());
    if (changeflag > 0) ++s.t;
  }
  return 0;
}

// Pointing on multi-grid sub-grids.
int SweepSubGridPointing(Sweep& s) {
  const VariantFlags& f = vflags;
  if (f.cluelessc == 1 || f.samuraic == 1 ||
      (NN == 9 && f.fukugoc == 1 && f.renzokuc == 0 && f.fudoc == 0 && f.renfudoc == 0 && f.wac == 0 &&
       f.groupc == 0 && f.jointc == 0)) {
    if (aacheck() > 0) ++s.t;
  }
  return 0;
}

int SweepMarks(Sweep& s) {
  const VariantFlags& f = vflags;
  if (f.renzokuc == 1 || f.renfudoc == 1 || f.jointc == 1) {
    if (Foreign(checktaikaku()) > 0) ++s.t;
  }
  if (f.wac == 1) {
    if (Foreign(wachk()) > 0) ++s.t;
  }
  return 0;
}

// One sweep of the single-value steps, in order. 0 went through (s.t counts
// what it placed), otherwise the driver's result.
int SinglesSweep(Sweep& s) {
  using Step = int (*)(Sweep&);
  static constexpr Step kSteps[] = {
      SweepBlocks, SweepDiagonals, SweepColours,       SweepColumns,         SweepRows,
      SweepCells,  SweepFishAndChains, SweepCages, SweepSubGridPointing, SweepMarks,
  };
  for (Step step : kSteps) {
    VerifyMasks();
    if (const int r = step(s)) return r;
  }
  return 0;
}

// Method 2: the first technique that succeeds.
bool Method2() {
  const VariantFlags& f = vflags;
  if (f.groupc != 3) {
    if (f.fudoc == 0 && f.renzokuc == 0 && f.renfudoc == 0 && BoxReasoning() && chkother() == 1) return true;
    if (f.fudoc == 1 && (Foreign(renzokukuhaku()) == 1 || Foreign(minmaxichi()) == 1)) return true;
    if (f.renfudoc == 1 && Foreign(renzokukuhaku()) == 1) return true;
    if ((f.fudoc > 0 || f.renfudoc == 1) && Foreign(checkminmax()) > 0) return true;
  }
  if (f.jointc == 1 && Foreign(checkrenketu2()) == 1) return true;
  if (f.cupselc == 1 && Foreign(checkcupsel()) == 1) return true;
  if ((f.renzokuc == 1 || f.renfudoc == 1 || f.jointc == 1) && Foreign(checkrenketu()) == 1) return true;
  if (f.jointc > 0 && Foreign(checkminmax3()) > 0) return true;
  return false;
}

// Method 3.
bool Method3() {
  const VariantFlags& f = vflags;
  if (f.renzokuc == 1 || f.jointc == 1) {
    if (Foreign(checkNojoint()) == 1) return true;
    if (chkother2() == 1) return true;
  }
  if (f.fudoc == 0 && f.renzokuc == 0 && f.renfudoc == 0 && NN < 25 && kkdomei() == 1) return true;
  return false;
}

}  // namespace

namespace {

// The candidate masks are live for one driver call.
struct LiveMasks {
  LiveMasks() {
    if (masksBuilt) {
      masksBuilt = false;
      masksLive = true;
    } else {
      RebuildMasks();
    }
    const VariantFlags plain{};
    masksPlainNine = masksLive && NN == 9 && boxw == 3 && boxh == 3 && boxnx == 3 && boxny == 3 &&
                     std::memcmp(&vflags, &plain, sizeof plain) == 0 && !trace::IsOpen(trace::Debug);
  }
  ~LiveMasks() {
    VerifyMasks();
    masksLive = false;
    masksPlainNine = false;
  }
};

}  // namespace

int check(int level) {
  LiveMasks masks;
  int kk2 = 0, kk3 = 0;
  Last last;
  for (;;) {
    // Single-value pass, repeated while it progresses.
    for (;;) {
      Sweep sweep{.last = &last};
      if (const int r = SinglesSweep(sweep)) return r;
      if (sweep.t == 0) break;
    }

    if (Full()) return rulechk() == 1 ? kCheckSolved : kCheckContradiction;
    if (vflags.groupc == 1 || vflags.wac == 1) return kCheckStuck;
    if (level <= 0) return kCheckStuck;

    kailevel = kGradeMethod2;
    ++kk2;
    TRACE_DEBUG("■■　解法2開始 回数=%d\n", kk2);
    bool ok = Method2();
    if (!ok) {
      if (level == 1) return kCheckStuck;
      kailevel = kGradeMethod3;
      ++kk3;
      TRACE_DEBUG("■■■解法3開始 回数=%d\n", kk3);
      ok = Method3();
      if (!ok) return kCheckStuck;
    }
    if (kk2 > methodcap || kk3 > methodcap) {
      TRACE_DEBUG(" kk2>100 || kk3>100 kk2=%d,kk3=%d", kk2, kk3);
      return kCheckStuck;  // stuck, not a contradiction: the board may still be solvable
    }
  }
}

namespace {

// Positions lo..hi of a line (none by default).
struct Span {
  int lo = 1, hi = 0;
  bool Holds(int i) const { return i >= lo && i <= hi; }
};

// chkother over the masks: the same clears in the same order, the cells
// taken as empty or placed in one pass and the candidates by their bits.
int ChkotherByMasks() {
  const int nn = NN;
  CandMask emptyRow[kAxis] = {};                          // bits of the empty cells (emptycol by columns)
  CandMask placedCol[kAxis] = {}, placedRow[kAxis] = {};  // bits of the placed values
  CandMask placedBox[kAxis] = {};                         // by bx * boxny + by
  for (int x = 1; x <= nn; ++x)
    for (int y = 1; y <= nn; ++y) {
      const int v = aa[x][y][0];
      if (v == 0) {
        emptyRow[y] |= CandMask{1} << x;
      } else if (v <= nn) {
        const CandMask b = CandMask{1} << v;
        placedCol[x] |= b, placedRow[y] |= b, placedBox[((x - 1) / boxw) * boxny + (y - 1) / boxh] |= b;
      }
    }
  const CandMask values = ((CandMask{1} << nn) - 1) << 1;
  int removed = 0;
  // Clears the open values in the cells x0..x1, y0..y1 outside the columns
  // skipx and rows skipy, as the scans of the cube do: values in turn, then
  // columns, then rows (rows, then columns when rowsFirst).
  auto clearAll = [&](CandMask open, int x0, int x1, int y0, int y1, Span skipx, Span skipy, bool rowsFirst) {
    auto kept = [&](int i, int j) { return !skipx.Holds(i) && !skipy.Holds(j); };
    CandMask seen = 0;
    for (int i = x0; i <= x1; ++i)
      for (int j = y0; j <= y1; ++j)
        if (kept(i, j)) seen |= cellcand[i][j];
    for (CandMask vs = open & seen; vs; vs &= vs - 1) {
      const int v = __builtin_ctzll(vs);
      const CandMask bit = CandMask{1} << v;
      auto one = [&](int i, int j) {
        if (!kept(i, j) || !(cellcand[i][j] & bit)) return;
        ClearCand(i, j, v);
        removed += aa[i][j][0] == 0;
      };
      if (rowsFirst) {
        for (int j = y0; j <= y1; ++j)
          for (int i = x0; i <= x1; ++i) one(i, j);
      } else {
        for (int i = x0; i <= x1; ++i)
          for (int j = y0; j <= y1; ++j) one(i, j);
      }
    }
  };

  // The band of side positions (from 0) holding the 1..side empty cells e
  // of a line, or -1.
  auto oneBand = [](CandMask e, int side) {
    const int n = PopCount(e);
    if (n < 1 || n > side) return -1;
    const int band = (__builtin_ctzll(e) - 1) / side;
    return (HighBit(e) - 1) / side == band ? band : -1;
  };

  // Columns whose empty cells all lie in one band of boxh rows.
  for (int x = 1; x <= nn; ++x)
    if (const int band = oneBand(emptycol[x], boxh); band >= 0) {
      const int x0 = ((x - 1) / boxw) * boxw + 1, y0 = band * boxh + 1;
      clearAll(values & ~placedCol[x], x0, x0 + boxw - 1, y0, y0 + boxh - 1, {x, x}, {}, false);
    }

  // Rows whose empty cells all lie in one band of boxw columns.
  for (int y = 1; y <= nn; ++y)
    if (const int band = oneBand(emptyRow[y], boxw); band >= 0) {
      const int x0 = band * boxw + 1, y0 = ((y - 1) / boxh) * boxh + 1;
      clearAll(values & ~placedRow[y], x0, x0 + boxw - 1, y0, y0 + boxh - 1, {}, {y, y}, true);
    }

  // Boxes whose empty cells all lie in one column or one row.
  if (vflags.groupc < 2) {
    for (int bx = 0; bx < boxnx; ++bx)
      for (int by = 0; by < boxny; ++by) {
        const int x0 = bx * boxw + 1, y0 = by * boxh + 1;
        const CandMask rows = ((CandMask{1} << boxh) - 1) << y0;
        int n = 0, cols = 0, firstx = 0;
        CandMask inRows = 0;
        for (int i = x0; i < x0 + boxw; ++i)
          if (const CandMask e = emptycol[i] & rows) {
            n += PopCount(e), ++cols, inRows |= e;
            if (firstx == 0) firstx = i;
          }
        if (n < 2 || (n > boxw && n > boxh)) continue;
        const CandMask open = values & ~placedBox[bx * boxny + by];
        if (cols == 1) {
          clearAll(open, firstx, firstx, 1, nn, {}, {y0, y0 + boxh - 1}, false);
        } else if (PopCount(inRows) == 1) {
          const int y = __builtin_ctzll(inRows);
          clearAll(open, 1, nn, y, y, {x0, x0 + boxw - 1}, {}, false);
        }
      }
  }
  return removed > 0 ? 1 : 0;
}

}  // namespace

int chkother() {
  if (!BoxReasoning()) return 0;
  // The masks hold cells 1..NN only; boxes that do not tile the grid reach past them.
  if (masksLive && boxw * boxnx == NN && boxh * boxny == NN) return ChkotherByMasks();
  int removed = 0;
  int empties[kAxis];
  bool placed[kValues];

  // Columns whose empty cells all lie in one band of boxh rows.
  for (int x = 1; x <= NN; ++x) {
    int n = 0;
    std::memset(placed, 0, sizeof(bool) * (NN + 1));
    for (int y = 1; y <= NN; ++y) {
      if (aa[x][y][0] == 0) empties[n++] = y;
      else if (aa[x][y][0] <= NN) placed[aa[x][y][0]] = true;
    }
    if (n < 1 || n > boxh) continue;
    int band = (empties[0] - 1) / boxh;
    bool same = true;
    for (int i = 1; i < n; ++i) same = same && (empties[i] - 1) / boxh == band;
    if (!same) continue;
    int x0 = ((x - 1) / boxw) * boxw + 1, y0 = band * boxh + 1;
    for (int v = 1; v <= NN; ++v) {
      if (placed[v]) continue;
      for (int i = x0; i < x0 + boxw; ++i) {
        if (i == x) continue;
        for (int j = y0; j < y0 + boxh; ++j) removed += Clear(i, j, v);
      }
    }
  }

  // Rows whose empty cells all lie in one band of boxw columns.
  for (int y = 1; y <= NN; ++y) {
    int n = 0;
    std::memset(placed, 0, sizeof(bool) * (NN + 1));
    for (int x = 1; x <= NN; ++x) {
      if (aa[x][y][0] == 0) empties[n++] = x;
      else if (aa[x][y][0] <= NN) placed[aa[x][y][0]] = true;
    }
    if (n < 1 || n > boxw) continue;
    int band = (empties[0] - 1) / boxw;
    bool same = true;
    for (int i = 1; i < n; ++i) same = same && (empties[i] - 1) / boxw == band;
    if (!same) continue;
    int x0 = band * boxw + 1, y0 = ((y - 1) / boxh) * boxh + 1;
    for (int v = 1; v <= NN; ++v) {
      if (placed[v]) continue;
      for (int j = y0; j < y0 + boxh; ++j) {
        if (j == y) continue;
        for (int i = x0; i < x0 + boxw; ++i) removed += Clear(i, j, v);
      }
    }
  }

  // Boxes whose empty cells all lie in one column or one row.
  if (vflags.groupc < 2) {
    for (int bx = 0; bx < boxnx; ++bx)
      for (int by = 0; by < boxny; ++by) {
        int x0 = bx * boxw + 1, y0 = by * boxh + 1;
        int n = 0, ex[kAxis], ey[kAxis];
        std::memset(placed, 0, sizeof(bool) * (NN + 1));
        for (int i = x0; i < x0 + boxw; ++i)
          for (int j = y0; j < y0 + boxh; ++j) {
            if (aa[i][j][0] == 0) {
              if (n < kAxis) ex[n] = i, ey[n] = j;
              ++n;
            } else if (aa[i][j][0] <= NN) {
              placed[aa[i][j][0]] = true;
            }
          }
        if (n < 2 || (n > boxw && n > boxh)) continue;
        bool oneCol = true, oneRow = true;
        for (int i = 1; i < n; ++i) {
          oneCol = oneCol && ex[i] == ex[0];
          oneRow = oneRow && ey[i] == ey[0];
        }
        for (int v = 1; v <= NN; ++v) {
          if (placed[v]) continue;
          if (oneCol) {
            for (int j = 1; j <= NN; ++j)
              if (j < y0 || j >= y0 + boxh) removed += Clear(ex[0], j, v);
          } else if (oneRow) {
            for (int i = 1; i <= NN; ++i)
              if (i < x0 || i >= x0 + boxw) removed += Clear(i, ey[0], v);
          }
        }
      }
  }
  return removed > 0 ? 1 : 0;
}

namespace {

// One unit of chkother2: cells[0..n) with their patterns; clears the
// candidates of a set of c identical cells with c candidates elsewhere.
template <typename Trace>
bool NakedSets(const int (*cells)[2], int n, bool onlyEmpty, Trace trace) {
  bool any = false;
  int count[kAxis];
  bool listed[kAxis];
  for (int i = 0; i < n; ++i) {
    int x = cells[i][0], y = cells[i][1];
    count[i] = 0;
    for (int v = 1; v <= NN; ++v) count[i] += aa[x][y][v] != 0;
  }
  auto samePattern = [&](int a, int b) {
    int xa = cells[a][0], ya = cells[a][1], xb = cells[b][0], yb = cells[b][1];
    for (int v = 1; v <= NN; ++v)
      if ((aa[xa][ya][v] != 0) != (aa[xb][yb][v] != 0)) return false;
    return true;
  };
  for (int i = 0; i < n - 1; ++i) {
    if (count[i] == 0) continue;
    int c = 1;
    for (int j = 0; j < n; ++j) listed[j] = false;
    for (int j = i + 1; j < n; ++j)
      if (count[j] == count[i] && samePattern(i, j)) listed[j] = true, ++c;
    if (c <= 1 || c != count[i]) continue;
    int xi = cells[i][0], yi = cells[i][1];
    for (int v = 1; v <= NN; ++v) {
      if (!aa[xi][yi][v]) continue;
      for (int j = 0; j < n; ++j) {
        if (j == i || listed[j]) continue;
        int x = cells[j][0], y = cells[j][1];
        if (onlyEmpty && aa[x][y][0] != 0) continue;
        if (Clear(x, y, v)) {
          any = true;
          trace(v, x, y, c);
        }
      }
    }
  }
  return any;
}

bool Chkother2Pass() {
  bool any = false;
  int cells[kAxis][2];
  for (int x = 1; x <= NN; ++x) {
    int empty = 0;
    for (int y = 1; y <= NN; ++y) {
      cells[y - 1][0] = x, cells[y - 1][1] = y;
      empty += aa[x][y][0] == 0;
    }
    if (empty < 2) continue;
    any |= NakedSets(cells, NN, false, [x](int v, int cx, int cy, int c) {
      TRACE_DEBUG("chkother2-1 %d列 %d(%d,%d) %dｹ\n", x, v, cx, cy, c);
    });
  }
  for (int y = 1; y <= NN; ++y) {
    int empty = 0;
    for (int x = 1; x <= NN; ++x) {
      cells[x - 1][0] = x, cells[x - 1][1] = y;
      empty += aa[x][y][0] == 0;
    }
    if (empty < 2) continue;
    any |= NakedSets(cells, NN, false, [y](int v, int cx, int cy, int c) {
      TRACE_DEBUG("chkother2 %d行 %d(%d,%d) %dｹ\n", y, v, cx, cy, c);
    });
  }
  // Boxes of the box geometry, only where they are units.
  if (vflags.renzokuc != 1 && vflags.fudoc != 1 && vflags.groupc < 2 && BoxReasoning()) {
    for (int by = 0; by < boxny; ++by)
      for (int bx = 0; bx < boxnx; ++bx) {
        int n = 0, empty = 0;
        for (int j = 1; j <= boxh; ++j)
          for (int i = 1; i <= boxw; ++i) {
            int x = bx * boxw + i, y = by * boxh + j;
            if (n < kAxis) cells[n][0] = x, cells[n][1] = y, ++n;
            empty += aa[x][y][0] == 0;
          }
        if (empty < 2) continue;
        int b = bx * boxny + by + 1;
        any |= NakedSets(cells, n, true, [b](int v, int cx, int cy, int c) {
          TRACE_DEBUG("chkother2 %dﾌﾞﾛｯｸ %d(%d,%d) %dｹ\n", b, v, cx, cy, c);
        });
      }
  }
  return any;
}

}  // namespace

int chkother2() {
  bool any = false;
  for (int pass = 0; pass < 21; ++pass) {
    if (!Chkother2Pass()) break;
    any = true;
  }
  return any ? 1 : 0;
}

int aacheck() {
  if (!BoxReasoning() || boxw > 31 || boxh > 31) return 0;
  int removed = 0;
  const int vmax = NN < 9 ? NN : 9;
  for (int bx = 1; bx <= boxnx; ++bx)
    for (int by = 1; by <= boxny; ++by) {
      int x0 = (bx - 1) * boxw + 1, y0 = (by - 1) * boxh + 1;
      for (int v = 1; v <= vmax; ++v) {
        int colMask = 0, rowMask = 0, n = 0;
        for (int i = 0; i < boxw; ++i)
          for (int j = 0; j < boxh; ++j)
            if (Open(x0 + i, y0 + j, v)) colMask |= 1 << i, rowMask |= 1 << j, ++n;
        if (n == 0) continue;
        if ((colMask & (colMask - 1)) == 0) {
          int r = __builtin_ctz(colMask) + 1;
          int x = x0 + r - 1;
          for (int y = 1; y <= NN; ++y) {
            if (y >= y0 && y < y0 + boxh) continue;
            if (Clear(x, y, v)) {
              ++removed;
              TRACE_DEBUG("aacheck retunum=%d (i j k)=(%d,%d,%d)\n", r, x, y, v);
            }
          }
        }
        if ((rowMask & (rowMask - 1)) == 0) {
          int r = __builtin_ctz(rowMask) + 1;
          int y = y0 + r - 1;
          for (int x = 1; x <= NN; ++x) {
            if (x >= x0 && x < x0 + boxw) continue;
            if (Clear(x, y, v)) {
              ++removed;
              TRACE_DEBUG("aacheck gyonum=%d (i j k)=(%d,%d,%d)\n", r, x, y, v);
            }
          }
        }
      }
    }
  return removed;
}
