// Makes the shipped default collection "divovu4.zod" and its answer file
// "divovu4.zos" with the symmetric generator, headless: first plain 9x9
// puzzles in rising grade (the solver's grade: 1 singles, 2 and 3 the logic
// methods, 4 the trial search decides), then other single-grid variants,
// each checked unique by the solver. Both files are stored scrambled.
//
// Usage: make_default_collection OUTPUT_DIR [SEED]
// (tools/make_default_collection.sh builds and runs it into data/).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/scramble.h"
#include "files/solve_entry.h"
#include "files/writer.h"
#include "generator/gentables.h"
#include "generator/layouts.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"

namespace {

struct Plan {
  char letter;
  int level;
  int count;
};

// The plain puzzles by grade 1..4, in this order at the front.
const int kPlainByGrade[] = {15, 15, 15, 15};
constexpr int kGrades = 4;

// The variants after them, in the order of the collection.
const Plan kPlan[] = {
    {'t', 0, 4}, {'t', 2, 4}, {'g', 0, 3}, {'g', 2, 3}, {'r', 0, 3}, {'r', 2, 3}, {'m', 0, 3},
    {'m', 2, 3}, {'k', 3, 6}, {'w', 0, 2}, {'w', 2, 2}, {'1', 0, 2}, {'1', 2, 2},
};

struct Made {
  std::string record;  // written as number 000
  std::string answer;  // the solution rows
  int grade;
};

// One puzzle of the letter's template at a generator level, checked unique
// by the solver at that level with the generator's solution, then graded
// by the full solver. False when the generator or a check gave it up.
bool MakeOne(char letter, int level, int type, Made* m) {
  mondain = TemplateNumber(letter);
  FileIn(2);
  batchc = 1;
  const int ok = OnMonsaku4sn(type, level);
  if (ok != 1) return false;
  const bool killer = vflags.groupc == 2;
  int solution[kAxis][kAxis];
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y) solution[x][y] = killer ? aa[x][y][0] : aakai2[x][y];
  SolveLoadedBoard(level, false);
  if (kaiumu != 1) return false;
  for (int x = 1; x <= NN; ++x)
    for (int y = 1; y <= NN; ++y)
      if (aa[x][y][0] != solution[x][y]) return false;
  SolveLoadedBoard(3, false);
  if (kaiumu != 1) return false;
  m->grade = kailevel;
  std::string error;
  m->record.clear();
  if (!FormatProblemRecord(0, &m->record, &error)) return false;
  m->answer.clear();
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) {
      char buf[8];
      std::snprintf(buf, sizeof buf, x < NN ? "%2d " : "%2d\n", solution[x][y]);
      m->answer += buf;
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [SEED]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261218u;
  headless::Install();
  std::srand(seed);
  // The subset table, as the developer edition builds it at start.
  NN = 9;
  OnCombinationCheck();

  // The generators write their own files into the current folder.
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("vorlan_defcoll_" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  std::filesystem::current_path(work);
  devstreams::OpenAll();

  std::ofstream(work / "layouts.dat", std::ios::binary) << TemplateCollection();
  if (!ReadCollectionFile((work / "layouts.dat").string(), false, 2)) {
    std::fprintf(stderr, "layouts do not read\n");
    return 1;
  }

  std::string problems, answers;
  int no = 0, symmetry = 0;
  std::set<std::string> seen;
  auto emit = [&](const std::vector<Made>& made) {
    for (const Made& m : made) {
      ++no;
      char num[16];
      std::snprintf(num, sizeof num, "%03d", no);
      // The record was written as number 000: its first line ends with it.
      std::string rec = m.record;
      const size_t at = rec.find("000\n");
      if (at != std::string::npos) rec.replace(at, 3, num);
      problems += rec;
      answers += std::string("sudoku ") + num + "\n9 9\n" + m.answer;
    }
  };

  // Plain puzzles: the generator's level only bounds what a removal may rely
  // on, so puzzles are made at the level of a grade still short and kept by
  // the grade the solver gives them.
  std::vector<Made> byGrade[kGrades + 1];
  auto shortOf = [&](int g) { return static_cast<int>(byGrade[g].size()) < kPlainByGrade[g - 1]; };
  int plainTries = 0, nextGrade = 0;
  constexpr int kPlainTryLimit = 20000;
  for (; plainTries < kPlainTryLimit; ++plainTries) {
    int g = 0;
    for (int k = 0; k < kGrades && g == 0; ++k) {
      const int c = (nextGrade + k) % kGrades + 1;
      if (shortOf(c)) g = c;
    }
    if (g == 0) break;
    nextGrade = g % kGrades;
    Made m;
    if (!MakeOne(' ', g - 1, 2 + symmetry++ % 4, &m)) continue;
    if (m.grade < 1 || m.grade > kGrades || !shortOf(m.grade) || !seen.insert(m.record).second) continue;
    byGrade[m.grade].push_back(m);
    std::fprintf(stderr, "plain grade %d: %zu/%d (try %d)\n", m.grade, byGrade[m.grade].size(),
                 kPlainByGrade[m.grade - 1], plainTries + 1);
  }
  batchc = 0;
  for (int g = 1; g <= kGrades; ++g) {
    if (shortOf(g)) {
      std::fprintf(stderr, "plain grade %d: only %zu of %d made\n", g, byGrade[g].size(), kPlainByGrade[g - 1]);
      return 1;
    }
    emit(byGrade[g]);
  }

  for (const Plan& plan : kPlan) {
    std::vector<Made> made;
    int tries = 0;
    while (static_cast<int>(made.size()) < plan.count && tries < plan.count * 5) {
      ++tries;
      Made m;
      if (!MakeOne(plan.letter, plan.level, 2 + symmetry++ % 4, &m) || !seen.insert(m.record).second) continue;
      made.push_back(m);
      std::fprintf(stderr, "letter '%c' level %d: %zu/%d (grade %d)\n", plan.letter, plan.level, made.size(),
                   plan.count, m.grade);
    }
    batchc = 0;
    if (static_cast<int>(made.size()) < plan.count) {
      std::fprintf(stderr, "letter '%c' level %d: only %zu of %d made\n", plan.letter, plan.level, made.size(),
                   plan.count);
      return 1;
    }
    std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.grade < b.grade; });
    emit(made);
  }
  devstreams::CloseAll();
  std::filesystem::current_path(out);
  std::filesystem::remove_all(work);
  const bool ok = safefile::WriteAtomically((out / kDefaultCollection).string(), ScrambleBytes(problems)) &&
                  safefile::WriteAtomically((out / AnswerPath(kDefaultCollection)).string(), ScrambleBytes(answers));
  std::fprintf(stderr, "%d problems written to %s\n", no, out.string().c_str());
  return ok && no == 100 ? 0 : 1;
}
