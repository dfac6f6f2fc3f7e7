/*
 * Checks that a board written as a record or as an own puzzle reads back as the same board. The
 * main path loads a fixture problem into the loader's global tables, formats it, sends the text
 * through the collection reader and loader again, and compares a snapshot from before with one
 * from after. Both loads fill the same globals, so the first snapshot must be taken before the
 * state is reset. Compound boards of plain sub-grids get their values relabelled in a record and
 * are therefore compared one to one. Further tests cover the permutation behind the relabelling,
 * exact record bytes, refused boards and failed writes.
 */
#include "files/writer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "files/loader.h"
#include "files/opencoll.h"
#include "files/reader.h"
#include "files_support.h"
#include "platform/textio.h"
#include "support/board_image.h"
#include "support/full_disk.h"

using namespace filestest;

namespace {

// Everything a record carries, as the loader left it: the loader's tables
// (shared with the fuzz targets) and what only a written record also keeps.
struct BoardImage {
  fixture::BoardImage board;
  int type;
  std::vector<int> scalars;  // palette, completion count, colour mode and count, NB, box counts, stored size
  std::map<std::string, std::vector<int>> grids;
  std::vector<int> lattice;  // each sub-grid's block as read
  int elapsed;
};

// Copies the current global state into a value that outlives ResetAllState and the next load. The
// extents come from NX and NY, so boards of different size give vectors of different length and
// cannot compare equal by accident.
BoardImage Snapshot() {
  BoardImage b;
  b.board = fixture::Snapshot();
  // Compared below as the board shows it.
  b.board.tables.erase("blocklattice");
  b.type = curmontype;
  b.scalars = {paletten, digitfull, karamode, karan, NB, boxnx, boxny};
  // The stored size is compared just for compounds and for lattices, where it differs from the
  // cell count: a stored width of 17 gives 17 / 2 + 1 = 9, which matches NX = 9.
  if (vflags.fukugoc == 1 || recw / 2 + 1 == NX) b.scalars.insert(b.scalars.end(), {recw, rech});
  auto grab = [&](const char* name, const int (&t)[kAxis][kAxis]) {
    std::vector<int>& g = b.grids[name];
    // Takes one column and row beyond the board as well, capped at kAxis so that a board of the
    // largest size does not read past the table.
    for (int y = 1; y <= NY + 1 && y < kAxis; ++y)
      for (int x = 1; x <= NX + 1 && x < kAxis; ++x) g.push_back(t[x][y]);
  };
  grab("aa2", aa2);
  grab("cupsel", cupsel);
  grab("diagid", diagid);
  std::vector<int>& memo = b.grids["MemoMarks"];
  // Memo slots run from 1 to 4 in each cell; the end pointer + 5 is exclusive and slot 0 is left
  // out.
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) memo.insert(memo.end(), MemoMarks[x][y] + 1, MemoMarks[x][y] + 5);
  // A block as read, except where an overlapping sub-grid's given won the cell:
  // a rewritten record carries that given in both blocks.
  const bool marks = vflags.fukugoc == 1 && recw > bksize[1];
  // The scan covers the larger of the block side and the stored size, so marks stored between
  // cells are compared too.
  for (int k = 1; vflags.fukugoc == 1 && k <= bkn; ++k) {
    const int side = std::max({bksize[k], recw, rech});
    for (int r = 1; r <= side; ++r)
      for (int c = 1; c <= side; ++c) {
        // With marks, cells sit at odd positions: c = 5 is board column bkx0 + 2, while without
        // marks it is bkx0 + 4. The cell test must come before the sban lookup below, because for
        // other positions x and y name no cell of this sub-grid.
        const bool cell = marks ? (c % 2 == 1 && r % 2 == 1) : (c <= bksize[k] && r <= bksize[k]);
        const int x = bkx0[k] + (marks ? c / 2 : c - 1), y = bky0[k] + (marks ? r / 2 : r - 1);
        b.lattice.push_back(cell && sban[x][y] > 0 ? sban[x][y] : blocklattice[c][r][k]);
      }
  }
  b.elapsed = viewhooks::Elapsed();
  return b;
}

