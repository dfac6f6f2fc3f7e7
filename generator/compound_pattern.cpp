/*
 * Reads a compound pattern file into shared tables and drives the building of its boards. Text
 * becomes records in cpt plus colour maps, layouts and wall layouts, which are then checked and
 * expanded. For a pattern in turn, its blocks are copied into the bk* globals, the overlap tables
 * are worked out, and fukugo01 is run once per problem. The order matters: the corner flags,
 * kasanarichk and eikyoaa read the overlap tables, and those read the bk* globals. Blocks,
 * patterns and cells count from 1, and the candidate grid aa holds a cell's placed value in slot
 * 0.
 */
#include "generator/compound_pattern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/view_hooks.h"
#include "generator/compound_builder.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/progress_line.h"
#include "generator/symmetric.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/textio.h"
#include "platform/trace.h"

CompoundPatternTables cpt;
int henptn[kMaxWallLayouts + 1][2][10][10];
int henptnn = 0;
int henptncorner[kMaxWallLayouts + 1][5];
int blockcorner[kMaxSubGrids + 1][5];
int colmapno[kMaxSubGrids + 1];
int eikyox[kMaxSubGrids + 1][kMaxSubGrids + 1];
int eikyoy[kMaxSubGrids + 1][kMaxSubGrids + 1];
const int (*overlapvalues)[kAxis] = nullptr;

namespace {

constexpr const char* kMsgBadColourSum = "fukugo01()エラー（カラー数独のカラーﾏｽ数が９でない）";
constexpr const char* kMsgNoCollection = "問題集は選択されていません";
constexpr const char* kAskJoint = "ｼﾞｮｲﾝﾄ問題で数値を連続させて簡単にしますか？";
constexpr const char* kTitleChoosePattern = "複合ﾊﾟﾀｰﾝファイルの選択";

// Messages of a pattern file that the tables cannot hold.
constexpr const char* kErrShort = "複合ﾊﾟﾀｰﾝファイルエラー（数値が足りないか数値でない）";
// The limits are spelled out in the text, so a change to kMaxCompoundPatterns or kMaxWallLayouts
// needs the matching message changed too.
constexpr const char* kErrPatterns = "複合ﾊﾟﾀｰﾝファイルエラー（ﾊﾟﾀｰﾝ数が100を超える）";
constexpr const char* kErrBlocks = "複合ﾊﾟﾀｰﾝファイルエラー（ﾌﾞﾛｯｸ数が1～60以外）";
constexpr const char* kErrProblems = "複合ﾊﾟﾀｰﾝファイルエラー（問題数が0～100以外）";
constexpr const char* kErrParamBlock = "複合ﾊﾟﾀｰﾝファイルエラー（ﾊﾟﾗﾒｰﾀのﾌﾞﾛｯｸ番号が0～99以外）";
constexpr const char* kErrSize = "複合ﾊﾟﾀｰﾝファイルエラー（ﾌﾞﾛｯｸの大きさが1～25以外）";
constexpr const char* kErrColourMaps = "複合ﾊﾟﾀｰﾝファイルエラー（カラーﾊﾟﾀｰﾝ数が100を超える）";
constexpr const char* kErrColourValue = "複合ﾊﾟﾀｰﾝファイルエラー（カラー番号が0～5以外）";
constexpr const char* kErrLayouts = "複合ﾊﾟﾀｰﾝファイルエラー（ﾊﾟﾀｰﾝ数が200を超える）";
constexpr const char* kErrWalls = "複合ﾊﾟﾀｰﾝファイルエラー（変形ﾌﾞﾛｯｸﾊﾟﾀｰﾝ数が100を超える）";
constexpr const char* kErrOrigin = "複合ﾊﾟﾀｰﾝファイルエラー（ﾌﾞﾛｯｸが盤面の外）";

// The file as lines of at most kLineChars characters and a stream of
// numbers; the rest of the line that held the last number is the next line.
class PatternStream {
 public:
  // The stream holds a view and no copy, so the text must outlive it.
  explicit PatternStream(std::string_view text) : t_(text) {}

  // False only at the end of the text; a blank line gives true with an empty string. A line of 100
  // characters comes back as 79 and then 21, and one of exactly 79 leaves its newline to be read
  // as an empty line next.
  bool Line(std::string* out) {
    out->clear();
    if (pos_ >= t_.size()) return false;
    for (int n = 0; pos_ < t_.size() && n < kLineChars; ++n) {
      char c = t_[pos_++];
      if (c == '\n') break;
      out->push_back(c);
    }
    return true;
  }

