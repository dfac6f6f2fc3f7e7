// The open collection: its problems as read, their answers and the progress
// image of its ".rec" file. One instance for the life of the process.
#pragma once

#include <string>

#include "engine/board.h"
#include "engine/codes.h"

constexpr int MONDAINZ = 100;      // problems per collection
constexpr int kMonCells = 6000;    // values per problem and table
constexpr int kMonSubGrids = 60;   // sub-grids per problem
constexpr int NMAX = 70;           // largest stored width or height of a single grid
constexpr int kDateBytes = 20;     // one completion date of the progress file
constexpr int kNeverCompleted = 999999;
constexpr int kLongestTime = 359999;  // 99:59:59, the longest time the best-time list shows

// Progress image of "<collection path>.rec", per problem 1..100.
struct ProgressImage {
  char recdate[MONDAINZ + 1][kDateBytes];  // "%Y/%m/%d %H:%M" and a zero byte, or empty
  int recbest[MONDAINZ + 1];               // best time in seconds, kNeverCompleted when none
  int recelapsed[MONDAINZ + 1];            // elapsed seconds of the saved game, 0 when none
  std::string reccells[MONDAINZ + 1];      // current values, one character per cell
  std::string recmemos[MONDAINZ + 1];      // memo slots, four characters per cell
  int reclen[MONDAINZ + 1];                // block length L(p), fixed when the collection is read
  bool writable = true;                    // false when the file's layout is unknown: never read nor written
};

// Puts an image into the state of a collection without a progress file.
void ClearProgressImage(ProgressImage* img);

// The mondain of the open collection is the board model's global (engine/board.h).
struct CollectionTables : ProgressImage {
  int moncount = 0;                    // records read (0..100)
  int montype[MONDAINZ + 1];           // type code 0..30
  std::string montitle[MONDAINZ + 1];  // header line; slot 0: kind letters of the loaded problem
  int monw[MONDAINZ + 1], monh[MONDAINZ + 1];    // stored width and height
  int monnx[MONDAINZ + 1], monny[MONDAINZ + 1];  // board extent in cells
  int monbn[MONDAINZ + 1];             // sub-grid count
  int monnn9[MONDAINZ + 1];            // 9x9 sub-grids of a z record
  std::string monnote[MONDAINZ + 1];   // kind letters of a variety record
  int monbx0[MONDAINZ + 1][kMonSubGrids + 1];
  int monby0[MONDAINZ + 1][kMonSubGrids + 1];
  int monbkind[MONDAINZ + 1][kMonSubGrids + 1];
  int monban[MONDAINZ + 1][kMonCells];     // cell values in reading order
  char monop[MONDAINZ + 1][kMonCells];     // operator of each cell ('+', '-', '*', '/' or 0)
  int mongrid1[MONDAINZ + 1][kMonCells];   // border grid 1 and extra grids in reading order
  int mongrid2[MONDAINZ + 1][kMonCells];   // border grid 2
  int moncells[MONDAINZ + 1];              // values stored in monban
  int mongrid1n[MONDAINZ + 1], mongrid2n[MONDAINZ + 1];
  int kaiban[MONDAINZ + 1][kMonCells];     // answers
  int kaibann[MONDAINZ + 1];
  int ansloaded = 0;
  std::string monlist[MONDAINZ + 1];       // select-list lines
  std::string path;                        // the file these tables were read from
};

extern CollectionTables coll;

extern int collopen;    // a collection or own puzzle has been read
extern int defaultcoll; // the default collection is being opened

// Operator text of a stored operator code.
inline std::string OperatorText(char op) { return op ? std::string(1, op) : std::string(); }

// True for the compound letters (records of several sub-grids).
bool IsCompoundType(int type);
// True for the lattice (mark) kinds among single grids: j, v, 2, q.
bool IsLatticeType(int type);
// True for the mark compounds: J, V, 3.
bool IsLatticeCompoundType(int type);

// Type code of a variant letter; 0 for any other character.
int TypeOfLetter(char c);
// Variant letter of a type code; a blank for type 0 and codes outside the table.
char LetterOfType(int type);
// Kind code of a sub-grid kind letter; 0 for any other character.
int KindOfLetter(char c);

// Block length L(p) of the progress file from a record's type and sizes.
int BlockLengthOf(int type, int w, int h, int nx, int ny);

// Back to the process-start state.
void ResetCollection();
