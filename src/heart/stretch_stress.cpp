/*
 * Finds the one or two tabulated curves that fit a stretch ratio, evaluates each at the given
 * stretch and blends the results linearly in the ratio. The bracket decides the path: equal curve
 * numbers mean one curve is taken alone, different ones lead to a second evaluation. Curves are
 * copied into a buffer of fixed size, so the point limit is checked first.
 */
#include "heart/stretch_stress.h"

#include <cmath>

#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "heart/curve_eval.h"

namespace zirf {
namespace {

// Curve ratios within this of the wanted ratio take that curve alone.
constexpr double kRatioTol = 1e-06;

struct Bracket {
  int K1, K2;
  // Set when the ratio lies beyond the first or last curve; it does not affect the stress and
  // enters only the fibre tangent.
  bool outside;
};

// Fibre ratios increase with the curve number, sheet ratios decrease.
Bracket bracket(const double* STRRATIO, int D, int L, int n, double rho) {
  auto r = [&](int k) { return STRRATIO[strratio_at(D, L, k, 1)]; };
  if (D == 1) {
    if (r(1) > rho) return {1, 1, true};
    for (int k = 1; k <= n; ++k) {
      if (std::fabs(r(k) - rho) <= kRatioTol) return {k, k, false};
      if (r(k) < rho && k == n) return {n, n, true};
      // Curve k - 1 exists here, since a ratio below the first curve has already returned.
      if (r(k) > rho) return {k - 1, k, false};
    }
  } else {
    if (rho > r(1)) return {1, 1, true};
    for (int k = 1; k <= n; ++k) {
      if (rho < r(k) && k == n) return {n, n, true};
      if (std::fabs(r(k) - rho) <= kRatioTol) return {k, k, false};
      if (r(k) < rho) return {k == 1 ? 1 : k - 1, k, false};
    }
  }
  return {1, 1, false};
}

// Stress and slope of loading curve (D, L, K) at |lambda|; a table without a
// segment there gives zeros.
void evaluate(const HeartTables& T, int D, int L, int K, double lambda, double& S, double& Tg) {
  double cure1[2 * kCurvePointsMax];
  const int n = T.STRNPT[strnpt_at(D, L, K)];
  copy_stretch_curve(T.STRCURV, D, L, K, n, cure1);
  if (!curve_value(cure1, n, std::fabs(lambda), S, Tg)) S = Tg = 0.0;
}

}  // namespace

void check_stretch_points(int ILST) {
  if (HEARTC.NPTMAXSTR <= kCurvePointsMax) return;
  fwrite(
      ILST,
      R"f((" INCREASE DIMENSION OF WORKING ARRAY CURE1"," IN SUBROUTINE HOLZSTRESS"/" MAX NUMBER OF POINTS ON STRETCH CURVES IS GT TNAN 50"/" MAX NUMBER OF POINTS  NPTMAXSTR=",I5/" STOP"))f",
      {HEARTC.NPTMAXSTR});
  stop_run(kStopFailure);
}

void HOLZSTRESS(const HeartTables& T, const int* LEVELH, const double* LAM, double RATIO1,
                double RATIO2, double* STRESS, double* TANG, int ILST, int IDIR) {
  check_stretch_points(ILST);
  const int D = IDIR == 1 ? 1 : 2;
  const double lambda = LAM[IDIR - 1];
  const double rho = IDIR == 3 ? RATIO2 : RATIO1;
  const int L = LEVELH[IDIR - 1];
  const Bracket b = bracket(T.STRRATIO, D, L, T.NCURVLEV[L - 1], rho);
  double S1 = 0.0, T1 = 0.0;
  evaluate(T, D, L, b.K1, lambda, S1, T1);
  if (b.K1 == b.K2) {
    STRESS[IDIR - 1] = S1;
    TANG[IDIR - 1] = (IDIR == 1 && !b.outside) ? lambda * T1 : T1;
    return;
  }
  double S2 = 0.0, T2 = 0.0;
  evaluate(T, D, L, b.K2, lambda, S2, T2);
  const double r1 = T.STRRATIO[strratio_at(D, L, b.K1, 1)];
  const double r2 = T.STRRATIO[strratio_at(D, L, b.K2, 1)];
  // Sheet ratios fall with the curve number, but the signs cancel: r1 = 2, r2 = 1 and rho = 1.25
  // give w = 0.75. The divisor is not zero, as a ratio within kRatioTol of either curve would have
  // taken that curve alone.
  const double w = (rho - r1) / (r2 - r1);
  STRESS[IDIR - 1] = S1 + (S2 - S1) * w;
  TANG[IDIR - 1] = lambda * (T1 + (T2 - T1) * w);
}

}  // namespace zirf