  // White space includes newlines, so a grid may be spread over lines freely. Reading stops at the
  // first non-digit: "12ab" gives 12 and leaves "ab". On failure *v is untouched, but the
  // characters passed are used up.
  bool Int(int* v) {
    while (pos_ < t_.size() && IsSpace(t_[pos_])) ++pos_;
    bool neg = false;
    if (pos_ < t_.size() && (t_[pos_] == '-' || t_[pos_] == '+')) neg = t_[pos_++] == '-';
    long long n = 0;
    int digits = 0;
    while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') {
      // Nine digits reach 999999999, which fits an int; a tenth is refused, leading zeros
      // included.
      if (++digits > 9) return false;
      n = n * 10 + (t_[pos_++] - '0');
    }
    if (digits == 0) return false;
    *v = static_cast<int>(neg ? -n : n);
    return true;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
  std::string_view t_;
  size_t pos_ = 0;
};

bool Fail(std::string* error, const char* text) {
  if (error) *error = text;
  return false;
}

// Only the counts go to 0. The tables keep their old contents, which count as absent because
// readers loop from 1 to the count.
void ClearCounts() {
  cpt.count = 0;
  genptnn = 0;
  colmapn = 0;
  henptnn = 0;
}

// Writes a line to the generation log and, with the debug switch, to the debug log.
template <typename... A>
void LogBoth(const char* fmt, A... a) {
  TRACE_GEN(fmt, a...);
  if (debugflag == 1) TRACE_DEBUG(fmt, a...);
}
// A call without arguments picks this overload over the template, so a percent sign in the text is
// printed as it stands.
void LogBoth(const char* text) {
  TRACE_GEN("%s", text);
  if (debugflag == 1) TRACE_DEBUG("%s", text);
}

void LogOverlapTables() {
  LogBoth("■eikyon[k]\n");
  for (int k = 1; k <= bkn; ++k) LogBoth(k < bkn ? "%d " : "%d\n", eikyon[k]);
  for (int t = 0; t < 2; ++t) {
    const int (&tab)[kMaxSubGrids + 1][kMaxSubGrids + 1] = t == 0 ? eikyox : eikyoy;
    LogBoth(t == 0 ? "■eikyox[k][k2]\n" : "■eikyoy[k][k2]\n");
    for (int j = 1; j <= bkn; ++j)
      for (int c = 1; c <= bkn; ++c) LogBoth(c < bkn ? "%4d " : "%4d\n", tab[c][j]);
  }
}

// The shared range of [sj, ej] with [sc, ec] by the overlap rule.
bool SharedRange(int sj, int ej, int sc, int ec, int* lo, int* hi) {
  // Range j starts inside range c: 7..15 against 1..9 gives 7..9.
  if (sc <= sj && sj <= ec) {
    *lo = sj, *hi = ec;
    return true;
  }
  // Range j ends inside range c: 1..9 against 7..15 gives 7..9.
  if (sc <= ej && ej <= ec) {
    *lo = sc, *hi = ej;
    return true;
  }
  return false;
}

// Needed before aa is indexed, since the rows and columns of a neighbouring block run on past the
// block being filled.
bool InBlock(int x, int y) { return x >= 1 && x <= NN && y >= 1 && y <= NN; }

// Closes candidate v of block cell (x, y); true when it was open.
bool Close(int x, int y, int v) {
  // Slot 0 is the placed value and not a candidate, so v below 1 is refused. Reporting only real
  // changes is what lets eikyoaa tell whether it achieved anything.
  if (v < 1 || v >= kSlots || aa[x][y][v] == 0) return false;
  aa[x][y][v] = 0;
  return true;
}

// The window takes the last board built as the loader sizes compound boards.
void SizeWindowForBoard() {
  // Both extents are divisors below.
  if (NX < 1 || NY < 1) return;
  const viewhooks::ScreenMetrics m = viewhooks::Screen();
  // The largest cell side that fits both screen directions, then rounded down to even and capped
  // at 50.
  int c = std::min((m.clientHeight - 2 * m.frameHeight - 240) / NY, (m.clientWidth - 2 * m.frameWidth - 41) / NX);
  if (c % 2 == 1) --c;
  c = std::min(c, 50);
  const VariantFlags& f = vflags;
  const bool marks = f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1;
  // A board with marks is laid out on about twice as many units, so the side is halved. With NX =
  // 21 and a side of 30, the width is (21 + 4) * 30 + 304 = 1054 without marks and (2 * 21 + 3) *
  // 15 + 304 = 979 with them.
  if (marks) c /= 2;
  // A small screen or a large board can bring the side to 0 or below.
  CellSize = std::max(c, 1);
  if (marks)
    viewhooks::PlaceMainWindow((2 * NX + 3) * CellSize + 304, (2 * NY + 3) * CellSize + 96);
  else
    viewhooks::PlaceMainWindow((NX + 4) * CellSize + 304, (NY + 4) * CellSize + 96);
}

}  // namespace

