/*
 * Turns a calcium level into active fibre stress and adds its force and stiffness at an
 * integration point. CALCACT leaves the two stress parts in SOLPTR, where FIBACT reads them, so it
 * has to run first. FIBACT also needs ELKIN.FF and ELKIN.NNODFIB set for the current point, and
 * gets the deformed fibre and its stretch from FIBDIR.
 */
#include "solid/calcium_activation.h"

#include <cassert>
#include <cmath>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/time_functions.h"
#include "elements/tet_kinematics.h"
#include "heart/fibre_stretch.h"

namespace zirf {

void CALCACT(const double* PARAMS, const double* CALTAB, const int32_t* NPTS, double TIME,
             int /*NMATPAR*/, int NMATSET, int NCALCTF, int IUNIT) {
  auto p = [&](int k) { return PARAMS[int64_t{NMATSET} * (k - 1)]; };
  const double C50 = p(2), SIGMAX = p(3), EN = p(4), ETA = p(5);
  const int IFN = static_cast<int>(p(6));
  double c = 0.0;
  if (IFN >= 1) {
    double T = TIME;  // TIMFUN may raise its time argument
    TIMFUN(CALTAB, c, T, NPTS[IFN - 1], IFN, NCALCTF, IUNIT);
  }
  // C50 is compared with c^N, not with c: for C50 = 4, N = 2 and c = 2, s is half of SIGMAX.
  const double cn = std::pow(c, EN);
  const double s = SIGMAX * cn / (C50 + cn);
  SOLPTR.SACT1 = (1.0 - ETA) * s;
  SOLPTR.SACT2 = ETA * s;
}

void FIBDIR(const double* FIB, const double* FF, const double* H, double& A1, double& A2,
            double& A3, double& STRETCH, int IEL, int IPT) {
  double f[3];
  interpolate_unit_vector(FIB, H, ELKIN.NNODFIB, f, "fibre vector", IEL, IPT);
  double a[3];
  map_with_F(FF, f, a);
  // Since f has unit length, the length of its image is the stretch; it must be taken before a is
  // normalised.
  STRETCH = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  unit_or_stop(a, 1.0, "mapped fibre", IEL, IPT);
  A1 = a[0];
  A2 = a[1];
  A3 = a[2];
}

void FIBACT(double* FE, double* SKP, const double* B, const double* H, const int32_t* LM,
            const double* FIB, double W, int NDIMS, int MODEL, int IEL, int IPT) {
  double a[3], lambda = 0.0;
  FIBDIR(FIB, ELKIN.FF, H, a[0], a[1], a[2], lambda, IEL, IPT);
  ELKIN.FIBSTR = lambda;
  const double m[6] = {a[0] * a[0], a[1] * a[1], a[2] * a[2],
                       a[0] * a[1], a[1] * a[2], a[0] * a[2]};
  const double T = -(SOLPTR.SACT1 + SOLPTR.SACT2 * lambda);
  // The tangent SACT2 m m^T has rank one, so B^T DF B = SACT2 g g^T with
  // g = B^T m: one product per entry instead of the general kernel's six.
  const int ND = 3 * NDIMS;
  assert(ND <= kFibactMaxDof);
  double g[kFibactMaxDof];
  for (int i = 0; i < ND; ++i) {
    const double* Bi = B + 6 * i;
    g[i] = Bi[0] * m[0] + Bi[1] * m[1] + Bi[2] * m[2] + Bi[3] * m[3] + Bi[4] * m[4] + Bi[5] * m[5];
  }
  if (IDEBUG > 0) fline(console(), {" INTEGK"});
  const double WK = W * SOLPTR.SACT2;
  // With ND = 24 the rows start at 0, 24, 47 and so on.
  int64_t pos = 0;  // start of row i of the packed upper triangle
  for (int i = 0; i < ND; ++i) {
    if (LM[i] != 0 && WK != 0.0) {
      const double gi = WK * g[i];
      for (int j = i; j < ND; ++j)
        if (LM[j] != 0) SKP[pos + (j - i)] += gi * g[j];
    }
    // Skipped rows must advance pos too, or later rows would land in the wrong entries.
    pos += ND - i;
  }
  const double WF = MODEL == 16 ? -W : W;
  for (int i = 0; i < ND; ++i)
    if (LM[i] != 0) FE[i] += WF * T * g[i];
}

}  // namespace zirf
