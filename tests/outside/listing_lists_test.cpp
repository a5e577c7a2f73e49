// Plain array listings and the plane rotation.
#include <string>

#include "input/input_fixture.h"
#include "outside/input/listing_lists.h"
#include "outside/input/plane_rotation.h"

namespace zirf::testing {
namespace {

using Lists = CardDeck;

TEST_F(Lists, IntegersRealsAndForces) {
  const int32_t ia[2] = {7, -12};
  const double ra[1] = {2.5};
  // Fx and Fy alternate, so row 1 prints words 1 and 2, and row 2 prints words 3 and 4.
  const double forces[4] = {1.0, -2.0, 0.5, 0.0};
  ILISTPRT(ia, 2, 56);
  RLISTPRT(ra, 1, 56);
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
  // The first index varies fastest, so row 1 is words 1, 3 and 5 of T: 1, 10 and 100.
  FORCETAB(t, 2, 3, 56);
  EXPECT_EQ(echo(),
            "      F O R C E S  F R O M  F L U I D  C A L C U L A T I O N\n"
            "      " +
                std::string(53, '-') +
                "\n"
                "      NODE    FORCES (FX,FY,FZ)\n"
                "    1  0.10000D+01  0.10000D+02  0.10000D+03\n"
                "    2  0.20000D+01  0.20000D+02  0.20000D+03\n");
}

TEST(PlaneRotation, QuarterTurnAboutACentre) {
  double x = 2.0, y = 1.0;
  // The offset (1, 0) from the centre (1, 1) turns into (0, 1), which gives (1, 2). Both
  // coordinates change in place, so the new Y must use the old X; with X already 1 it would stay
  // at 1.
  ROTPLN(x, y, 1.0, 1.0, 1.5707963267948966);
  EXPECT_NEAR(x, 1.0, 1e-15);
  EXPECT_NEAR(y, 2.0, 1e-15);
}

}  // namespace
}  // namespace zirf::testing
