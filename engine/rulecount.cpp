#include "engine/rulecount.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/board.h"
#include "engine/cages.h"
#include "engine/sumcage.h"

namespace rulecount {

namespace {

inline Mask Bit(int v) { return Mask{1} << (v - 1); }
// Masks hold at most kMaxSide values.
static_assert(kMaxSide <= 16);
struct Pop8 {
  unsigned char n[256];
  constexpr Pop8() : n() {
    for (int i = 1; i < 256; ++i) n[i] = static_cast<unsigned char>(n[i >> 1] + (i & 1));
  }
};
inline constexpr Pop8 kPop8;
inline int Pop(Mask m) { return kPop8.n[m & 255] + kPop8.n[(m >> 8) & 255]; }
inline int Low(Mask m) { return __builtin_ctz(m) + 1; }
inline bool Single(Mask m) { return m != 0 && (m & (m - 1)) == 0; }

char OpOf(const std::string& op) {
  if (op == "+" || op == "*" || op == "-" || op == "/") return op[0];
  return '?';
}

// The arithmetic cage check on the values of its cells, in order.
bool ArithHolds(char op, long long t, const int* v, int k) {
  long long sum = 0, prod = 1;
  for (int i = 0; i < k; ++i) {
    sum += v[i];
    prod = prod > kBoundCap / (v[i] > 0 ? v[i] : 1) ? kBoundCap : prod * v[i];
  }
  const int a = v[0], b = v[k - 1];
  const int hi = a > b ? a : b, lo = a > b ? b : a;
  const bool plus = sum == t, times = prod == t, minus = std::abs(a - b) == t;
  const bool divide = lo > 0 && hi % lo == 0 && hi / lo == t;
  switch (op) {
    case '+': return plus;
    case '*': return times;
    case '-': return minus;
    case '/': return divide;
    default: return plus || times || (k == 2 && (minus || divide));
  }
}

bool CageHolds(const Model::Cage& c, const int* v) {
  const int k = static_cast<int>(c.cells.size());
  if (c.kind == Model::CageKind::Line) return true;  // its units and pairs hold it
  if (c.kind == Model::CageKind::Arith) return ArithHolds(c.op, c.total, v, k);
  long long sum = 0;
  Mask seen = 0;
  for (int i = 0; i < k; ++i) {
    if (seen & Bit(v[i])) return false;
    seen |= Bit(v[i]);
    sum += v[i];
  }
  return sum == c.total;
}


// Sums the cages imply: a region of whole units (a unit, or rows or
// columns side by side) holds each value once per unit, so the cells it
// has outside the cages it holds whole add up to what those leave, and when
// cages cover it, the cells they have outside it add up to what they hold
// over. Values of a set in one unit differ; other sets are kept small.
void AddImpliedSums(Model* m) {
  const int n = m->n, cells = m->cells;
  const size_t cages = m->cages.size();
  if (cages == 0) return;
  for (const Model::Cage& c : m->cages)
    if (c.kind != Model::CageKind::SumDistinct) return;
  const Mask all = (Mask{1} << n) - 1;
  const long long unitsum = static_cast<long long>(n) * (n + 1) / 2;
  std::vector<int> cageof(cells, -1);
  for (size_t k = 0; k < cages; ++k)
    for (int c : m->cages[k].cells) cageof[c] = static_cast<int>(k);
  std::vector<std::vector<char>> whole;  // full units, by cell
  for (const Model::Unit& u : m->units)
    if (u.required == all && static_cast<int>(u.cells.size()) == n) {
      std::vector<char> in(cells, 0);
      for (int c : u.cells) in[c] = 1;
      whole.push_back(std::move(in));
    }
  std::vector<std::vector<int>> known;
  for (const Model::Cage& c : m->cages) {
    std::vector<int> s = c.cells;
    std::sort(s.begin(), s.end());
    known.push_back(s);
  }
  std::vector<Model::Cage> implied;
  auto add = [&](std::vector<int> set, long long total) {
    if (set.empty()) return;
    std::sort(set.begin(), set.end());
    if (std::find(known.begin(), known.end(), set) != known.end()) return;
    bool distinct = false;
    for (const std::vector<char>& in : whole)
      distinct = distinct || std::all_of(set.begin(), set.end(), [&in](int c) { return in[c] != 0; });
    if (set.size() > (distinct ? 6u : 3u)) return;
    Model::Cage c;
    c.cells = set;
    c.total = total;
    c.kind = distinct ? Model::CageKind::SumDistinct : Model::CageKind::Arith;
    c.op = '+';
    known.push_back(set);
    implied.push_back(std::move(c));
  };
  auto region = [&](const std::vector<char>& in, int units) {
    std::vector<int> inside(cages, 0);  // per cage: its cells in the region
    bool covered = true;
    for (int c = 0; c < cells; ++c)
      if (in[c]) {
        if (cageof[c] >= 0) ++inside[cageof[c]];
        else covered = false;
      }
    long long held = 0, over = 0;
    std::vector<int> rest, out;
    for (size_t k = 0; k < cages; ++k) {
      const Model::Cage& cg = m->cages[k];
      if (inside[k] == static_cast<int>(cg.cells.size())) held += cg.total;
      if (inside[k] > 0) {
        over += cg.total;
        for (int c : cg.cells)
          if (!in[c]) out.push_back(c);
      }
    }
    for (int c = 0; c < cells; ++c)
      if (in[c] && (cageof[c] < 0 || inside[cageof[c]] != static_cast<int>(m->cages[cageof[c]].cells.size())))
        rest.push_back(c);
    if (rest.size() < static_cast<size_t>(n)) add(rest, unitsum * units - held);
    if (covered) add(out, over - unitsum * units);
  };
  for (const std::vector<char>& in : whole) region(in, 1);
  for (int across = 1; across >= 0; --across)
    for (int first = 0; first < n; ++first)
      for (int last = first + 1; last < first + n - 1 && last < n; ++last) {
        std::vector<char> in(cells, 0);
        for (int i = first; i <= last; ++i)
          for (int j = 0; j < n; ++j) in[across ? i * n + j : j * n + i] = 1;
        region(in, last - first + 1);
      }
  // Rectangles of boxes, short of whole rows and columns.
  if (BoxesAreUnits())
    for (int x0 = 0; x0 < boxnx; ++x0)
      for (int x1 = x0; x1 < boxnx; ++x1)
        for (int y0 = 0; y0 < boxny; ++y0)
          for (int y1 = y0; y1 < boxny; ++y1) {
            const int units = (x1 - x0 + 1) * (y1 - y0 + 1);
            if (units == 1 || x1 - x0 + 1 == boxnx || y1 - y0 + 1 == boxny) continue;
            std::vector<char> in(cells, 0);
            for (int x = x0 * boxw; x < (x1 + 1) * boxw; ++x)
              for (int y = y0 * boxh; y < (y1 + 1) * boxh; ++y) in[y * n + x] = 1;
            region(in, units);
          }
  for (Model::Cage& c : implied) m->cages.push_back(std::move(c));
}

}  // namespace

bool BuildModel(Model* out) {
  const VariantFlags& f = vflags;
  const int n = NN;
  if (f.samuraic != 0 || f.cluelessc != 0 || f.fukugoc != 0 || f.varietyc != 0 || karamode == 2) return false;
  if (f.karac < 0 || f.karac > 1 || f.cupselc < 0 || f.cupselc > 1 || f.groupc < 0 || f.groupc > 3) return false;
  if (n < 1 || n > kMaxSide || NX != n || NY != n) return false;
  Model m;
  m.n = n;
  m.cells = n * n;
  const Mask all = (Mask{1} << n) - 1;
  m.allowed.assign(m.cells, all);
  auto cell = [n](int x, int y) { return (y - 1) * n + x - 1; };
  auto unit = [&m](std::vector<int> cells, Mask required) {
    if (cells.size() >= 2 || required != 0) m.units.push_back({std::move(cells), required});
  };

  for (int y = 1; y <= n; ++y) {
    std::vector<int> row;
    for (int x = 1; x <= n; ++x) row.push_back(cell(x, y));
    unit(row, all);
  }
  for (int x = 1; x <= n; ++x) {
    std::vector<int> col;
    for (int y = 1; y <= n; ++y) col.push_back(cell(x, y));
    unit(col, all);
  }
  // Boxes, where placements hold them as units.
  if (BoxesAreUnits()) {
    if (!(boxw >= 1 && boxh >= 1 && boxw * boxh == n && boxw * boxnx == n && boxh * boxny == n)) return false;
    for (int bx = 0; bx < boxnx; ++bx)
      for (int by = 0; by < boxny; ++by) {
        std::vector<int> box;
        for (int x = bx * boxw + 1; x <= (bx + 1) * boxw; ++x)
          for (int y = by * boxh + 1; y <= (by + 1) * boxh; ++y) box.push_back(cell(x, y));
        unit(box, all);
      }
  }
  if (f.taikakuc > 0) {
    std::vector<int> d1, d2;
    for (int k = 1; k <= n; ++k) d1.push_back(cell(k, k)), d2.push_back(cell(n + 1 - k, k));
    unit(d1, all);
    unit(d2, all);
  }
  const int gn = std::min(groupn, kMaxGroups - 1);
  if (f.groupc == 1) {
    // Irregular blocks: every cell in one, a block of s cells holds 1..s.
    std::vector<std::vector<int>> blocks(std::max(gn, 0) + 1);
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) {
        const int g = groupof[x][y];
        if (g < 1 || g > gn || g >= kUnits) {
          m.impossible = true;
          continue;
        }
        blocks[g].push_back(cell(x, y));
      }
    for (int g = 1; g <= gn; ++g) {
      const int s = static_cast<int>(blocks[g].size());
      if (s != groupsize[g] || s > n) m.impossible = true;
      if (s == 0 || s > n) continue;
      const Mask upto = (Mask{1} << s) - 1;
      for (int c : blocks[g]) m.allowed[c] &= upto;
      unit(blocks[g], upto);
    }
  } else if (f.groupc == 2) {
    // Killer cages: the cells of a cage with a total differ and add up to it.
    std::vector<std::vector<int>> cages(std::max(gn, 0) + 1);
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) {
        const int g = groupof[x][y];
        if (g < 0 || g >= kMaxGroups) {
          m.impossible = true;
          continue;
        }
        if (g > gn || grouptotal[g] < 1) continue;
        cages[g].push_back(cell(x, y));
      }
    for (int g = 0; g <= gn; ++g) {
      if (cages[g].empty()) continue;
      Model::Cage c;
      c.cells = cages[g];
      c.kind = Model::CageKind::SumDistinct;
      c.total = grouptotal[g];
      m.cages.push_back(c);
      unit(cages[g], 0);
    }
  } else if (f.groupc == 3) {
    for (int g = 1; g <= gn; ++g) {
      if (grouptotal[g] < 1) continue;
      Model::Cage c;
      c.kind = Model::CageKind::Arith;
      c.total = grouptotal[g];
      c.op = OpOf(groupop[g]);
      if (groupfirst[g] < 0 || grouplast[g] < groupfirst[g] || grouplast[g] >= kMaxGroupCells) return false;
      for (int k = groupfirst[g]; k <= grouplast[g]; ++k) {
        const int x = toshixy[k].x, y = toshixy[k].y;
        if (x < 1 || x > n || y < 1 || y > n) return false;
        c.cells.push_back(cell(x, y));
      }
      m.cages.push_back(c);
    }
  }
  if (f.karac == 1) {
    // Colour groups: each listed group holds every value; cells of one
    // colour differ.
    std::vector<std::vector<int>> listed;
    const int cn = std::min(karan, kMaxColours - 1);
    for (int c = 1; c <= cn; ++c) {
      std::vector<int> cells;
      for (int e = 1; e <= n; ++e) {
        const int x = karalist[c][e][0], y = karalist[c][e][1];
        if (x < 1 || x > n || y < 1 || y > n) return false;
        cells.push_back(cell(x, y));
      }
      std::sort(cells.begin(), cells.end());
      if (std::adjacent_find(cells.begin(), cells.end()) != cells.end()) return false;
      unit(cells, all);
      listed.push_back(cells);
    }
    std::vector<std::vector<int>> colours(kMaxColours);
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) {
        const int c = kara[x][y];
        if (c >= kMaxColours || c < 0) {
          m.impossible = true;
          continue;
        }
        if (c > 0) colours[c].push_back(cell(x, y));
      }
    for (auto& cells : colours) {
      if (cells.size() < 2) continue;
      std::sort(cells.begin(), cells.end());
      if (std::find(listed.begin(), listed.end(), cells) == listed.end()) unit(cells, 0);
    }
  }
  if (f.guusuc == 1) {
    Mask even = 0;
    for (int v = 2; v <= n; v += 2) even |= Bit(v);
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) {
        if (guusu[x][y] == 1) m.allowed[cell(x, y)] &= even;
        else if (guusu[x][y] == 0) m.allowed[cell(x, y)] &= all & ~even;
      }
  }

  // Rules between neighbours, (x, y) with its right and its lower neighbour.
  const bool cons = f.renzokuc == 1 || f.renfudoc == 1;
  const bool ineq = f.fudoc >= 1 || f.renfudoc == 1;
  struct Rule {
    int key;
    Model::Pair pair;
    bool any;  // some pair of values breaks it
  };
  std::vector<Rule> rules;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x)
      for (int right = 1; right >= 0; --right) {
        const int x2 = right ? x + 1 : x, y2 = right ? y : y + 1;
        if (x2 > n || y2 > n) continue;
        const int mark = right ? MarkRight(x, y) : MarkBelow(x, y);
        const bool couple = f.cupselc == 1 && cupselp[x][y] == (right ? 1 : 2);
        auto holds = [&](int a, int b) {
          const bool near = std::abs(a - b) == 1;
          if (cons && ((mark == markcons && !near) || (mark == 0 && near))) return false;
          if (ineq && ((mark == marklt && !(a < b)) || (mark == markgt && !(a > b)))) return false;
          if (f.jointc == 1 && (mark == 1) != near) return false;
          if (f.wac == 1 && mark > 0 && a + b != mark) return false;
          if (couple && a % 2 == b % 2) return false;
          return true;
        };
        // The rule is the same for every edge of one mark (and couple): its
        // tables are worked out once.
        const int key = mark * 2 + (couple ? 1 : 0);
        auto known = std::find_if(rules.begin(), rules.end(), [key](const Rule& r) { return r.key == key; });
        if (known == rules.end()) {
          Rule r{key, {}, false};
          for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b)
              if (holds(a, b)) r.pair.allow[0][a] |= Bit(b), r.pair.allow[1][b] |= Bit(a);
              else r.any = true;
          rules.push_back(r);
          known = rules.end() - 1;
        }
        if (!known->any) continue;
        Model::Pair p = known->pair;
        p.a = cell(x, y), p.b = cell(x2, y2);
        m.pairs.push_back(p);
      }

  // Rows and columns with rules between their cells, each as one line, on
  // boards without boxes (with boxes they cost more than they save).
  if (!m.pairs.empty() && !BoxesAreUnits()) {
    std::vector<int> pairAt(static_cast<size_t>(m.cells) * 2, -1);  // right, below
    for (int p = 0; p < static_cast<int>(m.pairs.size()); ++p)
      pairAt[static_cast<size_t>(m.pairs[p].a) * 2 + (m.pairs[p].b == m.pairs[p].a + 1 ? 0 : 1)] = p;
    for (int across = 1; across >= 0; --across)
      for (int i = 1; i <= n; ++i) {
        Model::Cage line;
        line.kind = Model::CageKind::Line;
        bool linked = false;
        for (int j = 1; j <= n; ++j) {
          const int c = across ? cell(j, i) : cell(i, j);
          line.cells.push_back(c);
          const int prev = j == 1 ? -1 : (across ? cell(j - 1, i) : cell(i, j - 1));
          const int link = prev < 0 ? -1 : pairAt[static_cast<size_t>(prev) * 2 + (across ? 0 : 1)];
          line.link.push_back(link);
          linked = linked || link >= 0;
        }
        if (linked && n <= kLineSide) m.cages.push_back(line);
      }
  }

  if (f.groupc == 2) AddImpliedSums(&m);
  m.unitsOf.assign(m.cells, {});
  m.pairsOf.assign(m.cells, {});
  m.cagesOf.assign(m.cells, {});
  for (int u = 0; u < static_cast<int>(m.units.size()); ++u)
    for (int c : m.units[u].cells) m.unitsOf[c].push_back(u);
  for (int p = 0; p < static_cast<int>(m.pairs.size()); ++p) {
    m.pairsOf[m.pairs[p].a].push_back(p);
    m.pairsOf[m.pairs[p].b].push_back(p);
  }
  for (int k = 0; k < static_cast<int>(m.cages.size()); ++k)
    for (int c : m.cages[k].cells) m.cagesOf[c].push_back(k);
  for (Mask a : m.allowed)
    if (a == 0) m.impossible = true;
  *out = std::move(m);
  return true;
}