int PatternKindOfLetter(char c) {
  switch (c) {
    case 'p': return kSubGridPlain;
    case 'x': return kSubGridDiagonal;
    case 'g': return kSubGridEven;
    case 'r': return kSubGridColour;
    case 'j': return kSubGridConsecutive;
    case 'v': return kSubGridInequality;
    case '2': return kSubGridConsIneq;
    case 'b': return kSubGridIrregular;
    case 'f': return kSubGridInequalityBoxed;
    case '1': return kSubGridJoint;
    case 'z': return kPatternKindSix;
    // An unknown letter is taken as a plain block and is not an error.
    default: return kSubGridPlain;
  }
}

// The full wipe, where the reader on its own resets just the counts. It also drops the
// overlapvalues pointer, so eikyoaa goes back to aakai.
void ResetCompoundTables() {
  cpt.count = 0;
  std::memset(cpt.monbn, 0, sizeof cpt.monbn);
  std::memset(cpt.ptnmonn, 0, sizeof cpt.ptnmonn);
  for (std::string& s : cpt.monnote) s.clear();
  // 9 x 9 is the size of a pattern that has no "b" line.
  for (int p = 0; p <= kMaxExpandedPatterns; ++p) cpt.ptnbw[p] = cpt.ptnbh[p] = 9;
  std::memset(cpt.monbx0, 0, sizeof cpt.monbx0);
  std::memset(cpt.monby0, 0, sizeof cpt.monby0);
  std::memset(cpt.monbkind, 0, sizeof cpt.monbkind);
  std::memset(cpt.ptnblkw, 0, sizeof cpt.ptnblkw);
  std::memset(cpt.ptnblkh, 0, sizeof cpt.ptnblkh);
  std::memset(cpt.ptnparamtab, 0, sizeof cpt.ptnparamtab);
  std::memset(henptn, 0, sizeof henptn);
  henptnn = 0;
  std::memset(henptncorner, 0, sizeof henptncorner);
  std::memset(blockcorner, 0, sizeof blockcorner);
  std::memset(colmapno, 0, sizeof colmapno);
  std::memset(eikyox, 0, sizeof eikyox);
  std::memset(eikyoy, 0, sizeof eikyoy);
  std::memset(eikyon, 0, sizeof eikyon);
  ansfilec = 0;
  overlapvalues = nullptr;
  ResetCompoundBuilder();
}

