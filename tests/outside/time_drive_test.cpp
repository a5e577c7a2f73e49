/*
 * Checks TIMDRIVE against its formula written out by hand, fed through the MOTPER, MOTR, MOTC and
 * MOTVOL words of the shared MOVBND record. Both tests reset the records before setting these
 * words, so neither depends on what ran earlier.
 */
#include "outside/common/time_drive.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/records.h"

using namespace zirf;

namespace {

TEST(Timdrive, ZeroVolumeChangeGivesZeroAndAQuarterPeriodGivesZeroCosine) {
  reset_records();
  MOVBND.MOTPER = 2.0;
  MOVBND.MOTR = 1.5;
  MOVBND.MOTC = 0.25;
  // With no volume change q = cbrt(1) = 1 and k = 0, so the product is exactly zero.
  MOVBND.MOTVOL = 0.0;
  EXPECT_EQ(TIMDRIVE(0.3), 0.0);
  MOVBND.MOTVOL = 0.5;
  EXPECT_NEAR(TIMDRIVE(0.5), 0.0, 1e-12);  // w T = pi / 2
  // At T = 0: g = 1, cos = 1.
  const double pi = 3.141592653589793, w = 6.283185307179586 / 2.0;
  // The 1.5 under the root is 1 + MOTVOL, not MOTR, which merely has the same value here.
  const double q = std::cbrt(1.5), k = (q - 1) / (q + 1);
  const double expect = 3 * w *
                        (0.25 + (0.5 * 2500 * 1.7071085623775817 + 1.5 * 1.5 * 1.5 * pi * 0.5)) *
                        k / (1.5 * 1.5 * pi * 0.25);
  EXPECT_NEAR(TIMDRIVE(0.0), expect, 1e-9 * std::fabs(expect));
}

TEST(Timdrive, SquareOfTheScalingIsOneFactor) {
  // g squared enters the product as one factor; multiplying by g twice rounds
  // differently at this time.
  reset_records();
  MOVBND.MOTPER = 1.0;
  MOVBND.MOTR = 1.5;
  MOVBND.MOTC = 0.25;
  MOVBND.MOTVOL = 0.1;
  const double pi = 3.141592653589793, w = 6.283185307179586, T = 0.1;
  const double q = std::cbrt(1.1), k = (q - 1) / (q + 1), g = 1 + k * std::sin(w * T);
  const double lead =
      3 * w * (0.25 + (0.1 * 2500 * 1.7071085623775817 + 1.5 * 1.5 * 1.5 * pi * 0.5));
  // An exact comparison: regrouping these factors can change the last bit and fail the test.
  EXPECT_EQ(TIMDRIVE(T), lead * k * (g * g) * std::cos(w * T) / (1.5 * 1.5 * pi * 0.25));
}

}  // namespace