bool Keeps(const Model& m, const std::vector<int>& v) {
  if (static_cast<int>(v.size()) != m.cells || m.impossible) return false;
  for (int c = 0; c < m.cells; ++c)
    if (v[c] < 1 || v[c] > m.n || !(m.allowed[c] & Bit(v[c]))) return false;
  for (const Model::Unit& u : m.units) {
    Mask seen = 0;
    for (int c : u.cells) {
      if (seen & Bit(v[c])) return false;
      seen |= Bit(v[c]);
    }
    if ((seen & u.required) != u.required) return false;
  }
  for (const Model::Pair& p : m.pairs)
    if (!(p.allow[0][v[p.a]] & Bit(v[p.b]))) return false;
  for (const Model::Cage& c : m.cages) {
    std::vector<int> vals;
    for (int cell : c.cells) vals.push_back(v[cell]);
    if (!CageHolds(c, vals.data())) return false;
  }
  return true;
}

Counter::Counter(const Model* m) : m_(m) {
  cellweight_.assign(m->cells, 1.0);
  queued_.assign(m->cells, 0);
  q_.assign(static_cast<size_t>(m->cells) + 1, 0);
  // Flat lists of the units' cells, and per cell its units and neighbours.
  const int units = static_cast<int>(m->units.size()), cages = static_cast<int>(m->cages.size());
  unitwords_ = (units + 63) / 64, cagewords_ = (cages + 63) / 64;
  unitdirty_.assign(unitwords_, 0), dirty_.assign(cagewords_, 0);
  unitbits_.assign(static_cast<size_t>(m->cells) * unitwords_, 0);
  cagebits_.assign(static_cast<size_t>(m->cells) * cagewords_, 0);
  incage_.assign(m->cells, 0);
  unitat_.assign(1, 0), peerat_.assign(1, 0), celllinkat_.assign(1, 0);
  size_t widest = 0;
  for (const Model::Unit& u : m->units) {
    unitcells_.insert(unitcells_.end(), u.cells.begin(), u.cells.end());
    unitat_.push_back(static_cast<int>(unitcells_.size()));
    required_.push_back(u.required);
    widest = std::max(widest, u.cells.size());
  }
  vals_.assign(widest, 0);
  for (int c = 0; c < m->cells; ++c) {
    for (int u : m->unitsOf[c]) {
      peers_.push_back(u);
      peers_.push_back(static_cast<int>(m->units[u].cells.size()) - 1);
      for (int o : m->units[u].cells)
        if (o != c) peers_.push_back(o);
      if (m->units[u].required != 0) unitbits_[static_cast<size_t>(c) * unitwords_ + u / 64] |= std::uint64_t{1} << (u % 64);
    }
    peerat_.push_back(static_cast<int>(peers_.size()));
    for (int k : m->cagesOf[c]) {
      cagebits_[static_cast<size_t>(c) * cagewords_ + k / 64] |= std::uint64_t{1} << (k % 64);
      incage_[c] = 1;
    }
    for (int pi : m->pairsOf[c]) {
      const int side = m->pairs[pi].a == c ? 0 : 1;
      celllinks_.push_back({side == 0 ? m->pairs[pi].b : m->pairs[pi].a, pi, side, 0});
    }
    celllinkat_.push_back(static_cast<int>(celllinks_.size()));
  }
  // The values a neighbour may take, by every domain of a cell: one table
  // per distinct rule and side.
  if (m->n <= kImageSide && !m->pairs.empty()) {
    const size_t masks = size_t{1} << m->n;
    std::vector<std::vector<Mask>> seen;
    imageat_.assign(m->pairs.size() * 2, 0);
    for (size_t pi = 0; pi < m->pairs.size(); ++pi)
      for (int side = 0; side < 2; ++side) {
        const std::vector<Mask> allow(m->pairs[pi].allow[side], m->pairs[pi].allow[side] + m->n + 1);
        size_t t = std::find(seen.begin(), seen.end(), allow) - seen.begin();
        if (t == seen.size()) {
          seen.push_back(allow);
          image_.resize((t + 1) * masks);
          for (size_t r = 1; r < masks; ++r) {
            const Mask low = static_cast<Mask>(r & (~r + 1));
            image_[t * masks + r] = image_[t * masks + (r & (r - 1))] | allow[Low(low)];
          }
        }
        imageat_[pi * 2 + side] = static_cast<std::uint32_t>(t * masks);
      }
    for (Link& l : celllinks_) l.image = imageat_[static_cast<size_t>(l.pair) * 2 + l.side];
    // Every cell's rules in as many slots as the most any cell has, the
    // rest filled with the cell itself under a table that keeps all.
    const size_t keepall = image_.size();
    image_.resize(keepall + masks, ~Mask{0});
    for (int c = 0; c < m->cells; ++c) linkslots_ = std::max(linkslots_, celllinkat_[c + 1] - celllinkat_[c]);
    slots_.assign(static_cast<size_t>(m->cells) * linkslots_, {});
    for (int c = 0; c < m->cells; ++c)
      for (int i = 0; i < linkslots_; ++i) {
        const int at = celllinkat_[c] + i;
        slots_[static_cast<size_t>(c) * linkslots_ + i] =
            at < celllinkat_[c + 1] ? celllinks_[at] : Link{c, -1, 0, static_cast<std::uint32_t>(keepall)};
      }
  }
  // The line over each unit's cells, in order, where Confine takes it.
  unitline_.assign(m->units.size(), -1);
  for (int k = 0; k < static_cast<int>(m->cages.size()); ++k)
    if (m->cages[k].kind == Model::CageKind::Line && m->cages[k].cells.size() <= static_cast<size_t>(kImageSide))
      for (int u = 0; u < static_cast<int>(m->units.size()); ++u)
        if (m->units[u].cells == m->cages[k].cells) unitline_[u] = k;
}

