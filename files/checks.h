// The board checks' logic: entries against the collection's answers, the
// description text and where the problem-entry program is found.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kMsgBoardComplete = "完成しています。";
inline constexpr const char* kMsgBoardIncomplete = "完成していません。";
inline constexpr const char* kMsgNoEntryProgram = "エラー：問題作成プログラムがありません ！";
inline constexpr const char* kDescriptionFile = "readme_d.txt";
// The problem-entry program: its name, and the profile entry that may name
// another one (a relative name is taken in the start-up folder).
inline constexpr const char* kEntryProgram = "rodizevi.exe";
inline constexpr const char* kEntryProgramSection = "Settings";
inline constexpr const char* kEntryProgramKey = "EntryProgram";

struct CheckCell {
  int x, y;  // column, row (1-based)
  friend bool operator==(const CheckCell&, const CheckCell&) = default;
};

// Width and height in which the answer of problem p is stored and compared:
// the board's extent on compound and mark-lattice boards, else the stored size.
void AnswerExtent(int p, int* w, int* h);

// Cells of the board (aa2) holding an entry that differs from problem p's
// answer in kaiban, rows outer. Empty cells are never listed.
std::vector<CheckCell> WrongEntries(int p);

// Top-left pixel corner of cell (x, y) in the main view (no scroll offset).
void CellCorner(int x, int y, int cell, int* left, int* top);

// dir joined with name by one separator.
std::string JoinFolder(const std::string& dir, const std::string& name);

// The description text of path: its lines, each followed by CR LF, decoded
// for display. False when the file cannot be read.
bool ReadDescriptionText(const std::string& path, std::string* text);

// The problem-entry program to start: the profile's choice or the fixed
// name, a relative one inside startFolder.
std::string EntryProgramPath(const std::string& startFolder);
