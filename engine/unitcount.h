// Counting the solutions of a single grid whose rules are units and allowed
// values per cell only (rows, columns, boxes of any shape, irregular
// blocks, diagonals, colour groups, even cells), on bit masks of cells per
// value: the rule counter's counts on such boards, much faster.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rulecount.h"

namespace unitcount {

// Whether the model's rules are units and allowed values only.
bool Applies(const rulecount::Model& m);

// Solutions counted up to limit from the values placed (0 none): singles,
// naked and hidden, and the places of a value in a unit that all see the
// same cells, then a cell of fewest values. Gives up after nodeLimit nodes:
// then gaveup is set and found holds the solutions found before. The model
// must apply and outlive the counter.
class Counter : public rulecount::CountLimits {
 public:
  explicit Counter(const rulecount::Model* m);
  ~Counter();
  // Runs a count from the placed values.
  void Count(const std::vector<int>& placed);

  struct Impl;

 private:
  const rulecount::Model* m_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace unitcount
