// Properties that every interior member of the tetrahedral shape-routine family
// must have, checked member by member from one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "tet_shape_support.h"

using namespace zirf;
using namespace zirf::tet_test;

namespace {

const Vec3 kPoints[] = {
    {0.1, 0.2, 0.3}, {0.25, 0.25, 0.25}, {0.6, 0.1, 0.05}, {0.05, 0.7, 0.2}, {0.3, 0.05, 0.55}};

// Console output of a test, restored on destruction.
struct Console {
  std::ostringstream text;
  Console() { set_console(&text); }
  ~Console() { set_console(nullptr); }
};

TEST(TetShapeFamily, PartitionOfUnityAndKroneckerProperty) {
  Console quiet;
  for (const auto& m : interior_members()) {
    SCOPED_TRACE(m.name);
    const auto X = element_x(m.nodes, skew_corners());
    const std::vector<double> V(4 * m.N, 0.0);
    TetDetReport rep;
    for (const auto& x : kPoints) {
      Point p;
      m.eval(x[0], x[1], x[2], X.data(), V.data(), 1, p, rep);
      double sum = 0.0;
      for (int i = 0; i < m.N; ++i) sum += p.H[i];
      EXPECT_NEAR(sum, 1.0, 1e-14);
    }
    for (int i = 0; i < m.N; ++i) {
      const Vec3 x = natural(m.order, m.nodes[i]);
      Point p;
      m.eval(x[0], x[1], x[2], X.data(), V.data(), 1, p, rep);
      for (int j = 0; j < m.N; ++j) EXPECT_NEAR(p.H[j], i == j ? 1.0 : 0.0, 1e-14) << i << j;
    }
  }
  EXPECT_EQ(quiet.text.str(), "");
}

TEST(TetShapeFamily, LocalDerivativesMatchCentralDifferences) {
  // On the element whose nodes sit at their natural coordinates J is the
  // identity, so PJ holds the local derivatives themselves.
  const double h = 1e-6;
  for (const auto& m : interior_members()) {
    SCOPED_TRACE(m.name);
    const auto X = element_x(m.nodes, natural_corners(m.order));
    const std::vector<double> V(4 * m.N, 0.0);
    TetDetReport rep;
    for (const auto& x : kPoints) {
      Point p;
      m.eval(x[0], x[1], x[2], X.data(), V.data(), 1, p, rep);
      ASSERT_TRUE(p.usable);
      for (int k = 0; k < 3; ++k) {
        Vec3 xp = x, xm = x;
        xp[k] += h;
        xm[k] -= h;
        Point pp, pm;
        m.eval(xp[0], xp[1], xp[2], X.data(), V.data(), 1, pp, rep);
        m.eval(xm[0], xm[1], xm[2], X.data(), V.data(), 1, pm, rep);
        for (int i = 0; i < m.N; ++i)
          EXPECT_NEAR(p.PJ[k + 3 * i], (pp.H[i] - pm.H[i]) / (2 * h), 1e-8)
              << "function " << i + 1 << " direction " << k + 1;
      }
    }
  }
}

TEST(TetShapeFamily, LinearFieldIsReproducedExactly) {
  const double A[3][3] = {{0.3, -1.2, 0.7}, {2.0, 0.5, -0.4}, {-0.6, 0.9, 1.1}};
  const double b[3] = {0.25, -1.5, 3.0};
  const auto C = skew_corners();
  for (const auto& m : interior_members()) {
    SCOPED_TRACE(m.name);
    const auto X = element_x(m.nodes, C);
    std::vector<double> V(4 * m.N, 0.0);
    for (int i = 0; i < m.N; ++i) {
      const Vec3 x = place(m.nodes[i], C);
      for (int a = 0; a < 3; ++a)
        V[a * m.N + i] = A[a][0] * x[0] + A[a][1] * x[1] + A[a][2] * x[2] + b[a];
    }
    TetDetReport rep;
    for (const auto& q : kPoints) {
      Point p;
      m.eval(q[0], q[1], q[2], X.data(), V.data(), 1, p, rep);
      ASSERT_TRUE(p.usable);
      const Vec3 x = place(weights(m.order, q[0], q[1], q[2]), C);
      const double v[3] = {p.VX, p.VY, p.VZ};
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(v[a], A[a][0] * x[0] + A[a][1] * x[1] + A[a][2] * x[2] + b[a], 1e-13);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p.G[3 * a + c], A[a][c], 1e-12);
      }
      // The signed volume: positive in corner order A, negative in order B.
      EXPECT_NEAR(p.DET, (m.order == 'A' ? 1 : -1) * volume(C), 1e-7 * volume(C));
    }
  }
}

