// One-line puzzles ("." or "0" empty; 1-9 then A.. for 10 and up), as the
// shared puzzle sets and qqwing write them, put on the board for kai.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"

namespace puzzleline {

inline int CharValue(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 0;
}

// The side of a one-line puzzle, 0 when the line is not one.
inline int Side(const std::string& line) {
  auto ends = [](char c) { return c == ':' || c == ';' || c == ' ' || c == '\t' || c == '\r'; };
  size_t len = 0;
  while (len < line.size() && !ends(line[len])) ++len;
  int n = 4;
  while (n < 25 && static_cast<size_t>(n * n) < len) ++n;
  return static_cast<size_t>(n * n) == len ? n : 0;
}

// Set by a caller that has not touched the board since the process began:
// static storage already holds the reset board then, so the first load
// need not clear (and fault in) megabytes of zero tables.
inline bool boardFresh = false;

// Puts a plain puzzle of side n on the board: geometry, givens in slot 0
// of the cube and in aa2. The whole board model is reset only once: kai
// sets up everything else of the grid itself.
inline void Load(const std::string& line, int n) {
  static bool reset = false;
  if (!reset) {
    if (!boardFresh) {
      ResetBoard();
      ResetSolve();
    }
    reset = true;
  }
  NN = NX = NY = n;
  SetBoxGeometry();
  const char* c = line.data();
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) {
      const int v = CharValue(*c++);
      aa[x][y][0] = v;
      aa2[x][y] = v;
    }
}

// Every one-line puzzle of a file, in order.
inline std::vector<std::string> ReadFile(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Side(line) > 0) out.push_back(line);
  }
  return out;
}

}  // namespace puzzleline
