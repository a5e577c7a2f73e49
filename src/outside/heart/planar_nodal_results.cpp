/*
 * Evaluates plane element kinematics and collects fibre results of 4-node elements at their nodes.
 * At each integration point QUADKIN forms the shape function derivatives and leaves the
 * deformation gradient in HEARTD.HWORK, from which FIBSTRETCH2 obtains the current fibre direction
 * and stretch. HRTNOD4 adds the perpendicular stretch, the local shears and the curve factors
 * where the model asks for them, then shares the averaging pass of the hexahedral routine. HWORK
 * is overwritten at every point, so its values must be used before the next QUADKIN call.
 */
#include "outside/heart/planar_nodal_results.h"

#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "heart/fibre_stretch.h"
#include "heart/heart_tables.h"
#include "outside/heart/curve_factors.h"

namespace zirf {
namespace {

constexpr double kGauss2 = 0.577350269189626;
// The nearest element node by point: the first point has r and s negative, which is the corner of
// node 3.
constexpr int kQuadPointNode[4] = {3, 2, 4, 1};
// The planar compression test (1.0E-6 held in single precision).
constexpr double kPlanarMirror = 9.999999974752427e-07;

// Below 5 nodes the functions are bilinear. Above that, N = 8 drops the centre function and any
// other N includes it, and entries past the functions in use stay zero.
void shape_functions(double r, double s, int N, QuadKin& Q) {
  for (int k = 0; k < 9; ++k) Q.H[k] = Q.DHR[k] = Q.DHS[k] = 0.0;
  if (N < 5) {
    const double rk[4] = {1, -1, -1, 1}, sk[4] = {1, 1, -1, -1};
    for (int k = 0; k < 4; ++k) {
      Q.H[k] = (1 + r * rk[k]) * (1 + s * sk[k]) / 4;
      Q.DHR[k] = rk[k] * (1 + s * sk[k]) / 4;
      Q.DHS[k] = (1 + r * rk[k]) * sk[k] / 4;
    }
    return;
  }
  const bool centre = N != 8;
  // M is 1 at the centre and 0 on the element's edges. Taking shares of it from the other
  // functions makes them vanish at the centre node.
  const double M = centre ? (1 - r * r) * (1 - s * s) : 0.0;
  const double Mr = centre ? -2 * r * (1 - s * s) : 0.0, Ms = centre ? -2 * s * (1 - r * r) : 0.0;
  // Mid-side functions 5..8 and their derivatives.
  double h[9], hr[9], hs[9];
  h[4] = ((1 - r * r) * (1 + s) - M) / 2, hr[4] = (-2 * r * (1 + s) - Mr) / 2,
  hs[4] = ((1 - r * r) - Ms) / 2;
  h[5] = ((1 - s * s) * (1 - r) - M) / 2, hr[5] = (-(1 - s * s) - Mr) / 2,
  hs[5] = (-2 * s * (1 - r) - Ms) / 2;
  h[6] = ((1 - r * r) * (1 - s) - M) / 2, hr[6] = (-2 * r * (1 - s) - Mr) / 2,
  hs[6] = (-(1 - r * r) - Ms) / 2;
  h[7] = ((1 - s * s) * (1 + r) - M) / 2, hr[7] = ((1 - s * s) - Mr) / 2,
  hs[7] = (-2 * s * (1 + r) - Ms) / 2;
  h[8] = M, hr[8] = Mr, hs[8] = Ms;
  const double rk[4] = {1, -1, -1, 1}, sk[4] = {1, 1, -1, -1};
  const int side1[4] = {4, 4, 5, 6}, side2[4] = {7, 5, 6, 7};  // mid-sides at each corner
  for (int k = 0; k < 4; ++k) {
    const int a = side1[k], b = side2[k];
    // The mid-side functions must exist first, since each corner subtracts half of its two
    // neighbours. For corner 1 at r = 0, s = 1 this gives 2 / 4 - (1 + 0) / 2 = 0, as required at
    // node 5.
    h[k] = ((1 + r * rk[k]) * (1 + s * sk[k]) - M) / 4 - (h[a] + h[b]) / 2;
    hr[k] = (rk[k] * (1 + s * sk[k]) - Mr) / 4 - (hr[a] + hr[b]) / 2;
    hs[k] = ((1 + r * rk[k]) * sk[k] - Ms) / 4 - (hs[a] + hs[b]) / 2;
  }
  for (int k = 0; k < 9; ++k) Q.H[k] = h[k], Q.DHR[k] = hr[k], Q.DHS[k] = hs[k];
}

}  // namespace

void QUADKIN(double R, double S, const double* XC, const double* YC, const double* X0,
             const double* Y0, int N, int IAXI, int IEL, QuadKin& Q) {
  shape_functions(R, S, N, Q);
  // Row convention: J(j, i) = d x_i / d r_j.
  const double J11 = DOTPR(Q.DHR, XC, N), J12 = DOTPR(Q.DHR, YC, N);
  const double J21 = DOTPR(Q.DHS, XC, N), J22 = DOTPR(Q.DHS, YC, N);
  Q.DET = J11 * J22 - J12 * J21;
  // A negative determinant is only reported on the console; the calculation goes on with it.
  if (Q.DET < 0.0) {
    fline(console(), {"DETERMINANTA MANJA OD NULE!!!"});
    fline(console(), {"ZA ELEMENT BROJ", IEL});
  }
  // Unless this condition holds, HWORK keeps its earlier contents, so callers that read the
  // gradient from it depend on NFIB or IMOD18 being set.
  if (SOLPTR.NFIB > 0 || SOLMATX.IMOD18 == 1) {
    const double A11 = DOTPR(Q.DHR, X0, N), A12 = DOTPR(Q.DHR, Y0, N);
    const double A21 = DOTPR(Q.DHS, X0, N), A22 = DOTPR(Q.DHS, Y0, N);
    const double d0 = A11 * A22 - A12 * A21;
    // FF2 = J0^-1 J by columns.
    const double I11 = A22 / d0, I12 = -A12 / d0, I21 = -A21 / d0, I22 = A11 / d0;
    // Rows follow the reference coordinate and columns the current one: x = X + 0.5 Y puts 0.5 in
    // HWORK[1].
    HEARTD.HWORK[0] = I11 * J11 + I12 * J21;
    HEARTD.HWORK[1] = I21 * J11 + I22 * J21;
    HEARTD.HWORK[2] = I11 * J12 + I12 * J22;
    HEARTD.HWORK[3] = I21 * J12 + I22 * J22;
  }
  for (int k = 0; k < N; ++k) {
    // XC and YC are current coordinates, so these are derivatives in the current configuration.
    Q.DHX[k] = (J22 * Q.DHR[k] - J12 * Q.DHS[k]) / Q.DET;
    Q.DHY[k] = (J11 * Q.DHS[k] - J21 * Q.DHR[k]) / Q.DET;
  }
  // In the axisymmetric case y is the radial coordinate, and the fourth row of B divides by this
  // radius, which must therefore not be zero.
  Q.RADIUS = IAXI == 1 ? DOTPR(Q.H, YC, N) : 0.0;
  for (double& b : Q.B) b = 0.0;
  for (double& b : Q.BT) b = 0.0;
  for (int k = 0; k < N; ++k) {
    double* cx = Q.B + 4 * (2 * k);
    double* cy = Q.B + 4 * (2 * k + 1);
    cx[0] = Q.DHX[k], cx[2] = Q.DHY[k];
    cy[1] = Q.DHY[k], cy[2] = Q.DHX[k];
    if (IAXI == 1) cy[3] = Q.H[k] / Q.RADIUS;
  }
  // BT has columns of 8 words, so the copy ends with the displacements of the first four nodes
  // even when N is larger.
  for (int c = 0; c < 2 * N && c < 8; ++c)
    for (int r = 0; r < 4; ++r) Q.BT[c + 8 * r] = Q.B[r + 4 * c];
}

void FIBSTRETCH2(const double* FV, const double* FF2, const double* H, double& AX, double& AY,
                 double& STRETCH, int IROW, int IOFF) {
  const double* fx = FV + 4 * (IROW - 1);
  const double* fy = FV + 4 * (IROW - 1 + IOFF);
  double f[2] = {0.0, 0.0}, w[2];
  for (int k = 0; k < 4; ++k) {
    f[0] += H[k] * fx[k];
    f[1] += H[k] * fy[k];
  }
  // The interpolated direction is made a unit vector first, so that the length of its image is the
  // stretch itself. Nodal directions that cancel to zero at the point would make this a division
  // by zero.
  const double l = std::hypot(f[0], f[1]);
  f[0] /= l;
  f[1] /= l;
  map_with_F2(FF2, f, w);
  STRETCH = std::hypot(w[0], w[1]);
  AX = w[0] / STRETCH;
  AY = w[1] / STRETCH;
}

void LOCSHEAR2(const double* DH, const double* UX, const double* UY, const double* Q2,
               double& RESULT, int ISW) {
  // Rows of Q2: e_1 = (Q2(1,1), Q2(1,2)), e_2 = (Q2(2,1), Q2(2,2)).
  const int p = ISW == 1 ? 2 : 1, q = ISW == 1 ? 1 : 2;
  const double ep[2] = {Q2[p - 1], Q2[p + 1]}, eq[2] = {Q2[q - 1], Q2[q + 1]};
  double s = 0.0;
  for (int k = 0; k < 4; ++k)
    s += (eq[0] * DH[2 * k] + eq[1] * DH[2 * k + 1]) * (ep[0] * UX[k] + ep[1] * UY[k]);
  RESULT = std::fabs(s);
}

void HRTNOD4(const HrtNodArgs& a) {
  const bool stretchf = factor_step(HEARTC.ISTRTYPE, a.KPHASE);
  const bool shearf = factor_step(HEARTC.ISHRTYPE, a.KPHASE);
  const bool mod16 = HEARTD.INDMOD16 == 1;
  if (stretchf) check_factor_rows(a.LFAC, a.ILST, "HRTNOD4");
  const HeartTables T = mod16 && (stretchf || shearf) ? heart_tables() : HeartTables{};
  const int NC = HEARTC.NCURVESTR;
  const int64_t NP = a.NP;
  QuadKin Q;
  for (int e = 1; e <= a.NE; ++e) {
    const int32_t* row = a.NEL + int64_t{e - 1} * (a.NDIM + 1);
    double X0[9], Y0[9], XC[9], YC[9], UX[4], UY[4], FV[8];
    int lev[4][3] = {}, levsh[4] = {};
    for (int k = 0; k < 4; ++k) {
      const int64_t n = row[k] - 1;
      X0[k] = a.CORD[3 * n];
      Y0[k] = a.CORD[3 * n + 1];
      UX[k] = a.TRANS[a.LTR * n];
      UY[k] = a.TRANS[a.LTR * n + 1];
      XC[k] = X0[k] + UX[k];
      YC[k] = Y0[k] + UY[k];
      FV[k] = a.FIBDIR[n];
      // The y components follow the x components of all NFIB directions; only the first direction
      // is gathered.
      FV[k + 4] = a.FIBDIR[n + SOLPTR.NFIB * NP];
    }
    if (mod16)
      for (int p = 0; p < 4; ++p) {
        const int64_t n = row[kQuadPointNode[p] - 1] - 1;
        for (int d = 0; d < 3; ++d) lev[p][d] = a.LEVS[d + a.LTR * n];
        levsh[p] = a.LEVSH[n];
      }
    for (int p = 0; p < 4; ++p) {
      QUADKIN(p < 2 ? -kGauss2 : kGauss2, p % 2 == 0 ? -kGauss2 : kGauss2, XC, YC, X0, Y0, 4, 0, e,
              Q);
      const double* FF2 = HEARTD.HWORK;
      double ax = 0, ay = 0, lf = 0;
      FIBSTRETCH2(FV, FF2, Q.H, ax, ay, lf, 1, 1);
      MUSCWRK.AFIB[0] = ax;
      MUSCWRK.AFIB[1] = ay;
      const int64_t n = row[kQuadPointNode[p] - 1] - 1;
      if (mod16) {
        // The second direction is the current fibre turned by 90 degrees; the length of its image
        // serves as the sheet stretch.
        const double perp[2] = {-ay, ax};
        double w[2];
        map_with_F2(FF2, perp, w);
        double ls = std::hypot(w[0], w[1]);
        // Shortening is folded onto the stretch side before the curves are read: 0.9 becomes 1.1,
        // while values within the tolerance of 1 stay as they are.
        for (double* l : {&lf, &ls})
          if (std::fabs(1.0 - *l) > kPlanarMirror && *l < 1.0) *l = std::fabs(1.0 - *l) + 1.0;
        if (stretchf) {
          double fac[3][6] = {};
          // Only two directions are evaluated in the plane, and ls also fills the place of the
          // third stretch.
          for (int d = 1; d <= 2; ++d)
            HOLZFACT(T, lev[p], lf, ls, ls, fac[0], fac[1], fac[2], a.ILST, d);
          const double lam[2] = {lf, ls};
          for (int d = 0; d < 2; ++d) {
            double* r = a.FACSUM[d] + a.LFAC * n;
            r[0] += lam[d];
            for (int k = 0; k < NC; ++k) r[k + 1] += fac[d][k];
          }
        }
        double DH[8];
        for (int k = 0; k < 4; ++k) DH[2 * k] = Q.DHX[k], DH[2 * k + 1] = Q.DHY[k];
        const double Q2[4] = {ax, -ay, ay, ax};  // rows e_1 = a, e_2 = a_perp
        const int nsh = HEARTC.NCOMPONSH == 1 ? 1 : 2;
        double gsum = 0.0;
        for (int k = 1; k <= nsh; ++k) {
          double g = 0.0;
          LOCSHEAR2(DH, UX, UY, Q2, g, k);
          gsum += g;
          if (shearf) {
            double f = 0.0;
            SHRFACT(T, g, f, levsh[p], k);
            // Each shear component has its own block of NP pairs, the shear first and its factor
            // second.
            double* s = a.SHFSUM + 2 * (n + NP * (k - 1));
            s[0] += g;
            s[1] += f;
          }
        }
        a.SHTSUM[n] += ls;
        a.SHRSUM[n] += gsum / 2.0;
      }
      // The fibre stretch goes behind the four words of the gradient, after the folding when that
      // was applied.
      HEARTD.HWORK[4] = lf;
      a.FIBSUM[n] += lf;
      a.COUNT[n] += 1;
    }
  }
  average_nodal_sums(a, 2, 2, mod16, stretchf, shearf);
}

}  // namespace zirf
