#include "generator/blocks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/blocks_commands.h"
#include "engine/cages.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/opencoll.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "files/view_hooks.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"

namespace {

namespace fs = std::filesystem;

using Grid = std::vector<std::vector<int>>;  // [x][y], 1-based

Grid Take(const int (&t)[kAxis][kAxis], int n) {
  Grid g(n + 1, std::vector<int>(n + 1, 0));
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) g[x][y] = t[x][y];
  return g;
}

// Every fault of a layout, checked without the program's own helpers:
// values 1..n, n cells per block, each block one piece (4-neighbour fill),
// and under a symmetry class the image of each block a whole block.
std::string LayoutFaults(const Grid& g, int n, int type) {
  std::ostringstream out;
  std::vector<int> count(n + 1, 0);
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      if (g[x][y] < 1 || g[x][y] > n) {
        out << "cell " << x << "," << y << " holds " << g[x][y] << "; ";
        continue;
      }
      ++count[g[x][y]];
    }
  for (int b = 1; b <= n; ++b)
    if (count[b] != n) out << "block " << b << " has " << count[b] << " cells; ";
  for (int b = 1; b <= n; ++b) {
    int sx = 0, sy = 0;
    for (int x = 1; x <= n && !sx; ++x)
      for (int y = 1; y <= n && !sx; ++y)
        if (g[x][y] == b) sx = x, sy = y;
    if (!sx) continue;
    std::set<std::pair<int, int>> seen{{sx, sy}};
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& e : d) {
        int ax = x + e[0], ay = y + e[1];
        if (ax < 1 || ay < 1 || ax > n || ay > n || g[ax][ay] != b || seen.count({ax, ay})) continue;
        seen.insert({ax, ay});
        todo.push_back({ax, ay});
      }
    }
    if (static_cast<int>(seen.size()) != count[b]) out << "block " << b << " is in pieces; ";
  }
  if (type != kBlockSymNone) {
    std::vector<int> image(n + 1, 0);
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        int mx = n + 1 - x, my = type == kBlockSymPoint ? n + 1 - y : y;
        int b = g[x][y], m = g[mx][my];
        if (b < 1 || b > n) continue;
        if (image[b] == 0) image[b] = m;
        if (image[b] != m) {
          out << "block " << b << " is not symmetric; ";
          break;
        }
      }
  }
  return out.str();
}

