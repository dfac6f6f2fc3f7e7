// Killer layouts (partitions read back by the group builder and the reader),
// killer puzzles paired from layouts and grids, and arithmetic clues, all
// checked against the independent counter.
#include "gen_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <set>

#include "engine/cages.h"
#include "files/solve_entry.h"
#include "files/writer.h"
#include "generator/killer.h"
#include "platform/safe_file.h"
#include "support/full_disk.h"

using namespace gentest;

namespace {

// Extends the common reset with the killer tables (cageid, cagesize and so on). They are
// process-wide like the board, so without it a test would start on the cages of the test before.
class Killer : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    ResetKillerTables();
  }
  // SetBoxGeometry takes no arguments and works from the globals, so the side is set first.
  // Clearing vflags drops the rules of an earlier board, which matters in tests that call this in
  // a loop.
  void SetSide(int n) {
    NN = NX = NY = n;
    vflags = VariantFlags{};
    SetBoxGeometry();
  }
  // Draws layouts until one is accepted.
  void Accepted(int mode) {
    // A single draw may fail, so it is repeated. The cap turns a generator that never accepts into
    // a test failure instead of an endless loop. FAIL() returns from this helper only; the calling
    // test goes on with whatever board is left.
    for (int i = 0; i < 100000; ++i)
      if (MakeKillerLayout(mode) == 1) return;
    FAIL() << "no layout accepted, mode " << mode;
  }
};

// Regions of the board by a flood fill over the walls: region number per cell.
std::map<int, int> FloodRegions(int n, std::vector<int>* sizes) {
  // Cells are keyed as x * 100 + y, so (3, 7) is 307. The key is unique as long as y stays below
  // 100.
  std::map<int, int> region;
  // Entry 0 is a dummy that keeps the index equal to the region number: the first region finds a
  // vector of size 1 and becomes number 1. The number of regions is therefore sizes->size() - 1.
  sizes->assign(1, 0);
  // Regions are numbered in the row order of their first cells. Two boards cut the same way thus
  // get the same numbers, which is what Canonical relies on.
  for (int y0 = 1; y0 <= n; ++y0)
    for (int x0 = 1; x0 <= n; ++x0) {
      if (region.count(x0 * 100 + y0)) continue;
      const int r = static_cast<int>(sizes->size());
      sizes->push_back(0);
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      // A cell is marked when it is queued, not when it is taken out. Otherwise two neighbours
      // could queue it twice and the region's size would come out too large.
      region[x0 * 100 + y0] = r;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++(*sizes)[r];
        auto go = [&](int nx, int ny, bool open) {
          if (!open || nx < 1 || ny < 1 || nx > n || ny > n || region.count(nx * 100 + ny)) return;
          region[nx * 100 + ny] = r;
          todo.push_back({nx, ny});
        };
        go(x + 1, y, !HasWallRight(x, y));
        // A wall is asked of the cell on its left or upper side, so a step left asks cell x - 1
        // and a step up asks cell y - 1. The bounds check in go keeps the fill on the board even
        // where an outer wall is absent; ExpectCagePartition checks the frame by itself for that
        // reason.
        go(x - 1, y, x > 1 && !HasWallRight(x - 1, y));
        go(x, y + 1, !HasWallBelow(x, y));
        go(x, y - 1, y > 1 && !HasWallBelow(x, y - 1));
      }
    }
  return region;
}

// The board's walls cut it into cages of 2..6 cells that the group tables
// hold exactly: same cells, same sizes, every cell listed once.
void ExpectCagePartition(int n) {
  std::vector<int> sizes;
  std::map<int, int> region = FloodRegions(n, &sizes);
  ASSERT_EQ(static_cast<int>(region.size()), n * n);
  ASSERT_EQ(groupn, static_cast<int>(sizes.size()) - 1);
  for (int i = 1; i <= n; ++i) {
    EXPECT_TRUE(HasWallRight(0, i) && HasWallRight(n, i) && HasWallBelow(i, 0) && HasWallBelow(i, n));
  }
  // The key is the region and the value the group. A failed emplace means that a second group
  // claims the same region; with equal counts of both, groups and regions then match one to one.
  std::map<int, int> groupToRegion;
  std::set<int> listed;
  for (int g = 1; g <= groupn; ++g) {
    EXPECT_GE(groupsize[g], 2);
    EXPECT_LE(groupsize[g], kKillerMaxCage);
    ASSERT_EQ(grouplast[g] - groupfirst[g] + 1, groupsize[g]);
    const int r = region[toshixy[groupfirst[g]].x * 100 + toshixy[groupfirst[g]].y];
    EXPECT_EQ(sizes[r], groupsize[g]);
    EXPECT_TRUE(groupToRegion.emplace(r, g).second) << "two groups for one region";
    for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
      const int key = toshixy[k].x * 100 + toshixy[k].y;
      EXPECT_EQ(region[key], r);
      EXPECT_EQ(groupof[toshixy[k].x][toshixy[k].y], g);
      EXPECT_TRUE(listed.insert(key).second);
    }
  }
  // No cell was listed twice, so reaching n * n entries proves that every cell of the board
  // belongs to a group.
  EXPECT_EQ(static_cast<int>(listed.size()), n * n);
}

