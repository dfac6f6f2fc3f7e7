#include "engine/solve.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/cages.h"
#include "engine/driver.h"
#include "engine/fastcount.h"
#include "engine/marks.h"
#include "engine/multigrid.h"
#include "engine/rulecount.h"
#include "engine/rulechk.h"
#include "engine/unitcount.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

int hintvalue;
int hintx, hinty;
int firstsol[kAxis][kAxis];
int havefirst;
int wstate;
int bekaix, bekaiy;
int kaisu[kAxis * kAxis];
int cluelessgen;
int sumic;
int trialdepthlimit;
bool trialreplay = true;
bool givensatonce = true;
int ruleguidecalls = 32;

namespace {

constexpr int kAborted = -1;  // a trial copy could not be had

inline bool Full() { return filledcount >= NN * NN; }

// A single grid whose boxes are units but do not cut it into NN boxes of NN
// cells (sides with no box shape of their own): no box can hold every value
// once, so no board of that side keeps the rules.
bool BoxesCannotHoldTheValues() {
  const VariantFlags& f = vflags;
  if (f.samuraic == 1 || f.cluelessc == 1 || f.fukugoc == 1 || !BoxesAreUnits()) return false;
  return !(boxw >= 1 && boxh >= 1 && boxw * boxh == NN && boxw * boxnx == NN && boxh * boxny == NN);
}

// An irregular-block board whose blocks are not NN blocks of NN cells: every
// row holds each value once, so each value stands NN times, and a block of s
// cells holds the values 1..s; only NN blocks of NN cells hold them all.
bool BlocksCannotHoldTheValues() {
  const VariantFlags& f = vflags;
  if (f.groupc != 1 || f.samuraic == 1 || f.cluelessc == 1 || f.fukugoc == 1) return false;
  if (groupn != NN) return true;
  for (int g = 1; g <= groupn && g < kMaxGroups; ++g)
    if (groupsize[g] != NN) return true;
  return false;
}

// Rows of the unit tables a solve uses: units 0..NN, or up to groupn on
// irregular-block boards.
int UnitRows() {
  int u = NN;
  if (vflags.groupc == 1 && groupn > u) u = groupn;
  return std::min(u, kUnits - 1) + 1;
}

void ClearUnits(bool kara) {
  const int rows = UnitRows(), values = NN;
  for (int u = 0; u < rows; ++u)
    for (int v = 0; v <= values; ++v) {
      boxused[u][v] = colused[u][v] = rowused[u][v] = diagused[u][v] = 0;
      if (kara) karaused[u][v] = 0;
    }
}

// The givens of a plain board by unit, as bits, and the band of boxes of
// each column and row (from 0): cell (x, y) lies in box
// colband[x] * boxny + rowband[y] + 1.
struct PlainGivens {
  CandMask inrow[kAxis] = {}, incol[kAxis] = {}, inbox[kUnits] = {};
  int colband[kAxis], rowband[kAxis];
};

// True where kai may open the cells and place the givens in one pass: a
// plain board where change would do no more than place (no variants, masks
// not in use, no debug lines) and givens that no unit refuses.
bool GivensFitOnePass(PlainGivens* g) {
  const VariantFlags plain{};
  if (!givensatonce || std::memcmp(&vflags, &plain, sizeof plain) != 0 || masksLive || trace::IsOpen(trace::Debug) || NN < 1 ||
      NN > kMaskSide || cluelessgen != 0 || !BoxesAreUnits() || BoxesCannotHoldTheValues())
    return false;
  const int nn = NN;
  for (int i = 1; i <= nn; ++i) g->colband[i] = (i - 1) / boxw, g->rowband[i] = (i - 1) / boxh;
  for (int x = 1; x <= nn; ++x)
    for (int y = 1; y <= nn; ++y) {
      const int v = aa[x][y][0];
      if (v == 0) continue;
      const int b = g->colband[x] * boxny + g->rowband[y] + 1;
      if (v < 0 || v > nn || b <= 0 || b >= kUnits) return false;
      const CandMask bit = CandMask{1} << v;
      if ((g->inrow[y] | g->incol[x] | g->inbox[b]) & bit) return false;
      g->inrow[y] |= bit, g->incol[x] |= bit, g->inbox[b] |= bit;
    }
  return true;
}

// Four flags from four bits.
struct FlagQuads {
  int q[16][4];
  constexpr FlagQuads() : q() {
    for (int m = 0; m < 16; ++m)
      for (int i = 0; i < 4; ++i) q[m][i] = (m >> i) & 1;
  }
};
inline constexpr FlagQuads kFlagQuads;

// Flags 1..nn of a cell from its mask, four at a time; nine unrolled.
template <int N>
inline void WriteFlags(int* c, CandMask open, int nn = N) {
  int k = 1;
  for (; k + 3 <= nn; k += 4) std::memcpy(c + k, kFlagQuads.q[(open >> k) & 15], sizeof kFlagQuads.q[0]);
  for (; k <= nn; ++k) c[k] = static_cast<int>((open >> k) & 1);
}

// Leaves what opening every cell to every value and then one change per
// given, in order, leaves: the placement log, aa2, the used tables and the
// count, a given's cell with no flag and an empty cell with the flags of the
// values its units do not hold. With *masks set, the candidate masks of the
// result are built too, where the driver takes them.
void PlaceGivensAtOnce(const PlainGivens& g, bool* masks) {
  const int nn = NN;
  const CandMask all = (CandMask{2} << nn) - 2;
  // The cells: flags, cell masks and empty cells, without branching on the
  // givens, which are listed in order for the log.
  struct Given {
    int x, y, box;
  } given[kMaskSide * kMaskSide];
  int ngiven = 0;
  CandMask emptyrow[kAxis] = {};
  for (int x = 1; x <= nn; ++x) {
    const int boxcol = g.colband[x] * boxny + 1;
    CandMask empty = 0;
    for (int y = 1; y <= nn; ++y) {
      int* c = aa[x][y];
      const int b = boxcol + g.rowband[y];
      const CandMask isempty = c[0] == 0;
      const CandMask open = (all & ~(g.inrow[y] | g.incol[x] | g.inbox[b])) & (CandMask{0} - isempty);
      given[ngiven] = {x, y, b};
      ngiven += static_cast<int>(isempty ^ 1);
      empty |= isempty << y;
      emptyrow[y] |= isempty << x;
      cellcand[x][y] = open;
      if (nn == 9) WriteFlags<9>(c, open);
      else WriteFlags<0>(c, open, nn);
    }
    emptycol[x] = empty;
  }
  int steps = SolveStepCount;
  for (int i = 0; i < ngiven; ++i) {
    const int x = given[i].x, y = given[i].y, v = aa[x][y][0];
    if (steps + 1 < kMaxSolveSteps) SolveSteps[++steps] = {x, y, v};
    aa2[x][y] = v;
    boxused[given[i].box][v] = 1;
    colused[x][v] = 1;
    rowused[y][v] = 1;
  }
  if (ngiven > 0) changeflag = 1;
  SolveStepCount = steps, filledcount += ngiven;

  *masks = nn <= maskside;
  if (!*masks) return;
  // Where each value is given: rows and columns by value, and the rows of
  // the boxes of each band of columns (the columns of each band of rows)
  // whose box holds it.
  constexpr int kSide = kMaskSide + 1;
  CandMask rowhas[kSide] = {}, colhas[kSide] = {};
  CandMask boxrows[kSide][kSide], boxcols[kSide][kSide];
  for (int i = 1; i <= nn; ++i)
    for (int band = 0; band < boxnx || band < boxny; ++band) boxrows[i][band] = boxcols[i][band] = 0;
  for (int i = 1; i <= nn; ++i) {
    for (CandMask m = g.inrow[i]; m; m &= m - 1) rowhas[__builtin_ctzll(m)] |= CandMask{1} << i;
    for (CandMask m = g.incol[i]; m; m &= m - 1) colhas[__builtin_ctzll(m)] |= CandMask{1} << i;
  }
  const CandMask rowband = (CandMask{1} << boxh) - 1, colband = (CandMask{1} << boxw) - 1;
  for (int b = 1; b <= boxnx * boxny; ++b) {
    const int bc = (b - 1) / boxny, br = (b - 1) % boxny;
    for (CandMask m = g.inbox[b]; m; m &= m - 1) {
      const int v = __builtin_ctzll(m);
      boxrows[v][bc] |= rowband << (br * boxh + 1);
      boxcols[v][br] |= colband << (bc * boxw + 1);
    }
  }
  for (int k = 1; k <= nn; ++k)
    for (int i = 1; i <= nn; ++i) {
      // All ones where the line is not given k, none where it is.
      const CandMask colfree = ((g.incol[i] >> k) & 1) - 1, rowfree = ((g.inrow[i] >> k) & 1) - 1;
      colopen[k][i] = colfree & emptycol[i] & ~rowhas[k] & ~boxrows[k][g.colband[i]];
      rowopen[k][i] = rowfree & emptyrow[i] & ~colhas[k] & ~boxcols[k][g.rowband[i]];
    }
}

// Placed values row by row to the generation log.
void GenValues() {
  if (!trace::IsOpen(trace::Gen)) return;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) TRACE_GEN(x < NN ? "%2d " : "%2d\n", aa[x][y][0]);
}

