// Green-Lagrange strain of a tetrahedron at one point: homogeneous
// deformations, the linear switch, the direction flags and the nonlinear
// strain-displacement matrix against central differences.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/records.h"
#include "outside/solid/green_lagrange.h"
#include "solid/solid_kernels.h"

using namespace zirf;

namespace {

// The linear B of a tetrahedron with corners X (3 per node): constant
// derivatives of the four linear functions.
std::vector<double> tet_b(const double X[4][3]) {
  double J[3][3], inv[3][3];
  for (int a = 0; a < 3; ++a)
    for (int k = 0; k < 3; ++k) J[a][k] = X[k + 1][a] - X[0][a];  // dx_a / d xi_k
  const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                     J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                     J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      inv[j][i] = (J[i1][j1] * J[i2][j2] - J[i1][j2] * J[i2][j1]) / det;
    }
  // dN/dx_a = sum_k dN/dxi_k dxi_k/dx_a.
  const double dxi[4][3] = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double PJ[12];
  for (int n = 0; n < 4; ++n)
    for (int a = 0; a < 3; ++a) {
      PJ[3 * n + a] = 0.0;
      for (int k = 0; k < 3; ++k) PJ[3 * n + a] += dxi[n][k] * inv[k][a];
    }
  std::vector<double> B(6 * 12);
  solid_strain_matrix(B.data(), PJ, 4);
  return B;
}

constexpr double X[4][3] = {{0.1, 0.0, 0.2}, {1.3, 0.1, 0.0}, {0.2, 0.9, -0.1}, {0.0, 0.3, 1.1}};
const int32_t kRow[5] = {4, 7, 2, 9, 1};  // one element, all nodes taking part
const int32_t kAllFlags[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Nodal displacements of u = H x.
std::vector<double> field(const double H[3][3]) {
  std::vector<double> U(12, 0.0);
  for (int n = 0; n < 4; ++n)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) U[3 * n + a] += H[a][b] * X[n][b];
  return U;
}

// The strain of the homogeneous deformation u = H x with H = kH.
constexpr double kH[3][3] = {{0.12, -0.05, 0.3}, {0.2, -0.1, 0.07}, {-0.15, 0.25, 0.04}};
void homogeneous_strain(double E[6]) {
  std::vector<double> B = tet_b(X);
  const std::vector<double> U = field(kH);
  NLSTRAIN(B.data(), kRow, kAllFlags, U.data(), E, 0, 5, 4, 1, 1);
}

TEST(Nlstrain, HomogeneousDeformationGivesHalfOfFTransposeFMinusIdentity) {
  const auto& H = kH;
  double E[6];
  homogeneous_strain(E);
  double C[3][3];  // F^T F with F = I + H
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      C[i][j] = 0.0;
      for (int k = 0; k < 3; ++k) C[i][j] += ((k == i) + H[k][i]) * ((k == j) + H[k][j]);
    }
  const double want[6] = {(C[0][0] - 1) / 2, (C[1][1] - 1) / 2,
                          (C[2][2] - 1) / 2, C[0][1],
                          C[1][2],           C[0][2]};  // engineering shears: twice E_ij
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(E[k], want[k], 1e-14) << k;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) EXPECT_NEAR(DISPGRAD.G[3 * a + b], H[a][b], 1e-14);
}

// The gradient a call leaves is state that reset_records() clears with the records.
TEST(Nlstrain, ResetRecordsClearsTheLastGradient) {
  double E[6];
  homogeneous_strain(E);
  ASSERT_NE(DISPGRAD.G[8], 0.0);
  reset_records();
  for (double g : DISPGRAD.G) EXPECT_EQ(g, 0.0);
}

TEST(Nlstrain, NonlinearMatrixIsTheDerivativeOfTheStrain) {
  const double H[3][3] = {{0.2, 0.1, -0.3}, {0.05, 0.15, 0.2}, {-0.1, 0.3, -0.2}};
  std::vector<double> U = field(H);
  U[4] += 0.03;  // not homogeneous any more
  U[9] -= 0.02;
  std::vector<double> BNL = tet_b(X);
  double E[6];
  NLSTRAIN(BNL.data(), kRow, kAllFlags, U.data(), E, 0, 5, 4, 1, 1);
  const double h = 1e-6;
  for (int i = 0; i < 12; ++i) {
    std::vector<double> up = U, down = U;
    up[i] += h;
    down[i] -= h;
    double Ep[6], Em[6];
    std::vector<double> B1 = tet_b(X), B2 = tet_b(X);
    NLSTRAIN(B1.data(), kRow, kAllFlags, up.data(), Ep, 0, 5, 4, 1, 1);
    NLSTRAIN(B2.data(), kRow, kAllFlags, down.data(), Em, 0, 5, 4, 1, 1);
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(BNL[6 * i + k], (Ep[k] - Em[k]) / (2 * h), 1e-8) << k << "," << i;
  }
}

TEST(Nlstrain, LinearSwitchFlagsAndNodesThatDoNotTakePart) {
  const double H[3][3] = {{0.1, 0.2, 0.0}, {0.0, -0.1, 0.3}, {0.2, 0.0, 0.05}};
  const std::vector<double> U = field(H);
  const std::vector<double> B0 = tet_b(X);
  // Switch 3: E = B U, B untouched, whatever the flags.
  const int32_t none[12] = {};
  std::vector<double> B = B0;
  double E[6];
  NLSTRAIN(B.data(), kRow, none, U.data(), E, 0, 5, 4, 1, kLinearStrain);
  EXPECT_EQ(B, B0);
  for (int k = 0; k < 6; ++k) {
    double want = 0.0;
    for (int i = 0; i < 12; ++i) want += B0[6 * i + k] * U[i];
    EXPECT_NEAR(E[k], want, 1e-15) << k;
  }
  // All flags 0: zero gradient, B unchanged in value, E = 0.
  NLSTRAIN(B.data(), kRow, none, U.data(), E, 0, 5, 4, 1, 1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(E[k], 0.0);
  for (size_t i = 0; i < B.size(); ++i) EXPECT_EQ(B[i], B0[i]);
  // A pure translation: no gradient, no strain.
  const std::vector<double> T = {0.3, -0.2, 0.5, 0.3, -0.2, 0.5, 0.3, -0.2, 0.5, 0.3, -0.2, 0.5};
  B = B0;
  NLSTRAIN(B.data(), kRow, kAllFlags, T.data(), E, 0, 5, 4, 1, 1);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(E[k], 0.0, 1e-15);
  // Element 2 of a two-row table whose node word 3 is 0: node 3 keeps its
  // columns and adds nothing; only the y direction of node 1 is flagged off.
  const int32_t rows[10] = {1, 1, 1, 1, 1, 4, 7, 0, 9, 1};
  int32_t flags[12] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<double> V(12, 0.0);
  V[1] = 5.0;                // node 1, y: not flagged
  V[6] = V[7] = V[8] = 9.0;  // node 3: does not take part
  B = B0;
  NLSTRAIN(B.data(), rows, flags, V.data(), E, 0, 5, 4, 2, 1);
  for (double g : DISPGRAD.G) EXPECT_EQ(g, 0.0);
  for (int c = 6; c < 9; ++c)
    for (int r = 0; r < 6; ++r) EXPECT_EQ(B[6 * c + r], B0[6 * c + r]);
  NLSTRAIN(B.data(), rows, flags, V.data(), E, 0, 5, 0, 2, 1);  // no nodes
  for (int k = 0; k < 6; ++k) EXPECT_EQ(E[k], 0.0);
}

}  // namespace
