// The board model: process-lifetime tables shared by the whole program.
// Coordinates are 1-based, x the column (first index), y the row.
#pragma once

#include <cstdint>
#include <string>

constexpr int kAxis = 99;        // cells per axis of every board table
constexpr int kSlots = 101;      // candidate slots per cell (0 = placed value)
constexpr int kUnits = 100;      // units per used table (rows, columns, boxes, groups, colours)
constexpr int kValues = 101;     // values per used table
constexpr int kMaxGroups = kAxis * kAxis + 1;  // group numbers 1..kMaxGroups-1
constexpr int kMaxGroupCells = kAxis * kAxis;  // listed cells of all groups
constexpr int kMaxSubGrids = 60;               // sub-grids of a compound board
constexpr int kMaxColours = 100;               // colour groups 1..kMaxColours-1
constexpr int kMaxSolveSteps = 65536;          // placement log records 1..kMaxSolveSteps-1

// Rules of the loaded problem, set per problem by the loader and per
// sub-grid by the multi-grid solvers.
struct VariantFlags {
  int groupc = 0;       // 0 none, 1 irregular blocks, 2 killer, 3 arithmetic killer
  int taikakuc = 0;     // 1 diagonals with boxes, 2 diagonals without boxes
  int samuraic = 0;
  int cluelessc = 0;
  int cluelesstype = 0;
  int fukugoc = 0;      // compound board
  int varietyc = 0;     // compound board with a kind letter per sub-grid
  int guusuc = 0;       // even cells
  int karac = 0;        // 1 colour groups in grid coordinates, 2 in whole-board coordinates
  int renzokuc = 0;     // consecutive marks, no boxes
  int fudoc = 0;        // inequality marks: 1 without, 2 with boxes
  int jointc = 0;       // joint marks
  int renfudoc = 0;     // consecutive and inequality marks, no boxes
  int cupselc = 0;      // parity couples
  int wac = 0;          // sum marks, no boxes
  int yflag = 0;        // swapped box shape of 12 and 15
  int noboxc = 0;       // boxes off
  int shisokuc = 0;     // arithmetic cages (set with groupc 3)
};

extern VariantFlags vflags;

// Geometry.
extern int NN;     // values, side of one grid
extern int NX, NY; // extent of the whole board in cells
extern int NB;     // band count
extern int boxw, boxh, boxnx, boxny;

// Candidate cube and values.
extern int aa[kAxis][kAxis][kSlots];
extern int aa2[kAxis][kAxis];

// Candidate masks: a copy of the cube in bits for the logic driver's scans.
// Bit k of cellcand[x][y] is set while aa[x][y][k] is not 0; bit y of
// colopen[k][x] and bit x of rowopen[k][y] while value k is open in the empty
// cell (x, y). Cells and values 1..NN, only while NN <= kMaskSide. The masks
// are live only while the driver runs: it rebuilds them on entry and after
// any pass that writes the cube directly, and change, aaset and the driver's
// own clears keep them in step meanwhile.
constexpr int kMaskSide = 63;
using CandMask = std::uint64_t;
extern CandMask cellcand[kAxis][kAxis];
extern CandMask colopen[kValues][kAxis];
extern CandMask rowopen[kValues][kAxis];
// Bit y of emptycol[x] while the cell (x, y) is empty (slot 0 is 0), with
// the other masks.
extern CandMask emptycol[kAxis];
extern bool masksLive;
// Set just before a driver call by a caller that has built the masks for the
// cube as it stands: that call takes them instead of rebuilding them.
extern bool masksBuilt;
// Set by the driver while the masks are live on a plain 9 x 9 board with
// 3 x 3 boxes and no debug log: change takes its short path then.
extern bool masksPlainNine;
extern int maskside;    // largest side that takes the masks; tests lower it to run the scans
extern bool maskcheck;  // tests: compare the masks with the cube at every rebuild point
extern int maskfaults;  // masks found out of step with the cube while maskcheck is set

// Set bits of the masks below 1024 (values or positions 1..9), by table.
struct PopTable {
  unsigned char n[1024];
  constexpr PopTable() : n() {
    for (int i = 1; i < 1024; ++i) n[i] = static_cast<unsigned char>(n[i >> 1] + (i & 1));
  }
};
inline constexpr PopTable kPopTable;

// Set bits of a mask, without a library call.
inline int PopCount(CandMask m) {
  if (m < 1024) return kPopTable.n[m];
  m = m - ((m >> 1) & 0x5555555555555555ull);
  m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
  m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((m * 0x0101010101010101ull) >> 56);
}

// Builds the masks from the cube; they are live afterwards when NN <= maskside.
void RebuildMasks();
// True when the masks describe the cube exactly (cells and values 1..NN).
bool MasksMatchCube();

// Keeps the masks in step with a cleared candidate flag.
inline void MaskClear(int x, int y, int k) {
  if (!masksLive || x < 1 || x > NN || y < 1 || y > NN || k < 1 || k > NN) return;
  cellcand[x][y] &= ~(CandMask{1} << k);
  colopen[k][x] &= ~(CandMask{1} << y);
  rowopen[k][y] &= ~(CandMask{1} << x);
}

// Keeps the masks in step with value n cleared in column x and row y
// (cells 1..NN of both) and every value cleared in the placed cell (x, y),
// as a placement there does.
void MaskLinesCleared(int x, int y, int n);
// The same for value n cleared in the cells of a box x0..x1, y0..y1.
void MaskBoxCleared(int x0, int y0, int x1, int y1, int n);

