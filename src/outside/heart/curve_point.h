#pragma once
// A material curve of heart/curve_eval.h read by its plain rule.
namespace zirf {

// The rule of curve_value at |X| on the N points of CURVE: Y and SLOPE, IFLAG
// set to 0.
void CURVPT(const double* CURVE, double X, double& Y, double& SLOPE, int N, int& IFLAG);

}  // namespace zirf
