// The pattern mode of the symmetric generator (type 9): the full grid kept
// on the cells of a layout or a diagonal rule, accepted when unique (with the
// hill climb as the fallback); and the forced symmetry of the pattern file's
// codes 86..89. Also the two commands that drive type 9.
#pragma once

// Symmetry type forced by the code of ptnparam[1]: 87 -> 2, 88 -> 3,
// 89 -> 4, 86 -> 5; 0 for any other code.
int ForcedSymmetry(int code);

// Layouts a type-9 run goes through for the code: the loaded layouts for
// code 0, else 1; 0 when the layout the code names was not loaded.
int PatternLayoutCount(int code);

// What became of one type-9 candidate.
enum PatternVerdict {
  kPatternNewGrid,       // not accepted: a new grid for the same layout
  kPatternNextLayout,    // not accepted: on with the next layout
  kPatternAccepted,      // accepted and written: on with the next layout
  kPatternAcceptedDone,  // accepted and written: the run ends with 1
  kPatternFileError,     // kensyopatern.dat cannot be opened: the run ends with 0
};

// The candidate of the full grid in sban/aa2 for the code and layout number
// (from 1) of the run, after attempts grid attempts out of limit.
PatternVerdict PatternCandidate(int code, int layout, int attempts, int limit);

// 一般ﾊﾟﾀｰﾝ問題作成(現): a pattern file, the level, one type-9 run; the fixed
// grid is switched off afterwards.
void OnPatternMakeCur();
// 一般ﾊﾟﾀｰﾝ問題作成(pzl): a pattern file, the level, then 2000 type-9 runs
// over the open collection's problems.
void OnPatternMakePzl();
