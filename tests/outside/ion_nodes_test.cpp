#include "outside/heart/ion_nodes.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"
#include "heart/ion_current.h"

using namespace zirf;

namespace {

TEST(IonNodes, NodalFormReadsThePreviousLevel) {
  const int NP = 3;
  std::vector<double> GNODE(22 * NP, 0.0), WREC(3 * NP, 0.0), R(NP, 1.0);
  for (int n = 1; n <= NP; ++n) {
    PREVVAL(GNODE.data(), 5, n) = 0.01 * n;
    CURVAL(GNODE.data(), 5, n) = 5.0;  // must not be read
    WREC[3 * (n - 1)] = 0.2;
  }
  IONCURRND(R.data(), GNODE.data(), WREC.data(), NP);
  for (int n = 1; n <= NP; ++n) EXPECT_DOUBLE_EQ(R[n - 1], 1.0 - ionic_current(0.01 * n, 0.2));
  std::vector<double> untouched(1, 7.0);
  IONCURRND(untouched.data(), GNODE.data(), WREC.data(), 0);
  EXPECT_EQ(untouched[0], 7.0);
}

TEST(IonNodes, RecoveryStepMovesTowardsTheNormalisedPotential) {
  const int NP = 2;
  std::vector<double> GNODE(22 * NP, 0.0), WREC(3 * NP, 0.0);
  CURVAL(GNODE.data(), 5, 1) = 0.035;
  CURVAL(GNODE.data(), 5, 2) = -0.025;
  const double v1 = (0.035 + 0.08500000089406967) / 0.11999999731779099;
  const double v2 = (-0.025 + 0.08500000089406967) / 0.11999999731779099;

  // Start with DT 0: both words cleared, w stays 0; the third word is kept.
  for (double& x : WREC) x = 9.0;
  IONWUPD(WREC.data(), NP, GNODE.data(), 1, 0.0);
  EXPECT_EQ(WREC[0], 0.0);
  EXPECT_EQ(WREC[1], 0.0);
  EXPECT_EQ(WREC[2], 9.0);

  // A step of 1/13.2 reaches v in one go.
  IONWUPD(WREC.data(), NP, GNODE.data(), 0, 1.0 / 13.199999928474426);
  EXPECT_NEAR(WREC[0], v1, 1e-15);
  EXPECT_NEAR(WREC[3], v2, 1e-15);

  // A smaller step goes part of the way: w += 13.2 DT (v - w).
  WREC[0] = 0.0;
  IONWUPD(WREC.data(), 1, GNODE.data(), 0, 0.01);
  EXPECT_NEAR(WREC[0], 13.199999928474426 * 0.01 * v1, 1e-15);

  // No nodes: nothing happens, INIT included.
  WREC[0] = 4.0;
  IONWUPD(WREC.data(), 0, GNODE.data(), 1, 0.1);
  EXPECT_EQ(WREC[0], 4.0);
}

}  // namespace
