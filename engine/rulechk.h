// Completed-board rule checks: single grids, samurai and three-by-three
// boards, compound boards; and the sub-grid kinds of compound boards.
#pragma once

#include "engine/board.h"
#include "engine/codes.h"

// The grid of side NN in aa2 against the rules of vflags:
// 1 valid, 0 a rule broken (or a cell empty or out of range), -1 malformed.
int rulechk();

// Samurai (samuraic) and three-by-three (cluelessc) boards: 1 valid, 0 not.
int samurairulechk();

// Compound boards (fukugoc): 1 valid, 0 not.
int fukugorulechk();

// The check for the board's kind, as play and the board check choose it:
// samurairulechk, fukugorulechk or rulechk.
int BoardRuleCheck();

// Sub-grid kinds 0..13 of compound boards: the rule flags each kind sets and
// which whole-board tables give its between-cell tables.
enum class KindMarks { None, Marks, Inequality };  // fmarka/fmarkb or ineqa/ineqb
struct BlockKind {
  int taikakuc, guusuc, karac, renzokuc, fudoc, renfudoc, groupc, jointc, cupselc;
  KindMarks marks;
};
constexpr int kBlockKinds = kSubGridKindCount;
extern const BlockKind blockkind[kBlockKinds];

// Raises in *f the rule flags of the kind (blockkind) and leaves every other
// flag as it is; an unknown kind raises none.
void ApplyKindRule(int kind, VariantFlags* f);

// Clears the per-sub-grid rule flags (taikakuc, guusuc, karac, renzokuc, fudoc,
// renfudoc, groupc, jointc, cupselc) and sets those of the kind; other flags
// stay. An unknown kind sets none.
void SetBlockKindFlags(int kind);
