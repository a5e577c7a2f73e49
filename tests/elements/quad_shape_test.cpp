/*
 * Checks the plane element routines: SHP2D with interior and edge points, PROJDIR2D, and QUADSHP2D
 * with its operator matrices. Nodes come from affine maps or a curved variant, nodal fields are
 * sampled into an element value vector, and results are compared with exact derivatives, central
 * differences or printed text. SHP2D writes into a caller's point that keeps its edge results
 * between calls, and puts the wall shear into the shared record ELCTL. On a bad determinant SHP2D
 * reports and continues, whereas QUADSHP2D ends the run by throwing RunStop.
 */
#include "elements/quad_shape.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Reference coordinates of nodes 1 to 9: corners counterclockwise from (+1, +1), then the
// midpoints of edges 1-2, 2-3, 3-4 and 4-1, then the centre. The first 4 or 8 entries also serve
// the smaller elements.
constexpr double kR[9] = {1, -1, -1, 1, 0, -1, 0, 1, 0};
constexpr double kS[9] = {1, 1, -1, -1, 1, 0, -1, 0, 0};

struct Quad {
  int n;
  double X[9], Y[9];
};

// x = a0 + a1 r + a2 s, y = b0 + b1 r + b2 s at the nodes.
Quad affine(int n, double a0, double a1, double a2, double b0, double b1, double b2) {
  // Nodes past n stay at zero. The determinant of the map is a1 * b2 - a2 * b1 at every point,
  // negative when the node order runs clockwise.
  Quad q{n, {}, {}};
  for (int i = 0; i < n; ++i) {
    q.X[i] = a0 + a1 * kR[i] + a2 * kS[i];
    q.Y[i] = b0 + b1 * kR[i] + b2 * kS[i];
  }
  return q;
}

// A curved 9-node element: the affine one with its mid-side and centre nodes moved.
Quad curved9() {
  Quad q = affine(9, 1.0, 2.0, 0.5, -1.0, 0.3, 1.5);
  // The corners get offsets as well, so the sides are no longer parallel and the determinant
  // varies over the element.
  const double dx[9] = {0.1, -0.05, 0.0, 0.08, 0.2, -0.15, 0.1, 0.05, 0.12};
  const double dy[9] = {-0.05, 0.1, 0.07, 0.0, 0.12, 0.1, -0.2, 0.15, -0.1};
  for (int i = 0; i < 9; ++i) {
    q.X[i] += dx[i];
    q.Y[i] += dy[i];
  }
  return q;
}

// Element value vector of N nodes from nodal fields (pressures at the corners
// and a further field).
template <class F>
std::vector<double> values(const Quad& q, F vx, F vy, F p, F t, F phi) {
  const int n = q.n;
  // Layout: n values of vx, n of vy, 4 pressures, n of t and n of phi. The pressures start at
  // index 2 n, which is 8 for four nodes and 18 for nine, and t follows at 2 n + 4.
  std::vector<double> V(4 * n + 4);
  for (int i = 0; i < n; ++i) {
    V[i] = vx(q.X[i], q.Y[i]);
    V[n + i] = vy(q.X[i], q.Y[i]);
    V[2 * n + 4 + i] = t(q.X[i], q.Y[i]);
    V[3 * n + 4 + i] = phi(q.X[i], q.Y[i]);
  }
  // Pressure exists at the four corners only, also for the 9-node element.
  for (int k = 0; k < 4; ++k) V[2 * n + k] = p(q.X[k], q.Y[k]);
  return V;
}

using Field = double (*)(double, double);

class QuadShape : public testsupport::CapturedOutput {
 protected:
  // SHP2D at an interior point, no upwinding.
  Shp2dPoint at(const Quad& q, double r, double s, const std::vector<double>& V) {
    // A new point per call; the element number is 7, which the report tests expect in the printed
    // text.
    Shp2dPoint pt;
    SHP2D(r, s, 0, V.data(), pt, q.X, q.Y, q.n, 1.0, 0.0, 0, 1.0, 1.0, 0, 7, kUnit);
    return pt;
  }
};

