#include "elements/wall_shear.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/hex_face.h"
#include "support/captured_output.h"

using namespace zirf;

namespace {

constexpr int kUnit = testsupport::CapturedOutput::kUnit;

constexpr int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                               {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
using Vec3 = std::array<double, 3>;

double ref(int i, int k) {
  if (i <= 8) return HEX_CORNER[k][i - 1];
  if (i <= 20)
    return (HEX_CORNER[k][kEdges[i - 9][0] - 1] + HEX_CORNER[k][kEdges[i - 9][1] - 1]) / 2.0;
  return 0.0;
}

// One hexahedron of N nodes (global node i = local node i) filling the unit
// cube, its velocity field, and which corners are wall nodes.
struct WallHex {
  int N;
  double X[63] = {};
  std::vector<int32_t> NEL, ID;
  std::vector<double> V, SHEAR;
  std::vector<int32_t> NCOUNT;
  HexPoint PT;

  WallHex(int n, const std::function<Vec3(Vec3)>& velocity, std::initializer_list<int> wall)
      : N(n), NEL(n + 1), ID(11 * n, 7), V(4 * n + 8, 0.0), SHEAR(3 * n), NCOUNT(n) {
    for (int i = 1; i <= n; ++i) {
      Vec3 x;
      for (int k = 0; k < 3; ++k) x[k] = X[k * 21 + i - 1] = (1 + ref(i, k)) / 2;
      const Vec3 v = velocity(x);
      for (int c = 0; c < 3; ++c) V[c * n + i - 1] = v[c];
      NEL[i - 1] = i;
      SHEAR[3 * (i - 1)] = 10 * i;
      SHEAR[3 * (i - 1) + 1] = -i;
      SHEAR[3 * (i - 1) + 2] = 0.5;
      NCOUNT[i - 1] = 1 + i % 3;
    }
    NEL[n] = 1;
    for (int node : wall)
      for (int k = 0; k < 3; ++k) ID[11 * (node - 1) + k] = 0;
  }
  void run(double AMI, int NGAUSS) {
    ILANG = 1;
    WALLSHR3D(NEL.data(), N, ID.data(), X, PT, V.data(), AMI, kUnit, 0, GAUSPACK.XG, GAUSPACK.NOFF,
              NGAUSS, SHEAR.data(), NCOUNT.data(), 1);
  }
  // The initial SHEAR component c of node i.
  static double initial(int i, int c) { return c == 0 ? 10.0 * i : c == 1 ? -i : 0.5; }
};

class WallShear : public testsupport::CapturedOutput {
 protected:
};

}  // namespace

TEST_F(WallShear, LinearShearOverTheWallZeroGivesEachWallNodeItsShare) {
  // u = (g z, 0, 0) over the wall face 6 (z = 0, nodes 5-8): the normal
  // derivative of the tangential velocity along n = (0, 0, -1) is -g.
  const double g = 3.0, AMI = 0.5;
  for (int n : {8, 21}) {
    WallHex e(n, [&](Vec3 x) { return Vec3{g * x[2], 0, 0}; }, {5, 6, 7, 8});
    e.run(AMI, n == 8 ? 2 : 3);
    for (int i = 1; i <= n; ++i)
      for (int c = 0; c < 3; ++c) {
        const bool wall = i >= 5 && i <= 8;
        const double expected =
            WallHex::initial(i, c) + (wall && c == 0 ? AMI * g / e.NCOUNT[i - 1] : 0.0);
        EXPECT_NEAR(e.SHEAR[3 * (i - 1) + c], expected, 1e-12) << "N " << n << " node " << i;
      }
  }
}

TEST_F(WallShear, RigidTranslationGivesNoShear) {
  WallHex e(8, [](Vec3) { return Vec3{1, -2, 3}; }, {1, 2, 3, 4, 5, 6, 7, 8});
  e.run(0.7, 2);
  for (int i = 1; i <= 8; ++i)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(e.SHEAR[3 * (i - 1) + c], WallHex::initial(i, c), 1e-13);
}

TEST_F(WallShear, EachWallPointGoesToItsNearestCorner) {
  // Wall face 5 only (t = +1, z = 1): u = (z (1 + x), 0, 0) gives the point
  // value SH_x = 1 + x, so corners 1, 4 (x = 1) and 2, 3 (x = 0) differ.
  const double AMI = 0.25;
  WallHex e(8, [](Vec3 x) { return Vec3{x[2] * (1 + x[0]), 0, 0}; }, {1, 2, 3, 4});
  e.run(AMI, 2);
  const double g = 0.5773502588272095;
  for (int i = 1; i <= 8; ++i) {
    double expected = WallHex::initial(i, 0);
    if (i <= 4) {
      // The value at the face point nearest to the corner, exactly as HEXSHPUP gives it.
      const double r = HEX_CORNER[0][i - 1] * g, s = HEX_CORNER[1][i - 1] * g;
      HexPoint at;
      ILANG = 1;
      HEXSHPUP(r, s, 1.0, e.X, 3, e.V.data(), 1, AMI, 8, kUnit, 0, e.NEL.data(), at);
      EXPECT_NEAR(at.SH[0], 1 + (1 + r) / 2, 1e-13);
      expected -= AMI * at.SH[0] / e.NCOUNT[i - 1];
      EXPECT_EQ(e.SHEAR[3 * (i - 1)], expected) << "node " << i;
    } else {
      EXPECT_EQ(e.SHEAR[3 * (i - 1)], expected) << "node " << i;
    }
  }
}

TEST_F(WallShear, ThreePointFacesShareMiddlePointsAndAverage) {
  // 21 nodes, NGAUSS 3, the same field on face 5: a corner takes the weighted
  // mean of its corner point (1), two edge points (1/2 each) and the centre (1/4).
  const double AMI = 0.25, a = 0.7745966911315918;
  WallHex e(21, [](Vec3 x) { return Vec3{x[2] * (1 + x[0]), 0, 0}; }, {1, 2, 3, 4});
  e.run(AMI, 3);
  for (int i = 1; i <= 4; ++i) {
    const double far = (1 + HEX_CORNER[0][i - 1] * a) / 2;  // x of the points near the corner
    const double mean = 1 + (1.5 * far + 0.75 * 0.5) / 2.25;
    EXPECT_NEAR(e.SHEAR[3 * (i - 1)], WallHex::initial(i, 0) - AMI * mean / e.NCOUNT[i - 1], 1e-12)
        << "node " << i;
  }
  for (int i = 5; i <= 21; ++i) EXPECT_EQ(e.SHEAR[3 * (i - 1)], WallHex::initial(i, 0));
}

TEST_F(WallShear, ElementWithoutWallFaceIsNotEvaluated) {
  // Three corners of face 5 and one of face 6 are wall nodes: no complete face.
  WallHex e(8, [](Vec3 x) { return Vec3{x[2], 0, 0}; }, {1, 2, 3, 5});
  for (int k = 0; k < 8; ++k) e.X[k] = -e.X[k];  // inverted: any evaluation would report it
  e.run(1.0, 2);
  EXPECT_EQ(screen.str(), "");
  for (int i = 1; i <= 8; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(e.SHEAR[3 * (i - 1) + c], WallHex::initial(i, c));
}

namespace {

// The unit square as one planar element of N nodes (4 or 9), local node i
// global node i; u = y (1 + x), v = 0 unless a test sets others.
struct WallQuad {
  int N;
  double X[9] = {1, 0, 0, 1, 0.5, 0, 0.5, 1, 0.5}, Y[9] = {1, 1, 0, 0, 1, 0.5, 0, 0.5, 0.5};
  int32_t NEL[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
  int32_t ID[99];
  int32_t NCOUNT[9] = {1, 2, 1, 3, 2, 1, 2, 1, 1};
  double V[40] = {};
  double SHEAR[27] = {};
  Shp2dPoint PT;
  int KFIX = 0;

  WallQuad(std::initializer_list<int> wall, int n = 4) : N(n) {
    for (int32_t& w : ID) w = 3;
    for (int node : wall) ID[11 * (node - 1)] = ID[11 * (node - 1) + 1] = 0;
    for (int i = 0; i < N; ++i) V[i] = Y[i] * (1 + X[i]);
  }
  void run(double AMI, double PENALT, int NGAUSS) {
    NEL[N] = 1;
    WALLSHR2D(NEL, ID, KFIX, V, PT, X, Y, GAUSTAB2D.XR, GAUSTAB2D.XS, SHEAR, NCOUNT, N, AMI, PENALT,
              0, 1.0, 1.0, 0, 1, kUnit, NGAUSS);
  }
};

}  // namespace

TEST_F(WallShear, PlanarSideRuleFollowsThePenaltyFactor) {
  // Wall side 3-4 (y = 0): the wall word is n_y du/dy = -(1 + x) at a point,
  // and each corner takes AMI (1 + x) of the point nearest to it over its count.
  const double AMI = 0.5, g = 0.5773502588272095;
  struct Case {
    double PENALT;
    int NGAUSS;
    double x3, x4;  // x of the points nearest corners 3 (x = 0) and 4 (x = 1); -1: none
  } cases[] = {{0.0, 2, (1 - g) / 2, (1 + g) / 2},
               {1.0, 2, (1 - g) / 2, (1 + g) / 2},
               {1.0E9, 2, 0.5, 0.5},
               {1.0E9, 1, -1.0, -1.0}};
  for (const Case& c : cases) {
    WallQuad q({3, 4});
    q.run(AMI, c.PENALT, c.NGAUSS);
    EXPECT_EQ(q.KFIX, 1);
    for (int node = 1; node <= 4; ++node) {
      const double x = node == 3 ? c.x3 : node == 4 ? c.x4 : -1.0;
      const double expected = x < 0 ? 0.0 : AMI * (1 + x) / q.NCOUNT[node - 1];
      EXPECT_NEAR(q.SHEAR[3 * (node - 1)], expected, 1e-14)
          << "PENALT " << c.PENALT << " node " << node;
      EXPECT_NEAR(q.SHEAR[3 * (node - 1) + 1], 0.0, 1e-14);
      EXPECT_EQ(q.SHEAR[3 * (node - 1) + 2], 0.0);
    }
  }
}

TEST_F(WallShear, NineNodeSideGivesItsMidSideNodeTheMiddleOfTheSide) {
  // Side 3-4 (y = 0) with its mid-side node 7 at x = 0.5: the mixed rule of
  // order 3 has a point at each node; the penalty rule of order 2 gives node
  // 7 the mean of its two points, equally near. u = y (1 + x): AMI (1 + x).
  const double AMI = 2.0, g = 0.5773502588272095, h = 0.7745966911315918;
  struct Case {
    double PENALT;
    double x3, x7, x4;
  } cases[] = {{0.0, (1 - h) / 2, 0.5, (1 + h) / 2}, {1.0E9, (1 - g) / 2, 0.5, (1 + g) / 2}};
  for (const Case& c : cases) {
    WallQuad q({3, 4, 7}, 9);
    q.run(AMI, c.PENALT, 3);
    for (int node = 1; node <= 9; ++node) {
      const double x = node == 3 ? c.x3 : node == 7 ? c.x7 : node == 4 ? c.x4 : -1.0;
      const double expected = x < 0 ? 0.0 : AMI * (1 + x) / q.NCOUNT[node - 1];
      EXPECT_NEAR(q.SHEAR[3 * (node - 1)], expected, 1e-13)
          << "PENALT " << c.PENALT << " node " << node;
      EXPECT_NEAR(q.SHEAR[3 * (node - 1) + 1], 0.0, 1e-13);
    }
  }
}

TEST_F(WallShear, PlanarCornerOfTwoWallSidesTakesBoth) {
  // Sides 2-3 (x = 0) and 3-4 (y = 0) are walls; node 3 takes each side's
  // shear in its own component over its count of wall sides.
  WallQuad q({2, 3, 4});
  for (int i = 0; i < 4; ++i) {
    q.V[i] = q.Y[i];      // u = y
    q.V[4 + i] = q.X[i];  // v = x: on x = 0 the tangential derivative is dv/dx = 1
  }
  q.run(1.0, 0.0, 2);
  // Side 3-4 (n = (0, -1), t = (-1, 0)): W1 = -du/dy = -1 at both points.
  // Side 2-3 (n = (-1, 0), t = (0, -1)): W2 = -dv/dx = -1 at both points.
  EXPECT_NEAR(q.SHEAR[3 * 2], 1.0 / q.NCOUNT[2], 1e-14);      // node 3, x
  EXPECT_NEAR(q.SHEAR[3 * 2 + 1], 1.0 / q.NCOUNT[2], 1e-14);  // node 3, y
  EXPECT_NEAR(q.SHEAR[3 * 3], 1.0 / q.NCOUNT[3], 1e-14);      // node 4, x only
  EXPECT_NEAR(q.SHEAR[3 * 3 + 1], 0.0, 1e-14);
  EXPECT_NEAR(q.SHEAR[3 * 1], 0.0, 1e-14);  // node 2, y only
  EXPECT_NEAR(q.SHEAR[3 * 1 + 1], 1.0 / q.NCOUNT[1], 1e-14);
  EXPECT_EQ(q.SHEAR[0] + q.SHEAR[1], 0.0);
}

TEST_F(WallShear, PlanarElementWithoutWallSideIsNotEvaluated) {
  WallQuad q({1, 3});  // opposite corners: no side has two wall corners
  ELCTL.WSH2D1 = 123.0;
  q.run(1.0, 0.0, 2);
  EXPECT_EQ(ELCTL.WSH2D1, 123.0);
  for (double s : q.SHEAR) EXPECT_EQ(s, 0.0);
  EXPECT_EQ(q.KFIX, 1);
}
