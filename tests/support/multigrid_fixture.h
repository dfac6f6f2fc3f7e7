// Boards of several grids as tests/data/multigrid stores them, and their
// geometry put into the engine's tables as the loader leaves it.
#pragma once

#include <string>
#include <vector>

namespace multifix {

// A board of several grids as stored under tests/data/multigrid: header
// lines, then "cells" and "solution" (one row per board row: '.' empty, '-'
// outside every grid), and optional "other", "colour" and "even" grids.
struct MultiBoard {
  std::vector<std::string> head;
  std::vector<std::string> cells, solution, other, colour, even, regions, right, below;
  int recw = 0;
  struct Sub {
    int kind, x0, y0, side;
  };
  std::vector<Sub> subs;
  int type = 0, nn9 = 0, tenth = 0;
  bool samurai = false;
  int nx() const { return static_cast<int>(cells[0].size()); }
  int ny() const { return static_cast<int>(cells.size()); }
};

MultiBoard LoadMultiBoard(const std::string& name);

// Extent, flags, box geometry and sub-grid tables of the board; the cells are
// left to the caller.
void PutMultiGeometry(const MultiBoard& b);

}  // namespace multifix
