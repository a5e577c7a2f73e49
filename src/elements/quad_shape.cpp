/*
 * Evaluates quadrilateral shape functions at a local point, turns their derivatives into x and y
 * derivatives through the Jacobian, and forms flow values or operator matrices from them. The
 * functions come from quad_functions throughout. shp2d_point runs in stages that build on each
 * other: functions, Jacobian, global derivatives, optional upwinding, point values, then edge
 * results. Its wall shear leaves through the shared ELCTL words, not through the point record. A
 * determinant of 0 or less is reported and survived there, while QUADSHP2D stops the run.
 */
#include "elements/quad_shape.h"

#include <cassert>
#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/element_inversion.h"

namespace zirf {

namespace {

constexpr double kQuadCornerR[4] = {+1.0, -1.0, -1.0, +1.0};
constexpr double kQuadCornerS[4] = {+1.0, +1.0, -1.0, -1.0};

// Shape functions H and their derivatives HR = dH/dr, HS = dH/ds at (r, s).
// N <= 4: the four bilinear functions. Otherwise the nine-node functions, the
// corners and mid-sides corrected by the centre function B; without the centre
// (CENTRE false) B is 0 and they become the eight-node serendipity functions.
void quad_functions(double r, double s, int N, bool CENTRE, double* H, double* HR, double* HS) {
  // Only the first four entries of each array are written on this path; entries 5 to 9 keep what
  // they held.
  if (N <= 4) {
    for (int i = 0; i < 4; ++i) {
      const double ri = kQuadCornerR[i], si = kQuadCornerS[i];
      H[i] = (1.0 + r * ri) * (1.0 + s * si) / 4.0;
      HR[i] = ri * (1.0 + s * si) / 4.0;
      HS[i] = si * (1.0 + r * ri) / 4.0;
    }
    return;
  }
  // At r = s = 0 with the centre, B = 1, so mid-sides give (1 - 1) / 2 = 0 and corners 0. Without
  // it mid-sides give 1/2 and corners 1/4 - 1/2 = -1/4, and the eight still sum to 1.
  const double r2 = 1.0 - r * r, s2 = 1.0 - s * s;
  const double B = CENTRE ? r2 * s2 : 0.0;
  const double BR = CENTRE ? -2.0 * r * s2 : 0.0;
  const double BS = CENTRE ? -2.0 * s * r2 : 0.0;
  // The ninth entry is written even for eight nodes, so all three arrays need nine places whenever
  // N exceeds 4.
  H[8] = B;
  HR[8] = BR;
  HS[8] = BS;
  // Mid-sides 5..8.
  H[4] = ((1.0 + s) * r2 - B) / 2.0;
  HR[4] = ((1.0 + s) * (-2.0 * r) - BR) / 2.0;
  HS[4] = (r2 - BS) / 2.0;
  H[5] = ((1.0 - r) * s2 - B) / 2.0;
  HR[5] = (-s2 - BR) / 2.0;
  HS[5] = ((1.0 - r) * (-2.0 * s) - BS) / 2.0;
  H[6] = ((1.0 - s) * r2 - B) / 2.0;
  HR[6] = ((1.0 - s) * (-2.0 * r) - BR) / 2.0;
  HS[6] = (-r2 - BS) / 2.0;
  H[7] = ((1.0 + r) * s2 - B) / 2.0;
  HR[7] = (s2 - BR) / 2.0;
  HS[7] = ((1.0 + r) * (-2.0 * s) - BS) / 2.0;
  // Corners, each corrected by its two mid-sides: 1 by 5 and 8, 2 by 5 and 6,
  // 3 by 6 and 7, 4 by 7 and 8.
  constexpr int side_a[4] = {4, 4, 5, 6}, side_b[4] = {7, 5, 6, 7};
  // The mid-sides must be complete before this loop subtracts them. At r = 0, s = 1 corner 1 has
  // the bilinear part 2/4 and mid-side 5 is 1, which gives 1/2 - 1/2 = 0.
  for (int i = 0; i < 4; ++i) {
    const double ri = kQuadCornerR[i], si = kQuadCornerS[i];
    const int a = side_a[i], b = side_b[i];
    H[i] = ((1.0 + r * ri) * (1.0 + s * si) - B) / 4.0 - (H[a] + H[b]) / 2.0;
    HR[i] = (ri * (1.0 + s * si) - BR) / 4.0 - (HR[a] + HR[b]) / 2.0;
    HS[i] = (si * (1.0 + r * ri) - BS) / 4.0 - (HS[a] + HS[b]) / 2.0;
  }
}

// The Jacobian rows (dx/dr, dy/dr) and (dx/ds, dy/ds) of N nodes.
struct Jacobian2D {
  double J11, J12, J21, J22;
  double det() const { return J11 * J22 - J12 * J21; }
};

Jacobian2D jacobian(const double* HR, const double* HS, const double* X, const double* Y, int N) {
  return {DOTPR(HR, X, N), DOTPR(HR, Y, N), DOTPR(HS, X, N), DOTPR(HS, Y, N)};
}

void report_negative_determinant(double DET, int IEL, int IUNIT, const double* X, const double* Y,
                                 int N) {
  note_inverted_element(IEL, DET);
  for (std::ostream* os : {&console(), &chan(IUNIT)}) {
    fline(*os, {"DETERMINANTE = ", DET});
    fline(*os, {"DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER  ", IEL});
  }
  fwrite(IUNIT, "(\"      NODES:       COORDINATES (X,Y):  \")");
  for (int i = 1; i <= N; ++i) fwrite(IUNIT, "(I10,3X,2D13.5)", {i, X[i - 1], Y[i - 1]});
}

}  // namespace

void quad_local_derivatives(double R, double S, int N, double* HR, double* HS) {
  double H[9];
  quad_functions(R, S, N, true, H, HR, HS);
}

void shp2d_point(bool FIELD4, double R, double S, int KFIX, const double* V, Shp2dPoint& PT,
                 const double* X, const double* Y, int N, double AMI, double PENALT, int IAX,
                 double CONDUC, double DENS, int IUPW, int IEL, int IUNIT) {
  assert(N >= 1 && N <= 9);
  const double* VXN = V;
  const double* VYN = V + N;
  // The 4 skips the corner pressures, whose number does not depend on N. For N = 9 the pressures
  // are V[18] to V[21] and the temperatures start at V[22]. They are read on every call, so V must
  // reach that far.
  const double* TN = V + 2 * N + 4;

  double HR[9], HS[9];
  quad_functions(R, S, N, true, PT.H, HR, HS);
  double HRP[4], HSP[4];
  quad_functions(R, S, 4, true, PT.HP, HRP, HSP);
  if (FIELD4 && N == 4) PT.HP[0] = 1.0;

  const Jacobian2D J = jacobian(HR, HS, X, Y, N);
  PT.DET = J.det();
  // A zero determinant is as degenerate as a negative one; its derivatives
  // would not be finite, so they are zero.
  if (PT.DET <= 0.0) report_negative_determinant(PT.DET, IEL, IUNIT, X, Y, N);
  for (int i = 0; i < N; ++i) {
    if (PT.DET == 0.0) {
      PT.PX[i] = PT.PY[i] = 0.0;
    } else {
      // Inverse of the 2 x 2 Jacobian applied to the local derivatives. With x = r and y = 2s, J11
      // = 1, J22 = 2 and DET = 2, so PX = HR and PY = HS / 2. A negative DET is divided by as it
      // stands.
      PT.PX[i] = (J.J22 * HR[i] - J.J12 * HS[i]) / PT.DET;
      PT.PY[i] = (J.J11 * HS[i] - J.J21 * HR[i]) / PT.DET;
    }
  }

  // Upwinding needs the global derivatives and changes H in place, so it sits between them and the
  // velocity: VX and VY below are weighted with the changed H, while the gradients are not
  // affected.
  if (IUPW == 1) UPWIND2D(VXN, VYN, PT.H, PT.PX, PT.PY, N, DENS, AMI);
  PT.VX = DOTPR(PT.H, VXN, N);
  PT.VY = DOTPR(PT.H, VYN, N);
  PT.DVXDX = DOTPR(PT.PX, VXN, N);
  PT.DVXDY = DOTPR(PT.PY, VXN, N);
  PT.DVYDX = DOTPR(PT.PX, VYN, N);
  PT.DVYDY = DOTPR(PT.PY, VYN, N);
  PT.TX = DOTPR(PT.PX, TN, N);
  PT.TY = DOTPR(PT.PY, TN, N);
  if (FIELD4) {
    PT.DPHIX = DOTPR(PT.PX, V + 3 * N + 4, N);
    PT.DPHIY = DOTPR(PT.PY, V + 3 * N + 4, N);
  }
  if (KFIX == 0) return;

  // Edge r = +-1 (tested with the single-precision 1.0E-5), otherwise s = +-1.
  double nx, ny, tx, ty;
  constexpr double kOnEdge = 9.999999747378752E-6;
  if (std::fabs(R - 1.0) < kOnEdge || std::fabs(R + 1.0) < kOnEdge) {
    // Along this edge only s varies, so the second Jacobian row gives its direction. An edge of
    // length 4 has DL = 2, because s runs over 2 units. The factor R turns the normal outward on
    // both edges for a positive determinant.
    PT.DL = std::sqrt(J.J21 * J.J21 + J.J22 * J.J22);
    nx = R * J.J22 / PT.DL;
    ny = -R * J.J21 / PT.DL;
    tx = R * J.J21 / PT.DL;
    ty = R * J.J22 / PT.DL;
  } else {
    PT.DL = std::sqrt(J.J11 * J.J11 + J.J12 * J.J12);
    nx = -S * J.J12 / PT.DL;
    ny = S * J.J11 / PT.DL;
    // The tangent's sense differs between the two kinds of edge, which does not matter: PROJDIR2D
    // uses it twice in each product, so its sign cancels.
    tx = S * J.J11 / PT.DL;
    ty = S * J.J12 / PT.DL;
  }

  if (PENALT < 1.0) {
    PT.P = DOTPR(PT.HP, V + 2 * N, N < 4 ? N : 4);
  } else if (PENALT > 1.0) {
    // Penalty form: the pressure follows from the velocity divergence, and the pressure words of V
    // are not used. A PENALT of exactly 1.0 falls to the last branch and gives 0.
    double divergence = PT.DVXDX + PT.DVYDY;
    // The axisymmetric divergence has the extra term VX / x, with x at the point interpolated from
    // the four corners by the pressure functions.
    if (IAX == 1) divergence = PT.DVXDX + PT.DVYDY + PT.VX / DOTPR(PT.HP, X, 4);
    PT.P = -PENALT * divergence;
  } else {
    PT.P = 0.0;
  }
  PT.FN = 0.0;

  if (KFIX == 1) {
    PT.FX = AMI * (PT.DVXDX * nx + PT.DVXDY * ny);
    PT.FY = AMI * (PT.DVYDX * nx + PT.DVYDY * ny);
    if (FIELD4) {
      PT.FX -= PT.P * nx;
      PT.FY -= PT.P * ny;
    }
    // Normal derivative of each component of the tangential velocity field.
    double WT[2 * 9];
    // WT holds x and y side by side for each node, unlike the separate blocks of V, hence the
    // indices 2i and 2i + 1 below.
    PROJDIR2D(V, tx, ty, WT, N);
    double sxx = 0.0, syx = 0.0, sxy = 0.0, syy = 0.0;
    for (int i = 0; i < N; ++i) {
      sxx += PT.PX[i] * WT[2 * i];
      syx += PT.PY[i] * WT[2 * i];
      sxy += PT.PX[i] * WT[2 * i + 1];
      syy += PT.PY[i] * WT[2 * i + 1];
    }
    // Each call with KFIX 1 overwrites these shared words, so a caller has to use them before
    // evaluating the next edge point.
    ELCTL.WSH2D1 = nx * sxx + ny * syx;
    ELCTL.WSH2D2 = nx * sxy + ny * syy;
  } else if (KFIX == 2) {
    // The flux changes both place and sign with the form: FX = +CONDUC dT/dn without the further
    // field, FN = -CONDUC dT/dn with it.
    const double dTdn = PT.TX * nx + PT.TY * ny;
    if (FIELD4) {
      PT.FX = PT.FY = 0.0;
      PT.FN = -CONDUC * dTdn;
    } else {
      PT.FX = CONDUC * dTdn;
      PT.FY = 0.0;
    }
  } else {
    PT.FX = PT.FY = 0.0;
  }
}

void SHP2D(double R, double S, int KFIX, const double* V, Shp2dPoint& PT, const double* X,
           const double* Y, int N, double AMI, double PENALT, int IAX, double CONDUC, double DENS,
           int IUPW, int IEL, int IUNIT) {
  shp2d_point(false, R, S, KFIX, V, PT, X, Y, N, AMI, PENALT, IAX, CONDUC, DENS, IUPW, IEL, IUNIT);
}

void UPWIND2D(const double* VXN, const double* VYN, double* H, const double* PX, const double* PY,
              int N, double DENS, double AMI) {
  // Velocity at the middle of edge 3-4 (r = 0, s = -1).
  double HE[9], HR[9], HS[9];
  quad_functions(0.0, -1.0, N, true, HE, HR, HS);
  const double vx = DOTPR(HE, VXN, N);
  const double vy = DOTPR(HE, VYN, N);
  const double speed = std::sqrt(vx * vx + vy * vy);
  // Nearly still fluid leaves H as it is and avoids dividing by a vanishing speed.
  if (speed < 1.0E-10) return;
  for (int j = 0; j < N; ++j) H[j] += (vx * PX[j] + vy * PY[j]) * 2.0 * AMI / DENS / speed;
}

void PROJDIR2D(const double* V, double TX, double TY, double* OUT, int N) {
  for (int i = 0; i < N; ++i) {
    const double along = TX * V[i] + TY * V[N + i];
    OUT[2 * i] = TX * along;
    OUT[2 * i + 1] = TY * along;
  }
}

void QUADSHP2D(double R, double S, double& DET, const double* X, const double* Y, double* B3,
               double* B3T, int N, int IEL, double* NX, double* NY, double* H, double* B2) {
  assert(N >= 1 && N <= 9);
  double HR[9], HS[9];
  // Only eight nodes drop the centre function; H[8] is then 0.
  quad_functions(R, S, N, N != 8, H, HR, HS);
  const Jacobian2D J = jacobian(HR, HS, X, Y, N);
  DET = J.det();
  // A zero determinant is as degenerate as a negative one.
  if (DET <= 0.0) {
    fline(console(), {"DETERMINANT LESS THEN ZERO!!!"});
    fline(console(), {"FOR ELEMENT NUMBER ", IEL});
    stop_run(kStopFailure);
  }
  for (int i = 0; i < N; ++i) {
    NX[i] = (J.J22 * HR[i] - J.J12 * HS[i]) / DET;
    NY[i] = (J.J11 * HS[i] - J.J21 * HR[i]) / DET;
  }
  const int ncol = 3 * N;
  for (int k = 0; k < 2 * ncol; ++k) B2[k] = 0.0;
  for (int k = 0; k < 3 * ncol; ++k) B3[k] = 0.0;
  // Column-major access with indices from 1. Each node owns three columns: for node 2 they are 4,
  // 5 and 6. For nodal unknowns a, b, c the rows of B2 give da/dx - b and da/dy - c; those of B3
  // give -db/dx, -dc/dy and -(db/dy + dc/dx).
  auto b2 = [&](int row, int col) -> double& { return B2[(col - 1) * 2 + row - 1]; };
  auto b3 = [&](int row, int col) -> double& { return B3[(col - 1) * 3 + row - 1]; };
  for (int j = 1; j <= N; ++j) {
    b2(1, 3 * j - 2) = NX[j - 1];
    b2(2, 3 * j - 2) = NY[j - 1];
    b2(1, 3 * j - 1) = -H[j - 1];
    b2(2, 3 * j) = -H[j - 1];
    b3(1, 3 * j - 1) = -NX[j - 1];
    b3(3, 3 * j - 1) = -NY[j - 1];
    b3(2, 3 * j) = -NY[j - 1];
    b3(3, 3 * j) = -NX[j - 1];
  }
  // The stride stays 27 = 3 x 9 for every N. With four nodes only the first 12 places of each
  // column are written and the rest keep their contents.
  for (int k = 1; k <= ncol; ++k)
    for (int e = 1; e <= 3; ++e) B3T[(e - 1) * 27 + k - 1] = b3(e, k);
}

}  // namespace zirf
