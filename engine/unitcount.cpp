#include "engine/unitcount.h"

#include <algorithm>

namespace unitcount {

using rulecount::Mask;
using rulecount::Model;

constexpr int kUnitWords = 4;

bool Applies(const Model& m) {
  if (!m.pairs.empty() || !m.cages.empty() || m.n < 1 || m.n > rulecount::kMaxSide || m.cells != m.n * m.n ||
      static_cast<int>(m.allowed.size()) != m.cells)
    return false;
  const Mask all = (Mask{1} << m.n) - 1;
  int required = 0;
  for (const Model::Unit& u : m.units) {
    if (u.required & ~all) return false;
    for (int c : u.cells)
      if (c < 0 || c >= m.cells) return false;
    required += u.required != 0;
  }
  return required <= kUnitWords * 64;
}

namespace {

// Cells as bits, 64 a word.
template <int W>
struct Set {
  std::uint64_t w[W];

  static Set None() {
    Set s;
    for (int i = 0; i < W; ++i) s.w[i] = 0;
    return s;
  }
  bool Has(int c) const { return w[c >> 6] >> (c & 63) & 1u; }
  void Add(int c) { w[c >> 6] |= std::uint64_t{1} << (c & 63); }
  void Drop(int c) { w[c >> 6] &= ~(std::uint64_t{1} << (c & 63)); }
  bool Any() const {
    std::uint64_t a = 0;
    for (int i = 0; i < W; ++i) a |= w[i];
    return a != 0;
  }
  // Whether exactly one bit is set.
  bool One() const {
    int words = 0;
    bool one = true;
    for (int i = 0; i < W; ++i)
      if (w[i]) ++words, one = one && (w[i] & (w[i] - 1)) == 0;
    return words == 1 && one;
  }
  int First() const {
    for (int i = 0; i < W; ++i)
      if (w[i]) return i * 64 + __builtin_ctzll(w[i]);
    return -1;
  }
  Set operator&(const Set& o) const {
    Set s;
    for (int i = 0; i < W; ++i) s.w[i] = w[i] & o.w[i];
    return s;
  }
  Set operator|(const Set& o) const {
    Set s;
    for (int i = 0; i < W; ++i) s.w[i] = w[i] | o.w[i];
    return s;
  }
  Set operator~() const {
    Set s;
    for (int i = 0; i < W; ++i) s.w[i] = ~w[i];
    return s;
  }
  Set& operator&=(const Set& o) {
    for (int i = 0; i < W; ++i) w[i] &= o.w[i];
    return *this;
  }
  Set& operator|=(const Set& o) {
    for (int i = 0; i < W; ++i) w[i] |= o.w[i];
    return *this;
  }
  bool operator==(const Set& o) const {
    for (int i = 0; i < W; ++i)
      if (w[i] != o.w[i]) return false;
    return true;
  }
};

// Per value (0-based) the empty cells it may still take and the cells
// where it stands.
template <int W>
struct Grid {
  Set<W> open[rulecount::kMaxSide];
  Set<W> at[rulecount::kMaxSide];
  Set<W> seen[rulecount::kMaxSide];  // per value: its places when its units were last seen
  Set<W> empty;
  int left;
};

}  // namespace

struct Counter::Impl {
  virtual ~Impl() = default;
  virtual void Count(Counter& c, const std::vector<int>& placed) = 0;
};

namespace {

template <int W>
struct Engine : Counter::Impl {
  int n = 0, cells = 0;
  std::vector<Set<W>> peers;  // per cell: the cells sharing a unit with it, itself included
  std::vector<Set<W>> units;  // the units with values that must stand in them
  std::vector<Mask> required;
  struct UnitSet {
    std::uint64_t w[kUnitWords];
  };
  int unitWords = 0;
  std::vector<UnitSet> cellUnits;   // per cell: the units of required values it is in
  std::vector<UnitSet> valueUnits;  // per value: the units it must stand in
  std::vector<Set<W>> allowed;  // per value: the cells that may take it
  Set<W> board;                 // every cell
  std::vector<Grid<W>> stack;
  Counter* out = nullptr;
  long runnodes = 0;
  bool stopped = false;

