// Cage puzzles of tests/data (killer and arithmetic), set up on the engine's
// tables and described for the brute-force counter.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/cages.h"
#include "support/brute.h"
#include "support/fixture.h"

namespace cagepuzzles {

struct Puzzle {
  int n = 0;
  std::vector<int> cage;          // cage number of each cell, row by row
  std::vector<std::string> ops;   // "+", "-", "*", "/" of each cage, empty for none
  std::vector<int> totals;
  std::vector<int> solution;      // row by row
  int At(int x, int y) const { return solution[(y - 1) * n + (x - 1)]; }
};

inline std::vector<Puzzle> Load(const std::string& name) {
  std::vector<Puzzle> out;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    Puzzle p;
    std::string cells, clues, sol;
    ls >> p.n >> cells >> clues >> sol;
    for (char c : sol) p.solution.push_back(fixture::CharValue(c));
    for (std::istringstream cs(cells); std::getline(cs, line, ',');) p.cage.push_back(std::stoi(line));
    for (std::istringstream cs(clues); std::getline(cs, line, ',');) {
      p.ops.push_back(line[0] == '?' ? std::string() : line.substr(0, 1));  // '?': no operator
      p.totals.push_back(std::stoi(line.substr(1)));
    }
    out.push_back(p);
  }
  return out;
}

// Walls between cages, the total (and operator) at each cage's first cell in
// row order, then groupchk. groupc 2 killer (3x3 boxes), 3 arithmetic.
inline void SetUp(const Puzzle& p, int groupc, bool withOperators = true) {
  fixture::ResetAll();
  NN = NX = NY = p.n;
  SetBoxGeometry();
  vflags.groupc = groupc;
  if (groupc == 3) vflags.shisokuc = 1;
  auto id = [&](int x, int y) { return p.cage[(y - 1) * p.n + (x - 1)]; };
  std::vector<bool> seen(p.totals.size());
  for (int y = 1; y <= p.n; ++y)
    for (int x = 1; x <= p.n; ++x) {
      if (x < p.n) WallRight(x, y) = id(x, y) != id(x + 1, y) ? 1 : 0;
      if (y < p.n) WallBelow(x, y) = id(x, y) != id(x, y + 1) ? 1 : 0;
      int c = id(x, y);
      if (!seen[c]) {
        seen[c] = true;
        cageclue[x][y] = p.totals[c];
        if (groupc == 3 && withOperators) opstr[x][y] = p.ops[c];
      }
    }
  groupchk();
}

inline brute::Spec Spec(const Puzzle& p, int groupc, bool withOperators = true, int bw = 3, int bh = 3) {
  brute::Spec s = groupc == 2 ? brute::Standard(p.n, bw, bh) : brute::Standard(p.n, 0, 0);
  s.cages.resize(p.totals.size());
  for (int i = 0; i < p.n * p.n; ++i) s.cages[p.cage[i]].cells.push_back(i);
  for (size_t c = 0; c < p.totals.size(); ++c) {
    s.cages[c].total = p.totals[c];
    s.cages[c].op = withOperators && !p.ops[c].empty() ? p.ops[c][0] : '?';
    s.cages[c].distinct = groupc == 2;
  }
  return s;
}

}  // namespace cagepuzzles
