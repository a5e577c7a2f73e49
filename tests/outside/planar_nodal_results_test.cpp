// Planar heart results: quadrilateral kinematics of 4 to 9 nodes, the plane
// fibre stretch and local shear, and the nodal sums of 4-node elements.
#include "outside/heart/planar_nodal_results.h"

#include <cmath>
#include <vector>

#include "common/records.h"
#include "heart/heart_fixture.h"

namespace zirf::testing {
namespace {

// Nodes of the natural square in the element order (corners, mid-sides, centre).
const double kR[9] = {1, -1, -1, 1, 0, -1, 0, 1, 0};
const double kS[9] = {1, 1, -1, -1, 1, 0, -1, 0, 0};

using PlanarNodal = HeartCards;

TEST_F(PlanarNodal, ShapeFunctionsOfFourToNineNodes) {
  for (int N : {4, 8, 9}) {
    SCOPED_TRACE(N);
    double X[9], Y[9];
    for (int k = 0; k < 9; ++k) X[k] = 2.0 * kR[k] + 0.3 * kS[k], Y[k] = 1.5 * kS[k];
    for (double r : {-0.7, 0.0, 0.4})
      for (double s : {-0.2, 0.9}) {
        QuadKin Q;
        QUADKIN(r, s, X, Y, X, Y, N, 0, 1, Q);
        double sum = 0.0;
        for (int k = 0; k < N; ++k) sum += Q.H[k];
        EXPECT_NEAR(sum, 1.0, 1e-14);
        // Derivatives against central differences.
        const double e = 1e-6;
        QuadKin a, b, c, d;
        QUADKIN(r + e, s, X, Y, X, Y, N, 0, 1, a);
        QUADKIN(r - e, s, X, Y, X, Y, N, 0, 1, b);
        QUADKIN(r, s + e, X, Y, X, Y, N, 0, 1, c);
        QUADKIN(r, s - e, X, Y, X, Y, N, 0, 1, d);
        for (int k = 0; k < N; ++k) {
          EXPECT_NEAR(Q.DHR[k], (a.H[k] - b.H[k]) / (2 * e), 1e-8) << k;
          EXPECT_NEAR(Q.DHS[k], (c.H[k] - d.H[k]) / (2 * e), 1e-8) << k;
        }
        // Each function is 1 at its node and 0 at the others.
        if (r == 0.0 && s == -0.2)
          for (int m = 0; m < N; ++m) {
            QuadKin at;
            QUADKIN(kR[m], kS[m], X, Y, X, Y, N, 0, 1, at);
            for (int k = 0; k < N; ++k) EXPECT_NEAR(at.H[k], k == m ? 1.0 : 0.0, 1e-15);
          }
      }
  }
  QuadKin Q;
  double X[9], Y[9];
  for (int k = 0; k < 9; ++k) X[k] = kR[k], Y[k] = kS[k];
  QUADKIN(0.0, 0.0, X, Y, X, Y, 9, 0, 1, Q);
  EXPECT_EQ(Q.H[8], 1.0);
  QUADKIN(0.3, 0.2, X, Y, X, Y, 8, 0, 1, Q);
  EXPECT_EQ(Q.H[8], 0.0);
}

TEST_F(PlanarNodal, StrainRowsAndTheDeformationGradient) {
  SOLPTR.NFIB = 1;
  // Reference square of side 2; current: x -> (1.2 x + 0.3 y, 0.9 y).
  double X0[4], Y0[4], X[4], Y[4];
  for (int k = 0; k < 4; ++k) {
    X0[k] = kR[k], Y0[k] = kS[k];
    X[k] = 1.2 * X0[k] + 0.3 * Y0[k], Y[k] = 0.9 * Y0[k];
  }
  QuadKin Q;
  QUADKIN(0.2, -0.4, X, Y, X0, Y0, 4, 0, 1, Q);
  // FF2(a, b) = dx_b/dX_a by columns.
  EXPECT_NEAR(HEARTD.HWORK[0], 1.2, 1e-14);
  EXPECT_NEAR(HEARTD.HWORK[1], 0.3, 1e-14);
  EXPECT_NEAR(HEARTD.HWORK[2], 0.0, 1e-14);
  EXPECT_NEAR(HEARTD.HWORK[3], 0.9, 1e-14);
  EXPECT_NEAR(Q.DET, 1.08, 1e-14);
  // B of a linear field u = (a x + b y, c x + d y) in current coordinates.
  const double a = 0.1, b = 0.2, c = -0.3, d = 0.05;
  double u[8];
  for (int k = 0; k < 4; ++k) u[2 * k] = a * X[k] + b * Y[k], u[2 * k + 1] = c * X[k] + d * Y[k];
  double e[4] = {};
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 8; ++col) e[r] += Q.B[r + 4 * col] * u[col];
  EXPECT_NEAR(e[0], a, 1e-14);
  EXPECT_NEAR(e[1], d, 1e-14);
  EXPECT_NEAR(e[2], b + c, 1e-14);
  EXPECT_EQ(e[3], 0.0);
  for (int col = 0; col < 8; ++col)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Q.BT[col + 8 * r], Q.B[r + 4 * col]);
  // Axisymmetric hoop row: H / radius under the y displacement.
  for (int k = 0; k < 4; ++k) Y[k] += 3.0;
  QUADKIN(0.2, -0.4, X, Y, X0, Y0, 4, 1, 1, Q);
  EXPECT_NEAR(Q.RADIUS, 3.0 + 0.9 * -0.4, 1e-14);
  EXPECT_NEAR(Q.B[3 + 4 * 1], Q.H[0] / Q.RADIUS, 1e-15);
}

