/*
 * Tries to turn the layouts of a reduction-pattern file into puzzles with a unique answer.
 * OnPtrnMonsaku5 clears the board for each start cell and calls saikipatern3, which fills the
 * layout and has the solver test it. If the answer is not unique, yamanobori changes single givens
 * and keeps those that let the solver fix more cells. The steps share globals: aa2 is the grid
 * being filled, sban the givens, slot 0 of aa the solver's values, and kaiumu is 1 for a unique
 * answer. A climb must follow a solve, since its first score is read from aa.
 */
#include "generator/hillclimb.h"

#include <cstring>
#include <string>

#include "files/devstreams.h"
#include "files/document.h"
#include "files/reader.h"
#include "files/solve_entry.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "generator/grid.h"
#include "generator/pattern_file.h"
#include "generator/progress_line.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"
#include "platform/trace.h"

HillClimbInfo lasthill;

namespace {

constexpr const char* kKaiokFile = "kaiok1.dat";
constexpr const char* kPaternOk3File = "paternok3.dat";

// Stands in for a layout number out of range: with no non-zero cell there is nothing to fill or
// change, and no read outside genptn.
const int kNoLayout[kLayoutAxis][kLayoutAxis] = {};

const int (*LayoutGrid(int layout))[kLayoutAxis] {
  return layout >= 1 && layout <= kMaxLayouts ? genptn[layout] : kNoLayout;
}

// Tables are indexed column first, so y must be the outer loop to print one board row per line.
void WriteRows(std::FILE* f, int width, int height, const int (*table)[kAxis]) {
  for (int y = 1; y <= height; ++y)
    for (int x = 1; x <= width; ++x) std::fprintf(f, x < width ? "%2d " : "%2d\n", table[x][y]);
}

// First empty layout cell in reading order (rows top to bottom).
bool NextLayoutCell(const int (*lay)[kLayoutAxis], int* nx, int* ny) {
  for (int y = 1; y <= NN && y < kLayoutAxis; ++y)
    for (int x = 1; x <= NN && x < kLayoutAxis; ++x)
      if (lay[x][y] != 0 && aa2[x][y] == 0) {
        *nx = x;
        *ny = y;
        return true;
      }
  return false;
}

// v stands in row y, column x or the box of (x, y) of a table.
bool InUnits(const int (*t)[kAxis], int x, int y, int v) {
  // The cell itself is left out of each test, so the value it holds now does not count as a clash.
  for (int i = 1; i <= NN; ++i) {
    if (i != x && t[i][y] == v) return true;
    if (i != y && t[x][i] == v) return true;
  }
  if (boxw < 1 || boxh < 1) return false;
  // First column and row of the cell's box: with boxw 3, x = 5 gives (4 / 3) * 3 + 1 = 4. A box
  // size below 1 has returned already, which also avoids dividing by zero.
  const int x0 = ((x - 1) / boxw) * boxw + 1, y0 = ((y - 1) / boxh) * boxh + 1;
  for (int i = x0; i < x0 + boxw && i < kAxis; ++i)
    for (int j = y0; j < y0 + boxh && j < kAxis; ++j)
      if ((i != x || j != y) && t[i][j] == v) return true;
  return false;
}

// Cells whose value the pattern file prescribes; neither the start loop nor the climb may choose
// them.
bool Fixed(int x, int y) { return seigenc == 1 && ptnseigen[x][y] > 0; }

// The board as the record of its kind, its header's number as "   %d"; the
// record goes into the file whole or not at all.
void AppendKaiok(int number) {
  std::string rec, error;
  if (!FormatProblemRecord(number, &rec, &error)) {
    ui::MessageBox(error);
    return;
  }
  // Only the text from the first space to the end of the first line is compared, so a header that
  // carries anything else stays as it is. Number 7 turns from " 007" into "   7".
  const size_t space = rec.find(' '), end = rec.find('\n');
  if (space < end && rec.compare(space, end - space, textio::Format(" %03d", number)) == 0)
    rec.replace(space, end - space, textio::Format("   %d", number));
  std::FILE* f = safefile::OpenForAppend(kKaiokFile);
  if (!f) {
    ui::MessageBox(std::string(kMsgCannotOpen) + kKaiokFile);
    return;
  }
  if (!safefile::AppendWhole(f, rec)) ui::MessageBox("write error");
  std::fclose(f);
}

int aa0[kAxis][kAxis];
// Value each cell returns to when a try does not raise the score.
int kept[kAxis][kAxis];
// Copy of aa2 taken before the solver runs, so that the filler's grid can be put back afterwards.
int beforeSolve[kAxis][kAxis];

}  // namespace

