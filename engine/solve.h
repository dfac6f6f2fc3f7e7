// Solving one grid: set-up, logic driver, trial search, grading, and the
// one-step hint.
#pragma once

#include "engine/board.h"

// Results of kai.
enum KaiResult : int { kKaiNoVerdict = 0, kKaiSolved = 1, kKaiNotUnique = 8 };
// Grades kailevel holds after a solve.
enum KaiGrade : int {
  kGradeNone = 0,  // no verdict
  kGradeMethod1 = 1, kGradeMethod2 = 2, kGradeMethod3 = 3,  // the method entered last
  kGradeUniqueByTrial = 4,
  kGradeSeveral = 5,  // several solutions
};
// Results of saikikai and saikin.
enum TrialResult : int { kTrialNone = 1, kTrialTwo = 8, kTrialUnique = 9 };
// Results of Wchk and samuraiWchk.
enum FirstSolution : int { kFirstStored = 0, kFirstSame = 1, kFirstDifferent = 2 };
// Results of findonestep other than a cell code.
enum HintResult : int { kHintNothing = 0, kHintContradiction = 1 };

// Solves the grid whose givens stand in slot 0 of aa, at a level (0..3; 3
// adds the trial search). 1 solved, 8 no solution or several, 0 no verdict.
// kailevel holds the grade: 1..3 the method entered last, 4 unique by
// trial, 5 several solutions, 0 no verdict.
int kai(int level);

// Trial search from the driver's state. 9 exactly one solution (on the
// board), 8 two different ones (the first on the board), 1 none found or
// the search could not finish.
int saikikai();

// One trial node: 8 when a second, different solution was found below it,
// 1 otherwise.
int saikin(int depth);

// Compares the full board with the first solution: 0 stored as the first,
// 1 the same, 2 different (bekaix, bekaiy at the first difference).
int Wchk();

// Text and the placed values of the whole board to the debug log.
void kailog(const char* text);

// Rebuilds the candidates from the player's values (aa2) and looks for a
// forced cell; the player's aa2 and the placement log are left as they were.
int onestepsetup();

// A forced cell on the current board: y*10+x (y*100+x on boards of more than
// 9 columns; the cell also in hintx, hinty) with its value in hintvalue;
// 1 a contradiction; 0 nothing found or the board is full.
int findonestep();

extern int hintvalue;
extern int hintx, hinty;
extern int firstsol[kAxis][kAxis];
extern int havefirst;
extern int wstate;
extern int bekaix, bekaiy;
extern int kaisu[kAxis * kAxis];
extern int cluelessgen;  // 1 or 2 while the three-by-three generator works
extern int sumic;        // 1 when the last solve's board passed the rule check

// Trial depths that get a copy of the board; a deeper node behaves as if its
// copy could not be allocated. 0 means no limit.
extern int trialdepthlimit;

// On (the start state): without logs, message boxes or a depth limit, the
// trial search on a single grid of up to 16 values leaves out the values
// that lead to no solution (plain 9 x 9 boards through the bit-mask counter,
// the others through the rule counter once the search has gone a few
// branches), which changes nothing but its node counts (kaisu). Off: every
// node is entered (comparisons, tests).
extern bool trialreplay;

// Values the trial search asks about before the rule counter starts (32);
// tests lower it to guide short searches too.
extern int ruleguidecalls;

// On (the start state): the givens of a plain board (no variant, no logs,
// no two alike in a unit) are placed in one pass that leaves what one
// change per given leaves. Off: one change each (comparisons, tests).
extern bool givensatonce;

// Puts the tables of this module back to their start state.
void ResetSolve();
