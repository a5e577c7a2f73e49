#include "outside/control/moving_body.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"

using namespace zirf;

namespace {

TEST(Movbody, BodyFixesTheNodesItCoversAndFreesTheOthers) {
  constexpr int NP = 210;
  std::vector<double> cord(3 * NP, 0.0), gnode(22 * NP, 3.0);
  std::vector<int32_t> id(11 * NP, 9);
  for (int i = 1; i <= NP; ++i) XYZ(cord.data(), 1, i) = 100.0 + i;
  IDROW(id.data(), 1, 1) = 0;       // a fixed velocity outside the range of the body
  IDROW(id.data(), 1, 102) = 0;     // fixed before, freed now
  XYZ(cord.data(), 1, 103) = 0.0;   // on the axis: left as it is
  XYZ(cord.data(), 1, 104) = 31.0;  // under the body at T = 0, centre (30, 0)
  XYZ(cord.data(), 2, 104) = 1.0;
  const std::vector<int32_t> nel = {1, 2, 0, 0, 1};
  std::vector<int32_t> maxa(2 * NP + 1), mht(2 * NP + 1, 5);
  std::ostringstream out;
  attach_output(61, out);
  int neq = 0, nwk = 0;
  MOVBODY(gnode.data(), id.data(), nel.data(), 1, 4, NP, neq, nwk, mht.data(), maxa.data(),
          cord.data(), 0.0, 61);
  close_chan(61);
  EXPECT_EQ(out.str(),
            " STARI POLOZAJ=          102\n"
            " MOVING BODY =          104\n");
  EXPECT_EQ(neq, 2 * NP - 3);
  EXPECT_EQ(IDROW(id.data(), 1, 1), 0);
  EXPECT_EQ(IDROW(id.data(), 2, 1), 1);
  EXPECT_EQ(IDROW(id.data(), 1, 2), 2);
  EXPECT_EQ(IDROW(id.data(), 1, 104), 0);
  EXPECT_EQ(IDROW(id.data(), 2, 104), 0);
  EXPECT_EQ(IDROW(id.data(), 1, 105), 2 * 105 - 4);
  EXPECT_EQ(IDROW(id.data(), 3, 105), 9);  // other kinds untouched
  for (int lvl = 0; lvl < 2; ++lvl) {
    EXPECT_EQ(gnode[lvl], 0.0);                 // kind 1 of node 1
    EXPECT_EQ(gnode[22 * 103 + lvl], 0.0);      // kind 1 of node 104
    EXPECT_EQ(gnode[22 * 103 + 2 + lvl], 0.0);  // kind 2 of node 104
    EXPECT_EQ(gnode[22 * 104 + lvl], 3.0);      // node 105 keeps its values
  }
  // The element of nodes 1 and 2 couples equations 1 to 3.
  EXPECT_EQ(nwk, neq + 3);
}

}  // namespace
