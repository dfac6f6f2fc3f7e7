#include "generator/symmetric.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/cages.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/fastcheck.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/killer.h"
#include "generator/pattern_file.h"
#include "generator/pattern_mode.h"
#include "generator/progress_line.h"
#include "generator/reducers.h"
#include "platform/msgbox.h"
#include "platform/trace.h"

int saku4param = 0;
int fukublockc = 0;
int yamaflag = 1;
int wamarkx[kAxis][kAxis];
int wamarky[kAxis][kAxis];
GeneratorRunInfo lastrun;

namespace {

// A kept orbit: its cells in table order and the givens taken from them
// (0: the cell held none, or repeats an earlier cell of the orbit).
struct OrbitRecord {
  int n;
  int x[8], y[8], v[8];
};

// Working boards of a run, in static storage.
int fullboard[kAxis][kAxis];
int bestboard[kAxis][kAxis];
int bestmarkx[kAxis][kAxis];
int bestmarky[kAxis][kAxis];
constexpr int kMaxRecords = kAxis * kAxis;
OrbitRecord trialrec[kMaxRecords];
OrbitRecord bestrec[kMaxRecords];
int order[kMaxRecords + 1];

// A removal test: the verdict of a batch solve of the givens at the level.
// On plain 9x9 boards it comes from the fast test, and the engine's tables
// are left as the previous solve left them: engineBehind says so.
struct RemovalTest {
  explicit RemovalTest(const fastcheck::Solution& grid) : known(grid) {}
  const fastcheck::Solution& known;
  bool engineBehind = false;
  // The trial's board is filled by single values alone (the full grid is).
  bool bySingles = true;
  // The givens of the trial's board as masks.
  fastcheck::Givens board;
  // The givens of the last test the engine did not see.
  int tested[10][10] = {};
  // The engine decided a test of this trial: the masks above may be behind
  // (the fast test applies from the moment the developer logs are cut).
  bool engineDecided = false;

  void NewTrial() {
    bySingles = true;
    engineDecided = false;
    board = fastcheck::MakeGivens(sban);
  }

  // The cells (cx, cy)[0..cells) were just taken out, out[c] > 0 those that
  // held a given.
  void Run(int level, const int* cx, const int* cy, const int* out, int cells) {
    const bool fast = level >= 0 && level <= 3 && fastcheck::Applies();
    if (fast && engineDecided) TakeBoardBeforeRemoval(cx, cy, out, cells);
    if (!fast || !board.valid) {
      SolveInBatch(level);
      engineBehind = false;
      engineDecided = true;
      ++lastrun.engineTests;
      return;
    }
    ++lastrun.fastTests;
    viewhooks::CloseAnswerWindow();
    engineBehind = true;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) tested[x][y] = sban[x][y];
    fastcheck::Givens now = board;
    int xs[8], ys[8], m = 0;
    for (int c = 0; c < cells && c < 8; ++c)
      if (out[c] > 0) {
        xs[m] = cx[c], ys[m] = cy[c], ++m;
        fastcheck::TakeGiven(now, cx[c], cy[c], out[c]);
      }
    if (bySingles && fastcheck::SinglesRefill(now, known, xs, ys, m)) {
      kaiumu = 1;
    } else if (fastcheck::OpenExchange(now, known, xs, ys, m)) {
      kaiumu = 0;
    } else {
      bool singles = false;
      kaiumu = fastcheck::Verdict(now, sban, level, known, &singles, xs, ys, m);
      if (kaiumu == 1) bySingles = singles;
    }
    if (kaiumu == 1) board = now;
  }

  // The masks from the board before this removal (sban with the cells
  // just taken out put back). Whether single values alone fill it is not
  // known: the exact tests decide until a verdict says so again.
  void TakeBoardBeforeRemoval(const int* cx, const int* cy, const int* out, int cells) {
    static int before[kAxis][kAxis];
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) before[x][y] = sban[x][y];
    for (int c = 0; c < cells; ++c)
      if (out[c] > 0) before[cx[c]][cy[c]] = out[c];
    board = fastcheck::MakeGivens(before);
    bySingles = false;
    engineDecided = false;
  }

  // The last test again, through the engine, so that its tables are left
  // as that solve leaves them. The givens stay as they are.
  void Replay(int level) {
    if (!engineBehind) return;
    static int keep[10][10];
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) keep[x][y] = sban[x][y], sban[x][y] = tested[x][y];
    const int verdict = kaiumu;
    SolveInBatch(level);
    engineBehind = false;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) sban[x][y] = keep[x][y];
    kaiumu = verdict;
  }
};

