// Opening collections and own puzzles, the answer file and the scrambled copy.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kDefaultCollection = "divovu4.zod";
inline constexpr const char* kFilterCollectionPublic = "問題集 Files(*.pzl)|*.pzl|(*.dat)|*.dat|All Files(*.*)|*.*||";
inline constexpr const char* kFilterCollectionDev =
    "問題集 Files(*.pzl;*.dat)|*.pzl;*.dat|(*.dat)|*.dat|All Files(*.*)|*.*||";

// Mode 2 opens a collection (the default one while defaultcoll is set, else
// one chosen in the open-file dialog), mode 3 an own-puzzle file.
void OnMonIn3(int mode);

// Reads a chosen file and, when it reads whole, makes it the open collection
// (mode 2: with its progress file; mode 3: an own puzzle with its saved tail).
// Nothing changes when it fails (the message is shown). True on success.
bool ReadCollectionFile(const std::string& path, bool scrambled, int mode);

// The lines of the problem-select dialog: those of the collection being
// opened while OnMonIn3 asks for its first problem, else the open one's.
std::vector<std::string> ProblemSelectLines();

// 0 when the answers of the open collection are in kaiban, 1 after a failure.
int LoadAnswerFile();

// The answer file of a collection: its path with the last character replaced
// by "s". It is read from that name or, failing it, from the name in another
// letter case (as is the progress file).
std::string AnswerPath(const std::string& collectionPath);

// The developer command: a scrambled copy of a chosen file.
void OnBinaryConvert();
