// A compact notation for small engine boards in tests.
//
//   values:  one string per row, one character per cell: '.' or '0' empty,
//            '1'..'9', then 'a'.. (or 'A'..) for 10 and up.
//   regions: one string per row naming each cell's region; walls are set
//            wherever two neighbours differ (groups, cages, irregular blocks).
//   marks:   "x,y>code" between (x,y) and its right neighbour, "x,y v code"
//            between (x,y) and the cell below, e.g. {"1,1>10", "2,3v11"}.
#pragma once

#include <string>
#include <vector>

#include "support/brute.h"

namespace fixture {

// Puts every engine and document table back to its start state.
void ResetAll();

// Sets NN = NX = NY to the number of rows, the box geometry, and aa2/sban to the values.
void SetValues(const std::vector<std::string>& rows);

// Walls between cells of different regions.
void SetRegions(const std::vector<std::string>& regions);

// Marks in the notation above, through the board's accessors.
void SetMarks(const std::vector<std::string>& marks);

// Opens every candidate 1..NN of cells 1..NN and clears the used tables,
// as the solve set-up does before placing givens.
void OpenCandidates();

// The values of aa2 as rows in the notation above.
std::vector<std::string> Values();

// Candidate flags of one cell as a string of values, e.g. "1379".
std::string Candidates(int x, int y);

int CharValue(char c);
char ValueChar(int v);

// A scratch file path of its own for the running test: ctest runs the tests
// of one executable side by side in separate processes.
std::string TempPath(const std::string& name);

}  // namespace fixture