void Counter::Bump(int k) {
  const int units = static_cast<int>(m_->units.size()), pairs = static_cast<int>(m_->pairs.size());
  if (k < 0 || k >= units + pairs + static_cast<int>(m_->cages.size())) return;
  auto spread = [this](const std::vector<int>& cells) {
    for (int c : cells) cellweight_[c] += 1.0 / static_cast<double>(cells.size());
  };
  if (k < units) {
    spread(m_->units[k].cells);
  } else if (k < units + pairs) {
    cellweight_[m_->pairs[k - units].a] += 0.5, cellweight_[m_->pairs[k - units].b] += 0.5;
  } else {
    spread(m_->cages[k - units - pairs].cells);
  }
}

bool Counter::Push(Mask* d, int c, Mask now, int by) {
  if (now == 0) {
    failed_ = by;
    return false;
  }
  d[c] = now;
  q_[qlen_] = c;
  qlen_ += queued_[c] == 0;
  queued_[c] = 1;
  return true;
}

namespace {

// A search for one assignment of a cage's cells from their domains that
// keeps its rule, with cell `fixed` at `value`; the values in out.
struct CageWalk {
  const Model::Cage& cage;
  const std::vector<Model::Pair>& pairs;
  const Mask* d;
  int fixed, value;
  int* out;
  long steps = 0;
  long budget;
  bool over = false;
  int k;
  long long minrest[kMaxSide * kMaxSide + 1], maxrest[kMaxSide * kMaxSide + 1];

