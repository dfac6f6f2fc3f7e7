// The reduction-pattern reader: a refused file leaves every table as it was;
// a file that is read gives the same tables whatever was read before.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "generator/pattern_file.h"
#include "generator/patterns.h"

namespace {
std::vector<int> Tables() {
  std::vector<int> t(&genptn[0][0][0], &genptn[0][0][0] + sizeof genptn / sizeof(int));
  t.insert(t.end(), ptnparam, ptnparam + kPatternParams);
  t.insert(t.end(), {genptnn, repeatn});
  return t;
}

// Tables left by another pattern file.
void Earlier(int fill) {
  for (int l = 0; l <= kMaxLayouts; ++l)
    for (int x = 0; x < kLayoutAxis; ++x)
      for (int y = 0; y < kLayoutAxis; ++y) genptn[l][x][y] = (l + x + y + fill) % 3;
  for (int i = 0; i < kPatternParams; ++i) ptnparam[i] = fill + i;
  genptnn = 7 + fill;
  repeatn = 300 + fill;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Earlier(0);
  const std::vector<int> before = Tables();
  const int read = ReadReductionPatternText(text);
  if (read == 0) {
    fuzz::Check(Tables() == before, "a refused pattern file changed the tables");
    return 0;
  }
  fuzz::Check(genptnn >= 0 && genptnn <= kMaxLayouts, "layout count out of range: " + std::to_string(genptnn));
  const std::vector<int> first = Tables();
  const std::vector<std::string> messages = fuzz::Messages();
  fuzz::Reset();
  Earlier(1);
  fuzz::Check(ReadReductionPatternText(text) == read, "the same file reads with another result");
  fuzz::Check(fuzz::Messages() == messages, "the same file reads with other messages");
  // Entries the file does not set may keep earlier values; the layouts read must not.
  const std::vector<int> second = Tables();
  const size_t layoutCells = static_cast<size_t>(genptnn + 1) * kLayoutAxis * kLayoutAxis;
  for (size_t i = kLayoutAxis * kLayoutAxis; i < layoutCells; ++i)
    fuzz::Check(first[i] == second[i], "layouts read depend on the tables before");
  return 0;
}
