#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

TEST(TetGeometry, CrossProduct) {
  double a[] = {1, 2, 3}, b[] = {4, 5, 6}, c[3];
  CROSS3(a, b, c);
  EXPECT_EQ(c[0], -3);
  EXPECT_EQ(c[1], 6);
  EXPECT_EQ(c[2], -3);
  CROSS3(a, b, a);  // the result may overwrite an operand
  EXPECT_EQ(a[0], -3);
  EXPECT_EQ(a[2], -3);
}

}  // namespace