// The first character of a line picks the record, and the numbers that follow are drawn from the
// same stream across line ends. Lines with an unknown first letter are skipped. Text without an
// "n" record still succeeds, so the caller has to test cpt.count.
bool ReadCompoundPatternText(const std::string& text, bool variety, std::string* error) {
  PatternStream in(text);
  ClearCounts();
  int tw = 9, th = 9;  // size of the "t" layouts: the last "b" line
  std::string line;
  // Records already stored are given up by zeroing the counts, so a file cut short leaves no
  // half-read pattern in use.
  auto fail = [&](const char* m) {
    ClearCounts();
    return Fail(error, m);
  };
  while (in.Line(&line)) {
    // Typically the rest of the line that held the last number of a grid.
    if (line.empty()) continue;
    const char key = line[0];
    if (key == 'n') {
      char word[kLineChars + 1] = {0}, type[kLineChars + 1] = {0};
      int b = 0, m = 0;
      // The type string may be absent: "n 5 10" gives 3 fields and "n 5 10 ppppp" gives 4. The 79
      // in the format has to stay in step with kLineChars, which sizes both buffers.
      int got = std::sscanf(line.c_str(), " %79s %d  %d %79s", word, &b, &m, type);
      if (got < 3) return fail(kErrShort);
      // Tested before the count is raised, so p stays inside the tables.
      if (cpt.count >= kMaxCompoundPatterns) return fail(kErrPatterns);
      if (b < 1 || b > kMaxSubGrids) return fail(kErrBlocks);
      if (m < 0 || m > MONDAINZ) return fail(kErrProblems);
      const int p = ++cpt.count;
      cpt.monbn[p] = b;
      cpt.ptnmonn[p] = m;
      cpt.monnote[p] = got >= 4 ? type : "";
      cpt.ptnbw[p] = cpt.ptnbh[p] = 9;
      // Writes the global side; FukugoMonsakuFile puts the old one back if it gives up.
      NN = 9;
      std::memset(cpt.ptnparamtab[p], 0, sizeof cpt.ptnparamtab[p]);
      for (int k = 1; k <= b; ++k) {
        if (!in.Int(&cpt.monbx0[p][k]) || !in.Int(&cpt.monby0[p][k])) return fail(kErrShort);
        cpt.monbkind[p][k] = 0;
      }
      // Clears what a larger pattern of an earlier file left in these slots.
      for (int k = b + 1; k <= kMaxSubGrids; ++k) cpt.monbkind[p][k] = cpt.monbx0[p][k] = cpt.monby0[p][k] = 0;
      if (variety) {
        const std::string& note = cpt.monnote[p];
        for (int k = 1; k <= b; ++k) {
          // Letter k - 1 belongs to block k; blocks past the end of the string get kind 0.
          const int kind = k <= static_cast<int>(note.size()) ? PatternKindOfLetter(note[static_cast<size_t>(k - 1)]) : 0;
          cpt.monbkind[p][k] = kind;
          // One such block is enough to cancel the answer file load that FukugoMonsakuFile asks
          // for before reading.
          if (kind > kSubGridColour) ansfilec = 0;
          // yusenc becomes 1 before the question, so it is put once however many such blocks
          // follow. Yes makes it 2; No and Cancel leave 1.
          if (kind == kSubGridConsecutive && yusenc == 0) {
            yusenc = 1;
            if (ui::MessageBox(kAskJoint, "", ui::Buttons::YesNoCancel) == ui::Answer::Yes) yusenc = 2;
          }
        }
        // The pairs stand after all the origins, hence a second loop. They are stored under the
        // block number written in the pair, so their order is free and the last of two equal
        // numbers wins.
        for (int k = 1; k <= b; ++k) {
          int block = 0, param = 0;
          if (!in.Int(&block) || !in.Int(&param)) return fail(kErrShort);
          if (block < 0 || block >= kMaxParamBlock) return fail(kErrParamBlock);
          cpt.ptnparamtab[p][block] = param;
        }
      }
    } else if (key == 'b') {
      char word[kLineChars + 1] = {0};
      int w = 0, h = 0;
      if (std::sscanf(line.c_str(), " %79s %d %d", word, &w, &h) < 3) return fail(kErrShort);
      if (w < 1 || w > kMaxBlockSide || h < 1 || h > kMaxBlockSide) return fail(kErrSize);
      // The size goes to the latest "n" record. With none read yet it affects just the "t"
      // layouts, and a later "n" starts from 9 x 9 again while tw and th keep this size.
      if (cpt.count >= 1) cpt.ptnbw[cpt.count] = w, cpt.ptnbh[cpt.count] = h;
      tw = w, th = h;
    } else if (key == 'p') {
      if (colmapn >= kMaxColourMaps) return fail(kErrColourMaps);
      const int c = colmapn + 1;
      int sum = 0;
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
          int v = 0;
          if (!in.Int(&v)) return fail(kErrShort);
          if (v < 0 || v > 5) return fail(kErrColourValue);
          colmap[c][x][y] = v;
          sum += v;
        }
      // Counted only once all 81 values are in.
      colmapn = c;
      // Nine cells for each of colours 1 to 5 sum to 9 * 15 = 135, and one cell of colour 1 left
      // at 0 gives 134. A bad sum only warns; the map stays in use.
      if (sum % 9 != 0) ui::MessageBox(kMsgBadColourSum);
    } else if (key == 't') {
      if (genptnn >= kMaxLayouts) return fail(kErrLayouts);
      const int t = genptnn + 1;
      // A layout smaller than the table would otherwise keep cells of an earlier one around it.
      std::memset(genptn[t], 0, sizeof genptn[t]);
      for (int y = 1; y <= th; ++y)
        for (int x = 1; x <= tw; ++x)
          if (!in.Int(&genptn[t][x][y])) return fail(kErrShort);
      genptnn = t;
    } else if (key == 'h') {
      if (henptnn >= kMaxWallLayouts) return fail(kErrWalls);
      const int L = henptnn + 1;
      // The walls below come first, then the walls to the right, both 9 x 9 whatever the "b" size.
      for (int map = 0; map < 2; ++map)
        for (int y = 1; y <= 9; ++y)
          for (int x = 1; x <= 9; ++x)
            if (!in.Int(&henptn[L][map][x][y])) return fail(kErrShort);
      henptnn = L;
    } else if (key == 'k') {
      // There is a single grid, so a later "k" record replaces an earlier one.
      seigenc = 1;
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
          if (!in.Int(&ptnseigen[x][y])) return fail(kErrShort);
    }
  }
  return true;
}

