// What the members of the tetrahedral shape-routine family differ in: their
// pressure functions, values at special points, and the two-configuration
// kinematics of SHPTET4S.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/tet_kinematics.h"
#include "tet_shape_support.h"

using namespace zirf;
using namespace zirf::tet_test;

namespace {

using Outputs = TetPoint;

// Evaluates single tetrahedral members at points where their shape functions, pressure functions
// or volumes can be worked out by hand. Elements are built from corner weights, and the velocity
// arrays are zero because only the geometric outputs are checked. The SHPTET4S tests map a
// reference element through a chosen deformation, then read the results from the output arguments
// and from the shared ELKIN and SOLKIN records. They also compare those results with SHPTET4 run
// on each configuration.
const std::array<Vec3, 4> kUnit = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};

TEST(TetShapeLinear, FunctionsAndPressureFunctionsOfShptet4) {
  const auto X = element_x(corners(), kUnit);
  const double V[16] = {};
  TetDetReport rep;
  struct Case {
    Vec3 x;
    int NP;
    double H[4];
    double HP[4];
  };
  // The first function is 1 - r - s - t, here 1 - 0.2 - 0.3 - 0.1 = 0.4. NP = 1 replaces only the
  // first pressure function by 1 and leaves the other three as they are, which gives {1, 0.2, 0.3,
  // 0.1}.
  const Case cases[] = {
      {{0, 0, 0}, 1, {1, 0, 0, 0}, {1, 0, 0, 0}},
      {{1, 0, 0}, 4, {0, 1, 0, 0}, {0, 1, 0, 0}},
      {{0.2, 0.3, 0.1}, 1, {0.4, 0.2, 0.3, 0.1}, {1, 0.2, 0.3, 0.1}},
      {{0.2, 0.3, 0.1}, 4, {0.4, 0.2, 0.3, 0.1}, {0.4, 0.2, 0.3, 0.1}},
  };
  for (const auto& c : cases) {
    Outputs o;
    // A nonzero start value, so that the zero checked at the end of the loop must come from the
    // call.
    o.H[4] = 7.0;
    ASSERT_TRUE(SHPTET4(c.x[0], c.x[1], c.x[2], X.data(), V, 1, 4, c.NP, o, rep));
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(o.H[i], c.H[i], 1e-15);
      EXPECT_NEAR(o.HL[i], c.H[i], 1e-15);
      EXPECT_NEAR(o.HP[i], c.HP[i], 1e-15);
    }
    EXPECT_EQ(o.H[4], 0.0);  // the entry after the last function is cleared
  }
}

TEST(TetShapeBubble, SpecialPointsOfTheBubbleMembers) {
  const double V[44] = {};
  TetDetReport rep;
  Outputs o;
  // SHPTET5 at the centroid: only the bubble, and the linear derivatives.
  {
    // These corners make the Jacobian the identity, so PJ holds plain derivatives with respect to
    // r, s and t.
    const auto X = element_x(with(corners(), {centroid()}), natural_corners('A'));
    ASSERT_TRUE(SHPTET5(0.25, 0.25, 0.25, X.data(), V, 1, 5, o, rep));
    // The sixth entry is the one after the last function and is expected to be cleared.
    const double H[6] = {0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(o.H[i], H[i], 1e-15);
    // PJ stores three derivatives per node: (-1, -1, -1) for corner 1, a unit vector for each of
    // corners 2 to 4, and zero for node 5, whose bubble is flat at the centroid.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(o.PJ[k], -1.0, 1e-15);
      EXPECT_NEAR(o.PJ[3 * (k + 1) + k], 1.0, 1e-15);
      EXPECT_NEAR(o.PJ[12 + k], 0.0, 1e-15);
    }
  }
  // SHPTET5 gives the corner volume at every point, wherever node 5 is.
  {
    auto X = element_x(with(corners(), {centroid()}), skew_corners());
    // Index 4 is the x of node 5 and 4 + 21 its y. Moving the node off the centroid changes the
    // geometry, yet DET must still depend on the corners alone.
    X[4] += 0.05;
    X[4 + 21] -= 0.03;
    double first = 0.0;
    for (const Vec3& x : {Vec3{0.1, 0.2, 0.3}, Vec3{0.5, 0.1, 0.2}, Vec3{0.3, 0.3, 0.3}}) {
      SHPTET5(x[0], x[1], x[2], X.data(), V, 1, 5, o, rep);
      if (first == 0.0) first = o.DET;
      EXPECT_EQ(o.DET, first);
    }
    EXPECT_NEAR(first, volume(skew_corners()), 1e-7 * first);
  }
  // SHPTET8 at the centroid of face 1-2-3 and its constant-pressure switch.
  {
    const auto X =
        element_x(with(corners(), {face(1, 2, 3), face(1, 2, 4), face(1, 3, 4), face(2, 3, 4)}),
                  skew_corners());
    // In order 'B' the natural coordinates are the weights of corners 1 to 3, so three thirds
    // leave corner 4 at 0. That is the centre of face 1-2-3, where node 5 sits.
    const double third = 1.0 / 3.0;
    ASSERT_TRUE(SHPTET8(third, third, third, X.data(), V, 1, 8, 1, o, rep));
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(o.H[i], i == 4 ? 1.0 : 0.0, 1e-15);
    EXPECT_EQ(o.HP[0], 1.0);
    EXPECT_EQ(o.HP[1], third);
    EXPECT_EQ(o.HP[2], third);
    EXPECT_NEAR(o.HP[3], 0.0, 1e-15);
    // With NP = 4 the first pressure function is r again, and the fourth is 1 - 0.1 - 0.2 - 0.3 =
    // 0.4.
    SHPTET8(0.1, 0.2, 0.3, X.data(), V, 1, 8, 4, o, rep);
    EXPECT_EQ(o.HP[0], 0.1);
    EXPECT_NEAR(o.HP[3], 0.4, 1e-15);
  }
  // SHPTET11 at the centroid and at an edge midpoint.
  {
    const auto X = element_x(with(corners(), {mid(1, 2), mid(2, 3), mid(1, 3), mid(1, 4), mid(2, 4),
                                              mid(3, 4), centroid()}),
                             skew_corners());
    ASSERT_TRUE(SHPTET11(0.25, 0.25, 0.25, X.data(), V, 1, 11, o, rep));
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(o.H[i], i == 10 ? 1.0 : 0.0, 1e-15);
    // Weights (0.5, 0.5, 0, 0) are the midpoint of edge 1-2, which is node 5 and therefore index
    // 4.
    SHPTET11(0.5, 0.5, 0.0, X.data(), V, 1, 11, o, rep);
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(o.H[i], i == 4 ? 1.0 : 0.0, 1e-15);
  }
}

