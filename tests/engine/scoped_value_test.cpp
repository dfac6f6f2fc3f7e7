#include "engine/scoped_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

int value = 0;

// Leaves through one of three ways while the override holds.
int Leave(int way) {
  const ScopedValue guard(value, 1);
  if (way == 0) return value;  // early return
  if (way == 1) throw std::runtime_error("out");
  value = 7;  // a change under the guard is dropped too
  return value;
}

TEST(ScopedValue, PutsTheOldValueBackOnEveryWayOut) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    value = 4;
    try {
      Leave(way);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(value, 4);
  }
}

TEST(ScopedValue, HoldsWhileInScopeAndNestsInOrder) {
  std::string s = "caller";
  {
    const ScopedValue outer(s, std::string("outer"));
    EXPECT_EQ(s, "outer");
    {
      const ScopedValue inner(s, std::string("inner"));
      EXPECT_EQ(s, "inner");
    }
    EXPECT_EQ(s, "outer");
  }
  EXPECT_EQ(s, "caller");
}

}  // namespace
