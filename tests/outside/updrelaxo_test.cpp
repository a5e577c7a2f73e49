#include "outside/fluid_tet/updrelaxo.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "fluid_tet/relax_nodes.h"

using namespace zirf;
using zirf::testing::RelaxNodes;

namespace {

// The older update blends one hundredth of the way (the weight 1 - 0.99 as
// rounded in double precision) in the pressure pass and takes the solution in
// the velocity passes; like the segregated update it touches no kind without
// an equation, nor kind 6, nor the previous level.
TEST(Updrelaxo, BlendsThePressurePassAndSetsTheVelocityPasses) {
  const double wo = 0.010000000000000009;
  const struct {
    int IPMASK;
    double u1, p2;  // node 1 kind 1 and node 2 kind 4 after the call
  } cases[] = {{0, wo, wo * 4.0 + 0.99 * 2.0}, {1, 1.0, 4.0}, {3, 1.0, 4.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.IPMASK);
    RelaxNodes m;
    ELCTL.RELAXF = 0.5;
    UPDRELAXO(m.GNODE.data(), m.X.data(), m.ID.data(), 2, c.IPMASK);
    EXPECT_EQ(ELCTL.RELAXF, 0.99);
    EXPECT_EQ(m.cur(1, 1), c.u1);
    EXPECT_EQ(m.cur(2, 1), 1.0);
    EXPECT_EQ(m.cur(4, 2), c.p2);
    m.expect_untouched();
  }
  ELCTL.RELAXF = 0.25;
  UPDRELAXO(nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(ELCTL.RELAXF, 0.99);
}

}  // namespace