// The region relation of the walls, as a canonical map per cell.
std::vector<int> Canonical(int n) {
  // The result is in row order and free of the generator's own cage numbers, so a layout in memory
  // can be compared with one read back from a file.
  std::vector<int> sizes;
  std::map<int, int> region = FloodRegions(n, &sizes);
  std::vector<int> out;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) out.push_back(region[x * 100 + y]);
  return out;
}

// A cage grows on from the cell it took last: in a corridor one cell wide
// it can only reach its size as a line from its start, whatever rand() draws.
TEST_F(Killer, CageGrowsFromItsNewestCell) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    // On both boards the cage starts at cell 1 with a target of 5, so cells 1 to 5 must carry its
    // number and cell 6 must stay 0. The reset is needed on every turn, or the next seed would
    // start on the cage numbers of the run before.
    for (const auto& [w, h] : {std::pair{6, 1}, std::pair{1, 6}}) {
      ResetKillerTables();
      NX = w, NY = h;
      cagesize[1] = 5;
      cageid[1][1] = 1;
      ASSERT_EQ(GrowKillerCage(1, 1, 1, 1), 1);
      for (int i = 1; i <= 6; ++i) EXPECT_EQ(w == 6 ? cageid[i][1] : cageid[1][i], i <= 5 ? 1 : 0) << i;
    }
  }
}

// The checks below give the meaning of the modes: 0 has no symmetry check, 1 mirrors left to
// right, 2 top to bottom, 3 both ways, and 4 is a half turn.
TEST_F(Killer, LayoutsOfEveryModeArePartitionsWithTheirSymmetry) {
  for (int n : {6, 9}) {
    for (int mode = 0; mode <= 4; ++mode) {
      for (int rep = 0; rep < 4; ++rep) {
        SetSide(n);
        vflags.karac = 1;  // an earlier board's rule must not survive
        Accepted(mode);
        SCOPED_TRACE(testing::Message() << "n=" << n << " mode=" << mode);
        ExpectCagePartition(n);
        EXPECT_EQ(vflags.groupc, 2);
        EXPECT_EQ(vflags.karac, 0);
        EXPECT_EQ(vflags.noboxc, n < 9 ? 1 : 0);
        EXPECT_EQ(CellSize, 52);
        for (int x = 1; x <= n; ++x)
          for (int y = 1; y <= n; ++y) {
            EXPECT_EQ(sban[x][y], 0);
            EXPECT_EQ(cageclue[x][y], 0);
            const int id = cageid[x][y];
            ASSERT_GT(id, 0);
            // Walls stand exactly between different cage numbers.
            if (x < n) {
              EXPECT_EQ(HasWallRight(x, y), id != cageid[x + 1][y]);
            }
            if (y < n) {
              EXPECT_EQ(HasWallBelow(x, y), id != cageid[x][y + 1]);
            }
            // Mirrored cells carry the same number, not just the same shape: with n = 6, cells (2,
            // 5) and (5, 5) are equal. One number can so stand for two separate cages, which is
            // why the partition is checked through the walls and not through cageid. The middle
            // pair (3, y) and (4, y) never has a wall between it.
            if (mode == 1 || mode == 3) {
              EXPECT_EQ(cageid[n + 1 - x][y], id);
            }
            if (mode == 2 || mode == 3) {
              EXPECT_EQ(cageid[x][n + 1 - y], id);
            }
            // Half turn: with n = 6, cell (2, 1) pairs with (5, 6). With n = 9 the centre (5, 5)
            // is its own partner.
            if (mode == 4) {
              EXPECT_EQ(cageid[n + 1 - x][n + 1 - y], id);
            }
          }
      }
    }
  }
}

