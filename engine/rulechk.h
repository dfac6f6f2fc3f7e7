// Completed-board rule checks.
#pragma once

// The grid of side NN in aa2 against the rules of vflags:
// 1 valid, 0 a rule broken (or a cell empty or out of range), -1 malformed.
int rulechk();

// Samurai (samuraic) and three-by-three (cluelessc) boards: 1 valid, 0 not.
int samurairulechk();

// Compound boards (fukugoc): 1 valid, 0 not.
int fukugorulechk();