// 4 * 9 + 4 zeros, the length of the 9-node vector.
const std::vector<double> kZero(40, 0.0);

// x and y of the point whose shape functions are H.
void point_xy(const double* H, const Quad& q, double& x, double& y) {
  x = y = 0.0;
  for (int i = 0; i < q.n; ++i) {
    x += H[i] * q.X[i];
    y += H[i] * q.Y[i];
  }
}

}  // namespace

TEST_F(QuadShape, NodeOneIsAtThePlusPlusCornerAndFunctionsAreKronecker) {
  for (int n : {4, 9}) {
    const Quad q = affine(n, 0, 1, 0, 0, 0, 1);
    for (int j = 0; j < n; ++j) {
      const Shp2dPoint pt = at(q, kR[j], kS[j], kZero);
      for (int i = 0; i < n; ++i)
        EXPECT_NEAR(pt.H[i], i == j ? 1.0 : 0.0, 1e-15)
            << "N " << n << " H" << i + 1 << " at node " << j + 1;
    }
  }
  const Shp2dPoint pt = at(affine(4, 0, 1, 0, 0, 0, 1), 1.0, 1.0, kZero);
  EXPECT_EQ(pt.H[0], 1.0);
  EXPECT_EQ(pt.HP[0], 1.0);
}

// H has nine functions here, but HP keeps the four bilinear corner functions. They are compared
// with (1 + r * kR)(1 + s * kS) / 4, including points on the element's edges.
TEST_F(QuadShape, FunctionsSumToOneAndPressureFunctionsAreBilinear) {
  const Quad q = curved9();
  for (double r : {-0.9, -0.3, 0.0, 0.55, 1.0})
    for (double s : {-1.0, -0.2, 0.4, 0.8}) {
      const Shp2dPoint pt = at(q, r, s, kZero);
      double sum = 0.0, dsum_x = 0.0, dsum_y = 0.0, psum = 0.0;
      for (int i = 0; i < 9; ++i) {
        sum += pt.H[i];
        dsum_x += pt.PX[i];
        dsum_y += pt.PY[i];
      }
      for (int k = 0; k < 4; ++k) {
        psum += pt.HP[k];
        EXPECT_DOUBLE_EQ(pt.HP[k], (1 + r * kR[k]) * (1 + s * kS[k]) / 4);
      }
      EXPECT_NEAR(sum, 1.0, 1e-14);
      EXPECT_NEAR(psum, 1.0, 1e-15);
      // The derivatives of functions with a constant sum must cancel.
      EXPECT_NEAR(dsum_x, 0.0, 1e-13);
      EXPECT_NEAR(dsum_y, 0.0, 1e-13);
    }
}

TEST_F(QuadShape, GlobalDerivativesMatchCentralDifferences) {
  // dH/dr = dH/dx dx/dr + dH/dy dy/dr, each side by central differences in r and s.
  const double h = 1e-6;
  for (const Quad& q : {curved9(), affine(4, 0.3, 1.1, 0.4, 2.0, -0.2, 0.9)}) {
    // Each difference calls SHP2D again at a shifted point, so the reference values depend on H
    // alone and not on PX, PY or DET.
    auto H = [&](double r, double s, int i) { return at(q, r, s, kZero).H[i]; };
    auto xy = [&](double r, double s, double& x, double& y) {
      point_xy(at(q, r, s, kZero).H, q, x, y);
    };
    for (auto [r, s] : {std::pair{0.3, -0.6}, std::pair{-0.7, 0.2}}) {
      const Shp2dPoint pt = at(q, r, s, kZero);
      double xr1, yr1, xr0, yr0, xs1, ys1, xs0, ys0;
      xy(r + h, s, xr1, yr1);
      xy(r - h, s, xr0, yr0);
      xy(r, s + h, xs1, ys1);
      xy(r, s - h, xs0, ys0);
      const double xr = (xr1 - xr0) / (2 * h), yr = (yr1 - yr0) / (2 * h);
      const double xs = (xs1 - xs0) / (2 * h), ys = (ys1 - ys0) / (2 * h);
      // Same sign convention as the routine: dx/dr * dy/ds - dy/dr * dx/ds.
      EXPECT_NEAR(pt.DET, xr * ys - yr * xs, 1e-8);
      for (int i = 0; i < q.n; ++i) {
        const double hr = (H(r + h, s, i) - H(r - h, s, i)) / (2 * h);
        const double hs = (H(r, s + h, i) - H(r, s - h, i)) / (2 * h);
        // Local derivatives are compared through the chain rule, which needs no inverse Jacobian.
        EXPECT_NEAR(pt.PX[i] * xr + pt.PY[i] * yr, hr, 1e-8) << "N " << q.n << " node " << i + 1;
        EXPECT_NEAR(pt.PX[i] * xs + pt.PY[i] * ys, hs, 1e-8) << "N " << q.n << " node " << i + 1;
      }
    }
  }
}

