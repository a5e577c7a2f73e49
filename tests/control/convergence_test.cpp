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
    EXPECT_EQ(CURVAL(g.data(), k, 1), 1.0);
  }
  EXPECT_EQ(CURVAL(g.data(), 6, 2), 1.0);
}

TEST(Nodset, AssignsTheSolutionToKindsOneToFive) {
  std::vector<int32_t> id(22, 0);
  IDROW(id.data(), 2, 1) = 2;
  IDROW(id.data(), 5, 2) = 1;
  IDROW(id.data(), 6, 2) = 3;
  std::vector<double> g(44, 1.0);
  const double X[] = {10, 20, 30};
  NODSET(g.data(), X, id.data(), 2);
  EXPECT_EQ(CURVAL(g.data(), 2, 1), 20.0);
  EXPECT_EQ(CURVAL(g.data(), 5, 2), 10.0);
  EXPECT_EQ(CURVAL(g.data(), 6, 2), 1.0);
  EXPECT_EQ(PREVVAL(g.data(), 2, 1), 1.0);
  EXPECT_EQ(CURVAL(g.data(), 1, 1), 1.0);
}

}  // namespace
