#include "app/repair_commands.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "app/commands.h"
#include "engine/board.h"
#include "engine/cages.h"
#include "engine/rulechk.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/opencoll.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "files/reader.h"
#include "files/solve_entry.h"
#include "files/tools.h"
#include "files/writer.h"
#include "generator/compound_pattern.h"
#include "generator/grid.h"
#include "generator/hillclimb.h"
#include "generator/pattern_file.h"
#include "generator/patterns.h"
#include "generator/symmetric.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"
#include "platform/trace.h"
#include "res/menus.h"

namespace {

using textio::Appendf;
using textio::Format;

// batchc is 1 while a command runs and 0 however it ends.
struct BatchRun {
  BatchRun() { batchc = 1; }
  ~BatchRun() { batchc = 0; }
  BatchRun(const BatchRun&) = delete;
  BatchRun& operator=(const BatchRun&) = delete;
};

// Text appended to a file of the current directory when the command ends,
// in one rewrite, so that a failed write leaves the file as it was.
class PendingAppend {
 public:
  explicit PendingAppend(std::string path) : path_(std::move(path)) {}
  ~PendingAppend() { Flush(); }
  PendingAppend(const PendingAppend&) = delete;
  PendingAppend& operator=(const PendingAppend&) = delete;
  std::string& Text() { return text_; }
  // True when everything pending is in the file; a failure shows its message.
  bool Flush() {
    if (text_.empty()) return true;
    std::string old;
    bool ok = !safefile::Exists(path_) || safefile::ReadAll(path_, &old);
    ok = ok && safefile::WriteAtomically(path_, old + text_);
    text_.clear();
    if (!ok) ui::MessageBox(std::string(kMsgCannotOpen) + path_);
    return ok;
  }

 private:
  std::string path_;
  std::string text_;
};

// The rules and geometry of the loaded board, which the multi-grid solvers
// leave as their last sub-grid set them.
struct BoardShape {
  VariantFlags flags;
  int nn = 9, nx = 9, ny = 9, nb = 3, bw = 3, bh = 3, bnx = 3, bny = 3;
  void Save() {
    flags = vflags;
    nn = NN, nx = NX, ny = NY, nb = NB, bw = boxw, bh = boxh, bnx = boxnx, bny = boxny;
  }
  void Restore() const {
    vflags = flags;
    NN = nn, NX = nx, NY = ny, NB = nb, boxw = bw, boxh = bh, boxnx = bnx, boxny = bny;
  }
};

// The solve command in batch mode: no answer window, aa2 keeps the solver's values.
void Solve(int mode) { SolveLoadedBoard(mode, false); }

// Name of a path after its last separator.
std::string FileNameOf(const std::string& path) {
  size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Reading a search file as its lines and the numbers between them.
class SearchText {
 public:
  explicit SearchText(std::string t) : t_(std::move(t)) {}
  bool AtEnd() const { return pos_ >= t_.size(); }
  // The next line with its line end, of at most 119 characters; a longer
  // line is read in pieces.
  std::string Line() {
    std::string s;
    while (pos_ < t_.size() && s.size() < 119) {
      char c = t_[pos_++];
      s += c;
      if (c == '\n') break;
    }
    return s;
  }
  // "%d" from the current position; false (nothing consumed but blanks)
  // when no number stands there.
  bool Int(int* v) {
    while (pos_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[pos_]))) ++pos_;
    size_t q = pos_;
    bool neg = false;
    if (q < t_.size() && (t_[q] == '+' || t_[q] == '-')) neg = t_[q++] == '-';
    if (q >= t_.size() || !std::isdigit(static_cast<unsigned char>(t_[q]))) return false;
    long long n = 0;
    while (q < t_.size() && std::isdigit(static_cast<unsigned char>(t_[q]))) {
      if (n < INT_MAX) n = n * 10 + (t_[q] - '0');
      ++q;
    }
    if (n > INT_MAX) n = INT_MAX;
    *v = static_cast<int>(neg ? -n : n);
    pos_ = q;
    return true;
  }