  explicit Engine(const Model& m) : n(m.n), cells(m.cells) {
    board = Set<W>::None();
    for (int c = 0; c < cells; ++c) board.Add(c);
    peers.assign(cells, Set<W>::None());
    for (int c = 0; c < cells; ++c) peers[c].Add(c);
    cellUnits.assign(cells, UnitSet{});
    valueUnits.assign(n, UnitSet{});
    for (const Model::Unit& u : m.units) {
      Set<W> s = Set<W>::None();
      for (int c : u.cells) s.Add(c);
      for (int c : u.cells) peers[c] |= s;
      if (u.required == 0) continue;
      const int k = static_cast<int>(units.size());
      for (int v = 0; v < n; ++v)
        if (u.required >> v & 1u) valueUnits[v].w[k / 64] |= std::uint64_t{1} << (k % 64);
      for (int c : u.cells) cellUnits[c].w[k / 64] |= std::uint64_t{1} << (k % 64);
      units.push_back(s), required.push_back(u.required);
    }
    unitWords = static_cast<int>((units.size() + 63) / 64);
    allowed.assign(n, Set<W>::None());
    for (int c = 0; c < cells; ++c)
      for (int v = 0; v < n; ++v)
        if (m.allowed[c] >> v & 1u) allowed[v].Add(c);
  }

  void Place(Grid<W>& g, int c, int v) {
    g.empty.Drop(c);
    g.at[v].Add(c);
    for (int w = 0; w < n; ++w) g.open[w].Drop(c);
    g.open[v] &= ~peers[c];
    --g.left;
  }

  // Singles, naked and hidden, and values taken out of the cells that see
  // all of their places in a unit, until none is left; false on a
  // contradiction.
  bool Propagate(Grid<W>& g) {
    for (;;) {
      bool progress = false;
      Set<W> one = Set<W>::None(), two = Set<W>::None();
      for (int v = 0; v < n; ++v) {
        two |= one & g.open[v];
        one |= g.open[v];
      }
      if ((g.empty & ~one).Any()) return false;
      const Set<W> single = one & ~two;
      for (int i = 0; i < W; ++i)
        for (std::uint64_t m = single.w[i]; m; m &= m - 1) {
          const int c = i * 64 + __builtin_ctzll(m);
          int v = 0;
          while (v < n && !g.open[v].Has(c)) ++v;
          if (v == n) return false;  // a single placed before took its value
          Place(g, c, v);
          progress = true;
        }
      if (progress) continue;
      // Per value whose places changed since it was last seen: its units.
      for (int v = 0; v < n; ++v) {
        if (g.open[v] == g.seen[v]) continue;
        // Only units where its places changed; what changes below is seen
        // again.
        std::uint64_t touched[kUnitWords] = {};
        for (int i = 0; i < W; ++i)
          for (std::uint64_t m = (g.open[v].w[i] ^ g.seen[v].w[i]) & board.w[i]; m; m &= m - 1) {
            const std::uint64_t* t = cellUnits[i * 64 + __builtin_ctzll(m)].w;
            for (int k = 0; k < unitWords; ++k) touched[k] |= t[k];
          }
        g.seen[v] = g.open[v];
        for (int k = 0; k < unitWords; ++k)
          for (std::uint64_t um = touched[k] & valueUnits[v].w[k]; um; um &= um - 1) {
            const int u = k * 64 + __builtin_ctzll(um);
            const Set<W> p = g.open[v] & units[u];
            if (!p.Any()) {
              if (!(g.at[v] & units[u]).Any()) return false;
            } else if (p.One()) {
              Place(g, p.First(), v);
              progress = true;
            } else {
              // The cells that see every place of v in the unit.
              Set<W> common = ~Set<W>::None();
              for (int i = 0; i < W; ++i)
                for (std::uint64_t m = p.w[i]; m; m &= m - 1) common &= peers[i * 64 + __builtin_ctzll(m)];
              const Set<W> gone = g.open[v] & common & ~p;
              if (gone.Any()) {
                g.open[v] &= ~gone;
                progress = true;
              }
            }
          }
      }
      if (!progress) return true;
    }
  }

  void Record(const Grid<W>& g) {
    std::vector<std::uint8_t> s(cells);
    for (int v = 0; v < n; ++v)
      for (int i = 0; i < W; ++i)
        for (std::uint64_t m = g.at[v].w[i]; m; m &= m - 1)
          s[i * 64 + __builtin_ctzll(m)] = static_cast<std::uint8_t>(v + 1);
    out->solutions.push_back(std::move(s));
    ++out->found;
  }

