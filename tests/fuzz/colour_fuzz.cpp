// The colour pattern reader: every map read holds colour numbers 0..9 only
// (a 9 x 9 map has no room for more), at most 100 maps are kept, a file that
// gives no maps (refused, or without any) leaves the maps as they were, and
// the same file reads as the same maps.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "generator/pattern_file.h"
#include "generator/patterns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int before = colmapn;
  const std::vector<int> kept(&colmap[0][0][0], &colmap[0][0][0] + sizeof colmap / sizeof(int));
  const int n = ReadColourPatternText(text);
  fuzz::Check(n >= 0 && n <= kMaxColourMaps, "map count out of range: " + std::to_string(n));
  if (n == 0) {
    // Refused (the count stays) or without maps (none are left to use).
    fuzz::Check(colmapn == before || colmapn == 0, "a file without maps leaves the count " + std::to_string(colmapn));
    fuzz::Check(std::memcmp(colmap, kept.data(), sizeof colmap) == 0, "a file without maps changed the maps");
    return 0;
  }
  fuzz::Check(colmapn == n, "map count " + std::to_string(colmapn) + " after reading " + std::to_string(n));
  for (int m = 1; m <= n; ++m)
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        fuzz::Check(colmap[m][x][y] >= 0 && colmap[m][x][y] <= 9,
                    "map " + std::to_string(m) + " holds colour " + std::to_string(colmap[m][x][y]));
  std::vector<int> first(&colmap[0][0][0], &colmap[0][0][0] + sizeof colmap / sizeof(int));
  std::memset(colmap, 0x11, sizeof colmap);
  fuzz::Check(ReadColourPatternText(text) == n, "the same file reads another count");
  for (int m = 1; m <= n; ++m)
    fuzz::Check(std::memcmp(colmap[m], &first[static_cast<size_t>(m) * 100], sizeof colmap[m]) == 0,
                "the same file reads as another map " + std::to_string(m));
  return 0;
}
