// Shear stresses from the shear curves: the rescale of a hysteresis curve that
// misses the origin, the sign of the shear, the strain row of the pair and the
// amount of shear of the reference axes.
#include "heart/shear_stress.h"

#include <cmath>
#include <vector>

#include "elements/tet_kinematics.h"
#include "heart/heart_tensors.h"
#include "heart/heart_work.h"
#include "heart_fixture.h"
#include "shear_level.h"

namespace zirf::testing {
namespace {

// The unit tetrahedron: reference gradients of its linear functions, and
// nodal displacements of the simple shear u_x = gamma Y.
void unit_tetrahedron(double gamma, double* U) {
  const double g[12] = {-1, -1, -1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 12; ++i) SOLKIN.DHDX0[i] = g[i];
  for (int i = 0; i < 12; ++i) U[i] = 0.0;
  U[3 * 2] = gamma;  // node 3 at Y = 1
  PACK33(HOLZWRK.Q0, 1, 0, 0, 0, 1, 0, 0, 0, 1);
}

using ShearStress = HeartCards;

TEST_F(ShearStress, HysteresisCurveIsScaledThroughTheOrigin) {
  const ShearLevel level({{0.0, 2.0, 1.0, 4.0, 2.0, 5.0}, {0.0, 0.0, 1.0, 3.0}});
  double U[12];
  const double M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double G[12] = {};
  const struct {
    int ISHRTYPE, ISH;
    double gamma, stress, slope;
  } cases[] = {
      // S0 = 2, factor 5/3: stresses 0, 10/3, 5; odd in the shear.
      {1, 1, -0.5, -5.0 / 3.0, 10.0 / 3.0},
      {1, 1, 1.5, 25.0 / 6.0, 5.0 / 3.0},
      {1, 1, 0.0, 0.0, 10.0 / 3.0},
      // Without hysteresis the curve is used as read.
      {2, 1, -0.5, -3.0, 2.0},
      {2, 1, 0.0, 2.0, 2.0},
      // A curve through the origin needs no scaling.
      {1, 2, 0.5, 1.5, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gamma);
    HEARTC.ISHRTYPE = c.ISHRTYPE;
    unit_tetrahedron(c.gamma, U);
    double S = 99, T = 99;
    HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, c.ISH, 1, 2, 4);
    EXPECT_NEAR(S, c.stress, 1e-14);
    EXPECT_NEAR(T, c.slope, 1e-14);
  }
}

TEST_F(ShearStress, AmountOfShearIsThatOfTheReferenceAxes) {
  const ShearLevel level({{0.0, 0.0, 1.0, 10.0}, {0.0, 0.0, 1.0, 10.0}});
  HEARTC.ISHRTYPE = 2;
  double U[12];
  const double G[12] = {};
  const double M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  unit_tetrahedron(0.3, U);
  double S = 0, T = 0;
  // d(u . e_x)/dY is the shear, d(u . e_y)/dX is none.
  HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, 1, 1, 2, 4);
  EXPECT_NEAR(S, 3.0, 1e-14);
  HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, 2, 2, 1, 4);
  EXPECT_EQ(S, 0.0);
  // Reference axes turned by 90 degrees about z (fibre y, sheet -x): the pair
  // (fibre, sheet) reads d(u . e_y)/d(-X) = 0, the pair (sheet, fibre) reads
  // d(u . (-e_x))/dY = -0.3.
  PACK33(HOLZWRK.Q0, 0, 1, 0, -1, 0, 0, 0, 0, 1);
  HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, 1, 1, 2, 4);
  EXPECT_EQ(S, 0.0);
  HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, 2, 2, 1, 4);
  EXPECT_NEAR(S, -3.0, 1e-14);
}

TEST_F(ShearStress, EachPairWritesItsOwnRowOnly) {
  const ShearLevel level({{0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 1.0, 1.0}});
  HEARTC.ISHRTYPE = 2;
  // A current frame turned about z by 30 degrees and current gradients of
  // four nodes.
  const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
  double M[9];
  PACK33(M, c, s, 0, -s, c, 0, 0, 0, 1);
  const double G[12] = {0.3, -0.2, 0.5, -1.0, 0.7, 0.1, 0.4, 0.4, -0.9, 0.3, -0.9, 0.3};
  double U[12] = {};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    for (double& b : HOLZWRK.BL) b = -7.0;
    const int i = kShearPairFirst[k - 1], j = kShearPairSecond[k - 1];
    double S = 0, T = 0;
    // The curve number is the caller's choice (three symmetric curves serve
    // six pairs); the row follows the pair.
    HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, 1 + (k - 1) % 3, i, j, 4);
    for (int col = 0; col < 12; ++col) {
      const int n = col / 3, a = col % 3 + 1;
      const double gj = G[3 * n] * M[j - 1] + G[3 * n + 1] * M[j + 2] + G[3 * n + 2] * M[j + 5];
      const double want = gj * M[(i - 1) + 3 * (a - 1)];
      for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(HOLZWRK.BL[(row - 1) + 9 * col], row == 3 + k ? want : -7.0)
            << "row " << row << " column " << col;
    }
  }
}

TEST_F(ShearStress, FiftyOnePointsStop) {
  const ShearLevel level({{0.0, 0.0, 1.0, 1.0}});
  HEARTC.NPTMAXSH = 51;
  double U[12] = {}, G[12] = {}, S = 0, T = 0;
  const double M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(stop_status([&] { HOLZSTRESS2DSH(level.T, G, U, M, S, T, 56, 1, 1, 1, 2, 4); }),
            kStopFailure);
  EXPECT_EQ(echo(),
            " INCREASE DIMENSION OF WORKING ARRAY CURE1 IN SUBROUTINE HOLZSTRESS2DSH\n"
            " MAX NUMBER OF POINTS ON SHEAR CURVES IS GT TNAN 50\n"
            " MAX NUMBER OF POINTS  NPTMAXSH=   51\n"
            " STOP\n");
}

}  // namespace
}  // namespace zirf::testing