TEST(TetShapeFamily, UnitTetrahedronDeterminantInBothCornerOrders) {
  // Nodes (0,0,0), (1,0,0), (0,1,0), (0,0,1) as the row's corners 1 to 4.
  const std::array<Vec3, 4> unit = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  const std::pair<const char*, double> expected[] = {
      {"SHPTET4", 0.1666666716337204},    {"SHPTET4G", -0.16666666666666666},
      {"SHPTET5", 0.1666666716337204},    {"SHPTET8", -0.16666666666666666},
      {"SHPTET11", -0.16666666666666666}, {"SHPTET10", -0.16666666666666666},
      {"SHPTET10P", 0.16666666666666666},
  };
  const auto members = interior_members();
  for (const auto& [member_name, det] : expected) {
    SCOPED_TRACE(member_name);
    const std::string name = member_name;  // clang before 16 cannot capture a structured binding
    const auto& m = *std::find_if(members.begin(), members.end(),
                                  [&](const Member& x) { return x.name == name; });
    const auto X = element_x(m.nodes, unit);
    const std::vector<double> V(4 * m.N, 0.0);
    TetDetReport rep;
    Point p;
    m.eval(0.2, 0.3, 0.1, X.data(), V.data(), 1, p, rep);
    EXPECT_DOUBLE_EQ(p.DET, det);
  }
  const auto X = element_x(members[0].nodes, unit);
  const double V[16] = {};
  TetDetReport rep;
  Point p;
  members[0].eval(0.2, 0.3, 0.1, X.data(), V, 1, p, rep);
  EXPECT_EQ(p.DET, 0.1666666716337204);
  EXPECT_EQ(p.PJ[0], -1.0);
  EXPECT_EQ(p.PJ[1], -1.0);
  EXPECT_EQ(p.PJ[2], -1.0);
  members[1].eval(0.2, 0.3, 0.1, X.data(), V, 1, p, rep);
  EXPECT_EQ(p.DET, -0.16666666666666666);
}

// What each member does with a flat element whose |det J| is about `det`.
struct ThresholdCase {
  double height;  // z of corner 4: det J = +-height
  const char* usable_members;
  const char* reporting_members;
};