  CageWalk(const Model::Cage& c, const std::vector<Model::Pair>& p, const Mask* dom, int f, int v, int* o, long b)
      : cage(c), pairs(p), d(dom), fixed(f), value(v), out(o), budget(b), k(static_cast<int>(c.cells.size())) {
    minrest[k] = maxrest[k] = 0;
    for (int i = k - 1; i >= 0; --i) {
      const Mask m = i == fixed ? Bit(value) : d[cage.cells[i]];
      minrest[i] = minrest[i + 1] + Low(m);
      maxrest[i] = maxrest[i + 1] + (32 - __builtin_clz(m));
    }
  }

  bool Walk(int i, long long sum, long long prod, Mask used) {
    if (++steps > budget) {
      over = true;
      return false;
    }
    const bool line = cage.kind == Model::CageKind::Line;
    const bool distinct = line || cage.kind == Model::CageKind::SumDistinct;
    const bool sums = cage.kind == Model::CageKind::SumDistinct || (cage.kind == Model::CageKind::Arith && cage.op == '+');
    if (sums && (sum + minrest[i] > cage.total || sum + maxrest[i] < cage.total)) return false;
    if (cage.kind == Model::CageKind::Arith && cage.op == '*' && (prod > cage.total || cage.total % prod != 0))
      return false;
    if (i == k) return CageHolds(cage, out);
    Mask m = i == fixed ? Bit(value) : d[cage.cells[i]];
    if (distinct) m &= ~used;
    if (line && i > 0 && cage.link[i] >= 0) m &= pairs[cage.link[i]].allow[0][out[i - 1]];
    for (; m; m &= m - 1) {
      const int v = Low(m);
      out[i] = v;
      const long long nextprod = cage.kind == Model::CageKind::Arith && cage.op == '*' ? prod * v : 1;
      if (Walk(i + 1, sum + v, nextprod, used | Bit(v))) return true;
      if (over) return false;
    }
    return false;
  }
};

}  // namespace

