#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_fixture.h"
#include "tools/test_grids.h"

using namespace zirf;

namespace {

class TestGrids : public tooltest::ToolDir {};

// The unit is opened by the caller; the generator closes it and ends the run.
TEST_F(TestGrids, ChannelNodesElementsAndInflow) {
  open_tool_file(47, "chan.dat");
  EXPECT_EQ(run([] { GENCHAN2D(47); }), 0);
  const auto l = lines("chan.dat");
  // 241 rows of 7 nodes give 1687, and 240 by 6 cells give 1440. The assertion stops the test
  // before a short file is indexed past its end.
  ASSERT_EQ(l.size(), 1u + 1687 + 1 + 1440 + 1 + 5);
  EXPECT_EQ(l[0], " C NODES");
  EXPECT_EQ(l[1], "         1    1    1    1    1    1   0.00000E+00   0.00000E+00   0.00000E+00");
  // Node 4 (i = 0, j = 3) at the graded X = 1.0001500074995877.
  EXPECT_EQ(l[4], "         4    1    1    1    1    1   0.10002E+01   0.00000E+00   0.00000E+00");
  // Node 7 * i + j + 1 with i = 1, j = 3: off the walls and the inflow row, so its first two codes
  // are 0.
  EXPECT_EQ(l[11], "        11    0    0    1    1    1   0.10002E+01   0.16667E+00   0.00000E+00");
  EXPECT_EQ(l[7], "         7    1    1    1    1    1   0.20000E+01   0.00000E+00   0.00000E+00");
  EXPECT_EQ(l[1687],
            "      1687    1    1    1    1    1   0.20000E+01   0.40000E+02   0.00000E+00");
  EXPECT_EQ(l[1688], " C ELEMENTS");
  EXPECT_EQ(l[1689], "         1         1         2         9         8         1");
  EXPECT_EQ(l[1688 + 1440], "      1440      1679      1680      1687      1686         1");
  EXPECT_EQ(l[3129], " C VELOCITIES");
  // Inflow cards cover nodes 2 to 6 only; the wall nodes 1 and 7 get none.
  EXPECT_EQ(l[3130], "    2    2    1  0.55567E+00");
  EXPECT_EQ(l[3132], "    4    2    1  0.10000E+01");
  EXPECT_EQ(l[3134], "    6    2    1  0.55544E+00");
}

TEST_F(TestGrids, SlabNodesAndMaterialLayers) {
  open_tool_file(47, "slab.dat");
  EXPECT_EQ(run([] { GENSLAB3D(47); }), 0);
  const auto l = lines("slab.dat");
  const size_t nodes = 31 * 6 * 101;
  ASSERT_EQ(l.size(), 1 + nodes + 1 + 15000);
  EXPECT_EQ(l[0], " C NODES");
  EXPECT_EQ(l[1], "         1    1    1    1    0    1   0.00000E+00   0.00000E+00   0.10000E+04");
  // Each layer has 6 * 101 = 606 nodes, so 607 starts the second, 10 lower in Z; its fifth code is
  // 0, unlike the top's.
  EXPECT_EQ(l[607],
            "       607    1    1    1    0    0   0.00000E+00   0.00000E+00   0.99000E+03");
  EXPECT_EQ(l[nodes],
            "     18786    1    1    1    0    1   0.10000E+04   0.50000E+02   0.70000E+03");
  EXPECT_EQ(l[nodes + 1], " C ELEMENTS");
  auto element = [&](int k) { return l[nodes + 1 + size_t(k)]; };
  EXPECT_EQ(element(1),
            "         1         1         2       103       102       607       608       709      "
            " 708         1");
  // Offset 90 skips nine 10-column fields to reach the material. With 500 elements a layer, 2501
  // opens the sixth layer.
  EXPECT_EQ(element(2501).substr(90), "         2");
  EXPECT_EQ(element(5001).substr(90), "         3");
  EXPECT_EQ(element(12501).substr(90), "         1");
  EXPECT_EQ(element(15000),
            "     15000     18078     18079     18180     18179     18684     18685     18786     "
            "18785         1");
}

}  // namespace
