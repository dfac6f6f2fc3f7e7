/*
 * Runs each record through load, write, read back and load again, and aborts on the first
 * difference. The engine, collection and headless message state are process-wide, so the order of
 * steps matters: the board is captured before the read back replaces it, and state is reset before
 * each problem. Text that does not parse, or a record that is refused, ends quietly; failures
 * after a record is written go through Fail.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/files_support.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/view_hooks.h"
#include "files/writer.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

namespace fuzz {

std::string current_input;

void Fail(const std::string& what) {
  // Written whole: a record may hold NUL bytes.
  std::fprintf(stderr, "\nfuzz check failed on %s:\n", current_input.empty() ? "(input)" : current_input.c_str());
  std::fwrite(what.data(), 1, what.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

void Reset() { filestest::ResetAllState(); }

std::vector<std::string> Messages() {
  std::vector<std::string> out;
  for (const auto& m : headless::Messages()) out.push_back(m.text);
  return out;
}

// Installing the headless backend afresh drops its messages and leaves the board and collection
// tables alone, unlike Reset.
void ClearMessages() { headless::Install(); }

namespace {
// The process's scratch folder, removed again when the process exits.
struct ScratchFolder {
  std::string dir;
  ScratchFolder() {
    dir = std::filesystem::temp_directory_path().string() + "/vorlan_fuzz_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
  }
  ~ScratchFolder() {
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

std::string ScratchPath(const std::string& name) {
  // Created on the first call and removed at normal exit. After Fail aborts, no static destructor
  // runs, so the folder stays on disk.
  static const ScratchFolder folder;
  return folder.dir + "/" + name;
}

namespace {
constexpr int kMaxProblemsPerInput = 24;

std::string Messages1() {
  std::vector<std::string> m = Messages();
  return m.empty() ? std::string("(no message)") : m[0];
}
}  // namespace

void RoundTripCollection(std::string_view text, bool scrambled) {
  Reset();
  ParsedCollection pc;
  std::string error;
  if (!ParseCollectionText(text, false, &pc, &error)) return;
  // Caps the work per input: of 30 records, problems 1 to 24 are tried.
  const int count = std::min<int>(static_cast<int>(pc.records.size()), kMaxProblemsPerInput);
  for (int p = 1; p <= count; ++p) {
    // The previous pass left its single read-back record in the collection, so the parsed records
    // are committed again each time.
    Reset();
    CommitRecords(pc);
    collopen = 1;
    mondain = p;
    if (!LoadProblem(p)) continue;  // a record the loader refuses is no round trip
    const BoardImage before = Snapshot();
    std::string rec;
    if (!FormatProblemRecord(p, &rec, &error)) continue;  // refused before a byte was written
    // From here Messages1 can only report the read back, not the first load.
    ClearMessages();
    if (scrambled) {
      const std::string path = ScratchPath("back.pzl");
      Check(safefile::WriteAtomically(path, ScrambleBytes(rec)), "cannot write " + path);
      // Read before the Check call, since C++ does not fix the order of arguments and Messages1
      // could otherwise run first.
      const bool read = ReadCollectionFile(path, true, 2);
      Check(read, "problem " + std::to_string(p) + " written as\n" + rec +
                                                    "does not read back: " + Messages1());
    } else {
      ParsedCollection back;
      const bool parsed = ParseCollectionText(textio::NormalizeText(rec), false, &back, &error);
      Check(parsed,
            "problem " + std::to_string(p) + " written as\n" + rec + "does not read back: " + error);
      Reset();
      CommitRecords(back);
      collopen = 1;
    }
    Check(coll.moncount == 1, "problem " + std::to_string(p) + " written as\n" + rec + "reads back as " +
                                  std::to_string(coll.moncount) + " records");
    // The written record stands alone, so problem 5, say, comes back as problem 1.
    mondain = 1;
    const bool loaded = LoadProblem(1);
    Check(loaded, "problem " + std::to_string(p) + " written as\n" + rec + "does not load: " + Messages1());
    const std::string diff = Difference(before, Snapshot());
    Check(diff.empty(), "problem " + std::to_string(p) + " written as\n" + rec + "is another board: " + diff);
  }
}

}  // namespace fuzz