bool FinishCompoundPatterns(std::string* error) {
  // Every block takes pattern 1's size; 6 x 6 blocks their own.
  for (int p = 1; p <= cpt.count; ++p)
    for (int k = 1; k <= cpt.monbn[p]; ++k) {
      const bool six = cpt.monbkind[p][k] == kPatternKindSix;
      cpt.ptnblkw[p][k] = six ? 6 : cpt.ptnbw[1];
      cpt.ptnblkh[p][k] = six ? 6 : cpt.ptnbh[1];
    }
  // Parameter 98: one copy of pattern 1 per given layout, block b of copy q
  // taking layout q.
  if (cpt.count >= 1 && cpt.ptnparamtab[1][1] == 98) {
    const int T = genptnn;
    for (int q = 2; q <= T; ++q) {
      cpt.monbn[q] = cpt.monbn[1];
      cpt.ptnmonn[q] = cpt.ptnmonn[1];
      cpt.monnote[q] = cpt.monnote[1];
      cpt.ptnbw[q] = cpt.ptnbw[1];
      cpt.ptnbh[q] = cpt.ptnbh[1];
      for (int k = 0; k <= kMaxSubGrids; ++k) {
        cpt.monbx0[q][k] = cpt.monbx0[1][k];
        cpt.monby0[q][k] = cpt.monby0[1][k];
        cpt.monbkind[q][k] = cpt.monbkind[1][k];
        cpt.ptnblkw[q][k] = cpt.ptnblkw[1][k];
        cpt.ptnblkh[q][k] = cpt.ptnblkh[1][k];
      }
      std::memcpy(cpt.ptnparamtab[q], cpt.ptnparamtab[1], sizeof cpt.ptnparamtab[q]);
    }
    cpt.count = T;
    // Runs after the copying because it overwrites the 98 in pattern 1 with a layout number.
    for (int q = 1; q <= T; ++q)
      for (int b = 1; b <= cpt.monbn[q]; ++b) {
        int v = q;
        // In a 38-block pattern the blocks of nonzero kind take the next layout, wrapping at the
        // end: with T = 5, copy 3 uses layout 4 and copy 5 uses layout 1.
        if (cpt.monbn[q] == 38 && cpt.monbkind[q][b] > 0) v = q + 1 > T ? q + 1 - T : q + 1;
        cpt.ptnparamtab[q][b] = v;
      }
  }
  for (int p = 1; p <= cpt.count; ++p)
    for (int k = 1; k <= cpt.monbn[p]; ++k) {
      const int x0 = cpt.monbx0[p][k], y0 = cpt.monby0[p][k], w = cpt.ptnblkw[p][k];
      // Blocks are handled as squares of side w, so the width serves both axes. A 9-wide block at
      // x0 reaches x0 + 8, which must not pass kAxis - 1. Checking after the expansion covers the
      // copies as well.
      if (x0 < 1 || y0 < 1 || x0 + w - 1 > kAxis - 1 || y0 + w - 1 > kAxis - 1) {
        ClearCounts();
        return Fail(error, kErrOrigin);
      }
    }
  return true;
}

void SetUpCompoundPattern(int i, bool variety) {
  // A number out of range leaves the previous pattern set up.
  if (i < 1 || i > cpt.count) return;
  ptrnno = i;
  bkn = cpt.monbn[i];
  coll.montitle[0] = cpt.monnote[i];
  NN = cpt.ptnbw[i];
  // The extent grows to the farthest block edge: 9-wide blocks at columns 1 and 13 give NX = 13 +
  // 9 - 1 = 21.
  NX = NY = 0;
  for (int b = 1; b <= bkn; ++b) {
    bkx0[b] = cpt.monbx0[i][b];
    bky0[b] = cpt.monby0[i][b];
    bksize[b] = cpt.ptnblkw[i][b];
    bktype[b] = cpt.monbkind[i][b];
    if (bkx0[b] + bksize[b] - 1 > NX) NX = bkx0[b] + bksize[b] - 1;
    if (bky0[b] + bksize[b] - 1 > NY) NY = bky0[b] + bksize[b] - 1;
  }
  // Without variety, colmapno and ptnparam keep whatever they held.
  if (!variety) return;
  // Colour blocks take maps 7, 8 and so on, then go round from 6. With 8 maps the blocks get 7, 8,
  // 6, 7; with 3 maps the wrap below gives 1, 3, 3.
  int counter = 7;
  for (int b = 1; b <= bkn; ++b) {
    colmapno[b] = 0;
    if (bktype[b] != kSubGridColour) continue;
    // A number past the maps read wraps round to one of them.
    colmapno[b] = colmapn < 1 || counter <= colmapn ? counter : (counter - 1) % colmapn + 1;
    if (++counter > colmapn) counter = 6;
  }
  // Stops at the smaller of the two table sizes; entry 0 is left alone.
  for (int b = 1; b < kPatternParams && b < kMaxParamBlock; ++b) ptnparam[b] = cpt.ptnparamtab[i][b];
}

