// Cage clues of killer and arithmetic-killer generation.
#pragma once

// New operators and totals for the cages of the arithmetic board in aa2,
// kept when the puzzle is unique at the level. 1 accepted, 0 not.
int MakeArithmeticClues(int level);