TEST_F(QuadShape, AffineElementGivesAreaAndExactLinearFields) {
  // Parallelogram with J = [[2, 0.5], [0.3, 1.5]] (rows r, s): area 4 det = 11.4.
  for (int n : {4, 9}) {
    const Quad q = affine(n, 1.0, 2.0, 0.3, -1.0, 0.5, 1.5);
    const auto V = values<Field>(
        q, [](double x, double y) { return 1 + 2 * x - 3 * y; },
        [](double x, double y) { return -x + 0.5 * y; }, [](double, double) { return 0.0; },
        [](double x, double y) { return 4 - x + 7 * y; }, [](double, double) { return 0.0; });
    // Two points per direction for the 4-node element and three for the 9-node one.
    const int order = n == 4 ? 2 : 3;
    double area = 0.0;
    for (int i = 1; i <= order; ++i)
      for (int j = 1; j <= order; ++j) {
        // gt2d turns rule order and point number, both counted from 1, into the index into the
        // shared Gauss tables.
        const double r = GAUSTAB2D.XR[gt2d(order, i)], s = GAUSTAB2D.XS[gt2d(order, j)];
        const Shp2dPoint pt = at(q, r, s, V);
        area += pt.DET * GAUSTAB2D.WGT[gt2d(order, i)] * GAUSTAB2D.WGT[gt2d(order, j)];
        EXPECT_NEAR(pt.DVXDX, 2.0, 1e-13);
        EXPECT_NEAR(pt.DVXDY, -3.0, 1e-13);
        EXPECT_NEAR(pt.DVYDX, -1.0, 1e-13);
        EXPECT_NEAR(pt.DVYDY, 0.5, 1e-13);
        EXPECT_NEAR(pt.TX, -1.0, 1e-13);
        EXPECT_NEAR(pt.TY, 7.0, 1e-13);
        double x, y;
        // The position comes from H, so the interpolated velocity is tested against the linear
        // field at the very same point.
        point_xy(pt.H, q, x, y);
        EXPECT_NEAR(pt.VX, 1 + 2 * x - 3 * y, 1e-13);
        EXPECT_NEAR(pt.VY, -x + 0.5 * y, 1e-13);
      }
    EXPECT_NEAR(area, 4 * (2.0 * 1.5 - 0.5 * 0.3), 1e-6) << "N " << n;
  }
}

