/*
 * Turns the open collection into other files: reordered, filtered, split or solved collections,
 * statistics and one-problem exports. Most tools check CollectionOpen, load problems one after
 * another with Visit, read the result from the board globals and build the output in a string,
 * which WriteWhole stores in one step. Since Visit replaces the loaded board, a tool that uses it
 * ends with a different problem loaded than the one it may have started with. The solving tools go
 * through Answer and then read kaiumu, kailevel or aa. The folder helpers at the end of the tools'
 * middle part work on paths alone and touch no board.
 */
#include "files/tools.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/solve_entry.h"
#include "files/writer.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

namespace {

using textio::Appendf;

// Callbacks set through SetToolHooks; an empty one is tested for before use, so the tools also run
// without them.
ToolHooks hooks;

// Solves the loaded board through the hook when there is one. The fallback does not copy the
// solution to the play board, so callers take the outcome from kaiumu, kailevel and aa.
void Answer(int mode) {
  if (hooks.answer)
    hooks.answer(mode);
  else
    SolveLoadedBoard(mode, false);
}

// Loads problem p; false when it could not be loaded (its message was shown
// and the board still holds another problem).
bool Visit(int p) {
  // The loader takes the problem number from this global, so it must be set before FileIn.
  mondain = p;
  FileIn(2);
  // Both tests are needed: the number alone could match a board loaded from an earlier collection.
  return boardgeneration == collgeneration && boardproblem == p;
}

// Writes a whole output file; on failure shows the message and returns false.
bool WriteWhole(const std::string& path, const std::string& data, const char* failure) {
  if (safefile::WriteAtomically(path, data)) return true;
  ui::MessageBox(failure);
  return false;
}

// The stored value i of problem p, 0 past what the record holds.
int Ban(int p, int i) { return i >= 0 && i < kMonCells && i < coll.moncells[p] ? coll.monban[p][i] : 0; }
// Like Ban, for a mark table g of which the record filled n values; an index past them gives 0.
int Grid(const int (&g)[kMonCells], int n, int i) { return i >= 0 && i < kMonCells && i < n ? g[i] : 0; }

// rows x cols values of a table, "<fmt> " between and "<fmt>\n" at a row's end.
template <typename Get>
void Rows(std::string* s, int rows, int cols, const char* sep, const char* last, Get get) {
  // The format for the last column carries the line break, so a table with no columns writes
  // nothing at all.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) Appendf(s, c + 1 < cols ? sep : last, get(r, c));
}

// Tools return silently when this is false; past it, problem 1 exists.
bool CollectionOpen() { return collopen != 0 && coll.moncount > 0; }

// Adds the loaded board as record no through the record writer, with tail
// put at the end of its header line (where the reader ignores it) when the
// line still fits in one read. A refused record shows its message and adds
// nothing.
bool AddRecordWithHeaderTail(std::string* out, int no, const std::string& tail) {
  std::string rec, err;
  if (!FormatProblemRecord(no, &rec, &err)) {
    ui::MessageBox(err);
    return false;
  }
  // The line takes end bytes plus its line break. A 10-byte header with a 5-byte tail needs 16 of
  // the 119 bytes. When the tail does not fit, the record is still added, without it.
  const size_t end = rec.find('\n');
  if (end + 1 + tail.size() <= kLineBytes) rec.insert(end, tail);
  out->append(rec);
  return true;
}

}  // namespace

void SetToolHooks(ToolHooks h) { hooks = std::move(h); }

// Works from the tables alone, so the loaded board stays as it is.
void OnWriteRecFile() {
  if (!CollectionOpen()) return;
  std::string out = std::string(kHeadingRecout) + "\n";
  for (int p = 1; p <= coll.moncount; ++p) out += coll.monlist[p] + "\n";
  WriteWhole(m_strFilePath + ".recout", out, kMsgRecoutWriteError);
}