void DebugCube(const char* title) {
  if (!trace::IsOpen(trace::Debug)) return;
  TRACE_DEBUG("%s", title);
  char flags[kSlots + 1];
  for (int y = 1; y <= NN; ++y) {
    for (int x = 1; x <= NN; ++x) {
      for (int k = 1; k <= NN; ++k) flags[k - 1] = static_cast<char>('0' + (aa[x][y][k] != 0));
      flags[NN] = '\0';
      TRACE_DEBUG("%2d %s ", aa[x][y][0], flags);
    }
    TRACE_DEBUG("\n");
  }
}

void DebugGrid(const char* title, const int (&t)[kAxis][kAxis]) {
  if (!trace::IsOpen(trace::Debug)) return;
  TRACE_DEBUG("%s", title);
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) TRACE_DEBUG(x < NN ? "%2d " : "%2d\n", t[x][y]);
}

// The board's values before a search or a hint, and the log length.
int savedaa2[kAxis][kAxis];
int givens[kAxis][kAxis];

void SaveAa2() {
  for (int x = 1; x <= NN; ++x) std::memcpy(&savedaa2[x][1], &aa2[x][1], sizeof(int) * NN);
}
void RestoreAa2() {
  for (int x = 1; x <= NN; ++x) std::memcpy(&aa2[x][1], &savedaa2[x][1], sizeof(int) * NN);
}

