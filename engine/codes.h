// Type codes of puzzle records (montype, curmontype) and kind codes of the
// sub-grids of compound boards (bktype, monbkind): one name for each value.
#pragma once

// Type codes of the variant letters.
enum MonType {
  kTypePlain = 0, kTypeDiagonal = 1, kTypeIrregular = 2, kTypeKiller = 3, kTypeSamurai = 4,
  kTypeClueless1 = 5, kTypeClueless2 = 6, kTypeCompound9 = 7, kTypeEven = 8, kTypeCompoundEven = 9,
  kTypeColour = 10, kTypeVariety9 = 11, kTypeConsecutive = 12, kTypeInequality = 13,
  kTypeCompoundConsecutive = 14, kTypeCompoundInequality = 15, kTypeCompound12 = 16, kTypeCompound6 = 17,
  kTypeCompound96 = 18, kTypeInequalityBoxed = 19, kTypeJoint = 20, kTypeConsIneq = 21,
  kTypeCompoundConsIneq = 22, kTypeCompound9b = 23, kTypeCompound16 = 24, kTypeVariety12 = 25,
  kTypeDiagonalNoBox = 26, kTypeCouple = 27, kTypeSwapped = 28, kTypeSum = 29, kTypeArithmetic = 30,
  kTypeCount = 31
};

// Kind codes of the sub-grids of compound boards, with the kind letter of
// variety records. J, V and 3 records give every sub-grid 4, 5 or 6.
enum SubGridKind {
  kSubGridPlain = 0,           // p
  kSubGridDiagonal = 1,        // x
  kSubGridEven = 2,            // g: even cells (extra grid)
  kSubGridColour = 3,          // r: colour groups (extra grid)
  kSubGridConsecutive = 4,     // consecutive marks
  kSubGridInequality = 5,      // inequality marks, no boxes
  kSubGridConsIneq = 6,        // consecutive and inequality marks
  kSubGridIrregular = 7,       // b: irregular blocks (border grids)
  kSubGridInequalityBoxed = 8, // f: inequality marks with boxes, kept in fmarka/fmarkb
  kSubGridJoint = 9,           // 1: joint marks (border grids)
  kSubGridInequalityMarks = 10,  // w: inequality marks with boxes, kept in ineqa/ineqb
  kSubGridCouple = 11,         // P: parity couples (extra grid)
  kSubGridSix = 12,            // z: a 6x6 sub-grid
  kSubGridLinesOnly = 13,      // q: rows, columns and boxes only
  kSubGridKindCount = 14
};

// Kinds whose variety records carry two border grids after the cells.
inline bool KindHasBorderGrids(int kind) { return kind >= kSubGridIrregular && kind <= kSubGridInequalityMarks; }
// Kinds whose variety records carry one extra grid after the cells.
inline bool KindHasExtraGrid(int kind) {
  return kind == kSubGridEven || kind == kSubGridColour || kind == kSubGridCouple;
}