 private:
  std::string t_;
  size_t pos_ = 0;
};

// Digits seen on the pattern cells of a w x h table; *incomplete when a
// pattern cell is empty. Only values 1..h count.
int PatternDigits(const int (*t)[kAxis], int w, int h, bool* incomplete) {
  bool seen[kAxis] = {};
  if (incomplete) *incomplete = false;
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= h; ++y) {
      if (ptnseigen[x][y] <= 0) continue;
      const int d = t[x][y];
      if (d == 0 && incomplete) *incomplete = true;
      if (d > 0 && d <= h) seen[d] = true;
    }
  int c = 0;
  for (int d = 1; d <= h; ++d) c += seen[d];
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// 問題ｴﾗｰ探し

void OnProblemErrorSearch() {
  BatchRun batch;
  PendingAppend out(kErrorSearchFile);
  Appendf(&out.Text(), "■■問題ファイル名=%s   Num=%d/%d \n", m_strFilePath.c_str(), mondain, coll.moncount);
  BoardShape shape;
  shape.Save();
  static int board[kAxis][kAxis];
  std::copy(&aa2[0][0], &aa2[0][0] + kAxis * kAxis, &board[0][0]);
  const int nx = std::min(NX, kAxis - 1), ny = std::min(NY, kAxis - 1);
  int num = 0;
  for (int y = 1; y <= ny; ++y)
    for (int x = 1; x <= nx; ++x) {
      const int given = sban[x][y];
      if (given <= 0) continue;
      ++num;
      // The first 32 givens of a wide board are only counted.
      if (nx >= 25 && num <= 32) continue;
      sban[x][y] = 0;
      Solve(3);
      Appendf(&out.Text(), " num=%3d  (%2d,%2d)=%2d   kaiumu=%d  kailevel=%d\n", num, x, y, given, kaiumu, kailevel);
      sban[x][y] = given;
      shape.Restore();
    }
  // The board shows what it showed before the search.
  std::copy(&board[0][0], &board[0][0] + kAxis * kAxis, &aa2[0][0]);
  out.Flush();
  ui::MessageBox(kMsgSearchDone);
}

// ---------------------------------------------------------------------------
// ﾌﾞﾗｯｸｼﾞｬｯｸ問題検索

void BlackjackSearchIn(const std::string& folder) {
  // The boards of the search replace the one on screen, which then belongs
  // to no collection: nothing of it may be saved into the open one.
  DisownBoard();
  BatchRun batch;
  PendingAppend okFile(kBlackjackOkFile), nearFile(kBlackjackNearFile);
  int ok = 0, near = 0;
  for (int n = 1; n <= kBlackjackFiles; ++n) {
    const int base = 100 * n + 1;
    const std::string path = folder + Format("BJ%03d.DAT", n);
    std::string bytes;
    if (!safefile::ReadAll(path, &bytes)) {
      ui::MessageBox(std::string(kMsgCannotOpen) + path);
      return;
    }
    SearchText in(textio::NormalizeText(bytes));
    int v = -1;
    bool told = false;
    while (!in.AtEnd()) {
      const std::string line = in.Line();
      if (line.empty() || line[0] == '\n') continue;
      if (line.compare(0, 2, "su") == 0) {
        if (++v >= MONDAINZ) {
          if (!told) ui::MessageBox(kMsgTooManyRecords);
          told = true;
          v = MONDAINZ - 1;
        }
        continue;
      }
      int w = 0, h = 0;
      if (std::sscanf(line.c_str(), "%d %d", &w, &h) != 2) continue;
      if (w > NMAX || h > NMAX || w < 1 || h < 1) {
        ui::MessageBox(kMsgTooLarge);
        return;
      }
      const int rec = v < 0 ? 0 : v;  // a board before any record line counts as the first
      NN = NX = w;
      NY = h;
      SetBoxGeometry();
      for (auto& col : sban) std::fill(std::begin(col), std::end(col), 0);
      bool reading = true;
      for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x)
          if (reading && !in.Int(&sban[x][y])) reading = false;
      bool incomplete = false;
      const int c = PatternDigits(sban, w, h, &incomplete);
      const int no = 10 * (base + rec) + c;
      if (!incomplete && c >= 9) {
        if (AddProblemRecord(&okFile.Text(), no)) ++ok;
      } else if (c >= 7) {
        Solve(0);
        if (kaiumu == 1 && PatternDigits(aa2, w, h, nullptr) >= 7 && AddProblemRecord(&nearFile.Text(), no)) ++near;
      }
    }
  }
  okFile.Flush();
  nearFile.Flush();
  ui::MessageBox(Format(kMsgBlackjackDone, ok, near));
}

