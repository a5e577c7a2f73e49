/*
 * Adds one integration point's internal force and stiffness to an element, with the normal
 * stresses split into deviatoric and mean parts. The stresses and tangents are weighted by F
 * first; the force, the normal and volumetric stiffness, and the shear stiffness then follow from
 * them.
 */
#include "outside/heart/devvol_terms.h"

#include "heart/curve_eval.h"

namespace zirf {
namespace {

constexpr int kDof = 24;
constexpr double kTwoThirds = 0.6666666865348816;  // 2/3 held in single precision

}  // namespace

void HOLZDEVSTF(const double* BV, const double* BT, const double* SIG, double* D,
                const double* COMPCURV, double* EK, double* DB, const int32_t* FLAG, double* FE,
                double F, int NNODE, int NPTMAXC, int IVOL, double EV) {
  // Normal stresses 6, 3, 0 have mean 3 and leave 3, 0, -3. The mean removed here is not put back;
  // the curve's p takes its place.
  const double mean = (SIG[0] + SIG[1] + SIG[2]) / 3.0;
  double s[9];
  for (int r = 0; r < 3; ++r) s[r] = (SIG[r] - mean) * F;
  for (int r = 3; r < 9; ++r) s[r] = SIG[r] * F;
  // D is changed in place, so the caller must refill it before another call.
  for (int r = 3; r < 10; ++r) D[r] *= F;
  for (int r = 0; r < 3; ++r) D[r] = kTwoThirds * F * D[r];

  auto bt = [BT](int r, int c) { return BT[r + 10 * c]; };
  auto bv = [BV](int r, int c) { return BV[r + 9 * c]; };
  double Bv[kDof];
  for (int c = 0; c < kDof; ++c) Bv[c] = bv(0, c) + bv(1, c) + bv(2, c);

  // Zero values make the volumetric force vanish when IVOL is not positive.
  double p = 0.0, K = 0.0;
  if (IVOL > 0) {
    double x = EV;
    CURVEVAL(COMPCURV, p, NPTMAXC, x, K, 2);
  }
  p *= F;
  K *= F;

  for (int c = 0; c < 3 * NNODE; ++c) {
    double t = 0.0;
    for (int r = 0; r < 9; ++r) t += bt(r, c) * s[r];
    FE[c] -= t + Bv[c] * p;
  }

  for (int c = 0; c < kDof; ++c)
    for (int r = 0; r < 3; ++r) DB[r + 9 * c] = bt(r, c) * D[r];
  for (int i = 0; i < kDof; ++i) {
    if (FLAG[i] == 0) continue;
    for (int j = 0; j < kDof; ++j) {
      if (FLAG[j] == 0) continue;
      double t = 0.0;
      for (int r = 0; r < 3; ++r) t += bt(r, i) * DB[r + 9 * j];
      if (IVOL > 0) t += Bv[i] * K * Bv[j];
      EK[i + kDof * j] += t;
    }
  }

  // Reuses DB: only rows 3 to 8 are refilled and read below.
  for (int c = 0; c < kDof; ++c)
    for (int r = 3; r < 9; ++r) DB[r + 9 * c] = bv(r, c) * D[r];
  for (int i = 0; i < kDof; ++i) {
    if (FLAG[i] == 0) continue;
    for (int j = 0; j < kDof; ++j) {
      double t = 0.0;
      for (int r = 3; r < 9; ++r) t += bv(r, i) * DB[r + 9 * j];
      EK[i + kDof * j] += t;
    }
  }
}

}  // namespace zirf
