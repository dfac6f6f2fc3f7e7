// Small boards of every family, set straight into the board model, for the
// drawing tests (headless and Qt). Header-only, so both test folders use it.
#pragma once

#include <string>
#include <vector>

#include "app/view.h"
#include "engine/board.h"
#include "files/document.h"
#include "files/playstate.h"

namespace scenes {

// Letters of either case go on from 9, so a and A are 10. Anything else, '.' and '0' included,
// gives 0 for an empty cell.
inline int CharValue(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 0;
}

// The board lives in globals, so each scene starts from here to keep nothing of the one before. It
// clears vflags too, so flags must be set after it.
inline void Reset() {
  ResetBoard();
  ResetDocumentGrid();
  ResetPlayState();
  ResetViewState();
  vflags = VariantFlags{};
  mondain = 0;
}

// Givens in upper case digits... values: '.' empty, digits/letters givens.
inline void Givens(const std::vector<std::string>& rows) {
  for (int y = 1; y <= static_cast<int>(rows.size()); ++y)
    for (int x = 1; x <= static_cast<int>(rows[y - 1].size()); ++x) {
      // The strings count from 0 and the board from 1, with x as the first index. A '#' becomes
      // -1, the value Compound gives its holes. The value goes into all three tables; a scene that
      // wants an entry instead of a given changes aa2 alone.
      const char c = rows[y - 1][x - 1];
      const int v = c == '#' ? -1 : CharValue(c);
      sban[x][y] = v;
      aa2[x][y] = v;
      aa[x][y][0] = v;
    }
}

// Walls between cells of different regions, as the loader leaves them.
inline void Regions(const std::vector<std::string>& rows) {
  // The map must be square, as n serves for both directions. Each edge is looked at once, from its
  // left or upper cell: a row "aabbcc" gets walls to the right of x = 2 and x = 4.
  const int n = static_cast<int>(rows.size());
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) {
      const char c = rows[y - 1][x - 1];
      if (x < n && rows[y - 1][x] != c) WallRight(x, y) = 1;
      if (y < n && rows[y][x - 1] != c) WallBelow(x, y) = 1;
    }
}

// The sizes are set before SetBoxGeometry, which is given none as an argument.
inline void Side(int n) {
  NN = NX = NY = n;
  SetBoxGeometry();
}

inline void Plain9() {
  Reset();
  Side(9);
  Givens({"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1", "7...2...6", ".6....28.",
          "...419..5", "....8..79"});
  aa2[3][1] = 4;  // an entry
  aa2[4][1] = 6;
  MemoMarks[3][2][1] = 2;
  MemoMarks[3][2][4] = 7;
}

inline void Killer9() {
  Reset();
  vflags.groupc = 2;
  Side(9);
  CellSize = 52;
  Regions({"aabbccdde", "fabgchdie", "ffggchhie", "jjkkllmmn", "ojkplqmrn", "oopplqqrr", "sstuuvwwx",
           "ystzuvAwx", "yyzzBBAAx"});
  // Each clue stands in the first cell of its cage in reading order: 11 belongs to the cage of a,
  // 17 to b and 9 to j. The other cages have no clue.
  cageclue[1][1] = 11;
  cageclue[3][1] = 17;
  cageclue[1][4] = 9;
  aa2[2][2] = 8;
}

inline void Arithmetic6() {
  Reset();
  vflags.groupc = 3;
  vflags.shisokuc = 1;
  Side(6);
  CellSize = 80;
  Regions({"aabbcc", "adbecf", "ddeeff", "gghhii", "gjhkil", "jjkkll"});
  cageclue[1][1] = 12;
  // Makes the operator a string of exactly one character, next to the clue in the same cell.
  opstr[1][1].assign(1, '*');
  cageclue[3][1] = 3;
  opstr[3][1].assign(1, '-');
  aa2[2][1] = 4;
}

inline void Irregular9() {
  Reset();
  vflags.groupc = 1;
  Side(9);
  Regions({"aaabbbbcc", "aaabbbccc", "adabbeccc", "dddfeeegg", "ddffffegg", "hdfffeegg", "hhhiieiig",
           "hhhiiiiig", "hhhiiiggg"});
  Givens({"1........", ".........", ".........", ".........", "....5....", ".........", ".........",
          ".........", "........9"});
}

inline void Diagonal9() {
  Plain9();
  // Has to follow Plain9, whose Reset would clear the flag again.
  vflags.taikakuc = 1;
}

inline void Even9() {
  Reset();
  vflags.guusuc = 1;
  Side(9);
  // Marks the main diagonal, which also holds both givens below.
  for (int x = 1; x <= 9; ++x) guusu[x][x] = 1;
  Givens({"2........", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "........8"});
}