// The values of a line's open cells that some assignment of the whole line
// keeps, by the sets of values its first cells can take (forward) and the
// rest can follow (backward). A placed cell, whose value and rules with its
// neighbours the propagation has already taken out of the others, is left
// out (and a rule left out only lets more through).
bool Counter::ReviseLine(int ki, Mask* d) {
  const Model::Cage& line = m_->cages[ki];
  const int k = static_cast<int>(line.cells.size());
  if (image_.empty() || k > kImageSide) return true;  // not kept: nothing removed
  int pos[kImageSide], f = 0;
  for (int i = 0; i < k; ++i)
    if (!Single(d[line.cells[i]])) pos[f++] = i;
  if (f <= 1) return true;
  const int id = static_cast<int>(m_->units.size() + m_->pairs.size()) + ki;
  const Mask all = (Mask{1} << m_->n) - 1;
  const size_t states = size_t{1} << m_->n;
  if (reach_.size() < states) reach_.assign(states, 0), ahead_.assign(states, 0), stamp_.assign(states, 0);
  if (order_.size() < states) order_.assign(states, 0);
  if (++gen_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), gen_ = 1;
  // Per open cell: its domain, and the tables of the rule with the open cell
  // before it, when that one is its neighbour.
  Mask dom[kImageSide];
  const Mask* fwd[kImageSide];
  const Mask* back[kImageSide];
  for (int j = 0; j < f; ++j) {
    const int i = pos[j], link = line.link[i];
    dom[j] = d[line.cells[i]];
    const bool linked = j > 0 && pos[j - 1] == i - 1 && link >= 0;
    fwd[j] = linked ? &image_[imageat_[static_cast<size_t>(link) * 2]] : nullptr;
    back[j] = linked ? &image_[imageat_[static_cast<size_t>(link) * 2 + 1]] : nullptr;
  }
  // Forward: the sets of values the first j open cells can take, with the
  // values the j-th may hold last.
  int start[kImageSide + 2];
  Mask* reach = reach_.data();
  Mask* ahead = ahead_.data();
  std::uint32_t* stamp = stamp_.data();
  Mask* order = order_.data();
  int count = 1;
  order[0] = 0, stamp[0] = gen_, reach[0] = all;
  start[0] = 0, start[1] = 1;
  for (int j = 0; j < f; ++j) {
    for (int s = start[j]; s < start[j + 1]; ++s) {
      const Mask used = order[s];
      Mask r = dom[j] & ~used;
      if (fwd[j]) r &= fwd[j][reach[used]];
      for (; r; r &= r - 1) {
        const Mask b = r & (~r + 1), next = used | b;
        if (stamp[next] != gen_) stamp[next] = gen_, reach[next] = 0, order[count++] = next;
        reach[next] |= b;
      }
    }
    start[j + 2] = count;
  }
  if (start[f + 1] == start[f]) {
    failed_ = id;
    return false;
  }
  // Backward: per set, the values of the cell before after which the rest
  // can follow; the values that lead on are supported.
  for (int s = start[f]; s < start[f + 1]; ++s) ahead[order[s]] = all;
  Mask sup[kImageSide] = {};
  for (int j = f - 1; j >= 0; --j)
    for (int s = start[j]; s < start[j + 1]; ++s) {
      const Mask used = order[s];
      Mask r = dom[j] & ~used;
      if (fwd[j]) r &= fwd[j][reach[used]];
      Mask before = 0;
      for (; r; r &= r - 1) {
        const Mask b = r & (~r + 1);
        if (!(ahead[used | b] & b)) continue;
        sup[j] |= b;
        before |= back[j] ? back[j][b] : all;
      }
      ahead[used] = before;
    }
  for (int j = 0; j < f; ++j) {
    const int c = line.cells[pos[j]];
    if ((d[c] & ~sup[j]) && !Push(d, c, d[c] & sup[j], id)) return false;
  }
  return true;
}

// Values of a line with two or three places left, next to or at one cell:
// wherever the value goes, that cell keeps the rule with it there. few
// holds the values whose places lie in three cells side by side; vals the
// domains of the line's cells, kept in step with d.
bool Counter::Confine(int ki, Mask* d, Mask few, Mask* vals) {
  const Model::Cage& line = m_->cages[ki];
  const int k = static_cast<int>(line.cells.size());
  // Each value is taken at its window i..i+2 that starts first, the
  // windows in order and the values of one in order.
  Mask at[kImageSide] = {};
  std::uint32_t where = 0;
  for (Mask f = few; f; f &= f - 1) {
    const Mask b = f & (~f + 1);
    int last = k - 1;
    while (last >= 0 && !(vals[last] & b)) --last;
    if (last < 0) continue;  // its places taken by values with one place
    const int i = std::max(last - 2, 0);
    at[i] |= b, where |= 1u << i;
  }
  const int id = static_cast<int>(m_->units.size() + m_->pairs.size()) + ki;
  // The values cell p may keep given w at its neighbour on side s (1 the
  // next, 0 the one before): all where no rule links them.
  auto beside = [&](int link, int s, int w) { return link >= 0 ? m_->pairs[link].allow[s][w] : ~Mask{0}; };
  auto cut = [&](int p, Mask keep) {
    if (!(vals[p] & ~keep)) return true;
    const int c = line.cells[p];
    if (!Push(d, c, vals[p] & keep, id)) return false;
    vals[p] = d[c];
    return true;
  };
  for (; where; where &= where - 1) {
    const int i = __builtin_ctz(where);
    for (Mask here = at[i]; here; here &= here - 1) {
      const int w = Low(here);
      // The cells of the window that may hold w now.
      const std::uint32_t pw = ((vals[i] >> (w - 1)) & 1u) | (((vals[i + 1] >> (w - 1)) & 1u) << 1) |
                               (i + 2 < k ? ((vals[i + 2] >> (w - 1)) & 1u) << 2 : 0u);
      if (pw == 3 || pw == 6) {
        // Two places side by side: each keeps w or a value the rule allows
        // next to w.
        const int lo = i + (pw == 6);
        if (!cut(lo, Bit(w) | beside(line.link[lo + 1], 1, w))) return false;
        if (!cut(lo + 1, Bit(w) | beside(line.link[lo + 1], 0, w))) return false;
      } else if (pw == 5 || pw == 7) {
        // Places on both sides of the middle cell (and maybe at it): it
        // keeps what the rules allow next to w on either side.
        const Mask mid = pw == 7 ? Bit(w) : 0;
        if (!cut(i + 1, mid | beside(line.link[i + 2], 1, w) | beside(line.link[i + 1], 0, w))) return false;
      }
    }
  }
  return true;
}

