#include "generator/samurai_gen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/board.h"
#include "engine/multigrid.h"
#include "engine/solve.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/progress_line.h"
#include "generator/reducers.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/trace.h"

int baseanswer[kAxis][kAxis];
int sharedgivens[kAxis][kAxis];
int samuraipass;
std::FILE* samuraiout;
SamuraiRunInfo lastsamurai;

namespace {

using Grid9 = int[10][10];

// The whole board being assembled, grid by grid.
int assembled[kAxis][kAxis];
// Per grid of the board being built: its solution and the problem's givens.
int gridsolution[10][10];
// Kept apart from sban because the corner grids overwrite that board while these givens are still
// needed.
int centregivens[10][10];
int answerq[10][10];
// 1 bars a cell from being picked for removal: either it belongs to the overlap and its mirrors,
// or its orbit has already had its turn.
int protectflag[10][10];

// One set of four mirrored cells with the values they held before removal; v is 0 where the cell
// was already empty.
struct OrbitRecord {
  int x[4], y[4], v[4];
};
// Four-way mirroring splits a 9x9 grid into 25 orbits (5 by 5 representatives), so the array
// cannot fill up.
OrbitRecord orbitrec[82];

// Shared box of corner r in its own coordinates, and the offset from there
// to the matching cell of the centre grid.
struct SharedBox {
  int x0, y0, dx, dy;
};
// Indexed directly by corner 1..4, entry 0 being a filler. Corner 1 overlaps with its cells 7..9,
// and the offset -6 takes (7,9) to centre cell (1,3).
constexpr SharedBox kShared[5] = {{0, 0, 0, 0}, {7, 7, -6, -6}, {1, 7, 6, -6}, {7, 1, -6, 6}, {1, 1, 6, 6}};

// Calls fn nine times, row by row, with the corner grid's coordinates first and the centre grid's
// second.
template <typename Fn>
void ForSharedBox(int r, Fn fn) {
  const SharedBox& b = kShared[r];
  for (int y = b.y0; y <= b.y0 + 2; ++y)
    for (int x = b.x0; x <= b.x0 + 2; ++x) fn(x, y, x + b.dx, y + b.dy);
}

// Problem numbers past the last wrap round to the first, however few there are.
int Wrap(int q) { return coll.moncount > 0 ? (q - 1) % coll.moncount + 1 : q; }

// A complete 9x9 grid: every row, column and box holds 1..9.
bool ValidGrid(const Grid9& g) {
  for (int a = 1; a <= 9; ++a) {
    int row = 0, col = 0, box = 0;
    for (int b = 1; b <= 9; ++b) {
      // Here a is the box and b the place in it: a=6, b=4 gives column 7, row 5.
      const int bx = (a - 1) % 3 * 3 + (b - 1) % 3 + 1, by = (a - 1) / 3 * 3 + (b - 1) / 3 + 1;
      const int vals[3] = {g[b][a], g[a][b], g[bx][by]};
      // The range is checked before the shifts below, so no value can shift by a negative or
      // oversized amount.
      for (int v : vals)
        if (v < 1 || v > 9) return false;
      row |= 1 << vals[0], col |= 1 << vals[1], box |= 1 << vals[2];
    }
    // 0x3fe has bits 1..9 set. Nine values in range reach it only when none repeats.
    if (row != 0x3fe || col != 0x3fe || box != 0x3fe) return false;
  }
  return true;
}

// Loads problem p onto the 9x9 board and takes its answer. Only plain 9x9
// problems whose answer is a complete grid agreeing with their givens serve.
bool LoadWithAnswer(int p, Grid9& answer) {
  if (p < 1 || p > coll.moncount) return false;
  // The current problem number moves even if the load is then refused; FinishBoard sets it back to
  // the puzzle's own problem.
  mondain = p;
  viewhooks::CloseAnswerWindow();
  if (!LoadProblem(p)) return false;
  if (coll.montype[p] != kTypePlain || NN != 9 || NX != 9 || NY != 9 || coll.kaibann[p] < 81) {
    TRACE_GEN(" ** samurai/clueless: 問題No.=%d は9x9の普通問題でない\n", p);
    return false;
  }
  // The stored answer runs row by row from index 0, so cell (3,2) is at 11.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) answer[x][y] = coll.kaiban[p][(y - 1) * 9 + (x - 1)];
  bool ok = ValidGrid(answer);
  // Empty cells agree with anything, and the first given that contradicts the answer stops both
  // loops.
  for (int y = 1; y <= 9 && ok; ++y)
    for (int x = 1; x <= 9 && ok; ++x) ok = sban[x][y] <= 0 || sban[x][y] == answer[x][y];
  if (!ok) TRACE_GEN(" ** samurai/clueless: 問題No.=%d の正解がおかしい\n", p);
  return ok;
}

// Reads the live board, so it must be called before the next load or fill replaces the problem's
// givens.
int Given(int x, int y) { return sban[x][y] > 0 ? sban[x][y] : 0; }

void ClearWhole(int side) {
  for (int x = 1; x <= side; ++x)
    for (int y = 1; y <= side; ++y) assembled[x][y] = aakai[x][y] = 0;
}

// Leaves the candidates aa[x][y][1..9] as they were; a filler that depends on them needs them
// opened separately.
void ClearNine() {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      aa2[x][y] = sban[x][y] = 0;
      aa[x][y][0] = 0;
    }
}

