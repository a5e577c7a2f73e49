/*
 * Stretches a 2D mesh sinusoidally about one node that stays put, working from the reference
 * positions at each call so that nothing accumulates.
 */
#include "outside/solid/centre_scaling.h"

#include <cmath>

#include "common/node_rows.h"

namespace zirf {

void CENSCALE2D(double* CCORD, const int32_t* NEL, int NP, double TIME, VelocityCodes codes,
                double* GNODE, const double* CORD) {
  constexpr double kTwoPi = 2.0 * 3.141592653589793;
  const int c = NP - (NEL[3] - NEL[0] - 1);
  const double xc = XYZ(CORD, 1, c), yc = XYZ(CORD, 2, c);
  // The quarter period makes the sine 1 and the cosine 0 at TIME 0: full stretch, no velocity.
  const double phi = kTwoPi * (TIME + 0.25);
  const double s = std::sin(phi), co = std::cos(phi);
  for (int n = 1; n <= NP; ++n) {
    const double dx = XYZ(CORD, 1, n) - xc, dy = XYZ(CORD, 2, n) - yc;
    XYZ(CCORD, 1, n) = (1.0 + 0.1858672738344318 * s) * dx + xc;
    XYZ(CCORD, 2, n) = (1.0 + 0.03717345476688636 * s) * dy + yc;
    if (codes.both_fixed(n)) {
      // Time derivative of the position: 2 pi x 0.18586727 = 1.16783852.
      CURVAL(GNODE, 1, n) = dx * 1.1678385240420266 * co;
      CURVAL(GNODE, 2, n) = dy * 0.23356770480840533 * co;
    }
  }
}

}  // namespace zirf