void OnBlackjackSearch() {
  if (LoadReductionPatternFile() == 0) return;
  ui::FileDialogSpec spec;
  spec.title = kTitleBlackjackFile;
  spec.filter = kFilterText;
  spec.mustExist = false;
  auto chosen = ui::ChooseFile(spec);
  if (!chosen) return;
  const std::string name = FileNameOf(*chosen);
  doctitle = name;
  BlackjackSearchIn(LeftOfSubstring(*chosen, name));
}


// ---------------------------------------------------------------------------
// 不正解問題を正解問題に

int aa2board[kAxis][kAxis];

namespace {

// Work copies of one problem's repair: the whole board's givens and values.
int repairG[kAxis][kAxis];
int repairA[kAxis][kAxis];

struct RepairCounts {
  int unsolved = 0;  // S: sub-grids left unsolved by the first solve
  int rounds = 0;    // r
  int failed = 0;    // f of the last round
  int improved = 0;  // g of the last round
};

bool OnBoardTable(int x, int y) { return x >= 1 && y >= 1 && x < kAxis && y < kAxis; }

// Titled n x n grid of sban to a log stream (nothing when it is closed).
void LogGrid(trace::Stream s, int n, const std::string& title) {
  if (trace::IsOpen(s)) DumpGrid(trace::detail::streams[s], n, n, sban, title.c_str());
}

// Rebuilds sub-grid b (side n at x0, y0) from its given layout and the
// values its neighbours fix; 1 when the generator made it unique.
int RebuildSubGrid(int b, const RepairCounts& c, const BoardShape& whole) {
  const int n = bksize[b], x0 = bkx0[b], y0 = bky0[b];
  const int kind = bktype[b];
  NN = n;
  NX = NY = n;  // the generator works on the sub-grid as a board of its own
  SetBoxGeometry();
  blockno = b;
  bnT = b;
  SetBlockKindFlags(kind);

  for (int x = 0; x < kLayoutAxis; ++x)
    for (int y = 0; y < kLayoutAxis; ++y) genptn[1][x][y] = 0;
  if (genptnn < 1) genptnn = 1;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      const int X = x0 + x - 1, Y = y0 + y - 1;
      const int g = OnBoardTable(X, Y) ? repairG[X][Y] : 0;
      sban[x][y] = g;
      genptn[1][x][y] = g;
      ptnseigen[x][y] = 0;
      if (!OnBoardTable(X, Y)) continue;
      if (vflags.karac == 1) kara[x][y] = karab[X][Y];
      if (vflags.guusuc == 1) guusu[x][y] = guusub[X][Y];
      if (vflags.cupselc == 1) cupselp[x][y] = cupsel[X][Y];
      // The sub-grid's own walls and marks, as the solver takes them.
      if (vflags.fudoc == 2) {
        marky[x][y] = ineqa[X][Y];
        markx[x][y] = ineqb[X][Y];
      } else if (vflags.groupc == 1 || vflags.jointc == 1) {
        marky[x][y] = fmarka[X][Y];
        markx[x][y] = fmarkb[X][Y];
      }
    }
  if (vflags.groupc == 1) groupchk();