// Writes the completed problems by ascending recbest, sorted within groups of neighbours that have
// the same width and height. The groups keep their collection order.
void OnWriteShortestOrder() {
  if (!CollectionOpen()) return;
  std::string out;
  int k = 0;
  const int n = coll.moncount;
  for (int start = 1; start <= n;) {
    // Only adjacent problems are grouped: widths 9, 9, 6, 9 with equal heights make the groups
    // 1-2, 3 and 4, and the last 9 does not join the first two.
    int end = start;
    while (end + 1 <= n && coll.monw[end + 1] == coll.monw[start] && coll.monh[end + 1] == coll.monh[start]) ++end;
    std::vector<bool> picked(static_cast<size_t>(end - start + 1), false);
    for (int round = start; round <= end; ++round) {
      // One selection per round. Because the comparison is "not greater", a tie goes to the later
      // problem: recbest 50, 30, 30 for problems 1 to 3 gives the order 3, 2, 1.
      int best = -1;
      for (int p = start; p <= end; ++p)
        if (!picked[static_cast<size_t>(p - start)] && (best < 0 || coll.recbest[p] <= coll.recbest[best])) best = p;
      picked[static_cast<size_t>(best - start)] = true;
      // Such a problem is still marked as picked, otherwise the following rounds would choose it
      // again.
      if (coll.recbest[best] >= kNeverCompleted) continue;
      // The record of its kind, with the problem's number after the running one.
      if (Visit(best) && AddRecordWithHeaderTail(&out, k + 1, textio::Format("  %03d", best))) ++k;
    }
    start = end + 1;
  }
  WriteWhole(m_strFilePath + ".new", out, kMsgRecoutWriteError);
}

// Solves the whole collection at level 3 and appends the solved boards to kAllSolutionsFile, with
// the grade in each header line.
void OnMakeAllSolutionsCollection() {
  if (!CollectionOpen()) return;
  // In batch mode SolveLoadedBoard neither saves nor restores the play board. The flag has to go
  // back to 0 after the loop, before the paths that return early.
  batchc = 1;
  std::string out;
  static int givens[kAxis][kAxis];
  for (int p = 1; p <= coll.moncount; ++p) {
    if (!Visit(p)) continue;
    if (hooks.stopClock) hooks.stopClock();
    Answer(3);
    // The solved board as the record of its kind: the solver's values stand
    // as givens for the time of the write (a killer's record holds its cages).
    std::memcpy(givens, sban, sizeof givens);
    // Only empty cells are filled; negative values in sban are marks for holes and must survive. A
    // cell that the solver left open stays 0, so an unsolved problem is written partly filled.
    for (int x = 1; x <= NX && x < kAxis; ++x)
      for (int y = 1; y <= NY && y < kAxis; ++y)
        if (sban[x][y] == 0 && aa[x][y][0] > 0) sban[x][y] = aa[x][y][0];
    // The record carries the problem's own number, so a problem that is skipped or refused leaves
    // a gap in the numbering.
    AddRecordWithHeaderTail(&out, p, textio::Format(" kailevel=%d", kailevel));
    // Puts the real givens back, so that the board does not stay loaded with solver values as
    // givens.
    std::memcpy(sban, givens, sizeof givens);
  }
  batchc = 0;
  // Appended whole: the file keeps what it held when the write fails.
  std::string old;
  // A missing file simply means nothing to keep. One that exists but cannot be read stops the
  // tool, because writing would replace its contents with the new records alone.
  if (safefile::Exists(kAllSolutionsFile) && !safefile::ReadAll(kAllSolutionsFile, &old)) {
    ui::MessageBox(kMsgSudokWriteError);
    return;
  }
  WriteWhole(kAllSolutionsFile, old + out, kMsgSudokWriteError);
}

// Pass 0 takes problems 1, 3, 5 and so on, pass 1 takes 2, 4, 6. A collection of one problem gives
// an empty second file, and a failed first write skips the second pass.
void OnSplitCollection() {
  if (!CollectionOpen()) return;
  for (int pass = 0; pass < 2; ++pass) {
    std::string out;
    int k = 0;
    for (int p = 1 + pass; p <= coll.moncount; p += 2) {
      const int t = coll.montype[p];
      // Each problem as the record of its kind, so that the output reads back.
      const int no = (t == kTypeClueless1 || t == kTypeClueless2) ? p : k + 1;
      if (Visit(p) && AddProblemRecord(&out, no)) ++k;
    }
    if (!WriteWhole(pass == 0 ? kSplitOddFile : kSplitEvenFile, out, kMsgSudokWriteError)) return;
  }
}

