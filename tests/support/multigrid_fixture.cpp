/*
 * Reads a stored board of several grids into a MultiBoard and copies its geometry into the
 * engine's globals. PutMultiGeometry needs at least one row in cells, and at least one sub-grid
 * unless the board is samurai or has a tenth value.
 */
#include "support/multigrid_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/board.h"

namespace multifix {

MultiBoard LoadMultiBoard(const std::string& name) {
  MultiBoard b;
  std::ifstream in(std::string(VORLAN_TEST_DATA) + "/multigrid/" + name);
  // Records a failure but does not stop, so an unreadable file still returns an empty board.
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  // Null while header lines are read. After the first section name, each line that is not itself a
  // section name is stored as a row, even one that looks like a header.
  std::vector<std::string>* into = nullptr;
  while (std::getline(in, line)) {
    if (line == "cells") into = &b.cells;
    else if (line == "solution") into = &b.solution;
    else if (line == "other") into = &b.other;
    else if (line == "colour") into = &b.colour;
    else if (line == "even") into = &b.even;
    else if (line == "regions") into = &b.regions;
    else if (line == "right") into = &b.right;
    else if (line == "below") into = &b.below;
    else if (into) into->push_back(line);
    else {
      b.head.push_back(line);
      std::istringstream ss(line);
      std::string key;
      ss >> key;
      if (key == "samurai") b.samurai = true;
      else if (key == "threebythree") ss >> b.tenth;
      else if (key == "type") ss >> b.type;
      else if (key == "nn9") ss >> b.nn9;
      else if (key == "recw") ss >> b.recw;
      else if (key == "sub") {
        // Zeroed first, so fields absent from the line stay 0.
        MultiBoard::Sub s{};
        ss >> s.kind >> s.x0 >> s.y0 >> s.side;
        b.subs.push_back(s);
      }
    }
  }
  return b;
}

void PutMultiGeometry(const MultiBoard& b) {
  NX = b.nx();
  NY = b.ny();
  if (b.samurai || b.tenth) {
    if (b.samurai) vflags.samuraic = 1;
    else vflags.cluelessc = 1, vflags.cluelesstype = b.tenth;
    // NN is the side of the whole board here, 21 for a 21-wide samurai, not the 9 of one grid.
    NN = NX;
    NB = 3;
    boxw = boxh = boxnx = boxny = 3;
  } else {
    vflags.fukugoc = 1;
    if (b.type == 11) vflags.varietyc = 1;
    curmontype = b.type;
    curmonnn9 = b.nn9;
    recw = b.recw;
    if (b.type == 14) vflags.renzokuc = 1;
    // Only the first sub-grid decides: side 12 gives 12, any other side 9.
    NN = b.subs[0].side == 12 ? 12 : 9;
    curmonw = NN;
    SetBoxGeometry();
    bkn = static_cast<int>(b.subs.size());
    // The engine's tables count from 1, so subs[0] goes into entry 1.
    for (int t = 1; t <= bkn; ++t) {
      bktype[t] = b.subs[t - 1].kind;
      bksize[t] = b.subs[t - 1].side;
      bkx0[t] = b.subs[t - 1].x0;
      bky0[t] = b.subs[t - 1].y0;
    }
  }
}

}  // namespace multifix
