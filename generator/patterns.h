// Tables of the reduction-pattern file (given-cell layouts, selector codes,
// try count) and of the colour pattern file (colour maps). The compound
// pattern file fills the layouts and the colour maps as well.
#pragma once

constexpr int kMaxLayouts = 200;
constexpr int kLayoutAxis = 26;  // layouts are at most 25 x 25, indexed 1..25
constexpr int kPatternParams = 100;
constexpr int kMaxColourMaps = 100;

// genptn[layout][x][y], layouts from 1 in file order; non-zero keeps the
// cell's given. genptnn is the number of layouts read.
extern int genptn[kMaxLayouts + 1][kLayoutAxis][kLayoutAxis];
extern int genptnn;

// Selector table of the index lines: entry 0 the pattern generators' code,
// entry 1 the symmetric generator's code and entry 2 its layout, entry b the
// layout of sub-grid b for the variety reducer.
extern int ptnparam[kPatternParams];

// Try count of the pattern generators ('s' line), initially 300.
extern int repeatn;

// Colour maps: colmap[map][x][y] (9 x 9), their count and the number of the
// next map to use (0: no map file read yet).
extern int colmap[kMaxColourMaps + 1][10][10];
extern int colmapn;
extern int colmapnext;

// 1 when the open collection's answer file is needed by the pattern run.
extern int ansfilec;

void ResetPatternTables();
