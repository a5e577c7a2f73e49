// The nodal operations of the split-step schemes on rows and nodes built by
// hand.
#include "elements/split_nodal.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"

using namespace zirf;

namespace {

TEST(ADDNODV, AddsTheVelocityBlocksAtFreeComponentsOnly) {
  // Two 4-node rows sharing nodes 2 and 3; node 3 has its y velocity fixed,
  // node 4 all three. The second row names node 5 twice.
  const std::vector<int32_t> nel = {1, 2, 3, 4, 1, 2, 3, 5, 5, 1};
  const std::vector<int32_t> idspl = {1, 2, 3, 4, 5, 6, 7, 0, 8, 0, 0, 0, 9, 10, 11};
  std::vector<double> fnod(15, 0.0);
  // u, v, w blocks of 4 values, then pressure and temperature entries that
  // must not be read as velocities.
  std::vector<double> fe(20);
  for (int k = 0; k < 20; ++k) fe[k] = 1.0 + k;
  ADDNODV(fnod.data(), fe.data(), nel.data(), 1, 4, idspl.data());
  ADDNODV(fnod.data(), fe.data(), nel.data(), 2, 4, idspl.data());
  const std::vector<double> expect = {
      1,     5,     9,        // node 1, first row only
      2 + 1, 6 + 5, 10 + 9,   // node 2: local 2 of row 1, local 1 of row 2
      3 + 2, 0,     11 + 10,  // node 3: y fixed
      0,     0,     0,        // node 4: all fixed
      3 + 4, 7 + 8, 11 + 12   // node 5: locals 3 and 4 of row 2
  };
  EXPECT_EQ(fnod, expect);
}

TEST(LUMPMASS, ShareOfTheMeasureGoesToTheCornersOfServedKindsOnly) {
  const std::vector<int32_t> hex = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  const std::vector<int32_t> quad = {2, 3, 4, 5, 1};
  const std::vector<int32_t> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
  std::vector<double> m(9, 0.0);
  LUMPMASS(m.data(), 1.0, hex.data(), 8, 1, 3);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m[i], 0.125) << i;
  EXPECT_EQ(m[8], 0.0);
  LUMPMASS(m.data(), 2.0, quad.data(), 4, 1, 2);
  EXPECT_EQ(m[0], 0.125);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(m[i], 0.625) << i;
  // Other kinds add nothing.
  const std::vector<double> before = m;
  LUMPMASS(m.data(), 5.0, nine.data(), 9, 1, 3);
  LUMPMASS(m.data(), 5.0, hex.data(), 8, 1, 2);
  LUMPMASS(m.data(), 5.0, quad.data(), 4, 1, 3);
  EXPECT_EQ(m, before);
}

TEST(EXPLUPD, AdvancesFromTheChosenLevelAndKeepsMasslessNodes) {
  const int np = 3;
  std::vector<double> gnode(22 * np, 0.0);
  for (int i = 1; i <= np; ++i)
    for (int k = 1; k <= 3; ++k) {
      PREVVAL(gnode.data(), k, i) = 10.0 * i + k;
      CURVAL(gnode.data(), k, i) = 100.0 * i + k;
    }
  CURVAL(gnode.data(), 4, 1) = 7.0;  // pressures are not touched
  const std::vector<double> fnod = {2, 4, 6, 1, 1, 1, 9, 9, 9};
  const std::vector<double> xmass = {2.0, 0.5, 0.0};

  std::vector<double> g = gnode;
  EXPLUPD(g.data(), fnod.data(), xmass.data(), np, 1);
  EXPECT_EQ(CURVAL(g.data(), 1, 1), 11 + 1.0);
  EXPECT_EQ(CURVAL(g.data(), 3, 1), 13 + 3.0);
  EXPECT_EQ(CURVAL(g.data(), 2, 2), 22 + 2.0);
  // No mass: the reference value, not a NaN.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(CURVAL(g.data(), k, 3), 30.0 + k) << k;
  EXPECT_EQ(CURVAL(g.data(), 4, 1), 7.0);
  EXPECT_EQ(PREVVAL(g.data(), 1, 2), 21.0);

  g = gnode;
  EXPLUPD(g.data(), fnod.data(), xmass.data(), np, 2);
  EXPECT_EQ(CURVAL(g.data(), 1, 1), 101 + 1.0);
  EXPECT_EQ(CURVAL(g.data(), 1, 2), 201 + 2.0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(CURVAL(g.data(), k, 3), 300.0 + k) << k;
}

}  // namespace
