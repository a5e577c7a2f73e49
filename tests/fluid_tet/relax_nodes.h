#pragma once
// Two nodes for the tests of the segregated node updates.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/node_rows.h"

namespace zirf::testing {

// Node 1 with kinds 1 (0 -> solution 1) and 2 (1 -> 1) numbered, node 2 with
// kind 4 (2 -> 4) numbered, kind 3 without an equation and kind 6 holding an
// equation number that an update must not read. Every previous level holds -1.
struct RelaxNodes {
  std::vector<double> GNODE = std::vector<double>(22 * 2, -1.0);
  std::vector<int32_t> ID = std::vector<int32_t>(kIdWords * 2, 0);
  const std::vector<double> X{1.0, 1.0, 4.0, 9.0};
  RelaxNodes() {
    const double start[2][6] = {{0.0, 1.0, 0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 7.5, 2.0, 0.5, 3.0}};
    for (int n = 1; n <= 2; ++n)
      for (int k = 1; k <= 6; ++k) CURVAL(GNODE.data(), k, n) = start[n - 1][k - 1];
    IDROW(ID.data(), 1, 1) = 1;
    IDROW(ID.data(), 2, 1) = 2;
    IDROW(ID.data(), 4, 2) = 3;
    IDROW(ID.data(), 6, 2) = 4;
  }
  double cur(int k, int n) const { return CURVAL(GNODE.data(), k, n); }
  // A kind without an equation, kind 6 and the previous level as they were.
  void expect_untouched() const {
    EXPECT_EQ(cur(3, 2), 7.5);
    EXPECT_EQ(cur(6, 2), 3.0);
    for (int n = 1; n <= 2; ++n)
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(PREVVAL(GNODE.data(), k, n), -1.0) << n << " " << k;
  }
};

}  // namespace zirf::testing
