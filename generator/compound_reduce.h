// The per-block reducers of the compound builder. Each works on the block
// the builder set up (NX = NY = NN, block coordinates, the complete solution
// given), never removes an inherited cell unless its rule says so, and
// leaves the reduced givens in sban and hardban.
#pragma once

// Mode 2 left-right or 4 four-way random removal, 9 a fixed layout of the
// pattern file. 1, or 0 when no layout keeps the block unique.
int OnMonsakufuku(int mode, int block);
// Corner test around the corner that shares most cells, then four-way
// removal. 0 when the corner test fails twice.
int OnMonsakufukuA(int block);
// Corner boxes and middle bands shaped like the inherited empty cells, then
// four-way removal. 0 when the shaped block is not unique.
int OnMonsakufuku1(int block);
// The collection problem's given layout outside the corners, the corners
// shaped as above; no removal. 0 when not unique.
int OnMonsakufuku1s(int block);

// Counters of the last reducer call, for the tests.
struct BlockReduceInfo {
  int solves = 0;      // solver runs
  int kept = 0;        // orbits kept
  int putbacks = 0;    // put-back draws
  int middleAt = 0;    // draw after which the medium board was written (0 none)
  int easyAt = 0;      // the same for the easy board
  int cormax = -1;     // corner chosen by OnMonsakufukuA
  int layout = 0;      // mode 9: the layout try that was accepted
};
extern BlockReduceInfo lastblockreduce;
