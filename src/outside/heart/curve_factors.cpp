/*
 * Computes hysteresis factors by reading a loading curve and its reverse curve at the same stretch
 * or shear and forming a quotient that depends on the phase of the heart cycle. Both routines use
 * one point buffer for the two curves in turn, so the order of copying decides which curve an end
 * stress belongs to.
 */
#include "outside/heart/curve_factors.h"

#include <cmath>

#include "common/records.h"
#include "heart/curve_eval.h"
#include "heart/shear_stress.h"
#include "heart/stretch_stress.h"

namespace zirf {
namespace {

// Quotients whose divisor is exactly zero come where loading and reverse
// curves meet (stretch 1 on curves through (1, 0)): the curves agree there.
double quotient(double a, double b) { return b == 0.0 ? 1.0 : a / b; }

}  // namespace

void HOLZFACT(const HeartTables& T, const int* LEVELH, double LF, double LS, double LN,
              double* FACT1, double* FACT2, double* FACT3, int ILST, int IDIR) {
  check_stretch_points(ILST);
  // Directions 2 and 3 share the second curve set but keep their own stretch, level and output
  // array.
  const int D = IDIR == 1 ? 1 : 2;
  const double lambda = std::fabs(IDIR == 1 ? LF : IDIR == 2 ? LS : LN);
  double* FACT = IDIR == 1 ? FACT1 : IDIR == 2 ? FACT2 : FACT3;
  const int L = LEVELH[IDIR - 1];
  const int regime = HEARTC.ISTRTYPE == 2 ? 1 : HEARTD.IPHASEH;
  double xy[2 * kCurvePointsMax];
  double vL = 0.0, vR = 0.0, s = 0.0;
  for (int k = 1; k <= T.NCURVLEV[L - 1]; ++k) {
    if (T.STRCURVR == nullptr) {
      FACT[k - 1] = 1.0;
      continue;
    }
    int n = T.STRNPT[strnpt_at(D, L, k)];
    copy_stretch_curve(T.STRCURV, D, L, k, n, xy);
    curve_value(xy, n, lambda, vL, s);
    // Taken before the buffer is overwritten by the reverse curve.
    const double yn = xy[2 * n - 1];
    n = T.STRNPTR[strnpt_at(D, L, k)];
    copy_stretch_curve(T.STRCURVR, D, L, k, n, xy);
    curve_value(xy, n, lambda, vR, s);
    // For vL 8, vR 5 and yn 10 the factor is 1.6 while loading and 5 / 2 = 2.5 while reversing.
    FACT[k - 1] = regime == 1 ? quotient(vL, vR) : quotient(yn - vR, yn - vL);
  }
}

void SHRFACT(const HeartTables& T, double SHEAR, double& FACTOR, int LS, int K) {
  if (T.SHRCURVR == nullptr) {
    FACTOR = 1.0;
    return;
  }
  const double g = std::fabs(SHEAR);
  double xy[2 * kCurvePointsMax];
  int n = 0;
  copy_loading_shear_curve(T, LS, K, HEARTF.ILREGH == 1, xy, n);
  double vL = 0.0, vR = 0.0, s = 0.0;
  if (!curve_value(xy, n, g, vL, s)) vL = 0.0;
  n = T.SHRNPTR[shrnpt_at(LS, K)];
  copy_shear_curve(T.SHRCURVR, LS, K, n, xy);
  if (!curve_value(xy, n, g, vR, s)) vR = 0.0;
  // The buffer now holds the reverse curve, so both end stresses are its own.
  const double y1 = xy[1], yn = xy[2 * n - 1];
  FACTOR = HEARTD.IPHASEH == 1 ? quotient(vL - y1, vR - y1) : quotient(yn - vR, yn - vL);
}

}  // namespace zirf