// Writes one line per problem with its extent, cell count, givens, their percentage and the number
// of marks. Nothing is solved here: aa is read as loading left it.
void OnCollectionInfo() {
  if (!CollectionOpen()) return;
  static bool inside[kAxis][kAxis];
  std::string out = std::string(kHeadingJyoho) + "\n";
  for (int p = 1; p <= coll.moncount; ++p) {
    if (!Visit(p)) continue;
    int cells = 0, givens = 0, marks = 0;
    // Boards made of blocks can have gaps and overlaps, so their cells are first collected in a
    // table and then counted once. Two 9x9 blocks that share a 3x3 corner give 81 + 81 - 9 = 153
    // cells.
    if (vflags.fukugoc == 1 || vflags.varietyc == 1) {
      // The table is static and would otherwise still hold the blocks of the previous problem.
      for (auto& col : inside) std::fill(std::begin(col), std::end(col), false);
      for (int b = 1; b <= bkn && b <= kMaxSubGrids; ++b)
        for (int x = bkx0[b]; x < bkx0[b] + bksize[b]; ++x)
          for (int y = bky0[b]; y < bky0[b] + bksize[b]; ++y)
            if (x >= 1 && y >= 1 && x < kAxis && y < kAxis) inside[x][y] = true;
      for (int x = 1; x < kAxis; ++x)
        for (int y = 1; y < kAxis; ++y) {
          if (!inside[x][y]) continue;
          ++cells;
          if (aa[x][y][0] > 0) ++givens;
          // The two mark tables are counted separately, so one cell can add 2.
          if (fmarka[x][y] > 0) ++marks;
          if (fmarkb[x][y] > 0) ++marks;
        }
    } else {
      for (int x = 1; x <= NX; ++x)
        for (int y = 1; y <= NY; ++y) {
          ++cells;
          if (aa[x][y][0] > 0) ++givens;
          if (markx[x][y] > 0) ++marks;
          if (marky[x][y] > 0) ++marks;
        }
    }
    // 27 givens in 81 cells give 33.3. The test keeps a board without cells from dividing by zero.
    const double ratio = cells > 0 ? 100.0 * givens / cells : 0.0;
    // One encoding throughout: a title in CP932 is written as UTF-8, as the headings are.
    std::string title = textio::ToDisplayUtf8(coll.montitle[p]);
    // The title ends the output line, so it must bring exactly one line break even when it is
    // empty.
    if (title.empty() || title.back() != '\n') title += "\n";
    // Holds just the numeric part; the title is appended separately, so its length is not bound by
    // this buffer.
    char buf[256];
    std::snprintf(buf, sizeof buf, "%3d   %2d x %2d          %4d        %3d      %5.1f ｼﾞｮｲﾝﾄ数=%d ", p, NX, NY, cells,
                  givens, ratio, marks);
    out += buf;
    out += title;
  }
  if (WriteWhole(m_strFilePath + ".jyoho", out, kMsgRecoutWriteError)) ui::MessageBox(kMsgWrittenJyoho);
}

// Keeps the problems for which the level 3 solve sets kaiumu to 1, renumbered from 1. The result
// goes to the same ".new" path as the three ordering tools, so each run replaces what another left
// there.
void OnKeepSolvableOnly() {
  if (!CollectionOpen()) return;
  std::string out;
  int k = 0;
  for (int p = 1; p <= coll.moncount; ++p) {
    if (!Visit(p)) continue;
    Answer(3);
    if (kaiumu == 1 && AddProblemRecord(&out, k + 1)) ++k;
  }
  if (WriteWhole(m_strFilePath + ".new", out, kMsgRecoutWriteError)) ui::MessageBox(kMsgWrittenNew);
}

