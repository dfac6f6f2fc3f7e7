// Groups (irregular blocks and cages) built from the walls, and the killer
// and arithmetic cage techniques of the driver.
#pragma once

#include "engine/board.h"

// Builds the group tables over 1..NX x 1..NY from the walls, cageclue and
// opstr. 1 built; 0 after "ブロックエラー" (two clue cells in one group).
int groupchk();

// Arithmetic boards: operator inference, first eliminations, single-cell
// cages placed. Runs after groupchk and before the givens.
void bminmaxset();

// Sum cages (killer, and "+" cages of arithmetic boards). 1 consistent, 0 contradiction.
int sogochk();
// Combination search for sogochk over the shared combination state.
int sogocomb(int strict, int rest, int cells, int depth);
// The same answers as sogocomb(1, total, cells, 0) (found, usable, count,
// the last combination) from a table of every value set; the search's own
// stack is not written.
int sogocombsets(int total, int cells);
// Per-candidate sum test; always 1.
int sogochk1();
int sogocomb2(int g, int fixed, int total, int partial, int depth);
// sogochk1 answers sogocomb2's question for every candidate at once over bit
// sets of sums where the total fits; tests clear it to ask cell by cell.
extern bool sumsets;
// 1 a cell is empty, 0 full and wrong, 2 full and right (cage finished).
int cagedone(int g);

// Arithmetic cages under their operators. 1 consistent, 0 contradiction.
int shisokuchk();
// Like cagedone for an arithmetic cage; 1 also when the operator is unknown.
int shisokuchk1(int g);
// Difference pairs; always 1.
int shisokuchk2();

// Bounds of a cage of k cells (k = 1..nn), values 1..nn: sums and products,
// distinct (bmin..) and with each value at most twice (bmin2..). Products
// saturate at kBoundCap instead of overflowing.
constexpr long long kBoundCap = 1LL << 60;
struct CageBounds {
  long long bmin[kValues], bmax[kValues], bxmin[kValues], bxmax[kValues];
  long long bmin2[kValues], bmax2[kValues], bxmin2[kValues], bxmax2[kValues];
};
void MakeCageBounds(int nn, CageBounds& b);

// How often one value can occur in cage g: at most once in a row and in a
// column, so the most cells of the cage of which no two share a row or a
// column.
int CageRepeats(int g);

// Sum and product bounds of a cage of s cells (values 1..nn) in which each
// value occurs at most m times; products saturate at kBoundCap.
struct RepeatBounds {
  long long smin, smax, pmin, pmax;
};
RepeatBounds BoundsWithRepeats(int nn, int s, int m);

// Combination state shared by sogochk and sogocomb, reset for each cage.
struct SogoState {
  int inuse[kValues];
  int avail[kValues];
  int usable[kValues];
  int stack[kValues];
  int count;             // complete combinations found
  int last[kValues];     // the last complete combination
  int lastlen;
};
extern SogoState sogostate;

// Puts the cage module's own state back to its start state.
void ResetCages();
