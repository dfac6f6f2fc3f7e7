// ".sdk" documents: bytes that are refused leave the board as it was; bytes
// that are taken are written back unchanged. The first byte sets the side.
#include <vector>

#include "app/document.h"
#include "engine/board.h"
#include "files/document.h"
#include "fuzz_support.h"

namespace {
std::vector<int> Board() {
  std::vector<int> b;
  for (int y = 0; y < kAxis; ++y)
    for (int x = 0; x < kAxis; ++x) b.insert(b.end(), {sban[x][y], aa2[x][y], aa[x][y][0]});
  return b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::Reset();
  NN = NX = NY = data[0] % 27;  // 0 and 26 are no side the format holds
  sban[1][1] = 3, aa2[2][1] = 4;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<int> before = Board();
  const std::string why = CVorlanDoc::ApplySdkBytes(bytes);
  if (!why.empty()) {
    fuzz::Check(Board() == before, "refused bytes changed the board: " + why);
    return 0;
  }
  const std::vector<std::uint8_t> back = CVorlanDoc::SdkBytes();
  fuzz::Check(std::string(back.begin(), back.end()) == bytes, "the board is written back as other bytes");
  return 0;
}
