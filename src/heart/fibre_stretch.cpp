/*
 * Builds the fibre frame of an integration point and carries it through the deformation.
 * FIBSTRETCH interpolates the reference frame, stores it in HOLZWRK, maps it to get the stretches,
 * and then rebuilds an orthonormal current frame, since the mapped vectors need not stay
 * perpendicular. Directions that get normalised pass through unit_or_stop, which ends the run when
 * one has no usable length.
 */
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

}  // namespace

void unit_cross(const double* a, const double* b, double* c, const char* WHAT, int IEL, int IPT) {
  cross(a, b, c);
  unit_or_stop(c, 1.0, WHAT, IEL, IPT);
}

FibreFrame fibre_reference_frame(const double* FV, const double* NV, const double* H, int M,
                                 int IEL, int IPT) {
  FibreFrame r;
  interpolate_unit_vector(FV, H, M, r.f, "fibre vector", IEL, IPT);
  interpolate_unit_vector(NV, H, M, r.n, "fibre-normal vector", IEL, IPT);
  // The interpolated normal need not be perpendicular to the fibre, so the product is normalised;
  // parallel vectors give no length and stop the run.
  unit_cross(r.n, r.f, r.s, "sheet vector (fibre parallel to its normal)", IEL, IPT);
  return r;
}

void map_fibre_frame(const double* FF, const FibreFrame& r, double* a, double* WS, double* WN,
                     double& LF, double& LS, double& LN, int IEL, int IPT) {
  map_with_F(FF, r.f, a);
  map_with_F(FF, r.s, WS);
  map_with_F(FF, r.n, WN);
  // The lengths are the stretches because the reference vectors have length 1. They must be taken
  // before a is normalised below; WS and WN keep their mapped lengths.
  LF = length(a);
  LS = length(WS);
  LN = length(WN);
  unit_or_stop(a, 1.0, "mapped fibre", IEL, IPT);
}

void mirror_stretches(double& LF, double& LS, double& LN, int& IFF, int& IFS, int& IFN, int MODEL) {
  // The flags are not written on this path.
  if (MODEL == 1) return;
  mirror_stretch(LF, IFF);
  mirror_stretch(LS, IFS);
  mirror_stretch(LN, IFN);
}

void unit_or_stop(double* v, double SCALE, const char* WHAT, int IEL, int IPT) {
  const double l = length(v);
  // Written as a negated comparison so that a NaN length also stops the run instead of spreading
  // into the frame.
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
    // The components lie 8 apart even when M is smaller than 8.
    const double n[3] = {V[k], V[k + 8], V[k + 16]};
    for (int c = 0; c < 3; ++c) v[c] += H[k] * n[c];
    // The scale is the length the sum would have without cancellation. Two opposite unit vectors
    // weighted 0.5 each give a sum of 0 against a scale of 1 and stop the run, whatever units the
    // nodal vectors use.
    scale += std::fabs(H[k]) * length(n);
  }
  unit_or_stop(v, scale, WHAT, IEL, IPT);
}

void mirror_stretch(double& lambda, int& flag) {
  flag = 0;
  // A stretch of 0.9 becomes 1.1 with flag 1; 0.9999999 lies within the tolerance and stays as it
  // is with flag 0.
  if (lambda < 1.0 && 1.0 - lambda > 1.0E-6) {
    flag = 1;
    lambda = (1.0 - lambda) + 1.0;
  }
}

void FIBSTRETCH(const double* FV, const double* NV, const double* FF, const double* H, double* a,
                double* CS, double* CN, double& LF, double& LS, double& LN, int& IFF, int& IFS,
                int& IFN, int MODEL, int IEL, int IPT) {
  const FibreFrame r = fibre_reference_frame(FV, NV, H, ELKIN.NNODFIB, IEL, IPT);
  for (int c = 0; c < 3; ++c) {
    HOLZWRK.FREF[c] = r.f[c];
    HOLZWRK.SREF[c] = r.s[c];
    HOLZWRK.NREF[c] = r.n[c];
  }
  double ws[3], wn[3];
  map_fibre_frame(FF, r, a, ws, wn, LF, LS, LN, IEL, IPT);
  // LS already holds the sheet stretch, so ws can now be normalised for the cross product.
  unit_or_stop(ws, 1.0, "mapped sheet", IEL, IPT);
  unit_cross(a, ws, CN, "current normal", IEL, IPT);
  mirror_stretches(LF, LS, LN, IFF, IFS, IFN, MODEL);
  // Completes the right-handed frame. Without deformation, f along x and n along z give s = n x f
  // along y, CN = a x ws along z and CS = CN x a along y, so the reference frame is recovered.
  unit_cross(CN, a, CS, "current sheet", IEL, IPT);
}

}  // namespace zirf
