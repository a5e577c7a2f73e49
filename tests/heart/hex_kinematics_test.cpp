// Hexahedral heart kinematics: partition of unity, exact strains of linear
// displacement fields, the Jacobian of a cube, the deformation gradient to the
// reference configuration, the face traction, rows of 9 to 20 nodes, and the
// determinant and node count stops.
#include "heart/hex_kinematics.h"

#include <cmath>
#include <random>
#include <vector>

#include "elements/hex_shape.h"
#include "elements/tet_kinematics.h"
#include "heart_fixture.h"

namespace zirf::testing {
namespace {

// A brick of edges (a, b, c) centred at (x0, y0, z0), nodes in the element
// order, in the 21-row layout; with all 21 rows when N is 21.
std::vector<double> brick(double a, double b, double c, int N = 8, double x0 = 0.3,
                          double y0 = -0.2, double z0 = 1.1) {
  std::vector<double> X(63, 0.0);
  const double h[3] = {a / 2, b / 2, c / 2}, o[3] = {x0, y0, z0};
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 3; ++i) X[k + 21 * i] = o[i] + h[i] * HEX_CORNER[i][k];
  if (N == 21) {
    const int edges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                              {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
    for (int e = 0; e < 12; ++e)
      for (int i = 0; i < 3; ++i)
        X[8 + e + 21 * i] = (X[edges[e][0] - 1 + 21 * i] + X[edges[e][1] - 1 + 21 * i]) / 2;
    for (int i = 0; i < 3; ++i) X[20 + 21 * i] = o[i];
  }
  return X;
}

// The same nodes moved by x -> G x + t (G by rows).
std::vector<double> mapped(const std::vector<double>& X, const double G[9], int N = 8) {
  std::vector<double> Y(63, 0.0);
  for (int k = 0; k < N; ++k)
    for (int i = 0; i < 3; ++i)
      Y[k + 21 * i] =
          0.7 * (i + 1) + G[3 * i] * X[k] + G[3 * i + 1] * X[k + 21] + G[3 * i + 2] * X[k + 42];
  return Y;
}

std::vector<double> reference8(const std::vector<double>& X) {
  std::vector<double> X0(24);
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 3; ++i) X0[k + 8 * i] = X[k + 21 * i];
  return X0;
}

using HexKinematics = HeartCards;

TEST_F(HexKinematics, CentreOfTheNaturalCube) {
  std::vector<double> X = brick(2, 2, 2, 8, 0, 0, 0);
  HexKinArgs in;
  in.X = X.data();
  HexKin K{};
  HEXKIN(in, K);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(K.H[k], 0.125);
  for (int k = 8; k < 21; ++k) EXPECT_EQ(K.H[k], 0.0);
  EXPECT_EQ(K.DET, 1.0);
  for (int e = 0; e < 9; ++e) EXPECT_EQ(K.XJ[e], e % 4 == 0 ? 1.0 : 0.0);
}

TEST_F(HexKinematics, PartitionOfUnityAndExactLinearStrains) {
  const double G[9] = {1.1, 0.2, -0.1, 0.05, 0.9, 0.3, -0.2, 0.1, 1.2};
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int N : {8, 21}) {
    SCOPED_TRACE(N);
    // A sheared brick, so that the Jacobian is full.
    const std::vector<double> X = mapped(brick(2.0, 1.0, 0.5, N), G, N);
    // Displacement u = c + D x (D by rows) at every node.
    const double D[9] = {0.01, -0.02, 0.03, 0.04, 0.05, -0.06, 0.07, 0.08, -0.09};
    std::vector<double> q(3 * N);
    for (int k = 0; k < N; ++k)
      for (int i = 0; i < 3; ++i)
        q[3 * k + i] =
            0.5 * i + D[3 * i] * X[k] + D[3 * i + 1] * X[k + 21] + D[3 * i + 2] * X[k + 42];
    const double want[6] = {D[0], D[4], D[8], D[1] + D[3], D[5] + D[7], D[2] + D[6]};
    for (int p = 0; p < 5; ++p) {
      HexKinArgs in;
      in.R = u(gen), in.S = u(gen), in.T = u(gen);
      in.X = X.data();
      in.N = N;
      HexKin K{};
      HEXKIN(in, K);
      double sum = 0.0;
      for (double h : K.H) sum += h;
      EXPECT_NEAR(sum, 1.0, 1e-14);
      for (int r = 0; r < 6; ++r) {
        double e = 0.0;
        for (int c = 0; c < 3 * N; ++c) e += K.B[r + 6 * c] * q[c];
        EXPECT_NEAR(e, want[r], 1e-13) << "row " << r;
      }
      // The interpolation matrix and its transpose carry H on their diagonals.
      for (int k = 0; k < N; ++k)
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(K.HN[c + 3 * (3 * k + c)], K.H[k]);
          EXPECT_EQ(K.HT[3 * k + c + 3 * N * c], K.H[k]);
        }
    }
  }
}

