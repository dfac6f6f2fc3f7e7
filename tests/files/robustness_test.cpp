// Damaged collections never overrun a table: every mutation of the fixture
// collection either fails with one message and leaves the tables alone, or
// reads whole and each of its problems loads or is refused with a message.
#include <fstream>
#include <random>

#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files_support.h"

using namespace filestest;

namespace {

class Robustness : public FilesTest {};

TEST_F(Robustness, MutatedCollectionsReadOrFailCleanly) {
  std::string original;
  ASSERT_TRUE(safefile::ReadAll(Data("families.dat"), &original));
  Scratch s;
  std::mt19937 rng(20261218);
  const char alphabet[] = "0123456789 \n-+*/xsu9AzJ";
  int read = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = original;
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1 + rng() % 40); break;
        case 2: text.insert(at, std::to_string(static_cast<int>(rng() % 20000) - 100) + " "); break;
        default: text.resize(at); break;
      }
      if (text.empty()) text.assign(1, '0');
    }
    const std::string path = s.Path("m.dat");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    headless::Install();
    const int before = coll.moncount;
    if (!ReadCollectionFile(path, false, 2)) {
      ++refused;
      ASSERT_EQ(headless::Messages().size(), 1u) << round;
      ASSERT_EQ(coll.moncount, before) << round;
      continue;
    }
    ++read;
    for (int p = 1; p <= coll.moncount; ++p) {
      headless::Install();
      mondain = p;
      FileIn(2);
      const bool loaded = boardproblem == p && boardgeneration == collgeneration;
      if (loaded) {
        // The group builder may still report cages it cannot take.
        for (const auto& m : headless::Messages()) ASSERT_EQ(m.text, "ブロックエラー") << round << " problem " << p;
      } else {
        ASSERT_EQ(headless::Messages().size(), 1u) << round << " problem " << p;
      }
      ASSERT_GE(NX, 1);
      ASSERT_LE(NX, kAxis - 1);
      ASSERT_LE(NY, kAxis - 1);
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

TEST_F(Robustness, MutatedOwnPuzzlesAndAnswerFilesFailCleanly) {
  std::string own, answers;
  ASSERT_TRUE(safefile::ReadAll(Data("own_plain.txt"), &own));
  ASSERT_TRUE(safefile::ReadAll(Data("families.dat"), &answers));
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string a = own, b = answers;
    for (std::string* t : {&a, &b}) {
      size_t at = rng() % t->size();
      switch (rng() % 3) {
        case 0: (*t)[at] = "0123456789 \n-x"[rng() % 14]; break;
        case 1: t->erase(at, 1 + rng() % 30); break;
        default: t->insert(at, std::to_string(static_cast<int>(rng() % 300) - 50) + " "); break;
      }
    }
    ParsedCollection pc;
    std::string err;
    if (ParseCollectionText(a, true, &pc, &err)) {
      ASSERT_EQ(pc.records.size(), 1u) << round;
      if (pc.tail.elapsed >= 1) {
        int nx, ny;
        LoadedExtent(pc.records[0], &nx, &ny);
        ASSERT_EQ(pc.tail.cells.size(), static_cast<size_t>(nx * ny)) << round;
        ASSERT_EQ(pc.tail.memos.size(), static_cast<size_t>(nx * ny * 4)) << round;
      }
    } else {
      ASSERT_FALSE(err.empty()) << round;
    }
    std::vector<std::vector<int>> ans;
    if (ParseAnswerText(b, false, &ans, &err)) {
      ASSERT_LE(ans.size(), static_cast<size_t>(MONDAINZ)) << round;
      for (const auto& one : ans) ASSERT_LE(one.size(), static_cast<size_t>(kMonCells)) << round;
    } else {
      ASSERT_FALSE(err.empty()) << round;
    }
  }
}

}  // namespace
