// The collection reader and the problem loader: every record that loads is
// written and must read back as the same board. Built twice: plain text in
// memory, and (FUZZ_SCRAMBLED) scrambled bytes read from a ".pzl" file.
#include "files/opencoll.h"
#include "files/scramble.h"
#include "fuzz_support.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
#ifdef FUZZ_SCRAMBLED
  fuzz::Reset();
  const std::string path = fuzz::ScratchPath("in.pzl");
  fuzz::Check(safefile::WriteAtomically(path, bytes), "cannot write " + path);
  // The whole reading path: the file, its progress file and the staging.
  if (!ReadCollectionFile(path, true, 2)) return 0;
  fuzz::RoundTripCollection(textio::NormalizeText(ScrambleBytes(bytes)), true);
#else
  fuzz::RoundTripCollection(textio::NormalizeText(std::string(bytes)), false);
#endif
  return 0;
}
