// Single-pass reducers of the generators.
#pragma once

// Removes inequality marks of a boxed board while the puzzle stays unique.
void ThinBetweenMarks();
