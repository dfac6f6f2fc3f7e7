// Stand-in until the single-pass reducers land; the real module replaces this
// file. It removes nothing.
#include "generator/reduce_numbers.h"

void ReduceNumbers(int) {}
