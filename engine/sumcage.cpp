#include "engine/sumcage.h"

namespace sumcage {

namespace {

constexpr int kWords = (1 << kMaxValues) / 64;
constexpr int kMaxSum = kMaxValues * (kMaxValues + 1) / 2;

// A family of sets of values: bit s of the family for the set s.
struct Family {
  std::uint64_t w[kWords] = {};
};

struct Tables {
  Family has[kMaxValues];       // the sets holding value v + 1
  Family sums[kMaxSum + 1];     // the sets by the sum of their values
  constexpr Tables() : has(), sums() {
    for (int s = 0; s < (1 << kMaxValues); ++s) {
      int sum = 0;
      for (int v = 0; v < kMaxValues; ++v)
        if (s >> v & 1) {
          sum += v + 1;
          has[v].w[s / 64] |= std::uint64_t{1} << (s % 64);
        }
      sums[sum].w[s / 64] |= std::uint64_t{1} << (s % 64);
    }
  }
};
constexpr Tables kTables;

// The sets of f without value v + 1, each with it added.
inline void AddValue(const Family& f, int v, Family* out) {
  const int shift = 1 << v;
  if (shift >= 64) {
    const int q = shift / 64;
    for (int i = kWords - 1; i >= q; --i) out->w[i] |= f.w[i - q] & ~kTables.has[v].w[i - q];
    return;
  }
  std::uint64_t carry = 0;
  for (int i = 0; i < kWords; ++i) {
    const std::uint64_t x = f.w[i] & ~kTables.has[v].w[i];
    out->w[i] |= x << shift | carry;
    carry = x >> (64 - shift);
  }
}

// The sets of f with value v + 1, each with it taken out.
inline Family DropValue(const Family& f, int v) {
  Family out{};
  const int shift = 1 << v;
  if (shift >= 64) {
    const int q = shift / 64;
    for (int i = 0; i + q < kWords; ++i) out.w[i] = f.w[i + q] & kTables.has[v].w[i + q];
    return out;
  }
  std::uint64_t carry = 0;
  for (int i = kWords - 1; i >= 0; --i) {
    const std::uint64_t x = f.w[i] & kTables.has[v].w[i];
    out.w[i] = x >> shift | carry;
    carry = x << (64 - shift);
  }
  return out;
}

}  // namespace

bool Supports(const int* cells, int k, long long total, const std::uint32_t* d, std::uint32_t* sup) {
  if (k < 1 || k > kMaxValues || total < 1 || total > kMaxSum) return false;
  // Forward: reach[i] the sets of values the first i cells can take.
  Family reach[kMaxValues + 1] = {};
  reach[0].w[0] = 1;
  for (int i = 0; i < k; ++i)
    for (std::uint32_t r = d[cells[i]]; r; r &= r - 1) AddValue(reach[i], __builtin_ctz(r), &reach[i + 1]);
  // Backward: ahead the sets of the first i cells that the rest can take
  // to the total.
  Family ahead;
  std::uint64_t any = 0;
  for (int j = 0; j < kWords; ++j) any |= ahead.w[j] = reach[k].w[j] & kTables.sums[total].w[j];
  if (any == 0) return false;
  for (int i = k - 1; i >= 0; --i) {
    Family before{};
    sup[i] = 0;
    for (std::uint32_t r = d[cells[i]]; r; r &= r - 1) {
      const int v = __builtin_ctz(r);
      const Family from = DropValue(ahead, v);
      std::uint64_t hit = 0;
      for (int j = 0; j < kWords; ++j) {
        const std::uint64_t x = from.w[j] & reach[i].w[j];
        before.w[j] |= x;
        hit |= x;
      }
      if (hit) sup[i] |= std::uint32_t{1} << v;
    }
    ahead = before;
  }
  return true;
}

}  // namespace sumcage
