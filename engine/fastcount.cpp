#include "engine/fastcount.h"

#include <bit>
#include <cstring>

namespace fastcount {

namespace {

inline bool OneBit(std::uint32_t m) { return m != 0 && (m & (m - 1)) == 0; }

// Where digit d may still go in band b: its open cells that are empty (a
// value placed closes its cell for the other digits through empty).
inline std::uint32_t Open(const Grid& g, int d, int b) { return g.open[d][b] & g.empty[b]; }

// What a placement at each cell (row * 9 + column) closes, worked out once.
struct CellTable {
  struct Cell {
    std::uint32_t bit;      // the cell in its band
    std::uint32_t keep;     // its band without its row and box
    std::uint32_t col;      // its column in every band
    std::uint16_t row, column, box;  // bits of its row, column and box
    std::uint8_t band;
  } cell[81];
  constexpr CellTable() : cell() {
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        Cell& e = cell[r * 9 + c];
        e.bit = 1u << ((r % 3) * 9 + c);
        e.keep = ~(kRowBits << ((r % 3) * 9)) & ~(kBoxBits << ((c / 3) * 3));
        e.col = ~(kColBits << c);
        e.row = static_cast<std::uint16_t>(1u << r);
        e.column = static_cast<std::uint16_t>(1u << c);
        e.box = static_cast<std::uint16_t>(1u << (r / 3 * 3 + c / 3));
        e.band = static_cast<std::uint8_t>(r / 3);
      }
  }
};
constexpr CellTable kCells;

// Places digit d at cell i (row * 9 + column, or band * 27 + the cell's bit).
[[gnu::always_inline]] inline void Assign(Grid& g, int i, int d) {
  const CellTable::Cell& e = kCells.cell[i];
  const int b = e.band;
  g.empty[b] &= ~e.bit;
  g.at[d][b] |= e.bit;
  g.open[d][b] &= e.keep;
  for (int k = 0; k < 3; ++k) g.open[d][k] &= e.col;
  g.rows[d] |= e.row;
  g.cols[d] |= e.column;
  g.boxes[d] |= e.box;
  --g.left;
}

// One digit in one band as a 3 x 3 matrix of segments (bit i * 3 + k: row i
// of the band meets box k). A box whose segments lie in one row takes the
// digit out of that row's other segments; a row whose segments lie in one
// box takes it out of the box's other rows. Keep[m] is what stays of m.
struct SegmentTables {
  std::uint16_t keep[512];
  std::uint32_t cells[512];  // the cells of the segments
  std::uint8_t boxes[512];   // per row of cells (9 bits), its boxes (3 bits)
  constexpr SegmentTables() : keep(), cells(), boxes() {
    for (unsigned m = 0; m < 512; ++m) {
      unsigned s = m;
      for (bool again = true; again;) {
        again = false;
        for (int k = 0; k < 3; ++k) {
          const unsigned col = s >> k & 0x49u;  // rows of box k at bits 0, 3, 6
          if (col != 0 && (col & (col - 1)) == 0) {
            const int i = std::countr_zero(col) / 3;
            const unsigned rest = (7u << (i * 3)) & ~(1u << (i * 3 + k));
            if (s & rest) s &= ~rest, again = true;
          }
        }
        for (int i = 0; i < 3; ++i) {
          const unsigned row = s >> (i * 3) & 7u;
          if (row != 0 && (row & (row - 1)) == 0) {
            const int k = std::countr_zero(row);
            const unsigned rest = (0x49u << k) & ~(1u << (i * 3 + k));
            if (s & rest) s &= ~rest, again = true;
          }
        }
      }
      keep[m] = static_cast<std::uint16_t>(s);
      std::uint32_t c = 0;
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
          if (m >> (i * 3 + k) & 1u) c |= 7u << (i * 9 + k * 3);
      cells[m] = c;
      boxes[m] = static_cast<std::uint8_t>((m & 7u ? 1u : 0u) | (m & 0x38u ? 2u : 0u) | (m & 0x1C0u ? 4u : 0u));
    }
  }
};
constexpr SegmentTables kSeg;

// The segments of a band's cells.
inline unsigned Segments(std::uint32_t m) {
  return kSeg.boxes[m & kRowBits] | kSeg.boxes[m >> 9 & kRowBits] << 3 | kSeg.boxes[m >> 18] << 6;
}

// Cells with exactly one value, until there are none; false when a cell
// has none left.
bool NakedSingles(Grid& g) {
  for (bool progress = true; progress;) {
    progress = false;
    for (int b = 0; b < 3; ++b) {
      std::uint32_t one = 0, two = 0;
      for (int d = 0; d < 9; ++d) {
        two |= one & g.open[d][b];
        one |= g.open[d][b];
      }
      one &= g.empty[b], two &= g.empty[b];
      if (g.empty[b] & ~one) return false;
      for (std::uint32_t single = one & ~two; single; single &= single - 1) {
        const std::uint32_t cell = single & (0u - single);
        if (!(g.empty[b] & cell)) continue;
        int d = 0;
        while (d < 9 && !(Open(g, d, b) & cell)) ++d;
        if (d == 9) return false;
        const int at = std::countr_zero(cell);
        Assign(g, b * 27 + at, d);
        progress = true;
      }
    }
  }
  return true;
}

// Whether the search takes the segments of the bands between its choices.
constexpr bool kSearchSegments = true;


// Hidden singles of digit d in rows, boxes and columns, and the segments of
// the bands (bit b of bands) where its places changed; false on a
// contradiction. *progress when a place went.
bool ScanDigit(Grid& g, int d, unsigned bands, bool segments, bool* progress) {
  for (int b = 0; b < 3; ++b) {
    // Rows and boxes of a band whose places did not change were seen.
    if (!(bands >> b & 1u) || (g.rows[d] >> (b * 3) & 7u) == 7u) continue;
    if (segments) {
      const std::uint32_t m = Open(g, d, b);
      const std::uint32_t kept = m & kSeg.cells[kSeg.keep[Segments(m)]];
      if (kept != m) {
        g.open[d][b] &= kept | ~g.empty[b];
        *progress = true;
      }
    }
    for (int i = 0; i < 3; ++i) {
      const int r = b * 3 + i;
      if (g.rows[d] >> r & 1u) continue;
      const std::uint32_t row = (Open(g, d, b) >> (i * 9)) & kRowBits;
      if (row == 0) return false;
      if (OneBit(row)) Assign(g, r * 9 + std::countr_zero(row), d), *progress = true;
    }
    for (int k = 0; k < 3; ++k) {
      if (g.boxes[d] >> (b * 3 + k) & 1u) continue;
      const std::uint32_t box = Open(g, d, b) & (kBoxBits << (k * 3));
      if (box == 0) return false;
      if (OneBit(box)) {
        const int at = std::countr_zero(box);
        Assign(g, b * 27 + at, d);
        *progress = true;
      }
    }
  }
  // Columns: the rows of each band folded onto nine bits.
  std::uint32_t one = 0, two = 0;
  for (int b = 0; b < 3; ++b) {
    const std::uint32_t x = Open(g, d, b);
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t row = (x >> (i * 9)) & kRowBits;
      two |= one & row;
      one |= row;
    }
  }
  const std::uint32_t todo = ~g.cols[d] & kRowBits;
  if (todo & ~one) return false;
  for (std::uint32_t once = todo & one & ~two; once; once &= once - 1) {
    const int c = std::countr_zero(once);
    if (g.cols[d] >> c & 1u) continue;
    int r = -1;
    for (int b = 0; b < 3 && r < 0; ++b) {
      const std::uint32_t col = Open(g, d, b) & (kColBits << c);
      if (col) r = b * 3 + std::countr_zero(col) / 9;
    }
    if (r < 0) return false;
    Assign(g, r * 9 + c, d);
    *progress = true;
  }
  return true;
}

