// The explicit-limit estimate of the split-step scheme and the lines with
// which a run that ran away reports how its time step stood to it.
#include "elements/split_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/node_rows.h"

using namespace zirf;

namespace {

TEST(SplitStepLimit, SmallestSideAndLargestPrescribedSpeedOfAHexahedron) {
  // One hexahedron 1 x 0.5 x 2 with corner 7 pulled in so that its edge to
  // corner 3 is 0.3 long; rows are 8 words and the domain word.
  const double corner[8][3] = {{1, 0.5, 2}, {0, 0.5, 2}, {0, 0, 2},   {1, 0, 2},
                               {1, 0.5, 0}, {0, 0.5, 0}, {0, 0, 1.7}, {1, 0, 0}};
  std::vector<double> cord;
  for (const auto& c : corner) cord.insert(cord.end(), c, c + 3);
  const int32_t nel[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  // Node 1 holds u = 3 and v = 4 (speed 5), node 2 holds w = -6 but its free u
  // has run away, node 3 holds nothing and is not a number.
  std::vector<double> gnode(8 * kNodValReals, 0.0);
  std::vector<int32_t> idspl(3 * 8, 1);
  CURVAL(gnode.data(), 1, 1) = 3.0, CURVAL(gnode.data(), 2, 1) = 4.0;
  idspl[0] = idspl[1] = 0;
  CURVAL(gnode.data(), 3, 2) = -6.0, CURVAL(gnode.data(), 1, 2) = 1.0e300;
  idspl[3 + 2] = 0;
  CURVAL(gnode.data(), 1, 3) = std::numeric_limits<double>::quiet_NaN();
  const SplitStepLimit L =
      split_step_limit(cord.data(), nel, 1, 8, 3, gnode.data(), idspl.data(), 8, 2.0, 0.5);
  EXPECT_NEAR(L.H, 0.3, 1e-15);
  EXPECT_DOUBLE_EQ(L.speed, 6.0);
  EXPECT_NEAR(L.viscous, 2.0 * 0.09 / (2 * 0.5), 1e-15);
  EXPECT_NEAR(L.convective, 0.05, 1e-15);
  EXPECT_NEAR(L.limit(), 0.05, 1e-15);
}

TEST(SplitStepLimit, CauseLinesByHowTheStepStandsToTheLimit) {
  struct Case {
    double viscous, speed, convective, DT;
    const char* text;
  };
  const Case cases[] = {
      {0.04, 1.0, 0.25, 0.1,
       " THE TIME STEP IS 2.500E+00 TIMES THE EXPLICIT LIMIT: SHORTEN IT\n"
       " DT = 1.000E-01, EXPLICIT LIMIT ABOUT 4.000E-02 = THE LESSER OF RHO H**2/(2 MU) = "
       "4.000E-02 AND H/|U| = 2.500E-01, WITH H = 2.500E-01 (THE SMALLEST ELEMENT SIDE) AND "
       "|U| = 1.000E+00 (THE LARGEST PRESCRIBED SPEED)\n"},
      {0.04, 0.0, 0.0, 0.01,
       " THE TIME STEP IS 2.500E-01 TIMES THE EXPLICIT LIMIT: SHORTEN IT, OR LOOK FOR A BADLY "
       "DISTORTED ELEMENT\n"
       " DT = 1.000E-02, EXPLICIT LIMIT ABOUT 4.000E-02 = RHO H**2/(2 MU) (NO PRESCRIBED SPEED "
       "GIVES H/|U|), WITH H = 2.500E-01 (THE SMALLEST ELEMENT SIDE)\n"},
      {0.0, 2.0, 0.125, 0.001,
       " THE TIME STEP IS 8.000E-03 TIMES THE EXPLICIT LIMIT AND IS NOT THE CAUSE: LOOK FOR A "
       "BOUNDARY WHERE THE VELOCITY ACROSS IT AND THE PRESSURE ARE BOTH FREE, OR A BADLY "
       "DISTORTED ELEMENT\n"
       " DT = 1.000E-03, EXPLICIT LIMIT ABOUT 1.250E-01 = H/|U| (NO VISCOSITY GIVES RHO "
       "H**2/(2 MU)), WITH H = 2.500E-01 (THE SMALLEST ELEMENT SIDE) AND |U| = 2.000E+00 (THE "
       "LARGEST PRESCRIBED SPEED)\n"},
      {0.0, 0.0, 0.0, 0.001,
       " NO EXPLICIT LIMIT IS ESTIMATED: THE MODEL HAS NO VISCOSITY AND NO PRESCRIBED SPEED\n"
       " DT = 1.000E-03, H = 2.500E-01 (THE SMALLEST ELEMENT SIDE)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DT);
    SplitStepLimit L;
    L.H = 0.25, L.viscous = c.viscous, L.speed = c.speed;
    L.convective = c.convective;
    std::ostringstream os;
    write_split_step_cause(os, L, c.DT);
    EXPECT_EQ(os.str(), c.text);
  }
}

}  // namespace
