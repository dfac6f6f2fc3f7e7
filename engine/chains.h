// The walk of the colouring chains of one value on a 9 x 9 board with 3 x 3
// boxes, on where the value is open: bit y of colbits[x] and bit x of
// rowbits[y], both kept in step with the removals. Line pairs of columns,
// then of rows, then box pairs linked to the recorded line pairs.
//
// The hooks see the walk: LineChain(cols, cells) for a chain of two lines
// (its four cells), BoxChain(ax, ay, bx, by, pair) for a box pair linked to
// a line pair, and Removed(box, cols, x, y) for each candidate taken away
// (before the masks are cleared).
#pragma once

#include <bit>

#include "engine/board.h"
#include "engine/xwing.h"

struct ChainPair {
  int x1, y1, x2, y2;
};

// Set bits of a position mask (bits 1..9), by table: the walk counts often.
inline int ChainPop(unsigned m) { return kPopTable.n[m & 1023u]; }

// The cells that see a cell, itself left out: bit y of kChainPeers.of[x0][y0][x]
// (cells 1..9). The common peers of two cells are their words' and: the
// cells of CommonPeerCells but the two cells themselves.
struct ChainPeerTable {
  unsigned of[10][10][10];
  constexpr ChainPeerTable() : of() {
    for (int x0 = 1; x0 <= 9; ++x0)
      for (int y0 = 1; y0 <= 9; ++y0)
        for (int x = 1; x <= 9; ++x) {
          // Its own column, else its row and, in its stack of boxes, its box's rows.
          const unsigned box = (x - 1) / 3 == (x0 - 1) / 3 ? 7u << ((y0 - 1) / 3 * 3 + 1) : 0u;
          of[x0][y0][x] = x == x0 ? 0x3FEu & ~(1u << y0) : box | 1u << y0;
        }
  }
};
inline constexpr ChainPeerTable kChainPeers;

