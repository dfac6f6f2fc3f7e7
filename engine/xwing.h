// Fish, colouring chains, naked subsets and the table of subsets they use.
#pragma once

constexpr int kCombSizes = 26;      // subset sizes 0..25 (2..8 used)
constexpr int kCombSubsets = 13000; // subset numbers 1..12999 per size
constexpr int kCombElems = 26;      // element positions 1..25
constexpr int kCombMaxSize = 8;     // largest subset size built
constexpr int kMaxPeers = 30;       // cells of the common-peer list

// combh[s][i][p]: element p (1..s) of subset i (1..combhn[s]) of size s,
// elements in increasing order. Subsets are stored in increasing order of
// their bit pattern, so the subsets of a smaller side are a prefix of those
// of a larger one.
extern int combh[kCombSizes][kCombSubsets][kCombElems];
extern int combhn[kCombSizes];
extern int combhnn;  // side the table was last built for (initially 9)
extern int xwingc;   // 1: xWing removes candidates; 0: it only reports

// Common-peer list of multicalor2: entries 1..peercount, [0] column, [1] row.
extern int peerlist[kMaxPeers + 1][2];
extern int peercount;

// Fish of size n (2..5) on value k.
void xWing(int k, int n);
// Two-strong-link chains on value k (9 x 9 with 3 x 3 boxes).
void multicalor(int k);
// multicalor(k) for k = 1..9 in turn.
void multicalorEach();
// Cells sharing a row, column or box with both cells (9 x 9, 3 x 3 boxes),
// into list[0..] (at most kMaxPeers, [0] column, [1] row); the count.
int CommonPeerCells(int x1, int y1, int x2, int y2, int (*list)[2]);
// The same into peerlist and peercount.
void multicalor2(int x1, int y1, int x2, int y2);
// Naked subsets of 2..8 cells in columns, rows and boxes; 1 when it removed something.
int kkdomei();

// Builds combh and combhn for the current NN ("組合せﾁｪｯｸ").
void OnCombinationCheck();
// Next larger pattern with the same number of set bits.
unsigned nextcomb(unsigned pattern);
// Stores the set bits of pattern (bit j-1 = position j, j = 1..nn) as subset i of size s.
void combhset(unsigned pattern, int nn, int s, int i);

// Builds the table for side n unless it already covers n. Returns the side
// the table covers afterwards.
int EnsureCombinations(int n);

// Process-start state of this module's tables: the next build writes the
// table afresh.
void ResetXwing();
