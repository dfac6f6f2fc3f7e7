// Output streams of the developer edition that live from the view's
// construction to its destruction: the generators' output collections, the
// grid file and the solving-order file. Null when closed (public edition, tests).
#pragma once

#include <cstdio>
#include <string_view>

namespace devstreams {

extern std::FILE* hard;       // "sudokhad.dat": fully reduced puzzles
extern std::FILE* middle;     // "sudokmid.dat"
extern std::FILE* easy;       // "sudokeas.dat"
extern std::FILE* pregrade;   // "sudokmae.dat": before grading
extern std::FILE* pattern;    // "paternF.dat", appended
extern std::FILE* solveorder; // "kaitejyun.dat", created empty

// Opens them in the current directory. A file that cannot be created, or is
// write-protected (by its mode bits, for root too, and then left as it is),
// gets a stream that takes nothing: Refuses tells of it at the first write.
void OpenAll();
// Closes every stream that is open.
void CloseAll();

// True when f stands for a stream whose file could not be opened; the first
// call for it shows "can not open the File! File neme=" with the file's name.
// A writer asks before every record it would write to a stream.
bool Refuses(std::FILE* f);

// Appends text whole to a stream, or nothing. True when written or when f is
// null (closed); false when f refuses or the write failed ("write error" is
// shown at a stream's first failed write).
bool Append(std::FILE* f, std::string_view text);

}  // namespace devstreams
