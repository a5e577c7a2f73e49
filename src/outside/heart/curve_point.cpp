/*
 * Reads a material curve at |X| through curve_value; IFLAG is 0 whatever that returns.
 */
#include "outside/heart/curve_point.h"

#include <cmath>

#include "heart/curve_eval.h"

namespace zirf {

void CURVPT(const double* CURVE, double X, double& Y, double& SLOPE, int N, int& IFLAG) {
  IFLAG = 0;
  curve_value(CURVE, N, std::fabs(X), Y, SLOPE);
}

}  // namespace zirf