TEST_F(Killer, WrittenLayoutsReadBackAsEmptyKillerRecords) {
  SetSide(6);
  ASSERT_EQ(WriteKillerLayouts(3), kKillerLayouts);
  EXPECT_TRUE(headless::Messages().empty());
  // The board still holds the layout written last. Its regions must be taken now, because FileIn
  // below replaces the walls; record 100 is then compared with them.
  const std::vector<int> last = Canonical(6);
  ASSERT_TRUE(ReadCollectionFile(Path("killerptn3.dat"), false, 2));
  ASSERT_EQ(coll.moncount, kKillerLayouts);
  for (int p : {1, 37, 100}) {
    mondain = p;
    FileIn(2);
    ASSERT_TRUE(headless::Messages().empty());
    SCOPED_TRACE(p);
    EXPECT_EQ(vflags.groupc, 2);
    EXPECT_EQ(NN, 6);
    ExpectCagePartition(6);
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 6; ++y) EXPECT_EQ(cageclue[x][y], 0);
    if (p == 100) {
      EXPECT_EQ(Canonical(6), last);
    }
  }
}

TEST_F(Killer, LayoutMakerGivesUpWhereNoLayoutFits) {
  SetSide(1);  // every cage is a single cell
  EXPECT_EQ(MakeKillerLayout(0), 0);
  // A result of 0 with an empty file means that the file could be created but no layout was found.
  // A file that cannot be created gives -1, as the next test shows.
  EXPECT_EQ(WriteKillerLayouts(0), 0);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_NE(headless::Messages()[0].text.find("0/100"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(Path("killerptn0.dat")));
  EXPECT_EQ(std::filesystem::file_size(Path("killerptn0.dat")), 0u);
}

TEST_F(Killer, LayoutFileThatCannotBeCreatedIsReported) {
  SetSide(6);
  // A directory in the place of the output file makes the opening fail whatever rights the test
  // runs with.
  std::filesystem::create_directory(Path("killerptn2.dat"));
  EXPECT_EQ(WriteKillerLayouts(2), -1);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "can not open the File! File neme=killerptn2.dat");
}

// The layouts of an earlier run stay whole until the new file is complete.
TEST_F(Killer, LayoutFileThatCannotBeReplacedKeepsTheEarlierLayouts) {
  SetSide(6);
  ASSERT_EQ(WriteKillerLayouts(4), kKillerLayouts);
  std::string earlier;
  ASSERT_TRUE(safefile::ReadAll(Path("killerptn4.dat"), &earlier));
  struct Case {
    const char* name;
    bool full;  // else write-protected
  };
  for (const Case c : {Case{.name = "full disk", .full = true}, Case{.name = "write-protected", .full = false}}) {
    SCOPED_TRACE(c.name);
    // Installing the headless view again drops the messages of the case before, so that exactly
    // one is expected in each case.
    headless::Install();
    int made;
    {
      fixture::FullDisk disk(fixture::FullDisk::Kind::kSizeLimit, "killer");
      if (c.full) disk.Fill(1000);
      else ::chmod(Path("killerptn4.dat").c_str(), 0444);
      made = WriteKillerLayouts(4);
    }
    ::chmod(Path("killerptn4.dat").c_str(), 0644);
    EXPECT_EQ(made, -1);
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].text, "can not open the File! File neme=killerptn4.dat");
    std::string now;
    ASSERT_TRUE(safefile::ReadAll(Path("killerptn4.dat"), &now));
    EXPECT_EQ(now, earlier);
    ASSERT_TRUE(ReadCollectionFile(Path("killerptn4.dat"), false, 2));
    EXPECT_EQ(coll.moncount, kKillerLayouts);
  }
}

// A plain 6x6 collection of complete grids from the counter, and a 9x9 one first.
std::string AnswerCollection(int grids6) {
  // Record 1 is the 9x9 grid and records 2 to grids6 + 1 are the 6x6 ones: AnswerCollection(6)
  // gives seven records. The grids go through the board globals, because FormatProblemRecord is
  // handed only the number. The caller's board is overwritten and a 6x6 one is left behind.
  std::string text;
  for (int k = 0; k <= grids6; ++k) {
    const int n = k == 0 ? 9 : 6;
    NN = NX = NY = n;
    vflags = VariantFlags{};
    SetBoxGeometry();
    brute::Result r = brute::CountShuffled(brute::Standard(n, boxw, boxh), 100 + k, 1);
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) sban[x][y] = r.first[(y - 1) * n + (x - 1)];
    std::string rec, err;
    EXPECT_TRUE(FormatProblemRecord(k + 1, &rec, &err)) << err;
    text += rec;
  }
  return text;
}

