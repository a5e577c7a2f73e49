/*
 * Turns a point about a centre.
 */
#include "outside/input/plane_rotation.h"

#include <cmath>

namespace zirf {

void ROTPLN(double& X, double& Y, double XC, double YC, double ANG) {
  // Both offsets are taken first, because Y still needs the old X.
  const double dx = X - XC, dy = Y - YC;
  const double c = std::cos(ANG), s = std::sin(ANG);
  X = XC + dx * c - dy * s;
  Y = YC + dx * s + dy * c;
}

}  // namespace zirf