// Writes every block of the compound and variety problems as a plain record of its own. The values
// come straight from the tables, so no problem is loaded.
void OnCompoundToSimple() {
  if (!CollectionOpen()) return;
  std::string out;
  int r = 0, fileno = 0;
  // Writes the current file and sets r to 0, which makes the next block start a new file number.
  auto flush = [&]() {
    char name[32];
    std::snprintf(name, sizeof name, "fukugotan%03d.dat", fileno);
    bool ok = WriteWhole(name, out, kMsgSudokWriteError);
    out.clear();
    r = 0;
    return ok;
  };
  for (int p = 1; p <= coll.moncount; ++p) {
    const int t = coll.montype[p];
    // Other types are passed over, since their values are not laid out block after block.
    if (t != kTypeCompound9 && t != kTypeVariety9) continue;
    const int bn = std::min(coll.monbn[p], kMonSubGrids);
    // Each sub-grid's cells follow the one before it: 81 values, 36 for a
    // 6x6 sub-grid of a variety record, which is written as the 6x6 board it is.
    int at = 0;
    for (int b = 1; b <= bn; ++b) {
      const int side = t == kTypeVariety9 && coll.monbkind[p][b] == kSubGridSix ? 6 : 9;
      // The file number advances only when a block is there to be written, so 250 blocks give
      // files 001 and 002 with 100 records and 003 with 50.
      if (r == 0) ++fileno;
      ++r;
      Appendf(&out, "sudoku %03d\n%d %d\n", r, side, side);
      Rows(&out, side, side, "%d ", "%d\n", [&](int row, int c) { return Ban(p, at + row * side + c); });
      // The start depends on the sides of all earlier blocks: sides 9, 6, 9 start at 0, 81 and
      // 117.
      at += side * side;
      // 100 records are as many as the reader accepts from one collection.
      if (r == 100 && !flush()) return;
    }
  }
  // After an exact multiple of 100, r is 0 and no empty file is made.
  if (r > 0) flush();
}

// Writes the problems with the most givens first. The first pass counts, the second loads them
// again in the order of the counts; equal counts keep collection order, so 24, 30, 24 gives 2, 1,
// 3.
void OnWriteByGivensOrder() {
  if (!CollectionOpen()) return;
  // Slot 0 is unused. A problem that failed to load keeps -1, which the descending loop never
  // reaches because least is at least 0.
  std::vector<int> count(static_cast<size_t>(coll.moncount) + 1, -1);
  int most = 0, least = 100;
  for (int p = 1; p <= coll.moncount; ++p) {
    if (!Visit(p)) continue;
    int c = 0;
    for (int x = 1; x <= NX; ++x)
      for (int y = 1; y <= NY; ++y)
        if (sban[x][y] > 0) ++c;
    count[static_cast<size_t>(p)] = c;
    most = std::max(most, c);
    least = std::min(least, c);
  }
  std::string out;
  int k = 0;
  // When no problem could be loaded, most is 0 and least is 100, so the loop does not run.
  for (int c = most; c >= least; --c)
    for (int p = 1; p <= coll.moncount; ++p)
      if (count[static_cast<size_t>(p)] == c && Visit(p) && AddProblemRecord(&out, k + 1)) ++k;
  if (WriteWhole(m_strFilePath + ".new", out, kMsgRecoutWriteError)) ui::MessageBox(kMsgWrittenNew);
}

// Takes the first number of each line, up to MONDAINZ numbers. Lines without a number or outside
// 1..count are dropped, and duplicates are kept: with count 5, the lines "3", "abc", "9", "3" give
// 3, 3.
std::vector<int> ParseOrderNumbers(const std::string& text, int count) {
  std::vector<int> out;
  size_t pos = 0;
  while (pos < text.size() && out.size() < static_cast<size_t>(MONDAINZ)) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    // Only the first 79 bytes of a line are looked at; the rest is skipped, not taken as another
    // line.
    std::string line = text.substr(pos, std::min<size_t>(eol - pos, 79));
    pos = eol + 1;
    int v = 0;
    if (std::sscanf(line.c_str(), "%d", &v) == 1 && v >= 1 && v <= count) out.push_back(v);
  }
  return out;
}

// Writes the records in the listed order under running numbers. A problem listed twice is written
// twice, and one not listed is left out.
void WriteInOrderOf(const std::string& orderText) {
  if (!CollectionOpen()) return;
  std::string out;
  int k = 0;
  for (int p : ParseOrderNumbers(orderText, coll.moncount))
    if (Visit(p) && AddProblemRecord(&out, k + 1)) ++k;
  if (WriteWhole(m_strFilePath + ".new", out, kMsgRecoutWriteError)) ui::MessageBox(kMsgWrittenNew);
}