// Two grids split the board into the same blocks, whatever their numbers.
bool SamePartition(const Grid& a, const Grid& b, int n) {
  for (int x1 = 1; x1 <= n; ++x1)
    for (int y1 = 1; y1 <= n; ++y1)
      for (int x2 = 1; x2 <= n; ++x2)
        for (int y2 = 1; y2 <= n; ++y2)
          if ((a[x1][y1] == a[x2][y2]) != (b[x1][y1] == b[x2][y2])) return false;
  return true;
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Blocks : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    ResetBoard();
    ResetDocumentGrid();
    ResetCollection();
    ResetPlayState();
    ResetBlocks();
    viewhooks::Reset();
    dir = fs::temp_directory_path() /
          ("vorlan_blocks_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

struct Case {
  int type, n;
};

// Every layout written, read back as a collection and loaded: a symmetric
// partition into n connected blocks of n cells, walls between the blocks
// only, and the group builder finds the same blocks.
TEST_F(Blocks, EveryWrittenLayoutIsASoundSymmetricPartition) {
  const Case cases[] = {{0, 4}, {1, 4}, {2, 4}, {0, 5}, {1, 5}, {2, 5}, {1, 6}, {2, 6},
                        {0, 7}, {1, 7}, {2, 7}, {1, 8}, {2, 8}, {0, 9}, {1, 9}, {2, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " side " + std::to_string(c.n));
    ResetBoard();
    NN = c.n;
    std::srand(1000 + c.n * 3 + c.type);
    const std::string path = Path("layouts_" + std::to_string(c.type) + "_" + std::to_string(c.n) + ".dat");
    const int want = 4;
    BlockRunResult r = MakeBlockLayouts(c.type, want, 20000, path);
    ASSERT_EQ(r.made, want);
    EXPECT_FALSE(r.stopped);
    EXPECT_LE(r.attempts, 20000);

    // The board holds the last layout, with its groups built.
    EXPECT_EQ(vflags.groupc, 1);
    EXPECT_EQ(NX, c.n);
    EXPECT_EQ(NY, c.n);
    Grid last = Take(sban, c.n);
    EXPECT_EQ(LayoutFaults(last, c.n, c.type), "");
    EXPECT_EQ(Take(aa2, c.n), last);
    EXPECT_EQ(groupn, c.n);
    EXPECT_TRUE(SamePartition(Take(groupof, c.n), last, c.n));

    // Headers numbered by the count of the run.
    const std::string text = ReadAll(path);
    for (int i = 1; i <= want; ++i) {
      char h[32];
      std::snprintf(h, sizeof h, "sudokum %03d\n", i);
      EXPECT_NE(text.find(h), std::string::npos) << h;
    }

    ASSERT_TRUE(ReadCollectionFile(path, false, 2));
    ASSERT_EQ(coll.moncount, want);
    for (int p = 1; p <= want; ++p) {
      SCOPED_TRACE("layout " + std::to_string(p));
      mondain = p;
      FileIn(2);
      ASSERT_TRUE(headless::Messages().empty()) << headless::Messages()[0].text;
      ASSERT_EQ(NN, c.n);
      ASSERT_EQ(vflags.groupc, 1);
      Grid g = Take(sban, c.n);
      EXPECT_EQ(LayoutFaults(g, c.n, c.type), "");
      for (int x = 1; x <= c.n; ++x)
        for (int y = 1; y <= c.n; ++y) {
          if (x < c.n) {
            EXPECT_EQ(WallRight(x, y), g[x][y] != g[x + 1][y] ? 1 : 0) << x << "," << y;
          }
          if (y < c.n) {
            EXPECT_EQ(WallBelow(x, y), g[x][y] != g[x][y + 1] ? 1 : 0) << x << "," << y;
          }
        }
      EXPECT_EQ(groupn, c.n);
      EXPECT_TRUE(SamePartition(Take(groupof, c.n), g, c.n));
      if (p == want) {
        EXPECT_EQ(g, last);
      }

      // Seeds and block numbering of each class.
      const int n = c.n;
      if (c.type == kBlockSymMirror && n % 2 == 1) {
        EXPECT_EQ(g[n / 2 + 1][1], 1);
      } else {
        EXPECT_EQ(g[1][1], 1);
      }
      if (c.type == kBlockSymPoint) {
        EXPECT_EQ(g[n][n], n);
      }
      if (c.type == kBlockSymPoint || (c.type == kBlockSymMirror && n % 2 == 0)) {
        for (int x = 1; x <= n; ++x)
          for (int y = 1; y <= n; ++y) {
            int mx = n + 1 - x, my = c.type == kBlockSymPoint ? n + 1 - y : y;
            ASSERT_EQ(g[mx][my], n + 1 - g[x][y]) << x << "," << y;
          }
      }
    }
  }
}

// Layouts are different from one another: the walk is random.
TEST_F(Blocks, LayoutsOfOneRunDiffer) {
  NN = 6;
  std::srand(7);
  const std::string path = Path("six.dat");
  ASSERT_EQ(MakeBlockLayouts(kBlockSymPoint, 6, 5000, path).made, 6);
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  std::set<Grid> seen;
  for (int p = 1; p <= 6; ++p) {
    mondain = p;
    FileIn(2);
    seen.insert(Take(sban, 6));
  }
  EXPECT_GT(seen.size(), 1u);
}

// A run that makes nothing writes nothing and leaves the board as it was,
// its group table included.
TEST_F(Blocks, RunWithoutALayoutWritesNothing) {
  NN = NX = NY = 9;
  vflags.groupc = 2;
  sban[3][4] = 7;
  cageclue[2][2] = 15;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) groupof[x][y] = (x + y) % 5 + 1;
  Grid before = Take(groupof, 9);
  const std::string path = Path("none.dat");

  BlockRunResult r = MakeBlockLayouts(kBlockSymNone, 100, 0, path);
  EXPECT_EQ(r.made, 0);
  EXPECT_EQ(r.attempts, 0);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Take(groupof, 9), before);
  EXPECT_EQ(vflags.groupc, 2);
  EXPECT_EQ(sban[3][4], 7);
  EXPECT_EQ(cageclue[2][2], 15);

  // A one-cell side has no level left to walk: every attempt fails and the
  // run ends at its limit.
  NN = NX = NY = 1;
  r = MakeBlockLayouts(kBlockSymNone, 100, 50, path);
  EXPECT_EQ(r.made, 0);
  EXPECT_EQ(r.attempts, 50);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(vflags.groupc, 2);
  EXPECT_EQ(Take(groupof, 9), before);

  // Sides the tables cannot hold are refused without an attempt.
  NN = kBlockMaxSide + 1;
  r = MakeBlockLayouts(kBlockSymMirror, 1, 10, path);
  EXPECT_EQ(r.attempts, 0);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(headless::Messages().empty());
}

