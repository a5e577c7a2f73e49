/*
 * Checks MOTOUTCNT, which turns the first step, last step and interval in RSTDAT into a step count
 * in MOTI3 and scales MOTC in place.
 */
#include "outside/output/motion_output_count.h"

#include <gtest/gtest.h>

#include "common/records.h"

using namespace zirf;

namespace {

TEST(MotionOutputCount, OutputStepsCountedAndB7Scaled) {
  struct Case {
    int first, last, interval;
    int b6;
    // The factor is the interval, not the count: steps 5 to 5 by 2 give (5 - 5) / 2 + 1 = 1 step,
    // yet 2.5 becomes 5.0.
    double b7;
  } cases[] = {
      {10, 100, 10, 10, 25.0},                         // steps 10, 20, ..., 100
      {1, 7, 3, 3, 7.5},                               // 1, 4, 7
      {5, 5, 2, 1, 5.0},       {10, 100, 0, 99, 2.5},  // no interval: nothing changes
      {10, 100, -5, 99, 2.5},
  };
  for (const auto& c : cases) {
    reset_records();
    RSTDAT.NOUTF = c.first, RSTDAT.NOUTL = c.last, RSTDAT.NOUTIV = c.interval;
    MOVBND.MOTI3 = 99;
    MOVBND.MOTC = 2.5;
    MOTOUTCNT();
    EXPECT_EQ(MOVBND.MOTI3, c.b6) << c.first << " " << c.last << " " << c.interval;
    EXPECT_EQ(MOVBND.MOTC, c.b7) << c.first << " " << c.last << " " << c.interval;
  }
  reset_records();
}

}  // namespace