bool Counter::ReviseCage(int ki, Mask* d) {
  const Model::Cage& cage = m_->cages[ki];
  if (cage.kind == Model::CageKind::Line) return ReviseLine(ki, d);
  const int k = static_cast<int>(cage.cells.size());
  const int id = static_cast<int>(m_->units.size() + m_->pairs.size()) + ki;
  if (cage.kind == Model::CageKind::SumDistinct && m_->n <= sumcage::kMaxValues) {
    // Every cell's values at once.
    Mask sup[sumcage::kMaxValues];
    if (!sumcage::Supports(cage.cells.data(), k, cage.total, d, sup)) {
      failed_ = id;
      return false;
    }
    for (int i = 0; i < k; ++i) {
      const int c = cage.cells[i];
      if ((d[c] & ~sup[i]) && !Push(d, c, d[c] & sup[i], id)) return false;
    }
    return true;
  }
  Mask sup[kMaxSide * kMaxSide] = {};
  int vals[kMaxSide * kMaxSide];
  for (int i = 0; i < k; ++i) {
    const int c = cage.cells[i];
    for (Mask rest = d[c] & ~sup[i]; rest; rest &= rest - 1) {
      const int v = Low(rest);
      if (sup[i] & Bit(v)) continue;
      CageWalk w(cage, m_->pairs, d, i, v, vals, 4000);
      if (w.Walk(0, 0, 1, 0)) {
        for (int j = 0; j < k; ++j) sup[j] |= Bit(vals[j]);
      } else if (w.over) {
        return true;  // too wide to decide now: nothing removed
      } else if (!Push(d, c, d[c] & ~Bit(v), id)) {
        return false;
      }
    }
  }
  return true;
}

bool Counter::Propagate(Mask* d) {
  const Model& m = *m_;
  const int units = static_cast<int>(m.units.size());
  const int uw = unitwords_, cw = cagewords_;
  char* queued = queued_.data();
  int* q = q_.data();
  const int room = static_cast<int>(q_.size()) - 1;
  for (int c : queue_)
    if (qlen_ < room) q[qlen_++] = c;
  queue_.clear();
  std::uint64_t* unitdirty = unitdirty_.data();
  std::uint64_t* dirty = dirty_.data();
  const std::uint64_t* unitbits = unitbits_.data();
  const std::uint64_t* cagebits = cagebits_.data();
  const char* incage = incage_.data();
  const int* peers = peers_.data();
  const int* peerat = peerat_.data();
  const Link* slotted = slots_.data();
  const Mask* image = image_.empty() ? nullptr : image_.data();
  Mask* vals = vals_.data();
  const int slots = linkslots_;
  bool anydirty = false;
  auto fail = [&] {
    for (int i = 0; i < qlen_; ++i) queued[q[i]] = 0;
    qlen_ = 0;
    std::fill(unitdirty_.begin(), unitdirty_.end(), 0);
    return false;
  };
  for (;;) {
    int len = qlen_;
    while (len > 0) {
      const int c = q[--len];
      queued[c] = 0;
      const Mask here = d[c];
      if (uw == 1) unitdirty[0] |= unitbits[c];
      else for (int w = 0; w < uw; ++w) unitdirty[w] |= unitbits[static_cast<size_t>(c) * uw + w];
      if (Single(here)) {
        // Out of the other cells of its units; a cell left without values
        // is one that held only this one. Those it changed are queued in
        // order after.
        const int* s = peers + peerat[c];
        const int* end = peers + peerat[c + 1];
        while (s < end) {
          const int u = s[0], count = s[1];
          const int* o = s + 2;
          s = o + count;
          bool wiped = false;
          if (count <= 64) {
            for (int j = 0; j < count; ++j) {
              const int p = o[j];
              const Mask x = d[p];
              const bool hit = (x & here) != 0;
              d[p] = x & ~here;
              wiped |= x == here;
              q[len] = p;
              len += hit & (queued[p] == 0);
              queued[p] |= static_cast<char>(hit);
            }
          } else {
            for (int j = 0; j < count; ++j) {
              const int p = o[j];
              const Mask x = d[p];
              if (!(x & here)) continue;
              d[p] = x & ~here;
              wiped |= x == here;
              q[len] = p;
              len += queued[p] == 0;
              queued[p] = 1;
            }
          }
          if (wiped) {
            qlen_ = len;
            failed_ = u;
            return fail();
          }
        }
      }
      // Through its rules: the neighbour keeps the values some value here
      // allows.
      auto cut = [&](int o, Mask sup, int pair) {
        const Mask x = d[o], now = x & sup;
        if (now == x) return true;
        if (now == 0) {
          qlen_ = len;
          failed_ = units + pair;
          return false;
        }
        d[o] = now;
        q[len] = o;
        len += queued[o] == 0;
        queued[o] = 1;
        return true;
      };
      if (image) {
        const Link* l = slotted + static_cast<size_t>(c) * slots;
        if (slots == 4) {
          if (!cut(l[0].other, image[l[0].image + here], l[0].pair) ||
              !cut(l[1].other, image[l[1].image + here], l[1].pair) ||
              !cut(l[2].other, image[l[2].image + here], l[2].pair) ||
              !cut(l[3].other, image[l[3].image + here], l[3].pair))
            return fail();
        } else {
          for (int i = 0; i < slots; ++i)
            if (!cut(l[i].other, image[l[i].image + here], l[i].pair)) return fail();
        }
      } else {
        for (int i = celllinkat_[c]; i < celllinkat_[c + 1]; ++i) {
          const Link& l = celllinks_[i];
          Mask sup = 0;
          for (Mask r = here; r; r &= r - 1) sup |= m.pairs[l.pair].allow[l.side][Low(r)];
          if (!cut(l.other, sup, l.pair)) return fail();
        }
      }
      if (incage[c]) {
        if (cw == 1) dirty[0] |= cagebits[c];
        else for (int w = 0; w < cw; ++w) dirty[w] |= cagebits[static_cast<size_t>(c) * cw + w];
        anydirty = true;
      }
    }
    qlen_ = 0;
    // Values of a unit with one place left.
    for (int w = 0; w < uw; ++w) {
      std::uint64_t bits = unitdirty[w];
      unitdirty[w] = 0;
      for (; bits; bits &= bits - 1) {
        const int u = w * 64 + __builtin_ctzll(bits);
        const Mask required = required_[u];
        const int* cells = unitcells_.data() + unitat_[u];
        const int k = unitat_[u + 1] - unitat_[u];
        // The places of each value counted in bits: one and two, up to
        // four and more; the values placed; the values with two places
        // three or more cells apart.
        Mask once = 0, ones = 0, twos = 0, more = 0, fixed = 0, apart = 0, back1 = 0, back2 = 0;
        for (int j = 0; j < k; ++j) {
          const Mask here = d[cells[j]];
          vals[j] = here;
          apart |= here & back2, back2 = back1, back1 = once;
          const Mask carry = ones & here;
          ones ^= here, more |= twos & carry, twos ^= carry, once |= here;
          fixed |= (here & (here - 1)) == 0 ? here : 0;
        }
        if ((once & required) != required) {
          failed_ = u;
          return fail();
        }
        // A value placed already stands in its one place.
        const Mask lone = ones & ~twos & ~more & required & ~fixed;
        for (Mask h = lone; h; h &= h - 1) {
          const Mask b = h & (~h + 1);
          for (int j = 0; j < k; ++j)
            if (vals[j] & b) {
              Push(d, cells[j], b, u);
              vals[j] = b;
              break;
            }
        }
        // Values with two or three places, on a line, in three cells side
        // by side.
        const Mask few = twos & ~more & required;
        const int line = unitline_[u];
        if (few == 0 || line < 0) continue;
        if (lone) {
          // The places as the values with one place left them.
          apart = back1 = back2 = 0;
          Mask seen = 0;
          for (int j = 0; j < k; ++j) apart |= vals[j] & back2, back2 = back1, back1 = seen, seen |= vals[j];
        }
        if ((few & ~apart) && !Confine(line, d, few & ~apart, vals)) return fail();
      }
    }
    if (qlen_ > 0) continue;
    if (!anydirty) return true;
    anydirty = false;
    for (int w = 0; w < cw; ++w)
      for (std::uint64_t bits = dirty[w]; bits; bits &= bits - 1) {
        const int b = __builtin_ctzll(bits), k = w * 64 + b;
        dirty[w] &= ~(std::uint64_t{1} << b);
        const Model::Cage& cage = m.cages[k];
        if (cage.kind == Model::CageKind::Line && !lineson_) {
          // Deeper down, only lines with few open cells: they cost little.
          int open = 0;
          for (int c : cage.cells) open += (d[c] & (d[c] - 1)) != 0;
          if (open > kOpenLine) continue;
        }
        if (!ReviseCage(k, d)) return fail();
      }
    if (qlen_ == 0) return true;
  }
}

