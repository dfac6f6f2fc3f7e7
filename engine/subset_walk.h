// Small pieces of the naked-subset walks over candidate masks, shared by the
// engine's subset pass and the generator's fast removal test.
#pragma once

#include <bit>

// The positions (1-based) of the set bits of pattern, lowest first.
inline int Positions(unsigned pattern, int* pos) {
  int m = 0;
  for (; pattern; pattern &= pattern - 1) pos[m++] = std::countr_zero(pattern) + 1;
  return m;
}

// The pattern over pos[0..m) of the positions set in full (all of them in pos).
inline unsigned Compress(unsigned full, const int* pos, int m) {
  unsigned c = 0;
  for (int j = 0; j < m; ++j)
    if (full & (1u << (pos[j] - 1))) c |= 1u << j;
  return c;
}

// Whether some `need` more of the masks from `from` on join `uni` into
// exactly s values (a subset growing past s values is left at once); pop
// counts the values of a mask.
template <typename MaskT, typename PopFn>
bool SomeNaked(const MaskT* mk, int m, int from, int need, unsigned uni, int s, PopFn pop) {
  if (need == 0) return pop(uni) == s;
  for (int j = from; j <= m - need; ++j) {
    const unsigned u = uni | mk[j];
    if (pop(u) <= s && SomeNaked(mk, m, j + 1, need - 1, u, s, pop)) return true;
  }
  return false;
}