TEST_F(QuadShape, ReversedElementReportsEveryPointAndGoesOn) {
  // x = -r and y = s give the determinant -1 * 1 - 0 * 0 = -1.
  const Quad q = affine(4, 0, -1, 0, 0, 0, 1);  // mirrored: clockwise
  const Shp2dPoint pt = at(q, 0.5, 0.5, kZero);
  EXPECT_EQ(pt.DET, -1.0);
  // At s = 0.5 the local derivative is (1 + 0.5) / 4 = 0.375; dividing by DET = -1 turns its sign.
  EXPECT_EQ(pt.PX[0], -0.375);  // J22 dH1/dr / DET, computed with the negative DET
  const std::string head = fline_text({"DETERMINANTE = ", -1.0}) + "\n" +
                           fline_text({"DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER  ", 7}) +
                           "\n";
  EXPECT_EQ(screen.str(), head);
  // The listing repeats the screen text and adds the node table. Node 1 appears at (-1, 1), the
  // mirror image of its reference corner (1, 1).
  EXPECT_EQ(listing.str(), head +
                               "      NODES:       COORDINATES (X,Y):  \n"
                               "         1    -0.10000D+01  0.10000D+01\n"
                               "         2     0.10000D+01  0.10000D+01\n"
                               "         3     0.10000D+01 -0.10000D+01\n"
                               "         4    -0.10000D+01 -0.10000D+01\n");
  // A second bad point of the same element prints the same text again, so the report is given per
  // point and not once per element.
  at(q, -0.5, 0.5, kZero);
  EXPECT_EQ(screen.str(), head + head);

  screen.str("");
  const Shp2dPoint p9 = at(affine(9, 0, -1, 0, 0, 0, 1), 0.3, -0.2, kZero);
  EXPECT_EQ(p9.DET, -1.0);
  EXPECT_EQ(screen.str(), head);
}

TEST_F(QuadShape, ZeroDeterminantIsReportedWithZeroDerivatives) {
  // With y constant both entries of the Jacobian in y vanish, so the determinant is exactly 0. The
  // derivatives must then come back as 0 instead of the result of a division by zero.
  Quad q = affine(4, 0, 1, 0, 0, 0, 0);  // all nodes on y = 0
  const Shp2dPoint pt = at(q, 0.2, -0.4, kZero);
  EXPECT_EQ(pt.DET, 0.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pt.PX[i], 0.0);
    EXPECT_EQ(pt.PY[i], 0.0);
  }
  EXPECT_NE(screen.str().find("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER"), std::string::npos);
}

TEST_F(QuadShape, EdgeOfTheUnitSquareGivesLengthNormalTractionAndWallShear) {
  // Unit square, shear flow u = g y, v = 0; the wall edge 3-4 lies on y = 0.
  const double g = 3.0, AMI = 0.5;
  const Quad q = affine(4, 0.5, 0.5, 0, 0.5, 0, 0.5);
  // The slope 3.0 is written out because Field is a plain function pointer and a lambda that
  // captures g would not convert to one.
  const auto V = values<Field>(
      q, [](double, double y) { return 3.0 * y; }, [](double, double) { return 0.0; },
      [](double, double) { return 2.0; }, [](double, double) { return 0.0; },
      [](double, double) { return 0.0; });
  Shp2dPoint pt;
  // s = -1 with edge code 1 selects the edge 3-4, where x changes by 0.5 per unit of r; that is
  // DL.
  SHP2D(0.3, -1.0, 1, V.data(), pt, q.X, q.Y, 4, AMI, 0.0, 0, 1.0, 1.0, 0, 1, kUnit);
  EXPECT_EQ(pt.DL, 0.5);
  // The traction carries the viscosity, 0.5 * 3 * (-1) = -1.5, whereas the wall shear in ELCTL
  // does not and is -3.
  EXPECT_NEAR(pt.FX, -AMI * g, 1e-14);  // AMI du/dn with n = (0, -1)
  EXPECT_NEAR(pt.FY, 0.0, 1e-14);
  EXPECT_NEAR(ELCTL.WSH2D1, -g, 1e-14);
  EXPECT_NEAR(ELCTL.WSH2D2, 0.0, 1e-14);
  EXPECT_NEAR(pt.P, 2.0, 1e-15);
  EXPECT_EQ(pt.FN, 0.0);

  // The edge r = +1 (x = 1): length 0.5, the outward normal (1, 0), du/dx = 0.
  SHP2D(1.0, 0.3, 1, V.data(), pt, q.X, q.Y, 4, AMI, 0.0, 0, 1.0, 1.0, 0, 1, kUnit);
  EXPECT_EQ(pt.DL, 0.5);
  EXPECT_NEAR(pt.FX, 0.0, 1e-14);
  // Tangent (0, 1): the tangential velocity vanishes, and so do its derivatives.
  EXPECT_NEAR(ELCTL.WSH2D1, 0.0, 1e-14);

  // Heat flux edge: FX = CONDUC dT/dn, FY = 0; other codes zero both.
  const auto T = values<Field>(
      q, [](double, double) { return 0.0; }, [](double, double) { return 0.0; },
      [](double, double) { return 0.0; }, [](double x, double) { return 4.0 * x; },
      [](double, double) { return 0.0; });
  // Edge code 2 uses the conductivity passed as 0.25: 0.25 * 4 = 1 along the normal (1, 0).
  SHP2D(1.0, 0.3, 2, T.data(), pt, q.X, q.Y, 4, AMI, 0.0, 0, 0.25, 1.0, 0, 1, kUnit);
  EXPECT_NEAR(pt.FX, 1.0, 1e-14);
  EXPECT_EQ(pt.FY, 0.0);
  // An edge code without a load of its own still sets the length DL; the old FX from the heat flux
  // call must be cleared.
  SHP2D(1.0, 0.3, 5, T.data(), pt, q.X, q.Y, 4, AMI, 0.0, 0, 0.25, 1.0, 0, 1, kUnit);
  EXPECT_EQ(pt.FX, 0.0);
  EXPECT_EQ(pt.FY, 0.0);
  EXPECT_EQ(pt.DL, 0.5);
}

