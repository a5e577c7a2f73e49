/*
 * Adds one integration point's mesh-motion terms to A in two stages. The loop over the nodes sums
 * the pressure, the change of mesh velocity, the strain D, the velocity gradient G and the
 * velocity c relative to the mesh. The loops after it need those sums complete, and combine them
 * for each weighting function. A is added to and not cleared here, so it must be zero before the
 * element's first point.
 */
#include "fluid_planar/ale_point.h"

#include "common/node_rows.h"

namespace zirf {

void ALEPT2D(double* A, const double* HX, const double* HY, const int32_t* NEL, int N,
             const double* GNODE, const double* VMESH, const double* VMESH0, const double* U,
             const double* H, int P, int K, double RHO, double W, const double* HP, int IEL,
             double DT) {
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  auto dH = [&](int k, int i) { return k == 0 ? HX[i] : HY[i]; };
  double dw[3] = {}, c[3] = {};
  double D[3][3] = {}, G[3][3] = {};
  double ph = 0.0;
  for (int i = 0; i < N; ++i) {
    const int g = row[i];
    for (int j = 0; j < K; ++j) {
      // The pressure sum is formed once per velocity component.
      if (i < P) ph += H[i] * U[2 * N + i];
      const double w = XYZ(VMESH, j + 1, g);
      dw[j] += H[i] * (w - XYZ(VMESH0, j + 1, g));
      for (int k = 0; k < K; ++k) {
        // D is the mesh velocity gradient times the step: DT 0.1 and a gradient of 2 give 0.2. A
        // mesh that moves without straining leaves D zero, and then only the dw term adds to A.
        D[j][k] += DT * w * dH(k, i);
        G[j][k] += U[j * N + i] * dH(k, i);
      }
    }
    for (int j = 0; j < K; ++j) c[j] += H[i] * (CURVAL(GNODE, j + 1, g) - XYZ(VMESH, j + 1, g));
  }
  double trD = 0.0;
  for (int k = 0; k < K; ++k) trD += D[k][k];
  for (int i = 0; i < N; ++i) {
    for (int m = 0; m < K; ++m) {
      double t2 = 0.0, t3 = 0.0, t4 = 0.0;
      for (int j = 0; j < K; ++j) {
        // The change of the mesh velocity convects once.
        t2 += -dw[j] * G[m][j];
        for (int k = 0; k < K; ++k) {
          const double s = D[k][k] * G[m][j] - G[m][k] * D[k][j];
          t2 += s * c[j];
          t4 += s * dH(j, i) - dH(k, i) * G[m][j] * D[k][j];
        }
      }
      for (int k = 0; k < K; ++k) t3 += dH(k, i) * D[k][m] - D[k][k] * dH(m, i);
      A[m * N + i] += RHO * W * H[i] * t2 + W * ph * t3 + W * t4;
    }
  }
  for (int i = 0; i < P; ++i)
    for (int m = 0; m < K; ++m) {
      double t5 = 0.0;
      for (int k = 0; k < K; ++k) t5 += D[k][k] * G[m][m] - G[m][k] * D[k][m];
      A[m * N + i] += W * HP[i] * t5;
    }
}

}  // namespace zirf