// The placement log at the first solution: the solution's own path.
std::vector<SolveStep> firstlog;

// ---- Trial copies: one integer buffer per depth, sized to the board ----

std::vector<std::vector<int>> trialpool;

// Colour groups across sub-grids keep their candidates in aaboard, which a
// trial placement clears too: the trial copy holds their cells' flags.
bool CopiesBoardColours() { return vflags.karac == 2 && karan > 0; }

template <typename Fn>
void ForColourCells(Fn fn) {
  for (int c = 1; c <= karan && c < kMaxColours; ++c)
    for (int e = 1; e <= NN; ++e) {
      int ex = karalist[c][e][2], ey = karalist[c][e][3];
      if (ex >= 1 && ex < kAxis && ey >= 1 && ey < kAxis) fn(aaboard[ex][ey]);
    }
}

size_t CopySize() {
  const size_t units = static_cast<size_t>(UnitRows()) * (NN + 1) * 5;
  const size_t cube = static_cast<size_t>(NN) * NN * (NN + 2);
  const size_t colours = CopiesBoardColours() ? static_cast<size_t>(karan) * NN * (NN + 1) : 0;
  return units + cube + 1 + static_cast<size_t>(std::max(groupn, 0)) + colours;
}

// The buffer of a depth, or null when it cannot be had.
int* TrialBuffer(int depth) {
  if (trialdepthlimit > 0 && depth >= trialdepthlimit) return nullptr;
  try {
    if (static_cast<int>(trialpool.size()) <= depth) trialpool.resize(depth + 1);
    std::vector<int>& b = trialpool[depth];
    const size_t need = CopySize();
    if (b.size() < need) b.resize(need);
    return b.data();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Copies n ints; the rows of a 9 x 9 board (10 and 11 ints) at a fixed size,
// which the compiler copies without a call.
inline void CopyInts(int* to, const int* from, int n) {
  if (n == 10) std::memcpy(to, from, sizeof(int) * 10);
  else if (n == 11) std::memcpy(to, from, sizeof(int) * 11);
  else std::memcpy(to, from, sizeof(int) * n);
}

void SaveState(int* p) {
  const int rows = UnitRows();
  for (auto* t : {boxused, colused, rowused, diagused, karaused})
    for (int u = 0; u < rows; ++u, p += NN + 1) CopyInts(p, t[u], NN + 1);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y, p += NN + 2) CopyInts(p, aa[x][y], NN + 2);
  *p++ = filledcount;
  if (groupn > 0) std::memcpy(p, &cagefinished[1], sizeof(int) * std::min(groupn, kMaxGroups - 1));
  p += std::max(groupn, 0);
  if (CopiesBoardColours()) ForColourCells([&](const int* cell) {
      std::memcpy(p, cell, sizeof(int) * (NN + 1));
      p += NN + 1;
    });
}

void RestoreState(const int* p) {
  const int rows = UnitRows();
  for (auto* t : {boxused, colused, rowused, diagused, karaused})
    for (int u = 0; u < rows; ++u, p += NN + 1) CopyInts(t[u], p, NN + 1);
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y, p += NN + 2) CopyInts(aa[x][y], p, NN + 2);
  filledcount = *p++;
  if (groupn > 0) std::memcpy(&cagefinished[1], p, sizeof(int) * std::min(groupn, kMaxGroups - 1));
  p += std::max(groupn, 0);
  if (CopiesBoardColours()) ForColourCells([&](int* cell) {
      std::memcpy(cell, p, sizeof(int) * (NN + 1));
      p += NN + 1;
    });
}

// The candidate masks of a 9 x 9 board beside a trial copy, where the
// replayed search keeps them in step with the cube (live only inside change
// and the driver, which takes them): set while they describe the cube.
bool trialmasks;
constexpr int kMaskCopy = 3 * 81 + 9;
std::vector<std::vector<CandMask>> maskpool;

