/*
 * Checks the shape function routines for hexahedra at single reference points: functions H,
 * weights W, determinant DET, global derivatives PJ and the field values built from them. A test
 * places nodes with a map of the reference cube, samples nodal fields into an element value
 * vector, calls a routine and compares the returned HexPoint with closed formulas, central
 * differences or another routine. Affine maps have a constant determinant and reproduce linear
 * fields exactly, so their expected numbers can be worked out by hand. ILANG and ELCTL.INDFL are
 * shared globals, set before the calls whose output depends on them.
 */
#include "elements/hex_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/gauss_rules.h"
#include "support/captured_output.h"

using namespace zirf;

namespace {

// Corner pairs, numbered from 1, whose midpoints are nodes 9 to 20 in this order: node 9 lies
// between corners 1 and 2, node 17 between 1 and 5, node 20 between 4 and 8.
constexpr int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                               {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

// Reference coordinate k (0 r, 1 s, 2 t) of local node i (1..21).
double ref(int i, int k) {
  if (i <= 8) return HEX_CORNER[k][i - 1];
  if (i <= 20)
    return (HEX_CORNER[k][kEdges[i - 9][0] - 1] + HEX_CORNER[k][kEdges[i - 9][1] - 1]) / 2.0;
  // Node 21 is the centre of the cube.
  return 0.0;
}

using Vec3 = std::array<double, 3>;
using Map = std::function<Vec3(double, double, double)>;

// Coordinates are stored as three blocks of 21 whatever n is: node 1 has its x at X[0], its y at
// X[21] and its z at X[42]. The number n only tells a routine which element type to evaluate.
struct Hex {
  int n;
  double X[63] = {};
  Vec3 node(int i) const { return {X[i - 1], X[21 + i - 1], X[42 + i - 1]}; }
};

// Nodes placed by a map of the reference cube.
Hex hex(int n, const Map& map) {
  Hex h{n};
  // Fills 21 nodes even when n is 8, so elements of different n built from one map have identical
  // coordinate arrays and can be compared directly.
  for (int i = 1; i <= 21; ++i) {
    const Vec3 x = map(ref(i, 0), ref(i, 1), ref(i, 2));
    for (int j = 0; j < 3; ++j) h.X[j * 21 + i - 1] = x[j];
  }
  return h;
}

// x = 1 + 2r + 0.3s, y = -1 + 0.5r + 1.5s + 0.2t, z = 0.1r + 3t: det 8.955.
Vec3 affine_map(double r, double s, double t) {
  return {1 + 2 * r + 0.3 * s, -1 + 0.5 * r + 1.5 * s + 0.2 * t, 0.1 * r + 3 * t};
}
// Expansion along the x row of the Jacobian: 2 * 4.5 - 0.3 * 1.48 = 8.556.
constexpr double kAffineDet = 2 * (1.5 * 3 - 0.2 * 0) - 0.3 * (0.5 * 3 - 0.2 * 0.1) + 0;

// The unit cube [0, 1]^3.
Vec3 unit_cube(double r, double s, double t) { return {(1 + r) / 2, (1 + s) / 2, (1 + t) / 2}; }

// A curved 21-node element.
Vec3 curved_map(double r, double s, double t) {
  // The added terms make the determinant vary from point to point. At the corners r * r and t * t
  // are both 1, so an 8-node element sees them as plain shifts and is a different body from the
  // 21-node one.
  const Vec3 a = affine_map(r, s, t);
  return {a[0] + 0.1 * r * s + 0.05 * t * t, a[1] - 0.08 * s * t, a[2] + 0.1 * r * r - 0.05 * s};
}

// Element value vector of N nodes: velocity and temperature fields at the
// nodes, the pressure values given.
std::vector<double> values(const Hex& h, int n, const std::function<Vec3(Vec3)>& v,
                           const std::function<double(Vec3)>& T, std::vector<double> p = {}) {
  // Layout: 3 n velocities, 8 pressure slots, n temperatures. Temperatures start at index 32 of 40
  // for n = 8 and at index 71 of 92 for n = 21.
  std::vector<double> V(4 * n + 8, 0.0);
  for (int i = 1; i <= n; ++i) {
    const Vec3 vel = v(h.node(i));
    // Velocities are grouped by component, so the second component of node 1 is at index n.
    for (int c = 0; c < 3; ++c) V[c * n + i - 1] = vel[c];
    V[3 * n + 8 + i - 1] = T(h.node(i));
  }
  // Fewer than 8 pressures leave the remaining slots at 0; more than 8 would run into the
  // temperatures.
  for (size_t k = 0; k < p.size(); ++k) V[3 * n + k] = p[k];
  return V;
}

// 4 * 21 + 8 zeros, the length of the 21-node vector, which also covers the shorter ones.
const std::vector<double> kRest(92, 0.0);
// Read as one row of 22 words for a 21-node element or as rows of 9 words for 8-node elements.
// Numbering from 11 makes a printed node number differ from the local index 1 to 8 of an 8-node
// element.
const int32_t kNel[22] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                          22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0};

class HexShape : public testsupport::CapturedOutput {
 protected:
  // Evaluates HEXSHPUP as element 1 into a fresh HexPoint, so nothing carries over from an earlier
  // point. Tests that need the carry-over call the routine directly. The defaults mean an interior
  // point (KFIX 0) without the upwind term (IUPW 0).
  HexPoint up(const Hex& h, double r, double s, double t, const std::vector<double>& V = kRest,
              int KFIX = 0, int IUPW = 0, double AMI = 1.0) {
    HexPoint pt;
    ILANG = 1;
    HEXSHPUP(r, s, t, h.X, KFIX, V.data(), 1, AMI, h.n, kUnit, IUPW, kNel, pt);
    return pt;
  }
};

}  // namespace