// An output that cannot be opened ends the run with the message; the board
// still shows the layout made.
TEST_F(Blocks, UnopenableOutputEndsTheRun) {
  NN = 5;
  std::srand(3);
  const std::string path = Path("missing/sub.dat");
  BlockRunResult r = MakeBlockLayouts(kBlockSymPoint, 10, 5000, path);
  EXPECT_EQ(r.made, 0);
  EXPECT_TRUE(r.stopped);
  ASSERT_EQ(headless::Messages().size(), 1u);
  EXPECT_EQ(headless::Messages()[0].text, "can not open the File! File neme=" + path);
  EXPECT_EQ(LayoutFaults(Take(sban, 5), 5, kBlockSymPoint), "");
  EXPECT_EQ(vflags.groupc, 1);
  EXPECT_EQ(groupn, 5);
}

// A run appends: a second run adds its records after the first run's.
TEST_F(Blocks, RunsAppendToTheLayoutFile) {
  NN = 4;
  std::srand(11);
  const std::string path = Path("append.dat");
  ASSERT_EQ(MakeBlockLayouts(kBlockSymMirror, 3, 5000, path).made, 3);
  ASSERT_EQ(MakeBlockLayouts(kBlockSymMirror, 2, 5000, path).made, 2);
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  EXPECT_EQ(coll.moncount, 5);
}

// A layout replaces the loaded problem on the board: the problem's progress
// is not saved from it.
TEST_F(Blocks, LayoutIsNotSavedAsTheLoadedProblem) {
  NN = 4;
  std::srand(13);
  const std::string path = Path("coll.dat");
  ASSERT_EQ(MakeBlockLayouts(kBlockSymNone, 2, 5000, path).made, 2);
  ASSERT_TRUE(ReadCollectionFile(path, false, 2));
  mondain = 1;
  FileIn(2);
  ASSERT_EQ(boardproblem, 1);
  ASSERT_TRUE(SaveRec(0, 5));  // the loaded problem itself may be saved
  const std::string rec = ReadAll(path + ".rec");
  ASSERT_FALSE(rec.empty());

  ASSERT_EQ(MakeBlockLayouts(kBlockSymMirror, 1, 5000, Path("other.dat")).made, 1);
  EXPECT_EQ(boardproblem, 0);
  EXPECT_FALSE(SaveRec(0, 9));
  EXPECT_EQ(ReadAll(path + ".rec"), rec);
}

// The free cells reachable from the last free cell, rows outer.
TEST_F(Blocks, Link02CountsThePieceOfTheLastFreeCell) {
  NN = 4;
  // 0 free; a wall of block 1 down column 2 splits the free cells.
  const int rows[4][4] = {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 2, 0}};
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) groupof[x][y] = rows[y - 1][x - 1];
  EXPECT_EQ(link02(), 7);  // from (4,4): columns 3 and 4 less one cell
  for (int y = 1; y <= 4; ++y) groupof[4][y] = 3;
  EXPECT_EQ(link02(), 4);  // from (1,4): column 1
  for (int y = 1; y <= 4; ++y) groupof[1][y] = 5;
  EXPECT_EQ(link02(), 3);  // from (3,3): column 3 above block 2
  groupof[3][1] = groupof[3][2] = groupof[3][3] = 4;
  EXPECT_EQ(link02(), 0);  // nothing free
}

// The soundness test of the maker rejects each kind of fault.
TEST_F(Blocks, SoundnessTestRejectsBrokenLayouts) {
  NN = 4;
  // Rows: symmetric under both classes (row b under point symmetry is 5-b).
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) groupof[x][y] = y;
  EXPECT_TRUE(BlockLayoutIsSound(kBlockSymNone));
  EXPECT_TRUE(BlockLayoutIsSound(kBlockSymMirror));
  EXPECT_TRUE(BlockLayoutIsSound(kBlockSymPoint));
  // These L shapes are not mirror symmetric.
  const int lshape[4][4] = {{1, 1, 1, 2}, {1, 3, 2, 2}, {3, 3, 4, 2}, {3, 4, 4, 4}};
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) groupof[x][y] = lshape[y - 1][x - 1];
  EXPECT_EQ(LayoutFaults(Take(groupof, 4), 4, kBlockSymNone), "");
  EXPECT_TRUE(BlockLayoutIsSound(kBlockSymNone));
  EXPECT_FALSE(BlockLayoutIsSound(kBlockSymMirror));
  EXPECT_NE(LayoutFaults(Take(groupof, 4), 4, kBlockSymMirror), "");
  // A block in two pieces.
  const int split[4][4] = {{1, 1, 2, 1}, {2, 2, 2, 1}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) groupof[x][y] = split[y - 1][x - 1];
  EXPECT_FALSE(BlockLayoutIsSound(kBlockSymNone));
  EXPECT_NE(LayoutFaults(Take(groupof, 4), 4, kBlockSymNone), "");
  // A free cell.
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) groupof[x][y] = y;
  groupof[2][2] = 0;
  EXPECT_FALSE(BlockLayoutIsSound(kBlockSymNone));
}

