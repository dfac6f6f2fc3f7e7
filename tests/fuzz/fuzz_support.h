// Shared parts of the reader fuzz targets: a clean process state, a check
// that aborts (so that libFuzzer and the replay runner both report the input)
// and the board image that a written record must read back as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// The name of the input being run, for the failure report (set by the runner).
extern std::string current_input;

// Prints what failed with the input's name and aborts.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// Every board, document, collection and play table back to its start, and
// the headless backend with no messages.
void Reset();

// The messages shown since the last Reset (or ClearMessages).
std::vector<std::string> Messages();
void ClearMessages();

// Everything the loader fills for the board on it.
struct BoardImage {
  std::map<std::string, std::vector<int>> tables;
  std::vector<int> givens;  // sban over the board
  std::vector<std::string> ops;
  std::string letters;
  bool relabelled = false;  // the writer relabels this board's givens
};
BoardImage Snapshot();

// Empty when after is the same board as before (givens of a relabelled board
// up to a one-to-one renaming of the values), else the first difference.
std::string Difference(const BoardImage& before, const BoardImage& after);

// Loads every problem (up to a limit) of the normalized collection text,
// writes each that loads as a record, reads it back (through a scrambled file
// when scrambled) and checks that it loads as the same board.
void RoundTripCollection(std::string_view text, bool scrambled);

// A scratch folder of this process.
std::string ScratchPath(const std::string& name);

}  // namespace fuzz
