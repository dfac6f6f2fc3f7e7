// Makes the variant sets of the solver's benchmarks with the program's own
// symmetric generator, headless: COUNT puzzles of each template letter at a
// generator level, written as one collection per letter
// ("variant_<letter name>.dat", plain text) into OUTPUT_DIR.
//
// With "thin" after the letters, each puzzle then loses the givens it can
// lose one at a time, in a shuffled order, while a level-3 solve still finds
// it unique (boards that the trial search decides).
//
// Usage: make_variant_sets OUTPUT_DIR COUNT LEVEL SEED LETTERS [thin]
// (LETTERS from the template letters, e.g. "tgrmkjvw1q2").
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <string>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/solve_entry.h"
#include "files/writer.h"
#include "generator/gentables.h"
#include "generator/layouts.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"

namespace {

const char* NameOf(char letter) {
  switch (letter) {
    case 't': return "diagonal";
    case 'g': return "even";
    case 'r': return "colour";
    case 'm': return "irregular";
    case 'k': return "killer";
    case 'j': return "consecutive";
    case 'v': return "inequality";
    case 'w': return "inequality_boxed";
    case '1': return "joint";
    case 'q': return "sum";
    case '2': return "cons_ineq";
    default: return "plain";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR COUNT LEVEL SEED LETTERS\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const int count = std::atoi(argv[2]), level = std::atoi(argv[3]);
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
  const std::string letters = argv[5];
  const bool thin = argc > 6 && std::string(argv[6]) == "thin";
  headless::Install();
  std::srand(seed);
  NN = 9;
  OnCombinationCheck();
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("vorlan_varsets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  std::filesystem::current_path(work);

  std::ofstream(work / "layouts.dat", std::ios::binary) << TemplateCollection();
  if (!ReadCollectionFile((work / "layouts.dat").string(), false, 2)) {
    std::fprintf(stderr, "layouts do not read\n");
    return 1;
  }
  int status = 0, symmetry = 0;
  for (char letter : letters) {
    std::string problems;
    std::set<std::string> seen;
    int made = 0;
    for (int tries = 0; made < count && tries < count * 5; ++tries) {
      mondain = TemplateNumber(letter);
      FileIn(2);
      batchc = 1;
      const int ok = OnMonsaku4sn(2 + symmetry++ % 4, level);
      batchc = 0;
      if (ok != 1) continue;
      if (thin) {
        int order[kAxis * kAxis];
        const int cells = NN * NN;
        for (int i = 0; i < cells; ++i) order[i] = i;
        for (int i = cells - 1; i > 0; --i) std::swap(order[i], order[std::rand() % (i + 1)]);
        for (int i = 0; i < cells; ++i) {
          const int x = order[i] % NN + 1, y = order[i] / NN + 1, v = sban[x][y];
          if (v <= 0) continue;
          sban[x][y] = aa2[x][y] = 0;
          SolveInBatch(3);
          if (kaiumu != 1) sban[x][y] = aa2[x][y] = v;
        }
      }
      std::string rec, error;
      if (!FormatProblemRecord(0, &rec, &error) || !seen.insert(rec).second) continue;
      ++made;
      char num[16];
      std::snprintf(num, sizeof num, "%03d", made);
      const size_t at = rec.find("000\n");
      if (at != std::string::npos) rec.replace(at, 3, num);
      problems += rec;
      std::fprintf(stderr, "%s: %d/%d\n", NameOf(letter), made, count);
    }
    if (made < count) status = 1;
    const std::string name = std::string("variant_") + NameOf(letter) + ".dat";
    if (!safefile::WriteAtomically((out / name).string(), problems)) status = 1;
  }
  std::filesystem::current_path(out);
  std::filesystem::remove_all(work);
  return status;
}