// The values of a relabelled board map one to one onto the original ones;
// holes and empty cells stay as they were.
void ExpectOneToOne(const std::vector<int>& a, const std::vector<int>& b, const std::string& what) {
  // A fatal failure here leaves just this helper; the caller goes on.
  ASSERT_EQ(a.size(), b.size()) << what;
  std::map<int, int> map, back;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] <= 0 || b[i] <= 0) {
      EXPECT_EQ(a[i], b[i]) << what << " at " << i;
      continue;
    }
    // emplace keeps an existing pair, so the first pairing of a value rules. If 3 became 7 and
    // later 5, map still says 7 and the check fails; if 3 and 4 both became 7, back catches it.
    auto to = map.emplace(a[i], b[i]).first;
    auto from = back.emplace(b[i], a[i]).first;
    EXPECT_EQ(to->second, b[i]) << what << " at " << i;
    EXPECT_EQ(from->second, a[i]) << what << " at " << i;
  }
}

// Starts each test with families.dat read as the open collection, and offers loading by problem
// number plus a scratch folder for what the test writes.
class Writer : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
  }
  // Puts problem p on the board tables. It also demands an empty message list, so a message left
  // over from an earlier step makes it fail. Its assertions return from Load alone, not from the
  // calling test.
  void Load(int p) {
    mondain = p;
    FileIn(2);
    ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
    ASSERT_EQ(boardproblem, p);
  }
  // Writes the loaded board, reads it back as a one-problem collection and loads it.
  std::string RoundTrip(int no) {
    // Uses EXPECT throughout, since the fatal ASSERT forms need a function returning void.
    // Afterwards the open collection is the one-problem file, no longer families.dat.
    std::string rec, err;
    EXPECT_TRUE(FormatProblemRecord(no, &rec, &err)) << err;
    std::string path = scratch.Write("out.dat", rec);
    EXPECT_TRUE(ReadCollectionFile(path, false, 2));
    Load(1);
    return rec;
  }
  Scratch scratch;
};

TEST(Permutation, SmallCasesAndOneCycle) {
  MakeDigitPermutation(2);
  EXPECT_EQ(ShuffledOrder[1], 2);
  EXPECT_EQ(ShuffledOrder[2], 1);
  MakeDigitPermutation(1);
  EXPECT_EQ(ShuffledOrder[1], 1);
  // A marker value: size 0 must leave the table untouched.
  ShuffledOrder[1] = 77;
  MakeDigitPermutation(0);
  EXPECT_EQ(ShuffledOrder[1], 77);
  for (int seed = 1; seed <= 50; ++seed) {
    std::srand(seed);
    // Sizes run from 9 to 25, as seed % 17 lies between 0 and 16.
    const int n = 9 + seed % 17;
    MakeDigitPermutation(n);
    std::vector<int> seen(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
      ASSERT_GE(ShuffledOrder[i], 1);
      ASSERT_LE(ShuffledOrder[i], n);
      EXPECT_NE(ShuffledOrder[i], i) << "fixed point, seed " << seed;
      seen[ShuffledOrder[i]]++;
    }
    for (int v = 1; v <= n; ++v) EXPECT_EQ(seen[v], 1);
    // A single cycle: following the arrangement from 1 visits every position.
    int at = 1, steps = 0;
    // The step limit ends the walk even if it never returns to 1. A short cycle such as 1, 3, 1
    // stops after 2 steps and fails the count below.
    do at = ShuffledOrder[at], ++steps;
    while (at != 1 && steps <= n);
    EXPECT_EQ(steps, n) << "seed " << seed;
  }
}

TEST(Permutation, DrawsExactlyNMinusOneValues) {
  std::srand(4242);
  MakeDigitPermutation(25);
  // If the permutation of 25 took 24 draws, this is draw 25 of the seed, the same one reached
  // below by discarding 24. One draw more or less would shift everything later that depends on the
  // seed.
  int next = std::rand();
  std::srand(4242);
  for (int i = 0; i < 24; ++i) std::rand();
  EXPECT_EQ(std::rand(), next);
}

TEST_F(Writer, PlainBoardBytes) {
  Load(1);
  std::string rec, err;
  // The number in the header is the argument, 7, not the problem's place in the collection, 1.
  ASSERT_TRUE(FormatProblemRecord(7, &rec, &err));
  std::string expected =
      "sudoku 007\n9 9\n"
      " 5  3  0  0  7  0  0  0  0\n"
      " 6  0  0  1  9  5  0  0  0\n"
      " 0  9  8  0  0  0  0  6  0\n"
      " 8  0  0  0  6  0  0  0  3\n"
      " 4  0  0  8  0  3  0  0  1\n"
      " 7  0  0  0  2  0  0  0  6\n"
      " 0  6  0  0  0  0  2  8  0\n"
      " 0  0  0  4  1  9  0  0  5\n"
      " 0  0  0  0  8  0  0  7  9\n";
  EXPECT_EQ(rec, expected);
}