// The finished grid on the 9x9 board becomes its solution and its givens.
void TakeGridAsGivens() {
  // gridsolution has to be taken before any reduction, which blanks cells of sban and aa2.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) gridsolution[x][y] = sban[x][y] = aa[x][y][0] = aa2[x][y];
}

// Tests only that each cell holds 1..9, not that rows, columns and boxes are correct.
bool GridHasHole() {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (aa2[x][y] < 1 || aa2[x][y] > 9) return true;
  return false;
}

// Copies givens from hardban and answers from gridsolution, so both must be ready. Where grids
// overlap, the one placed last wins.
void PlaceGrid(int ox, int oy) {
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      assembled[ox + x - 1][oy + y - 1] = hardban[x][y] > 0 ? hardban[x][y] : 0;
      aakai[ox + x - 1][oy + y - 1] = gridsolution[x][y];
    }
}

void TraceNine(const char* head) {
  if (!trace::IsOpen(trace::Debug)) return;
  TRACE_DEBUG("%s", head);
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) TRACE_DEBUG(x < 9 ? "%2d " : "%2d\n", aa2[x][y]);
}

// The assembled board becomes the loaded board; the 9x9 problem it came
// from is no longer on it, so its progress is never saved over. 1 when the
// board's record went into the output (or there is none), 0 when it did not.
int FinishBoard(int side, int p) {
  // Open candidates everywhere: the board solves as it stands.
  for (int x = 1; x <= side; ++x)
    for (int y = 1; y <= side; ++y) {
      sban[x][y] = aa2[x][y] = aa[x][y][0] = assembled[x][y];
      for (int v = 1; v <= 9; ++v) aa[x][y][v] = 1;
    }
  NX = NY = side;
  NN = 9;
  boxw = boxh = 3;
  paletten = 9;
  digitfull = side == 21 ? 41 : 81;
  for (int v = 0; v < kValues; ++v) DigitCounts[v] = 0;
  hintn = 0;
  for (int x = 1; x <= side; ++x)
    for (int y = 1; y <= side; ++y)
      if (assembled[x][y] > 0) ++DigitCounts[assembled[x][y]], ++hintn;
  for (int x = 1; x <= side; ++x)
    for (int y = 1; y <= side; ++y)
      for (int s = 1; s <= 4; ++s) MemoMarks[x][y][s] = 0;
  movecount = 0;
  SolveStepCount = 0;
  boardgeneration = -1;
  curmontype = side == 21 ? kTypeSamurai : vflags.cluelesstype == 2 ? kTypeClueless2 : kTypeClueless1;
  curmonw = side;
  curmonnn9 = 0;
  mondain = p;
  const int written = samuraiout ? WriteProblemRecord(samuraiout, p) : 1;
  // The window takes the whole board, as a load of such a record sizes it.
  CellSize = side <= 21 ? 36 : 28;
  viewhooks::PlaceMainWindow((side + 4) * CellSize + 304, (side + 4) * CellSize + 96);
  viewhooks::Invalidate();
  return written;
}

