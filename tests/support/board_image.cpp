/*
 * Copies the engine's global board tables into a BoardImage and compares two such copies. Snapshot
 * reads whatever board is loaded at the time, so a round-trip check takes one image before the
 * board is read back and another after. Difference works on the two images alone and stops at the
 * first mismatch: tables, then letters, operators and givens. PlayState reads the globals too, but
 * returns a bare vector that Difference does not cover.
 */
#include "support/board_image.h"

#include <algorithm>

#include "engine/board.h"
#include "files/collection.h"
#include "files/document.h"
#include "files/playstate.h"

namespace fixture {

BoardImage Snapshot() {
  BoardImage b;
  const VariantFlags& f = vflags;
  b.tables["flags"] = {f.groupc, f.taikakuc, f.samuraic, f.cluelessc, f.cluelesstype, f.fukugoc,
                       f.varietyc, f.guusuc, f.karac, f.renzokuc, f.fudoc, f.jointc,
                       f.renfudoc, f.cupselc, f.wac, f.yflag, f.noboxc, f.shisokuc};
  b.tables["size"] = {NN, NX, NY, boxw, boxh, bkn};
  std::vector<int>& bk = b.tables["subgrids"];
  for (int k = 1; k <= bkn && k <= kMaxSubGrids; ++k) bk.insert(bk.end(), {bktype[k], bksize[k], bkx0[k], bky0[k]});
  b.letters = coll.montitle[0];
  // Takes one column and row past the board as well, capped at the last valid index: NX = 9 gives
  // columns 1..10 if kAxis allows.
  const int w = std::min(NX + 1, kAxis - 1), h = std::min(NY + 1, kAxis - 1);
  auto grab = [&](const char* name, const int (&t)[kAxis][kAxis]) {
    std::vector<int>& g = b.tables[name];
    for (int y = 1; y <= h; ++y)
      for (int x = 1; x <= w; ++x) g.push_back(t[x][y]);
  };
  grab("cageclue", cageclue);
  grab("markx", markx);
  grab("marky", marky);
  grab("guusu", guusu);
  grab("kara", kara);
  grab("cupselp", cupselp);
  grab("guusub", guusub);
  grab("karab", karab);
  grab("ineqa", ineqa);
  grab("ineqb", ineqb);
  // The whole-board copy of a boxed inequality board keeps the codes as read
  // (11/12 or 1/2); its marks are compared in markx and marky.
  if (f.fudoc != 2 || f.fukugoc == 1) {
    grab("fmarka", fmarka);
    grab("fmarkb", fmarkb);
  }
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) b.givens.push_back(sban[x][y]);
  for (int y = 1; y <= NY && y < kAxis; ++y)
    for (int x = 1; x <= NX && x < kAxis; ++x) b.ops.push_back(opstr[x][y]);
  // recw and rech serve as array indices below, so both must lie in 1..kAxis-1.
  if (f.fukugoc == 1 && recw >= 1 && rech >= 1 && recw < kAxis && rech < kAxis) {
    std::vector<int>& g = b.tables["blocklattice"];
    // The dimensions go first so that a 2 by 3 and a 3 by 2 lattice with the same cell sequence
    // still differ.
    g.insert(g.end(), {recw, rech});
    for (int k = 1; k <= bkn && k <= kMaxSubGrids; ++k)
      for (int y = 1; y <= rech; ++y)
        for (int x = 1; x <= recw; ++x) g.push_back(blocklattice[x][y][k]);
  }
  b.relabelled = f.fukugoc == 1 && f.varietyc != 1 && f.renzokuc != 1 && f.fudoc != 1;
  return b;
}

namespace {
std::string Show(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s += ' ';
    s += std::to_string(v[i]);
  }
  return s;
}
}  // namespace

std::string Difference(const BoardImage& before, const BoardImage& after) {
  // The map iterates in name order, so "blocklattice" is reported ahead of "flags" when both
  // differ.
  for (const auto& [name, t] : before.tables) {
    auto it = after.tables.find(name);
    if (it == after.tables.end() || it->second != t)
      return name + " was\n" + Show(t) + "\nreads back as\n" + (it == after.tables.end() ? "(none)" : Show(it->second));
  }
  if (before.letters != after.letters) return "kind letters " + before.letters + " read back as " + after.letters;
  if (before.ops != after.ops) return "cage operators differ";
  // Equal lengths let the loop below index both vectors with i.
  if (before.givens.size() != after.givens.size()) return "givens differ in number";
  std::map<int, int> to, from;
  for (size_t i = 0; i < before.givens.size(); ++i) {
    const int a = before.givens[i], b = after.givens[i];
    bool same = a == b;
    // Zero and negative givens must match exactly, even on a relabelled board.
    if (!same && before.relabelled && a > 0 && b > 0) {
      // emplace keeps an existing entry: once 3 has come back as 7, a later 3 as 5 fails on to,
      // and a later 4 as 7 fails on from.
      auto [t, newT] = to.emplace(a, b);
      auto [f, newF] = from.emplace(b, a);
      same = t->second == b && f->second == a;
    }
    if (!same) return "givens were\n" + Show(before.givens) + "\nread back as\n" + Show(after.givens);
  }
  return {};
}

// Each cell adds five numbers, its value and then marks 1 to 4, so a 9x9 board gives 405.
std::vector<int> PlayState() {
  std::vector<int> v;
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      v.push_back(aa2[x][y]);
      for (int s = 1; s <= 4; ++s) v.push_back(MemoMarks[x][y][s]);
    }
  return v;
}

}  // namespace fixture
