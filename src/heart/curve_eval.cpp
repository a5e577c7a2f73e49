/*
 * Evaluates piecewise-linear curves directly or inversely. CURVEVAL handles signs, point limits
 * and the exchange of axes, then leaves the search for a segment to curve_value.
 */
#include "heart/curve_eval.h"

#include <cmath>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {

bool curve_value(const double* XY, int N, double a, double& V, double& S) {
  auto x = [XY](int i) { return XY[2 * (i - 1)]; };
  auto y = [XY](int i) { return XY[2 * (i - 1) + 1]; };
  if (N == 1) {
    V = y(1);
    S = y(1) / x(1);
    return true;
  }
  if (N < 1) return false;
  auto slope = [&](int i) { return (y(i + 1) - y(i)) / (x(i + 1) - x(i)); };
  // From here N is at least 2, so both end segments exist and can be extended beyond the table.
  if (std::fabs(x(1) - kCurveTol) > a) {
    S = slope(1);
    V = y(2) - (x(2) - a) * S;
    return true;
  }
  if (a > x(N) + kCurveTol) {
    S = slope(N - 1);
    V = y(N - 1) + (a - x(N - 1)) * S;
    return true;
  }
  // The first match wins, so an inner point takes the slope of the segment ending there. On (0,0),
  // (1,2), (3,3), a = 1 gives V = 2 and S = 2, while a = 2 gives V = 2.5 and S = 0.5.
  for (int i = 1; i < N; ++i) {
    if (std::fabs(x(i) - a) < kCurveTol) {
      V = y(i);
    } else if (std::fabs(x(i + 1) - a) < kCurveTol) {
      V = y(i + 1);
    } else if (x(i) <= a && a <= x(i + 1)) {
      V = y(i) + ((a - x(i)) / (x(i + 1) - x(i))) * (y(i + 1) - y(i));
    } else {
      continue;
    }
    S = slope(i);
    return true;
  }
  return false;
}

void CURVEVAL(const double* CURVE, double& Y, int N, double& X, double& SLOPE, int MODE) {
  // This limit keeps the copy into swapped within its bounds.
  if (N > kCurvePointsMax) {
    // Curves reach this only from hand-built tables: the input refuses them.
    const std::string msg = " *** STOP in CURVEVAL: a curve of " + std::to_string(N) +
                            " points, at most " + std::to_string(kCurvePointsMax) + " are allowed";
    console() << msg << std::endl;
    if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
    stop_run(kStopFailure);
  }
  if (N <= 0) {
    SLOPE = 0.0;
    return;
  }
  if (MODE == 2) {
    if (N == 1) {
      Y = X * CURVE[1];
      SLOPE = CURVE[1];
      return;
    }
    double v = Y, s = SLOPE;
    if (curve_value(CURVE, N, std::fabs(X), v, s)) {
      // Only the value changes sign; the slope of an odd curve is the same at X and -X.
      Y = X < 0.0 ? -v : v;
      SLOPE = s;
    }
    return;
  }
  // The inverse works on magnitudes and overwrites the caller's Y. On the points (0,0), (1,2),
  // (3,3), Y = -2.5 becomes 2.5 and yields X = 2 with SLOPE = 2.
  Y = std::fabs(Y);
  double swapped[2 * kCurvePointsMax];
  for (int i = 0; i < N; ++i) {
    swapped[2 * i] = CURVE[2 * i + 1];
    swapped[2 * i + 1] = CURVE[2 * i];
  }
  curve_value(swapped, N, Y, X, SLOPE);
}

}  // namespace zirf