// The mask buffer of a depth, or null when it cannot be had.
CandMask* MaskBuffer(int depth) {
  try {
    if (static_cast<int>(maskpool.size()) <= depth) maskpool.resize(depth + 1);
    std::vector<CandMask>& b = maskpool[depth];
    if (b.size() < kMaskCopy) b.resize(kMaskCopy);
    return b.data();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Every mask of the board: cells, value positions, empty cells.
void SaveMasks(CandMask* p) {
  for (int i = 1; i <= 9; ++i, p += 27) {
    std::memcpy(p, &cellcand[i][1], sizeof(CandMask) * 9);
    std::memcpy(p + 9, &colopen[i][1], sizeof(CandMask) * 9);
    std::memcpy(p + 18, &rowopen[i][1], sizeof(CandMask) * 9);
  }
  std::memcpy(p, &emptycol[1], sizeof(CandMask) * 9);
}

void RestoreMasks(const CandMask* p) {
  for (int i = 1; i <= 9; ++i, p += 27) {
    std::memcpy(&cellcand[i][1], p, sizeof(CandMask) * 9);
    std::memcpy(&colopen[i][1], p + 9, sizeof(CandMask) * 9);
    std::memcpy(&rowopen[i][1], p + 18, sizeof(CandMask) * 9);
  }
  std::memcpy(&emptycol[1], p, sizeof(CandMask) * 9);
}

// ---- Branches that hold a solution ----

// Whether the trial search may leave out the branches that hold no
// solution: a plain 9 x 9 board, and nothing written inside a branch that
// dies (no debug log, no message boxes; the generation log takes no lines
// inside a search), nor one that could end the search (a depth limit).
bool ReplayApplies() {
  const VariantFlags plain{};
  return trialreplay && std::memcmp(&vflags, &plain, sizeof plain) == 0 && NN == 9 && NX == 9 && NY == 9 &&
         boxw == 3 && boxh == 3 && boxnx == 3 && boxny == 3 && karamode != 2 && cluelessgen == 0 && msgflag == 0 &&
         trialdepthlimit == 0 && !trace::IsOpen(trace::Debug);
}

// The board's values and candidates as the counter's grid, with v also
// placed at (x, y) when v > 0; false when they clash.
bool LoadGrid(fastcount::Grid& g, int x, int y, int v) {
  fastcount::Clear(g);
  for (int cx = 1; cx <= 9; ++cx)
    for (int cy = 1; cy <= 9; ++cy) {
      if (aa[cx][cy][0] != 0 || (cx == x && cy == y)) continue;
      if (trialmasks) {
        for (CandMask m = ~cellcand[cx][cy] & 0x3FE; m; m &= m - 1)
          fastcount::Shut(g, cy - 1, cx - 1, __builtin_ctzll(m) - 1);
        continue;
      }
      for (int k = 1; k <= 9; ++k)
        if (aa[cx][cy][k] == 0) fastcount::Shut(g, cy - 1, cx - 1, k - 1);
    }
  std::int8_t digits[81];
  for (int cx = 1; cx <= 9; ++cx)
    for (int cy = 1; cy <= 9; ++cy) {
      const int p = cx == x && cy == y ? v : aa[cx][cy][0];
      if (p < 0 || p > 9) return false;
      digits[(cy - 1) * 9 + cx - 1] = static_cast<std::int8_t>(p - 1);
    }
  return fastcount::PlaceAll(g, digits);
}

// A trial branch can reach a full board only on a solution of the values
// and candidates where it starts: a branch without one leaves nothing
// behind, and the search skips it. The solutions found so far answer most
// questions; the counter the rest.
// Which values of a trial cell lead to a full board: a value left out must
// reach none.
struct BranchGuide {
  virtual ~BranchGuide() = default;
  virtual bool Holds(int x, int y, int v) = 0;
};

struct Branches : BranchGuide {
  std::vector<std::array<std::uint8_t, 81>> known;
  bool complete = false;  // known holds every solution

  // Counts the board's solutions up to two.
  void Start() {
    known.clear();
    fastcount::Grid g;
    fastcount::Counter c;
    c.limit = 2;
    if (LoadGrid(g, 0, 0, 0)) c.Search(g);
    for (int i = 0; i < c.found && i < 2; ++i) Keep(c.solution[i]);
    complete = c.found < 2;
  }

  void Keep(const std::uint8_t* digits) {
    known.emplace_back();
    std::memcpy(known.back().data(), digits, 81);
  }

  // Whether a solution of the board has v at (x, y).
  bool Holds(int x, int y, int v) override {
    for (const auto& s : known)
      if (s[(y - 1) * 9 + x - 1] == v - 1 && OnBoard(s)) return true;
    if (complete) return false;
    fastcount::Grid g;
    fastcount::Counter c;
    c.limit = 1;
    if (!LoadGrid(g, x, y, v)) return false;
    c.Search(g);
    if (c.found == 0) return false;
    Keep(c.solution[0]);
    return true;
  }

  static bool OnBoard(const std::array<std::uint8_t, 81>& s) {
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        const int d = s[(y - 1) * 9 + x - 1] + 1;
        const int* c = aa[x][y];
        if (c[0] != 0 ? c[0] != d : c[d] == 0) return false;
      }
    return true;
  }
};

Branches branches;

// The same for single grids of every other kind, counted under the board's
// own rules from the values placed: a full board the search reaches keeps
// every rule its placements and its completed-board check hold it to, so a
// branch whose values keep none reaches none. Where the counter gives up,
// every value is entered.
struct RuleBranches : BranchGuide {
  rulecount::Model model;
  std::unique_ptr<rulecount::Counter> counter;
  std::unique_ptr<unitcount::Counter> units;
  int found = 0;
  bool gaveup = false;
  std::vector<std::vector<std::uint8_t>> solutions;
  std::vector<std::vector<std::uint8_t>> known;
  std::vector<int> placed;
  bool complete = false;  // known holds every solution
  bool off = false;       // the counter gave up: every value is entered

  // Takes the board as the search starts: its placed values. The counter
  // starts only once the search has asked about ruleguidecalls values, so
  // that a short search costs nothing more.
  void Begin() {
    known.clear();
    complete = off = started = false;
    calls = 0;
    const int n = NN;
    root.assign(n * n, 0);
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) root[(y - 1) * n + x - 1] = aa[x][y][0];
  }

  // Counts the board's solutions from the values placed when the search
  // began; false when the counter does not apply or cannot decide.
  bool Start() {
    started = true;
    if (!rulecount::BuildModel(&model) || model.cells != static_cast<int>(root.size())) return false;
    counter.reset();
    units.reset();
    if (unitcount::Applies(model)) units = std::make_unique<unitcount::Counter>(&model);
    else counter = std::make_unique<rulecount::Counter>(&model);
    // Up to kStartSolutions: a board of a few solutions is then known whole,
    // and each value asked is looked up instead of counted. A count that
    // gives up after two solutions still knows them.
    Run(root, kStartSolutions, kStartNodes);
    if (gaveup && found < 2) return false;
    known = std::move(solutions);
    complete = !gaveup && found < kStartSolutions;
    return true;
  }

  // Counts up to limit from the values with the counter of the board's
  // rules: units alone take the faster one.
  void Run(const std::vector<int>& values, int limit, long nodes) {
    auto run = [&](auto& c) {
      c.limit = limit;
      c.nodeLimit = nodes;
      c.Count(values);
      found = c.found, gaveup = c.gaveup;
      solutions = std::move(c.solutions);
    };
    if (units) run(*units);
    else run(*counter);
  }

  void Placed(int x, int y, int v) {
    const int n = model.n;
    placed.assign(model.cells, 0);
    for (int cx = 1; cx <= n; ++cx)
      for (int cy = 1; cy <= n; ++cy) placed[(cy - 1) * n + cx - 1] = cx == x && cy == y ? v : aa[cx][cy][0];
  }

  bool Holds(int x, int y, int v) override {
    if (off) return true;
    if (!started) {
      if (++calls < ruleguidecalls) return true;
      if (!Start()) {
        off = true;
        return true;
      }
    }
    const int n = model.n, at = (y - 1) * n + x - 1;
    for (const auto& s : known)
      if (s[at] == v && OnBoard(s)) return true;
    if (complete) return false;
    Placed(x, y, v);
    Run(placed, 1, kBranchNodes);
    if (gaveup) {
      off = true;
      return true;
    }
    if (found == 0) return false;
    known.push_back(std::move(solutions[0]));
    return true;
  }

  bool OnBoard(const std::vector<std::uint8_t>& s) const {
    const int n = model.n;
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        const int p = aa[x][y][0];
        if (p != 0 && s[(y - 1) * n + x - 1] != p) return false;
      }
    return true;
  }

  std::vector<int> root;
  bool started = false;
  int calls = 0;
  static constexpr long kStartNodes = 2000000;
  static constexpr int kStartSolutions = 16;
  static constexpr long kBranchNodes = 2000000;
};

