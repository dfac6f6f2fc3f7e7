// The logic solver's driver and its standard techniques.
#pragma once

// Results of check.
enum CheckResult : int { kCheckStuck = 0, kCheckContradiction = 1, kCheckSolved = 9 };

// Runs the technique passes at a level (0 singles and variant passes,
// 1 adds method 2, 2 and up add method 3) until the board is full, nothing
// progresses or a contradiction shows. 9 full and valid, 1 contradiction,
// 0 stuck. Sets kailevel to 2 or 3 on entering method 2 or 3.
int check(int level);

// Entries into method 2 or 3 after which the driver stops as stuck (100).
extern int methodcap;

// Line-box intersections driven by the empty cells. 1 when it cleared a candidate.
int chkother();

// Cells with identical candidate sets. 1 when it cleared a candidate.
int chkother2();

// Pointing inside boxes. The number of candidates removed.
int aacheck();
