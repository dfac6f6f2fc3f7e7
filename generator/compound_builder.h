// The compound builder: one problem of the current pattern, block after
// block; each block inherits the cells it shares with earlier blocks, is
// filled, reduced by the command's reducer and merged into the whole board,
// which is appended to "_複合OK01.dat".
#pragma once

#include "engine/board.h"

constexpr const char* kCompoundOutput = "_複合OK01.dat";
constexpr int kMaxAttempts = 20;       // whole-problem attempts
constexpr int kMaxFillTries = 40;      // filler failures of a block before a new attempt
constexpr int kMaxReducerRuns = 900;   // reducer runs of one block
constexpr const char* kMsgMixedMarkBlocks = "ﾊﾞﾗｴﾃｨ複合ｴﾗｰ（連続・不等号のﾌﾞﾛｯｸは他の種類のﾌﾞﾛｯｸと混ぜられない）";

// Per block, in block coordinates: 1 where the value is inherited from an
// earlier block; the earlier blocks' given there (above 0 a given, 0 none,
// -1 no earlier block); the filled block as the filler left it.
extern int kasanari[kAxis][kAxis];
extern int monptnw[kAxis][kAxis];
extern int filledgrid[kAxis][kAxis];

// Counters of the last call, for the tests.
struct CompoundRunInfo {
  int attempts = 0;      // attempts begun
  int reducerRuns = 0;   // reducer runs, all blocks
  int fillFailures = 0;  // filler tries that found no grid
};
extern CompoundRunInfo lastcompound;

// Makes problem j of the current pattern (kind: the command's kind 1..6 or
// 9) on a board of width x height cells. 1 written, 0 given up.
int fukugo01(int kind, int j, int width, int height);

// A variety board with consecutive or inequality blocks ('j', 'v', '2') is
// written as a mark compound, whose blocks are all of one kind: false when
// the current pattern mixes such a block with a block of another kind.
bool VarietyPatternCanBeWritten();

void ResetCompoundBuilder();