RuleBranches rulebranches;

// Whether the rule counter guides the search: the settings of the plain
// path, on any single grid of up to 16 values that path does not take.
bool RuleGuideApplies() {
  return trialreplay && NN >= 1 && NN <= rulecount::kMaxSide && NX == NN && NY == NN &&
         karamode != 2 && cluelessgen == 0 && msgflag == 0 && trialdepthlimit == 0 &&
         !trace::IsOpen(trace::Debug);
}

// A search that began unguided while the debug log took lines: once the log
// is cut at its limit, nothing more is written, and each subtree entered
// from then on is guided from its own node.
bool lateguide = false;

// One trial node; with only, the values whose branch holds no solution are
// left out. last: the node is on the full search's last path, whose end
// leaves changeflag as the search leaves it.
int TrialNode(int depth, BranchGuide* only, bool last);

}  // namespace

void kailog(const char* text) {
  if (!trace::IsOpen(trace::Debug)) return;
  TRACE_DEBUG("%s\n", text);
  const int nx = std::min(NX, kAxis - 1), ny = std::min(NY, kAxis - 1);
  for (int y = 1; y <= ny; ++y) {
    for (int x = 1; x <= nx; ++x) TRACE_DEBUG("%d ", aa[x][y][0]);
    TRACE_DEBUG("\n");
  }
  TRACE_DEBUG("\n");
}