TEST_F(QuadShape, InteriorPointsLeaveTheEdgeResultsOfTheLastEdgeCall) {
  const Quad q = affine(4, 0.5, 0.5, 0, 0.5, 0, 0.5);
  const auto V = values<Field>(
      q, [](double, double y) { return y; }, [](double, double) { return 0.0; },
      [](double, double) { return 2.0; }, [](double, double) { return 0.0; },
      [](double, double) { return 0.0; });
  Shp2dPoint pt;
  SHP2D(0.3, -1.0, 1, V.data(), pt, q.X, q.Y, 4, 1.0, 0.0, 0, 1.0, 1.0, 0, 1, kUnit);
  // Copy of the edge results, because the same pt is handed to the interior call below.
  const Shp2dPoint edge = pt;
  const double w1 = ELCTL.WSH2D1;
  // Velocity and pressure differ from the first field, so any edge value that was recomputed would
  // show up as a change.
  const auto W = values<Field>(
      q, [](double x, double) { return 5 * x; }, [](double, double) { return 1.0; },
      [](double, double) { return 9.0; }, [](double, double) { return 0.0; },
      [](double, double) { return 0.0; });
  SHP2D(0.1, 0.2, 0, W.data(), pt, q.X, q.Y, 4, 1.0, 0.0, 0, 1.0, 1.0, 0, 1, kUnit);
  EXPECT_EQ(pt.P, edge.P);
  EXPECT_EQ(pt.DL, edge.DL);
  EXPECT_EQ(pt.FX, edge.FX);
  EXPECT_EQ(pt.FY, edge.FY);
  EXPECT_EQ(ELCTL.WSH2D1, w1);
  EXPECT_NEAR(pt.DVXDX, 5.0, 1e-14);  // the point values are new
}