// The frame of the five commands.
template <typename Body>
void RunCommand(const char* file, int gen, Body body) {
  lastsamurai.built = lastsamurai.givenup = 0;
  if (coll.moncount < 1) {
    ui::MessageBox(kMsgNoCollectionChosen);
    return;
  }
  std::FILE* out = safefile::OpenForAppend(file);
  if (!out) {
    ui::MessageBox(std::string(kMsgCannotOpen) + file);
    return;
  }
  if (LoadAnswerFile() != 0) {
    std::fclose(out);
    return;
  }
  samuraiout = out;
  batchc = 1;
  cluelessgen = gen;
  aawclsource = aakai;
  body();
  samuraiout = nullptr;
  std::fclose(out);
  batchc = 0;
  cluelessgen = 0;
  aawclsource = nullptr;
  viewhooks::Invalidate();
  ReportGivenUp(lastsamurai.built, lastsamurai.givenup);
}

// Any result other than 1 counts as given up.
void Count(int r) { ++(r == 1 ? lastsamurai.built : lastsamurai.givenup); }

}  // namespace

// Drops the output pointer without closing it; closing stays with RunCommand.
void ResetSamuraiTables() {
  std::memset(baseanswer, 0, sizeof baseanswer);
  std::memset(sharedgivens, 0, sizeof sharedgivens);
  std::memset(assembled, 0, sizeof assembled);
  samuraipass = 0;
  samuraiout = nullptr;
  lastsamurai = SamuraiRunInfo{};
}

