/*
 * Checks that ADDINCR adds solution terms to current nodal values through the equation numbers,
 * leaving previous values alone.
 */
#include "control/convergence.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"

using namespace zirf;

namespace {

TEST(Addincr, AddsTheFullSolutionToKindsOneToFive) {
  std::vector<int32_t> id(22, 0);
  for (int k = 1; k <= 6; ++k) IDROW(id.data(), k, 2) = k;
  std::vector<double> g(44, 1.0);
  const double X[] = {10, 20, 30, 40, 50, 60};
  ADDINCR(g.data(), X, id.data(), 2);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(CURVAL(g.data(), k, 2), 1.0 + 10 * k);
    EXPECT_EQ(PREVVAL(g.data(), k, 2), 1.0);
    // Node 1 has only zero equation numbers, so nothing is added.
    EXPECT_EQ(CURVAL(g.data(), k, 1), 1.0);
  }
  // Equation 6 holds 60, yet kind 6 stays 1.
  EXPECT_EQ(CURVAL(g.data(), 6, 2), 1.0);
}

}  // namespace
