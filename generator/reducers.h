// Single-pass reducers of the generators: givens (one at a time, or in
// four-way orbits) and inequality marks removed while the puzzle stays
// unique, the hard board written and, by putting removals back, a medium
// and an easy version; and the region tests that name the cells a reducer
// must keep.
#pragma once

#include "generator/reduce_numbers.h"

// Region tests, coordinates 1-based, x the column.
// -1 outside 1..n; 1 in one of the four k x k corner squares of an n x n board; else 0.
int IsInCornerSquare(int n, int k, int x, int y);
// 1 in the 3x3 box that samurai corner grid type (1..4) shares with the centre grid.
int IsInOverlapBlock(int type, int x, int y);
// 1 in the shared box of type or in the box diagonally opposite to it.
int IsInCornerBlockPair(int type, int x, int y);
// type 1: the centre cell of a box; type 2: a cell of the centre box of a 9x9 grid.
int IsCentreCell(int type, int x, int y);

// Removes inequality marks of a boxed board (starting from the full marks
// of markyfull/markxfull) while the puzzle stays unique at level; five
// trials, the best kept. 1 when some mark could be removed, else 0.
int ReduceBetweenMarks(int level);

// Clears marks at random, without a solve. Always 1.
int ThinBetweenMarks();

// Four-way reduction: the four mirror cells of each upper-left quadrant
// cell go together. type 1..4 keeps that samurai corner grid's shared box
// and the box opposite to it; 0 keeps nothing.
void ReduceFourWayKeepOverlap(int type);

// Four-way reduction of a three-by-three board whose tenth grid is of type
// 1 (box centres) or 2 (centre boxes); those cells are emptied and kept empty.
void ReduceFourWayClueless(int type);

// Counters of the last reducer run, for the tests and callers.
struct ReducerRunInfo {
  int tried = 0;          // cells tried (four-way: cells removed)
  int kept = 0;           // removals kept (four-way: 4 per kept orbit)
  int records = 0;        // removal records (four-way: kept orbits)
  int putbacks = 0;       // put-back steps made
  int middleAt = 0;       // put-back step after which the medium version was written (0 none)
  int easyAt = 0;         // the same for the easy version
  int removedRight = 0;   // mark reducer: best trial's removed horizontal marks
  int removedBelow = 0;   // and vertical ones
  int solves = 0;         // solves made
};
extern ReducerRunInfo lastreduce;

void ResetReducerTables();