// Starts from a full grid in sban, blanks what the overlap demands, then removes orbits in random
// order as long as the solution stays unique. The reduced grid goes to hardban, and easier
// versions are written while givens return.
int OnMonsakuSamurai(int r) {
  lastsamurai.tried = lastsamurai.removed = lastsamurai.records = 0;
  lastsamurai.middleAt = lastsamurai.easyAt = 0;
  if (r < 1 || r > 4) return 0;
  std::memset(protectflag, 0, sizeof protectflag);
  // Bit 0 of k mirrors the column and bit 1 the row: (2,3) with k=3 becomes (8,7), and k=0 is the
  // cell itself.
  auto orbit = [](int x, int y, int k, int* ox, int* oy) {
    *ox = (k & 1) ? 10 - x : x;
    *oy = (k & 2) ? 10 - y : y;
  };
  // The full grid, for the mirrors of the shared box's blanks.
  int full[10][10];
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) full[x][y] = sban[x][y];
  // All four images of a shared cell are protected, but they are blanked only where the centre has
  // no given. Thus the overlap shows exactly the centre's givens.
  ForSharedBox(r, [&](int x, int y, int, int) {
    for (int k = 0; k < 4; ++k) {
      int ox, oy;
      orbit(x, y, k, &ox, &oy);
      protectflag[ox][oy] = 1;
      if (sharedgivens[x][y] == 0) sban[ox][oy] = aa2[ox][oy] = 0;
    }
  });
  SolveInBatch(0);
  if (kaiumu != 1) {
    // The blanks mirrored into all four corner boxes leave the grid open:
    // only the shared box keeps them, and the orbits of its blanks are
    // tried like any other (their shared cell stays empty).
    ForSharedBox(r, [&](int x, int y, int, int) {
      if (sharedgivens[x][y] != 0) return;
      for (int k = 0; k < 4; ++k) {
        int ox, oy;
        orbit(x, y, k, &ox, &oy);
        protectflag[ox][oy] = 0;
        if (k != 0) sban[ox][oy] = aa2[ox][oy] = full[ox][oy];
      }
    });
    SolveInBatch(0);
    if (kaiumu != 1) return 0;
  }

  MakeDigitPermutation(81);
  int order[82];
  for (int k = 1; k <= 81; ++k) order[k] = ShuffledOrder[k];
  int tried = 0, removed = 0, n = 0;
  for (int k = 1; k <= 81; ++k) {
    // Numbers 1..81 run along the rows: 12 is column 3, row 2.
    const int x = (order[k] - 1) % 9 + 1, y = (order[k] - 1) / 9 + 1;
    // Also skips cells whose orbit was already tried from another member, so no orbit is tested
    // twice.
    if (protectflag[x][y]) continue;
    OrbitRecord rec{};
    // Every value is noted before any is cleared: the middle row and column
    // have orbits that name one cell twice.
    for (int c = 0; c < 4; ++c) {
      orbit(x, y, c, &rec.x[c], &rec.y[c]);
      protectflag[rec.x[c]][rec.y[c]] = 1;
      rec.v[c] = sban[rec.x[c]][rec.y[c]];
    }
    for (int c = 0; c < 4; ++c) sban[rec.x[c]][rec.y[c]] = aa2[rec.x[c]][rec.y[c]] = 0;
    tried += 4;
    SolveInBatch(0);
    // A removal that keeps the solution unique stays in force for later trials; otherwise the
    // noted values go back.
    if (kaiumu == 1) {
      orbitrec[n++] = rec;
      removed += 4;
    } else {
      for (int c = 0; c < 4; ++c)
        if (rec.v[c] > 0) sban[rec.x[c]][rec.y[c]] = aa2[rec.x[c]][rec.y[c]] = rec.v[c];
    }
  }
  // Copied before the put-back below, so PlaceGrid receives the fully reduced grid and not an
  // easier version.
  std::memset(hardban, 0, sizeof hardban);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      hardban[x][y] = sban[x][y];
      aa2[x][y] = sban[x][y] > 0 ? aa[x][y][0] : 0;
    }
  lastsamurai.tried = tried;
  lastsamurai.removed = removed;
  lastsamurai.records = n;
  char text[96];
  std::snprintf(text, sizeof text, "現在数=%d,削減数=%d,変更後数=%d\n", tried, removed, tried - removed);
  if (batchc == 0) ui::MessageBox(text);
  AppendProblemRecord(devstreams::hard, mondain);
  // Without a kept orbit there is nothing to put back, and rand() % n would divide by zero.
  if (n >= 1) {
    int c = 0, step = 0;
    while (c < n) {
      // Drawn with replacement, so an orbit may come up again and change nothing. The count rises
      // by 4 per draw against n records: n=16 gives four draws, with middle written after the
      // second (8 >= 8) and easy after the third (12 >= 12).
      const OrbitRecord& rec = orbitrec[std::rand() % n];
      for (int k = 0; k < 4; ++k)
        if (rec.v[k] > 0) sban[rec.x[k]][rec.y[k]] = rec.v[k];
      c += 4;
      ++step;
      if (lastsamurai.middleAt == 0 && c >= n / 2) {
        AppendProblemRecord(devstreams::middle, mondain);
        lastsamurai.middleAt = step;
      }
      if (lastsamurai.easyAt == 0 && c >= 3 * n / 4) {
        AppendProblemRecord(devstreams::easy, mondain);
        lastsamurai.easyAt = step;
      }
    }
  }
  return 1;
}

namespace {

// Problem p with its answer as the centre grid of a samurai board.
bool TakeSamuraiCentre(int p) {
  Grid9 answer;
  if (!LoadWithAnswer(p, answer)) return false;
  ClearWhole(21);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      // The centre grid starts at (7,7) of the 21x21 board, hence the offset of 6.
      centregivens[x][y] = assembled[x + 6][y + 6] = Given(x, y);
      baseanswer[x][y] = aakai[x + 6][y + 6] = answer[x][y];
    }
  lastsamurai.source[5] = p;
  return true;
}

}  // namespace