TEST_F(HexKinematics, CubeDeterminantAndMirroredCubeStops) {
  const std::vector<double> X = brick(3.0, 3.0, 3.0);
  HexKinArgs in;
  in.X = X.data();
  in.R = 0.3, in.S = -0.6, in.T = 0.1;
  HexKin K{};
  HEXKIN(in, K);
  EXPECT_NEAR(K.DET, 1.5 * 1.5 * 1.5, 1e-12);

  // Mirror order: the faces swapped top to bottom.
  std::vector<double> M = X;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 3; ++i) std::swap(M[k + 21 * i], M[k + 4 + 21 * i]);
  const int32_t NEL[9] = {11, 12, 13, 14, 15, 16, 17, 18, 2};
  in.X = M.data();
  in.NEL = NEL;
  in.IEL = 1;
  EXPECT_EQ(stop_status([&] { HEXKIN(in, K); }), kStopFailure);
  EXPECT_NE(console_text().find("DETERMINANTE LESS THEN ZERO FOR ELEMENT"), std::string::npos);
  EXPECT_NE(echo().find("NODES  COORDINATES\n   11  0.18000D+01  0.13000D+01 -0.40000D+00\n"),
            std::string::npos)
      << echo();
  EXPECT_NEAR(K.DET, -3.375, 1e-12);

  // Without the stop flag the run goes on with the negative determinant; a
  // flattened brick whose determinant is positive but tiny is reported too.
  listing_.str("");
  in.ISTOP = 0;
  const std::vector<double> F = brick(1.0, 1.0, 1e-17, 8, 0.0, 0.0, 0.0);
  in.X = F.data();
  EXPECT_EQ(stop_status([&] { HEXKIN(in, K); }), -1);
  EXPECT_GT(K.DET, 0.0);
  EXPECT_NE(echo().find("DETERMINANTE= "), std::string::npos);
}

