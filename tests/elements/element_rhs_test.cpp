/*
 * Checks how solved values and listed velocities reach the nodal table, where a node takes 22
 * reals, a previous and a current value for each of 11 kinds, and only the current one is written.
 */
#include "elements/element_rhs.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zirf;

TEST(Solnode, CopiesSolvedKindsOneToFiveIntoCurrentValues) {
  // Two nodes; node 1 has equations for kinds 1 and 4, node 2 for kind 5 and
  // a code in word 6, which is never touched.
  int32_t ID[22] = {};
  ID[0] = 1;
  ID[3] = 2;
  ID[11 + 4] = 3;
  // Read as an equation number, this 9 would fetch X[8] = 90, a value that no expected entry
  // holds.
  ID[11 + 5] = 9;
  std::vector<double> GNODE(44, -1.0);
  const double X[9] = {10, 20, 30, 0, 0, 0, 0, 0, 90};
  SOLNODE(GNODE.data(), X, ID, 2);
  for (int node = 1; node <= 2; ++node)
    for (int k = 1; k <= 11; ++k) {
      const double previous = GNODE[(node - 1) * 22 + 2 * k - 2];
      const double current = GNODE[(node - 1) * 22 + 2 * k - 1];
      EXPECT_EQ(previous, -1.0);
      double expected = -1.0;
      if (node == 1 && k == 1) expected = 10;
      if (node == 1 && k == 4) expected = 20;
      if (node == 2 && k == 5) expected = 30;
      EXPECT_EQ(current, expected) << "node " << node << " kind " << k;
    }
}

TEST(Setvnod, SetsTheThreeVelocitiesOfTheListedNodes) {
  std::vector<double> GNODE(3 * 22, 0.0);
  const int32_t NODES[2] = {3, 1};
  // Three components per entry of NODES, in list order: node 3 gets 1, 2, 3 and node 1 gets 4, 5,
  // 6.
  const double VEC[6] = {1, 2, 3, 4, 5, 6};
  SETVNOD(GNODE.data(), NODES, VEC, 2);
  SETVNOD(GNODE.data(), NODES, VEC, 0);
  auto current = [&](int node, int k) { return GNODE[(node - 1) * 22 + 2 * k - 1]; };
  EXPECT_EQ(current(3, 1), 1.0);
  EXPECT_EQ(current(3, 3), 3.0);
  EXPECT_EQ(current(1, 1), 4.0);
  EXPECT_EQ(current(1, 2), 5.0);
  EXPECT_EQ(current(1, 3), 6.0);
  EXPECT_EQ(current(2, 1), 0.0);
  EXPECT_EQ(current(1, 4), 0.0);
  EXPECT_EQ(GNODE[0], 0.0);  // previous values stay
}
