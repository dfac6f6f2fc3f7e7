// Counting the solutions of a single grid of any kind up to a limit, under
// the rules its placements and its completed-board check hold every full
// board to: units whose values differ, rules between neighbours, allowed
// values per cell and cages. Used by the trial search to know which
// branches can reach a full board.
#pragma once

#include <cstdint>
#include <vector>

namespace rulecount {

constexpr int kMaxSide = 16;
constexpr int kLineSide = 10;  // longest line taken whole
using Mask = std::uint32_t;  // bit v - 1 for value v

// The rules of the loaded single grid, built from the board model.
struct Model {
  int n = 0;
  int cells = 0;                  // n * n; cell (x, y) is (y - 1) * n + x - 1
  bool impossible = false;        // no full board keeps the rules
  std::vector<Mask> allowed;      // per cell
  struct Unit {
    std::vector<int> cells;
    Mask required = 0;            // values that must stand in the unit
  };
  std::vector<Unit> units;
  // Rule between two neighbours: b may take allow[0][va] given a's value va,
  // a may take allow[1][vb] given b's value vb (values 1..n).
  struct Pair {
    int a, b;
    Mask allow[2][kMaxSide + 1];
  };
  std::vector<Pair> pairs;
  // Lines: a row or column whose values differ, with the rules between
  // its neighbours (link[i] the pair of cells i - 1 and i, or -1), taken
  // together.
  enum class CageKind { SumDistinct, Arith, Line };
  struct Cage {
    std::vector<int> cells;  // in the order the check reads them
    CageKind kind = CageKind::SumDistinct;
    long long total = 0;
    char op = '?';           // arithmetic: '+', '-', '*', '/', '?' any
    std::vector<int> link;   // lines
  };
  std::vector<Cage> cages;
  // Per cell the constraints it takes part in: units, pairs, cages.
  std::vector<std::vector<int>> unitsOf, pairsOf, cagesOf;
};

// The rules of the board as the engine's tables hold them; false where the
// board is not a single grid this counter knows (then nothing is guided).
bool BuildModel(Model* m);

// Whether a full assignment (values 1..n by cell) keeps every rule of m.
bool Keeps(const Model& m, const std::vector<int>& values);

// Solutions counted up to limit from the values placed (0 none), with
// failure-weighted branching (fewest values per failure weight) on a value
// in or out. Gives up after nodeLimit nodes: then gaveup is set and found
// holds the solutions found before.
// What a count is asked and what it leaves, shared by the counters.
struct CountLimits {
  int limit = 2;
  long nodeLimit = 200000;
  int found = 0;
  bool gaveup = false;
  long nodes = 0;  // nodes of the last count
  // The first limit solutions found (values 1..n by cell).
  std::vector<std::vector<std::uint8_t>> solutions;
};

class Counter : public CountLimits {
 public:
  explicit Counter(const Model* m);
  // Runs a count from the placed values. A count that runs past
  // serialNodes starts again with its subtrees shared among threads (up to
  // `threads`; 0 the machine's cores up to kMaxThreads, 1 none).
  void Count(const std::vector<int>& placed);
  int threads = 0;
  long serialNodes = 500;
  static constexpr int kMaxThreads = 16;

 private:
  const Model* m_;
  // Per cell its failure weight: each wipe-out adds one, shared among the
  // cells of the constraint it came from.
  std::vector<double> cellweight_;
  std::vector<Mask> stack_;       // domains of every open depth
  std::vector<int> queue_;
  std::vector<char> queued_;
  int failed_ = -1;               // constraint of the last wipe-out
  bool lineson_ = true;           // every line is revised at this depth
  long runnodes_ = 0, runlimit_ = 0;
  int runfound_ = 0;
  bool stopped_ = false;          // the run reached its bound
  static constexpr int kLineDepth = 4;  // lines cost more than they save deeper down,
  static constexpr int kOpenLine = 4;   // but for those with this many open cells

  bool Propagate(Mask* d);
  bool ReviseCage(int k, Mask* d);
  bool ReviseLine(int k, Mask* d);
  bool Confine(int k, Mask* d, Mask few, Mask* vals);
  std::vector<int> unitline_;            // per unit: the line Confine works on over its cells, or -1
  // Bit sets of units and cages, words of 64.
  int unitwords_ = 0, cagewords_ = 0;
  std::vector<std::uint64_t> unitdirty_;  // units to be searched for values with one place
  std::vector<std::uint64_t> unitbits_;   // per cell, its units with values required
  std::vector<std::uint64_t> dirty_;      // cages to be revised
  std::vector<std::uint64_t> cagebits_;   // per cell, its cages
  std::vector<char> incage_;              // per cell: in some cage
  std::vector<Mask> required_;            // per unit
  std::vector<Mask> vals_;                // the domains of the unit searched
  // Cells queued in Propagate, qlen_ of them (room for one more).
  std::vector<int> q_;
  int qlen_ = 0;
  static constexpr int kImageSide = kLineSide;  // sides whose neighbour tables are kept
  std::vector<Mask> image_;              // per rule, by domain: the neighbour's values
  std::vector<std::uint32_t> imageat_;   // per pair and side, its table
  struct Link {
    int other, pair, side;
    std::uint32_t image;  // its table
  };
  std::vector<int> unitcells_, unitat_;       // the cells of unit u from unitat_[u]
  // Per cell from peerat_[c], each of its units as: unit, count, its
  // other cells.
  std::vector<int> peers_, peerat_;
  std::vector<Link> celllinks_;               // the rules of cell c from celllinkat_[c]
  std::vector<int> celllinkat_;
  // With the tables kept: per cell linkslots_ rules from slots_[c * linkslots_].
  int linkslots_ = 0;
  std::vector<Link> slots_;
  // Line states, by the values used.
  std::vector<Mask> reach_, ahead_;
  std::vector<std::uint32_t> stamp_;
  std::vector<Mask> order_;              // the sets reached, level by level
  std::uint32_t gen_ = 0;
  void Bump(int constraint);
  // One node: its domains propagated, then -1 (none left), 0 (a full
  // board, kept) or 1 (to branch on *best).
  int Node(Mask* d, int* best);
  void Search(int depth);
  void CountShared(const std::vector<Mask>& root, int workers);
  void Seed(int depth, const Mask* d, int cell);
  void ClearQueue();
  struct Shared;
  Shared* shared_ = nullptr;    // the count the threads share, if any
  long sharednodes_ = 0;        // nodes not yet added to it
  // Per depth of a shared count, the branch still to come: the cell and
  // the value left out of it.
  struct Pending {
    int cell = -1;
    Mask value = 0;
    bool open = false;
  };
  std::vector<Pending> pending_;
  int base_ = 0;                // the depth this thread's subtree starts at
  void Give(int depth);
  bool Push(Mask* d, int c, Mask now, int by);
};

}  // namespace rulecount
