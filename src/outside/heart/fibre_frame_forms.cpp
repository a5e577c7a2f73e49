/*
 * Provides point evaluations in the fibre frame: mapped directions with their stretches, an
 * interpolated nodal value and a local shear. The three functions are independent of one another
 * and hold no state.
 */
#include "outside/heart/fibre_frame_forms.h"

#include <cmath>

#include "heart/fibre_stretch.h"

namespace zirf {

void FIBSTRETCH8(const double* FV, const double* NV, const double* FF, const double* H, double* a,
                 double* CS, double* CN, double& LF, double& LS, double& LN, int& IFF, int& IFS,
                 int& IFN, int MODEL, int IEL, int IPT) {
  const FibreFrame r = fibre_reference_frame(FV, NV, H, 8, IEL, IPT);
  double ws[3], wn[3];
  map_fibre_frame(FF, r, a, ws, wn, LF, LS, LN, IEL, IPT);
  // The mapped sheet ws is not used further; CS comes from wn and a, then CN from a and CS, so
  // this order matters.
  unit_or_stop(wn, 1.0, "mapped normal", IEL, IPT);
  unit_cross(wn, a, CS, "current sheet", IEL, IPT);
  unit_cross(a, CS, CN, "current normal", IEL, IPT);
  mirror_stretches(LF, LS, LN, IFF, IFS, IFN, MODEL);
}

void PTVALMIR(const double* V, const double* H, const int32_t* NEL, double& RESULT, int IEL, int N,
              double REF) {
  // Each element row has N + 1 entries, the first N being node numbers from 1.
  const int32_t* row = NEL + int64_t{IEL - 1} * (N + 1);
  double s = 0.0;
  for (int k = 0; k < N; ++k) s += H[k] * V[row[k] - 1];
  // With REF 0.9 a value of 1.05 becomes 0.95.
  if (REF < 1.0 && s > 1.0) s = 2.0 - s;
  RESULT = s;
}

void LOCSHEAR(const double* DHDX, const double* U, const double* Q, double& RESULT, int IP,
              int IQ) {
  double s = 0.0;
  for (int k = 0; k < 8; ++k) {
    double dq = 0.0, up = 0.0;
    for (int j = 0; j < 3; ++j) {
      dq += Q[(IQ - 1) + 3 * j] * DHDX[j + 3 * k];
      up += Q[(IP - 1) + 3 * j] * U[j + 3 * k];
    }
    s += dq * up;
  }
  // The sign is dropped.
  RESULT = std::fabs(s);
}

}  // namespace zirf
