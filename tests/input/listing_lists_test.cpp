// Plain array listings, the plane rotation and the parameter rules kept with
// the input driver.
#include <vector>

#include "input/listing_lists.h"
#include "input/parameter_lists.h"
#include "input/plane_rotation.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using Lists = CardDeck;

TEST_F(Lists, IntegersRealsAndForces) {
  const int32_t ia[2] = {7, -12};
  const double ra[1] = {2.5};
  const double forces[4] = {1.0, -2.0, 0.5, 0.0};
  ILISTPRT(ia, 2, 56);
  RLISTPRT(ra, 1, 56);
  // The array holds Fx and Fy of node 1, then those of node 2, so row 2 of the table takes
  // forces[2] and forces[3], 0.5 and 0.0.
  FORCEPRT(forces, 2, 56);
  EXPECT_EQ(echo(),
            "         7\n"
            "       -12\n"
            "  0.25000D+01\n"
            " INTERACTIVE FORCES FROM FLUID CALCULATION\n"
            " CVOR         Fx         Fy\n"
            "    1  0.10000D+01 -0.20000D+01\n"
            "    2  0.50000D+00  0.00000D+00\n");
}

TEST_F(Lists, ForceTableRowsTakeTheFirstIndex) {
  const double t[6] = {1.0, 2.0, 10.0, 20.0, 100.0, 200.0};  // T(2, 3)
  ILANG = 1;
  // The first index runs fastest in t, so row 1 takes t[0], t[2] and t[4], that is 1, 10 and 100.
  // Reading along the array would give 1, 2, 10.
  FORCETAB(t, 2, 3, 56);
  EXPECT_EQ(echo(),
            "      F O R C E S  F R O M  F L U I D  C A L C U L A T I O N\n"
            "      " + std::string(53, '-') + "\n"
            "      NODE    FORCES (FX,FY,FZ)\n"
            "    1  0.10000D+01  0.10000D+02  0.10000D+03\n"
            "    2  0.20000D+01  0.20000D+02  0.20000D+03\n");
}

TEST(PlaneRotation, QuarterTurnAboutACentre) {
  double x = 2.0, y = 1.0;
  // The point lies at (1, 0) from the centre (1, 1). The quarter turn takes that offset to (0, 1),
  // giving (1, 2), up to the rounding of pi/2.
  ROTPLN(x, y, 1.0, 1.0, 1.5707963267948966);
  EXPECT_NEAR(x, 1.0, 1e-15);
  EXPECT_NEAR(y, 2.0, 1e-15);
}

TEST(ParameterRules, PressurePointsPerElement) {
  const struct {
    double PENALT;
    int NETIP, NDIM, expected;
  } cases[] = {
      {0.0, 2, 9, 2},  {-1.0, 3, 8, 2}, {1.0, 2, 4, 1},  {1.0, 3, 4, 1},  {1.0, 2, 9, 4},
      {1.0, 3, 9, 0},  {1.0, 3, 5, 4},  {1.0, 2, 5, 0},  {1.0, 3, 8, 1},  {1.0, 3, 10, 1},
      {1.0, 2, 8, 0},  {1.0, 3, 21, 8}, {1.0, 2, 21, 0}, {1.0, 3, 6, -7}, {1.0, 4, 4, -7},
  };
  for (const auto& c : cases) {
    // -7 is a marker: the two cases that expect it show combinations for which IDPRULE leaves its
    // output alone.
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
  // NDES is not reset between the calls, so this one starts with the 45 of the call before.
  NDESSET(NDIM, NDES, 8, 1);
  EXPECT_EQ(NDES, 45);
}

TEST(ParameterRules, StoreFillsEachSlotFromItsOwnItemAndNothingElse) {
  int32_t ivals[kIparSlots];
  double rvals[kRparSlots];
  // Distinct values make a swapped or shifted item show up.
  for (int k = 0; k < kIparSlots; ++k) ivals[k] = 1000 + 7 * k;
  for (int k = 0; k < kRparSlots; ++k) rvals[k] = 0.5 + k;
  // The lists with a guard word on either side.
  std::vector<int32_t> ipar(kIparSlots + 2, -1);
  std::vector<double> rpar(kRparSlots + 2, -1.0);
  PARSTORE(ipar.data() + 1, rpar.data() + 1, ivals, rvals);
  EXPECT_EQ(ipar.front(), -1);
  EXPECT_EQ(ipar.back(), -1);
  EXPECT_EQ(rpar.front(), -1.0);
  EXPECT_EQ(rpar.back(), -1.0);
  for (int k = 1; k <= kIparSlots; ++k) EXPECT_EQ(ipar[k], 1000 + 7 * (k - 1)) << k;
  // Slot k comes from rvals[k - 1] = 0.5 + (k - 1). Halves are exact in binary, so equality can be
  // tested without a tolerance.
  for (int k = 1; k <= kRparSlots; ++k) EXPECT_EQ(rpar[k], k - 0.5) << k;
}

}  // namespace
}  // namespace zirf::testing
