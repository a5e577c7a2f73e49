/*
 * Gives the time derivative of V g^3, with g = 1 + k sin(wT), divided by R * R * pi / 4.
 */
#include "outside/common/time_drive.h"

#include <cmath>

#include "common/records.h"

namespace zirf {

double TIMDRIVE(double T) {
  constexpr double pi = 3.141592653589793;
  const double w = 6.283185307179586 / MOVBND.MOTPER;
  const double a = MOVBND.MOTVOL;
  const double R = MOVBND.MOTR;
  const double C = MOVBND.MOTC;
  const double q = std::cbrt(1.0 + a);
  // Makes g^3 swing by the ratio 1 + a: for a = 7, q = 2, k = 1/3 and g runs from 2/3 to 4/3.
  const double k = (q - 1.0) / (q + 1.0);
  const double g = 1.0 + k * std::sin(w * T);
  return 3.0 * w * (C + (a * 2500.0 * 1.7071085623775817 + R * R * R * pi * 0.5)) * k * (g * g) *
         std::cos(w * T) / (R * R * pi * 0.25);
}

}  // namespace zirf