bool SumBoard() { return vflags.wac == 1; }

int CountZeroMarks() {
  int n = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) n += (markx[x][y] == 0) + (marky[x][y] == 0);
  return n;
}

int CountMarks() {
  int n = 0;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) n += (markx[x][y] > 0) + (marky[x][y] > 0);
  return n;
}

void TakeColourMap() {
  // The first colour board of the run asks for the colour pattern file;
  // without maps the colours standing on the board are kept.
  if (colmapnext == 0) ReadColourPatternFile();
  if (colmapn < 1) return;
  int m = colmapnext >= 1 && colmapnext <= colmapn ? colmapnext : 1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) kara[x][y] = colmap[m][x][y];
  colmapnext = m % colmapn + 1;
}

}  // namespace

namespace {

// A block of a compound board is written as the single grid it is.
template <typename Out>
bool AppendAsGrid(Out out, int no) {
  const int variety = vflags.varietyc, compound = vflags.fukugoc;
  vflags.varietyc = vflags.fukugoc = 0;
  const bool ok = AppendProblemRecord(out, no);
  vflags.varietyc = variety, vflags.fukugoc = compound;
  return ok;
}

}  // namespace

bool AppendGridRecord(const char* name, int no) { return AppendAsGrid(name, no); }
bool AppendGridRecord(std::FILE* stream, int no) { return AppendAsGrid(stream, no); }

void ResetSymmetricTables() {
  saku4param = 0;
  fukublockc = 0;
  yamaflag = 1;
  std::memset(wamarkx, 0, sizeof wamarkx);
  std::memset(wamarky, 0, sizeof wamarky);
  ResetPatternTables();
  lastrun = GeneratorRunInfo{};
}

bool WholeOrbitPutBack(int type) { return type == 4 || type == 5; }

void OrbitPutBackSteps(const int* cells, int count, int* middleStep, int* easyStep) {
  *middleStep = *easyStep = 0;
  int total = 0;
  for (int i = 0; i < count; ++i) total += cells[i];
  for (int i = 0, back = 0; i < count; ++i) {
    back += cells[i];
    if (!*middleStep && back >= total / 2) *middleStep = i + 1;
    if (!*easyStep && back >= 3 * total / 4) *easyStep = i + 1;
  }
}

void PutBackWriteSteps(int type, int m, int* middleStep, int* easyStep) {
  *middleStep = *easyStep = 0;
  for (int c = 0, step = 1; c < m; ++step) {
    c += type == 4 ? 4 : 2;
    if (!*middleStep && c >= m / 2) *middleStep = step;
    if (!*easyStep && c >= 3 * m / 4) *easyStep = step;
  }
}

int OrbitCells(int type, int x, int y, int w, int h, int* ox, int* oy) {
  int n = 0;
  auto add = [&](int a, int b) {
    ox[n] = a;
    oy[n] = b;
    ++n;
  };
  switch (type) {
    case 2:
      add(x, y), add(w - x + 1, h - y + 1);
      break;
    case 3:
      add(x, y), add(w - x + 1, y);
      break;
    case 4:
      add(x, y), add(w - x + 1, h - y + 1), add(w - x + 1, y), add(x, h - y + 1);
      add(y, x), add(h - y + 1, w - x + 1), add(y, w - x + 1), add(h - y + 1, x);
      break;
    case 5:
      add(x, y), add(w - x + 1, h - y + 1), add(w - y + 1, x), add(y, h - x + 1);
      break;
    default:
      add(x, y);
      break;
  }
  return n;
}

int RepresentativeCount(int type, int w) {
  const int half = (w + 1) / 2;
  const int cols = type == 4 ? half : w;
  return cols * half;
}