bool PropagateFrom(Grid& g, bool segments) {
  for (;;) {
    if (!NakedSingles(g)) return false;
    if (g.left == 0) return true;
    bool progress = false;
    for (int d = 0; d < 9; ++d) {
      if (g.rows[d] == kRowBits) continue;
      const std::uint32_t p0 = Open(g, d, 0), p1 = Open(g, d, 1), p2 = Open(g, d, 2);
      const unsigned bands = (p0 != g.scanned[d][0]) | (p1 != g.scanned[d][1]) << 1 | (p2 != g.scanned[d][2]) << 2;
      if (bands == 0) continue;
      g.scanned[d][0] = p0, g.scanned[d][1] = p1, g.scanned[d][2] = p2;
      if (!ScanDigit(g, d, bands, segments, &progress)) return false;
    }
    if (!progress) return true;
  }
}

void Record(const Grid& g, std::uint8_t* out) {
  for (int d = 0; d < 9; ++d)
    for (int b = 0; b < 3; ++b)
      for (std::uint32_t m = g.at[d][b]; m; m &= m - 1) {
        const int at = std::countr_zero(m);
        out[b * 27 + at] = static_cast<std::uint8_t>(d);
      }
}

struct Search {
  Counter& c;

  void Run(Grid& g, bool differs) {
    if (!PropagateFrom(g, kSearchSegments)) return;
    if (g.left == 0) {
      if (c.keep && c.found < 2) Record(g, c.solution[c.found]);
      c.found = c.known && differs ? c.limit : c.found + 1;
      return;
    }
    // A cell where a second solution must differ, else the first cell of
    // two values, else the first of three.
    int band = -1;
    std::uint32_t pick = 0, more = 0;
    int moreband = -1;
    if (!differs && c.known)
      for (int b = 0; b < 3 && !pick; ++b)
        if (c.first[b] & g.empty[b]) pick = c.first[b] & g.empty[b], band = b;
    for (int b = 0; b < 3 && !pick; ++b) {
      std::uint32_t one = 0, two = 0, three = 0;
      for (int d = 0; d < 9; ++d) {
        const std::uint32_t x = Open(g, d, b);
        three |= two & x;
        two |= one & x;
        one |= x;
      }
      if (two & ~three) pick = two & ~three, band = b;
      else if (!more && three) more = three, moreband = b;
    }
    if (!pick) pick = more, band = moreband;
    pick &= 0u - pick;
    const int at = std::countr_zero(pick);
    const int cell = band * 27 + at;
    const int own = c.known ? c.known[cell] : -1;
    // Once off the known grid any solution will do, and one close to the
    // known grid is likeliest: its value first there. The known value is
    // tried last while still on the known grid.
    int order[9], n = 0;
    const bool ownOpen = own >= 0 && (Open(g, own, band) & pick);
    if (differs && ownOpen) order[n++] = own;
    for (int d = 0; d < 9; ++d)
      if (d != own && (Open(g, d, band) & pick)) order[n++] = d;
    if (!differs && ownOpen) order[n++] = own;
    for (int i = 0; i < n; ++i) {
      const bool off = differs || order[i] != own;
      if (i == n - 1) {  // the last choice needs no copy
        Assign(g, cell, order[i]);
        Run(g, off);
        return;
      }
      Grid h = g;
      Assign(h, cell, order[i]);
      Run(h, off);
      if (c.found >= c.limit) return;
    }
  }
};


}  // namespace

