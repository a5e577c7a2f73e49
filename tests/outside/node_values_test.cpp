/*
 * Checks the routines that write current nodal values into GNODE. SOLNODE, also called as NODSET,
 * takes them from a solution vector through the equation numbers in ID, while SETVNOD takes them
 * straight from a node list with three velocities per entry. Previous values must stay as they
 * were.
 */
#include "outside/elements/node_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"
#include "outside/control/node_set.h"

using namespace zirf;

namespace {

// Two nodes; node 1 has equations for kinds 1 and 4, node 2 for kind 5 and a
// code in word 6, which is never touched. SOLNODE goes by the name NODSET too.
TEST(Solnode, CopiesSolvedKindsOneToFiveIntoCurrentValues) {
  for (auto* set : {&SOLNODE, &NODSET}) {
    std::vector<int32_t> ID(22, 0);
    IDROW(ID.data(), 1, 1) = 1;
    IDROW(ID.data(), 4, 1) = 2;
    IDROW(ID.data(), 5, 2) = 3;
    IDROW(ID.data(), 6, 2) = 9;
    std::vector<double> GNODE(44, -1.0);
    // Equation n reads X[n - 1]. The 90 stands where word 6 of node 2, a 9, would point, so a loop
    // running past kind 5 would show.
    const double X[9] = {10, 20, 30, 0, 0, 0, 0, 0, 90};
    (*set)(GNODE.data(), X, ID.data(), 2);
    for (int node = 1; node <= 2; ++node)
      for (int k = 1; k <= 11; ++k) {
        EXPECT_EQ(PREVVAL(GNODE.data(), k, node), -1.0);
        double expected = -1.0;
        if (node == 1 && k == 1) expected = 10;
        if (node == 1 && k == 4) expected = 20;
        if (node == 2 && k == 5) expected = 30;
        EXPECT_EQ(CURVAL(GNODE.data(), k, node), expected) << "node " << node << " kind " << k;
      }
  }
}

TEST(Setvnod, SetsTheThreeVelocitiesOfTheListedNodes) {
  std::vector<double> GNODE(3 * 22, 0.0);
  const int32_t NODES[2] = {3, 1};
  // The triples follow the order of NODES, not of node numbers: node 3 gets 1, 2, 3 and node 1
  // gets 4, 5, 6.
  const double VEC[6] = {1, 2, 3, 4, 5, 6};
  SETVNOD(GNODE.data(), NODES, VEC, 2);
  SETVNOD(GNODE.data(), NODES, VEC, 0);
  auto current = [&](int node, int k) { return CURVAL(GNODE.data(), k, node); };
  EXPECT_EQ(current(3, 1), 1.0);
  EXPECT_EQ(current(3, 3), 3.0);
  EXPECT_EQ(current(1, 1), 4.0);
  EXPECT_EQ(current(1, 2), 5.0);
  EXPECT_EQ(current(1, 3), 6.0);
  EXPECT_EQ(current(2, 1), 0.0);
  EXPECT_EQ(current(1, 4), 0.0);
  EXPECT_EQ(PREVVAL(GNODE.data(), 1, 1), 0.0);  // previous values stay
}

}  // namespace