void ComputeOverlapTables() {
  // Clears the whole tables and not just 1..bkn, since the previous pattern may have had more
  // blocks.
  for (int j = 0; j <= kMaxSubGrids; ++j) {
    eikyon[j] = 0;
    for (int c = 0; c <= kMaxSubGrids; ++c) eikyox[j][c] = eikyoy[j][c] = 0;
  }
  for (int j = 1; j <= bkn; ++j)
    for (int c = j + 1; c <= bkn; ++c) {
      int xl, xh, yl, yh;
      // Blocks overlap only when both columns and rows do; if either range is missing, both
      // entries stay 0.
      if (!SharedRange(bkx0[j], bkx0[j] + bksize[j] - 1, bkx0[c], bkx0[c] + bksize[c] - 1, &xl, &xh)) continue;
      if (!SharedRange(bky0[j], bky0[j] + bksize[j] - 1, bky0[c], bky0[c] + bksize[c] - 1, &yl, &yh)) continue;
      // Columns 7 to 9 are stored as 709 and read back with / 100 and % 100. Columns start at 1,
      // so an overlap is above 0 and 0 can mean none.
      eikyox[j][c] = eikyox[c][j] = xl * 100 + xh;
      eikyoy[j][c] = eikyoy[c][j] = yl * 100 + yh;
    }
  for (int j = 1; j <= bkn; ++j)
    for (int c = 1; c <= bkn; ++c)
      if (eikyox[j][c] > 0) ++eikyon[j];
  LogOverlapTables();
}

void ComputeBlockCorners() {
  TRACE_GEN("■変形ﾌﾞﾛｯｸの四隅の重なり(1:左上 2:右上 3:左下 4:右下)\n");
  for (int b = 1; b <= bkn; ++b) {
    // Rows of blockcorner for other kinds are not touched, so they mean nothing for those blocks.
    if (bktype[b] != kSubGridIrregular) continue;
    for (int k = 1; k <= 4; ++k) blockcorner[b][k] = 0;
    for (int c = 1; c <= bkn; ++c) {
      if (c == b || eikyox[b][c] == 0) continue;
      // Board columns become block columns: for a block at column 13, an overlap stored as 1315
      // turns into 1 to 3, its left corner.
      const int xl = eikyox[b][c] / 100 - bkx0[b] + 1, xh = eikyox[b][c] % 100 - bkx0[b] + 1;
      const int yl = eikyoy[b][c] / 100 - bky0[b] + 1, yh = eikyoy[b][c] % 100 - bky0[b] + 1;
      const bool left = xl == 1 && xh == 3, right = xl == 7 && xh == 9;
      const bool top = yl == 1 && yh == 3, bottom = yl == 7 && yh == 9;
      // Both directions must match a corner's three cells exactly; an overlap along a whole side,
      // 1 to 9, sets no flag.
      if (left && top) blockcorner[b][1] = 1;
      if (left && bottom) blockcorner[b][3] = 1;
      if (right && top) blockcorner[b][2] = 1;
      if (right && bottom) blockcorner[b][4] = 1;
    }
    TRACE_GEN("ﾌﾞﾛｯｸNo.=%d,4隅の重なり=", b);
    for (int k = 1; k <= 4; ++k) TRACE_GEN(k < 4 ? "%d-%d " : "%d-%d\n", k, blockcorner[b][k]);
  }
}

int kasanarichk(int b, int x, int y) {
  if (b < 1 || b > bkn || b > kMaxSubGrids) return 0;
  // The overlap ranges are in board coordinates, so the cell is moved there first.
  const int X = bkx0[b] + x - 1, Y = bky0[b] + y - 1;
  for (int c = 1; c <= bkn; ++c) {
    if (c == b || eikyox[b][c] == 0) continue;
    const int xl = eikyox[b][c] / 100, xh = eikyox[b][c] % 100;
    const int yl = eikyoy[b][c] / 100, yh = eikyoy[b][c] % 100;
    if (xl <= X && X <= xh && yl <= Y && Y <= yh) return 1;
  }
  return 0;
}

