// Board layouts from which the generators make new puzzles: one template
// record per variant (its givens empty, its cages, colours or blocks set),
// in the collection text format, so that the loader sets the board up.
#pragma once

#include <string>
#include <vector>

// Variant letters with a template: ' ' plain, 't' diagonals, 'g' even cells,
// 'r' colours, 'm' irregular blocks, 'k' killer, 'j' consecutive marks,
// 'v' inequality marks, 'w' inequality marks with boxes, '1' joint marks,
// 'q' sum marks, '2' consecutive and inequality marks.
extern const char kTemplateLetters[];

// The template record of a variant letter under problem number no (empty
// for an unknown letter).
std::string TemplateRecord(char letter, int no);

// Every template record in the order of kTemplateLetters, numbered from 1;
// TemplateNumber gives a letter's problem number there (0 for none).
std::string TemplateCollection();
int TemplateNumber(char letter);

// Region of every cell as one character per cell, a string per row: the
// blocks of 'm', the cages of 'k', the colours of 'r' ('0' none).
std::vector<std::string> TemplateMap(char letter);