TEST_F(PlanarNodal, ClockwiseElementWarnsAndGoesOn) {
  double X[4], Y[4];
  for (int k = 0; k < 4; ++k) X[k] = kR[3 - k], Y[k] = kS[3 - k];
  QuadKin Q;
  QUADKIN(0.0, 0.0, X, Y, X, Y, 4, 0, 17, Q);
  EXPECT_LT(Q.DET, 0.0);
  EXPECT_EQ(console_text(), " DETERMINANTA MANJA OD NULE!!!\n ZA ELEMENT BROJ          17\n");
  EXPECT_TRUE(std::isfinite(Q.DHX[0]));
}

TEST_F(PlanarNodal, FibreStretchAndLocalShearOfASimpleShear) {
  const double gamma = 0.4;
  const double FF2[4] = {1.0, gamma, 0.0, 1.0};  // F = I + gamma e_x (x) e_y, transposed
  const double H[4] = {0.25, 0.25, 0.25, 0.25};
  // Rows of four: x components in row 1, y components one row further.
  const double along_x[8] = {2, 2, 2, 2, 0, 0, 0, 0}, along_y[8] = {0, 0, 0, 0, 3, 3, 3, 3};
  double ax, ay, l;
  FIBSTRETCH2(along_x, FF2, H, ax, ay, l, 1, 1);
  EXPECT_NEAR(l, 1.0, 1e-15);
  EXPECT_NEAR(ax, 1.0, 1e-15);
  FIBSTRETCH2(along_y, FF2, H, ax, ay, l, 1, 1);
  EXPECT_NEAR(l, std::sqrt(1 + gamma * gamma), 1e-15);
  EXPECT_NEAR(ax, gamma / l, 1e-15);
  // u_x = gamma y on the natural square; DH at the centre.
  double DH[8], UX[4], UY[4] = {};
  for (int k = 0; k < 4; ++k)
    DH[2 * k] = kR[k] / 4, DH[2 * k + 1] = kS[k] / 4, UX[k] = gamma * kS[k];
  const double I2[4] = {1, 0, 0, 1};
  double r = 0;
  LOCSHEAR2(DH, UX, UY, I2, r, 1);
  EXPECT_EQ(r, 0.0);
  LOCSHEAR2(DH, UX, UY, I2, r, 2);
  EXPECT_NEAR(r, gamma, 1e-15);
}

TEST_F(PlanarNodal, NodalSumsOfAStretchedSquareMesh) {
  SOLPTR.NFIB = 1;
  HEARTD.INDMOD16 = 1;
  HEARTC.NCOMPONSH = 2;
  // 2 x 2 squares of side 1; fibres along x.
  const int NP = 9, NE = 4;
  std::vector<double> CORD(3 * NP), TRANS(3 * NP, 0.0), FIB(2 * NP, 0.0);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) CORD[3 * (i + 3 * j)] = i, CORD[3 * (i + 3 * j) + 1] = j;
  for (int n = 0; n < NP; ++n) FIB[n] = 1.0;
  std::vector<int32_t> NEL;
  for (int b = 0; b < 2; ++b)
    for (int a = 0; a < 2; ++a) {
      const int n0 = a + 3 * b + 1;
      for (int v : {n0 + 4, n0 + 3, n0, n0 + 1, 2})
        NEL.push_back(v);  // corners (+,+), (-,+), (-,-), (+,-)
    }
  for (double stretch : {1.0, 1.15}) {
    SCOPED_TRACE(stretch);
    for (int n = 0; n < NP; ++n) {
      TRANS[3 * n] = (stretch - 1.0) * CORD[3 * n];
      TRANS[3 * n + 1] =
          (1.05 * stretch - stretch) * CORD[3 * n + 1];  // y stretched by 1 + 0.05 stretch
    }
    std::vector<double> fs(NP, 0.0), ss(NP, 0.0), sh(NP, 0.0);
    std::vector<int32_t> cnt(NP, 0), levs(3 * NP, 1), levsh(NP, 1);
    HrtNodArgs a;
    a.TRANS = TRANS.data();
    a.CORD = CORD.data();
    a.NEL = NEL.data();
    a.FIBSUM = fs.data();
    a.SHTSUM = ss.data();
    a.SHRSUM = sh.data();
    a.COUNT = cnt.data();
    a.FIBDIR = FIB.data();
    a.LEVS = levs.data();
    a.LEVSH = levsh.data();
    a.NE = NE, a.NP = NP, a.NDIM = 4, a.C1 = a.C2 = 1;
    HRTNOD4(a);
    const double sheet = 1.0 + (1.05 * stretch - stretch);
    for (int n = 0; n < NP; ++n) {
      EXPECT_NEAR(fs[n], stretch, 1e-14) << n;
      EXPECT_NEAR(ss[n], sheet, 1e-14) << n;
      EXPECT_NEAR(sh[n], 0.0, 1e-14) << n;
    }
    EXPECT_EQ(cnt[4], 4);
    EXPECT_EQ(cnt[0], 1);
    EXPECT_NEAR(HEARTD.HWORK[4], stretch, 1e-14);
  }
}

}  // namespace
}  // namespace zirf::testing
