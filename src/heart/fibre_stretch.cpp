#include "heart/fibre_stretch.h"

#include <cmath>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"
#include "elements/tet_kinematics.h"
#include "heart/heart_work.h"

namespace zirf {
namespace {

// A vector this much shorter than what it was formed from has no direction
// that rounding leaves meaningful.
constexpr double kNoLength = 1.0e-12;

double length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// c = unit(a x b) of unit vectors a and b.
void unit_cross(const double* a, const double* b, double* c, const char* what, int IEL, int IPT) {
  cross(a, b, c);
  unit_or_stop(c, 1.0, what, IEL, IPT);
}

struct ReferenceFrame {
  double f[3], s[3], n[3];
};

ReferenceFrame reference_frame(const double* FV, const double* NV, const double* H, int M, int IEL,
                               int IPT) {
  ReferenceFrame r;
  interpolate_unit_vector(FV, H, M, r.f, "fibre vector", IEL, IPT);
  interpolate_unit_vector(NV, H, M, r.n, "fibre-normal vector", IEL, IPT);
  unit_cross(r.n, r.f, r.s, "sheet vector (fibre parallel to its normal)", IEL, IPT);
  return r;
}

// Images of the reference frame under F with their lengths; the fibre's made
// a unit vector.
void map_frame(const double* FF, const ReferenceFrame& r, double* a, double* ws, double* wn,
               double& LF, double& LS, double& LN, int IEL, int IPT) {
  map_with_F(FF, r.f, a);
  map_with_F(FF, r.s, ws);
  map_with_F(FF, r.n, wn);
  LF = length(a);
  LS = length(ws);
  LN = length(wn);
  unit_or_stop(a, 1.0, "mapped fibre", IEL, IPT);
}

void stretches(double& LF, double& LS, double& LN, int& IFF, int& IFS, int& IFN, int MODEL) {
  if (MODEL == 1) return;
  mirror_stretch(LF, IFF);
  mirror_stretch(LS, IFS);
  mirror_stretch(LN, IFN);
}

}  // namespace

void unit_or_stop(double* v, double SCALE, const char* WHAT, int IEL, int IPT) {
  const double l = length(v);
  if (!(l > kNoLength * SCALE)) {
    const std::string msg = std::string(" *** STOP: the ") + WHAT + " of element " +
                            std::to_string(IEL) + " at point " + std::to_string(IPT) +
                            " has no length: check the fibre and normal vectors of its nodes";
    console() << msg << std::endl;
    if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
    stop_run(kStopInput);
  }
  for (int c = 0; c < 3; ++c) v[c] /= l;
}

void interpolate_unit_vector(const double* V, const double* H, int M, double* v, const char* WHAT,
                             int IEL, int IPT) {
  double scale = 0.0;
  for (int c = 0; c < 3; ++c) v[c] = 0.0;
  for (int k = 0; k < M; ++k) {
    const double n[3] = {V[k], V[k + 8], V[k + 16]};
    for (int c = 0; c < 3; ++c) v[c] += H[k] * n[c];
    scale += std::fabs(H[k]) * length(n);
  }
  unit_or_stop(v, scale, WHAT, IEL, IPT);
}

void mirror_stretch(double& lambda, int& flag) {
  flag = 0;
  if (lambda < 1.0 && 1.0 - lambda > 1.0E-6) {
    flag = 1;
    lambda = (1.0 - lambda) + 1.0;
  }
}

void FIBSTRETCH(const double* FV, const double* NV, const double* FF, const double* H, double* a,
                double* CS, double* CN, double& LF, double& LS, double& LN, int& IFF, int& IFS,
                int& IFN, int MODEL, int IEL, int IPT) {
  const ReferenceFrame r = reference_frame(FV, NV, H, ELKIN.NNODFIB, IEL, IPT);
  for (int c = 0; c < 3; ++c) {
    HOLZWRK.FREF[c] = r.f[c];
    HOLZWRK.SREF[c] = r.s[c];
    HOLZWRK.NREF[c] = r.n[c];
  }
  double ws[3], wn[3];
  map_frame(FF, r, a, ws, wn, LF, LS, LN, IEL, IPT);
  unit_or_stop(ws, 1.0, "mapped sheet", IEL, IPT);
  unit_cross(a, ws, CN, "current normal", IEL, IPT);
  stretches(LF, LS, LN, IFF, IFS, IFN, MODEL);
  unit_cross(CN, a, CS, "current sheet", IEL, IPT);
}

void FIBSTRETCH8(const double* FV, const double* NV, const double* FF, const double* H, double* a,
                 double* CS, double* CN, double& LF, double& LS, double& LN, int& IFF, int& IFS,
                 int& IFN, int MODEL, int IEL, int IPT) {
  const ReferenceFrame r = reference_frame(FV, NV, H, 8, IEL, IPT);
  double ws[3], wn[3];
  map_frame(FF, r, a, ws, wn, LF, LS, LN, IEL, IPT);
  unit_or_stop(wn, 1.0, "mapped normal", IEL, IPT);
  unit_cross(wn, a, CS, "current sheet", IEL, IPT);
  unit_cross(a, CS, CN, "current normal", IEL, IPT);
  stretches(LF, LS, LN, IFF, IFS, IFN, MODEL);
}

void PTVALMIR(const double* V, const double* H, const int32_t* NEL, double& RESULT, int IEL, int N,
              double REF) {
  const int32_t* row = NEL + int64_t{IEL - 1} * (N + 1);
  double s = 0.0;
  for (int k = 0; k < N; ++k) s += H[k] * V[row[k] - 1];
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
  RESULT = std::fabs(s);
}

}  // namespace zirf
