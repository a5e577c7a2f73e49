#include "elements/element_node_pressures.h"

#include "elements/gauss_rules.h"

namespace zirf {

namespace {

// Local coordinates of the nine nodes of a quadrilateral (elements/quad_shape.h).
constexpr double kNodeR[9] = {1.0, -1.0, -1.0, 1.0, 0.0, -1.0, 0.0, 1.0, 0.0};
constexpr double kNodeS[9] = {1.0, 1.0, -1.0, -1.0, 1.0, 0.0, -1.0, 0.0, 0.0};

// The line through the two points of the order-2 rule (the same in r and s)
// that is 1 at point i and 0 at the other; the rule's own numbers, so that a
// pressure linear over the element, sampled there, comes back exactly.
double through_points(int i, double x) {
  const double a = GAUSTAB2D.XR[gt2d(2, i)], b = GAUSTAB2D.XR[gt2d(2, 3 - i)];
  return (x - b) / (a - b);
}

}  // namespace

void element_node_pressures(int NETIP, int NDIM, int IDPRIT, const double* VALUES,
                            double* AT_NODE) {
  if (NETIP == 2 && NDIM == 9 && IDPRIT >= 4) {
    // The planar penalty pass stores the points r outer, s inner.
    for (int n = 0; n < 9; ++n) {
      double p = 0.0;
      for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
          p += VALUES[2 * (i - 1) + (j - 1)] * through_points(i, kNodeR[n]) *
               through_points(j, kNodeS[n]);
      AT_NODE[n] = p;
    }
    return;
  }
  for (int n = 0; n < NDIM; ++n) AT_NODE[n] = VALUES[0];
}

}  // namespace zirf
