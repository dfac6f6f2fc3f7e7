// Puzzles whose givens stand exactly on a layout: the layout filler, which
// puts one value on each layout cell without backtracking, and the hill
// climb, which changes the values of the layout cells one at a time while
// the logic solver fixes more cells, until the puzzle is unique.
#pragma once

#include <cstdio>

#include "engine/board.h"
#include "generator/patterns.h"

// 一般ﾊﾟﾀｰﾝ問題作成5(山登り): every layout of a reduction-pattern file filled
// from each of its cells in turn, up to 11 sweeps, until one start gives a
// unique puzzle.
void OnPtrnMonsaku5();

// Fills the empty cells of the layout from (x, y) on, one value per cell.
// 1 when the filled layout is a unique puzzle (directly or after the hill
// climb), 0 when a cell cannot be filled or the climb failed, -1 on a bad
// start cell or the node limit.
int saikipatern3(int depth, int x, int y, int kind, int block, int layout);

// Hill climb on the givens of the board for layout number layout. 1 when it
// reached a unique puzzle (written to kaiok1.dat; sban holds it), else 0
// (sban holds the best values found).
int yamanobori(int layout);
// The same over a layout grid of its own (cells non-zero), shown as number.
int yamanobori(const int (*layout)[kLayoutAxis], int number);

// "  <title>" and height rows of width values of table, "%2d " each and
// "%2d\n" the last of a row.
void DumpGrid(std::FILE* file, int width, int height, const int (*table)[kAxis], const char* title);

// Counters of the last run, for the tests.
struct HillClimbInfo {
  int starts = 0;      // filler starts (OnPtrnMonsaku5)
  int successes = 0;   // layouts that gave a unique puzzle
  int passes = 0;      // passes of the last climb
  int solves = 0;      // solver runs of the last climb
  int kept = 0;        // changes kept by the last climb
};
extern HillClimbInfo lasthill;