// Walks the cells of the blocks overlapping bn and carries their values into bn's candidates.
// Repeating it with the same values returns 0, as the slots are already closed.
int eikyoaa(int bn) {
  if (bn < 1 || bn > bkn || bn > kMaxSubGrids) return 0;
  const int (*src)[kAxis] = (yamaflag == 1 && overlapvalues) ? overlapvalues : aakai;
  int result = 0;
  for (int b = 1; b <= bkn; ++b) {
    if (b == bn || eikyox[bn][b] == 0) continue;
    const int sb = bksize[b];
    for (int i = 1; i <= sb; ++i)
      for (int j = 1; j <= sb; ++j) {
        const int X = bkx0[b] + j - 1, Y = bky0[b] + i - 1;
        if (X < 1 || X >= kAxis || Y < 1 || Y >= kAxis) continue;
        const int h = src[X][Y];
        const int m = X - bkx0[bn] + 1, o = Y - bky0[bn] + 1;
        // A shared cell holds only values of the smaller block.
        if (InBlock(m, o) && bksize[bn] > sb)
          for (int v = sb + 1; v <= bksize[bn]; ++v) result |= Close(m, o, v);
        if (h < 1) continue;
        // h rules itself out along its row and column of block b, and the part of them inside bn
        // is closed. With bn at (1, 1), b at (7, 7) and h at board cell (8, 12), the column gives
        // bn cells (8, 7) to (8, 9), while row 12 lies outside bn.
        for (int k = 1; k <= sb; ++k) {
          const int yw = bky0[b] + k - 1, yb = yw - bky0[bn] + 1;
          const int xw = bkx0[b] + k - 1, xb = xw - bkx0[bn] + 1;
          int henka = 0;
          // The cell that holds h keeps it.
          if (yb != o && InBlock(m, yb) && Close(m, yb, h)) henka = 1;
          if (xb != m && InBlock(xb, o) && Close(xb, o, h)) henka = 1;
          result |= henka;
          if (debugflag == 1)
            TRACE_DEBUG("bn=%d m=%d(i,j,xg,yg,x3,y3,d1,k,yg2,y4,xg2,x4,henka)=%d %d %d %d %d %d %d %d %d %d %d %d   %d\n",
                        bn, b, j, i, X, Y, m, o, h, k, yw, yb, xw, xb, henka);
        }
      }
  }
  if (result == 1 && debugflag == 1) {
    TRACE_DEBUG(" \n** 他のﾌﾞﾛｯｸの影響　aa[i][j][k] ** bn=%d\n", bn);
    for (int y = 1; y <= NN; ++y) {
      for (int x = 1; x <= NN; ++x) {
        TRACE_DEBUG("%2d ", aa[x][y][0]);
        for (int k = 1; k <= NN; ++k) TRACE_DEBUG("%d", aa[x][y][k]);
        TRACE_DEBUG(" ");
      }
      TRACE_DEBUG("\n");
    }
  }
  return result;
}

void henptnchk() {
  TRACE_GEN("■henptnchk 変形ﾌﾞﾛｯｸﾊﾟﾀｰﾝ数=%d\n", henptnn);
  auto right = [](int L, int x, int y) { return henptn[L][1][x][y] == 1; };
  auto below = [](int L, int x, int y) { return henptn[L][0][x][y] == 1; };
  for (int L = 1; L <= henptnn; ++L) {
    int* c = henptncorner[L];
    // A corner counts as closed off when its two inner sides are walled along all three cells; the
    // block's edge forms the other two. Walls within the corner are not looked at.
    c[1] = right(L, 3, 1) && right(L, 3, 2) && right(L, 3, 3) && below(L, 1, 3) && below(L, 2, 3) && below(L, 3, 3);
    // The left side of an upper right corner is the wall to the right of column 6, since walls are
    // stored on the cell to their left or above.
    c[2] = right(L, 6, 1) && right(L, 6, 2) && right(L, 6, 3) && below(L, 7, 3) && below(L, 8, 3) && below(L, 9, 3);
    c[3] = right(L, 3, 7) && right(L, 3, 8) && right(L, 3, 9) && below(L, 1, 6) && below(L, 2, 6) && below(L, 3, 6);
    c[4] = right(L, 6, 7) && right(L, 6, 8) && right(L, 6, 9) && below(L, 7, 6) && below(L, 8, 6) && below(L, 9, 6);
    TRACE_GEN("変形ﾌﾞﾛｯｸﾊﾟﾀｰﾝNo.=%d,4隅(1:左上 2:右上 3:左下 4:右下)=", L);
    for (int k = 1; k <= 4; ++k) TRACE_GEN(k < 4 ? "%d-%d " : "%d-%d\n", k, c[k]);
  }
}

