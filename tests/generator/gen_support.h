// Shared set-up of the generator tests: a clean process state in a scratch
// working folder (the generators write their files into the current one),
// template boards loaded through the reader and the loader, and the rules of
// the loaded board in the brute-force counter's terms.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/xwing.h"
#include "files/collection.h"
#include "files/devstreams.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/view_hooks.h"
#include "generator/gentables.h"
#include "generator/grid.h"
#include "generator/layouts.h"
#include "generator/progress_line.h"
#include "generator/symmetric.h"
#include "platform/headless/headless.h"
#include "platform/textio.h"
#include "support/brute.h"

namespace gentest {

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    ResetBoard();
    ResetDocumentGrid();
    ResetCollection();
    ResetPlayState();
    viewhooks::Reset();
    ResetGeneratorTables();
    ResetGridTables();
    ResetSymmetricTables();
    SetProgressLineHandler(nullptr);
    // The subset table, as the developer edition builds it at start.
    NN = 9;
    OnCombinationCheck();
    dir_ = std::filesystem::temp_directory_path() /
           ("vorlan_gen_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::srand(12345);
  }
  void TearDown() override {
    devstreams::CloseAll();
    batchc = 0;
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Reads a collection text and loads its first problem.
  void LoadText(const std::string& text) {
    std::ofstream(Path("layout.dat"), std::ios::binary) << text;
    ASSERT_TRUE(ReadCollectionFile(Path("layout.dat"), false, 2));
    mondain = 1;
    FileIn(2);
    ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
  }
  void LoadTemplate(char letter) { LoadText(TemplateRecord(letter, 1)); }

  std::filesystem::path dir_, old_;
};

// The rules of the loaded single 9x9-or-smaller board with the givens of sban.
inline brute::Spec SpecOfBoard() {
  const VariantFlags& f = vflags;
  const int n = NN;
  const bool boxes = !(f.renzokuc == 1 || f.fudoc == 1 || f.renfudoc == 1 || f.wac == 1 || f.groupc == 1 ||
                       f.groupc == 3 || f.noboxc == 1 || f.taikakuc == 2);
  brute::Spec s = brute::Standard(n, boxes ? boxw : 0, boxes ? boxh : 0);
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) s.givens[s.Cell(x, y)] = sban[x][y] > 0 ? sban[x][y] : 0;
  if (f.taikakuc >= 1) brute::AddDiagonals(s);
  if (f.groupc >= 1) {
    for (int g = 1; g <= groupn; ++g) {
      std::vector<int> cells;
      for (int k = groupfirst[g]; k <= grouplast[g]; ++k) cells.push_back(s.Cell(toshixy[k].x, toshixy[k].y));
      if (f.groupc == 1) {
        s.alldiff.push_back(cells);
      } else {
        brute::Spec::Cage c;
        c.cells = cells;
        c.total = grouptotal[g];
        c.op = f.groupc == 2 ? '+' : groupop[g].empty() ? '?' : groupop[g][0];
        s.cages.push_back(c);
      }
    }
  }
  if (f.guusuc == 1)
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) (guusu[x][y] == 1 ? s.evenCells : s.oddCells).push_back(s.Cell(x, y));
  if (f.karac == 1) {
    for (int c = 1; c <= 5; ++c) {
      std::vector<int> cells;
      for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x)
          if (kara[x][y] == c) cells.push_back(s.Cell(x, y));
      if (!cells.empty()) s.alldiff.push_back(cells);
    }
  }
  using K = brute::Spec::PairKind;
  auto pairs = [&](int a, int b, int mark, bool consZone) {
    if (f.wac == 1) {
      if (mark > 0) s.pairs.push_back({a, b, K::Sum, mark});
    } else if (f.renzokuc == 1 || (f.renfudoc == 1 && consZone)) {
      s.pairs.push_back({a, b, mark == markcons ? K::Consecutive : K::NotConsecutive});
    } else if (f.fudoc >= 1 || f.renfudoc == 1) {
      if (mark == marklt) s.pairs.push_back({a, b, K::Less});
      else if (mark == markgt) s.pairs.push_back({b, a, K::Less});
    } else if (f.jointc == 1) {
      s.pairs.push_back({a, b, mark == 1 ? K::Joint : K::NotJoint});
    }
  };
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x < n; ++x) {
      int m = MarkRight(x, y);
      pairs(s.Cell(x, y), s.Cell(x + 1, y), m, m == markcons || m == 0);
    }
  for (int y = 1; y < n; ++y)
    for (int x = 1; x <= n; ++x) {
      int m = MarkBelow(x, y);
      pairs(s.Cell(x, y), s.Cell(x, y + 1), m, m == markcons || m == 0);
    }
  return s;
}

// One record of a written collection: its number (after the 7-letter title
// word), its size and its cell values.
struct Rec {
  int no = 0;
  int w = 0, h = 0;
  std::vector<int> ban;
  bool Given(int x, int y) const { return ban[(y - 1) * w + (x - 1)] > 0; }
};

// The records of a written collection, through the collection reader.
inline std::vector<Rec> ReadBack(const std::string& path) {
  std::string text;
  std::vector<Rec> out;
  if (!textio::ReadTextFile(path, &text)) return out;
  ParsedCollection pc;
  std::string error;
  EXPECT_TRUE(ParseCollectionText(text, false, &pc, &error)) << error;
  for (const ParsedRecord& r : pc.records) {
    Rec c;
    std::sscanf(r.title.c_str() + 7, "%d", &c.no);
    c.w = r.w;
    c.h = r.h;
    c.ban = r.ban;
    out.push_back(c);
  }
  return out;
}

}  // namespace gentest
