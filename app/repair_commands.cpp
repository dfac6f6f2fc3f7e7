#include "app/repair_commands.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "app/commands.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/solve_entry.h"
#include "files/writer.h"
#include "generator/grid.h"
#include "generator/pattern_file.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"
#include "platform/trace.h"
#include "res/menus.h"

namespace {

void Appendf(std::string* s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Appendf(std::string* s, const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n > 0) s->append(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
}

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return n > 0 ? std::string(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1))) : std::string();
}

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

// Appends the loaded board as record no; a refused board shows its message.
bool AddRecord(std::string* out, int no) {
  std::string rec, err;
  if (!FormatProblemRecord(no, &rec, &err)) {
    ui::MessageBox(err);
    return false;
  }
  out->append(rec);
  return true;
}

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
        if (AddRecord(&okFile.Text(), no)) ++ok;
      } else if (c >= 7) {
        Solve(0);
        if (kaiumu == 1 && PatternDigits(aa2, w, h, nullptr) >= 7 && AddRecord(&nearFile.Text(), no)) ++near;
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

void RegisterRepairCommands(CommandTable& t) {
  using namespace res;
  t.Add(ID_BLACKJACK_SEARCH, [] { OnBlackjackSearch(); });
  t.Add(ID_FIND_ERRORS, [] { OnProblemErrorSearch(); });
}
