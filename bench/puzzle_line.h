// One-line puzzles ("." or "0" empty; 1-9 then A.. for 10 and up), as the
// shared puzzle sets and qqwing write them, put on the board for kai.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"

namespace puzzleline {

// The value of each character, and whether it ends the puzzle of a line.
struct CharTables {
  signed char value[256];
  bool ends[256];
  constexpr CharTables() : value(), ends() {
    for (int c = '1'; c <= '9'; ++c) value[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c) value[c] = static_cast<signed char>(c - 'A' + 10);
    for (int c = 'a'; c <= 'z'; ++c) value[c] = static_cast<signed char>(c - 'a' + 10);
    for (char c : {':', ';', ' ', '\t', '\r'}) ends[static_cast<unsigned char>(c)] = true;
  }
};
inline constexpr CharTables kChars;

inline int CharValue(char c) { return kChars.value[static_cast<unsigned char>(c)]; }

// The side of a one-line puzzle, 0 when the line is not one.
inline int Side(const std::string& line) {
  size_t len = 0;
  while (len < line.size() && !kChars.ends[static_cast<unsigned char>(line[len])]) ++len;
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