TEST_F(Blocks, FileNamesAndLimits) {
  EXPECT_EQ(BlockLayoutFileName(kBlockSymNone, 9), "MyBlockPtrnﾗﾝﾀﾞﾑ_9x9.dat");
  EXPECT_EQ(BlockLayoutFileName(kBlockSymMirror, 6), "MyBlockPtrn左右対称_6x6.dat");
  EXPECT_EQ(BlockLayoutFileName(kBlockSymPoint, 12), "MyBlockPtrn斜め対称_12x12.dat");
  EXPECT_EQ(BlockAttemptLimit(kBlockSymMirror, 9), 1000000);
  EXPECT_EQ(BlockAttemptLimit(kBlockSymMirror, 8), 100000);
  EXPECT_EQ(BlockAttemptLimit(kBlockSymNone, 9), 100000);
  EXPECT_EQ(BlockAttemptLimit(kBlockSymPoint, 9), 100000);
}

// The command: the symmetry from the question, 100 layouts into the file of
// the current directory, the count reported.
TEST_F(Blocks, CommandAsksMakesAndReports) {
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  struct Back {
    fs::path p;
    ~Back() { fs::current_path(p); }
  } back{old};

  struct Answer {
    ui::Answer a;
    const char* file;
    int type;
  };
  const Answer answers[] = {{ui::Answer::Yes, "MyBlockPtrn斜め対称_4x4.dat", kBlockSymPoint},
                            {ui::Answer::No, "MyBlockPtrn左右対称_4x4.dat", kBlockSymMirror},
                            {ui::Answer::Cancel, "MyBlockPtrnﾗﾝﾀﾞﾑ_4x4.dat", kBlockSymNone}};
  int closed = 0;
  viewhooks::Hooks hooks;
  hooks.closeAnswerWindow = [&] { ++closed; };
  viewhooks::Install(hooks);
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.file);
    headless::Install();
    viewhooks::Install(hooks);
    ResetBoard();
    NN = 4;
    std::srand(21);
    headless::QueueAnswer(a.a);
    closed = 0;
    // The menu command reaches the maker through the view's table.
    CommandTable table;
    RegisterBlockCommands(table);
    ASSERT_TRUE(table.Dispatch(32888));
    EXPECT_EQ(closed, 1);
    const auto& m = headless::Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "対称形は？YESなら斜め対称　NOなら左右対称　　CANCELならNO対称");
    EXPECT_EQ(m[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(m[1].text, "終了　完成回数= 100 )");
    EXPECT_EQ(m[1].buttons, ui::Buttons::Ok);
    ASSERT_TRUE(fs::exists(dir / a.file));
    ASSERT_TRUE(ReadCollectionFile((dir / a.file).string(), false, 2));
    EXPECT_EQ(coll.moncount, 100);
    for (int p : {1, 50, 100}) {
      mondain = p;
      FileIn(2);
      EXPECT_EQ(LayoutFaults(Take(sban, 4), 4, a.type), "") << p;
    }
  }
}

// The walk's trace lines go to the debug log.
TEST_F(Blocks, WalkWritesItsTraceLines) {
  const std::string log = Path("debug_blocks.txt");
  ASSERT_TRUE(trace::Open(trace::Debug, log));
  NN = 5;
  std::srand(5);
  for (int i = 0; i < 20; ++i) BlockLayoutAttempt(kBlockSymMirror);
  trace::Close(trace::Debug);
  const std::string text = ReadAll(log);
  EXPECT_NE(text.find("saikiblockpatern fukasa=2 (aag[i][j]=k i="), std::string::npos);
  EXPECT_NE(text.find("                     fukasa=2 (aag[i][j]=k i=3  j=2 k=1) sumin=1 nd=2 koaari=1)\n"),
            std::string::npos);
}

}  // namespace