TEST_F(QuadShape, EdgeToleranceAndPressureByPenaltyFactor) {
  // x = (1 + r)/2, y = 0.5 + s: r-edges have DL = 1, s-edges DL = 0.5.
  const Quad q = affine(4, 0.5, 0.5, 0, 0.5, 0, 1.0);
  // u = x, v = 2 y: divergence 3; pressures 1, 2, 3, 4 at the corners.
  std::vector<double> V = values<Field>(
      q, [](double x, double) { return x; }, [](double, double y) { return 2 * y; },
      [](double, double) { return 0.0; }, [](double, double) { return 0.0; },
      [](double, double) { return 0.0; });
  // Replaces the zero pressures; 8 is 2 n for four nodes.
  for (int k = 0; k < 4; ++k) V[8 + k] = k + 1;
  // r = 1.000005 is 5e-6 from the edge and still counts as on it, while 0.99998 is 2e-5 away and
  // does not. Its s = 0.2 is on no edge either, so the s-edge length is what remains when the test
  // on r fails.
  struct Case {
    double r, s, PENALT;
    int IAX;
    double DL;
  } cases[] = {
      {1.000005, 0.2, 0.5, 0, 1.0},  // still on the edge r = +1
      {0.99998, 0.2, 1.0, 0, 0.5},   // taken as an s-edge point
      {0.2, -1.0, 1.0E9, 0, 0.5},
      {0.2, -1.0, 1.0E9, 1, 0.5},
  };
  for (const Case& c : cases) {
    Shp2dPoint pt;
    SHP2D(c.r, c.s, 3, V.data(), pt, q.X, q.Y, 4, 1.0, c.PENALT, c.IAX, 1.0, 1.0, 0, 1, kUnit);
    SCOPED_TRACE(testing::Message() << "r " << c.r << " PENALT " << c.PENALT << " IAX " << c.IAX);
    EXPECT_NEAR(pt.DL, c.DL, 1e-12);
    EXPECT_EQ(pt.FX, 0.0);
    EXPECT_EQ(pt.FY, 0.0);
    // The factor selects the source of P: below 1 the corner pressures are interpolated with HP,
    // at exactly 1 the pressure is 0, and for the large factor it comes from the divergence. The
    // axisymmetric case adds vx / x = 1, which makes 4 out of 3.
    if (c.PENALT < 1.0) {
      double p = 0.0;
      for (int k = 0; k < 4; ++k) p += pt.HP[k] * (k + 1);
      EXPECT_NEAR(pt.P, p, 1e-14);
    } else if (c.PENALT == 1.0) {
      EXPECT_EQ(pt.P, 0.0);
    } else {
      // -PENALT div v, plus vx / x (x = 0.6 at r = 0.2, vx = x) when axisymmetric.
      EXPECT_NEAR(pt.P, -1.0E9 * (c.IAX == 1 ? 4.0 : 3.0), 1e-4);
    }
  }
}

TEST_F(QuadShape, UpwindChangeUsesTheVelocityAtTheMiddleOfEdgeThreeFour) {
  const Quad q = affine(4, 0, 1, 0, 0, 0, 1);
  // Viscosity 0.01, the scale 2.0 and the upwind flag 1 are fixed, so the nodal velocities are the
  // only thing that varies between the calls.
  auto upwinded = [&](const std::vector<double>& V) {
    Shp2dPoint pt;
    SHP2D(0.2, 0.1, 0, V.data(), pt, q.X, q.Y, 4, 0.01, 0.0, 0, 1.0, 2.0, 1, 1, kUnit);
    return pt;
  };
  const Shp2dPoint plain = at(q, 0.2, 0.1, kZero);
  std::vector<double> V(16, 0.0);
  Shp2dPoint pt = upwinded(V);
  // No velocity means no change, and no division by a zero speed.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pt.H[i], plain.H[i]);
  // The velocity at the evaluated point is not zero in this case, yet H stays the same, because
  // the upwind direction is taken from the edge 3-4 only.
  V[0] = 5.0;  // node 1 alone moves: nothing at r = 0, s = -1
  pt = upwinded(V);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pt.H[i], plain.H[i]);
  // Nodes 3 and 4 move with (3, 4) and (1, 0): (2, 2) at the middle of 3-4.
  V = std::vector<double>(16, 0.0);
  // vx of node 3 is at index 2, its vy at 4 + 2, and vx of node 4 at index 3.
  V[2] = 3, V[4 + 2] = 4, V[3] = 1;
  pt = upwinded(V);
  double sum = 0.0, vx = 0.0;
  for (int i = 0; i < 4; ++i) {
    // v . grad H with v = (2, 2), times 2 * 0.01 / 2.0, divided by the speed sqrt(2 * 2 + 2 * 2).
    const double change = (2 * plain.PX[i] + 2 * plain.PY[i]) * 2 * 0.01 / 2.0 / std::sqrt(8.0);
    EXPECT_NEAR(pt.H[i], plain.H[i] + change, 1e-15);
    sum += pt.H[i];
    vx += pt.H[i] * V[i];
  }
  // Each change is a combination of PX and PY, whose sums over the nodes are zero, so upwinding
  // keeps the functions summing to 1.
  EXPECT_NEAR(sum, 1.0, 1e-15);  // the changes sum to zero
  EXPECT_EQ(pt.VX, vx);          // point values use the changed functions
  // The 9-node element takes the velocity of node 7.
  const Quad q9 = affine(9, 0, 1, 0, 0, 0, 1);
  std::vector<double> V9(31, 0.0);
  // vx of node 7, the midpoint of edge 3-4; the speed is 1 and drops out of the formula.
  V9[6] = 1.0;
  Shp2dPoint p9, base;
  SHP2D(0.2, 0.1, 0, kZero.data(), base, q9.X, q9.Y, 9, 0.01, 0.0, 0, 1.0, 2.0, 0, 1, kUnit);
  SHP2D(0.2, 0.1, 0, V9.data(), p9, q9.X, q9.Y, 9, 0.01, 0.0, 0, 1.0, 2.0, 1, 1, kUnit);
  EXPECT_NEAR(p9.H[0], base.H[0] + base.PX[0] * 2 * 0.01 / 2.0, 1e-15);
}