void DumpGrid(std::FILE* file, int width, int height, const int (*table)[kAxis], const char* title) {
  if (!file) return;
  std::fprintf(file, "  %s\n", title);
  WriteRows(file, width, height, table);
}

int yamanobori(int layout) { return yamanobori(LayoutGrid(layout), layout); }

int yamanobori(const int (*lay)[kLayoutAxis], int number) {
  lasthill.passes = lasthill.solves = lasthill.kept = 0;
  if (NN < 1 || NN >= kLayoutAxis) return 0;
  std::FILE* f = trace::OpenLogOrSay("yamanobori.dat");
  auto trace = [&](auto... args) {
    if (f) std::fprintf(f, args...);
  };
  trace("■　yamanobori開始　 ptrn=%d\n", number);
  DumpGrid(f, NX, NY, sban, "pDoc->sban[][]");
  DumpGrid(f, NX, NY, aa2, "aa2[][]");
  for (int x = 0; x < kAxis; ++x)
    for (int y = 0; y < kAxis; ++y) aa0[x][y] = aa[x][y][0];
  trace("　aa[][][0]\n");
  if (f) WriteRows(f, NX, NY, aa0);
  trace("genptn[ptrn-1][][]\n");
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) trace(x < NN ? "%2d " : "%2d\n", lay[x][y]);
  DumpGrid(f, NX, NY, ptnseigen, "ptnseigen[][]");

  // The score is the number of cells with a value in slot 0 of aa; the start score comes from the
  // solve made before this call.
  int best = 0;
  for (int x = 1; x <= NX; ++x)
    for (int y = 1; y <= NY; ++y) {
      // A given keeps its own value even when the last solve failed on it.
      kept[x][y] = sban[x][y] > 0 ? sban[x][y] : aa[x][y][0];
      best += aa[x][y][0] > 0;
    }

  int henko = 0;
  // Ends after a pass that kept no change, or after the sixth pass (kurikaesi 5).
  for (int kurikaesi = 0;; ++kurikaesi) {
    trace("   ◆ 　 ptrn=%d kurikaesi=%d henko=%d\n", number, kurikaesi + 1, henko);
    lasthill.passes = kurikaesi + 1;
    henko = 0;
    int kai = 0;
    for (int y = 1; y <= NN; ++y)
      for (int x = 1; x <= NN; ++x) {
        if (lay[x][y] == 0 || Fixed(x, y)) continue;
        for (int v = 1; v <= NN; ++v) {
          if (v == sban[x][y]) continue;
          // Not against the fixed values, the last solve's values or the
          // other givens of the cell's row, column and box.
          if ((seigenc == 1 && InUnits(ptnseigen, x, y, v)) || InUnits(aa2, x, y, v) || InUnits(sban, x, y, v))
            continue;
          ++kai;
          ++lasthill.solves;
          // Cleared first, so that a 1 left by an earlier solve cannot pass for this one's
          // verdict.
          kaiumu = 0;
          sban[x][y] = v;
          SolveInBatch(2);
          int score = 0;
          for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) score += aa[i][j][0] > 0;
          trace("ptrn=%d  kurikaesi=%d henko=%d kai=%d i=%d j=%d k=%d kaiumu=%d seikaikosu=%d\n", number, kurikaesi,
                henko, kai, x, y, v, kaiumu, score);
          DumpGrid(f, NX, NY, sban, "pDoc->sban[][]");
          // Returns without restoring the cell, so sban still holds the unique puzzle for the
          // caller.
          if (kaiumu == 1) {
            AppendKaiok(number);
            if (f) std::fclose(f);
            return 1;
          }
          // Only a strictly higher score is kept, so the climb cannot circle among equal boards.
          // With best at 40, a try scoring 41 stays and raises best to 41; the next try scoring 41
          // is taken back. Later values of the same cell then compete with the kept one.
          if (score > best) {
            best = score;
            kept[x][y] = v;
            ++henko;
            ++lasthill.kept;
          } else {
            sban[x][y] = kept[x][y];
          }
        }
      }
    if (henko == 0 || kurikaesi >= 5) break;
  }
  if (f) std::fclose(f);
  return 0;
}