int kai(int level) {
  const VariantFlags& f = vflags;
  TRACE_GEN(" \n** aa[i][j][0] ** kai()前　mondai 問題NO.=%03d　ﾌﾞﾛｯｸNO.=%d\n", mondain, blockno);
  GenValues();

  // Reset.
  for (int g = 1; g <= groupn && g < kMaxGroups; ++g) cagefinished[g] = 0;
  SolveStepCount = 0;
  filledcount = 0;
  bekaix = bekaiy = 0;

  // A plain board opens its cells with the givens, in one pass below.
  PlainGivens plain;
  const bool onePass = GivensFitOnePass(&plain);
  if (!onePass && f.samuraic != 1 && f.cluelessc != 1 && f.fukugoc != 1)
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y)
        for (int k = 1; k <= NN; ++k) aa[x][y][k] = 1;

  // Pre-steps of the variants.
  if (f.jointc == 1) jointfirst2();
  if (f.renzokuc == 1 || f.renfudoc == 1 || f.jointc == 1) renzokurun();
  if (f.guusuc == 1) guususet();
  if (f.groupc == 3) bminmaxset();
  if (cluelessgen == 1 || cluelessgen == 2) aawclset();

  ClearUnits(f.karac != 2);
  // Colour groups across sub-grids: the values around the sub-grid count,
  // its own cells only when placed below.
  if (f.karac == 2) MarkOutsideColours();
  DebugCube(" \n** aa[i][j][k] **　□□change前 \n");

  // Placements of the pre-steps (single-cell cages) are placed again with
  // the givens: count them once.
  filledcount = 0;

  // Givens. A given that does not stick contradicts the others.
  bool contradiction = BoxesCannotHoldTheValues() || BlocksCannotHoldTheValues();
  bool masks = false;
  if (onePass) {
    PlaceGivensAtOnce(plain, &masks);
  } else {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) givens[x][y] = aa[x][y][0];
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        const int v = givens[x][y];
        if (v <= 0) continue;
        if (v > NN || change(x, y, v, 0) != 0) contradiction = true;
      }
  }

  DebugCube(" \n** aa[i][j][k] **　■■change前 \n");
  if (trace::IsOpen(trace::Debug)) {
    if (f.renzokuc == 1 || f.fudoc == 1 || f.wac == 1) {
      DebugGrid(" \n** tate[i][j] **　■■change前 \n", markx);
      DebugGrid(" \n** yoko[i][j] **　■■change前 \n", marky);
    }
    if (f.karac == 1) DebugGrid(" \n** kara[i][j] **　■■change前 \n", kara);
  }

  kailevel = kGradeMethod1;
  int d = kCheckContradiction;
  if (!contradiction) {
    masksBuilt = masks;
    d = check(level);
    if (level > 0 && f.renzokuc == 1) renzokuflag();
    DebugCube(" \n** aa[i][j][k] ** ■■change後 \n");
  }
  if (d == kCheckContradiction) {
    TRACE_DEBUG(" \n◆◆◆ 正解無し ◆◆◆ \n");
    TRACE_GEN(" \n◆◆◆ 正解無し ◆◆◆ \n");
    return kKaiNotUnique;
  }

  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) aa2[x][y] = aa[x][y][0];

  sumic = rulechk() == 1 ? 1 : 0;
  TRACE_GEN(" \n** aa[i][j][0] ** kai1 問題NO.=%03d　ﾌﾞﾛｯｸNO.=%d sumic=%d\n", mondain, bnT, sumic);
  GenValues();
  if (sumic == 1) return kKaiSolved;

  if (f.samuraic == 1 || f.cluelessc == 1 || (f.fukugoc == 1 && fukugotrialc == 0) || level < 3)
    return kKaiNoVerdict;

  TRACE_DEBUG("■■■■■■　解法4開始  ■■■■■■\n");
  if (Full()) {
    kailevel = kGradeNone;
    return kKaiNoVerdict;
  }
  switch (saikikai()) {
    case kTrialUnique:
      kailevel = kGradeUniqueByTrial;
      return kKaiSolved;
    case kTrialTwo:
      kailevel = kGradeSeveral;
      return kKaiNotUnique;
    default:
      kailevel = kGradeNone;
      return kKaiNoVerdict;
  }
}

int saikikai() {
  wstate = kFirstStored;
  havefirst = 0;
  const int cells = std::min(NN * NN, kAxis * kAxis);
  std::memset(kaisu, 0, sizeof(int) * cells);
  SaveAa2();
  const int logcount = SolveStepCount;

  BranchGuide* guide = nullptr;
  if (ReplayApplies()) {
    RebuildMasks();
    trialmasks = masksLive;
    masksLive = false;
    branches.Start();
    guide = &branches;
  } else if (RuleGuideApplies()) {
    rulebranches.Begin();
    guide = &rulebranches;
  }
  lateguide = guide == nullptr && trace::IsOpen(trace::Debug);
  const int r = TrialNode(0, guide, true);
  lateguide = false;
  trialmasks = false;

  if (trace::IsOpen(trace::Debug)) {
    TRACE_DEBUG("●saikikaisu\n");
    for (int d = 0; d < cells; ++d)
      if (kaisu[d] != 0) TRACE_DEBUG("No.=%3d  kaisu=%d\n", d + 1, kaisu[d]);
  }

  if (havefirst == 1 && r != kAborted) {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) aa[x][y][0] = aa2[x][y] = firstsol[x][y];
    std::copy(firstlog.begin(), firstlog.end(), SolveSteps + 1);
    SolveStepCount = static_cast<int>(firstlog.size());
    return wstate == kFirstSame ? kTrialUnique : r;
  }
  // No solution, or the search could not finish: nothing of a trial stays.
  RestoreAa2();
  SolveStepCount = logcount;
  return kTrialNone;
}