template <class Hooks>
void WalkColouringChains(unsigned* colbits, unsigned* rowbits, Hooks& hooks) {
  ChainPair colpairs[10], rowpairs[10];
  int ncol = 0, nrow = 0;

  // Bit i of twos[0] (columns) and twos[1] (rows): line i holds the value in
  // exactly two cells, kept in step with the removals. Chains start there.
  unsigned twos[2] = {0, 0};
  auto retwo = [&](int x, int y) {
    twos[0] = (twos[0] & ~(1u << x)) | unsigned(ChainPop(colbits[x]) == 2) << x;
    twos[1] = (twos[1] & ~(1u << y)) | unsigned(ChainPop(rowbits[y]) == 2) << y;
  };
  for (int i = 1; i <= 9; ++i) retwo(i, i);
  if ((twos[0] | twos[1]) == 0) return;

  // Removes the value from the common peers of the two ends, except the
  // listed cells, in the order of the peer list.
  auto eliminate = [&](int ex1, int ey1, int ex2, int ey2, const int (*skip)[2], bool box, bool cols) {
    const unsigned *p1 = kChainPeers.of[ex1][ey1], *p2 = kChainPeers.of[ex2][ey2];
    unsigned gone[10];
    for (int x = 1; x <= 9; ++x) gone[x] = p1[x] & p2[x] & colbits[x];
    unsigned any = 0;
    for (int x = 1; x <= 9; ++x) any |= gone[x];
    if (any == 0) return;
    for (int s = 0; s < 4; ++s) gone[skip[s][0]] &= ~(1u << skip[s][1]);
    int peers[kMaxPeers][2];
    const int n = CommonPeerCells(ex1, ey1, ex2, ey2, peers);
    for (int q = 0; q < n; ++q) {
      const int x = peers[q][0], y = peers[q][1];
      if (!((gone[x] >> y) & 1u)) continue;
      gone[x] &= ~(1u << y);
      hooks.Removed(box, cols, x, y);
      colbits[x] &= ~(1u << y);
      rowbits[y] &= ~(1u << x);
      retwo(x, y);
    }
  };

  for (int pass = 0; pass < 2; ++pass) {
    const bool cols = pass == 0;
    const unsigned* bits = cols ? colbits : rowbits;
    // The next line after `line` that holds two, 10 when none.
    auto next = [&](int line) {
      const unsigned above = twos[pass] & ~((2u << line) - 1);
      return above != 0 ? std::countr_zero(above) : 10;
    };
    for (int x = next(0); x <= 9; x = next(x)) {
      const int y1 = std::countr_zero(bits[x]), y2 = std::countr_zero(bits[x] & (bits[x] - 1));
      if (cols) colpairs[ncol++] = ChainPair{x, y1, x, y2};
      else rowpairs[nrow++] = ChainPair{y1, x, y2, x};
      for (int l = next(x); l <= 9; l = next(l)) {
        const int y3 = std::countr_zero(bits[l]), y4 = std::countr_zero(bits[l] & (bits[l] - 1));
        int e1 = 0, e2 = 0;  // unshared positions in line x and line l
        if (y1 == y3 && y2 != y4) e1 = y2, e2 = y4;
        else if (y1 == y4 && y2 != y3) e1 = y2, e2 = y3;
        else if (y2 == y3 && y1 != y4) e1 = y1, e2 = y4;
        else if (y2 == y4 && y1 != y3) e1 = y1, e2 = y3;
        else continue;
        const int ex1 = cols ? x : e1, ey1 = cols ? e1 : x;
        const int ex2 = cols ? l : e2, ey2 = cols ? e2 : l;
        const int c[4][2] = {{cols ? x : y1, cols ? y1 : x},
                             {cols ? x : y2, cols ? y2 : x},
                             {cols ? l : y3, cols ? y3 : l},
                             {cols ? l : y4, cols ? y4 : l}};
        hooks.LineChain(cols, c);
        eliminate(ex1, ey1, ex2, ey2, c, false, cols);
      }
    }
  }
  if (ncol == 0 && nrow == 0) return;

  for (int a = 0; a < 3; ++a)
    for (int c = 0; c < 3; ++c) {
      // The box's open cells, its columns ten bits apart (the removals of
      // the boxes before count); only a box with two counts.
      const unsigned stack = colbits[a * 3 + 1] | colbits[a * 3 + 2] << 10 | colbits[a * 3 + 3] << 20;
      const unsigned box = stack & (0xEu | 0xEu << 10 | 0xEu << 20) << (c * 3);
      const unsigned rest = box & (box - 1);
      if (box == 0 || rest == 0 || (rest & (rest - 1)) != 0) continue;
      int cells[2][2];
      for (int i = 0; i < 2; ++i) {
        const int b = std::countr_zero(i == 0 ? box : rest);
        cells[i][0] = a * 3 + 1 + b / 10, cells[i][1] = b % 10;
      }
      if (cells[0][0] == cells[1][0] || cells[0][1] == cells[1][1]) continue;
      for (int t = 0; t < 2; ++t) {
        const int ax = cells[t][0], ay = cells[t][1];
        const int bx = cells[1 - t][0], by = cells[1 - t][1];
        auto chain = [&](const ChainPair& pr, int ex, int ey) {
          hooks.BoxChain(ax, ay, bx, by, pr);
          const int skip[4][2] = {{ax, ay}, {bx, by}, {pr.x1, pr.y1}, {pr.x2, pr.y2}};
          eliminate(bx, by, ex, ey, skip, true, false);
        };
        for (int q = 0; q < ncol; ++q) {
          const ChainPair& pr = colpairs[q];
          if (ay == pr.y1 && ax != pr.x1) chain(pr, pr.x2, pr.y2);
          else if (ay == pr.y2 && ax != pr.x2) chain(pr, pr.x1, pr.y1);
        }
        for (int q = 0; q < nrow; ++q) {
          const ChainPair& pr = rowpairs[q];
          if (ax == pr.x1 && ay != pr.y1) chain(pr, pr.x2, pr.y2);
          else if (ax == pr.x2 && ay != pr.y2) chain(pr, pr.x1, pr.y1);
        }
      }
    }
}