TEST_F(HexKinematics, DeformationGradientToTheReference) {
  const double shear[9] = {1, 0.3, 0, 0, 1, 0.2, 0.1, 0, 1};
  const std::vector<double> X0full = mapped(brick(1.0, 2.0, 1.5), shear);
  const std::vector<double> X0 = reference8(X0full);
  const struct {
    const char* name;
    double G[9];
  } cases[] = {
      {"translation", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"stretch", {1.2, 0, 0, 0, 0.9, 0, 0, 0, 1.4}},
      {"general", {1.1, 0.2, -0.1, 0.05, 0.9, 0.3, -0.2, 0.1, 1.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // x = G X + t, so F(i, j) = G(i, j) and FF holds its transpose.
    std::vector<double> X(63, 0.0);
    for (int k = 0; k < 8; ++k)
      for (int i = 0; i < 3; ++i)
        X[k + 21 * i] =
            0.4 * i + c.G[3 * i] * X0[k] + c.G[3 * i + 1] * X0[k + 8] + c.G[3 * i + 2] * X0[k + 16];
    HexKinArgs in;
    in.X = X.data();
    in.X0 = X0.data();
    in.R = -0.2, in.S = 0.5, in.T = 0.7;
    in.NFIB = 1;
    HexKin K{};
    HEXKIN(in, K);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) EXPECT_NEAR(ELKIN.FF[a + 3 * b], c.G[3 * b + a], 1e-13);
    // Reference derivatives: F^T maps them to the current ones, dH/dX = FF dH/dx.
    for (int k = 0; k < 8; ++k)
      for (int a = 0; a < 3; ++a) {
        double v = 0.0;
        for (int b = 0; b < 3; ++b) v += ELKIN.FF[a + 3 * b] * K.DHDX[b + 3 * k];
        EXPECT_NEAR(SOLKIN.DHDX0[a + 3 * k], v, 1e-13);
        EXPECT_EQ(SOLKIN.B0[a + 6 * (3 * k + a)], SOLKIN.DHDX0[a + 3 * k]);
      }
  }
}

TEST_F(HexKinematics, ReferenceTermsOnlyWhenAsked) {
  const std::vector<double> X = brick(1.0, 1.0, 1.0);
  const std::vector<double> X0 = reference8(brick(2.0, 2.0, 2.0));
  for (double& f : ELKIN.FF) f = 5.0;
  HexKinArgs in;
  in.X = X.data();
  in.X0 = X0.data();
  HexKin K{};
  HEXKIN(in, K);
  for (double f : ELKIN.FF) EXPECT_EQ(f, 5.0);
  EXPECT_EQ(SOLKIN.DHDX0[0], 0.0);
  // The model-18 switch forms FF and C = FF FF^T without the fibre terms.
  SOLMATX.IMOD18 = 1;
  HEXKIN(in, K);
  for (int e = 0; e < 9; ++e) {
    EXPECT_NEAR(ELKIN.FF[e], e % 4 == 0 ? 0.5 : 0.0, 1e-15);
    EXPECT_NEAR(ELKIN.C[e], e % 4 == 0 ? 0.25 : 0.0, 1e-15);
  }
  EXPECT_EQ(SOLKIN.DHDX0[0], 0.0);
}

TEST_F(HexKinematics, FaceTractionAndFaceSelectors) {
  const std::vector<double> X = brick(2.0, 4.0, 6.0);
  const double p[4] = {1.0, 1.0, 1.0, 1.0};
  const struct {
    int KFIX;
    double R, S, T;
    double area, n[3];
  } cases[] = {
      {3, 0.2, -0.4, 1.0, 2.0, {0, 0, 1}},    // t = +1: area factor (a/2)(b/2)
      {3, 0.2, -0.4, -1.0, 2.0, {0, 0, -1}},  // t = -1, outward
      {2, 0.2, 1.0, 0.5, 3.0, {0, 1, 0}},    {1, -1.0, 0.3, 0.5, 6.0, {-1, 0, 0}},
      {4, -1.0, 0.3, 0.5, 6.0, {-1, 0, 0}},  // any other positive selector is r
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.KFIX);
    HexKinArgs in;
    in.X = X.data();
    in.KFIX = c.KFIX;
    in.R = c.R, in.S = c.S, in.T = c.T;
    in.PFACE = p;
    HexKin K{};
    HEXKIN(in, K);
    EXPECT_NEAR(K.DET, c.area, 1e-13);
    EXPECT_NEAR(K.TX, c.n[0], 1e-15);
    EXPECT_NEAR(K.TY, c.n[1], 1e-15);
    EXPECT_NEAR(K.TZ, c.n[2], 1e-15);
  }
}