int saikin(int depth) { return TrialNode(depth, nullptr, false); }

namespace {

// The empty cell with the fewest candidates, rows outside; its count.
int TrialCell(int* cx, int* cy) {
  int best = kSlots;
  *cx = *cy = 0;
  for (int y = 1; y <= NN && best > 1; ++y)
    for (int x = 1; x <= NN; ++x) {
      if (aa[x][y][0] != 0) continue;
      int n = 0;
      if (trialmasks) n = PopCount(cellcand[x][y]);
      else
        for (int k = 1; k <= NN; ++k) n += aa[x][y][k] != 0;
      if (n < best) {
        best = n, *cx = x, *cy = y;
        if (n <= 1) break;
      }
    }
  return best;
}

// The last value of a trial cell.
int LastValue(int x, int y) {
  for (int k = NN; k >= 1; --k)
    if (aa[x][y][k] != 0) return k;
  return 0;
}

// The last branch of a node whose branches reach no full board, walked as
// the full search would walk it last, for the writes it leaves outside the
// trial copies (changeflag, which the cage passes clear): the last value of
// each node down to where the driver stops.
void LastPath(int depth, int cx, int cy) {
  const int k = LastValue(cx, cy);
  int* copy = TrialBuffer(depth);
  if (k == 0 || copy == nullptr) return;
  SaveState(copy);
  const int logcount = SolveStepCount;
  const bool refused = change(cx, cy, k, 4) != 0;
  const int r = refused ? kCheckContradiction : check(2);
  if (r == kCheckStuck && !Full()) {
    int nx, ny;
    if (depth + 1 < kAxis * kAxis && TrialCell(&nx, &ny) > 0 && nx != 0) LastPath(depth + 1, nx, ny);
  }
  RestoreState(trialpool[depth].data());
  SolveStepCount = logcount;
}

int TrialNode(int depth, BranchGuide* only, bool last) {
  if (depth < kAxis * kAxis) ++kaisu[depth];
  const int here = depth + 1;

  int cx, cy;
  const int best = TrialCell(&cx, &cy);
  if (cx == 0 || best == 0) return kTrialNone;
  if (only == nullptr && lateguide && RuleGuideApplies()) {
    rulebranches.Begin();
    only = &rulebranches;
  }

  int* copy = TrialBuffer(depth);
  if (copy == nullptr) return kAborted;
  SaveState(copy);
  // With the masks in step, the node keeps them so through its placement
  // and hands them to the driver.
  CandMask* maskcopy = trialmasks ? MaskBuffer(depth) : nullptr;
  if (maskcopy != nullptr) SaveMasks(maskcopy);
  trialmasks = maskcopy != nullptr;
  auto restore = [&] {
    // The buffers may have moved if a deeper node grew the pools.
    RestoreState(trialpool[depth].data());
    if (maskcopy != nullptr) RestoreMasks(maskpool[depth].data());
    trialmasks = maskcopy != nullptr;
  };
  const int logcount = SolveStepCount;
  // The first value's placement, made or left out, marks the board changed.
  if (only) changeflag = 1;

  // On cage boards the driver clears changeflag: the full search's last
  // branch decides what it is left at.
  const int lastk = last && only && vflags.groupc >= 2 ? LastValue(cx, cy) : 0;
  bool lastleft = false;
  int tries = 0;
  for (int k = 1; k <= NN; ++k) {
    if (aa[cx][cy][k] == 0) continue;
    if (only && !only->Holds(cx, cy, k)) {
      lastleft = k == lastk;
      continue;
    }
    ++tries;
    const int before = filledcount;
    // A trial value that its units refuse is a dead branch.
    masksLive = trialmasks;
    const bool refused = change(cx, cy, k, 4) != 0;
    masksLive = false;
    masksBuilt = trialmasks && !refused;
    int r = refused ? kCheckContradiction : check(2);
    if (trace::IsOpen(trace::Debug)) {
      TRACE_DEBUG("\nsaikin1 (fukasa(kai) s1->sss minkoho i j k r1)=%d(%d),%d->%d,%d,x=%d,y=%d,k=%d,r=%d\n", here,
                  tries, before, filledcount, best, cx, cy, k, r);
      TRACE_DEBUG("toshixy[0].x=%d toshixy[0].y=%d\n", toshixy[0].x, toshixy[0].y);
    }
    if (r != kCheckContradiction && Full()) {
      if (msgflag) ui::MessageBox("解有り");
      if (Wchk() == kFirstDifferent) return kTrialTwo;
    } else if (r == kCheckStuck) {
      const int e = TrialNode(here, only, last && k == lastk);
      if (trace::IsOpen(trace::Debug)) {
        TRACE_DEBUG("\nsaikin2 (fukasa(kai) s1->sss i j k r2)=%d(%d),%d-%d, x=%d,y=%d,k=%d,r=%d\n", here, tries, before,
                    filledcount, cx, cy, k, e);
        TRACE_DEBUG("toshixy[0].x=%d toshixy[0].y=%d\n", toshixy[0].x, toshixy[0].y);
      }
      if (e == kTrialTwo) return kTrialTwo;
      if (e == kAborted) {
        restore();
        SolveStepCount = logcount;
        return kAborted;
      }
    }
    restore();
    SolveStepCount = logcount;
  }
  if (lastleft) LastPath(depth, cx, cy);
  return kTrialNone;
}

}  // namespace

