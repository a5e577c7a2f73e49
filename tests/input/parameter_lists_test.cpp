// The parameter rules kept with the input driver.
#include <gtest/gtest.h>

#include "input/parameter_lists.h"

namespace zirf::testing {
namespace {

TEST(ParameterRules, PressurePointsPerElement) {
  const struct {
    double PENALT;
    int NETIP, NDIM, expected;
  } cases[] = {
      {0.0, 2, 9, 2}, {-1.0, 3, 8, 2}, {1.0, 2, 4, 1},  {1.0, 3, 4, 1},  {1.0, 2, 9, 4},
      {1.0, 3, 9, 0}, {1.0, 3, 5, 4},  {1.0, 2, 5, 0},  {1.0, 3, 8, 1},  {1.0, 3, 10, 1},
      {1.0, 2, 8, 0}, {1.0, 3, 21, 8}, {1.0, 2, 21, 0}, {1.0, 3, 6, -7}, {1.0, 4, 4, -7},
  };
  // A PENALT of 0 or -1 gives 2 in these cases. With 1 the other two decide: NDIM 9 gives 4 for
  // NETIP 2 but 0 for NETIP 3.
  for (const auto& c : cases) {
    // A value the rule does not produce here, so the -7 cases prove that IDPRIT was left
    // untouched.
    int IDPRIT = -7;
    IDPRULE(IDPRIT, c.PENALT, c.NETIP, c.NDIM);
    EXPECT_EQ(IDPRIT, c.expected) << c.PENALT << " " << c.NETIP << " " << c.NDIM;
  }
  int NDIM = 0, NDES = -1;
  NDESSET(NDIM, NDES, 9, 2);
  EXPECT_EQ(NDIM, 9);
  EXPECT_EQ(NDES, 31);
  NDESSET(NDIM, NDES, 8, 3);
  EXPECT_EQ(NDES, 45);
  NDESSET(NDIM, NDES, 8, 1);
  EXPECT_EQ(NDES, 45);
}

}  // namespace
}  // namespace zirf::testing
