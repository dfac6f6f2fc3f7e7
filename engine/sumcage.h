// The values the cells of a cage may take when its values differ and add up
// to its total, worked out at once for every cell over the sets of values
// as bit masks (boards of up to nine values).
#pragma once

#include <cstdint>

namespace sumcage {

constexpr int kMaxValues = 9;

// The values (bit v - 1 for v) of each of the k cells of a cage, from the
// domains d by cell, that some assignment whose values differ and add up to
// total gives it, in sup[0..k-1]; false when there is none. Domains hold
// values 1..kMaxValues only.
bool Supports(const int* cells, int k, long long total, const std::uint32_t* d, std::uint32_t* sup);

}  // namespace sumcage