TEST(TetShapeQuadratic, CentroidValuesAndConstantCornerVolume) {
  const double V[30] = {};
  TetDetReport rep;
  Outputs o;
  const auto X10 =
      element_x(with(corners(), {mid(1, 2), mid(2, 3), mid(1, 3), mid(1, 4), mid(2, 4), mid(3, 4)}),
                skew_corners());
  ASSERT_TRUE(SHPTET10(0.25, 0.25, 0.25, X10.data(), V, 1, 10, o, rep));
  // Corner functions give 0.25 * (2 * 0.25 - 1) = -0.125 and edge functions 4 * 0.25 * 0.25 =
  // 0.25. Four of the first and six of the second add up to 1.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(o.H[i], i < 4 ? -0.125 : 0.25, 1e-15);
  EXPECT_NEAR(o.HP[3], 0.25, 1e-15);

  // The last three edges come in a different order than for SHPTET10: 2-4, 3-4, 1-4 instead of
  // 1-4, 2-4, 3-4.
  const auto X10P =
      element_x(with(corners(), {mid(1, 2), mid(2, 3), mid(1, 3), mid(2, 4), mid(3, 4), mid(1, 4)}),
                skew_corners());
  ASSERT_TRUE(SHPTET10P(0.25, 0.25, 0.25, X10P.data(), V, 1, 10, o, rep));
  // Corner 1 differs from the other corners and the edge values are not all equal, so these are
  // not the usual quadratic functions, though they still sum to 1.
  const double H[10] = {-0.125, -0.0625, -0.0625, -0.0625, 0.25,
                        0.1875, 0.25,    0.1875,  0.1875,  0.25};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(o.H[i], H[i], 1e-15) << i + 1;
  const double det = o.DET;
  SHPTET10P(0.6, 0.1, 0.2, X10P.data(), V, 1, 10, o, rep);
  EXPECT_EQ(o.DET, det);
  // Corner 1 carries 1 - r - s - t in this member: 1 - 0.6 - 0.1 - 0.2 = 0.1.
  EXPECT_NEAR(o.HP[0], 0.1, 1e-15);
}

// Reference and current configurations of SHPTET4S.
struct Solid {
  // The two arrays have different strides: 21 entries per coordinate in X and 8 in X0. The y of
  // node 1 is X[21] but X0[8].
  double X[63] = {};
  double X0[24] = {};
};

// Takes the skew corners as the reference and places the current ones at F * C + c, so F is the
// exact deformation gradient throughout the element.
Solid solid_element(const double F[3][3], const double c[3]) {
  Solid e;
  const auto C = skew_corners();
  for (int i = 0; i < 4; ++i)
    for (int a = 0; a < 3; ++a) {
      e.X0[i + 8 * a] = C[i][a];
      double x = c[a];
      for (int b = 0; b < 3; ++b) x += F[a][b] * C[i][b];
      e.X[i + 21 * a] = x;
    }
  return e;
}