TEST_F(Writer, ArithmeticAndLatticeBytes) {
  Load(6);
  std::string rec, err;
  ASSERT_TRUE(FormatProblemRecord(6, &rec, &err));
  std::istringstream in(rec);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "sudokuK 006");
  std::getline(in, line);
  EXPECT_EQ(line, "6 6");
  std::getline(in, line);
  EXPECT_EQ(line, "1- 0 12* 0 11+ 0");
  Load(12);
  ASSERT_TRUE(FormatProblemRecord(12, &rec, &err));
  EXPECT_EQ(rec.substr(0, 18), "sudokuj 012\n17 17\n");
  // The offset 18 is the 12 bytes of the first line plus the 6 of the second. Each of the 17
  // values takes two columns and a separator, 51 bytes in all. The givens 4 and 9 stand at odd
  // positions, 5 and 13; the 10s stand at even ones, between cells.
  EXPECT_EQ(rec.substr(18, 51), " 0  0  0 10  4  0  0 10  0 10  0 10  9  0  0 10  0\n");
}

// With relabelled set, givens, entries and blocks need to match just one to one, while the other
// grids must still be equal. Entries and blocks are each checked with maps of their own, so this
// does not tie their two relabellings together.
void ExpectSameBoard(const BoardImage& before, const BoardImage& after, bool relabelled) {
  fixture::BoardImage board = before.board;
  board.relabelled = relabelled;
  EXPECT_EQ(fixture::Difference(board, after.board), "");
  EXPECT_EQ(before.type, after.type);
  EXPECT_EQ(before.scalars, after.scalars);
  EXPECT_EQ(before.elapsed, after.elapsed);
  for (const auto& [name, grid] : before.grids) {
    if (relabelled && name == "aa2") ExpectOneToOne(grid, after.grids.at(name), name);
    else EXPECT_EQ(grid, after.grids.at(name)) << name;
  }
  if (relabelled) ExpectOneToOne(before.lattice, after.lattice, "blocklattice");
  else EXPECT_EQ(before.lattice, after.lattice);
}

// Compound boards of plain sub-grids are written with their values relabelled.
bool IsRelabelled(int type) {
  return type == kTypeCompound9 || type == kTypeCompound12 || type == kTypeCompound6 || type == kTypeCompound96 ||
         type == kTypeCompound9b || type == kTypeCompound16;
}

struct FixtureFile {
  const char* name;
  int problems;
};
// The counts are asserted against the files when they are read, so adding a problem to a fixture
// means raising its number here.
constexpr FixtureFile kFixtures[] = {{"families.dat", 24}, {"compounds.dat", 9}, {"shapes.dat", 4}};

// Runs body(p) with problem p of a fixture file loaded, for every problem of every file.
template <typename Body>
void EachFixtureProblem(Body body) {
  for (const FixtureFile& file : kFixtures) {
    for (int p = 1; p <= file.problems; ++p) {
      SCOPED_TRACE(std::string(file.name) + " problem " + std::to_string(p));
      // Every problem starts from a clean state, so nothing from the board before it can hide a
      // value that the loader fails to set.
      ResetAllState();
      ASSERT_TRUE(ReadCollectionFile(Data(file.name), false, 2));
      ASSERT_EQ(coll.moncount, file.problems);
      mondain = p;
      FileIn(2);
      ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
      ASSERT_EQ(boardproblem, p);
      body(p);
      // A failed ASSERT inside body returns from the lambda only; this check is what stops the
      // remaining problems.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Every record family reads back as the same board, under its own letter.
TEST_F(Writer, RecordsReadBackAsTheSameBoard) {
  EachFixtureProblem([&](int p) {
    // Type and snapshot are taken now because the reset below clears the way for the rewritten
    // collection.
    const int type = coll.montype[p];
    BoardImage before = Snapshot();
    std::string rec, err;
    ASSERT_TRUE(FormatProblemRecord(p, &rec, &err)) << err;
    ResetAllState();
    ASSERT_TRUE(ReadCollectionFile(scratch.Write("out.dat", rec), false, 2));
    ASSERT_EQ(coll.moncount, 1);
    EXPECT_EQ(coll.montype[1], type);
    Load(1);
    ExpectSameBoard(before, Snapshot(), IsRelabelled(type));
  });
}

// A compound board's givens are relabelled consistently: the same cells are
// given, and the values map one to one.
TEST_F(Writer, CompoundRecordIsRelabelledConsistently) {
  Load(20);
  BoardImage before = Snapshot();
  // A fixed seed keeps the relabelling the same from run to run, which the check for a changed
  // value relies on.
  std::srand(99);
  RoundTrip(20);
  BoardImage after = Snapshot();
  const auto& a = before.board.givens;
  const auto& b = after.board.givens;
  ASSERT_EQ(a.size(), b.size());
  std::map<int, int> map, back;
  bool changed = false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] <= 0) {
      EXPECT_EQ(a[i], b[i]);
      continue;
    }
    ASSERT_GT(b[i], 0);
    // count comes first because operator[] would insert a 0 for a value not met yet.
    if (map.count(a[i])) {
      EXPECT_EQ(map[a[i]], b[i]);
    }
    if (back.count(b[i])) {
      EXPECT_EQ(back[b[i]], a[i]);
    }
    map[a[i]] = b[i], back[b[i]] = a[i];
    changed |= a[i] != b[i];
  }
  // Copying the givens unchanged would satisfy every check in the loop; this one demands a real
  // relabelling.
  EXPECT_TRUE(changed);
  EXPECT_EQ(before.board.tables.at("subgrids"), after.board.tables.at("subgrids"));
}

