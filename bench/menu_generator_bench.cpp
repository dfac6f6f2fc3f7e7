// The developer edition's "一般対称問題作成(二方 pzl)" as from its menu: the
// program started in a scratch folder (the view opens its logs there at
// start), a collection of empty plain 9x9 templates opened through
// "問題集選択", the level answered in the question box, and the command run
// over the whole collection. Only the command is timed.
// Arguments: the level (0 or 3), the log limit in megabytes given in the
// profile (0: the default), the number of templates. With VORLAN_MENU_BENCH_OUT
// set to a folder, the run's files are kept there (one folder per case), to
// compare the runs of two builds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/commands.h"
#include "app/dialogs_play.h"
#include "app/view.h"
#include "app/vorlanapp.h"
#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"
#include "generator/layouts.h"
#include "platform/edition.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"
#include "res/menus.h"

namespace {

namespace fs = std::filesystem;

std::uintmax_t SizeOf(const fs::path& p) {
  std::error_code ec;
  const std::uintmax_t n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

// Records in a collection file written by the generator.
int Records(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.rfind("sudoku", 0) == 0;
  return n;
}

void MenuTwoWayPzl(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int limitMB = static_cast<int>(state.range(1));
  const int templates = static_cast<int>(state.range(2));
  const fs::path old = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("vorlan_menugen_" + std::to_string(::getpid()));
  double seconds = 0;
  long made = 0;
  std::uintmax_t debugBytes = 0, genBytes = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    headless::Install();
    ResetBoard();
    ResetPlayState();
    ResetDocumentGrid();
    ResetViewState();
    ResetCollection();
    if (limitMB > 0) headless::Profile()[trace::kLimitSection][trace::kLimitKey] = std::to_string(limitMB);
    EditionMode = 0;
    if (!theApp.InitInstance({})) {
      state.SkipWithError("the program did not start");
      break;
    }
    {
      std::string text;
      for (int i = 1; i <= templates; ++i) text += TemplateRecord(' ', i);
      std::ofstream(dir / "templates.dat", std::ios::binary) << text;
    }
    headless::QueueFile((dir / "templates.dat").string());
    headless::QueueDialog({[](ui::Dialog& d) {
                             d.UserSetListSelection(IDC_PROBLEM_LIST, 0);
                             d.DoubleClickList(IDC_PROBLEM_LIST);
                           },
                           ui::kIdCancel});
    RouteCommand(res::ID_COLL_SELECT);
    if (coll.moncount != templates) {
      state.SkipWithError("the templates did not open");
      break;
    }
    std::srand(1);
    headless::QueueAnswer(level == 0 ? ui::Answer::Yes : ui::Answer::No);
    const auto t0 = std::chrono::steady_clock::now();
    RouteCommand(res::ID_SYM2_PZL);
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    seconds += s;
    trace::Flush(trace::Debug);
    trace::Flush(trace::Gen);
    debugBytes = SizeOf(dir / "debug_.txt");
    genBytes = SizeOf(dir / "monkaichk.dat");
    made += Records(dir / "sakuHard23.dat");
    theApp.ExitInstance();
    EditionMode = 1;
    fs::current_path(old);
    if (const char* out = std::getenv("VORLAN_MENU_BENCH_OUT")) {
      const fs::path keep = fs::path(out) / ("level" + std::to_string(level) + "_limit" + std::to_string(limitMB) + "_" +
                                             std::to_string(templates));
      fs::remove_all(keep);
      fs::create_directories(keep);
      fs::copy(dir, keep, fs::copy_options::recursive);
    }
    fs::remove_all(dir);
  }
  state.counters["puzzles/s"] = seconds > 0 ? static_cast<double>(made) / seconds : 0;
  state.counters["made"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["debug_MB"] = static_cast<double>(debugBytes) / (1 << 20);
  state.counters["monkaichk_MB"] = static_cast<double>(genBytes) / (1 << 20);
}

}  // namespace

// Logs at their limit from the first puzzle on (the profile's limit of 1 MB),
// and logs at the default limit (256 MB) filled by the run itself.
BENCHMARK(MenuTwoWayPzl)
    ->ArgNames({"level", "limitMB", "templates"})
    ->Args({0, 1, 100})
    ->Args({3, 1, 100})
    ->Args({0, 0, 100})
    ->Args({3, 0, 100})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