// What the threads of one count share: the subtrees left to take, the
// solutions and nodes so far, and whether to stop. A thread out of work
// waits; one that has work gives a branch away while another waits.
struct Counter::Shared {
  struct Task {
    std::vector<Mask> d;
    int cell;   // to propagate from, or -1 every cell
    int depth;  // in the whole tree
  };
  std::mutex mu;
  std::condition_variable cv;
  std::vector<Task> tasks;
  int waiting = 0, workers = 0;
  std::atomic<int> hungry{0};   // threads waiting for work
  std::atomic<int> found{0};
  std::atomic<long> nodes{0};
  std::atomic<bool> stop{false};
  bool done = false;            // every thread out of work
  std::exception_ptr error;     // what a thread threw
  int limit = 0;
  long nodeLimit = 0;

  void Stop() {
    stop = true;
    std::lock_guard<std::mutex> lk(mu);
    cv.notify_all();
  }
  void Give(Task t) {
    std::lock_guard<std::mutex> lk(mu);
    tasks.push_back(std::move(t));
    cv.notify_one();
  }
  // The next subtree to take; false when there is none left to come.
  bool Take(Task* t) {
    std::unique_lock<std::mutex> lk(mu);
    for (;;) {
      if (stop || done) return false;
      if (!tasks.empty()) {
        *t = std::move(tasks.back());
        tasks.pop_back();
        return true;
      }
      if (++waiting == workers) {
        done = true;
        cv.notify_all();
        return false;
      }
      ++hungry;
      cv.wait(lk, [this] { return stop || done || !tasks.empty(); });
      --hungry;
      --waiting;
    }
  }
};

int Counter::Node(Mask* d, int* best) {
  const int cells = m_->cells;
  if (!Propagate(d)) {
    Bump(failed_);
    return -1;
  }
  int at = -1;
  double bs = 0;
  for (int c = 0; c < cells; ++c) {
    const int p = Pop(d[c]);
    if (p <= 1) continue;
    const double score = p / cellweight_[c];
    if (at < 0 || score < bs) at = c, bs = score;
  }
  if (at >= 0) {
    *best = at;
    return 1;
  }
  std::vector<std::uint8_t> s;
  s.reserve(static_cast<size_t>(cells));
  for (int c = 0; c < cells; ++c) s.push_back(static_cast<std::uint8_t>(Low(d[c])));
  if (std::find(solutions.begin(), solutions.end(), s) == solutions.end()) solutions.push_back(std::move(s));
  ++runfound_;
  if (shared_ && shared_->found.fetch_add(1) + 1 >= shared_->limit) shared_->Stop();
  return 0;
}

void Counter::Search(int depth) {
  const int cells = m_->cells;
  ++nodes;
  if (++runnodes_ > runlimit_) {
    stopped_ = true;
    return;
  }
  if (shared_) {
    // Nodes are told in batches; any thread's stop ends every thread.
    if (++sharednodes_ >= 256) {
      if (shared_->nodes.fetch_add(sharednodes_) + sharednodes_ > shared_->nodeLimit) shared_->Stop();
      sharednodes_ = 0;
    }
    if (shared_->stop.load(std::memory_order_relaxed)) {
      stopped_ = true;
      return;
    }
    if (shared_->hungry.load(std::memory_order_relaxed) > 0) Give(depth);
  }
  Mask* d = &stack_[static_cast<size_t>(depth) * cells];
  lineson_ = depth <= kLineDepth;
  int best = -1;
  if (Node(d, &best) != 1) return;
  const Mask v = d[best] & (~d[best] + 1);
  if (shared_) {
    if (pending_.size() <= static_cast<size_t>(depth)) pending_.resize(static_cast<size_t>(depth) * 2 + 2);
    pending_[depth] = {best, v, true};
  }
  for (int branch = 0; branch < 2; ++branch) {
    const size_t need = static_cast<size_t>(depth + 2) * cells;
    if (stack_.size() < need) stack_.resize(need * 2);
    d = &stack_[static_cast<size_t>(depth) * cells];
    Mask* next = d + cells;
    std::copy(d, d + cells, next);
    next[best] = branch == 0 ? v : d[best] & ~v;
    queued_[best] = 1, queue_.push_back(best);
    Search(depth + 1);
    if (runfound_ >= limit || static_cast<int>(solutions.size()) >= limit || stopped_) return;
    if (shared_) {
      if (!pending_[depth].open) return;  // given away
      pending_[depth].open = false;
    }
  }
}