inline void Colour9() {
  Reset();
  vflags.karac = 1;
  Side(9);
  // Uses each code from 1 to 9 once, one row below the diagonal. The remainder wraps the last one
  // from row 10 to row 1, at (9, 1).
  for (int k = 1; k <= 9; ++k) kara[k][k % 9 + 1] = k;
}

inline void Couple9() {
  Reset();
  vflags.cupselc = 1;
  Side(9);
  cupselp[2][2] = 1;
  cupselp[5][5] = 2;
}

// A 9x9 lattice board with one mark of each direction and code.
inline void Lattice9(int which) {
  // which runs from 0 to 3 and picks one flag. The marks have to suit it: 1 and 2 share the less
  // and greater marks, and 2 adds a markcons so that both sorts appear on one board.
  Reset();
  if (which == 0) vflags.renzokuc = 1;
  if (which == 1) vflags.fudoc = 1;
  if (which == 2) vflags.renfudoc = 1;
  if (which == 3) vflags.wac = 1;
  NN = 9;
  NX = NY = 9;
  SetBoxGeometry();
  if (which == 0) {
    fmarka[1][1] = markcons;
    fmarkb[2][2] = markcons;
  } else if (which == 3) {
    fmarka[1][1] = 7;
    fmarkb[2][2] = 15;
  } else {
    fmarka[1][1] = marklt;
    fmarka[3][1] = markgt;
    fmarkb[2][2] = marklt;
    fmarkb[4][2] = markgt;
    if (which == 2) fmarka[5][5] = markcons;
  }
  Givens({"3........", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "........4"});
}

inline void InequalityBoxed9() {
  Reset();
  // With the value 2 the marks go into ineqa and ineqb; with 1, as in Lattice9, they go into
  // fmarka and fmarkb.
  vflags.fudoc = 2;
  Side(9);
  ineqa[1][1] = marklt;
  ineqb[2][2] = markgt;
}

inline void Joint9() {
  Reset();
  vflags.jointc = 1;
  Side(9);
  fmarka[1][1] = 1;
  fmarkb[2][2] = 1;
}

inline void Samurai() {
  Reset();
  vflags.samuraic = 1;
  NN = NX = NY = 21;
  SetBoxGeometry();
  // Set after SetBoxGeometry so that these values stand, whatever it worked out for side 21.
  boxw = boxh = 3;
  paletten = 9;
  digitfull = 41;
  sban[1][1] = aa2[1][1] = 5;
  sban[11][11] = aa2[11][11] = 7;
}

inline void ThreeByThree(int type) {
  Reset();
  vflags.cluelessc = 1;
  vflags.cluelesstype = type;
  NN = NX = NY = 27;
  SetBoxGeometry();
  boxw = boxh = 3;
  CellSize = 28;
  digitfull = 81;
}

// Two overlapping 9x9 sub-grids at (1, 1) and (7, 7): every other cell a hole.
inline void Compound() {
  Reset();
  vflags.fukugoc = 1;
  // NN is the side of a sub-grid here, not of the board. The second one starts at 7 and is 9 wide,
  // so the board is 7 + 9 - 1 = 15 wide.
  NN = 9;
  NX = NY = 15;
  bkn = 2;
  bkx0[1] = bky0[1] = 1;
  bkx0[2] = bky0[2] = 7;
  bksize[1] = bksize[2] = 9;
  for (int x = 1; x <= 15; ++x)
    for (int y = 1; y <= 15; ++y) {
      // The sub-grids share the cells from 7 to 9 in both directions. A cell such as (10, 1) lies
      // in neither and becomes a hole.
      const bool in = (x <= 9 && y <= 9) || (x >= 7 && y >= 7);
      sban[x][y] = aa2[x][y] = in ? 0 : -1;
      aa[x][y][0] = in ? 0 : -1;
    }
  sban[1][1] = aa2[1][1] = 6;
  sban[15][15] = aa2[15][15] = 2;
  // Only aa2 is set, so this is an entry in the shared part, while the two corners are givens.
  aa2[8][8] = 3;
  CellSize = 30;
}

// A variety board: a diagonal sub-grid, then an irregular one with a wall.
inline void Variety() {
  Compound();
  // Comes after Compound, which resets the flags. fukugoc stays 1, so a variety board carries
  // both.
  vflags.varietyc = 1;
  bktype[1] = 1;
  bktype[2] = 7;
  fmarka[10][10] = 1;  // bottom wall of (10, 10)
}

}  // namespace scenes
