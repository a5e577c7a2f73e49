#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "elements/tet_face.h"
#include "elements/tet_geometry.h"
#include "elements/tet_rules.h"

using namespace zirf;

namespace {

// Exact integral over the unit tetrahedron of r^a s^b t^c u^d (u = 1 - r - s - t):
// a! b! c! d! / (a + b + c + d + 3)!, divided by its volume 1/6 for the rules
// whose weights sum to 1.
double fact(int n) { return n <= 1 ? 1.0 : n * fact(n - 1); }
double tet_mean(int a, int b, int c, int d) {
  return 6.0 * fact(a) * fact(b) * fact(c) * fact(d) / fact(a + b + c + d + 3);
}
double tri_mean(int a, int b, int c) {
  return 2.0 * fact(a) * fact(b) * fact(c) / fact(a + b + c + 2);
}

using TetRule = void (*)(double&, double&, double&, double&, int);

// Sum over the rule of w r^a s^b t^c u^d.
double apply(TetRule rule, int points, int a, int b, int c, int d) {
  double sum = 0.0;
  for (int k = 1; k <= points; ++k) {
    double r = 0, s = 0, t = 0, w = 0;
    rule(r, s, t, w, k);
    sum += w * std::pow(r, a) * std::pow(s, b) * std::pow(t, c) * std::pow(1 - r - s - t, d);
  }
  return sum;
}

struct RuleCase {
  const char* name;
  TetRule rule;
  int points;
  int degree;
  double scale;  // what the weights sum to, relative to the mean value
  double tol;    // the rule's tabulated constants carry this much error
};

TEST(TetRules, IntegrateMonomialsUpToTheirDegree) {
  const RuleCase cases[] = {
      {"GAUSTET4", GAUSTET4, 4, 2, 1.0, 2e-8},
      {"GAUSTET5", GAUSTET5, 5, 3, 1.0, 1e-15},
      {"GAUSTET11", GAUSTET11, 11, 4, 1.0 / 6.0, 2e-8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int a = 0; a <= c.degree; ++a)
      for (int b = 0; a + b <= c.degree; ++b)
        for (int d = 0; a + b + d <= c.degree; ++d)
          for (int e = 0; a + b + d + e <= c.degree; ++e)
            EXPECT_NEAR(apply(c.rule, c.points, a, b, d, e), c.scale * tet_mean(a, b, d, e), c.tol)
                << "r^" << a << " s^" << b << " t^" << d << " u^" << e;
  }
  // One degree more is no longer exact: the tests above are not vacuous.
  EXPECT_GT(std::fabs(apply(GAUSTET4, 4, 3, 0, 0, 0) - tet_mean(3, 0, 0, 0)), 1e-3);
  EXPECT_GT(std::fabs(apply(GAUSTET5, 5, 4, 0, 0, 0) - tet_mean(4, 0, 0, 0)), 1e-4);
}

TEST(TetRules, TriangleRuleExactToDegreeTwo) {
  for (int a = 0; a <= 2; ++a)
    for (int b = 0; a + b <= 2; ++b)
      for (int c = 0; a + b + c <= 2; ++c) {
        double sum = 0.0;
        for (int k = 1; k <= 3; ++k) {
          double r = 0, s = 0, w = 0;
          GAUSTRI3(r, s, w, k);
          sum += w * std::pow(r, a) * std::pow(s, b) * std::pow(1 - r - s, c);
        }
        EXPECT_NEAR(sum, tri_mean(a, b, c), 1e-15) << a << b << c;
      }
}

TEST(TetRules, WeightsPointsAndConstants) {
  double r = 0, s = 0, t = 0, w = 0;
  GAUSTET4(r, s, t, w, 2);
  EXPECT_EQ(r, 0.5854102);
  EXPECT_EQ(s, 0.1381966);
  GAUSTET5(r, s, t, w, 1);
  EXPECT_EQ(w, -0.8);
  EXPECT_EQ(r, 0.25);
  GAUSTET11(r, s, t, w, 1);
  EXPECT_EQ(w, -0.013155555352568626);
  GAUSTET11(r, s, t, w, 6);
  EXPECT_EQ(r, 0.39940357208251953);
  EXPECT_EQ(t, 0.10059642046689987);
  GAUSTRI3(r, s, w, 2);
  EXPECT_EQ(r, 0.6666666666666667);
  EXPECT_EQ(w, 0.3333333333333333);

  // Every point of the volume rules lies inside the tetrahedron.
  const std::pair<TetRule, int> rules[] = {{GAUSTET4, 4}, {GAUSTET5, 5}, {GAUSTET11, 11}};
  for (auto [rule, n] : rules)
    for (int k = 1; k <= n; ++k) {
      rule(r, s, t, w, k);
      EXPECT_GT(r, 0.0);
      EXPECT_GT(s, 0.0);
      EXPECT_GT(t, 0.0);
      EXPECT_GT(1 - r - s - t, 0.0);
    }
}

TEST(TetRules, PointOutsideTheRuleKeepsCoordinates) {
  double r = 7, s = 8, t = 9, w = 5;
  GAUSTET4(r, s, t, w, 7);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(s, 8);
  EXPECT_EQ(t, 9);
  EXPECT_EQ(w, 0.25);
  w = 5;
  GAUSTET5(r, s, t, w, 0);
  GAUSTET11(r, s, t, w, 12);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(w, 5);
  GAUSTRI3(r, s, w, 4);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(s, 8);
  EXPECT_EQ(w, 0.3333333333333333);
}

TEST(TetFace, FindsTheFaceInAnyNodeOrder) {
  // Two rows of 4 node words and a domain word; element 2 is searched.
  const int32_t NEL[] = {1, 2, 3, 4, 1, 11, 12, 13, 14, 1};
  struct Case {
    int32_t face[3];
    int fixed;  // 0 r, 1 s, 2 t, 3 the fourth coordinate
  };
  const Case cases[] = {
      {{11, 13, 14}, 0}, {{14, 11, 13}, 0}, {{12, 11, 14}, 1},
      {{13, 12, 11}, 2}, {{14, 13, 12}, 3}, {{12, 14, 13}, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::array<double, 3>> pts;
    for (int k = 1; k <= 3; ++k) {
      double r = -1, s = -1, t = -1, w = -1;
      TETFACE(c.face, NEL, 2, r, s, t, w, k, 4);
      EXPECT_EQ(w, 0.3333333333333333);
      const double coord[4] = {r, s, t, 1 - r - s - t};
      EXPECT_NEAR(coord[c.fixed], 0.0, 1e-15) << c.face[0] << c.face[1] << c.face[2];
      for (int q = 0; q < 4; ++q)
        if (q != c.fixed) {
          EXPECT_GT(coord[q], 0.1);
        }
      pts.push_back({r, s, t});
    }
    EXPECT_NE(pts[0], pts[1]);
    EXPECT_NE(pts[1], pts[2]);
  }
}

TEST(TetFace, NodesOfNoFaceLeaveThePointUnchanged) {
  const int32_t NEL[] = {1, 2, 3, 4, 1};
  const int32_t notface[][3] = {{1, 2, 5}, {5, 6, 7}, {4, 3, 9}};
  for (const auto& f : notface) {
    double r = 0.3, s = 0.2, t = 0.1, w = 9;
    TETFACE(f, NEL, 1, r, s, t, w, 1, 4);
    EXPECT_EQ(r, 0.3);
    EXPECT_EQ(s, 0.2);
    EXPECT_EQ(t, 0.1);
    EXPECT_EQ(w, 9);
  }
}

TEST(TetFace, FacePointOutsideTheRuleSetsOnlyTheFixedCoordinate) {
  double r = 0.3, s = 0.2, t = 0.1, w = 9;
  TETFPT(r, s, t, w, 4, 4);
  EXPECT_EQ(r, 0.3);
  EXPECT_EQ(s, 0.2);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_EQ(w, 0.3333333333333333);
  TETFPT(r, s, t, w, 1, 5);  // no such face
  EXPECT_EQ(r, 0.3);
}

TEST(TetFace, TriangleAreaAndNormal) {
  const double CORD[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 3, 4, 0};
  const int32_t right[] = {1, 2, 3};
  const int32_t flat[] = {1, 2, 4};
  const int32_t big[] = {1, 4, 5};
  EXPECT_NEAR(TRIAREA(right, CORD), 0.5, 1e-15);
  EXPECT_EQ(TRIAREA(flat, CORD), 0.0);
  EXPECT_NEAR(TRIAREA(big, CORD), 4.0, 1e-14);

  double n[3];
  EXPECT_NEAR(tet_face_normal(1, 2, 3, CORD, n), 1.0, 1e-15);
  EXPECT_EQ(n[2], 1.0);
  tet_face_normal(1, 3, 2, CORD, n);
  EXPECT_EQ(n[2], -1.0);
  EXPECT_EQ(tet_face_normal(1, 2, 4, CORD, n), 0.0);
  EXPECT_EQ(n[0], 0.0);
  EXPECT_EQ(n[1], 0.0);
  EXPECT_EQ(n[2], 0.0);
}

TEST(TetGeometry, SameSideAndCrossProduct) {
  const double A[] = {0, 0}, B[] = {1, 0};
  const double P[] = {0.5, 1}, Q[] = {3, 2}, U[] = {0.5, -1}, L[] = {4, 0};
  EXPECT_TRUE(SAMESIDE(A, B, P, Q));
  EXPECT_FALSE(SAMESIDE(A, B, P, U));
  EXPECT_FALSE(SAMESIDE(A, B, P, L));  // on the line: not strictly on a side

  double a[] = {1, 2, 3}, b[] = {4, 5, 6}, c[3];
  CROSS3(a, b, c);
  EXPECT_EQ(c[0], -3);
  EXPECT_EQ(c[1], 6);
  EXPECT_EQ(c[2], -3);
  CROSS3(a, b, a);  // the result may overwrite an operand
  EXPECT_EQ(a[0], -3);
  EXPECT_EQ(a[2], -3);
}

TEST(TetGeometry, QuadrilateralAnglesAreReportedAndTheRunStops) {
  // One 8-node row: a unit square, and a quadrilateral whose corner 3 lies
  // almost on the line of its neighbours, so that its angle exceeds 3.13.
  const double CORD[] = {0, 0, 0, 1, 0, 0, 1,   1,     0, 0, 1, 0,
                         0, 0, 1, 1, 0, 1, 0.5, 0.501, 1, 0, 1, 1};
  const int32_t NEL[] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  std::ostringstream listing;
  attach_output(77, listing);
  try {
    QUADANG(CORD, NEL, 3, 1, 8, 1, 77);
    FAIL() << "QUADANG returned";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, kStopNormal);
  }
  close_chan(77);
  const std::string text = listing.str();
  EXPECT_NE(text.find("ELEMENT NUMBER: "), std::string::npos);
  int angles = 0, marks = 0;
  for (size_t p = text.find("ANGLE("); p != std::string::npos; p = text.find("ANGLE(", p + 1))
    ++angles;
  for (size_t p = text.find("CORRECTION"); p != std::string::npos;
       p = text.find("CORRECTION", p + 1))
    ++marks;
  EXPECT_EQ(angles, 8);
  EXPECT_EQ(marks, 1);
  EXPECT_NE(text.find("1.5707963267"), std::string::npos);  // right angles of the square

  // Nothing for other kinds or with the switch off.
  QUADANG(CORD, NEL, 2, 1, 8, 1, 77);
  QUADANG(CORD, NEL, 3, 1, 8, 0, 77);
}

TEST(TetGeometry, ZeroEdgeStopsWithItsMessage) {
  const double CORD[] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0};
  const int32_t NEL[] = {1, 2, 3, 4, 1, 2, 3, 4, 1};
  std::ostringstream con, listing;
  set_console(&con);
  attach_output(77, listing);
  EXPECT_THROW(QUADANG(CORD, NEL, 3, 1, 8, 1, 77), RunStop);
  set_console(nullptr);
  close_chan(77);
  EXPECT_NE(con.str().find(" THE EDGE OF 3D ELEMENT IS EQUAL ZERO ?\?!!"), std::string::npos);
  EXPECT_NE(con.str().find("NODE(4) = "), std::string::npos);
}

}  // namespace
