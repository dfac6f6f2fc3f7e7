/*
 * Defines the one set of collection tables, translates variant and kind letters to codes, and
 * returns the tables to their empty state. Type codes are positions in kTypeLetters, so both
 * directions of the translation share that string. Progress strings are sized by reclen, which
 * must hold the block lengths before ClearProgressImage runs.
 */
#include "files/collection.h"

#include <cstring>

CollectionTables coll;
int collopen;
int defaultcoll;

namespace {
// Letters in type-code order; position 0 (none) has no letter.
static_assert(sizeof " tmkscdfgGrFjvJVabzw1239A4upyqK" == kTypeCount + 1);
// A letter's index is its type code: 't' is 1, 'm' 2 and 'k' 3. Inserting a letter in the middle
// would renumber those after it.
constexpr char kTypeLetters[] = " tmkscdfgGrFjvJVabzw1239A4upyqK";
}  // namespace

int TypeOfLetter(char c) {
  // Starts past the blank at index 0, so a blank yields 0 like an unknown letter.
  for (int t = 1; t < kTypeCount; ++t)
    if (kTypeLetters[t] == c) return t;
  return 0;
}

char LetterOfType(int type) { return type >= 1 && type < kTypeCount ? kTypeLetters[type] : ' '; }

int KindOfLetter(char c) {
  switch (c) {
    case 'p': return 0;
    case 'x': return 1;
    case 'g': return 2;
    case 'r': return 3;
    case 'b': return 7;
    case 'f': return 8;
    case '1': return 9;
    case 'w': return 10;
    case 'P': return 11;
    case 'z': return 12;
    case 'q': return 13;
    // An unknown letter gets the same code as 'p', so the result alone cannot tell them apart.
    default: return 0;
  }
}

bool IsCompoundType(int t) {
  switch (t) {
    case kTypeCompound9: case kTypeCompoundEven: case kTypeVariety9: case kTypeCompoundConsecutive:
    case kTypeCompoundInequality: case kTypeCompound12: case kTypeCompound6: case kTypeCompound96:
    case kTypeCompoundConsIneq: case kTypeCompound9b: case kTypeCompound16: case kTypeVariety12:
      return true;
    default:
      return false;
  }
}

bool IsLatticeType(int t) {
  return t == kTypeConsecutive || t == kTypeInequality || t == kTypeConsIneq || t == kTypeSum;
}

bool IsLatticeCompoundType(int t) {
  return t == kTypeCompoundConsecutive || t == kTypeCompoundInequality || t == kTypeCompoundConsIneq;
}

int BlockLengthOf(int type, int w, int h, int nx, int ny) {
  // Sub-grids can overlap, so a compound is measured by its board: 21 x 21 gives 441. A single
  // lattice of 17 x 17 counts its marks too, giving 289.
  return IsCompoundType(type) ? nx * ny : w * h;
}

void ClearProgressImage(ProgressImage* img) {
  std::memset(img->recdate, 0, sizeof img->recdate);
  for (int p = 0; p <= MONDAINZ; ++p) {
    img->recbest[p] = kNeverCompleted;
    img->recelapsed[p] = 0;
    img->reccells[p].assign(static_cast<size_t>(img->reclen[p]), ' ');
    img->recmemos[p].assign(static_cast<size_t>(img->reclen[p]) * 4, ' ');
  }
}

void ResetCollection() {
  coll.moncount = 0;
  std::memset(coll.montype, 0, sizeof coll.montype);
  for (auto& s : coll.montitle) s.clear();
  std::memset(coll.monw, 0, sizeof coll.monw);
  std::memset(coll.monh, 0, sizeof coll.monh);
  std::memset(coll.monnx, 0, sizeof coll.monnx);
  std::memset(coll.monny, 0, sizeof coll.monny);
  std::memset(coll.monbn, 0, sizeof coll.monbn);
  std::memset(coll.monnn9, 0, sizeof coll.monnn9);
  for (auto& s : coll.monnote) s.clear();
  std::memset(coll.monbx0, 0, sizeof coll.monbx0);
  std::memset(coll.monby0, 0, sizeof coll.monby0);
  std::memset(coll.monbkind, 0, sizeof coll.monbkind);
  std::memset(coll.monban, 0, sizeof coll.monban);
  std::memset(coll.monop, 0, sizeof coll.monop);
  std::memset(coll.mongrid1, 0, sizeof coll.mongrid1);
  std::memset(coll.mongrid2, 0, sizeof coll.mongrid2);
  std::memset(coll.moncells, 0, sizeof coll.moncells);
  std::memset(coll.mongrid1n, 0, sizeof coll.mongrid1n);
  std::memset(coll.mongrid2n, 0, sizeof coll.mongrid2n);
  std::memset(coll.kaiban, 0, sizeof coll.kaiban);
  std::memset(coll.kaibann, 0, sizeof coll.kaibann);
  coll.ansloaded = 0;
  for (auto& s : coll.monlist) s.clear();
  coll.path.clear();
  // Zeroed before ClearProgressImage, which then empties the cell and memo strings instead of
  // refilling them with blanks at the old length.
  std::memset(coll.reclen, 0, sizeof coll.reclen);
  ClearProgressImage(&coll);
  collopen = 0;
  defaultcoll = 0;
  mondain = 0;
}
