/*
 * Adds the moving-mesh terms of one integration point to an element vector. A first pass over the
 * nodes interpolates the velocities and builds the gradients G1, G2 and G3. The products of these
 * are then formed once, and a second pass tests them with each node's function and derivatives.
 * The passes can't be merged, because the second needs the complete sums. E is added to, so the
 * caller clears it before the first point.
 */
#include "outside/fluid_hex/alept3d.h"

#include "common/node_rows.h"

namespace zirf {

void ALEPT3D(double* E, const double* PJ, const int32_t* NEL, int NDIM, const double* GNODE,
             const double* VMESH, const double* REF, const double* U2, const double* H, int NP4,
             int /*NETIP*/, double GUSM, double W, const double* WT, double DT, int IEL,
             const double* X, const double* U1) {
  const int N = NDIM;
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (NDIM + 1);
  auto dN = [PJ](int i, int a) { return PJ[3 * (i - 1) + (a - 1)]; };
  double vm[3] = {}, vrel[3] = {}, wm[3] = {};
  double G1[3][3] = {}, G2[3][3] = {}, G3[3][3] = {};
  double pt = 0.0;
  for (int i = 1; i <= N; ++i) {
    const int n = row[i - 1];
    const double Ni = H[i - 1];
    for (int a = 1; a <= 3; ++a) {
      const double m = XYZ(VMESH, a, n);
      vm[a - 1] += Ni * (m - XYZ(REF, a, n));
      vrel[a - 1] += Ni * (CURVAL(GNODE, a, n) - m);
      wm[a - 1] += Ni * m;
      const double u2 = U2[(a - 1) * N + (i - 1)], u1 = U1[(a - 1) * N + (i - 1)];
      for (int b = 1; b <= 3; ++b) {
        // The first index is the velocity component, the second the direction of differentiation;
        // swapping them would change the products below.
        G1[a - 1][b - 1] += DT * m * dN(i, b);
        G2[a - 1][b - 1] += u2 * dN(i, b);
        G3[a - 1][b - 1] += (u2 - u1) * dN(i, b);
      }
      if (i <= NP4) pt += Ni * U2[3 * N + (i - 1)];
    }
  }
  // To first order this is the relative volume change over the step: diagonal terms 0.01, 0.02 and
  // 0 give 0.03.
  const double tr = G1[0][0] + G1[1][1] + G1[2][2];
  double G21[3][3] = {};  // G2 G1
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int k = 0; k < 3; ++k) G21[a][b] += G2[a][k] * G1[k][b];

  for (int i = 1; i <= N; ++i) {
    const double Ni = H[i - 1];
    for (int a = 1; a <= 3; ++a) {
      const int A = a - 1;
      double convective = 0.0;
      for (int k = 0; k < 3; ++k)
        convective +=
            vrel[k] * (tr * G2[A][k] - G21[A][k]) - 3.0 * vm[k] * G2[A][k] - G3[A][k] * wm[k];
      // For m = a the two parts cancel. With G1(1,1) = 0.1 as the sole entry, direction 1 gets 0
      // and direction 2 gets -0.1 dN_i/dx_2.
      double pressure = 0.0;
      for (int m = 1; m <= 3; ++m)
        pressure += dN(i, m) * G1[m - 1][A] - G1[m - 1][m - 1] * dN(i, a);
      double viscous = 0.0;
      for (int n = 1; n <= 3; ++n)
        for (int m = 1; m <= 3; ++m)
          viscous +=
              (G1[m - 1][m - 1] * G2[A][n - 1] - G2[A][m - 1] * G1[m - 1][n - 1]) * dN(i, n) -
              G2[A][n - 1] * G1[m - 1][n - 1] * dN(i, m);
      E[A * N + (i - 1)] +=
          GUSM * W * Ni * tr * X[A] + GUSM * W * Ni * convective + W * pt * pressure + W * viscous;
    }
  }
  // The second bound keeps j inside the element's node blocks when NP4 exceeds N.
  for (int j = 1; j <= NP4 && j <= N; ++j)
    for (int a = 0; a < 3; ++a) E[a * N + (j - 1)] += W * WT[j - 1] * (tr * G2[a][a] - G21[a][a]);
}

}  // namespace zirf