TEST(Projdir2d, ProjectsNodalVelocitiesOnADirection) {
  const double V[4] = {1, 2, 3, -4};  // v1 = (1, 3), v2 = (2, -4)
  double out[4];
  // The input is grouped by component, the output by node. Node 1 has 1 * 0.6 + 3 * 0.8 = 3 along
  // the direction, node 2 has 2 * 0.6 - 4 * 0.8 = -2, and each is multiplied by the direction
  // again.
  PROJDIR2D(V, 0.6, 0.8, out, 2);
  EXPECT_DOUBLE_EQ(out[0], 0.6 * 3.0);
  EXPECT_DOUBLE_EQ(out[1], 0.8 * 3.0);
  EXPECT_DOUBLE_EQ(out[2], 0.6 * -2.0);
  EXPECT_DOUBLE_EQ(out[3], 0.8 * -2.0);
}

class StreamQuad : public testing::Test {
 protected:
  void SetUp() override { set_console(&screen); }
  // Detaches the console before the stream it points to is destroyed with the fixture.
  void TearDown() override { set_console(nullptr); }
  std::ostringstream screen;
  // Sized for nine nodes with three unknowns each, 27 columns: two rows in B2 and three in B3,
  // with B3T as its transpose.
  double H[9], NX[9], NY[9], B2[54], B3[81], B3T[81], DET = 0;
};

TEST_F(StreamQuad, FunctionsOfFourEightAndNineNodes) {
  for (int n : {4, 8, 9}) {
    const Quad q = affine(n, 0.5, 0.5, 0, 0.5, 0, 0.5);
    for (int j = 0; j < n; ++j) {
      QUADSHP2D(kR[j], kS[j], DET, q.X, q.Y, B3, B3T, n, 1, NX, NY, H, B2);
      EXPECT_EQ(DET, 0.25);
      for (int i = 0; i < n; ++i) EXPECT_NEAR(H[i], i == j ? 1.0 : 0.0, 1e-15);
    }
    QUADSHP2D(0.3, -0.7, DET, q.X, q.Y, B3, B3T, n, 1, NX, NY, H, B2);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += H[i];
    EXPECT_NEAR(sum, 1.0, 1e-15) << "n " << n;
    if (n == 8) {
      // The ninth slot is set to 0 for eight nodes; the earlier calls with four nodes do not check
      // it.
      EXPECT_EQ(H[8], 0.0);
    }
  }
  const Quad q9 = affine(9, 0, 1, 0, 0, 0, 1);
  QUADSHP2D(0.0, 0.0, DET, q9.X, q9.Y, B3, B3T, 9, 1, NX, NY, H, B2);
  EXPECT_EQ(H[8], 1.0);
}