int saikipatern3(int depth, int x, int y, int kind, int block, int layout) {
  if (x > NN || y > NN || x < 1 || y < 1) {
    ui::MessageBox("[saikipatern3]でおかしい　i>NN || j>NN");
    return -1;
  }
  if (NN >= kLayoutAxis) return -1;
  kind = FillerKind(kind);
  const int overlap = (kind == kFillGroups && block > 0 && vflags.fukugoc == 1) ? kasanarichk(block, x, y) : 0;
  // Counts calls over one whole start; OnPtrnMonsaku5 sets it to zero before each start.
  if (++fukugokaisu > kFillNodeLimit) return -1;
  if (aa2[x][y] > 0) return -1;
  const int (*lay)[kLayoutAxis] = LayoutGrid(layout);

  MakeDigitPermutation(NN);
  for (int i = 1; i <= NN; ++i) {
    const int v = ShuffledOrder[i];
    if (v < 1 || v > NN || FillerRejects(x, y, v, kind, block, overlap)) continue;
    aa2[x][y] = v;
    int nx, ny;
    // The deeper result is returned as it is, so no second value is tried here. A later cell that
    // nothing fits therefore ends the whole start with 0, and the values placed so far stay in aa2
    // until the caller clears it. It also means that the deeper call may reshuffle the shared
    // ShuffledOrder.
    if (NextLayoutCell(lay, &nx, &ny)) return saikipatern3(depth + 1, nx, ny, kind, block, layout);

    // The layout is full: its values are the givens.
    if (std::FILE* g = devstreams::pattern) {
      std::string rec = textio::Format("%d %d\n", NN, NN);
      for (int b = 1; b <= NN; ++b)
        for (int a = 1; a <= NN; ++a) rec += textio::Format(a < NN ? "%2d " : "%2d\n", aa2[a][b]);
      devstreams::Append(g, rec);
    }
    for (int a = 1; a <= NX; ++a)
      for (int b = 1; b <= NY; ++b) sban[a][b] = beforeSolve[a][b] = aa2[a][b];
    SolveInBatch(2);
    // The climb tests its values against aa2, so it must begin with the filler's grid, whatever
    // the solve left there. aa is not put back: its slot 0 supplies the climb's first score.
    for (int a = 1; a <= NX; ++a)
      for (int b = 1; b <= NY; ++b) aa2[a][b] = beforeSolve[a][b];
    if (kaiumu == 1) {
      if (std::FILE* ok = safefile::OpenForAppend(kPaternOk3File)) {
        WriteProblemRecord(ok, block);
        std::fclose(ok);
      } else {
        ui::MessageBox(std::string(kMsgCannotOpen) + kPaternOk3File);
      }
      return 1;
    }
    return yamanobori(layout);
  }
  return 0;
}

void OnPtrnMonsaku5() {
  lasthill = HillClimbInfo{};
  if (!LoadReductionPatternFile()) return;
  // Batch mode spans all layouts and is switched off before the closing message.
  batchc = 1;
  int successes = 0;
  for (int i = 1; i <= genptnn; ++i) {
    bool done = false;
    for (int sweep = 0; sweep <= 10 && !done; ++sweep) {
      int starts = 0;
      for (int y = 1; y <= NN && !done; ++y)
        for (int x = 1; x <= NN && !done; ++x) {
          if (genptn[i][x][y] == 0 || Fixed(x, y)) continue;
          // Each start begins with only the fixed values, if there are any, and with every
          // candidate open; values of a failed start would otherwise block cells of this one.
          for (int a = 1; a <= NX; ++a)
            for (int b = 1; b <= NY; ++b) {
              aa2[a][b] = sban[a][b] = seigenc == 1 ? ptnseigen[a][b] : 0;
              for (int k = 1; k <= NN && k < kSlots; ++k) aa[a][b][k] = 1;
            }
          ptrnno = i;
          ShowProgressLine(starts, 1, sweep, "OnPtrnMonsaku5");
          fukugokaisu = 0;
          ++lasthill.starts;
          // Both 0 and -1 count as a failed start, and the next layout cell is tried.
          if (saikipatern3(0, x, y, 0, 1, i) == 1) {
            ++successes;
            done = true;
          } else {
            ++starts;
          }
        }
    }
  }
  lasthill.successes = successes;
  batchc = 0;
  viewhooks::Invalidate();
  char text[64];
  std::snprintf(text, sizeof text, "計算終了　正解個数=%d\n", successes);
  ui::MessageBox(text);
  ReportGivenUp(successes, genptnn - successes);
}
