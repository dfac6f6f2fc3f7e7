// Counting the solutions of a plain 9 x 9 board (rows, columns, 3 x 3
// boxes) up to a limit, on bit masks. Used by the trial search to know
// which branches hold a solution, and by the generator's removal test.
#pragma once

#include <cstdint>

namespace fastcount {

// Cells in three bands of three rows: cell (row r, column c), both 0-based,
// is bit (r % 3) * 9 + c of band r / 3.
constexpr std::uint32_t kRowBits = 0x1FF;
constexpr std::uint32_t kColBits = 1u | 1u << 9 | 1u << 18;
constexpr std::uint32_t kBoxBits = 7u | 7u << 9 | 7u << 18;
constexpr std::uint32_t kBand = (1u << 27) - 1;

inline std::uint32_t CellBit(int r, int c) { return 1u << ((r % 3) * 9 + c); }

// Per digit (0..8) the cells where it may still go and where it stands,
// and per row, column and box the digits placed there.
struct Grid {
  std::uint32_t open[9][3];     // per digit, per band
  std::uint32_t at[9][3];       // per digit, per band: where it was placed
  std::uint32_t empty[3];       // cells without a value
  std::uint16_t rows[9], cols[9], boxes[9];  // per digit: where placed
  int left;                     // cells without a value
  std::uint32_t scanned[9][3];  // per digit, its places when last scanned for singles
};

// A board with nothing placed, every digit open everywhere, none scanned.
void Clear(Grid& g);

// Digit d (0..8) may no longer go at (r, c).
inline void Shut(Grid& g, int r, int c, int d) { g.open[d][r / 3] &= ~CellBit(r, c); }

// Places digit d at (r, c); false when d may not go there.
bool Place(Grid& g, int r, int c, int d);

// Places the digits of a whole board (0..8 by row and column, -1 where none)
// as Place would one by one; false, the grid then of no use, where Place
// would refuse one.
bool PlaceAll(Grid& g, const std::int8_t* digits);

// Single values, naked and hidden, until none is left; false on a
// contradiction. The search also takes the pointing and claiming of each
// band between its choices.
bool Propagate(Grid& g);

// The digit (0..8) at (r, c), or -1.
int DigitAt(const Grid& g, int r, int c);

// Solutions counted up to limit; the first two found are kept.
struct Counter {
  int limit = 2;
  int found = 0;
  bool keep = true;                   // whether solution is filled in
  std::uint8_t solution[2][81] = {};  // digits 0..8 by row and column

  // A solution known beforehand (digits 0..8 by row and column), or null.
  // With one, a second solution is any solution reached through a choice
  // that differs from it: those choices are tried first, and such a
  // solution counts as reaching the limit.
  const std::uint8_t* known = nullptr;
  // Cells to branch on first while the search is still on the known grid.
  std::uint32_t first[3] = {0, 0, 0};

  void Search(Grid& g, bool differs = false);
};

// Solutions of g counted up to limit (g is used up).
int Count(Grid& g, int limit);

}  // namespace fastcount
