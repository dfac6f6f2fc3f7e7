// Real puzzles for the solver's tests: one-line puzzles with what is known
// about them, and their set-up on the board as the solve command does it.
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/solve.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace solvedata {

struct Puzzle {
  std::string line;      // n*n characters
  long count = -1;       // known number of solutions, -1 unknown
  std::string solution;  // one solution when known
  int n = 9;
};

// Lines "puzzle", "puzzle:solution" or "puzzle:count:solution".
inline std::vector<Puzzle> Read(const std::string& name) {
  std::vector<Puzzle> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/solve/" + name, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Puzzle p;
    size_t a = line.find(':');
    p.line = line.substr(0, a);
    if (a != std::string::npos) {
      size_t b = line.find(':', a + 1);
      if (b == std::string::npos) {
        std::string rest = line.substr(a + 1);
        if (rest.size() == p.line.size()) p.solution = rest;
        else p.count = std::stol(rest);
      } else {
        p.count = std::stol(line.substr(a + 1, b - a - 1));
        p.solution = line.substr(b + 1);
      }
    }
    p.n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(p.line.size()))));
    out.push_back(p);
  }
  return out;
}

// Puts the puzzle's givens into slot 0 and aa2, after resetting every table
// unless told not to (loops over many puzzles reset once).
inline void Load(const std::string& line, bool reset = true) {
  if (reset) {
    fixture::ResetAll();
    ResetSolve();
  }
  int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(line.size()))));
  NN = NX = NY = n;
  SetBoxGeometry();
  for (int i = 0; i < n * n; ++i) {
    int v = fixture::CharValue(line[i]);
    aa[i % n + 1][i / n + 1][0] = v;
    aa2[i % n + 1][i / n + 1] = v;
  }
}

inline brute::Spec Spec(const std::string& line) {
  int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(line.size()))));
  brute::Spec s = brute::Standard(n, boxw, boxh);
  brute::SetGivensLine(s, line);
  return s;
}

// aa2 as one line of values, brute's cell order.
inline std::vector<int> Board() {
  std::vector<int> v;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) v.push_back(aa2[x][y]);
  return v;
}

inline std::vector<int> Values(const std::string& line) {
  std::vector<int> v;
  for (char c : line) v.push_back(fixture::CharValue(c));
  return v;
}

}  // namespace solvedata