// Function j must be 1 at node j and 0 at the other nodes, which ties the order of H to the node
// order of the coordinate array.
TEST_F(HexShape, NodeOneIsAtThePlusCornerAndFunctionsAreKronecker) {
  for (int n : {8, 21}) {
    const Hex h = hex(n, affine_map);
    for (int j = 1; j <= n; ++j) {
      const HexPoint pt = up(h, ref(j, 0), ref(j, 1), ref(j, 2));
      for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(pt.H[i - 1], i == j ? 1.0 : 0.0, 1e-15)
            << "N " << n << " H" << i << " at node " << j;
    }
  }
  // At r = s = t = 1 the factors are exact binary numbers, so exact equality can be asked for.
  const HexPoint corner = up(hex(8, unit_cube), 1, 1, 1);
  EXPECT_EQ(corner.H[0], 1.0);
  EXPECT_EQ(corner.W[0], 1.0);
}

TEST_F(HexShape, CentreValuesAndPartitionOfUnity) {
  const HexPoint c8 = up(hex(8, affine_map), 0, 0, 0);
  // Each trilinear function is 1 * 1 * 1 / 8 at the centre.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c8.H[i], 0.125);
  const HexPoint c21 = up(hex(21, affine_map), 0, 0, 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(c21.H[i], 0.0);
  EXPECT_EQ(c21.H[20], 1.0);
  for (int n : {8, 21}) {
    const HexPoint pt = up(hex(n, curved_map), 0.3, -0.55, 0.8);
    // Functions that sum to 1 at every point have derivatives that sum to 0 in each direction. The
    // point lies off centre so that symmetry cannot hide a wrong term.
    double sum = 0.0, d[3] = {};
    for (int i = 1; i <= n; ++i) {
      sum += pt.H[i - 1];
      for (int a = 1; a <= 3; ++a) d[a - 1] += pt.pj(a, i);
    }
    EXPECT_NEAR(sum, 1.0, 1e-14) << "N " << n;
    for (double x : d) EXPECT_NEAR(x, 0.0, 1e-13);
  }
}

// V is laid out for 8 nodes and passed unchanged with n = 9. Equal gradients therefore show that
// velocities are read in strides of 8 there too; a stride of 9 would shift the second and third
// components. Upwinding is on, so W is compared including its extra term.
TEST_F(HexShape, NineNodeRowIsTheEightNodeElement) {
  const Hex h8 = hex(8, curved_map);
  Hex h9 = hex(9, curved_map);
  const auto V = values(
      h8, 8,
      [](Vec3 x) {
        return Vec3{x[1], -x[0], 2 * x[2]};
      },
      [](Vec3 x) { return x[0] * x[2]; }, {3.0});
  const HexPoint a = up(h8, 0.2, 0.4, -0.6, V, 0, 1, 0.1);
  const HexPoint b = up(h9, 0.2, 0.4, -0.6, V, 0, 1, 0.1);
  EXPECT_EQ(b.H[8], 0.0);
  EXPECT_EQ(b.DET, a.DET);
  for (int k = 0; k < 3 * 21; ++k) EXPECT_EQ(b.PJ[k], a.PJ[k]);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(b.DV[k], a.DV[k]);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(b.W[i], a.W[i]);
}

TEST_F(HexShape, GlobalDerivativesMatchCentralDifferences) {
  // With this step the rounding error of a difference is near 1e-10 and the truncation error
  // smaller still, which leaves room below the tolerance of 1e-8.
  const double h = 1e-6;
  for (int n : {8, 21}) {
    const Hex e = hex(n, curved_map);
    const double at[3] = {0.35, -0.2, 0.65};
    const HexPoint pt = up(e, at[0], at[1], at[2]);
    for (int k = 0; k < 3; ++k) {
      double p[3] = {at[0], at[1], at[2]}, m[3] = {at[0], at[1], at[2]};
      p[k] += h;
      m[k] -= h;
      const HexPoint hp = up(e, p[0], p[1], p[2]);
      const HexPoint hm = up(e, m[0], m[1], m[2]);
      double dx[3] = {};  // d x_a / d xi_k from the interpolated position
      // The Jacobian is rebuilt from H and the coordinates alone, so the check does not lean on
      // the one inside the routine.
      for (int a = 0; a < 3; ++a)
        for (int i = 0; i < n; ++i) dx[a] += (hp.H[i] - hm.H[i]) / (2 * h) * e.X[a * 21 + i];
      for (int i = 1; i <= n; ++i) {
        const double local = (hp.H[i - 1] - hm.H[i - 1]) / (2 * h);
        // Chain rule: dH/dxi_k is the sum over a of dH/dx_a * dx_a/dxi_k. Comparing local
        // derivatives avoids inverting the Jacobian here.
        const double chain = pt.pj(1, i) * dx[0] + pt.pj(2, i) * dx[1] + pt.pj(3, i) * dx[2];
        EXPECT_NEAR(chain, local, 1e-8) << "N " << n << " node " << i << " direction " << k;
      }
    }
  }
}

TEST_F(HexShape, AffineElementGivesVolumeAndExactLinearFields) {
  for (int n : {8, 21}) {
    const Hex e = hex(n, affine_map);
    const auto V = values(
        e, n,
        [](Vec3 x) {
          return Vec3{1 + x[0] - 2 * x[1], 3 * x[2], x[0] + x[1] + x[2]};
        },
        [](Vec3 x) { return 5 - x[0] + 4 * x[2]; });
    const int order = n == 8 ? 2 : 3;
    double volume = 0.0;
    for (int i = 1; i <= order; ++i)
      for (int j = 1; j <= order; ++j)
        for (int k = 1; k <= order; ++k) {
          const HexPoint pt =
              up(e, gauss_point(order, i), gauss_point(order, j), gauss_point(order, k), V);
          volume +=
              pt.DET * gauss_weight(order, i) * gauss_weight(order, j) * gauss_weight(order, k);
          // DV holds the three derivatives of the first component, then those of the second and
          // the third: vy = 3 z gives 0, 0, 3 in the middle.
          const double grad[9] = {1, -2, 0, 0, 0, 3, 1, 1, 1};
          for (int m = 0; m < 9; ++m) EXPECT_NEAR(pt.DV[m], grad[m], 1e-12) << m;
          EXPECT_NEAR(pt.DT[0], -1.0, 1e-12);
          EXPECT_NEAR(pt.DT[1], 0.0, 1e-12);
          EXPECT_NEAR(pt.DT[2], 4.0, 1e-12);
          // The position is interpolated with H, then the linear field is evaluated there and must
          // equal the interpolated velocity.
          Vec3 x{};
          for (int a = 0; a < 3; ++a)
            for (int m = 0; m < n; ++m) x[a] += pt.H[m] * e.X[a * 21 + m];
          EXPECT_NEAR(pt.VX, 1 + x[0] - 2 * x[1], 1e-12);
          EXPECT_NEAR(pt.VZ, x[0] + x[1] + x[2], 1e-12);
        }
    // The determinant is constant and the weights sum to 2 in each direction, so the volume is 8 *
    // 8.556 = 68.448.
    EXPECT_NEAR(volume, 8 * kAffineDet, 1e-5) << "N " << n;
  }
}

// With a negative determinant HEXSHPUP reports and returns instead of stopping. It updates DET and
// H but not PJ and DV, which still hold the values of the previous call on the same HexPoint.
TEST_F(HexShape, DegenerateElementReportsAndKeepsTheLastGradients) {
  const Hex good = hex(8, affine_map);
  const auto V = values(
      good, 8,
      [](Vec3 x) {
        return Vec3{x[0], 0, 0};
      },
      [](Vec3) { return 0.0; });
  HexPoint pt;
  ILANG = 1;
  // This call fills pt with valid gradients; the next one must go to the same object for the
  // comparison to mean anything.
  HEXSHPUP(0.1, 0.2, 0.3, good.X, 0, V.data(), 1, 1.0, 8, kUnit, 0, kNel, pt);
  const HexPoint before = pt;
  // Mirror x: the determinant turns negative.
  Hex bad = hex(8, [](double r, double s, double t) {
    Vec3 a = affine_map(r, s, t);
    a[0] = -a[0];
    return a;
  });
  ILANG = 1;
  // Element 2 starts at word (2 - 1) * 9 of kNel, which holds 20. Upwinding is requested here, yet
  // W must stay equal to H.
  HEXSHPUP(0.1, 0.2, 0.3, bad.X, 0, V.data(), 2, 1.0, 8, kUnit, 1, kNel, pt);
  EXPECT_LT(pt.DET, 0.0);
  for (int k = 0; k < 63; ++k) EXPECT_EQ(pt.PJ[k], before.PJ[k]);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(pt.DV[k], before.DV[k]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pt.W[i], pt.H[i]);  // no upwind term either
  // The screen gets the first line of the report; the listing also gets the determinant and the
  // nodes.
  EXPECT_EQ(screen.str(), fline_text({"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", 2}) + "\n");
  // Element 2 of rows of 9 words has the nodes 20 .. 27.
  EXPECT_NE(listing.str().find("\n   20 "), std::string::npos);
  EXPECT_NE(listing.str().find("\n   27 "), std::string::npos);
  listing.str("");
  ILANG = 1;
  HEXSHPUP(0.1, 0.2, 0.3, bad.X, 0, V.data(), 1, 1.0, 8, kUnit, 0, kNel, pt);
  std::istringstream lines(listing.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, fline_text({"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", 1}));
  std::getline(lines, line);
  EXPECT_EQ(line, fline_text({"DETERMINANTE= ", pt.DET}));
  std::getline(lines, line);
  EXPECT_EQ(line, "NODES  COORDINATES");
  std::getline(lines, line);
  // Node 1 is at r = s = t = 1: x = -(1 + 2 + 0.3) = -3.3, y = -1 + 0.5 + 1.5 + 0.2 = 1.2, z = 0.1
  // + 3 = 3.1. It is printed twice, first with exponents and then in fixed notation.
  EXPECT_EQ(line, "   11 -0.33000D+01  0.12000D+01  0.31000D+01");
  std::getline(lines, line);
  EXPECT_EQ(line, "   11 -3.300000  1.200000  3.100000");
  // Three heading lines and the two lines of the first node have been read so far.
  int count = 5;
  while (std::getline(lines, line)) ++count;
  EXPECT_EQ(count, 3 + 2 * 8);

  // A reversed 21-node element is reported the same way, nodes 1 .. 21.
  const Hex bad21 = hex(21, [](double r, double s, double t) { return affine_map(s, r, t); });
  listing.str("");
  screen.str("");
  ILANG = 1;
  HEXSHPUP(0.1, 0.2, 0.3, bad21.X, 0, kRest.data(), 1, 1.0, 21, kUnit, 0, kNel, pt);
  EXPECT_LT(pt.DET, 0.0);
  EXPECT_EQ(screen.str(), fline_text({"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", 1}) + "\n");
  EXPECT_NE(listing.str().find("\n   31 "), std::string::npos);
}

TEST_F(HexShape, UnitCubeFacesGiveOutwardNormalsAndQuarterAreas) {
  // The face output is the same for every analysis kind: the face loads of a
  // model with heat (INDFL 0) act as those of the same model without it.
  const Hex cube = hex(8, unit_cube);
  // KFIX names the fixed coordinate, 1 for r, 2 for s and 3 for t, and the sign of that coordinate
  // at the point picks the face. KFIX 4 gives the same result as 1 on r = +1.
  struct Face {
    int KFIX;
    double r, s, t;
    Vec3 n;
  } faces[] = {{1, 1, 0.3, -0.2, {1, 0, 0}}, {1, -1, 0.3, -0.2, {-1, 0, 0}},
               {2, 0.3, 1, -0.2, {0, 1, 0}}, {2, 0.3, -1, -0.2, {0, -1, 0}},
               {3, 0.3, -0.2, 1, {0, 0, 1}}, {3, 0.3, -0.2, -1, {0, 0, -1}},
               {4, 1, 0.3, -0.2, {1, 0, 0}}};
  for (const int indfl : {0, 1, 2, 3, 4}) {
    ELCTL.INDFL = indfl;
    for (const Face& f : faces) {
      const HexPoint pt = up(cube, f.r, f.s, f.t, kRest, f.KFIX);
      // Both face tangents have length 1/2, so DA is 1/2 * 1/2, exact in binary.
      EXPECT_EQ(pt.DA, 0.25);
      EXPECT_EQ(pt.FX, f.n[0]) << indfl;
      EXPECT_EQ(pt.FY, f.n[1]) << indfl;
      EXPECT_EQ(pt.FZ, f.n[2]) << indfl;
    }
  }
  EXPECT_EQ(listing.str() + screen.str(), "");
}

// SH is the derivative of the tangential velocity along the outward normal, without the factor
// AMI: with g = 3 and AMI = 0.5 it is -3, not -1.5. DTN is the same derivative of the temperature,
// 2 * (-1) = -2.
TEST_F(HexShape, FaceNormalGradientAndWallShear) {
  // Unit cube, u = (g z, 0, 0), T = 2 z: on the face z = 0 the outward normal
  // is -z, whatever the velocity, pressure and analysis kind.
  const double g = 3.0, AMI = 0.5;
  const Hex cube = hex(8, unit_cube);
  const auto V = values(
      cube, 8,
      [&](Vec3 x) {
        return Vec3{g * x[2], 0, 0};
      },
      [](Vec3 x) { return 2 * x[2]; }, {4.0, 9.0, 9.0});
  ELCTL.INDFL = 0;
  const HexPoint pt = up(cube, 0.2, -0.4, -1, V, 3, 0, AMI);  // face z = 0
  EXPECT_NEAR(pt.SH[0], -g, 1e-13);
  EXPECT_NEAR(pt.SH[1], 0.0, 1e-13);
  EXPECT_NEAR(pt.SH[2], 0.0, 1e-13);
  EXPECT_NEAR(pt.DTN, -2.0, 1e-13);
  EXPECT_EQ(pt.FX, 0.0);
  EXPECT_EQ(pt.FY, 0.0);
  EXPECT_EQ(pt.FZ, -1.0);

  // A purely normal velocity has no tangential part.
  const auto N = values(
      cube, 8,
      [](Vec3 x) {
        return Vec3{0, 0, 1 + x[0]};
      },
      [](Vec3) { return 0.0; });
  // The velocity (0, 0, 1 + x) is parallel to the normal, so removing its normal part leaves
  // nothing to differentiate.
  const HexPoint normal = up(cube, 0.2, -0.4, -1, N, 3, 0, AMI);
  for (double sh : normal.SH) EXPECT_NEAR(sh, 0.0, 1e-20);
}

// The velocity (1, 2, 2) has length 3, which makes the normalised terms easy to follow. HEXSHPUP
// scales its term by 2 / 0.01 = 200, while the term of HEXSHP is just the derivative along the
// unit velocity.
TEST_F(HexShape, UpwindTermsOfBothVariants) {
  const Hex e = hex(8, affine_map);
  const auto V = values(
      e, 8,
      [](Vec3) {
        return Vec3{1, 2, 2};
      },
      [](Vec3) { return 0.0; });
  // Zero velocity is a case of its own, since the term divides by the speed.
  const HexPoint plain = up(e, 0.1, 0.2, 0.3, kRest, 0, 1, 0.01);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(plain.W[i], plain.H[i]);  // at rest: no term
  const HexPoint pt = up(e, 0.1, 0.2, 0.3, V, 0, 1, 0.01);
  HexPoint ps;
  ILANG = 1;
  HEXSHP(0.1, 0.2, 0.3, e.X, 0, V.data(), 1, 0.01, 8, kUnit, 1, ps, 1);
  for (int i = 1; i <= 8; ++i) {
    const double along = pt.pj(1, i) + 2 * pt.pj(2, i) + 2 * pt.pj(3, i);
    EXPECT_NEAR(pt.W[i - 1], pt.H[i - 1] + along * (2 / 0.01) / 3.0, 1e-12) << i;
    // The last argument of HEXSHP was 1, so the first weight starts from the constant 1 and the
    // other seven from H.
    const double base = i == 1 ? 1.0 : ps.H[i - 1];  // one constant pressure function
    EXPECT_NEAR(ps.W[i - 1], base + along / 3.0, 1e-14) << i;
  }
}

TEST_F(HexShape, QuadraticWeightsAndTheVariantWithNineFunctions) {
  const Hex e = hex(21, curved_map);
  const HexPoint pt = up(e, 0.3, -0.1, 0.6);
  HexPoint corners = up(hex(8, curved_map), 0.3, -0.1, 0.6);
  // Quadratic elements take the functions of the 8-node element as their first eight weights and
  // their own H for nodes 9 to 21.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pt.W[i], corners.H[i]);  // trilinear weights
  for (int i = 8; i < 21; ++i) EXPECT_EQ(pt.W[i], pt.H[i]);
  // HEXSHP takes nine nodes as the first nine functions of the 21-node set.
  HexPoint p9;
  ILANG = 1;
  // Unlike HEXSHPUP, which evaluates n = 9 as the 8-node element, HEXSHP keeps a ninth function
  // that belongs to the midpoint of edge 1-2.
  HEXSHP(0.3, -0.1, 0.6, e.X, 0, kRest.data(), 1, 1.0, 9, kUnit, 0, p9, 8);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p9.H[i], pt.H[i]);
  for (int i = 9; i < 21; ++i) EXPECT_EQ(p9.H[i], 0.0);
  HexPoint second;
  ILANG = 1;
  HEXSHP2(0.3, -0.1, 0.6, e.X, 0, kRest.data(), 1, 1.0, 9, kUnit, 0, second, 8);
  for (int k = 0; k < 63; ++k) EXPECT_EQ(second.PJ[k], p9.PJ[k]);
}