TEST_F(StreamQuad, OperatorsOfALinearField) {
  // phi = 2x + 3y, c1 = 1 + x, c2 = y - x on an affine 9-node element:
  // B2 u = grad phi - c, B3 u = -(dc1/dx, dc2/dy, dc1/dy + dc2/dx) = -(1, 1, -1).
  const Quad q = affine(9, 1.0, 2.0, 0.3, -1.0, 0.5, 1.5);
  // Marker values that show which entries of the transpose get written.
  for (double& b : B3T) b = -7.0;
  QUADSHP2D(0.2, -0.4, DET, q.X, q.Y, B3, B3T, 9, 1, NX, NY, H, B2);
  double u[27];
  double x = 0, y = 0;
  for (int j = 0; j < 9; ++j) {
    // Three unknowns per node in the order phi, c1, c2.
    u[3 * j] = 2 * q.X[j] + 3 * q.Y[j];
    u[3 * j + 1] = 1 + q.X[j];
    u[3 * j + 2] = q.Y[j] - q.X[j];
    x += H[j] * q.X[j];
    y += H[j] * q.Y[j];
  }
  double b2u[2] = {}, b3u[3] = {};
  for (int k = 0; k < 27; ++k) {
    // Both operators are stored column by column, with 2 and 3 rows, so column k starts at k * 2
    // in B2 and at k * 3 in B3.
    for (int e = 0; e < 2; ++e) b2u[e] += B2[k * 2 + e] * u[k];
    for (int e = 0; e < 3; ++e) b3u[e] += B3[k * 3 + e] * u[k];
  }
  EXPECT_NEAR(b2u[0], 2 - (1 + x), 1e-12);
  EXPECT_NEAR(b2u[1], 3 - (y - x), 1e-12);
  // The shear entry is -(0 + (-1)) = 1, from dc1/dy = 0 and dc2/dx = -1.
  EXPECT_NEAR(b3u[0], -1.0, 1e-12);
  EXPECT_NEAR(b3u[1], -1.0, 1e-12);
  EXPECT_NEAR(b3u[2], 1.0, 1e-12);
  for (int k = 0; k < 27; ++k)
    for (int e = 0; e < 3; ++e) EXPECT_EQ(B3T[e * 27 + k], B3[k * 3 + e]);

  // Four nodes fill rows 1 to 12 of the transpose and leave the rest.
  const Quad q4 = affine(4, 1.0, 2.0, 0.3, -1.0, 0.5, 1.5);
  for (double& b : B3T) b = -7.0;
  QUADSHP2D(0.2, -0.4, DET, q4.X, q4.Y, B3, B3T, 4, 1, NX, NY, H, B2);
  for (int e = 0; e < 3; ++e)
    for (int k = 0; k < 27; ++k) {
      // Four nodes have 4 * 3 = 12 unknowns, but the columns of B3T stay 27 apart. A caller must
      // not read rows 13 to 27 after a 4-node call.
      if (k < 12) EXPECT_EQ(B3T[e * 27 + k], B3[k * 3 + e]);
      else EXPECT_EQ(B3T[e * 27 + k], -7.0);
    }
  EXPECT_EQ(screen.str(), "");
}

TEST_F(StreamQuad, ReversedOrFlatElementStopsTheRun) {
  // The first element is mirrored with determinant -1, the second is squeezed onto y = 0 with
  // determinant 0; both stop.
  for (const Quad& q : {affine(4, 0, -1, 0, 0, 0, 1), affine(9, 0, 1, 0, 0, 0, 0)}) {
    screen.str("");
    try {
      QUADSHP2D(0.1, 0.1, DET, q.X, q.Y, B3, B3T, q.n, 12, NX, NY, H, B2);
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, kStopFailure);
    }
    EXPECT_EQ(screen.str(), fline_text({"DETERMINANT LESS THEN ZERO!!!"}) + "\n" +
                                fline_text({"FOR ELEMENT NUMBER ", 12}) + "\n");
    // DET is assigned before the throw, so it can be read after the stop.
    EXPECT_LE(DET, 0.0);
  }
}