// Mixed 9x9 and 6x6 sub-grids: a relabelled value must stay within the range
// of every sub-grid that holds its cell.
TEST_F(Writer, RelabellingKeepsSmallSubGridsInTheirRange) {
  Load(22);
  ASSERT_EQ(bksize[2], 6);
  for (int seed = 1; seed <= 30; ++seed) {
    std::srand(seed);
    MakeDigitPermutation(NN);
    int map[kValues];
    RelabelMap(map, NN);
    std::vector<int> seen(NN + 1, 0);
    for (int v = 1; v <= NN; ++v) {
      seen[map[v]]++;
      // Values 1 to 6 must stay among themselves: 4 may become 6 but not 8, which a 6x6 sub-grid
      // could not hold.
      if (v <= 6) {
        EXPECT_LE(map[v], 6) << "seed " << seed;
      } else {
        EXPECT_GT(map[v], 6) << "seed " << seed;
      }
    }
    for (int v = 1; v <= NN; ++v) EXPECT_EQ(seen[v], 1);
  }
}

TEST_F(Writer, VarietyRecordNeedsAKindForEverySubGrid) {
  Load(21);
  coll.montitle[0] = "g";  // two sub-grids, one letter
  std::string rec, err;
  EXPECT_FALSE(FormatProblemRecord(21, &rec, &err));
  EXPECT_FALSE(err.empty());
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(WriteProblemRecord(f, 21), 0);
  // The position is still 0, so the kinds were checked before anything was written.
  EXPECT_EQ(std::ftell(f), 0L);  // no half record
  std::fclose(f);
}

TEST_F(Writer, GivenOutsideTheRangeWritesNothing) {
  Load(1);
  sban[4][4] = 12;
  std::string rec, err;
  EXPECT_FALSE(FormatProblemRecord(1, &rec, &err));
  EXPECT_EQ(err, "random error");
}

TEST_F(Writer, WriteProblemRecordAppendsAndReportsAFailedWrite) {
  Load(1);
  std::string path = scratch.Path("coll.dat");
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(WriteProblemRecord(f, 1), 1);
  Load(5);
  EXPECT_EQ(WriteProblemRecord(f, 2), 1);
  std::fclose(f);
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  EXPECT_EQ(coll.moncount, 2);
  EXPECT_EQ(coll.montype[2], kTypeKiller);

  // On Linux this device opens normally but fails writes for lack of space; where it does not
  // exist the check is skipped.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full) {
    size_t before = headless::Messages().size();
    EXPECT_EQ(WriteProblemRecord(full, 1), 0);
    EXPECT_GT(headless::Messages().size(), before);
    std::fclose(full);
  }
}

