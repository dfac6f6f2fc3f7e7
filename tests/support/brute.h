// An independent solution counter for cross-checking the engine: plain
// backtracking over its own description of the rules, sharing no engine code.
#pragma once

#include <string>
#include <vector>

namespace brute {

// Cells are numbered (y-1)*n + (x-1), x the column, both 1-based.
struct Spec {
  int n = 9;
  std::vector<int> givens;                  // n*n values, 0 empty
  std::vector<std::vector<int>> alldiff;    // units whose values differ
  struct Cage {
    std::vector<int> cells;
    int total = 0;
    char op = '+';       // '+', '-', '*', '/', or '?' for any of the four
    bool distinct = true;
  };
  std::vector<Cage> cages;
  enum class PairKind { Consecutive, NotConsecutive, Less, Sum, DifferentParity, Joint, NotJoint };
  struct Pair {
    int a, b;            // for Less: value(a) < value(b)
    PairKind kind;
    int value = 0;       // the sum for Sum
  };
  std::vector<Pair> pairs;
  std::vector<int> evenCells;
  std::vector<int> oddCells;
  // Per cell the largest value it may take (empty: n for every cell); boards
  // of several grids use it for grids smaller than the board and for holes.
  std::vector<int> maxValue;

  int Cell(int x, int y) const { return (y - 1) * n + (x - 1); }
};

// Rows, columns and boxes of boxw columns by boxh rows (boxes off when boxw is 0).
Spec Standard(int n, int boxw, int boxh);
void AddDiagonals(Spec& s);
// Regions from a map: one string per row, one character per cell naming its region.
void AddRegions(Spec& s, const std::vector<std::string>& map);
// Boards of overlapping 9x9 grids with 3x3 boxes on one square of side n:
// cells outside every grid are fixed to 1 and belong to no unit.
// The samurai board (21x21, five grids) and the three-by-three board (27x27,
// nine grids and the tenth one: tenth 1 the box centres, 2 the centre boxes).
Spec Samurai();
Spec ThreeByThree(int tenth);

// Givens from rows of characters: '.' or '0' empty, '1'..'9', then 'a'/'A'.. for 10 and up.
void SetGivens(Spec& s, const std::vector<std::string>& rows);
// Givens from one line of n*n characters ('.' or '0' empty; 16x16 and 25x25 use 1-9 then A-P).
void SetGivensLine(Spec& s, const std::string& line);

struct Result {
  long count = 0;
  std::vector<int> first;  // the first solution found, empty when none
};

// Counts solutions up to limit.
Result Count(const Spec& s, long limit = 2);

// Counts solutions up to limit, trying the values of each cell in an order
// shuffled from seed; with limit 1 the first solution is a random one.
Result CountShuffled(const Spec& s, unsigned seed, long limit = 1);

// Whether a full assignment satisfies every rule of s.
bool Valid(const Spec& s, const std::vector<int>& values);

}  // namespace brute
