#pragma once
// Piecewise-linear material curves of the heart-wall model: tables of (x, y)
// points joined by straight lines, read at the magnitude of the argument, the
// first and the last segment extended beyond the table.
namespace zirf {

// Most points a curve may have: the evaluating routines copy one curve into a
// fixed work array of this size.
constexpr int kCurvePointsMax = 50;

// An argument within this of a table abscissa takes that point (1.0E-8 held in
// single precision).
constexpr double kCurveTol = 9.99999993922529e-09;

// The evaluation rule on N >= 1 points stored as pairs x1, y1, x2, y2, ... at
// a = |argument|: V the value, S the slope of the segment used (at an inner
// point the segment ending there). One point gives V = y1 and S = y1/x1.
// Returns false, leaving V and S alone, when no segment holds a (abscissas
// that do not increase).
bool curve_value(const double* XY, int N, double a, double& V, double& S);

// MODE 2 (direct): Y and SLOPE of the curve at X, odd in X; a single point is a
// modulus (Y = X y1, SLOPE = y1). Any other MODE (inverse): X and SLOPE (dx/dy)
// at |Y| on the curve read with x and y exchanged, Y itself made |Y|. N = 0
// sets SLOPE to 0 only. More than 50 points stop the run.
void CURVEVAL(const double* CURVE, double& Y, int N, double& X, double& SLOPE, int MODE);

}  // namespace zirf
