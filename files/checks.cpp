/*
 * Compares the board with the stored answers, places cells in the view, and resolves the text and
 * program paths the checks use. Sizes and entries come from the globals coll, vflags and aa2, so
 * the problem asked about must be the one on the board. WrongEntries takes its row width from
 * AnswerExtent.
 */
#include "files/checks.h"

#include <algorithm>

#include "engine/board.h"
#include "files/collection.h"
#include "platform/profile.h"
#include "platform/textio.h"

namespace {

bool LatticeBoard() { return vflags.renzokuc == 1 || vflags.fudoc == 1 || vflags.renfudoc == 1 || vflags.wac == 1; }

}  // namespace

void AnswerExtent(int p, int* w, int* h) {
  *w = *h = 0;
  if (p < 1 || p > MONDAINZ) return;
  if (vflags.fukugoc == 1 || LatticeBoard()) {
    *w = coll.monnx[p];
    *h = coll.monny[p];
  } else {
    *w = coll.monw[p];
    *h = coll.monh[p];
  }
}

std::vector<CheckCell> WrongEntries(int p) {
  std::vector<CheckCell> out;
  int w = 0, h = 0;
  AnswerExtent(p, &w, &h);
  if (w <= 0 || h <= 0) return out;
  const long stored = std::min(coll.kaibann[p], kMonCells);
  for (int i = 1; i <= h && i < kAxis; ++i)
    for (int j = 1; j <= w && j < kAxis; ++j) {
      // Answers are stored row by row: on a 9-wide board cell (3, 2) is value 1 * 9 + 2 = 11,
      // counted from 0.
      const long k = static_cast<long>(i - 1) * w + (j - 1);
      if (k >= stored) continue;  // no answer for the cell: nothing to compare
      if (aa2[j][i] > 0 && aa2[j][i] != coll.kaiban[p][k]) out.push_back(CheckCell{j, i});
    }
  return out;
}

void CellCorner(int x, int y, int cell, int* left, int* top) {
  // Mark boards leave a cell-sized strip between neighbours: with cell 20, columns 1 and 2 start
  // at 20 and 60.
  if (LatticeBoard()) {
    *left = (2 * x - 1) * cell;
    *top = (2 * y + 1) * cell;
  } else {
    *left = x * cell;
    *top = (y + 2) * cell;
  }
}

std::string JoinFolder(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool ReadDescriptionText(const std::string& path, std::string* text) {
  std::string bytes;
  if (!textio::ReadTextFile(path, &bytes)) return false;
  std::string joined;
  for (const std::string& line : textio::SplitLines(bytes)) {
    joined += line;
    joined += "\r\n";
  }
  *text = textio::ToDisplayUtf8(joined);
  return true;
}

std::string EntryProgramPath(const std::string& startFolder) {
  std::string name = ui::GetProfileString(kEntryProgramSection, kEntryProgramKey, kEntryProgram);
  // A profile entry that is present but blank counts as unset, which also makes front() valid
  // below.
  if (name.empty()) name = kEntryProgram;
  if (name.front() == '/') return name;
  return JoinFolder(startFolder.empty() ? std::string(".") : startFolder, name);
}
