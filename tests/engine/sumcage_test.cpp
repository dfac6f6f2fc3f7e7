// The values of a sum cage's cells against every assignment from their
// domains, on random cages of one to nine cells.
#include "engine/sumcage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Every assignment of the cells from the domains whose values differ and
// add up to total: the values each cell takes in one; false when none.
bool Enumerate(const std::vector<std::uint32_t>& d, long long total, std::vector<std::uint32_t>* sup) {
  const int k = static_cast<int>(d.size());
  sup->assign(k, 0);
  std::vector<int> v(k);
  bool any = false;
  auto walk = [&](auto&& self, int i, std::uint32_t used, long long sum) -> void {
    if (i == k) {
      if (sum != total) return;
      any = true;
      for (int j = 0; j < k; ++j) (*sup)[j] |= std::uint32_t{1} << (v[j] - 1);
      return;
    }
    for (int x = 1; x <= 9; ++x)
      if ((d[i] >> (x - 1) & 1) && !(used >> x & 1)) {
        v[i] = x;
        self(self, i + 1, used | 1u << x, sum + x);
      }
  };
  walk(walk, 0, 0, 0);
  return any;
}

TEST(SumCage, GivesTheValuesOfEveryAssignment) {
  std::mt19937 rng(45);
  int outcomes[2] = {};
  for (int round = 0; round < 3000; ++round) {
    const int k = 1 + static_cast<int>(rng() % 9);
    // Domains on cells spread over a board, as a cage's cells are.
    std::vector<int> cells(k);
    std::vector<std::uint32_t> board(81, 0), d(k);
    for (int i = 0; i < k; ++i) {
      cells[i] = i * 9 + static_cast<int>(rng() % 9);
      const int keep = round % 3 == 0 ? 2 : 6;  // of eight bits kept on average
      for (int v = 0; v < 9; ++v)
        if (static_cast<int>(rng() % 8) < keep) d[i] |= 1u << v;
      board[cells[i]] = d[i];
    }
    const long long total = round % 5 == 0 ? static_cast<long long>(rng() % 50) : k * 5 + static_cast<long long>(rng() % 7) - 3;
    std::vector<std::uint32_t> expected;
    const bool any = Enumerate(d, total, &expected);
    std::uint32_t sup[sumcage::kMaxValues];
    const std::string what = "round " + std::to_string(round) + " cells " + std::to_string(k) + " total " + std::to_string(total);
    ASSERT_EQ(sumcage::Supports(cells.data(), k, total, board.data(), sup), any) << what;
    ++outcomes[any];
    if (!any) continue;
    for (int i = 0; i < k; ++i) EXPECT_EQ(sup[i], expected[i]) << what << " cell " << i;
  }
  EXPECT_GT(outcomes[0], 300);
  EXPECT_GT(outcomes[1], 300);
}

TEST(SumCage, HasNoneBeyondNineCellsOrTheLargestSum) {
  std::vector<int> cells(10);
  std::vector<std::uint32_t> d(10, 0x1FF);
  for (int i = 0; i < 10; ++i) cells[i] = i;
  std::uint32_t sup[sumcage::kMaxValues];
  EXPECT_FALSE(sumcage::Supports(cells.data(), 10, 50, d.data(), sup));
  EXPECT_FALSE(sumcage::Supports(cells.data(), 9, 46, d.data(), sup));
  EXPECT_FALSE(sumcage::Supports(cells.data(), 1, 0, d.data(), sup));
  ASSERT_TRUE(sumcage::Supports(cells.data(), 9, 45, d.data(), sup));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(sup[i], 0x1FFu) << i;
  // Two cells of 17: 8 and 9 in either order.
  ASSERT_TRUE(sumcage::Supports(cells.data(), 2, 17, d.data(), sup));
  EXPECT_EQ(sup[0], 0x180u);
  EXPECT_EQ(sup[1], 0x180u);
}

}  // namespace
