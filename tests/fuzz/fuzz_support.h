// Shared parts of the reader fuzz targets: a clean process state, a check
// that aborts (so that libFuzzer and the replay runner both report the input)
// and the board image that a written record must read back as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/board_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

using fixture::BoardImage;
using fixture::Difference;
using fixture::Snapshot;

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

// Loads every problem (up to a limit) of the normalized collection text,
// writes each that loads as a record, reads it back (through a scrambled file
// when scrambled) and checks that it loads as the same board.
void RoundTripCollection(std::string_view text, bool scrambled);

// A scratch folder of this process.
std::string ScratchPath(const std::string& name);

}  // namespace fuzz
