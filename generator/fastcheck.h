// The removal test of the symmetric generator on plain 9x9 boards: whether
// a set of givens is solved at a level, decided on candidate masks without
// the engine's tables. It gives the verdict (kaiumu) of a batch solve of the
// same givens: levels 0..2 take the driver's passes in the driver's order
// (single values and colouring chains every sweep, then line-box
// intersections, then naked subsets), level 3 counts solutions up to two,
// which is what the trial search decides. Nothing of the board model is
// read or written.
#pragma once

#include <cstdint>

#include "engine/board.h"

namespace fastcheck {

// Off: every removal test goes through the engine (comparisons, tests).
extern bool enabled;

// Whether the loaded board and the solver's switches are those the fast
// test covers: a 9x9 board with 3x3 boxes and no variant, both developer
// logs closed, no message boxes, the fish pass only reporting, the trial
// search without a depth limit.
bool Applies();

// 1 when the givens g[x][y] (x, y 1..9; 0 empty) are solved at the level
// as the engine's batch solve would find (kaiumu), else 0.
int Verdict(const int (&g)[kAxis][kAxis], int level);
// A full grid known to solve the givens of the tests to come (the
// generator's own grid): with it a second solution is found sooner. A grid
// that breaks a rule is not used, nor is it for givens it disagrees with.
struct Solution {
  unsigned char digit[81] = {};  // 0..8 by row and column
  std::uint32_t at[9][3] = {};   // the cells of each digit, as in Givens below
  bool valid = false;
};
Solution MakeSolution(const int (&grid)[kAxis][kAxis]);
int Verdict(const int (&g)[kAxis][kAxis], int level, const Solution& known);
// The same; *bySingles tells whether single values alone filled the board.
// The cells (xs, ys)[0..n) just taken out of a board with a single solution
// are where a second one must differ: the search looks there first.
int Verdict(const int (&g)[kAxis][kAxis], int level, const Solution& known, bool* bySingles, const int* xs = nullptr,
            const int* ys = nullptr, int n = 0);

// Whether single values, naked or hidden, taken from the givens and from
// each other, put the known solution's values back into the empty cells
// (xs, ys)[0..n). When the givens before those cells were taken out are
// filled by single values alone, they then still are: the board stays
// solved at every level.
bool SinglesRefill(const int (&g)[kAxis][kAxis], const Solution& known, const int* xs, const int* ys, int n);

// Whether one of the empty cells (xs, ys)[0..n) lies on a cycle of empty
// cells that hold two values in the known solution, one of each in every
// row, column and box of the cycle it meets: exchanging the two values
// along it gives a second solution.
bool OpenExchange(const int (&g)[kAxis][kAxis], const Solution& known, const int* xs, const int* ys, int n);

// The givens as masks, per digit (0..8) and per band of three rows (cell
// (x, y) is bit ((y - 1) % 3) * 9 + x - 1 of band (y - 1) / 3): a removal
// walk keeps them up to date without reading the board again.
struct Givens {
  std::uint32_t at[9][3] = {};                    // the cells of each digit
  std::uint32_t held[3] = {};                     // the cells that hold a value
  std::uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};  // the rows, columns, boxes of each digit
  bool valid = false;                        // no clash, every value 1..9 (0 empty)
};
Givens MakeGivens(const int (&g)[kAxis][kAxis]);
// The given v at (x, y) taken out.
void TakeGiven(Givens& gv, int x, int y, int v);

// The checks above on the masks of the givens g (valid), which the removal
// walk keeps.
int Verdict(const Givens& gv, const int (&g)[kAxis][kAxis], int level, const Solution& known, bool* bySingles,
            const int* xs, const int* ys, int n);
bool SinglesRefill(const Givens& gv, const Solution& known, const int* xs, const int* ys, int n);
bool OpenExchange(const Givens& gv, const Solution& known, const int* xs, const int* ys, int n);

// Solutions of the givens, counted up to limit (for the tests).
int CountSolutions(const int (&g)[kAxis][kAxis], int limit);

// The driver's result on the givens at level 0..2 (9 full, 1 contradiction,
// 0 stuck), for the tests.
int DriverResult(const int (&g)[kAxis][kAxis], int level);

}  // namespace fastcheck
