// Techniques of the boards with marks between neighbours (inequality, sum,
// consecutive, joint), parity couples and even cells. All work on one grid,
// cells 1..NN x 1..NN, and read marks only through MarkRight/MarkBelow.
#pragma once

#include <vector>

#include "engine/board.h"

// ---- Inequality, sum, couple and even-cell techniques ----

// The cell's value when it holds one; else its smallest (type 1) or largest
// (type 2) open candidate; 0 when it has none or for another type.
int kohominmax(int x, int y, int type);

// Bounds across inequality marks, repeated until nothing changes.
// 1 when it removed a candidate.
int checkminmax();

// Runs of empty cells along one inequality direction whose candidates leave
// no choice. 1 when it placed a value.
int renzokukuhaku();

// Places the largest and smallest missing values of a fully marked row or
// column segment on its single peak and valley. 1 when it placed a value.
int minmaxichi();

// Bounds along inequality runs. Always 0.
int renzokuflag();

// Sum marks. 1 when it removed a candidate (0 at once when wac is not 1).
int wachk();

// Parity couples. 1 when it removed a candidate.
int checkcupsel();

// Even-cell pre-step on a fresh candidate cube: even cells lose their odd
// values, odd cells their even ones.
void guususet();

// ---- Consecutive and joint mark techniques ----

struct RunSpan {
  int first = 0, last = 0;
};
struct JointSpan {
  int first = 0, last = 0, own = 0;
};

// Mark code linking a run: 1 on joint boards, markcons otherwise.
extern int runmark;
// Horizontal (first x, last x) and vertical (first y, last y) run through
// each cell; (0, 0) when the cell has no run mark on either side.
extern RunSpan runh[kAxis][kAxis];
extern RunSpan runv[kAxis][kAxis];
// Joint chains: jointlist positions from 1 (entry 0 unused); each linked
// cell's chain is jointlist[first..last], its own position own.
extern std::vector<CellXY> jointlist;
extern JointSpan jointpos[kAxis][kAxis];

// Pre-step: the run tables.
void renzokurun();
// Pre-step on joint boards: the joint chains inside boxes.
void jointfirst2();
// One side of a joint chain from (x, y), recorded as walk entry depth.
// Cells walked (depth + 1 at the chain's end), -1 after its error message.
int saikiren(int x, int y, int depth);

// dir 1 above, 2 right, 3 below, 4 left: 1 when the edge carries runmark,
// 0 when it carries no mark that could link it, -1 when the neighbour lies
// outside the grid or the edge carries an inequality mark (the pair may
// still differ by 1). 0 for any other dir.
int markget(int x, int y, int dir);

// Candidates ruled out through a diagonal neighbour holding a value.
int checktaikaku();
// Monotone joint chains.
int checkrenketu2();
// Monotone straight runs.
int checkrenketu();
// Bounds across joint marks, repeated until nothing changes.
int checkminmax3();
// A neighbour across an unmarked edge holding exactly {w, w+1}.
int checkNojoint();

// Puts the run tables and joint chains back to their start state.
void ResetMarks();