// Clears candidate flag k of a cell, masks included.
inline void ClearCand(int x, int y, int k) {
  aa[x][y][k] = 0;
  MaskClear(x, y, k);
}

// Unit used tables [unit][value].
extern int boxused[kUnits][kValues];
extern int colused[kUnits][kValues];
extern int rowused[kUnits][kValues];
extern int diagused[kUnits][kValues];
extern int karaused[kUnits][kValues];

extern int filledcount;
extern int changeflag;

struct SolveStep {
  int x, y, value;
};
extern SolveStep SolveSteps[kMaxSolveSteps];
extern int SolveStepCount;

// Between-cell tables. Walls: markx between (x,y)-(x+1,y), marky between
// (x,y)-(x,y+1). Marks are stored transposed. Use the accessors below.
extern int markx[kAxis][kAxis];
extern int marky[kAxis][kAxis];

constexpr int markcons = 10;
constexpr int marklt = 11;  // first cell (left or upper) is the smaller
constexpr int markgt = 12;  // first cell is the larger

inline int& WallRight(int x, int y) { return markx[x][y]; }
inline int& WallBelow(int x, int y) { return marky[x][y]; }
inline int& MarkRight(int x, int y) { return marky[x][y]; }
inline int& MarkBelow(int x, int y) { return markx[x][y]; }
inline bool HasWallRight(int x, int y) { return markx[x][y] == 1; }
inline bool HasWallBelow(int x, int y) { return marky[x][y] == 1; }

// Groups (irregular blocks and cages), written by groupchk only.
struct CellXY {
  int x, y;
};
extern int groupn;
extern int groupof[kAxis][kAxis];
extern CellXY toshixy[kMaxGroupCells];
extern int groupfirst[kMaxGroups];
extern int grouplast[kMaxGroups];
extern int groupsize[kMaxGroups];
extern int grouptotal[kMaxGroups];
extern int groupstraight[kMaxGroups];
extern std::string groupop[kMaxGroups];
extern int cagefinished[kMaxGroups];

// Inputs of groupchk: cage totals at their clue cells, operator texts.
extern int cageclue[kAxis][kAxis];
extern std::string opstr[kAxis][kAxis];

// Colour groups.
extern int kara[kAxis][kAxis];
extern int karab[kAxis][kAxis];
// karalist[c][entry][0..3]: grid column, grid row, whole-board column, whole-board row.
extern int karalist[kMaxColours][kAxis][4];
extern int karan;
extern int aaboard[kAxis][kAxis][kSlots];

// Couples: 1 partner right, 2 partner below.
extern int cupselp[kAxis][kAxis];

// Even cells: 1 the cell must be even, 0 it must be odd.
extern int guusu[kAxis][kAxis];

// Whole-board tables of the loaded problem (compound boards and the loader):
// fmarka mirrors marky and fmarkb mirrors markx at the same (x,y): for marks
// fmarka holds the mark between (x,y) and (x+1,y), for walls the wall below
// (x,y); fmarkb the other one. ineqa/ineqb the same for inequality marks of
// boxed grids (11, 12);
// cupsel the couple codes, guusub the even cells (1 even, 0 odd, -1 none),
// diagid the diagonal number of a cell (0 none).
extern int fmarka[kAxis][kAxis];
extern int fmarkb[kAxis][kAxis];
extern int ineqa[kAxis][kAxis];
extern int ineqb[kAxis][kAxis];
extern int cupsel[kAxis][kAxis];
extern int guusub[kAxis][kAxis];
extern int diagid[kAxis][kAxis];
extern int taikakunum;  // next diagonal number; only the compound builder resets it

extern int karamode;    // 2: colour groups of a compound board in whole-board coordinates
extern int recw, rech;  // stored lattice (or side) size of a compound problem

// The loaded problem as the multi-grid solvers and checks need it, copied
// from the collection by the loader: type code, sub-grid side, count of
// 9x9 sub-grids (letter "z").
extern int curmontype;
extern int curmonw;
extern int curmonnn9;

// Sub-grid tables of compound boards, 1..bkn.
extern int bkn;
extern int bktype[kMaxSubGrids + 1];
extern int bksize[kMaxSubGrids + 1];
extern int bkx0[kMaxSubGrids + 1];
extern int bky0[kMaxSubGrids + 1];
extern int blocksolved[kMaxSubGrids + 1];
extern int bnT;      // sub-grid being solved
extern int blockno;  // sub-grid number printed in traces

// Solve results.
extern int kaiumu;
extern int kailevel;

// Current problem number of the open collection (1-based), printed in traces.
extern int mondain;

// Switches.
extern int msgflag;  // engine failures raise message boxes while set
extern int batchc;   // batch runs: no result boxes, no answer window

// True when the boxes of the box geometry are units under the current flags
// (false on irregular-block boards, whose groups take their place).
bool BoxesAreUnits();

// Box number of a cell: ((x-1)/boxw)*boxny + (y-1)/boxh + 1.
inline int boxof(int x, int y) { return ((x - 1) / boxw) * boxny + (y - 1) / boxh + 1; }

int inboard(int x, int y);
void aaset(int x, int y, int k, int v);

// Places value n at (x, y). 0 placed, 1 conflict. kata only labels the trace.
int change(int x, int y, int n, int kata);

// Sets the box geometry from NN as the loader does (yflag swaps 12 and 15).
void SetBoxGeometry();

// Puts every table of the board model back to its process-start state.
void ResetBoard();

// Double tables of the original trial copies: one heap block each, released
// with free(). Null when the memory cannot be had.
double** alloc2d(int a, int b);
double*** alloc3d(int a, int b, int c);