void Representative(int type, int w, int k, int* x, int* y) {
  const int half = (w + 1) / 2;
  const int cols = type == 4 ? half : w;
  if (type == 3) {
    *x = (k - 1) % half + 1;
    *y = (k - 1) / half + 1;
  } else {
    *x = (k - 1) % cols + 1;
    *y = (k - 1) / cols + 1;
  }
}

int ClearOrRestoreLatticeMark(int a, int b, int mode) {
  if (a % 2 == 0 && b % 2 == 1) {
    int x = a / 2, y = (b + 1) / 2;
    if (x < 1 || x >= kAxis || y < 1 || y >= kAxis) return 0;
    MarkRight(x, y) = mode == 1 ? 0 : wamarky[x][y];
    return 1;
  }
  if (a % 2 == 1 && b % 2 == 0) {
    int x = (a + 1) / 2, y = b / 2;
    if (x < 1 || x >= kAxis || y < 1 || y >= kAxis) return 0;
    MarkBelow(x, y) = mode == 1 ? 0 : wamarkx[x][y];
    return 1;
  }
  return 0;
}

int AskSolveLevel() {
  ui::Answer a = ui::MessageBox("解ﾚﾍﾞﾙ１でOKか？NOなら解ﾚﾍﾞﾙは4(最高) ｷｬﾝｾﾙなら解ﾚﾍﾞﾙは3", "",
                                ui::Buttons::YesNoCancel);
  if (a == ui::Answer::Yes) return 0;
  if (a == ui::Answer::Cancel) return 2;
  return vflags.jointc == 1 ? 2 : 3;
}

namespace {

// What a step of a run tells the run: go on to the next step, start a new
// grid attempt, or end the run with result_.
enum class Flow { kNext, kNewGrid, kEnd };

// One run of OnMonsaku4sn: its steps in order, each a function of its own.
class SymmetricRun {
 public:
  SymmetricRun(int type, int level) : type_(type), level_(level) {}

  int Run() {
    if (!Prepare()) return 0;
    for (;;) {
      Flow f = MakeGrid();
      if (f == Flow::kNext) f = CheckFill();
      if (f == Flow::kNext) MakeFullGrid();
      if (f == Flow::kNext && type_ == 9) f = PatternLayout();
      if (f == Flow::kNext) f = SolveColours();
      if (f == Flow::kNext) f = RunTrials();
      if (f == Flow::kNext) f = TakeBestBoard();
      if (f == Flow::kNext) f = PutBack();
      if (f == Flow::kEnd) return result_;
    }
  }

 private:
  Flow End(int result) {
    result_ = result;
    return Flow::kEnd;
  }
  // A new grid attempt, or 0 once the attempts are used up.
  Flow Again() { return attempts_ >= limit_ ? End(0) : Flow::kNewGrid; }

  // Forced symmetry, the type and the layouts of the run; the colour map.
  bool Prepare() {
    // Codes 86..89 of the pattern file force a symmetry, keeping its fixed cells.
    code_ = ptnparam[1];
    forced_ = ForcedSymmetry(code_);
    if (forced_) type_ = forced_;
    if (type_ != 2 && type_ != 3 && type_ != 4 && type_ != 5 && type_ != 9) return false;
    layouts_ = type_ == 9 ? PatternLayoutCount(code_) : 1;
    if (layouts_ < 1) return false;
    if (vflags.karac == 1 && saku4param != 1) TakeColourMap();
    limit_ = vflags.groupc == 1 ? kGridAttemptLimitBlocks : kGridAttemptLimit;
    sum_ = SumBoard();
    return true;
  }

