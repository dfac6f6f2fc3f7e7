// The number-reduction pass of the 数値減少 command.
#pragma once

// Removes givens of the loaded board one pass at a time while the puzzle
// stays uniquely solvable (type 0: every given may go).
void ReduceNumbers(int type);
