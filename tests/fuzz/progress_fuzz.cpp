// The progress file: whatever bytes it holds, what is read is written back
// and must read back the same, and the written form is stable.
#include <cstring>

#include "files/progress.h"
#include "fuzz_support.h"

namespace {

// Block lengths of the open collection, chosen by the first input byte:
// none, ten plain problems, a mixed set, and every slot used.
void SetLengths(uint8_t choice, ProgressImage* img) {
  for (int p = 0; p <= MONDAINZ; ++p) img->reclen[p] = 0;
  switch (choice % 4) {
    case 0:
      break;
    case 1:
      for (int p = 1; p <= 10; ++p) img->reclen[p] = 81;
      break;
    case 2:
      img->reclen[1] = 81, img->reclen[2] = 289, img->reclen[3] = 36, img->reclen[5] = 16;
      break;
    default:
      for (int p = 1; p <= MONDAINZ; ++p) img->reclen[p] = 1 + p % 7;
      break;
  }
}

std::string Differs(const ProgressImage& a, const ProgressImage& b) {
  for (int p = 1; p <= MONDAINZ; ++p) {
    const std::string n = " of problem " + std::to_string(p);
    if (std::memcmp(a.recdate[p], b.recdate[p], kDateBytes) != 0) return "date" + n;
    if (a.recbest[p] != b.recbest[p]) return "best time" + n;
    if (a.recelapsed[p] != b.recelapsed[p]) return "elapsed time" + n;
    if (a.reccells[p] != b.reccells[p]) return "cells" + n;
    if (a.recmemos[p] != b.recmemos[p]) return "memos" + n;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  static ProgressImage first, again;
  SetLengths(data[0], &first);
  SetLengths(data[0], &again);
  DecodeProgress(bytes, &first);
  for (int p = 1; p <= MONDAINZ; ++p) {
    fuzz::Check(first.recbest[p] >= 0 && first.recelapsed[p] >= 0, "a negative time is read");
    fuzz::Check(first.reccells[p].size() == static_cast<size_t>(first.reclen[p]) &&
                    first.recmemos[p].size() == 4 * static_cast<size_t>(first.reclen[p]),
                "a block is read at another length");
  }
  const std::string written = EncodeProgress(first);
  DecodeProgress(written, &again);
  const std::string diff = Differs(first, again);
  fuzz::Check(diff.empty(), "the written progress reads back with another " + diff);
  fuzz::Check(EncodeProgress(again) == written, "the written progress is written differently again");
  return 0;
}