int Wchk() {
  wstate = kFirstSame;
  if (havefirst != 1) {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) firstsol[x][y] = aa[x][y][0];
    firstlog.assign(SolveSteps + 1, SolveSteps + 1 + std::max(SolveStepCount, 0));
    kailog("■解 最初の正解");
    havefirst = 1;
    return kFirstStored;
  }
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x)
      if (aa[x][y][0] != firstsol[x][y]) {
        if (trace::IsOpen(trace::Debug)) {
          char buf[80];
          std::snprintf(buf, sizeof buf, "■解 tigaubasyo i=%d j=%d", x, y);
          kailog(buf);
        }
        bekaix = x;
        bekaiy = y;
        wstate = kFirstDifferent;
        return kFirstDifferent;
      }
  TRACE_DEBUG("\n　　■■Wchk (最初の正解と同じ)\n");
  return wstate;
}

int onestepsetup() {
  SaveAa2();
  const int logcount = SolveStepCount;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      aa[x][y][0] = aa2[x][y] > 0 ? aa2[x][y] : 0;
      for (int k = 1; k <= NN; ++k) aa[x][y][k] = 1;
    }
  filledcount = 0;
  ClearUnits(vflags.karac != 2);

  // A value that does not stick means the player's board breaks a rule:
  // there is no forced cell to give.
  bool conflict = false;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      const int v = savedaa2[x][y];
      if (v <= 0) continue;
      if (v > NN || change(x, y, v, 0) != 0) conflict = true;
    }
  RestoreAa2();
  SolveStepCount = logcount;
  if (conflict) return kHintContradiction;
  return findonestep();
}

namespace {
int HintCode(int x, int y, int v) {
  hintvalue = v;
  hintx = x;
  hinty = y;
  return NN <= 9 ? y * 10 + x : y * 100 + x;
}
}  // namespace

int findonestep() {
  hintx = hinty = 0;
  auto open = [](int x, int y, int v) { return aa[x][y][0] == 0 && aa[x][y][v] != 0; };

  // Boxes, only where they are units.
  if (BoxesAreUnits() && boxw >= 1 && boxh >= 1) {
    for (int bx = 1; bx <= boxnx; ++bx)
      for (int by = 1; by <= boxny; ++by) {
        const int b = (bx - 1) * boxny + by;
        const int x0 = (bx - 1) * boxw + 1, y0 = (by - 1) * boxh + 1;
        for (int v = 1; v <= NN; ++v) {
          if (boxused[b][v]) continue;
          int s = 0, px = 0, py = 0;
          for (int x = x0; x < x0 + boxw; ++x)
            for (int y = y0; y < y0 + boxh; ++y)
              if (open(x, y, v)) ++s, px = x, py = y;
          if (s == 0) return kHintContradiction;
          if (s == 1) return HintCode(px, py, v);
        }
      }
  }
  if (Full()) return kHintNothing;

  for (int x = 1; x <= NN; ++x)
    for (int v = 1; v <= NN; ++v) {
      if (colused[x][v]) continue;
      int s = 0, py = 0;
      for (int y = 1; y <= NN; ++y)
        if (open(x, y, v)) ++s, py = y;
      if (s == 0) return kHintContradiction;
      if (s == 1) return HintCode(x, py, v);
    }
  if (Full()) return kHintNothing;

  for (int y = 1; y <= NN; ++y)
    for (int v = 1; v <= NN; ++v) {
      if (rowused[y][v]) continue;
      int s = 0, px = 0;
      for (int x = 1; x <= NN; ++x)
        if (open(x, y, v)) ++s, px = x;
      if (s == 0) return kHintContradiction;
      if (s == 1) return HintCode(px, y, v);
    }
  if (Full()) return kHintNothing;

  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      if (aa[x][y][0] != 0) continue;
      int s = 0, pv = 0;
      for (int v = 1; v <= NN; ++v)
        if (aa[x][y][v]) ++s, pv = v;
      if (s == 0) return kHintContradiction;
      if (s == 1) return HintCode(x, y, pv);
    }
  return kHintNothing;
}

void ResetSolve() {
  hintvalue = hintx = hinty = 0;
  std::memset(firstsol, 0, sizeof firstsol);
  havefirst = 0;
  wstate = kFirstStored;
  bekaix = bekaiy = 0;
  std::memset(kaisu, 0, sizeof kaisu);
  cluelessgen = 0;
  sumic = 0;
  trialdepthlimit = 0;
  trialreplay = true;
  givensatonce = true;
  ruleguidecalls = 32;
  methodcap = 100;
  firstlog.clear();
}
