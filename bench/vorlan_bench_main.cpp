// vorlan-bench [--level N] [--scrambled | --plain] FILE...: solves every
// problem of the files (one-line puzzles, or collections through the reader
// and the loader) at a level (multi-grid boards through the solve command's
// dispatch) and prints, per problem, the file, its number, kai's result, the
// grade, the answer (cell-text codec, "-" when unsolved) and the time in
// microseconds; then the count and the rate. Collections are read scrambled
// as the program reads them (".pzl" files and the default collection), or
// as the flag says. Exits 1 when a file could not be read or a problem not
// loaded, with the reader's or the loader's message.
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/puzzle_line.h"
#include "engine/board.h"
#include "engine/solve.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/solve_entry.h"
#include "platform/headless/headless.h"

namespace {


// A collection of the program's own format (not one-line puzzles); a file
// that does not open goes to the collection reader, which says why.
bool IsCollection(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    return puzzleline::Side(line) == 0;
  }
  return false;
}

enum class Coding { ByName, Scrambled, Plain };

// Whether the program would read the file unscrambled: ".pzl" names, and
// the default collection, which it opens scrambled at start.
bool ScrambledByName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return IsScrambledName(path) || name == kDefaultCollection;
}

// The messages the reader or the loader showed since `from`, joined.
std::string MessagesSince(size_t from) {
  std::string text;
  const auto& shown = headless::Messages();
  for (size_t i = from; i < shown.size(); ++i) text += (text.empty() ? "" : " / ") + shown[i].text;
  return text.empty() ? "no message" : text;
}

int Usage() {
  std::fprintf(stderr, "usage: vorlan-bench [--level N] [--scrambled | --plain] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int level = 3;
  Coding coding = Coding::ByName;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scrambled") == 0) {
      coding = Coding::Scrambled;
    } else if (std::strcmp(argv[i], "--plain") == 0) {
      coding = Coding::Plain;
    } else if (std::strcmp(argv[i], "--level") == 0) {
      if (i + 1 >= argc) return Usage();
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || v < 0 || v > 3) return Usage();
      level = static_cast<int>(v);
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return Usage();
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) return Usage();
  // Message boxes of the reader and the loader are kept, not shown.
  headless::Install();
  // Nothing has run on the board yet; a collection read below ends that.
  puzzleline::boardFresh = true;
  bool failed = false;

  long count = 0;
  double seconds = 0;
  std::string line;
  // Appends a number in decimal, as printf's %d would.
  auto number = [&](long long v) {
    char buf[24];
    line.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  };
  auto report = [&](const std::string& file, size_t nr, int r, double us, int w, int h) {
    seconds += us / 1e6;
    ++count;
    line.assign(file);
    line += ' ';
    number(static_cast<long long>(nr));
    line += ' ';
    number(r);
    line += ' ';
    number(kailevel);
    line += ' ';
    if (r == 1) {
      for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) line += ValueToChar(aa2[x][y]);
    } else {
      line.push_back('-');
    }
    line += ' ';
    // The time rounded half to even, as "%.0f" rounds it.
    if (us >= 0 && us < 1e15) {
      number(static_cast<long long>(std::nearbyint(us)));
    } else {
      char buf[400];
      line.append(buf, std::snprintf(buf, sizeof buf, "%.0f", us));
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  };

  for (const std::string& file : files) {
    const bool scrambled = coding == Coding::Scrambled || (coding == Coding::ByName && ScrambledByName(file));
    if (scrambled || IsCollection(file)) {
      // Through the collection reader and the problem loader, as the program
      // opens them; the solve starts from the loaded givens.
      puzzleline::boardFresh = false;
      batchc = 1;
      size_t shown = headless::Messages().size();
      if (!ReadCollectionFile(file, scrambled, 2)) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", file.c_str(), MessagesSince(shown).c_str());
        failed = true;
        continue;
      }
      for (int p = 1; p <= coll.moncount; ++p) {
        shown = headless::Messages().size();
        if (!LoadProblem(p)) {
          std::fprintf(stderr, "%s %d: cannot be loaded: %s\n", file.c_str(), p, MessagesSince(shown).c_str());
          failed = true;
          continue;
        }
        if (vflags.samuraic == 1 || vflags.cluelessc == 1 || vflags.fukugoc == 1) {
          // Multi-grid boards through the solve command's dispatch; their
          // result is told by kaiumu and the grade.
          auto t0 = std::chrono::steady_clock::now();
          SolveLoadedBoard(level, true);
          auto t1 = std::chrono::steady_clock::now();
          int r = kaiumu == 1 ? 1 : (kailevel == 5 ? 8 : 0);
          report(file, p, r, std::chrono::duration<double, std::micro>(t1 - t0).count(), NX, NY);
          continue;
        }
        auto t0 = std::chrono::steady_clock::now();
        for (int x = 1; x <= NN; ++x)
          for (int y = 1; y <= NN; ++y) aa[x][y][0] = sban[x][y] > 0 ? sban[x][y] : 0;
        int r = kai(level);
        kaiumu = r == 1 ? 1 : 0;
        auto t1 = std::chrono::steady_clock::now();
        report(file, p, r, std::chrono::duration<double, std::micro>(t1 - t0).count(), NN, NN);
      }
      continue;
    }
    std::vector<std::string> puzzles = puzzleline::ReadFile(file);
    if (puzzles.empty()) {
      std::fprintf(stderr, "%s: no problems\n", file.c_str());
      failed = true;
    }
    for (size_t p = 0; p < puzzles.size(); ++p) {
      const int n = puzzleline::Side(puzzles[p]);
      auto t0 = std::chrono::steady_clock::now();
      puzzleline::Load(puzzles[p], n);
      int r = kai(level);
      kaiumu = r == 1 ? 1 : 0;
      auto t1 = std::chrono::steady_clock::now();
      report(file, p + 1, r, std::chrono::duration<double, std::micro>(t1 - t0).count(), NN, NN);
    }
  }
  std::printf("%ld problems, %.1f problems/s\n", count, seconds > 0 ? count / seconds : 0.0);
  return failed ? 1 : 0;
}