  // A grid attempt; cage boards get their clues here and end the run.
  Flow MakeGrid() {
    ++attempts_;
    lastrun.attempts = attempts_;
    ShowProgressLine(layout_ + 10000, bnT, attempts_, "OnMonsaku4sn P前");
    made_ = OnPaternC(bnT);
    if (!made_ && paternfatal) return End(0);  // the layout itself cannot be filled
    if (made_ && vflags.groupc == 2) {
      AppendGridRecord("nomic3.dat", mondain);
      TRACE_DEBUG(" \n** ■■groupchk()です ** \n");
      groupchk();
      SolveInBatch(3);
      if (kaiumu == 1) {
        AppendGridRecord("sakuHard23.dat", mondain);
        return End(1);
      }
      return Again();
    }
    if (made_ && vflags.groupc == 3) {
      if (MakeArithmeticClues(level_) == 1) {
        AppendGridRecord("sakuHard23.dat", mondain);
        return End(1);
      }
      return Again();
    }
    if (made_ && vflags.fudoc == 2 && type_ != 9) {
      ThinBetweenMarks();
      if (vflags.fukugoc != 1)
        for (int x = 0; x < kAxis; ++x)
          for (int y = 0; y < kAxis; ++y) fmarkb[x][y] = markx[x][y], fmarka[x][y] = marky[x][y];
    }
    return Flow::kNext;
  }

  // The solution into aa and aakai2; a failed fill starts again.
  Flow CheckFill() {
    bool complete = made_ != 0;
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        aa[x][y][0] = aa2[x][y];
        aakai2[x][y] = aa2[x][y];
        if (aa2[x][y] < 1 || aa2[x][y] > NN) complete = false;
      }
    if (!complete) {
      TRACE_GEN(" \n** ■■OnMonsaku4sn(2or4) 正解がない問題です ** ﾌﾞﾛｯｸNO.=%d kaisuu=%d NN=%d\n", bnT, attempts_, NN);
      return Again();
    }
    return Flow::kNext;
  }