void Clear(Grid& g) {
  for (int d = 0; d < 9; ++d)
    for (int b = 0; b < 3; ++b) g.open[d][b] = kBand, g.at[d][b] = 0, g.scanned[d][b] = ~0u;
  for (int b = 0; b < 3; ++b) g.empty[b] = kBand;
  for (int d = 0; d < 9; ++d) g.rows[d] = g.cols[d] = g.boxes[d] = 0;
  g.left = 81;
}

bool Place(Grid& g, int r, int c, int d) {
  if (!(Open(g, d, r / 3) & CellBit(r, c))) return false;
  Assign(g, r * 9 + c, d);
  return true;
}

bool PlaceAll(Grid& g, const std::int8_t* digits) {
  // A digit is refused where it was shut or its row, column or box holds
  // it; the places the placements close are taken out at the end.
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const int d = digits[r * 9 + c];
      if (d < 0) continue;
      const int b = r / 3, box = b * 3 + c / 3;
      const std::uint32_t cell = CellBit(r, c);
      if (!(Open(g, d, b) & cell) || ((g.rows[d] >> r | g.cols[d] >> c | g.boxes[d] >> box) & 1u)) return false;
      g.empty[b] &= ~cell;
      g.at[d][b] |= cell;
      g.rows[d] |= static_cast<std::uint16_t>(1u << r);
      g.cols[d] |= static_cast<std::uint16_t>(1u << c);
      g.boxes[d] |= static_cast<std::uint16_t>(1u << box);
      --g.left;
    }
  for (int d = 0; d < 9; ++d) {
    const std::uint32_t cols = g.cols[d] * kColBits;
    for (int b = 0; b < 3; ++b) {
      std::uint32_t closed = cols;
      for (int i = 0; i < 3; ++i) {
        if (g.rows[d] >> (b * 3 + i) & 1u) closed |= kRowBits << (i * 9);
        if (g.boxes[d] >> (b * 3 + i) & 1u) closed |= kBoxBits << (i * 3);
      }
      g.open[d][b] &= ~closed;
    }
  }
  return true;
}

bool Propagate(Grid& g) { return PropagateFrom(g, false); }

int DigitAt(const Grid& g, int r, int c) {
  for (int d = 0; d < 9; ++d)
    if (g.at[d][r / 3] & CellBit(r, c)) return d;
  return -1;
}

void Counter::Search(Grid& g, bool differs) { fastcount::Search{*this}.Run(g, differs); }

int Count(Grid& g, int limit) {
  Counter c;
  c.limit = limit;
  c.Search(g);
  return c.found;
}

}  // namespace fastcount
