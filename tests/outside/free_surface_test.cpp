#include "outside/solid/free_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/node_rows.h"

using namespace zirf;

namespace {

// The solitary wave at its crest (TIME 0, x = 0) and far ahead of it.
TEST(FreeSurface, SolitaryWaveAtTheCrestAndFarAway) {
  struct Case {
    const char* what;
    double x, y, TIME;
    double eta, u, v;  // expected surface height and velocities
    double tol;
  };
  const double c = 10.387973815908472;
  const Case cases[] = {
      {"crest", 0.0, 4.0, 0.0, 12.0, 1.9809088823063015, 0.0, 1.0E-15},
      {"crest moved on", c * 2.0, 7.5, 2.0, 12.0, 1.9809088823063015, 0.0, 1.0E-13},
      {"far ahead", 2000.0, 4.0, 0.0, 10.0, 0.0, 0.0, 1.0E-15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Twelve nodes, two columns; the case's point is node 6 (a surface node)
    // and node 5 (below it, same position).
    const int NP = 12;
    std::vector<double> XR(3 * NP, 0.0), XW(3 * NP, -1.0), GNODE(22 * NP, -9.0);
    std::vector<int32_t> IT(3 * NP, 1);
    for (int n : {5, 6}) {
      XR[3 * (n - 1)] = k.x;
      XR[3 * (n - 1) + 1] = k.y;
    }
    IT[3 * (5 - 1)] = 0;      // node 5: u not written
    IT[3 * (5 - 1) + 1] = 0;  // nor v
    SOLWAVE(GNODE.data(), IT.data(), XR.data(), XW.data(), k.TIME, NP);
    EXPECT_NEAR(XW[3 * 5 + 1], k.eta, 1.0E-12);
    EXPECT_EQ(XW[3 * 4 + 1], -1.0) << "only surface nodes move";
    EXPECT_NEAR(CURVAL(GNODE.data(), 1, 6), k.u, k.tol);
    EXPECT_NEAR(CURVAL(GNODE.data(), 2, 6), k.v, k.tol);
    EXPECT_EQ(CURVAL(GNODE.data(), 1, 5), -9.0);
    EXPECT_EQ(CURVAL(GNODE.data(), 2, 5), -9.0);
    for (int n : {5, 6}) EXPECT_NEAR(CURVAL(GNODE.data(), 4, n), 9810.0 * (k.eta - k.y), 1.0E-8);
  }
}

// Off the crest the vertical velocity follows tanh(e) (y / 10) h.
TEST(FreeSurface, SolitaryWaveVerticalVelocity) {
  const int NP = 6;
  std::vector<double> X(3 * NP, 0.0), GNODE(22 * NP, 0.0);
  std::vector<int32_t> IT(3 * NP, 1);
  X[3 * 5] = 30.0;
  X[3 * 5 + 1] = 5.0;
  SOLWAVE(GNODE.data(), IT.data(), X.data(), X.data(), 0.0, NP);
  const double e = 30.0 * 0.03872983346207417, h = 1.0 / (std::cosh(e) * std::cosh(e));
  EXPECT_NEAR(CURVAL(GNODE.data(), 2, 6), std::tanh(e) * 1.5344054223053305 * 0.5 * h, 1.0E-15);
  EXPECT_NEAR(X[3 * 5 + 1], 2.0 * h + 10.0, 1.0E-14);  // read and written through one array
  EXPECT_NEAR(CURVAL(GNODE.data(), 4, 6), 9810.0 * (2.0 * h + 10.0 - 5.0), 1.0E-9);
}

// Switches 1 and 4 pin the pressure equation of each surface node that has
// one; any other switch leaves the system alone.
TEST(FreeSurface, SurfacePressureIsPinnedForItsSwitches) {
  const int NP = 13;
  std::vector<int32_t> ID(11 * NP, 0);
  IDROW(ID.data(), 4, 6) = 2;
  IDROW(ID.data(), 4, 12) = 0;  // surface node without a pressure equation
  IDROW(ID.data(), 4, 5) = 1;   // not on the surface
  IDROW(ID.data(), 4, 13) = 3;
  const std::vector<int32_t> MAXA = {1, 3, 4, 6};
  for (const int ISW : {1, 2, 3, 4, 0}) {
    SCOPED_TRACE(ISW);
    std::vector<double> SK(5, 7.0), RHS(3, 5.0);
    SURFPFIX(SK.data(), ID.data(), RHS.data(), MAXA.data(), ISW, NP);
    const bool acts = ISW == 1 || ISW == 4;
    EXPECT_EQ(SK[2], acts ? 1.0E35 : 7.0);  // MAXA(2) = 3
    EXPECT_EQ(RHS[1], acts ? 0.0 : 5.0);
    for (int k : {0, 1, 3, 4}) EXPECT_EQ(SK[k], 7.0);
    EXPECT_EQ(RHS[0], 5.0);
    EXPECT_EQ(RHS[2], 5.0);
  }
}

// Equal previous and current velocities move a node by DT v; otherwise by
// their mean.
TEST(FreeSurface, NodesMoveWithTheMeanVelocity) {
  const int NP = 2;
  std::vector<double> GNODE(22 * NP, 0.0), X = {1.0, 2.0, 3.0, -1.0, 0.5, 9.0};
  PREVVAL(GNODE.data(), 1, 1) = CURVAL(GNODE.data(), 1, 1) = 0.4;
  PREVVAL(GNODE.data(), 2, 1) = CURVAL(GNODE.data(), 2, 1) = -0.2;
  PREVVAL(GNODE.data(), 1, 2) = 1.0;
  CURVAL(GNODE.data(), 1, 2) = 3.0;
  CURVAL(GNODE.data(), 2, 2) = 4.0;
  LAGMOVE(GNODE.data(), NP, X.data(), 0.5);
  const double moved[6] = {1.2, 1.9, 3.0, 0.0, 1.5, 9.0};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(X[k], moved[k]) << k;
}

// Thirteen nodes: two columns re-spaced under their surface nodes, node 13
// left alone; mesh velocities of every coordinate written.
TEST(FreeSurface, ColumnsAreRespacedUnderTheirSurfaceNode) {
  const int N = 13;
  const double DT = 0.5;
  std::vector<double> X(3 * N), XT(3 * N, 0.0), VM(3 * N, -3.0);
  for (int n = 1; n <= N; ++n) {
    X[3 * (n - 1)] = 0.1 * n;
    X[3 * (n - 1) + 1] = 0.7 * n;
    X[3 * (n - 1) + 2] = 8.0;
  }
  XT[3 * 5] = 2.0;   // column 1 goes to x = 2
  XT[3 * 11] = 5.0;  // column 2 to x = 5
  const std::vector<double> X0 = X;
  COLSPACE(X.data(), VM.data(), N, DT, XT.data());
  for (int g = 0; g < 2; ++g) {
    const int surface = 6 * g + 6;
    const double ys = X0[3 * (surface - 1) + 1];
    for (int k = 1; k <= 6; ++k) {
      const int n = 6 * g + k;
      const double x = g == 0 ? 2.0 : 5.0;
      const double y = k == 6 ? ys : (k - 1) * ys / 5.0;
      EXPECT_DOUBLE_EQ(X[3 * (n - 1)], x) << n;
      EXPECT_NEAR(X[3 * (n - 1) + 1], y, 1.0E-14) << n;
      EXPECT_EQ(X[3 * (n - 1) + 2], 8.0);
      EXPECT_NEAR(VM[3 * (n - 1)], (x - X0[3 * (n - 1)]) / DT, 1.0E-14) << n;
      EXPECT_NEAR(VM[3 * (n - 1) + 1], k == 6 ? 0.0 : (y - X0[3 * (n - 1) + 1]) / DT, 1.0E-13) << n;
      EXPECT_EQ(VM[3 * (n - 1) + 2], -3.0);
    }
  }
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(X[3 * 12 + j], X0[3 * 12 + j]);
    EXPECT_EQ(VM[3 * 12 + j], -3.0);
  }
}

// Twenty entries per half: beyond any fixed storage of 12.
TEST(FreeSurface, DifferenceProductsOfTwentyEntries) {
  const int N = 20;
  std::vector<double> U(2 * N), V(2 * N), Q(N), R(N), S(N);
  for (int i = 0; i < N; ++i) {
    U[i] = 3.0 + i;
    V[i] = 1.0 + i;  // D1 = 2
    U[N + i] = 0.5 * i;
    V[N + i] = -0.5 * i;  // D2 = i
    Q[i] = 1.0;
    R[i] = i;
    S[i] = i % 2 == 0 ? 1.0 : -1.0;
  }
  double o[6];
  DIFFDOT(U.data(), V.data(), o[0], o[1], N, Q.data(), o[2], o[3], o[4], o[5], R.data(), S.data());
  const double sum_i = 190.0, sum_i2 = 2470.0, alt_i = -10.0;  // sums over i = 0..19
  EXPECT_EQ(o[0], 40.0);                                       // Q.D1
  EXPECT_EQ(o[1], sum_i);                                      // Q.D2
  EXPECT_EQ(o[2], 2.0 * sum_i);                                // R.D1
  EXPECT_EQ(o[3], alt_i);                                      // S.D2
  EXPECT_EQ(o[4], 0.0);                                        // S.D1
  EXPECT_EQ(o[5], sum_i2);                                     // R.D2
}

}  // namespace