int SamuraiMonsaku3(int p) {
  if (!TakeSamuraiCentre(p)) return 0;
  for (int r = 1; r <= 4; ++r) {
    ShowProgressLine(p, r, 0, "SamuraiMonsaku3");
    std::memset(sharedgivens, 0, sizeof sharedgivens);
    ClearNine();
    // The filler reads the open candidates: a solve left them narrowed.
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        for (int v = 1; v <= 9; ++v) aa[x][y][v] = 1;
    ForSharedBox(r, [](int x, int y, int cx, int cy) {
      sharedgivens[x][y] = centregivens[cx][cy];
      aa2[x][y] = sban[x][y] = baseanswer[cx][cy];
    });
    int fx = 0, fy = 0;
    for (int y = 1; y <= 9 && !fx; ++y)
      for (int x = 1; x <= 9 && !fx; ++x)
        if (aa2[x][y] == 0) fx = x, fy = y;
    char head[64];
    std::snprintf(head, sizeof head, "正解ﾊﾟﾀｰﾝ前  m=%d\n", r);
    TraceNine(head);
    fukugokaisu = 0;
    if (fx) saikipatern3(0, fx, fy, 0, 0);
    TraceNine("正解ﾊﾟﾀｰﾝ後\n");
    if (GridHasHole()) {
      ui::MessageBox(kMsgGridFillFailed);
      return 0;
    }
    TakeGridAsGivens();
    if (OnMonsakuSamurai(r) == 0) return 0;
    PlaceGrid(kSamuraiOrigin[r - 1][0], kSamuraiOrigin[r - 1][1]);
  }
  vflags = VariantFlags{};
  vflags.samuraic = 1;
  // A board its output did not take is not counted as made.
  return FinishBoard(21, p);
}

int SamuraiMonsaku1(int p) {
  if (!TakeSamuraiCentre(p)) return 0;
  for (int r = 1; r <= 4; ++r) {
    const int q = Wrap(p + r);
    lastsamurai.source[r] = q;
    ShowProgressLine(p, r, q, "SamuraiMonsaku1");
    if (!LoadWithAnswer(q, answerq)) return 0;
    std::memset(sharedgivens, 0, sizeof sharedgivens);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) sharedgivens[x][y] = Given(x, y);
    // The relabelling that makes the shared box equal the centre's.
    int map[10] = {0};
    ForSharedBox(r, [&](int x, int y, int cx, int cy) { map[answerq[x][y]] = baseanswer[cx][cy]; });
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) gridsolution[x][y] = sban[x][y] = aa2[x][y] = aa[x][y][0] = map[answerq[x][y]];
    ForSharedBox(r, [](int x, int y, int cx, int cy) {
      sban[x][y] = baseanswer[cx][cy];
      if (centregivens[cx][cy] == 0) sban[10 - x][10 - y] = 0;
    });
    if (samuraipass == 1) {
      std::memset(hardban, 0, sizeof hardban);
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) hardban[x][y] = sharedgivens[x][y] > 0 ? map[sharedgivens[x][y]] : 0;
    } else {
      ReduceFourWayKeepOverlap(r);
    }
    PlaceGrid(kSamuraiOrigin[r - 1][0], kSamuraiOrigin[r - 1][1]);
    const int ox = kSamuraiOrigin[r - 1][0], oy = kSamuraiOrigin[r - 1][1];
    ForSharedBox(r, [&](int x, int y, int cx, int cy) { assembled[ox + x - 1][oy + y - 1] = centregivens[cx][cy]; });
  }
  vflags = VariantFlags{};
  vflags.samuraic = 1;
  // A board its output did not take is not counted as made.
  return FinishBoard(21, p);
}

