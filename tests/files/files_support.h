// Shared set-up of the puzzle-file tests: a clean process state, the
// headless backend, fixture paths and a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"
#include "files/view_hooks.h"
#include "platform/headless/headless.h"
#include "platform/safe_file.h"

namespace filestest {

// Gives file tests a common start and a few helpers. FilesTest runs ResetAllState before each
// test, so board, collection and play state left by an earlier one do not carry over. Scratch
// holds the files a test writes, and MessageTexts returns the texts the headless backend recorded.
inline std::string Data(const std::string& name) { return std::string(VORLAN_TEST_DATA) + "/files/" + name; }

inline void ResetAllState() {
  headless::Install();
  ResetBoard();
  ResetDocumentGrid();
  ResetCollection();
  ResetPlayState();
  viewhooks::Reset();
}

// A scratch folder for one test, removed afterwards.
struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    // Needs a running test, whose name, with the process id, keeps parallel runs apart. Use one
    // Scratch per test: a second would get the same path and empty the first's folder.
    dir = std::filesystem::temp_directory_path() /
          ("vorlan_files_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string p = Path(name);
    safefile::WriteAtomically(p, bytes);
    return p;
  }
};

inline std::vector<std::string> MessageTexts() {
  std::vector<std::string> out;
  for (const auto& m : headless::Messages()) out.push_back(m.text);
  return out;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
};

}  // namespace filestest
