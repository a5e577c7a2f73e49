// The penalty pressures of a closed box moved to the level of the held
// pressures: which cards hold, and what moves.
#include "elements/held_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"

namespace zirf {
namespace {

// Four nodes, node 4 used by no element; two elements of two point values.
// Function 1 is 1 at every time, function 2 rises as the time (two points).
TEST(HeldLevel, HoldsOfTheNodesOfElementsSetTheLevelTheLastCardOfANodeWinning) {
  const double recovered[4] = {1.0, -2.0, 0.5, 0.0};
  const int32_t INDEL[4] = {1, 2, 1, 0};
  // TABF(m, k, j): time (m 1) and value (m 2) of function k at point j.
  const double TABF[8] = {0.0, 1.0, 0.0, 0.0, 9.0, 1.0, 9.0, 9.0};
  const int32_t ITFMAX[2] = {2, 2};
  struct Case {
    const char* name;
    std::vector<int32_t> NZAD;  // node, DOF kind, function
    std::vector<double> ZADVR;
    int holds;
    double shift, miss;
    int node;  // of the largest miss
  };
  const Case cases[] = {
      {"no pressure held", {1, 1, 1}, {5.0}, 0, 0.0, 0.0, 0},
      {"one hold, by the rising function at t 2", {2, 4, 2}, {3.0}, 1, 8.0, 0.0, 2},
      {"the later card of a node wins", {1, 4, 1, 1, 4, 1}, {9.0, 4.0}, 1, 3.0, 0.0, 1},
      {"a node of no element holds nothing", {4, 4, 1, 1, 4, 1}, {7.0, 4.0}, 1, 3.0, 0.0, 1},
      {"two holds met on their mean", {1, 4, 1, 3, 4, 1}, {4.0, 2.5}, 2, 2.5, 0.5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> GNODE(4 * kNodValReals, 0.0);
    for (int n = 1; n <= 4; ++n) CURVAL(GNODE.data(), 4, n) = recovered[n - 1];
    std::vector<double> PRESEL = {1.0, 2.0, 3.0, 4.0};
    const int numzad = static_cast<int>(c.ZADVR.size());
    const HeldLevel h =
        shift_to_held_level(GNODE.data(), INDEL, 4, PRESEL.data(), 2, 2, c.NZAD.data(),
                            c.ZADVR.data(), numzad, TABF, ITFMAX, 2, 2.0);
    EXPECT_EQ(h.HOLDS, c.holds);
    EXPECT_DOUBLE_EQ(h.SHIFT, c.shift);
    EXPECT_DOUBLE_EQ(h.MISS, c.miss);
    EXPECT_EQ(h.NODE, c.node);
    for (int n = 1; n <= 3; ++n)
      EXPECT_DOUBLE_EQ(CURVAL(GNODE.data(), 4, n), recovered[n - 1] + c.shift) << n;
    EXPECT_EQ(CURVAL(GNODE.data(), 4, 4), 0.0);  // no element: no pressure of its own
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(PRESEL[k], k + 1.0 + c.shift) << k;
  }
}

}  // namespace
}  // namespace zirf