// Records are appended until the disk is full: the one that does not fit
// (cut part way by the disk) is taken out again, so every earlier record
// still opens, and the failure is reported.
TEST_F(Writer, RecordCutByAFullDiskIsTakenOutAgain) {
  for (auto kind : {fixture::FullDisk::Kind::kTmpfs, fixture::FullDisk::Kind::kSizeLimit}) {
    SCOPED_TRACE(fixture::KindName(kind));
    fixture::FullDisk disk(kind, "records");
    if (!disk.ready()) continue;
    ASSERT_TRUE(ReadCollectionFile(Data("families.dat"), false, 2));
    const std::string path = disk.Path("blocks.dat");
    std::FILE* f = std::fopen(path.c_str(), "a");
    ASSERT_NE(f, nullptr);
    Load(1);
    ASSERT_EQ(WriteProblemRecord(f, 1), 1);
    disk.Fill(1000);
    std::string before;
    int written = 1;
    headless::Install();
    // before is read again ahead of each attempt, so after the break it holds the file as it was
    // before the failed record. The break also skips the increment, leaving written equal to the
    // number of whole records.
    for (; written < 100; ++written) {
      ASSERT_TRUE(safefile::ReadAll(path, &before));
      if (WriteProblemRecord(f, written + 1) != 1) break;
    }
    ASSERT_LT(written, 100) << "the disk never filled";
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"write error"});
    // Closed before the comparison, so bytes still held in the stream's buffer would show up in
    // the file.
    std::fclose(f);
    std::string after;
    ASSERT_TRUE(safefile::ReadAll(path, &after));
    EXPECT_EQ(after, before);
    headless::Install();
    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    EXPECT_EQ(coll.moncount, written);
  }
}

TEST_F(Writer, OwnPuzzleWithProgressResumes) {
  Load(5);  // killer
  aa2[2][1] = 4;
  MemoMarks[3][1][1] = 7;
  MemoMarks[3][1][4] = 2;
  std::string text, err;
  ASSERT_TRUE(FormatOwnPuzzle(true, 321, &text, &err)) << err;
  EXPECT_EQ(text.substr(0, 15), "sudokuk 005\n9 9");
  std::string path = scratch.Write("own.dat", text);
  ResetAllState();
  ASSERT_TRUE(ReadCollectionFile(path, false, 3));
  // Starts at -1 so that a time never restored can be told from a restored one. The hooks go in
  // before FileIn, which hands over the saved time.
  int shown = -1;
  viewhooks::Hooks h;
  h.setElapsed = [&](int s) { shown = s; };
  h.elapsed = [&] { return shown; };
  viewhooks::Install(h);
  mondain = 1;
  FileIn(3);
  EXPECT_EQ(vflags.groupc, 2);
  EXPECT_EQ(cageclue[1][1], 12);
  EXPECT_EQ(shown, 321);
  EXPECT_EQ(aa2[2][1], 4);
  EXPECT_EQ(MemoMarks[3][1][1], 7);
  EXPECT_EQ(MemoMarks[3][1][4], 2);
}

TEST_F(Writer, OwnPuzzleWithoutProgressHasNoTail) {
  Load(1);
  // An entry in an empty cell, which the text without progress must drop.
  aa2[3][1] = 4;
  std::string text, err;
  ASSERT_TRUE(FormatOwnPuzzle(false, 50, &text, &err));
  EXPECT_EQ(text.substr(0, 12), "sudoku\n 9 9\n");
  std::string path = scratch.Write("own.dat", text);
  ResetAllState();
  ASSERT_TRUE(ReadCollectionFile(path, false, 3));
  mondain = 1;
  FileIn(3);
  EXPECT_EQ(sban[1][1], 5);
  EXPECT_EQ(aa2[3][1], 0);
}

// Own puzzles of every kind read back as the same board, progress included.
TEST_F(Writer, OwnPuzzlesReadBackAsTheSameBoard) {
  EachFixtureProblem([&](int p) {
    const int type = coll.montype[p];
    // Some play: values and memo marks in the first, a middle and the last empty cell.
    std::vector<std::pair<int, int>> empty;
    for (int y = 1; y <= NY; ++y)
      for (int x = 1; x <= NX; ++x)
        if (sban[x][y] == 0) empty.emplace_back(x, y);
    ASSERT_FALSE(empty.empty());
    int n = 0;
    // With a palette of 9 the three cells get entries 1, 2, 3 and the memo values 9, 8, 7 in slots
    // 1, 2, 3.
    for (size_t i : {size_t{0}, empty.size() / 2, empty.size() - 1}) {
      auto [x, y] = empty[i];
      aa2[x][y] = 1 + n % paletten;
      MemoMarks[x][y][1 + n % 4] = paletten - n % paletten;
      ++n;
    }
    // Set before the snapshot, so that both snapshots are expected to hold 42.
    viewhooks::SetElapsed(42);
    BoardImage before = Snapshot();
    std::string text, err;
    ASSERT_TRUE(FormatOwnPuzzle(true, 42, &text, &err)) << err;
    ResetAllState();
    ASSERT_TRUE(ReadCollectionFile(scratch.Write("own.dat", text), false, 3))
        << (headless::Messages().empty() ? "" : headless::Messages()[0].text);
    EXPECT_EQ(coll.montype[1], type);
    mondain = 1;
    FileIn(3);
    ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
    EXPECT_EQ(coll.recelapsed[1], 42);
    // Unlike records, own puzzles keep their values even for compound boards, so the comparison is
    // exact for every kind.
    ExpectSameBoard(before, Snapshot(), false);
  });
}

