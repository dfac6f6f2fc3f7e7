// vorlan-bench [--level N] FILE...: solves every problem of the files at a
// level and prints, per problem, the file, its number, kai's result, the
// grade, the answer (cell-text codec, "-" when unsolved) and the time in
// microseconds; then the count and the rate.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/puzzle_line.h"
#include "engine/board.h"
#include "engine/solve.h"

namespace {

char CellText(int v) {
  if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
  if (v >= 10 && v <= 24) return static_cast<char>('a' + v - 10);
  if (v == 25) return 'p';
  if (v == -1) return 'x';
  return ' ';
}

int Usage() {
  std::fprintf(stderr, "usage: vorlan-bench [--level N] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int level = 3;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--level") == 0) {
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

  long count = 0;
  double seconds = 0;
  std::string answer;
  for (const std::string& file : files) {
    std::vector<std::string> puzzles = puzzleline::ReadFile(file);
    if (puzzles.empty()) std::fprintf(stderr, "%s: no problems\n", file.c_str());
    for (size_t p = 0; p < puzzles.size(); ++p) {
      const int n = puzzleline::Side(puzzles[p]);
      auto t0 = std::chrono::steady_clock::now();
      puzzleline::Load(puzzles[p], n);
      int r = kai(level);
      kaiumu = r == 1 ? 1 : 0;
      auto t1 = std::chrono::steady_clock::now();
      double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
      seconds += us / 1e6;
      ++count;
      answer.clear();
      if (r == 1) {
        for (int y = 1; y <= NN; ++y)
          for (int x = 1; x <= NN; ++x) answer += CellText(aa2[x][y]);
      } else {
        answer.push_back('-');
      }
      std::printf("%s %zu %d %d %s %.0f\n", file.c_str(), p + 1, r, kailevel, answer.c_str(), us);
    }
  }
  std::printf("%ld problems, %.1f problems/s\n", count, seconds > 0 ? count / seconds : 0.0);
  return 0;
}
