// The tables the loader fills for the board on it, to tell whether a board
// written and read again is the same board.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fixture {

// Everything the loader fills for the board on it.
struct BoardImage {
  std::map<std::string, std::vector<int>> tables;
  std::vector<int> givens;  // sban over the board
  std::vector<std::string> ops;
  std::string letters;
  bool relabelled = false;  // the writer relabels this board's givens
};
BoardImage Snapshot();

// Empty when after is the same board as before (givens of a relabelled board
// up to a one-to-one renaming of the values), else the first difference.
std::string Difference(const BoardImage& before, const BoardImage& after);

// Values and memo marks of the board, row by row.
std::vector<int> PlayState();

}  // namespace fixture