TEST_F(HexShape, HexshpTractionUsesItsPressureValuesOnlyForIndflOne) {
  const Hex cube = hex(8, unit_cube);
  const double pvals[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const auto V = values(
      cube, 8,
      [](Vec3) {
        return Vec3{0, 0, 0};
      },
      [](Vec3) { return 0.0; }, std::vector<double>(pvals, pvals + 8));
  for (int indfl : {1, 0}) {
    ELCTL.INDFL = indfl;
    HexPoint pt;
    // A marker value: with INDFL 0 the traction must come back untouched, not zeroed.
    pt.FX = pt.FY = pt.FZ = 42.0;
    ILANG = 1;
    HEXSHP(1, 0.2, -0.6, cube.X, 1, V.data(), 1, 1.0, 8, kUnit, 0, pt, 8);
    double p = 0.0;
    // The fluid is at rest, so the traction is -p times the normal (1, 0, 0), with p interpolated
    // by the weights W.
    for (int k = 0; k < 8; ++k) p += pt.W[k] * pvals[k];
    EXPECT_EQ(pt.FX, indfl == 1 ? -p : 42.0);
    EXPECT_EQ(pt.FZ, indfl == 1 ? 0.0 : 42.0);
  }
}

TEST_F(HexShape, VanishingFaceAreaStopsWithItsMessage) {
  // Long in r, thin in s and t: DET = 1.0E-13 passes, the area of the r-face
  // is 1.0E-16.
  const Hex thin = hex(8, [](double r, double s, double t) {
    // The determinant is 1.0E3 * 1.0E-8 * 1.0E-8 = 1.0E-13, while the face tangents have length
    // 1.0E-8 each.
    return Vec3{1.0E3 * r, 1.0E-8 * s, 1.0E-8 * t};
  });
  // Language 2 suppresses the text but not the stop. DET prints as 0.00000 because five decimals
  // cannot show so small a value.
  struct Case {
    int LANG;
    const char* text;
  } cases[] = {{1,
                " ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO FOR ELEMENT No.    1\n"
                "         KFIX=    1\n            R=   1.00000\n            S=   0.00000\n"
                "            T=   0.50000\n          DET=   0.00000\n"},
               {0,
                " ** GRESKA **: JAKOBIJAN JEDNAK ILI MANJI OD NULE ZA ELEMENT No.    1\n"
                "         KFIX=    1\n            R=   1.00000\n            S=   0.00000\n"
                "            T=   0.50000\n          DET=   0.00000\n"},
               {2, ""}};
  for (const Case& c : cases) {
    for (bool variant : {false, true}) {
      listing.str("");
      screen.str("");
      // Declared outside the try block so that DA can be read after the stop.
      HexPoint pt;
      ILANG = c.LANG;
      try {
        if (variant) HEXSHP(1, 0, 0.5, thin.X, 1, kRest.data(), 1, 1.0, 8, kUnit, 0, pt, 8);
        else HEXSHPUP(1, 0, 0.5, thin.X, 1, kRest.data(), 1, 1.0, 8, kUnit, 0, kNel, pt);
        ADD_FAILURE() << "no stop";
      } catch (const RunStop& stop) {
        EXPECT_EQ(stop.status, kStopFailure);
      }
      EXPECT_EQ(listing.str(), c.text);
      EXPECT_EQ(screen.str(), c.text);
      EXPECT_NEAR(pt.DA, 1.0E-16, 1e-20);  // the outputs are complete
    }
  }
}

TEST_F(HexShape, SubcellVariantReadsNodeByNodeAndReportsDegenerateCellsWithItsNodeNumbers) {
  const Hex h = hex(8, affine_map);
  const auto V = values(
      h, 8,
      [](Vec3 x) {
        return Vec3{x[1], 2 * x[2], -x[0]};
      },
      [](Vec3) { return 0.0; });
  double V3[24];
  // HEXSHPDET expects the three components of a node together, so V is reordered from components
  // to nodes.
  for (int j = 0; j < 8; ++j)
    for (int c = 0; c < 3; ++c) V3[3 * j + c] = V[c * 8 + j];
  const int32_t macro[8] = {1, 8, 12, 5, 7, 13, 15, 11};
  HexPoint plain, sub;
  ILANG = 1;
  HEXSHP(0.1, -0.2, 0.3, h.X, 0, V.data(), 1, 1.0, 8, kUnit, 0, plain, 1);
  ILANG = 1;
  // Both routines get the same velocities in their own layouts, so the results must agree to the
  // last bit.
  HEXSHPDET(0.1, -0.2, 0.3, h.X, 0, V3, 1, 1.0, 8, kUnit, 0, macro, sub, 1);
  EXPECT_EQ(sub.DET, plain.DET);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(sub.DV[k], plain.DV[k]);
  EXPECT_EQ(sub.VX, plain.VX);
  EXPECT_EQ(listing.str(), "");

  // A flattened cell (t maps to nothing): the block names the given node
  // numbers, one line each, and the point is still computed.
  const Hex flat = hex(8, [](double r, double s, double) { return affine_map(r, s, 0.0); });
  ILANG = 1;
  // The listed numbers come from macro itself, not from a row selected by the element number 7.
  HEXSHPDET(0.1, -0.2, 0.3, flat.X, 0, V3, 7, 1.0, 8, kUnit, 0, macro, sub, 1);
  EXPECT_LT(std::fabs(sub.DET), 1e-17);
  EXPECT_EQ(screen.str(), fline_text({"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", 7}) + "\n");
  std::istringstream lines(listing.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, fline_text({"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", 7}));
  std::getline(lines, line);
  EXPECT_EQ(line, fline_text({"DETERMINANTE= ", sub.DET}));
  std::getline(lines, line);
  EXPECT_EQ(line, "NODES  COORDINATES");
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  // Fatal on mismatch, because the loop below indexes eight rows.
  ASSERT_EQ(rows.size(), 8u);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(rows[k] + "\n",
              fformat("(I5,3D13.5)", {macro[k], flat.X[k], flat.X[21 + k], flat.X[42 + k]}));
  // Functions and interpolated velocity do not need the inverse Jacobian, so they stay valid in a
  // flattened cell.
  double sum = 0.0, vx = 0.0;
  for (int i = 0; i < 8; ++i) {
    sum += sub.H[i];
    vx += sub.H[i] * V3[3 * i];
  }
  EXPECT_NEAR(sum, 1.0, 1e-15);
  EXPECT_NEAR(sub.VX, vx, 1e-15);
}
