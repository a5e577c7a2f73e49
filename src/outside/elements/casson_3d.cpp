/*
 * Doubles strain_rate_magnitude for the Casson law; below 1.0E-8 AMU keeps the caller's value.
 */
#include "outside/elements/casson_3d.h"

#include <cmath>

#include "elements/viscosity.h"

namespace zirf {

void VISCASS3D(const double* PJ, const double* V, double& AMU, int N) {
  const double gamma = 2.0 * strain_rate_magnitude(PJ, V, N);
  if (std::fabs(gamma) < 1.0E-8) return;
  AMU = casson_viscosity(gamma);
}

}  // namespace zirf