// A samurai board's own puzzle is sized by its kind, not by what NN holds.
TEST_F(Writer, OwnPuzzleOfSamuraiTakesItsSizeFromTheKind) {
  Load(18);
  NN = 9;  // as a check or the palette may leave it
  std::string text, err;
  ASSERT_TRUE(FormatOwnPuzzle(false, 0, &text, &err));
  // The size line says 21 although NN was just set to 9.
  EXPECT_EQ(text.substr(0, 18), "sudokus 018\n21 21\n");
  std::string path = scratch.Write("own.dat", text);
  ResetAllState();
  ASSERT_TRUE(ReadCollectionFile(path, false, 3));
  mondain = 1;
  FileIn(3);
  EXPECT_EQ(vflags.samuraic, 1);
  EXPECT_EQ(sban[11][11], 7);
}

// A board that no record holds is refused by both writers, with a message and
// without a byte of the record.
TEST_F(Writer, BoardsNoRecordHoldsAreRefused) {
  // One board that loads properly and the change that then makes it unwritable. The change edits
  // the global tables directly, so it must run after Load; the reset at the top of each pass
  // undoes it.
  struct Case {
    const char* what;
    const char* file;
    int problem;
    std::function<void()> change;
    const char* message;
  };
  const Case cases[] = {
      {.what = "6x6 sub-grids before 9x9 ones",
       .file = "families.dat",
       .problem = 22,
       .change = [] { std::swap(bksize[1], bksize[2]); },
       .message = kMsgShapeNotWritable},
      {.what = "a sub-grid of side 7",
       .file = "families.dat",
       .problem = 20,
       .change = [] { bksize[2] = 7; },
       .message = kMsgShapeNotWritable},
      {.what = "sum marks on a compound",
       .file = "families.dat",
       .problem = 23,
       .change = [] { vflags.renzokuc = 0, vflags.wac = 1; },
       .message = kMsgShapeNotWritable},
      {.what = "a lattice wider than a record",
       .file = "shapes.dat",
       .problem = 2,
       .change = [] { NX = 40; },
       .message = kMsgShapeNotWritable},
      {.what = "a given above the shorter side",
       .file = "shapes.dat",
       .problem = 1,
       .change = [] { sban[2][2] = 8; },
       .message = kMsgGivenRange},
      {.what = "kind letters that make the header longer than a line read whole",
       .file = "families.dat",
       .problem = 21,
       .change = [] { coll.montitle[0] += std::string(110, 'p'); },
       .message = kMsgLettersTooLong},
      {.what = "a given above a 6x6 sub-grid's range",
       .file = "compounds.dat",
       .problem = 1,
       .change = [] { sban[bkx0[2] + 5][bky0[2] + 5] = 7; },
       .message = kMsgGivenRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllState();
    ASSERT_TRUE(ReadCollectionFile(Data(c.file), false, 2));
    Load(c.problem);
    c.change();
    std::string text, err;
    EXPECT_FALSE(FormatOwnPuzzle(true, 5, &text, &err));
    EXPECT_EQ(err, c.message);
    // Cleared so that the second check cannot pass on the text left by the first writer.
    err.clear();
    EXPECT_FALSE(FormatProblemRecord(1, &text, &err));
    EXPECT_EQ(err, c.message);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(WriteProblemRecord(f, 1), 0);
    EXPECT_EQ(std::ftell(f), 0L);
    std::fclose(f);
    ASSERT_FALSE(headless::Messages().empty());
    EXPECT_EQ(headless::Messages().back().text, c.message);
  }
}

}  // namespace
