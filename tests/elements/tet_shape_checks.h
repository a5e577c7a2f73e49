#pragma once
// The properties every interior member of the tetrahedral shape-routine family
// must have, as checks of one member (tet_shape_support.h): the family's tests
// run them over its table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "tet_shape_support.h"

namespace zirf::tet_test {

inline const Vec3 kPoints[] = {
    {0.1, 0.2, 0.3}, {0.25, 0.25, 0.25}, {0.6, 0.1, 0.05}, {0.05, 0.7, 0.2}, {0.3, 0.05, 0.55}};

// Console output of a test, restored on destruction.
struct Console {
  std::ostringstream text;
  Console() { set_console(&text); }
  ~Console() { set_console(nullptr); }
};

// The functions sum to one at every point and are 1 at their own node only.
inline void expect_partition_of_unity(const Member& m) {
  SCOPED_TRACE(m.name);
  Console quiet;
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
  EXPECT_EQ(quiet.text.str(), "");
}

// On the element whose nodes sit at their natural coordinates J is the
// identity, so PJ holds the local derivatives themselves.
inline void expect_local_derivatives(const Member& m) {
  SCOPED_TRACE(m.name);
  const double h = 1e-6;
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

// A linear velocity comes back exactly with its gradient, and DET is the
// signed volume: positive in corner order A, negative in order B.
inline void expect_linear_field(const Member& m) {
  SCOPED_TRACE(m.name);
  const double A[3][3] = {{0.3, -1.2, 0.7}, {2.0, 0.5, -0.4}, {-0.6, 0.9, 1.1}};
  const double b[3] = {0.25, -1.5, 3.0};
  const auto C = skew_corners();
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
    EXPECT_NEAR(p.DET, (m.order == 'A' ? 1 : -1) * volume(C), 1e-7 * volume(C));
  }
}

// DET at (0.2, 0.3, 0.1) of the unit tetrahedron: nodes (0,0,0), (1,0,0),
// (0,1,0), (0,0,1) as the row's corners 1 to 4.
inline double unit_tetrahedron_det(const Member& m) {
  const std::array<Vec3, 4> unit = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  const auto X = element_x(m.nodes, unit);
  const std::vector<double> V(4 * m.N, 0.0);
  TetDetReport rep;
  Point p;
  m.eval(0.2, 0.3, 0.1, X.data(), V.data(), 1, p, rep);
  return p.DET;
}

// What a member does with a flat element whose corner 4 is HEIGHT above the
// plane of the others (det J = +-HEIGHT): whether the point is usable and
// whether the element is named on the console.
inline void expect_flat_element(const Member& m, double height, bool usable, bool reports) {
  SCOPED_TRACE(std::string(m.name) + " height " + std::to_string(height));
  const std::array<Vec3, 4> flat = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0},
                                    Vec3{0, 0, height}};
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

}  // namespace zirf::tet_test