void PruneCandidatesByValues() {
  // Both box sides are divisors below.
  if (boxw < 1 || boxh < 1) return;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) {
      const int v = aa[x][y][0];
      if (v <= 0 || v >= kSlots) continue;
      // A filled cell has no candidates of its own; slot 0 keeps its value.
      for (int k = 1; k <= NN; ++k) aa[x][y][k] = 0;
      for (int i = 1; i <= NN; ++i) aa[x][i][v] = aa[i][y][v] = 0;
      // First column and row of the box: with boxw = 3, x = 8 gives 3 * (7 / 3) + 1 = 7.
      const int x0 = boxw * ((x - 1) / boxw) + 1, y0 = boxh * ((y - 1) / boxh) + 1;
      for (int i = x0; i < x0 + boxw && i < kAxis; ++i)
        for (int j = y0; j < y0 + boxh && j < kAxis; ++j) aa[i][j][v] = 0;
    }
}

void FukugoMonsakuFile(int kind, const std::string& path) {
  const bool variety = kind == 5 || kind == 9;
  // Until a pattern is worked the loaded board stays as it is.
  const VariantFlags keepflags = vflags;
  const int keepnn = NN;
  // Every early exit goes through here, so batchc, the variant flags and NN are restored together.
  // An empty message ends the command without a box.
  auto giveUp = [&](const std::string& message) {
    batchc = 0;
    vflags = keepflags;
    NN = keepnn;
    if (!message.empty()) ui::MessageBox(message);
  };
  vflags.fukugoc = 0;
  // Set before reading, because the reader may clear it again.
  ansfilec = 1;
  if (variety) vflags.fukugoc = vflags.varietyc = 1;

  std::string bytes;
  if (!ReadPuzzleBytes(path, false, &bytes)) return giveUp(std::string(kMsgCannotOpen) + path);
  std::string error;
  if (!ReadCompoundPatternText(textio::NormalizeText(bytes), variety, &error)) return giveUp(error);
  if (ansfilec >= 1 && LoadAnswerFile() == 1) return giveUp("");

  batchc = 1;
  if (colmapn >= 1) colmapnext = 1;
  // Variety patterns need at least one colour map in the file, even when no block is a colour
  // block.
  if (variety && colmapn < 1) return giveUp("");
  if (henptnn > 0) henptnchk();
  if (!FinishCompoundPatterns(&error)) return giveUp(error);
  if (cpt.count < 1) return giveUp("");

  int made = 0, problems = 0;
  for (int i = 1; i <= cpt.count; ++i) {
    SetUpCompoundPattern(i, variety);
    // Added before the refusal below, so the problems of a refused pattern are reported among
    // those given up.
    problems += cpt.ptnmonn[i];
    // Refused before anything is built: it could not be written as built.
    if (variety && !VarietyPatternCanBeWritten()) {
      ui::MessageBox(kMsgMixedMarkBlocks);
      continue;
    }
    ComputeOverlapTables();
    ComputeBlockCorners();
    // Kept apart from the globals because the per-block reducers work with NX = NY = NN, while
    // fukugo01 is passed the whole board's extent for each problem.
    const int width = NX, height = NY;
    for (int j = 1; j <= cpt.ptnmonn[i]; ++j) made += fukugo01(kind, j, width, height);
  }
  // With nothing made, the window stays as it was.
  if (made > 0) SizeWindowForBoard();

  batchc = 0;
  hintn = CountHints();
  ReportGivenUp(made, problems - made);
}

void FukugoMonsaku(int kind) {
  if (coll.moncount < 1) {
    ui::MessageBox(kMsgNoCollection);
    return;
  }
  ui::FileDialogSpec spec;
  spec.title = kTitleChoosePattern;
  spec.filter = kFilterText;
  spec.initialDir = PuzzleDialogFolder();
  spec.mustExist = true;
  auto chosen = ui::ChooseFile(spec);
  // Cancelling returns before any table or flag has been changed.
  if (!chosen) return;
  FukugoMonsakuFile(kind, *chosen);
}
