// The compound pattern reader: a refused file leaves no patterns; every
// pattern of a file that is read sets up a board inside the tables. The
// first byte chooses the variety form.
#include "engine/board.h"
#include "fuzz_support.h"
#include "generator/compound_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::Reset();
  ResetCompoundTables();
  const bool variety = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (!ReadCompoundPatternText(text, variety, &error) || !FinishCompoundPatterns(&error)) {
    fuzz::Check(cpt.count == 0, "a refused pattern file keeps " + std::to_string(cpt.count) + " patterns: " + error);
    return 0;
  }
  fuzz::Check(cpt.count >= 0 && cpt.count <= kMaxExpandedPatterns, "pattern count out of range");
  for (int i = 1; i <= cpt.count; ++i) {
    SetUpCompoundPattern(i, variety);
    const std::string n = "pattern " + std::to_string(i);
    fuzz::Check(bkn >= 0 && bkn <= kMaxSubGrids, n + " has " + std::to_string(bkn) + " blocks");
    fuzz::Check(NX >= 0 && NX < kAxis && NY >= 0 && NY < kAxis, n + " leaves the board tables");
    for (int k = 1; k <= bkn; ++k)
      fuzz::Check(bkx0[k] >= 1 && bky0[k] >= 1 && bksize[k] >= 1 && bkx0[k] + bksize[k] - 1 < kAxis &&
                      bky0[k] + bksize[k] - 1 < kAxis,
                  n + " block " + std::to_string(k) + " leaves the board tables");
  }
  return 0;
}