int CluelessMonsaku1(int p, int /*type: always 1*/) {
  Grid9 answer;
  if (!LoadWithAnswer(p, answer)) return 0;
  ClearWhole(27);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      baseanswer[x][y] = answer[x][y];
      assembled[3 * x - 1][3 * y - 1] = Given(x, y);
      aa2[x][y] = 0;
    }
  MakeDigitPermutation(9);
  int order[10];
  for (int k = 1; k <= 9; ++k) lastsamurai.order[k] = order[k] = ShuffledOrder[k];
  for (int mm = 1; mm <= 9; ++mm) {
    const int g = order[mm];
    const int bx = (g - 1) % 3, by = (g - 1) / 3;
    lastsamurai.source[g] = p;
    ShowProgressLine(p, g, mm, "CluelessMonsaku1");
    ClearNine();
    for (int i = 0; i <= 2; ++i)
      for (int j = 0; j <= 2; ++j) aa2[2 + 3 * i][2 + 3 * j] = baseanswer[3 * bx + 1 + i][3 * by + 1 + j];
    FillGridBacktrack(0, 1, 1);
    if (GridHasHole()) {
      ui::MessageBox(kMsgGridFillFailed);
      return 0;
    }
    TakeGridAsGivens();
    mybk = g;
    ReduceFourWayClueless(1);
    PlaceGrid(9 * bx + 1, 9 * by + 1);
  }
  vflags = VariantFlags{};
  vflags.cluelessc = 1;
  vflags.cluelesstype = 1;
  // A board its output did not take is not counted as made.
  return FinishBoard(27, p);
}

int CluelessMonsaku2(int p, int /*type: always 2*/) {
  Grid9 answer;
  if (!LoadWithAnswer(p, answer)) return 0;
  ClearWhole(27);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) baseanswer[x][y] = answer[x][y];
  MakeDigitPermutation(9);
  int order[10];
  for (int k = 1; k <= 9; ++k) lastsamurai.order[k] = order[k] = ShuffledOrder[k];
  for (int mm = 1; mm <= 9; ++mm) {
    const int g = order[mm];
    const int bx = (g - 1) % 3, by = (g - 1) / 3;
    const int q = Wrap(p + g);
    lastsamurai.source[g] = q;
    ShowProgressLine(p, g, mm, "CluelessMonsaku2");
    if (!LoadWithAnswer(q, answerq)) return 0;
    // The relabelling that makes the centre box equal the tenth grid's box.
    int map[10] = {0};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) map[answerq[3 + i][3 + j]] = baseanswer[3 * bx + i][3 * by + j];
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) gridsolution[x][y] = sban[x][y] = aa2[x][y] = aa[x][y][0] = map[answerq[x][y]];
    TRACE_GEN("\n  ■■ 問題No.=%3d  mm=%d  m=%d　■■\n", p, mm, g);
    mybk = g;
    ReduceFourWayClueless(2);
    PlaceGrid(9 * bx + 1, 9 * by + 1);
  }
  vflags = VariantFlags{};
  vflags.cluelessc = 1;
  vflags.cluelesstype = 2;
  // A board its output did not take is not counted as made.
  return FinishBoard(27, p);
}

void OnMakeSamuraiSymmetric() {
  RunCommand(kSamuraiSymmetricFile, 0, [] {
    for (int p = 1; p <= coll.moncount; ++p) Count(SamuraiMonsaku3(p));
  });
}

void OnMakeSamurai() {
  RunCommand(kSamuraiFile, 0, [] {
    for (int p = 1; p <= coll.moncount; ++p) Count(SamuraiMonsaku1(p));
  });
}

// OnMakeSamurai reads the flag through SamuraiMonsaku1; it is cleared afterwards even if the
// command stopped at one of its checks.
void OnMakeSamuraiPass() {
  samuraipass = 1;
  OnMakeSamurai();
  samuraipass = 0;
}

void OnClueless1Monsaku() {
  RunCommand(kClueless1File, 1, [] {
    for (int p = 1; p <= coll.moncount; ++p) Count(CluelessMonsaku1(p, 1));
  });
}

// Makes a single puzzle, with problem 1 as the tenth grid, instead of going through the
// collection.
void OnClueless2Monsaku() {
  RunCommand(kClueless2File, 2, [] { Count(CluelessMonsaku2(1, 2)); });
}