void OnWriteInGivenOrder() {
  if (!CollectionOpen()) return;
  ui::FileDialogSpec spec;
  spec.title = kTitleOrderFile;
  spec.filter = kFilterText;
  spec.mustExist = true;
  auto chosen = ui::ChooseFile(spec);
  // Cancelling the dialog ends the tool without a message.
  if (!chosen) return;
  std::string text;
  if (!safefile::ReadAll(*chosen, &text)) {
    ui::MessageBox(std::string(kMsgCannotOpen) + *chosen);
    return;
  }
  WriteInOrderOf(text);
}

// Gives the text after the last dot, or a single space when there is no dot or it is the first
// character: "a.b.dat" gives "dat", ".dat" gives " ".
std::string GetFileExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < 1) return " ";
  return path.substr(dot + 1);
}

namespace {
std::string Lower(std::string s) {
  // The cast matters for bytes above 127: tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// Position of the folder's final separator (at 1 or later), npos when none.
size_t FolderEnd(const std::string& path) {
  size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos || sep < 1 ? std::string::npos : sep;
}
}  // namespace

// Finds the current file in the list, ignoring case, and returns the first later entry ending in
// dat or txt, with the folder in front. For "d/a.dat" and the entries A.DAT, b.pzl, C.txt the
// result is "d/C.txt". There is no wrap to the start; a single space means none was found.
std::string FindNextFileAmong(const std::string& path, const std::vector<std::string>& entries) {
  const size_t sep = FolderEnd(path);
  if (sep == std::string::npos) return " ";
  const std::string folder = path.substr(0, sep + 1);
  const std::string name = Lower(path.substr(sep + 1));
  bool found = false;
  for (const std::string& e : entries) {
    if (!found) {
      // The matching entry is consumed here, so the current file is not returned as its own
      // successor.
      found = Lower(e) == name;
      continue;
    }
    const std::string ext = Lower(GetFileExtension(e));
    if (ext == "dat" || ext == "txt") return folder + e;
  }
  return " ";
}

// "Next" follows the order in which the directory iterator delivers the entries, which the
// standard leaves unspecified; nothing is sorted here.
std::string FindNextFileInFolder(const std::string& path) {
  const size_t sep = FolderEnd(path);
  if (sep == std::string::npos) return " ";
  std::vector<std::string> entries;
  std::error_code ec;
  // The error_code form reports a folder that cannot be opened through ec instead of throwing.
  std::filesystem::directory_iterator it(path.substr(0, sep + 1), ec), end;
  if (ec) return " ";
  for (; it != end; it.increment(ec)) {
    if (ec) return " ";
    entries.push_back(it->path().filename().string());
  }
  return FindNextFileAmong(path, entries);
}

namespace {

// The kind flags that the applet export derives from a type code.
struct AppletKind {
  // groupc, fudoc and cluelesstype use 1 and 2 to tell variants apart, so they must be compared by
  // value where the variant matters.
  int taikakuc = 0, groupc = 0, samuraic = 0, cluelessc = 0, cluelesstype = 0, compound = 0, guusuc = 0,
      karac = 0, varietyc = 0, renzokuc = 0, fudoc = 0, jointc = 0, renfudoc = 0;
};

// Depends on the loaded problem as well as on t, because two flags are taken from vflags; call it
// after Visit. A type not listed has no other flag set.
AppletKind KindOfType(int t) {
  AppletKind k;
  // Joint and mixed marks keep what the loader set.
  k.jointc = vflags.jointc;
  k.renfudoc = vflags.renfudoc;
  switch (t) {
    case 1: k.taikakuc = 1; break;
    case 2: k.groupc = 1; break;
    case 3: k.groupc = 2; break;
    case 4: k.samuraic = 1; break;
    case 5: k.cluelessc = 1, k.cluelesstype = 1; break;
    case 6: k.cluelessc = 1, k.cluelesstype = 2; break;
    case 7: k.compound = 1; break;
    case 8: k.guusuc = 1; break;
    case 9: k.guusuc = 1, k.compound = 1; break;
    case 10: k.karac = 1; break;
    case 11: k.varietyc = 1, k.compound = 1; break;
    case 12: k.renzokuc = 1; break;
    case 13: k.fudoc = 1; break;
    case 14: k.compound = 1, k.renzokuc = 1; break;
    case 15: k.compound = 1, k.fudoc = 1; break;
    case 16: case 17: case 18: case 23: k.compound = 1; break;
    case 19: k.fudoc = 2; break;
    case 20: k.jointc = 1; break;
    case 21: k.renfudoc = 1; break;
    case 22: k.compound = 1, k.renfudoc = 1; break;
    default: break;
  }
  return k;
}

// The order of the tests decides when several flags are set. renfudoc and jointc come last because
// they can be carried over from the loader; the type's own flag then wins.
const char* SingleHeader(const AppletKind& k) {
  if (k.taikakuc) return "sudokut";
  if (k.groupc == 1) return "sudokum";
  if (k.groupc == 2) return "sudokuk";
  if (k.samuraic) return "sudokus";
  if (k.cluelessc && k.cluelesstype == 1) return "sudokuc";
  if (k.cluelessc && k.cluelesstype == 2) return "sudokud";
  if (k.guusuc) return "sudokug";
  if (k.karac) return "sudokur";
  if (k.renzokuc) return "sudokuj";
  if (k.fudoc == 1) return "sudokuv";
  if (k.fudoc == 2) return "sudokuw";
  if (k.renfudoc) return "sudoku2";
  if (k.jointc) return "sudoku1";
  return "sudoku";
}

// Reads a board table and gives 0 outside it, so a block reaching over the edge is padded.
int InBoard(const int (&t)[kAxis][kAxis], int x, int y) { return x >= 0 && y >= 0 && x < kAxis && y < kAxis ? t[x][y] : 0; }

// One problem's export file; width and height of its answer in *w, *h.
void AppletRecord(int p, std::string* s, int* aw, int* ah) {
  // Mixes the tables of problem p with the globals of the loaded board, so p must be the problem
  // that Visit has just loaded.
  const AppletKind k = KindOfType(coll.montype[p]);
  const int bn = std::min(bkn, kMaxSubGrids);
  // These boards are exported as one lattice table per block in place of the cell values.
  const bool markCompound = k.compound && (k.renzokuc || k.fudoc || k.renfudoc);
  int nn = 9;
  if (k.varietyc) {
    Appendf(s, "sudokuF %3d ", bkn);
    *s += coll.montitle[0];  // the kind letters whole, whatever bytes they hold
    Appendf(s, " %03d\n", p);
  } else if (k.compound) {
    const char* head = k.renzokuc ? "sudokuJ" : k.fudoc ? "sudokuV" : k.renfudoc ? "sudoku3" : "sudokuf";
    Appendf(s, "%s %d %03d\n", head, bkn, p);
  } else {
    Appendf(s, "%s %03d\n", SingleHeader(k), p);
  }
  if (k.compound) {
    // All block origins go on one line as x y pairs, for example "1 1 7 7" for two blocks.
    for (int b = 1; b <= bn; ++b) Appendf(s, b < bn ? "%d %d " : "%d %d", bkx0[b], bky0[b]);
    *s += "\n";
    if (!markCompound) {
      for (int b = 1; b <= bn; ++b) {
        // Blocks are written one after the other from the shared board, so a cell in two blocks
        // appears in both.
        const int side = bksize[b], x0 = bkx0[b], y0 = bky0[b];
        Rows(s, side, side, "%d ", "%d\n", [&](int r, int c) { return InBoard(sban, x0 + c, y0 + r); });
        if (!k.varietyc) continue;
        const int kind = bktype[b];
        if (kind == kSubGridEven || kind == kSubGridColour) {
          // Only one extra grid follows for these kinds, at a fixed 9x9.
          const auto& t = kind == kSubGridEven ? guusub : karab;
          Rows(s, 9, 9, "%d ", "%d\n", [&](int r, int c) { return InBoard(t, x0 + c, y0 + r); });
        } else if (KindHasBorderGrids(kind)) {
          // Kinds with border marks add two grids. Inequality marks are translated from marklt and
          // markgt to 1 and 2; other values pass unchanged.
          for (int g = 0; g < 2; ++g) {
            // Inequality marks are kept in ineqa and ineqb.
            const bool ineq = kind == kSubGridInequalityBoxed || kind == kSubGridInequalityMarks;
            const auto& t = ineq ? (g == 0 ? ineqa : ineqb) : (g == 0 ? fmarka : fmarkb);
            Rows(s, side, side, "%d ", "%d \n", [&](int r, int c) {
              int v = InBoard(t, x0 + c, y0 + r);
              if (ineq) v = v == marklt ? 1 : v == markgt ? 2 : v;
              return v;
            });
          }
        }
      }
    } else {
      Appendf(s, "%d %d\n", recw, rech);
      for (int b = 1; b <= bn; ++b)
        Rows(s, rech, recw, "%2d ", "%2d\n", [&](int r, int c) {
          // The lattice counts from 1 while Rows counts from 0.
          const int x = c + 1, y = r + 1;
          return x < kAxis && y < kAxis ? blocklattice[x][y][b] : 0;
        });
    }
  } else {
    // The stored width serves for both directions, for the values as well as for the mark grids.
    const int n = coll.monw[p];
    nn = n;
    Appendf(s, "%d %d\n", n, n);
    Rows(s, n, n, "%d ", "%d\n", [&](int r, int c) { return Ban(p, r * n + c); });
    if (k.groupc >= 1 || k.fudoc == 2 || k.jointc == 1) {
      Rows(s, n, n, "%d ", "%d\n", [&](int r, int c) { return Grid(coll.mongrid1[p], coll.mongrid1n[p], r * n + c); });
      Rows(s, n, n, "%d ", "%d\n", [&](int r, int c) { return Grid(coll.mongrid2[p], coll.mongrid2n[p], r * n + c); });
    }
    if (k.guusuc || k.karac)
      Rows(s, n, n, "%2d ", "%2d\n", [&](int r, int c) { return Grid(coll.mongrid1[p], coll.mongrid1n[p], r * n + c); });
  }
  // Mark boards keep their answer as the board's cells, not the lattice.
  int w = nn, h = nn;
  if (k.renzokuc || k.fudoc == 1 || (!k.compound && IsLatticeType(coll.montype[p]))) {
    // The answer is indexed row by row with this width, so it has to be the width the answer is
    // laid out with; a wrong one would shear the rows.
    w = coll.monnx[p], h = coll.monny[p];
  } else if (k.compound) {
    w = NX, h = NY;
  }
  *s += "answer\n";
  Rows(s, h, w, "%d ", "%d\n", [&](int r, int c) {
    // Values past the stored answer are written as 0, so the table keeps its full size.
    const int i = r * w + c;
    return i < kMonCells && i < coll.kaibann[p] ? coll.kaiban[p][i] : 0;
  });
  *s += "end\n";
  *aw = w, *ah = h;
}

}  // namespace

// Writes one file per problem, named by its number in the collection, and a list of the files'
// answer sizes. A problem that cannot be loaded is missing from both.
void OnExportAppletProblems() {
  if (!CollectionOpen()) return;
  ui::MessageBox(kMsgAppletAnswersFirst);
  // Without the answers every file would carry a blank answer.
  if (!coll.ansloaded && LoadAnswerFile() != 0) return;
  std::string list = "#sudoku 問題リスト\n";
  for (int p = 1; p <= coll.moncount; ++p) {
    if (!Visit(p)) continue;
    std::string rec;
    int w = 0, h = 0;
    AppletRecord(p, &rec, &w, &h);
    char name[32];
    std::snprintf(name, sizeof name, "sudok%03d.txt", p);
    // A failed write ends the export, but the list is still written and names just the problems
    // finished before it.
    if (!WriteWhole(name, rec, kMsgSudokWriteError)) break;
    Appendf(&list, "%03d  %02d x %02d\n", p, w, h);
  }
  WriteWhole(kAppletListFile, list, kMsgSudokWriteError);
}