TEST(TetShapeFamily, DeterminantThresholdsOfEachMember) {
  const ThresholdCase cases[] = {
      {1e-14, "SHPTET4 SHPTET4G SHPTET5 SHPTET8 SHPTET11 SHPTET10 SHPTET10P", ""},
      {1e-16, "SHPTET4 SHPTET5 SHPTET8", "SHPTET4G SHPTET5 SHPTET11 SHPTET10 SHPTET10P"},
      {1e-19, "SHPTET4 SHPTET5", "SHPTET4G SHPTET5 SHPTET8 SHPTET11 SHPTET10 SHPTET10P"},
      {0.0, "", "SHPTET4 SHPTET4G SHPTET5 SHPTET8 SHPTET11 SHPTET10 SHPTET10P"},
  };
  for (const auto& c : cases) {
    const std::array<Vec3, 4> flat = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0},
                                      Vec3{0, 0, c.height}};
    for (const auto& m : interior_members()) {
      SCOPED_TRACE(std::string(m.name) + " height " + std::to_string(c.height));
      const std::string padded = " " + std::string(m.name) + " ";
      const bool usable =
          (" " + std::string(c.usable_members) + " ").find(padded) != std::string::npos;
      const bool reports =
          (" " + std::string(c.reporting_members) + " ").find(padded) != std::string::npos;
      const auto X = element_x(m.nodes, flat);
      std::vector<double> V(4 * m.N, 1.0);
      TetDetReport rep;
      Point p;
      for (double& g : p.G) g = 5.0;
      for (double& d : p.PJ) d = 5.0;
      Console con;
      m.eval(0.2, 0.3, 0.1, X.data(), V.data(), 42, p, rep);
      EXPECT_EQ(p.usable, usable);
      EXPECT_EQ(con.text.str(),
                reports ? fline_text({"determinante less then zero for element", 42}) + "\n" : "");
      double sum = 0.0;
      for (int i = 0; i < m.N; ++i) sum += p.H[i];
      EXPECT_NEAR(sum, 1.0, 1e-14);  // the functions are formed either way
      if (!usable) {
        // A skipped point is deterministic: it carries no weight and no values.
        EXPECT_EQ(p.DET, 0.0);
        for (int i = 0; i < 3 * m.N; ++i) EXPECT_EQ(p.PJ[i], 0.0);
        for (double g : p.G) EXPECT_EQ(g, 0.0);
        EXPECT_EQ(p.VX, 0.0);
        EXPECT_EQ(p.VZ, 0.0);
      } else {
        EXPECT_NE(p.DET, 0.0);
        EXPECT_NEAR(p.VX, 1.0, 1e-14);
      }
    }
  }
}

TEST(TetShapeFamily, DegenerateElementIsNamedOncePerElement) {
  const auto members = interior_members();
  const Member& m = members[4];  // SHPTET11
  const std::array<Vec3, 4> flat = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}};
  const auto X = element_x(m.nodes, flat);
  const std::vector<double> V(44, 0.0);
  TetDetReport rep;
  Console con;
  Point p;
  for (int iel : {7, 7, 7, 7, 9, 9, 7})
    for (const auto& x : kPoints) m.eval(x[0], x[1], x[2], X.data(), V.data(), iel, p, rep);
  const std::string line7 = fline_text({"determinante less then zero for element", 7}) + "\n";
  const std::string line9 = fline_text({"determinante less then zero for element", 9}) + "\n";
  EXPECT_EQ(con.text.str(), line7 + line9 + line7);
  EXPECT_EQ(rep.last_iel, 7);
}

// The members that weight points by the corner volume compute it once per
// element: elements met in turn, some a bit apart, each keep their own volume,
// and the debug trace still names every inversion at every point.
TEST(TetShapeFamily, CornerVolumeBelongsToTheElementOfThePoint) {
  const auto members = interior_members();
  const Member& m = members[2];  // SHPTET5
  ASSERT_STREQ(m.name, "SHPTET5");
  std::array<Vec3, 4> a = skew_corners();
  std::array<Vec3, 4> b = a;
  b[3][2] = a[3][2] + 1e-13;  // a hair apart
  std::array<Vec3, 4> c = a;
  c[0][0] = a[0][0] - 0.25;
  const auto XA = element_x(m.nodes, a), XB = element_x(m.nodes, b), XC = element_x(m.nodes, c);
  const std::vector<double> V(20, 0.0);
  auto expected = [](const std::array<double, 63>& X) {
    return tet_family::corner_det(X.data()) * kSixthSingle;
  };
  ASSERT_NE(expected(XA), expected(XB));
  TetDetReport rep;
  Point p;
  for (const auto* X : {&XA, &XB, &XB, &XC, &XA, &XC, &XB})
    for (const auto& x : kPoints) {
      m.eval(x[0], x[1], x[2], X->data(), V.data(), 1, p, rep);
      EXPECT_EQ(p.DET, expected(*X));
    }

  Console con;
  IDEBUG = 1;
  for (int k = 0; k < 2; ++k) m.eval(0.1, 0.2, 0.3, XA.data(), V.data(), 1, p, rep);
  IDEBUG = 0;
  // Two points: the Jacobian and the corner matrix of each.
  const std::string line = fline_text({" MINV"}) + "\n";
  EXPECT_EQ(con.text.str(), line + line + line + line);
}

}  // namespace
