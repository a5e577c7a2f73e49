// Prescribed values spread over a three-per-node array.
#include "outside/tools/prescribed_scatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace zirf;

namespace {

TEST(PrescribedScatter, LaterEntriesWinAndEntriesOutsideTheTargetAreSkipped) {
  std::vector<double> X(6, -1.0);
  ZADSCAT(X.data(), 2, nullptr, nullptr, 0);
  EXPECT_EQ(X, std::vector<double>(6, -1.0));
  // Entries are triples of node, component and a third number that makes no difference here. (2,
  // 3) comes twice and 6.0 wins; component 4 of node 1 must not spill into node 2's first word.
  const std::vector<int32_t> K = {2, 3, 9, 1, 1, 0, 2, 3, 1, 1, 4, 1, 1, 5, 1, 3, 1, 1, 0, 2, 1};
  const std::vector<double> V = {5.0, 1.5, 6.0, 40.0, 50.0, 99.0, 98.0};
  ZADSCAT(X.data(), 2, V.data(), K.data(), 7);
  EXPECT_EQ(X, (std::vector<double>{1.5, -1.0, -1.0, -1.0, -1.0, 6.0}));
}

}  // namespace