  // The values the overlapping sub-grids share stay as they are.
  for (int o = 1; o <= bkn && o <= kMaxSubGrids; ++o) {
    if (o == b || eikyox[b][o] == 0) continue;
    const int xlo = eikyox[b][o] / 100, xhi = eikyox[b][o] % 100;
    const int ylo = eikyoy[b][o] / 100, yhi = eikyoy[b][o] % 100;
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        const int X = x0 + x - 1, Y = y0 + y - 1;
        if (X >= xlo && X <= xhi && Y >= ylo && Y <= yhi && OnBoardTable(X, Y) && repairA[X][Y] > 0)
          ptnseigen[x][y] = repairA[X][Y];
      }
  }

  vflags.fukugoc = 0;
  yamaflag = 1;
  const int keepKaramode = karamode;
  karamode = 0;  // the sub-grid's colours are in its own coordinates
  overlapvalues = aa2board;
  LogGrid(trace::Debug, n, Format("OnToSeikai開始　pDoc->sban,ﾌﾞﾛｯｸNO.=%d", b));
  const int made = OnMonsaku4sn(9, 2);
  overlapvalues = nullptr;
  karamode = keepKaramode;
  yamaflag = 0;
  vflags.fukugoc = 1;

  if (made != 1) {
    LogGrid(trace::Gen, n, Format("改善できませんでした。,ﾌﾞﾛｯｸNO.=%d　ｴﾗｰﾌﾞﾛｯｸ数=%d", b, c.unsolved));
  } else {
    LogGrid(trace::Gen, n,
            Format("改善できました。,ﾌﾞﾛｯｸNO.=%d　ｴﾗｰﾌﾞﾛｯｸ数=%d,madax=%d　kaisu=%d", b, c.unsolved, c.failed, c.rounds));
    blocksolved[b] = 1;
    const bool lattice = vflags.renzokuc == 1 || vflags.fudoc == 1 || vflags.renfudoc == 1 || vflags.wac == 1;
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        const int X = x0 + x - 1, Y = y0 + y - 1;
        if (!OnBoardTable(X, Y)) continue;
        repairG[X][Y] = sban[x][y];
        repairA[X][Y] = aa[x][y][0];
        if (vflags.guusuc == 1) guusub[X][Y] = guusu[x][y];
        // New marks of a boxed inequality or joint sub-grid go with its new digits.
        if (vflags.fudoc == 2) {
          ineqa[X][Y] = marky[x][y];
          ineqb[X][Y] = markx[x][y];
        } else if (vflags.jointc == 1) {
          fmarka[X][Y] = marky[x][y];
          fmarkb[X][Y] = markx[x][y];
        }
      }
    if (lattice && rech > 0)
      for (int i = 1; i <= recw && i < kAxis; ++i)
        for (int j = 1; j <= rech && j < kAxis; ++j) {
          int v = 0;
          if (i % 2 == 1 && j % 2 == 1) v = sban[(i + 1) / 2][(j + 1) / 2];
          else if (i % 2 == 1) v = markx[(i + 1) / 2][j / 2];
          else if (j % 2 == 1) v = marky[i / 2][(j + 1) / 2];
          blocklattice[i][j][b] = v;
        }
  }
  // The whole board's extent for the next sub-grid.
  NX = whole.nx;
  NY = whole.ny;
  return made == 1 ? 1 : 0;
}

