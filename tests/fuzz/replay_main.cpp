// Runs a fuzz target over files and folders of inputs, as a plain test, in
// one process and in the order libFuzzer runs a corpus it starts from: the
// empty input first, then every file, smallest first (equal sizes in name
// order). State one input leaves behind is thus seen by the next, as under
// libFuzzer. A failed check aborts with the input's name.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    if (fs::is_directory(arg)) {
      for (const auto& e : fs::directory_iterator(arg))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else {
      inputs.push_back(arg);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> runs;  // name, bytes
  for (const fs::path& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    runs.emplace_back(p.string(), std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    return a.second.size() != b.second.size() ? a.second.size() < b.second.size() : a.first < b.first;
  });
  fuzz::current_input = "(the empty input)";
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(""), 0);
  for (const auto& [name, bytes] : runs) {
    fuzz::current_input = name;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs passed\n", runs.size());
  return 0;
}