  // A cell of fewest values, and their number.
  int Choose(const Grid<W>& g, int* values) const {
    // The number of values per cell in five bit planes.
    Set<W> plane[5];
    for (Set<W>& p : plane) p = Set<W>::None();
    for (int v = 0; v < n; ++v) {
      Set<W> carry = g.open[v];
      for (int b = 0; b < 5 && carry.Any(); ++b) {
        const Set<W> next = plane[b] & carry;
        for (int i = 0; i < W; ++i) plane[b].w[i] ^= carry.w[i];
        carry = next;
      }
    }
    for (int k = 2; k <= n; ++k) {
      Set<W> eq = g.empty;
      for (int b = 0; b < 5; ++b) eq &= k >> b & 1 ? plane[b] : ~plane[b];
      if (eq.Any()) {
        *values = k;
        return eq.First();
      }
    }
    *values = n;
    return g.empty.First();
  }

  // The number of bits of s, or limit + 1 when more.
  static int Bits(const Set<W>& s, int limit) {
    int k = 0;
    for (int i = 0; i < W; ++i)
      for (std::uint64_t m = s.w[i]; m; m &= m - 1)
        if (++k > limit) return k;
    return k;
  }

  void Search(int depth) {
    ++out->nodes;
    if (++runnodes > out->nodeLimit) {
      stopped = true;
      return;
    }
    Grid<W>& g = stack[depth];
    if (!Propagate(g)) return;
    if (g.left == 0) {
      Record(g);
      return;
    }
    // The values of a cell of fewest, or the places of a value in a unit
    // where they are as few or fewer.
    int fewest = 0;
    const int cell = Choose(g, &fewest);
    int unit = -1, value = -1;
    [&] {
      for (size_t u = 0; u < units.size(); ++u)
        for (Mask r = required[u]; r; r &= r - 1) {
          const int v = __builtin_ctz(r);
          const Set<W> p = g.open[v] & units[u];
          if (!p.Any()) continue;
          const int k = Bits(p, fewest);
          if (k < fewest || (unit < 0 && k == fewest)) {
            unit = static_cast<int>(u), value = v, fewest = k;
            if (k == 2) return;  // none fewer
          }
        }
    }();
    if (unit >= 0) {
      const Set<W> p = g.open[value] & units[unit];
      for (int i = 0; i < W; ++i)
        for (std::uint64_t m = p.w[i]; m; m &= m - 1) {
          stack[depth + 1] = stack[depth];
          Place(stack[depth + 1], i * 64 + __builtin_ctzll(m), value);
          Search(depth + 1);
          if (out->found >= out->limit || stopped) return;
        }
      return;
    }
    Mask values = 0;
    for (int v = 0; v < n; ++v)
      if (g.open[v].Has(cell)) values |= Mask{1} << v;
    for (; values; values &= values - 1) {
      stack[depth + 1] = stack[depth];
      Place(stack[depth + 1], cell, __builtin_ctz(values));
      Search(depth + 1);
      if (out->found >= out->limit || stopped) return;
    }
  }

  void Count(Counter& c, const std::vector<int>& placed) override {
    out = &c;
    runnodes = 0;
    stopped = false;
    if (stack.empty()) stack.resize(cells + 2);
    Grid<W>& g = stack[0];
    g.empty = board;
    for (int v = 0; v < n; ++v) g.open[v] = allowed[v], g.at[v] = Set<W>::None();
    for (int v = n; v < rulecount::kMaxSide; ++v) g.open[v] = g.at[v] = Set<W>::None();
    for (int v = 0; v < rulecount::kMaxSide; ++v) g.seen[v] = ~Set<W>::None();
    g.left = cells;
    for (int i = 0; i < cells; ++i) {
      const int v = placed[i];
      if (v == 0) continue;
      if (v < 1 || v > n || !g.open[v - 1].Has(i)) return;
      Place(g, i, v - 1);
    }
    Search(0);
    c.gaveup = stopped && c.found < c.limit;
  }
};

}  // namespace

Counter::Counter(const Model* m) : m_(m) {
  const int words = (m->cells + 63) / 64;
  if (words <= 1) impl_ = std::make_unique<Engine<1>>(*m);
  else if (words == 2) impl_ = std::make_unique<Engine<2>>(*m);
  else if (words == 3) impl_ = std::make_unique<Engine<3>>(*m);
  else impl_ = std::make_unique<Engine<4>>(*m);
}

Counter::~Counter() = default;

void Counter::Count(const std::vector<int>& placed) {
  found = 0;
  gaveup = false;
  nodes = 0;
  solutions.clear();
  if (m_->impossible || static_cast<int>(placed.size()) != m_->cells) return;
  impl_->Count(*this, placed);
  if (static_cast<int>(solutions.size()) > limit) solutions.resize(limit);
  found = std::min(found, limit);
}

}  // namespace unitcount