// Repairs the loaded compound board, solved once, sub-grid by sub-grid.
RepairCounts RepairCompound(const BoardShape& whole) {
  RepairCounts c;
  seigenc = 1;
  ptnparam[1] = 1;
  DumpEikyoTables();
  const int nsub = std::min(bkn, kMaxSubGrids);
  for (int b = 1; b <= nsub; ++b) c.unsolved += blocksolved[b] == 0;
  const int nx = std::min(whole.nx, kAxis - 1), ny = std::min(whole.ny, kAxis - 1);
  for (;;) {
    for (int x = 0; x <= nx; ++x)
      for (int y = 0; y <= ny; ++y) {
        repairG[x][y] = sban[x][y];
        repairA[x][y] = aa2[x][y];
        aa2board[x][y] = aa2[x][y];
      }
    c.failed = c.improved = 0;
    // Sub-grids with rules of their own first, then the plain ones.
    for (int pass = 0; pass < 2; ++pass)
      for (int b = 1; b <= nsub; ++b) {
        const bool plain = bktype[b] == kSubGridPlain || bktype[b] == kSubGridSix;
        if (plain != (pass == 1) || blocksolved[b] == 1) continue;
        if (bksize[b] < 1 || bksize[b] >= kLayoutAxis) {
          ++c.failed;
          continue;
        }
        if (RebuildSubGrid(b, c, whole) == 1) ++c.improved;
        else ++c.failed;
      }
    for (int x = 0; x <= nx; ++x)
      for (int y = 0; y <= ny; ++y) {
        sban[x][y] = repairG[x][y];
        aa[x][y][0] = repairG[x][y];
        aa2[x][y] = repairA[x][y];
      }
    if (c.failed == 0) break;
    if (++c.rounds >= kRepairRounds) break;
  }
  return c;
}

}  // namespace

void DumpEikyoTables() {
  ComputeOverlapTables();
  // The generation log has the tables now; the debug log takes them too.
  if (debugflag == 1) return;
  const int n = std::min(bkn, kMaxSubGrids);
  TRACE_DEBUG("■eikyon[k]\n");
  for (int k = 1; k <= n; ++k) TRACE_DEBUG(k < n ? "%d " : "%d\n", eikyon[k]);
  for (int t = 0; t < 2; ++t) {
    const int (&tab)[kMaxSubGrids + 1][kMaxSubGrids + 1] = t == 0 ? eikyox : eikyoy;
    TRACE_DEBUG(t == 0 ? "■eikyox[k][k2]\n" : "■eikyoy[k][k2]\n");
    for (int j = 1; j <= n; ++j)
      for (int c = 1; c <= n; ++c) TRACE_DEBUG(c < n ? "%4d " : "%4d\n", tab[c][j]);
  }
}

void OnToSeikai() {
  if (collopen == 0 || coll.moncount < 1) {
    ui::MessageBox(kMsgRepairNeedsCollection);
    return;
  }
  BatchRun batch;
  saku4param = 1;
  const std::string path = m_strFilePath + ".new2";
  // A folder that takes no file, or a write-protected output, is told before
  // the work; an output there already stays whole until the new one is written.
  if (safefile::Exists(path) ? !safefile::MayWrite(path) : !safefile::WriteAtomically(path, "")) {
    ui::MessageBox(kMsgRecoutWriteError);
    return;
  }
  std::string out;
  int written = 0;
  int lastNX = NX, lastNY = NY;
  for (int p = 1; p <= coll.moncount; ++p) {
    mondain = p;
    FileIn(2);
    if (boardgeneration != collgeneration || boardproblem != p) continue;
    BoardShape whole;
    whole.Save();
    lastNX = NX, lastNY = NY;
    Solve(2);
    RepairCounts c;
    if (kaiumu == 1) {
      whole.Restore();
      if (AddProblemRecord(&out, written + 1)) ++written;
    } else if (whole.flags.fukugoc == 1) {
      c = RepairCompound(whole);
      whole.Restore();
      if (AddProblemRecord(&out, written + 1)) ++written;
    } else {
      whole.Restore();
    }
    ui::MessageBox(Format(kMsgRepairSummary, p, c.unsolved, c.rounds, c.failed, c.improved));
  }
  NX = lastNX, NY = lastNY;
  if (!safefile::WriteAtomically(path, out)) ui::MessageBox(kMsgRecoutWriteError);
}

void RegisterRepairCommands(CommandTable& t) {
  using namespace res;
  t.Add(ID_REPAIR_WRONG, [] { OnToSeikai(); });
  t.Add(ID_BLACKJACK_SEARCH, [] { OnBlackjackSearch(); });
  t.Add(ID_FIND_ERRORS, [] { OnProblemErrorSearch(); });
}
