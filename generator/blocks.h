// Irregular-block layouts: NN blocks of NN cells grown by a random walk under
// a symmetry class, put on the board and appended to a layout collection.
#pragma once

#include <string>

#include "engine/board.h"

// Symmetry classes of a layout.
constexpr int kBlockSymNone = 0;
constexpr int kBlockSymMirror = 1;  // (NN+1-x, y)
constexpr int kBlockSymPoint = 2;   // (NN+1-x, NN+1-y)

// Largest side a layout is made for: the largest board the tables hold.
constexpr int kBlockMaxSide = kAxis - 1;

inline constexpr const char* kMsgBlockQuestion =
    "対称形は？YESなら斜め対称　NOなら左右対称　　CANCELならNO対称";
inline constexpr const char* kMsgBlockDone = "終了　完成回数= %d )";

// During an attempt groupof holds the block of every cell (0 free).
extern int curblock;             // block being grown
extern int blockfill[kValues];   // cells of each block 1..NN so far

// One level of the walk and every level after it: 9 the layout is complete,
// -1 the attempt failed. depth counts the levels already taken.
int saikiblockpatern(int depth, int type);

// The free cells connected to the last free cell (rows outer, columns inner).
int link02();

// One attempt: clears the tables, seeds, walks. 9 complete, -1 failed.
int BlockLayoutAttempt(int type);

// True when groupof holds NN connected blocks of NN cells each over the
// NN x NN board, symmetric under type (blocks map onto blocks).
bool BlockLayoutIsSound(int type);

// The completed layout onto the board: a plain irregular-block board of side
// NN whose values are the block numbers and whose walls separate the blocks.
void PutBlockLayoutOnBoard();

// "ﾗﾝﾀﾞﾑ", "左右対称", "斜め対称".
const char* BlockSymmetryName(int type);
// "MyBlockPtrn%s_%dx%d.dat" for the symmetry and side.
std::string BlockLayoutFileName(int type, int nn);
// Attempts of one run: 100000, or 1000000 for the mirror class on an odd side.
int BlockAttemptLimit(int type, int nn);

struct BlockRunResult {
  int made = 0;      // layouts completed and written
  int attempts = 0;  // attempts made
  bool stopped = false;  // the output could not be written; the run ended there
};

// Makes up to maxLayouts layouts of the current side NN in at most
// maxAttempts attempts, appending each to path under its count (1..). The
// board keeps the last layout with its groups; when none was made it stays
// as it was.
BlockRunResult MakeBlockLayouts(int type, int maxLayouts, int maxAttempts, const std::string& path);

// The layout command: asks for the symmetry, makes up to 100 layouts into
// the layout file in the current directory and reports how many were made.
void OnMakeSymmetricBlocks();

void ResetBlocks();
