// Compound boards: the pattern file (blocks with their origins, kinds and
// parameters, colour maps, given layouts, irregular-block wall layouts and a
// fixed-value grid), the overlap tables of the blocks of one pattern and the
// small operations the builder and the grid filler run on them.
#pragma once

#include <string>

#include "engine/board.h"
#include "engine/codes.h"
#include "generator/patterns.h"

constexpr int kMaxCompoundPatterns = 100;  // "n" records of one file
// Patterns after the parameter-98 expansion: one per given layout.
constexpr int kMaxExpandedPatterns = kMaxLayouts;
constexpr int kMaxParamBlock = 100;   // block numbers of the parameter pairs are below this
constexpr int kMaxWallLayouts = 100;  // "h" records
constexpr int kMaxBlockSide = kLayoutAxis - 1;
constexpr int kLineChars = 79;        // characters of one line as the reader takes it

// Kind codes of the pattern file's type letters: the sub-grid kinds, but
// for the plain 6 x 6 block, which the pattern file codes 10 (its record
// writes it as kSubGridSix).
constexpr int kPatternKindSix = 10;
// Kind of a type letter; 0 for any other character.
int PatternKindOfLetter(char c);

// The patterns of the last file read, numbered from 1; blocks from 1.
struct CompoundPatternTables {
  int count = 0;                                   // patterns
  int monbn[kMaxExpandedPatterns + 1];             // blocks
  int ptnmonn[kMaxExpandedPatterns + 1];           // problems to make
  std::string monnote[kMaxExpandedPatterns + 1];   // type string, one letter per block
  int ptnbw[kMaxExpandedPatterns + 1];             // block width and height of the "b" line
  int ptnbh[kMaxExpandedPatterns + 1];
  int monbx0[kMaxExpandedPatterns + 1][kMaxSubGrids + 1];
  int monby0[kMaxExpandedPatterns + 1][kMaxSubGrids + 1];
  int monbkind[kMaxExpandedPatterns + 1][kMaxSubGrids + 1];
  int ptnblkw[kMaxExpandedPatterns + 1][kMaxSubGrids + 1];
  int ptnblkh[kMaxExpandedPatterns + 1][kMaxSubGrids + 1];
  int ptnparamtab[kMaxExpandedPatterns + 1][kMaxParamBlock];
};
extern CompoundPatternTables cpt;

// Irregular-block wall layouts: henptn[L][0] the walls below each cell,
// henptn[L][1] the walls right of each cell, [x][y] of a 9 x 9 block.
extern int henptn[kMaxWallLayouts + 1][2][10][10];
extern int henptnn;
// Corners (1 upper left, 2 upper right, 3 lower left, 4 lower right) that a
// wall layout closes off as a region of its own.
extern int henptncorner[kMaxWallLayouts + 1][5];
// Corners of an irregular block that another block overlaps exactly.
extern int blockcorner[kMaxSubGrids + 1][5];
// Colour map of each colour block of the current pattern.
extern int colmapno[kMaxSubGrids + 1];

// Overlap tables of the current blocks: the shared column range and row
// range of blocks j and c as lo*100+hi (0: no overlap), symmetric. The
// counts eikyon are declared in generator/grid.h.
extern int eikyox[kMaxSubGrids + 1][kMaxSubGrids + 1];
extern int eikyoy[kMaxSubGrids + 1][kMaxSubGrids + 1];

// ansfilec (generator/patterns.h): 1 when the open collection's answer
// file is needed for the patterns read.

// Whole-board values eikyoaa reads while yamaflag is 1 (the repair command
// points it at its own board); null: the builder's aakai.
extern const int (*overlapvalues)[kAxis];

// Reads the text of a pattern file into the tables. variety: the type
// letters give the block kinds and parameter pairs follow the origins.
// False, with the message in *error, when the file breaks the table limits
// or is cut short; the counts are then 0.
bool ReadCompoundPatternText(const std::string& text, bool variety, std::string* error);

// After reading: the block sizes from pattern 1 (6 x 6 for kind 10) and the
// parameter-98 expansion. False (with *error) when a block leaves the board tables.
bool FinishCompoundPatterns(std::string* error);

// Block tables bkn, bkx0, bky0, bksize, bktype of pattern i and the board
// extent NX, NY; with variety also colmapno and ptnparam.
void SetUpCompoundPattern(int i, bool variety);

// The overlap tables of blocks 1..bkn, logged; then the corner flags of
// the irregular blocks.
void ComputeOverlapTables();
void ComputeBlockCorners();

// 1 when cell (x, y) of block b lies in one of b's overlap rectangles.
int kasanarichk(int b, int x, int y);

// Closes in aa (block coordinates of block bn, side NN) the values that the
// overlapping blocks fix; 1 when anything was closed.
int eikyoaa(int bn);

// Corner flags of every wall layout read, logged.
void henptnchk();

// Turns the placed values of the NN x NN block into eliminations in their
// column, row and box.
void PruneCandidatesByValues();

// The whole compound command after its file dialog; kind 1..6 or 9.
void FukugoMonsakuFile(int kind, const std::string& path);
// The command: asks for the pattern file, then works every pattern.
void FukugoMonsaku(int kind);

void ResetCompoundTables();
