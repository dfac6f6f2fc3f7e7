// Output streams of the developer edition that live from the view's
// construction to its destruction: the generators' output collections, the
// grid file and the solving-order file. Null when closed (public edition, tests).
#pragma once

#include <cstdio>

namespace devstreams {

extern std::FILE* hard;       // "sudokhad.dat": fully reduced puzzles
extern std::FILE* middle;     // "sudokmid.dat"
extern std::FILE* easy;       // "sudokeas.dat"
extern std::FILE* pregrade;   // "sudokmae.dat": before grading
extern std::FILE* pattern;    // "paternF.dat", appended
extern std::FILE* solveorder; // "kaitejyun.dat", created empty

// Opens them in the current directory; one that cannot be opened stays null.
void OpenAll();
// Closes every stream that is open.
void CloseAll();

}  // namespace devstreams
