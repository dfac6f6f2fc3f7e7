// Samurai puzzles (five 9x9 grids on 21x21) and three-by-three puzzles
// (nine 9x9 grids on 27x27 with a tenth grid made of their cells), built
// from the 9x9 problems of the open collection and their answers.
#pragma once

#include <cstdio>

#include "engine/board.h"

inline constexpr const char* kMsgNoCollectionChosen = "問題集は選択されていません";
inline constexpr const char* kMsgGridFillFailed = "正解ﾊﾟﾀｰﾝ ｴﾗｰ";

// Output collections of the commands, appended in the current directory.
inline constexpr const char* kSamuraiSymmetricFile = "samurainew3.dat";
inline constexpr const char* kSamuraiFile = "samurainew1.dat";
inline constexpr const char* kClueless1File = "clueless1new1.dat";
inline constexpr const char* kClueless2File = "clueless2new1.dat";

// The answer of the problem that forms the samurai centre grid or the tenth
// grid, at [1..9][1..9].
extern int baseanswer[kAxis][kAxis];
// SamuraiMonsaku3: at the corner's shared box the centre's givens (0 none).
// SamuraiMonsaku1: the givens of the corner's own problem.
extern int sharedgivens[kAxis][kAxis];
// 1 while "samurai問題作成(pass)" runs: corner grids keep their own givens.
extern int samuraipass;
// The output collection of the running command (null outside one: the
// builders then make their puzzle without appending it).
extern std::FILE* samuraiout;

// One samurai puzzle around problem p: fresh corner grids reduced under
// four-way symmetry (3), or the next four problems relabelled (1).
// 1 when the puzzle was built (and appended), 0 when the problem was given up.
int SamuraiMonsaku3(int p);
int SamuraiMonsaku1(int p);

// Reduces corner grid r (1..4) held on the 9x9 board, its shared box showing
// the centre's givens. 1 done (givens in hardban), 0 the prepared grid is not
// uniquely solvable at level 0.
int OnMonsakuSamurai(int r);

// One three-by-three puzzle whose tenth grid is problem p's answer: type 1
// grids filled around the box centres, type 2 grids taken from the next
// problems relabelled to fit their centre box. 1 built, 0 given up.
int CluelessMonsaku1(int p, int type);
int CluelessMonsaku2(int p, int type);

// The developer commands.
void OnMakeSamuraiSymmetric();  // "samurai問題作成(対称)"
void OnMakeSamurai();           // "samurai問題作成"
void OnMakeSamuraiPass();       // "samurai問題作成(pass)"
void OnClueless1Monsaku();      // "clueless1問題作成"
void OnClueless2Monsaku();      // "clueless2問題作成"

// Counters of the last runs, for the callers and the tests.
struct SamuraiRunInfo {
  int built = 0;     // puzzles appended by the last command
  int givenup = 0;   // problems that gave no puzzle
  int tried = 0;     // last OnMonsakuSamurai: cells tried
  int removed = 0;   // and removed
  int records = 0;   // kept orbits
  int middleAt = 0;  // put-back step after which the medium version was written
  int easyAt = 0;    // and the easy one
  int order[10] = {0};  // last three-by-three build: grid of each step 1..9
  int source[10] = {0}; // problem each grid 1..9 (or corner 1..4) was taken from
};
extern SamuraiRunInfo lastsamurai;

void ResetSamuraiTables();