TEST(TetShapeLinear, Shptet4sDeformationGradientAndBothConfigurations) {
  const double F[3][3] = {{1.2, 0.1, -0.3}, {0.05, 0.9, 0.2}, {0.4, -0.1, 1.1}};
  // A rigid shift has no gradient, so it must not appear in FF.
  const double c[3] = {0.5, -2.0, 1.0};
  const Solid e = solid_element(F, c);
  reset_kinematics();
  TetDetReport rep;
  TetPoint sp;
  // Six strain rows by twelve columns, three for each of the four nodes. One node's block takes 18
  // entries.
  double BC[72] = {};
  ASSERT_TRUE(SHPTET4S(0.2, 0.3, 0.1, e.X, e.X0, 1, 4, 4, sp, BC, rep));
  // FF read in storage order is F row by row.
  for (int i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(ELKIN.FF[3 * i + a], F[i][a], 1e-13);

  // The current outputs are those of SHPTET4 on the current coordinates, the
  // reference ones those of SHPTET4 on the reference coordinates.
  Outputs cur, ref;
  const double V[16] = {};
  // SHPTET4 reads coordinates with a stride of 21, so the reference coordinates are spread out
  // before it can be run on them.
  double X0wide[63] = {};
  for (int i = 0; i < 4; ++i)
    for (int a = 0; a < 3; ++a) X0wide[i + 21 * a] = e.X0[i + 8 * a];
  SHPTET4(0.2, 0.3, 0.1, e.X, V, 1, 4, 4, cur, rep);
  SHPTET4(0.2, 0.3, 0.1, X0wide, V, 1, 4, 4, ref, rep);
  EXPECT_EQ(sp.DET, cur.DET);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(sp.PJ[m], cur.PJ[m]);
    EXPECT_NEAR(SOLKIN.DHDX0[m], ref.PJ[m], 1e-14);
  }
  for (int m = 0; m < 4; ++m) EXPECT_EQ(sp.HP[m], cur.HP[m]);

  // Strain-displacement block of node 2: rows xx yy zz xy yz zx, columns x y z.
  auto check_block = [](const double* block, const double* d) {
    // The shear rows hold both derivatives without a factor of one half. Entries are stored column
    // by column, hence row + 6 * col below.
    const double expected[6][3] = {{d[0], 0, 0},    {0, d[1], 0},    {0, 0, d[2]},
                                   {d[1], d[0], 0}, {0, d[2], d[1]}, {d[2], 0, d[0]}};
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 3; ++col)
        EXPECT_EQ(block[row + 6 * col], expected[row][col]) << row << col;
  };
  // Skipping 18 entries passes the block of node 1, and skipping 3 passes its derivatives, so both
  // pointers refer to node 2.
  check_block(BC + 18, sp.PJ + 3);
  check_block(SOLKIN.B0 + 18, SOLKIN.DHDX0 + 3);
}

TEST(TetShapeLinear, Shptet4sWithoutDeformationAndOnADegenerateElement) {
  const double I[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double zero[3] = {0, 0, 0};
  Solid e = solid_element(I, zero);
  TetDetReport rep;
  TetPoint sp;
  double BC[72] = {};
  ASSERT_TRUE(SHPTET4S(0.1, 0.1, 0.1, e.X, e.X0, 1, 4, 1, sp, BC, rep));
  // Indices 0, 4 and 8 are the diagonal of the 3 x 3 gradient.
  for (int m = 0; m < 9; ++m) EXPECT_NEAR(ELKIN.FF[m], m % 4 == 0 ? 1.0 : 0.0, 1e-14);
  for (int m = 0; m < 12; ++m) EXPECT_NEAR(SOLKIN.DHDX0[m], sp.PJ[m], 1e-14);
  EXPECT_EQ(sp.HP[0], 1.0);

  // A flat current configuration: skipped, with harmless kinematics.
  const double flatten[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  e = solid_element(flatten, zero);
  // Spoils an off-diagonal entry so that the identity checked at the end must have been written by
  // the failing call. PJ and DHDX0 likewise still hold nonzero values from the call above.
  ELKIN.FF[1] = 3.0;
  // No console stream is set in this test, so the message is picked up from standard output.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SHPTET4S(0.1, 0.1, 0.1, e.X, e.X0, 5, 4, 1, sp, BC, rep));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("determinante less then zero for element"), std::string::npos);
  EXPECT_EQ(sp.DET, 0.0);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(sp.PJ[m], 0.0);
    EXPECT_EQ(SOLKIN.DHDX0[m], 0.0);
  }
  for (int m = 0; m < 9; ++m) EXPECT_EQ(ELKIN.FF[m], m % 4 == 0 ? 1.0 : 0.0);
}

}  // namespace