  // Every cell a given (sum boards: no digit, the marks kept aside).
  void MakeFullGrid() {
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        if (sum_) {
          aa2[x][y] = sban[x][y] = aa[x][y][0] = 0;
        } else {
          sban[x][y] = aa2[x][y];
        }
        fullboard[x][y] = sban[x][y];
      }
    if (sum_)
      for (int x = 0; x < kAxis; ++x)
        for (int y = 0; y < kAxis; ++y) wamarkx[x][y] = markx[x][y], wamarky[x][y] = marky[x][y];
    ShowProgressLine(layout_ + 100, bnT, attempts_, "OnMonsaku4sn P後");
  }

  // Type 9: the pattern file's layout keeps its cells; never goes on.
  Flow PatternLayout() {
    const PatternVerdict v = PatternCandidate(code_, layout_, attempts_, limit_);
    if (v == kPatternFileError) return End(0);
    if (v == kPatternAcceptedDone) return End(1);
    if (v == kPatternAccepted) accepted_ = 1;
    if (v != kPatternNewGrid && ++layout_ > layouts_) return End(accepted_);
    return Flow::kNewGrid;
  }

  // Colour boards must be unique as they stand.
  Flow SolveColours() {
    markLevel1_ = vflags.renzokuc == 1 || vflags.fudoc == 1 || vflags.renfudoc == 1 || vflags.wac == 1;
    if (vflags.karac == 1) {
      SolveInBatch(markLevel1_ ? 1 : level_);
      if (kaiumu != 1) return Again();
    }
    return Flow::kNext;
  }

  // The removal trials from the full grid; the best one is kept.
  Flow RunTrials() {
    const int W = sum_ ? 2 * NX - 1 : NX;
    const int H = sum_ ? 2 * NY - 1 : NY;
    const int R = RepresentativeCount(type_, W);
    const fastcheck::Solution known = fastcheck::MakeSolution(fullboard);
    int bestscore = 0;
    m_ = 0;
    RemovalTest test(known);
    int testLevel = markLevel1_ ? 1 : level_;
    for (int trial = 1; trial <= kTrialsPerGrid; ++trial) {
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) sban[x][y] = aa2[x][y] = fullboard[x][y];
      if (sum_)
        for (int x = 0; x < kAxis; ++x)
          for (int y = 0; y < kAxis; ++y) markx[x][y] = wamarkx[x][y], marky[x][y] = wamarky[x][y];
      int kept = 0, records = 0, score = 0;
      test.NewTrial();
      // The order is copied: every record written redraws ShuffledOrder.
      MakeDigitPermutation(R);
      for (int k = 1; k <= R; ++k) order[k] = ShuffledOrder[k];
      for (int i = 1; i <= R; ++i) {
        int rx, ry;
        Representative(type_, W, order[i], &rx, &ry);
        int ox[8], oy[8];
        const int n = OrbitCells(type_, rx, ry, W, H, ox, oy);
        int removed[8] = {0};
        if (forced_ && !sum_) {
          bool fixed = false;
          for (int c = 0; c < n; ++c) fixed = fixed || ptnseigen[ox[c]][oy[c]] > 0;
          if (fixed) continue;
        }
        if (sum_) {
          for (int c = 0; c < n; ++c) ClearOrRestoreLatticeMark(ox[c], oy[c], 1);
        } else {
          for (int c = 0; c < n; ++c) {
            int& g = sban[ox[c]][oy[c]];
            if (g > 0) {
              removed[c] = g;
              g = 0;
              aa2[ox[c]][oy[c]] = 0;
            }
          }
        }
        if (NN == 16 && level_ == 3) level_ = 2;
        testLevel = markLevel1_ ? 1 : level_;
        test.Run(testLevel, ox, oy, removed, n);
        if (kaiumu == 1) {
          ++kept;
          score += type_ == 4 ? 8 : 2;
          // Types 4 and 5 meet an orbit again from another representative;
          // such a visit took nothing and is not put back.
          bool took = !WholeOrbitPutBack(type_);
          for (int c = 0; c < n; ++c) took = took || removed[c] > 0;
          if (took && records < kMaxRecords) {
            OrbitRecord& r = trialrec[records++];
            r.n = n;
            for (int c = 0; c < n; ++c) r.x[c] = ox[c], r.y[c] = oy[c], r.v[c] = removed[c];
          }
        } else if (sum_) {
          for (int c = 0; c < n; ++c) ClearOrRestoreLatticeMark(ox[c], oy[c], 0);
        } else {
          // Later cells of an orbit may repeat earlier ones: restore each once.
          for (int c = 0; c < n; ++c)
            if (removed[c] > 0) sban[ox[c]][oy[c]] = aa2[ox[c]][oy[c]] = removed[c];
        }
      }
      // A trial that ends the run leaves the engine's tables as its last
      // solve left them.
      if (trial == kTrialsPerGrid || kept == 0) test.Replay(testLevel);
      if (kept == 0) {
        ui::MessageBox("解なし\n");
        return End(0);
      }
      for (int x = 1; x <= NN; ++x)
        for (int y = 1; y <= NN; ++y) aa2[x][y] = sban[x][y] > 0 ? aa[x][y][0] : 0;
      if (sum_) {
        const int zeros = CountZeroMarks();
        if (zeros > bestscore) {
          bestscore = zeros;
          for (int x = 0; x < kAxis; ++x)
            for (int y = 0; y < kAxis; ++y) bestmarkx[x][y] = markx[x][y], bestmarky[x][y] = marky[x][y];
          for (int x = 1; x <= NN; ++x)
            for (int y = 1; y <= NN; ++y) bestboard[x][y] = sban[x][y];
          m_ = kept;
        }
      } else if (score > bestscore) {
        bestscore = score;
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) bestboard[x][y] = sban[x][y];
        std::memcpy(bestrec, trialrec, sizeof(OrbitRecord) * static_cast<size_t>(records));
        m_ = records;
      }
    }
    return Flow::kNext;
  }

  // The best board, counted and written; most runs end here.
  Flow TakeBestBoard() {
    int n = 0;
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        sban[x][y] = bestboard[x][y];
        n += sban[x][y] > 0;
      }
    if (sum_) {
      for (int x = 0; x < kAxis; ++x)
        for (int y = 0; y < kAxis; ++y) {
          markx[x][y] = fmarkb[x][y] = bestmarkx[x][y];
          marky[x][y] = fmarka[x][y] = bestmarky[x][y];
        }
      n = CountMarks();
      if (NN == 7 && n != 18) return Again();
    }
    lastrun.best = n;
    lastrun.kept = m_;
    if (batchc != 1) {
      char text[64];
      std::snprintf(text, sizeof text, "個数=%d\n", n);
      ui::MessageBox(text);
    }
    AppendGridRecord("sakuHardn3.dat", mondain);
    if (forced_ && n > 23) return End(1);
    AppendGridRecord("sakuHard23.dat", mondain);
    if (sum_ || vflags.groupc >= 2 || fukublockc == 1 || forced_) return End(1);
    return Flow::kNext;
  }

  // Put-back: kept orbits return until all have been counted; the medium
  // and the easy version are written on the way. Ends the run.
  Flow PutBack() {
    const int m = m_;
    int middleStep = 0, easyStep = 0;
    bool middle = false, easy = false;
    if (WholeOrbitPutBack(type_)) {
      // Each kept orbit once, whole, in a random order; the versions are
      // written when half and three quarters of the removed givens are back.
      static int pick[kMaxRecords], cells[kMaxRecords];
      for (int i = 0; i < m; ++i) pick[i] = i;
      for (int i = m - 1; i > 0; --i) std::swap(pick[i], pick[std::rand() % (i + 1)]);
      for (int i = 0; i < m; ++i) {
        const OrbitRecord& r = bestrec[pick[i]];
        cells[i] = 0;
        for (int c = 0; c < r.n; ++c) cells[i] += r.v[c] > 0;
      }
      OrbitPutBackSteps(cells, m, &middleStep, &easyStep);
      for (int i = 0; i < m; ++i) {
        const OrbitRecord& r = bestrec[pick[i]];
        for (int c = 0; c < r.n; ++c)
          if (r.v[c] > 0) sban[r.x[c]][r.y[c]] = r.v[c];
        if (i + 1 == middleStep) middle = true, AppendGridRecord(devstreams::middle, mondain);
        if (i + 1 == easyStep) easy = true, AppendGridRecord(devstreams::easy, mondain);
      }
    } else {
      // Two-cell orbits, drawn with replacement; recorded zeros are written.
      PutBackWriteSteps(type_, m, &middleStep, &easyStep);
      for (int c = 0, step = 1; c < m; ++step) {
        const OrbitRecord& r = bestrec[std::rand() % m];
        sban[r.x[0]][r.y[0]] = r.v[0];
        sban[r.x[1]][r.y[1]] = r.v[1];
        c += 2;
        if (step == middleStep) middle = true, AppendGridRecord(devstreams::middle, mondain);
        if (step == easyStep) easy = true, AppendGridRecord(devstreams::easy, mondain);
      }
    }
    lastrun.wroteMiddle = middle;
    lastrun.wroteEasy = easy;
    viewhooks::CloseAnswerWindow();
    for (int x = 1; x <= NN; ++x)
      for (int y = 1; y <= NN; ++y) {
        sban[x][y] = bestboard[x][y];
        aa2[x][y] = 0;
      }
    TRACE_GEN(" \n** OnMonsaku4sn(2or4) pDoc->sban[i][j] ** \n");
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) TRACE_GEN(x < NN ? "%d " : "%d\n", sban[x][y]);
    return End(1);
  }

  int type_, level_;
  int code_ = 0, forced_ = 0;
  int layouts_ = 0, layout_ = 1, accepted_ = 0;
  int limit_ = 0, attempts_ = 0;
  bool sum_ = false;
  int made_ = 0;             // OnPaternC's result for this attempt
  bool markLevel1_ = false;  // mark boards grade at level 1
  int m_ = 0;                // kept orbits (sum boards: kept marks) of the best trial
  int result_ = 0;
};

}  // namespace

int OnMonsaku4sn(int type, int level) {
  lastrun = GeneratorRunInfo{};
  if (NN == 0) {
    ui::MessageBox("NN=0 この問題は不可");
    return 0;
  }
  viewhooks::CloseAnswerWindow();
  return SymmetricRun(type, level).Run();
}

int GenerateOverCollection(int type, int level) {
  int made = 0;
  batchc = 1;
  for (mondain = 1; mondain <= coll.moncount; ++mondain) {
    FileIn(2);
    made += OnMonsaku4sn(type, level);
  }
  if (mondain > coll.moncount) mondain = coll.moncount > 0 ? coll.moncount : 1;
  batchc = 0;
  return made;
}