// The number follows a title word of seven characters, blanks included: "sudoku 001" gives 1. The
// title must be at least that long. The result stays -1 when no number can be read.
int RecordNumber(int p) {
  int no = -1;
  std::sscanf(coll.montitle[p].c_str() + 7, "%d", &no);
  return no;
}

TEST_F(Killer, PuzzlesPairLayoutsWithUnusedGridsAndAreUnique) {
  // The layouts.
  SetSide(6);
  ASSERT_EQ(WriteKillerLayouts(0), kKillerLayouts);
  // The answer grids, opened as the collection.
  std::ofstream(Path("answers.dat"), std::ios::binary) << AnswerCollection(6);
  ASSERT_TRUE(ReadCollectionFile(Path("answers.dat"), false, 2));
  mondain = 2;
  FileIn(2);
  ASSERT_EQ(NN, 6);
  // The grids are copied out before the command runs, since its callback opens the layout file
  // over the same collection. Index 0 is unused, 1 is the 9x9 grid and 2 to 7 are the 6x6 ones.
  std::vector<std::vector<int>> grids(8);
  for (int m = 1; m <= 7; ++m)
    for (int k = 0; k < coll.monw[m] * coll.monh[m]; ++k) grids[m].push_back(coll.monban[m][k]);

  devstreams::OpenAll();
  headless::QueueAnswer(ui::Answer::Yes);
  // The callback plays the user who picks the layout file after answering yes. CloseAll must come
  // before the outputs are read back, so that everything written has reached the files.
  const int made = OnMakeKillerPuzzles(
      [this] { ASSERT_TRUE(ReadCollectionFile(Path("killerptn0.dat"), false, 2)); });
  devstreams::CloseAll();
  EXPECT_EQ(batchc, 0);
  ASSERT_GT(made, 0);
  EXPECT_LE(made, 6);

  std::set<int> usedGrids;
  int graded = 0;
  for (const char* out : {"sudokeas.dat", "sudokmid.dat"}) {
    if (std::filesystem::file_size(Path(out)) == 0) continue;
    ASSERT_TRUE(ReadCollectionFile(Path(out), false, 2));
    for (int p = 1; p <= coll.moncount; ++p) {
      ++graded;
      const int no = RecordNumber(p);
      // A puzzle's number holds both its sources, layout * 1000 + grid: 37002 is layout 37 with
      // grid 2.
      const int m = no % 1000, layout = no / 1000;
      SCOPED_TRACE(no);
      EXPECT_GE(layout, 1);
      EXPECT_LE(layout, kKillerLayouts);
      ASSERT_GE(m, 2) << "the 9x9 grid never fits a 6x6 layout";
      ASSERT_LE(m, 7);
      EXPECT_TRUE(usedGrids.insert(m).second) << "grid used twice";
      mondain = p;
      FileIn(2);
      ASSERT_EQ(vflags.groupc, 2);
      brute::Spec s = SpecOfBoard();
      // A limit of 2 is enough: a second solution already disproves uniqueness, and counting
      // further would only cost time.
      brute::Result r = brute::Count(s, 2);
      ASSERT_EQ(r.count, 1);
      EXPECT_EQ(r.first, grids[m]);
      for (int g = 1; g <= groupn; ++g) {
        int sum = 0;
        for (int k = groupfirst[g]; k <= grouplast[g]; ++k) sum += grids[m][s.Cell(toshixy[k].x, toshixy[k].y)];
        EXPECT_EQ(grouptotal[g], sum);
      }
    }
  }
  EXPECT_EQ(graded, made);
  // Every graded puzzle was first written before grading.
  ASSERT_TRUE(ReadCollectionFile(Path("sudokmae.dat"), false, 2));
  EXPECT_GE(coll.moncount, made);
}