// The branch not yet entered nearest the top of this thread's subtree, to
// a thread that waits: the largest piece of work it has to give.
void Counter::Give(int depth) {
  for (int k = base_; k < depth; ++k) {
    Pending& p = pending_[k];
    if (!p.open) continue;
    p.open = false;
    const Mask* d = &stack_[static_cast<size_t>(k) * m_->cells];
    Shared::Task t{std::vector<Mask>(d, d + m_->cells), p.cell, k + 1};
    t.d[p.cell] &= ~p.value;
    shared_->Give(std::move(t));
    return;
  }
}

// Domains d at depth, the search to start there from cell (every cell
// when -1).
void Counter::Seed(int depth, const Mask* d, int cell) {
  const int cells = m_->cells;
  const size_t need = static_cast<size_t>(depth + 2) * cells;
  if (stack_.size() < need) stack_.resize(need * 2);
  std::copy(d, d + cells, stack_.begin() + static_cast<std::ptrdiff_t>(depth) * cells);
  if (cell >= 0) {
    queued_[cell] = 1, queue_.push_back(cell);
    return;
  }
  for (int c = 0; c < cells; ++c) queued_[c] = 1, queue_.push_back(c);
}

void Counter::ClearQueue() {
  for (int c : queue_) queued_[c] = 0;
  queue_.clear();
}

// The count again from the root, shared among the threads: each takes a
// subtree at a time with its own copy of this counter.
void Counter::CountShared(const std::vector<Mask>& root, int workers) {
  Shared sh;
  sh.limit = limit;
  sh.nodeLimit = nodeLimit;
  sh.nodes = runnodes_;
  sh.tasks.push_back({root, -1, 0});
  solutions.clear();
  runfound_ = 0;
  std::vector<Counter> copies(static_cast<size_t>(workers), *this);
  auto work = [&sh](Counter* w) {
    w->shared_ = &sh;
    w->solutions.clear();
    w->runfound_ = 0, w->nodes = 0, w->sharednodes_ = 0;
    w->runnodes_ = 0, w->runlimit_ = sh.nodeLimit, w->stopped_ = false;
    Shared::Task t;
    try {
      while (sh.Take(&t)) {
        w->Seed(t.depth, t.d.data(), t.cell);
        w->base_ = t.depth;
        w->Search(t.depth);
        if (w->stopped_) {
          sh.Stop();
          break;
        }
      }
    } catch (...) {
      // Out of memory, say: every thread stops, and the count throws as a
      // count on one thread would.
      {
        std::lock_guard<std::mutex> lk(sh.mu);
        if (!sh.error) sh.error = std::current_exception();
      }
      sh.Stop();
    }
    sh.nodes += w->sharednodes_;
    w->ClearQueue();
    w->shared_ = nullptr;
  };
  std::vector<std::thread> pool;
  sh.workers = 1;
  for (int i = 1; i < workers; ++i) {
    {
      std::lock_guard<std::mutex> lk(sh.mu);
      ++sh.workers;
    }
    try {
      pool.emplace_back(work, &copies[static_cast<size_t>(i)]);
    } catch (const std::system_error&) {
      // No more threads to be had: the others share the work.
      std::lock_guard<std::mutex> lk(sh.mu);
      --sh.workers;
      break;
    }
  }
  work(&copies[0]);
  for (std::thread& t : pool) t.join();
  if (sh.error) std::rethrow_exception(sh.error);
  for (int i = 0; i < sh.workers; ++i) {
    Counter& w = copies[static_cast<size_t>(i)];
    nodes += w.nodes;
    runfound_ += w.runfound_;
    for (auto& s : w.solutions) solutions.push_back(std::move(s));
  }
  // Stopped on the node bound, not on the solutions wanted.
  stopped_ = sh.nodes > sh.nodeLimit && runfound_ < limit;
  cellweight_ = copies[0].cellweight_;
}

void Counter::Count(const std::vector<int>& placed) {
  found = 0;
  gaveup = false;
  nodes = 0;
  solutions.clear();
  const Model& m = *m_;
  if (m.impossible || static_cast<int>(placed.size()) != m.cells) return;
  if (stack_.size() < static_cast<size_t>(m.cells) * 64) stack_.resize(static_cast<size_t>(m.cells) * 64);
  std::vector<Mask> root(m.cells);
  for (int c = 0; c < m.cells; ++c) {
    const int p = placed[c];
    if (p == 0) {
      root[c] = m.allowed[c];
    } else {
      if (p < 1 || p > m.n || !(m.allowed[c] & Bit(p))) return;
      root[c] = Bit(p);
    }
  }
  ClearQueue();
  Seed(0, root.data(), -1);
  runnodes_ = 0, runfound_ = 0, stopped_ = false;
  const int workers = threads > 0 ? threads : std::min(static_cast<int>(std::thread::hardware_concurrency()), kMaxThreads);
  const bool share = workers > 1 && nodeLimit > serialNodes;
  runlimit_ = share ? serialNodes : nodeLimit;
  std::vector<double> weights;
  if (share) weights = cellweight_;
  Search(0);
  auto short_of = [this] { return stopped_ && runfound_ < limit && static_cast<int>(solutions.size()) < limit; };
  if (share && short_of()) {
    ClearQueue();
    CountShared(root, workers);
    if (short_of()) {
      // The threads spent the bound on branches a count in order takes
      // later: that count decides, as it would alone.
      cellweight_ = weights;
      solutions.clear();
      runnodes_ = 0, runfound_ = 0, stopped_ = false;
      runlimit_ = nodeLimit;
      Seed(0, root.data(), -1);
      Search(0);
    }
  }
  gaveup = stopped_ && static_cast<int>(solutions.size()) < limit;
  found = std::min(std::max(static_cast<int>(solutions.size()), runfound_), limit);
  if (static_cast<int>(solutions.size()) > limit) solutions.resize(limit);
  ClearQueue();
}

}  // namespace rulecount
