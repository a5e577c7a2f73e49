/*
 * Forms the strain row of one shear pair and reads the stress and slope for its amount of shear
 * from a tabulated curve. Current gradients and axes fill the row, while reference ones give the
 * shear itself. The curve is copied into a local buffer of fixed size, so check_shear_points has
 * to run before the curve routines.
 */
#include "heart/shear_stress.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "elements/tet_kinematics.h"
#include "heart/curve_eval.h"
#include "heart/heart_work.h"

namespace zirf {

void check_shear_points(int ILST) {
  if (HEARTC.NPTMAXSH <= kCurvePointsMax) return;
  fwrite(
      ILST,
      R"f((" INCREASE DIMENSION OF WORKING ARRAY CURE1 IN"," SUBROUTINE HOLZSTRESS2DSH"/" MAX NUMBER OF POINTS ON SHEAR CURVES IS GT TNAN 50"/" MAX NUMBER OF POINTS  NPTMAXSH=",I5/" STOP"))f",
      {HEARTC.NPTMAXSH});
  stop_run(kStopFailure);
}

void loading_shear_stress(const HeartTables& T, int L, int K, double ESH, double& STRESS,
                          double& SLOPE) {
  double cure1[2 * kCurvePointsMax];
  int n = 0;
  copy_loading_shear_curve(T, L, K, true, cure1, n);
  double v = 0.0, s = 0.0;
  if (!curve_value(cure1, n, std::fabs(ESH), v, s)) return;
  // The sign goes back on the stress alone, because the slope of an odd function is the same at
  // ESH and -ESH.
  STRESS = ESH < 0.0 ? -v : v;
  SLOPE = s;
}

void copy_loading_shear_curve(const HeartTables& T, int L, int K, bool RESCALE, double* XY,
                              int& N) {
  N = T.SHRNPT[shrnpt_at(L, K)];
  copy_shear_curve(T.SHRCURV, L, K, N, XY);
  const double s0 = SHEAR0(L, K);
  if (!RESCALE || !(std::fabs(s0) > kZeroShear) || HEARTC.ISHRTYPE != 1) return;
  const double yn = XY[2 * N - 1];
  // With s0 = 2 and yn = 10, f is 1.25: the stress 2 becomes 10 - 8 * 1.25 = 0 and the last stress
  // stays 10.
  const double f = yn / (yn - s0);
  for (int i = 0; i < N; ++i) XY[2 * i + 1] = yn - (yn - XY[2 * i + 1]) * f;
}

void HOLZSTRESS2DSH(const HeartTables& T, const double* G, const double* U, const double* M,
                    double& STRESS, double& SLOPE, int ILST, int LEVEL, int ISH, int I, int J,
                    int NODES) {
  check_shear_points(ILST);
  const int k = shear_pair(I, J);
  if (k == 0) {
    fline(ILST, {"HOLZSTRESS2DSH: NO SHEAR PAIR OF AXES", I, J});
    stop_run(kStopFailure);
  }
  // Rotations store their rows by columns: row r, column c at r - 1 + 3 (c - 1).
  auto m = [M](int r, int c) { return M[(r - 1) + 3 * (c - 1)]; };
  auto q0 = [](int r, int c) { return HOLZWRK.Q0[(r - 1) + 3 * (c - 1)]; };
  double ESH = 0.0;
  // BL is stored by columns of nine rows, so neighbouring columns of this strain row lie 9 entries
  // apart.
  double* row = HOLZWRK.BL + (3 + k - 1);
  for (int n = 0; n < NODES; ++n) {
    const double* g = G + 3 * n;
    const double* g0 = SOLKIN.DHDX0 + 3 * n;
    const double gj = g[0] * m(J, 1) + g[1] * m(J, 2) + g[2] * m(J, 3);
    const double g0j = g0[0] * q0(J, 1) + g0[1] * q0(J, 2) + g0[2] * q0(J, 3);
    for (int a = 1; a <= 3; ++a) {
      row[9 * (3 * n + a - 1)] = gj * m(I, a);
      ESH += g0j * q0(I, a) * U[3 * n + a - 1];
    }
  }
  loading_shear_stress(T, LEVEL, ISH, ESH, STRESS, SLOPE);
}

}  // namespace zirf
