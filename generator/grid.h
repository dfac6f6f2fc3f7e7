// Solution grids for every single-grid variant, and the clues the variant
// draws from a finished grid (cage totals, operators, marks, even cells).
#pragma once

#include "engine/board.h"
#include "engine/codes.h"

// Filler kinds: the sub-grid kinds, which saikipatern3 turns into these two
// for irregular blocks and every later kind (FillerKind).
constexpr int kFillGroups = -1;  // groups in place of the boxes
constexpr int kFillBoxes = -2;   // rows, columns and boxes only
// The filler kind saikipatern3 works with for a sub-grid kind.
int FillerKind(int kind);

// Filler kind chosen by OnPaternC from the variant flags.
extern int fillkind;
// Set by a failed OnPaternC when no new attempt can succeed: a colour of
// other than 9 cells, no empty cell, presets that break the rules, or a
// search that found no grid at all.
extern int paternfatal;
// Calls of saikipatern3 since the last reset; above kFillNodeLimit a fill aborts.
extern int fukugokaisu;
constexpr int kFillNodeLimit = 1000000;
// 2: consecutive boards try the neighbours' values +-1 first.
extern int yusenc;
// Debug switch of yusenchan's trace.
extern int debugflag;

// Complete inequality marks of the last generated grid: between (x,y) and
// (x+1,y) in markyfull, between (x,y) and (x,y+1) in markxfull.
extern int markyfull[kAxis][kAxis];
extern int markxfull[kAxis][kAxis];

// Diagonals of variety compound boards: per diagonal number up to 100
// entries of a cell's whole-board column and row (filled by the compound
// builder; empty otherwise).
constexpr int kDiagEntries = 100;
extern int diaglist[kAxis + 1][kDiagEntries + 1][2];

// Hooks of the reduction-pattern file and the compound overlap tables
// (generator/compound_pattern.h). Until a file is read they stay neutral:
// no fixed-value grid (seigenc 0) and no overlaps.
extern int seigenc;
extern int ptnseigen[kAxis][kAxis];
extern int eikyon[kMaxSubGrids + 1];
// Closes in aa the values that overlapping blocks fix for block bn (no-op
// without overlap tables); 1 when anything was closed.
int eikyoaa(int bn);
// 1 when (x, y) of block lies in one of its overlap rectangles.
int kasanarichk(int block, int x, int y);

// Builds a solution grid for the current variant at side NN into aa2 and
// derives its clues. 1 done, 0 failed (message shown where one is due).
int OnPaternC(int bn);

// Depth-first fill from the empty cell (x, y). 1 complete, 0 nothing fits,
// -1 aborted (node limit, bad start).
int saikipatern3(int depth, int x, int y, int kind, int block);

// The filler's tests of value v at (x, y): row and column of aa2, then by
// kind (as saikipatern3 rewrites it) group, box, diagonals, colour list, and
// the variety diagonals. True when v may not stand there.
bool FillerRejects(int x, int y, int v, int kind, int block, int overlap);

// The next cell to fill as x*100+y (fewest open candidates, the last scanned
// among equals), 0 when the grid is full.
int minkouho();

// Puts the values next to (x, y)'s neighbours' values first in ShuffledOrder[1..n].
void yusenchan(int n, int x, int y);

// Plain 9x9 fill in reading order trying 1..NN ascending.
int FillGridBacktrack(int depth, int x, int y);

// 1 when a placed value (slot 0 of aa) repeats in a column, row or box.
int firstdcheck();

// Lists the cells of each colour of kara (grid coordinates) in reading
// order for the filler and sets karan; 1 when every colour has 9 cells.
int ListColourCells();

// Derives the variant's clues from the grid in aa2 (step of OnPaternC).
void DeriveClues();

// Puts the tables of this module back to their start state.
void ResetGridTables();
