// Reading a collection of 100 problems: parsing, unscrambling and the
// progress file, the way opening a collection does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/collection.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/progress.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

namespace {

// 100 real 9x9 puzzles (the first hundred of the 17-clue list), one record each.
std::string RealCollection() {
  std::string text;
  textio::ReadTextFile(std::string(VORLAN_TEST_DATA) + "/files/clue17_100.dat", &text);
  return text;
}

// The fixture families repeated up to 100 records.
std::string MixedCollection() {
  std::string families;
  textio::ReadTextFile(std::string(VORLAN_TEST_DATA) + "/files/families.dat", &families);
  std::string out;
  int records = 0;
  while (records < MONDAINZ) {
    size_t at = 0;
    while (records < MONDAINZ) {
      size_t next = families.find("\nsu", at + 1);
      out += families.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
      ++records;
      if (next == std::string::npos) break;
      at = next + 1;
    }
  }
  return out;
}

void BM_ParseCollection(benchmark::State& state) {
  const std::string text = state.range(0) == 0 ? RealCollection() : MixedCollection();
  ParsedCollection pc;
  std::string error;
  for (auto _ : state) {
    bool ok = ParseCollectionText(text, false, &pc, &error);
    CommitRecords(pc);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["records"] = static_cast<double>(pc.records.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseCollection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole opening of a scrambled collection with its progress file.
void BM_ReadScrambledCollectionFile(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("vorlan_reader_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "bench.pzl").string();
  safefile::WriteAtomically(path, ScrambleBytes(RealCollection()));
  ProgressImage& img = coll;
  for (int p = 0; p <= MONDAINZ; ++p) img.reclen[p] = p >= 1 ? 81 : 0;
  ClearProgressImage(&img);
  WriteProgressFile(ProgressPath(path), img);
  for (auto _ : state) benchmark::DoNotOptimize(ReadCollectionFile(path, true, 2));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadScrambledCollectionFile)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Loading problems one after another, as the collection tools and generators do.
void BM_LoadProblem(benchmark::State& state) {
  const std::string path = std::string(VORLAN_TEST_DATA) + "/files/families.dat";
  ReadCollectionFile(path, false, 2);
  const int p = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(LoadProblem(p));
}
// Plain 9x9, killer, a lattice board and a compound board.
BENCHMARK(BM_LoadProblem)->Arg(1)->Arg(5)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