// Graded puzzles go to output collections that are write-protected: none
// is counted as made, the files stay as they were and the user is told.
TEST_F(Killer, PuzzlesTheOutputsDidNotTakeAreNotCountedAsMade) {
  SetSide(6);
  ASSERT_EQ(WriteKillerLayouts(0), kKillerLayouts);
  std::ofstream(Path("answers.dat"), std::ios::binary) << AnswerCollection(6);
  ASSERT_TRUE(ReadCollectionFile(Path("answers.dat"), false, 2));
  // The files are protected before OpenAll, so the output streams meet them in that state.
  for (const char* out : {"sudokeas.dat", "sudokmid.dat"}) {
    std::ofstream(Path(out), std::ios::binary) << "old\n";
    ASSERT_EQ(::chmod(Path(out).c_str(), 0444), 0);
  }
  devstreams::OpenAll();
  headless::QueueAnswer(ui::Answer::Yes);
  const int made = OnMakeKillerPuzzles(
      [this] { ASSERT_TRUE(ReadCollectionFile(Path("killerptn0.dat"), false, 2)); });
  devstreams::CloseAll();
  EXPECT_EQ(made, 0);
  int told = 0;
  for (const char* out : {"sudokeas.dat", "sudokmid.dat"}) {
    std::ifstream in(Path(out), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "old\n") << out;
    for (const auto& m : headless::Messages()) told += m.text == std::string("can not open the File! File neme=") + out;
  }
  // The grading decides which output a puzzle goes to. All may fall to one file or be spread over
  // both, hence one or two messages.
  EXPECT_GE(told, 1);
  EXPECT_LE(told, 2);
  // What was graded was still written before grading.
  ASSERT_TRUE(ReadCollectionFile(Path("sudokmae.dat"), false, 2));
  EXPECT_GT(coll.moncount, 0);
}

// Three ways to end with 0: no collection is open, the user says no, or the user says yes but the
// callback opens nothing. In the first two the callback must not run at all.
TEST_F(Killer, PuzzleCommandNeedsAnOpenCollectionAndConsent) {
  EXPECT_EQ(OnMakeKillerPuzzles([] { FAIL() << "nothing may be opened"; }), 0);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "解答集(普通問題集)は選択されていません");

  std::ofstream(Path("answers.dat"), std::ios::binary) << AnswerCollection(1);
  ASSERT_TRUE(ReadCollectionFile(Path("answers.dat"), false, 2));
  headless::QueueAnswer(ui::Answer::No);
  EXPECT_EQ(OnMakeKillerPuzzles([] { FAIL() << "nothing may be opened"; }), 0);
  // Cancelled selection of the layouts: nothing is paired.
  headless::QueueAnswer(ui::Answer::Yes);
  EXPECT_EQ(OnMakeKillerPuzzles([] {}), 0);
  EXPECT_EQ(batchc, 0);
}

// An arithmetic board on an accepted layout with a random latin square.
class Arithmetic : public Killer {
 protected:
  // The layout is first made as a killer board; then the flags are switched to arithmetic and
  // groupchk builds the groups again under the new rule. The solution is a latin square without
  // boxes, put into aa2 for MakeArithmeticClues to derive the clues from.
  void Board(int n, unsigned seed) {
    SetSide(n);
    Accepted(0);
    vflags.groupc = 3;
    vflags.shisokuc = 1;
    vflags.noboxc = 0;
    groupchk();
    solution_ = brute::CountShuffled(brute::Standard(n, 0, 0), seed, 1).first;
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) aa2[x][y] = solution_[(y - 1) * n + (x - 1)];
  }
  // Differs from SpecOfBoard in setting distinct for each cage from groupstraight, and in leaving
  // out boxes altogether.
  brute::Spec Spec() const {
    brute::Spec s = brute::Standard(NN, 0, 0);
    for (int g = 1; g <= groupn; ++g) {
      brute::Spec::Cage c;
      for (int k = groupfirst[g]; k <= grouplast[g]; ++k) c.cells.push_back(s.Cell(toshixy[k].x, toshixy[k].y));
      c.total = grouptotal[g];
      c.op = groupop[g].empty() ? '?' : groupop[g][0];
      c.distinct = groupstraight[g] == 1;
      s.cages.push_back(c);
    }
    return s;
  }
  std::vector<int> solution_;
};

