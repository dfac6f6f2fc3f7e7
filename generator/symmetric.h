// The symmetric puzzle generator: a fresh solution grid of the loaded
// board's variant, givens removed in symmetric orbits while the puzzle stays
// unique at the chosen level, 100 trials per grid, the best board written
// out and, by putting orbits back, a medium and an easy version.
#pragma once

#include <cstdio>
#include <string>

#include "engine/board.h"
#include "generator/patterns.h"

// Switches of the callers: keep the board's colours (no colour map);
// end a run with the best board, without the put-back; let a pattern
// candidate that is not unique go to the hill climb.
extern int saku4param;
extern int fukublockc;
extern int yamaflag;

// Full sum marks of the current grid, from which a removed mark is restored.
extern int wamarkx[kAxis][kAxis];
extern int wamarky[kAxis][kAxis];

constexpr int kTrialsPerGrid = 100;
constexpr int kGridAttemptLimit = 1000;
constexpr int kGridAttemptLimitBlocks = 100;

// Orbit of representative (x, y) under a symmetry type (2 half-turn, 3
// left-right, 4 all eight, 5 quarter-turns) on a board w x h; the cells in
// table order, count returned (at most 8, repeats included).
int OrbitCells(int type, int x, int y, int w, int h, int* ox, int* oy);
// Number of representatives and the k-th (1-based) of them.
int RepresentativeCount(int type, int w);
void Representative(int type, int w, int k, int* x, int* y);

// The put-back returns kept orbits one at a time (2 cells counted, 4 for
// type 4) until m are counted; the steps (from 1) after which the medium
// version (half counted) and the easy one (three quarters) are written.
void PutBackWriteSteps(int type, int m, int* middleStep, int* easyStep);

// Types 4 and 5 put their kept orbits back whole, each once: cells[i] givens
// return at step i + 1; the steps after which half and three quarters of
// all are back (the medium and the easy version).
bool WholeOrbitPutBack(int type);
void OrbitPutBackSteps(const int* cells, int count, int* middleStep, int* easyStep);

// Makes one puzzle of the loaded board's variant under symmetry type 2..5
// (9: a given-cell layout of the pattern file). 1 made, 0 gave up.
int OnMonsaku4sn(int type, int level);

// "解ﾚﾍﾞﾙ１でOKか？..." Yes 0, Cancel 2, No 3 (2 on joint boards).
int AskSolveLevel();

// Sum-mark boards: clear (mode 1) or restore (mode 0) the mark at lattice
// position (a, b). 1 for a mark position, 0 for a cell or a crossing.
int ClearOrRestoreLatticeMark(int a, int b, int mode);

// Counters of the last run, for the commands' reports and the tests.
struct GeneratorRunInfo {
  int attempts = 0;   // grid attempts
  int best = 0;       // givens (marks on sum boards) of the best board
  int kept = 0;       // kept orbits of the best trial
  bool wroteMiddle = false, wroteEasy = false;
  // Removal tests decided by the engine and by the fast test.
  int engineTests = 0, fastTests = 0;
};
extern GeneratorRunInfo lastrun;

// Collection batch: every problem of the open collection in turn serves as
// the variant and layout of one new puzzle. Returns how many were made.
int GenerateOverCollection(int type, int level);

// Appends the grid being generated as a record. The generator works on one
// grid: while a block of a compound board is made, its records hold the
// block alone, written as the grid it is. True when the record was written.
bool AppendGridRecord(const char* name, int no);
bool AppendGridRecord(std::FILE* stream, int no);

void ResetSymmetricTables();
