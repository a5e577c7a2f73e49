#include "fluid_tet/updrelax.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "fluid_tet/relax_nodes.h"

using namespace zirf;
using zirf::testing::RelaxNodes;

namespace {

// The segregated update blends one thousandth of the way towards the solution
// with the weight 1 - 0.999 as rounded in double precision, in every pass. It
// touches no kind without an equation, nor kind 6, nor the previous level.
TEST(Updrelax, BlendsNumberedKindsOfTheCurrentLevelOnly) {
  const double w = 0.0010000000000000009;
  for (const int IPMASK : {0, 2}) {
    SCOPED_TRACE(IPMASK);
    RelaxNodes m;
    ELCTL.RELAXF = 0.5;
    UPDRELAX(m.GNODE.data(), m.X.data(), m.ID.data(), 2, IPMASK);
    EXPECT_EQ(ELCTL.RELAXF, 0.999);
    EXPECT_EQ(m.cur(1, 1), w);
    EXPECT_EQ(m.cur(2, 1), 1.0);
    EXPECT_EQ(m.cur(4, 2), w * 4.0 + 0.999 * 2.0);
    m.expect_untouched();
  }
  // The exact numbers of the segregated update.
  RelaxNodes m;
  UPDRELAX(m.GNODE.data(), m.X.data(), m.ID.data(), 2, 1);
  EXPECT_EQ(m.cur(1, 1), 0.0010000000000000009);
  EXPECT_NE(m.cur(1, 1), 0.001);
  EXPECT_NEAR(m.cur(4, 2), 2.002, 1e-15);
}

TEST(Updrelax, SetsTheFactorWithoutNodes) {
  ELCTL.RELAXF = 0.25;
  UPDRELAX(nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(ELCTL.RELAXF, 0.999);
}

}  // namespace