TEST_F(Arithmetic, CluesFollowTheirOperatorsAndTheBoardIsUnique) {
  int unique = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    Board(5, seed);
    // Not every board has a unique clue set within the tries.
    if (MakeArithmeticClues(3) != 1) continue;
    ++unique;
    brute::Spec s = Spec();
    for (const brute::Spec::Cage& c : s.cages) {
      std::vector<int> v;
      for (int cell : c.cells) v.push_back(solution_[cell]);
      long sum = 0, product = 1;
      for (int a : v) sum += a, product *= a;
      switch (c.op) {
        case '+': EXPECT_EQ(c.total, sum); break;
        case '*': EXPECT_EQ(c.total, product); break;
        // Only a pair can be a quotient, and the larger value must be a multiple of the smaller: 4
        // and 2 give 2. The two cells are neighbours in a row or column, so they differ and the
        // quotient is at least 2.
        case '/': {
          ASSERT_EQ(v.size(), 2u);
          const int hi = std::max(v[0], v[1]), lo = std::min(v[0], v[1]);
          EXPECT_EQ(hi % lo, 0);
          EXPECT_EQ(c.total, hi / lo);
          EXPECT_GE(c.total, 2);
          break;
        }
        // A difference is left for pairs that do not divide: 5 and 3 give 2. A pair containing 1
        // always divides, so it never appears here.
        case '-': {
          ASSERT_EQ(v.size(), 2u);
          const int hi = std::max(v[0], v[1]), lo = std::min(v[0], v[1]);
          EXPECT_NE(hi % lo, 0) << "a multiple pair is given as a quotient";
          EXPECT_EQ(c.total, hi - lo);
          break;
        }
        default: ADD_FAILURE() << "cage without operator";
      }
    }
    brute::Result r = brute::Count(s, 2);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.first, solution_);
    EXPECT_EQ(kaiumu, 1);
  }
  // Boards without a unique clue set are skipped above; this bound keeps the test from passing
  // with nothing checked.
  EXPECT_GE(unique, 2);
  ASSERT_TRUE(ReadCollectionFile(Path("四則ﾁｪｯｸ.dat"), false, 2));
  EXPECT_GE(coll.moncount, 1);
  EXPECT_EQ(coll.montype[1], kTypeArithmetic);
}

TEST_F(Arithmetic, GivesUpAfterItsTriesWhenNoClueSetIsUnique) {
  // Whole-row cages: every latin square has the same sums and products.
  SetSide(4);
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y) markx[x][y] = marky[x][y] = 0;
  // Only the frame and the lines between rows get walls, so each row becomes one cage. Its sum is
  // always 10 and its product 24, whichever latin square fills the board, so no choice of
  // operators can single one out.
  for (int i = 1; i <= 4; ++i) WallRight(0, i) = WallRight(4, i) = 1;
  for (int x = 1; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y) WallBelow(x, y) = 1;
  vflags.groupc = 3;
  vflags.shisokuc = 1;
  groupchk();
  ASSERT_EQ(groupn, 4);
  const int sq[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) aa2[x][y] = sq[y - 1][x - 1];
  batchc = 1;
  EXPECT_EQ(MakeArithmeticClues(3), 0);
  EXPECT_EQ(batchc, 1) << "the caller's batch switch is kept";
  batchc = 0;
  ASSERT_TRUE(ReadCollectionFile(Path("四則ﾁｪｯｸ.dat"), false, 2));
  EXPECT_EQ(coll.moncount, 100) << "the collection holds the first 100 tries";
  // The operators of the last try stay in the tables. Cages of four cells can take only a sum or a
  // product.
  for (int g = 1; g <= 4; ++g) EXPECT_TRUE(groupop[g] == "+" || groupop[g] == "*");

  // A write-protected log is left as it was, for root too; the run says so
  // once and gives the same result.
  std::string before;
  ASSERT_TRUE(safefile::ReadAll(Path("四則ﾁｪｯｸ.dat"), &before));
  ASSERT_EQ(::chmod(Path("四則ﾁｪｯｸ.dat").c_str(), 0444), 0);
  headless::Install();
  // The square is filled in again so that the second run starts from the same values, whatever the
  // first one left in aa2.
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) aa2[x][y] = sq[y - 1][x - 1];
  batchc = 1;
  EXPECT_EQ(MakeArithmeticClues(3), 0);
  batchc = 0;
  std::string after;
  ASSERT_TRUE(safefile::ReadAll(Path("四則ﾁｪｯｸ.dat"), &after));
  EXPECT_EQ(after, before);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "can not open the File! File neme=四則ﾁｪｯｸ.dat");
  ::chmod(Path("四則ﾁｪｯｸ.dat").c_str(), 0644);
}

}  // namespace