// Rows of 9 to 20 nodes take the first N functions of the 21-node set, each
// with the centre-node correction: they sum to 1 - H21, and the Jacobian and
// derivatives come from nodes 1 to N. At the centre of the element H21 has no
// slope, so there 20 nodes give the full set's Jacobian and exact strains.
TEST_F(HexKinematics, NineToTwentyNodesTakeTheFirstFunctionsOfTheFullSet) {
  const double G[9] = {1.1, 0.2, -0.1, 0.05, 0.9, 0.3, -0.2, 0.1, 1.2};
  const std::vector<double> X = mapped(brick(2.0, 1.0, 0.5, 21), G, 21);
  const double D[9] = {0.01, -0.02, 0.03, 0.04, 0.05, -0.06, 0.07, 0.08, -0.09};
  const double want[6] = {D[0], D[4], D[8], D[1] + D[3], D[5] + D[7], D[2] + D[6]};
  auto at = [&](int N, double r, double s, double t) {
    HexKinArgs in;
    in.X = X.data();
    in.N = N;
    in.R = r, in.S = s, in.T = t;
    HexKin K{};
    EXPECT_EQ(stop_status([&] { HEXKIN(in, K); }), -1) << N;
    return K;
  };
  // Few edge nodes distort the mapping: 9 nodes keep a positive Jacobian
  // near the centre only.
  const struct {
    int N;
    double r, s, t;
  } cases[] = {
      {9, 0.1, 0.05, -0.1}, {12, 0.3, -0.45, 0.6}, {16, 0.3, -0.45, 0.6}, {20, 0.3, -0.45, 0.6}};
  for (const auto& c : cases) {
    const int N = c.N;
    SCOPED_TRACE(N);
    const HexKin full = at(21, c.r, c.s, c.t), K = at(N, c.r, c.s, c.t);
    double sum = 0.0, left_out = 0.0;
    for (int k = 0; k < 21; ++k) {
      EXPECT_EQ(K.H[k], k < N ? full.H[k] : 0.0) << k;
      for (int j = 0; j < 3; ++j) EXPECT_EQ(K.P[j][k], k < N ? full.P[j][k] : 0.0) << k;
      sum += K.H[k];
      if (k >= N) left_out += full.H[k];
    }
    EXPECT_NEAR(sum, 1.0 - left_out, 1e-14);
    // XJ comes back as the inverse of J(j, i) = sum over nodes 1..N of P(j, k) X(k, i).
    double J[9];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        J[j + 3 * i] = 0.0;
        for (int k = 0; k < N; ++k) J[j + 3 * i] += full.P[j][k] * X[k + 21 * i];
      }
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        double v = 0.0;
        for (int m = 0; m < 3; ++m) v += J[a + 3 * m] * K.XJ[m + 3 * b];
        EXPECT_NEAR(v, a == b ? 1.0 : 0.0, 1e-13);
      }
  }
  const HexKin full = at(21, 0.0, 0.0, 0.0), K = at(20, 0.0, 0.0, 0.0);
  EXPECT_NEAR(K.DET, full.DET, 1e-14);
  std::vector<double> q(60);
  for (int k = 0; k < 20; ++k)
    for (int i = 0; i < 3; ++i)
      q[3 * k + i] =
          0.5 * i + D[3 * i] * X[k] + D[3 * i + 1] * X[k + 21] + D[3 * i + 2] * X[k + 42];
  for (int r = 0; r < 6; ++r) {
    double e = 0.0;
    for (int c = 0; c < 60; ++c) e += K.B[r + 6 * c] * q[c];
    EXPECT_NEAR(e, want[r], 1e-13) << "row " << r;
  }
}

TEST_F(HexKinematics, NodeCountsOutside8To21Stop) {
  const std::vector<double> X = brick(1.0, 1.0, 1.0, 21);
  const std::vector<double> X0 = reference8(X);
  HexKinArgs in;
  in.X = X.data();
  in.X0 = X0.data();
  HexKin K{};
  for (int N : {7, 22, 4}) {
    in.N = N;
    EXPECT_EQ(stop_status([&] { HEXKIN(in, K); }), kStopFailure) << N;
  }
  EXPECT_NE(console_text().find("ONLY 8 TO 21 NODES"), std::string::npos);
  for (int N : {21, 20}) {
    in.N = N;
    in.NFIB = 1;
    EXPECT_EQ(stop_status([&] { HEXKIN(in, K); }), kStopFailure) << N;
  }
  EXPECT_NE(console_text().find("FIBRE TERMS NEED 8 NODES"), std::string::npos);
}

}  // namespace
}  // namespace zirf::testing
