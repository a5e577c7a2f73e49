// Face-point members of the tetrahedral family: the traction of a known state
// on every face of an element.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "elements/tet_face.h"
#include "elements/tet_shape_face.h"
#include "tet_shape_support.h"

using namespace zirf;
using namespace zirf::tet_test;

namespace {

// Feeds elements whose nodal velocities and pressures are known to four face evaluators and
// compares the traction each returns with one worked out by hand. The evaluators sit in one table
// behind a common call signature, so most checks loop over that table. Node positions are kept as
// corner weights, from which the tests derive the coordinate arrays, the natural coordinates and
// the face points. The remaining checks cover reversed face numbering, constant pressure, a nearly
// flat element and a face without a normal.
struct FaceOut : TetPoint {
  bool usable = false;
  std::array<double, 3> traction() const { return {TX, TY, TZ}; }
};

using FaceEval =
    std::function<void(const Vec3& x, const double* X, const double* V, const int32_t* IFACE,
                       const double* CORD, double VISC, int NP, FaceOut& o, TetDetReport& rep)>;

struct FaceMember {
  const char* name;
  int N;
  char order;
  double sign;  // the traction is returned as is (+1) or negated (-1)
  std::vector<Bary> nodes;
  FaceEval eval;
};

// N must equal the number of entries in nodes: the coordinate arrays are sized by the list, while
// the velocity and pressure offsets in V are computed from N.
std::vector<FaceMember> face_members() {
  return {
      {"SHPTET4F", 4, 'A', 1.0, corners(),
       [](const Vec3& x, const double* X, const double* V, const int32_t* F, const double* C,
          double visc, int NP, FaceOut& o, TetDetReport& rep) {
         // The element number passed by every entry is 3, and the degenerate-element test expects
         // that number in the console text.
         o.usable = SHPTET4F(x[0], x[1], x[2], X, V, 3, 4, NP, F, C, visc, o, rep);
       }},
      {"SHPTET5F", 5, 'A', 1.0, with(corners(), {centroid()}),
       [](const Vec3& x, const double* X, const double* V, const int32_t* F, const double* C,
          double visc, int, FaceOut& o, TetDetReport& rep) {
         // This member has no NP parameter, so the lambda leaves that argument unnamed and the
         // caller's value has no effect.
         o.usable = SHPTET5F(x[0], x[1], x[2], X, V, 3, 5, F, C, visc, o, rep);
       }},
      {"SHPTET8F", 8, 'B', -1.0,
       with(corners(), {face(1, 2, 3), face(1, 2, 4), face(1, 3, 4), face(2, 3, 4)}),
       [](const Vec3& x, const double* X, const double* V, const int32_t* F, const double* C,
          double visc, int NP, FaceOut& o, TetDetReport& rep) {
         o.usable = SHPTET8F(x[0], x[1], x[2], X, V, 3, 8, NP, F, C, visc, o, rep);
       }},
      {"SHPTET10F", 10, 'B', -1.0,
       with(corners(), {mid(1, 2), mid(2, 3), mid(1, 3), mid(1, 4), mid(2, 4), mid(3, 4)}),
       [](const Vec3& x, const double* X, const double* V, const int32_t* F, const double* C,
          double visc, int, FaceOut& o, TetDetReport& rep) {
         o.usable = SHPTET10F(x[0], x[1], x[2], X, V, 3, 10, F, C, visc, o, rep);
       }},
  };
}

// Element nodes numbered 1..N globally: CORD holds them in that order.
std::vector<double> cord_of(const std::vector<Bary>& nodes, const std::array<Vec3, 4>& C) {
  // Each node adds x, y, z in turn, so node n starts at index 3 * (n - 1). This differs from
  // element_x, which keeps all x values together, then y, then z.
  std::vector<double> cord;
  for (const auto& w : nodes) {
    const Vec3 x = place(w, C);
    cord.insert(cord.end(), x.begin(), x.end());
  }
  return cord;
}

// The three points of the triangle rule on the face of corners f as corner weights.
std::array<Bary, 3> face_points(const int* f) {
  // Corner numbers in f start at 1, hence the - 1. The corner not on the face keeps weight 0. For
  // f = {1, 2, 3} and k = 0 the weights are about (2/3, 1/6, 1/6, 0), which sum to 1.
  std::array<Bary, 3> pts{};
  for (int k = 0; k < 3; ++k)
    for (int q = 0; q < 3; ++q) pts[k][f[q] - 1] = q == k ? 0.6666666666666667 : 0.1666666666666667;
  return pts;
}

// The order of the nodes in F decides which way the normal points, so pass the same triple that
// the evaluator receives.
Vec3 unit_normal(const std::vector<double>& cord, const int32_t* F) {
  double n[3];
  tet_face_normal(F[0], F[1], F[2], cord.data(), n);
  return {n[0], n[1], n[2]};
}

// Velocity A * x + b together with a uniform pressure p. Row a of A is the gradient of velocity
// component a.
struct State {
  double A[3][3];
  double b[3];
  double p;
};

TEST(TetShapeFace, TractionOfALinearStateOnEveryFace) {
  const State states[] = {
      {{{0.3, -1.2, 0.7}, {2.0, 0.5, -0.4}, {-0.6, 0.9, 1.1}}, {0.2, 0.1, -0.3}, 2.5},
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1.0, 2.0, 3.0}, 4.0},  // rest: only the pressure
  };
  const double visc = 0.7;
  const auto C = skew_corners();
  for (const auto& m : face_members()) {
    SCOPED_TRACE(m.name);
    const auto X = element_x(m.nodes, C);
    const auto cord = cord_of(m.nodes, C);
    for (const auto& st : states) {
      // V holds N values for each velocity component, then four pressures. Filling it with p sets
      // those last four, and the loop below overwrites the first 3 * N entries. With N = 4,
      // velocities are 0 to 11 and pressures 12 to 15.
      std::vector<double> V(3 * m.N + 4, st.p);
      for (int i = 0; i < m.N; ++i) {
        const Vec3 x = place(m.nodes[i], C);
        for (int a = 0; a < 3; ++a)
          V[a * m.N + i] = st.A[a][0] * x[0] + st.A[a][1] * x[1] + st.A[a][2] * x[2] + st.b[a];
      }
      TetDetReport rep;
      for (const auto& f : FN) {
        const int32_t IFACE[3] = {f[0], f[1], f[2]};
        const Vec3 n = unit_normal(cord, IFACE);
        for (const Bary& w : face_points(f)) {
          FaceOut o;
          m.eval(natural(m.order, w), X.data(), V.data(), IFACE, cord.data(), visc, 4, o, rep);
          ASSERT_TRUE(o.usable);
          for (int a = 0; a < 3; ++a) {
            // Viscosity times the full velocity gradient applied to n, not its symmetric part,
            // minus p * n. The offset b has no gradient and drops out. For the second state this
            // leaves -4 * n, which a member with sign -1 returns as +4 * n.
            const double t =
                visc * (st.A[a][0] * n[0] + st.A[a][1] * n[1] + st.A[a][2] * n[2]) - st.p * n[a];
            EXPECT_NEAR(o.traction()[a], m.sign * t, 1e-12) << "face " << f[0] << f[1] << f[2];
            // The normal the traction is taken on, for the callers' derivatives.
            EXPECT_EQ(o.TN[a], m.sign * n[a]);
          }
        }
      }
    }
  }
}

// The velocities are just 0.1 * i and match no simple field, so only the two calls are compared
// with each other. The four pressures stay at 1.5.
TEST(TetShapeFace, SwappedFaceNodesReverseTheTraction) {
  const auto C = skew_corners();
  for (const auto& m : face_members()) {
    SCOPED_TRACE(m.name);
    const auto X = element_x(m.nodes, C);
    const auto cord = cord_of(m.nodes, C);
    std::vector<double> V(3 * m.N + 4, 1.5);
    for (int i = 0; i < 3 * m.N; ++i) V[i] = 0.1 * i;
    // Exchanging two nodes reverses the cross product and so the normal, while the evaluation
    // point stays the same.
    const int32_t F[3] = {1, 2, 3}, G[3] = {2, 1, 3};
    const Vec3 x = natural(m.order, face_points(FN[2])[1]);
    TetDetReport rep;
    FaceOut a, b;
    m.eval(x, X.data(), V.data(), F, cord.data(), 0.3, 4, a, rep);
    m.eval(x, X.data(), V.data(), G, cord.data(), 0.3, 4, b, rep);
    for (int c = 0; c < 3; ++c) {
      // Without this check two zero tractions would satisfy the sign comparison below.
      EXPECT_NE(a.traction()[c], 0.0);
      EXPECT_NEAR(b.traction()[c], -a.traction()[c], 1e-14);
    }
  }
}

TEST(TetShapeFace, ConstantPressureAndCornerVolumeOfTheLinearFaceMember) {
  const auto C = skew_corners();
  const auto X = element_x(corners(), C);
  const auto cord = cord_of(corners(), C);
  // At rest; NP = 1 takes the first pressure value alone.
  std::vector<double> V(16, 0.0);
  // Index 12 is 3 * 4, the first pressure. The 100.0 in the other three would show up in the
  // traction if NP = 1 let them through.
  V[12] = 2.0;
  V[13] = V[14] = V[15] = 100.0;
  const int32_t F[3] = {1, 2, 3};
  const Vec3 n = unit_normal(cord, F);
  TetDetReport rep;
  double first = 0.0;
  for (const Bary& w : face_points(FN[2])) {
    FaceOut o;
    const Vec3 x = natural('A', w);
    ASSERT_TRUE(
        SHPTET4F(x[0], x[1], x[2], X.data(), V.data(), 1, 4, 1, F, cord.data(), 1.0, o, rep));
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(o.traction()[a], -2.0 * n[a], 1e-14);
    // Zero marks "not set yet", which works because the volume of this element is not zero.
    if (first == 0.0) first = o.DET;
    EXPECT_EQ(o.DET, first);  // the corner volume, the same at every point
  }
  // The tolerance is relative. The family test expects 0.1666666716337204 from SHPTET4 on the unit
  // tetrahedron, about 3e-8 away from 1/6, and 1e-7 leaves room for such a factor.
  EXPECT_NEAR(first, volume(C), 1e-7 * first);
}

TEST(TetShapeFace, DegenerateElementAndCollinearFace) {
  // A height of 1e-16 gives a tiny but nonzero Jacobian determinant, which is where the members'
  // thresholds differ.
  const std::array<Vec3, 4> flat = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1e-16}};
  std::ostringstream con;
  set_console(&con);
  for (const auto& m : face_members()) {
    SCOPED_TRACE(m.name);
    const auto X = element_x(m.nodes, flat);
    const auto cord = cord_of(m.nodes, flat);
    // At rest with p = 1: the huge inverse of the flat Jacobian meets no velocity.
    std::vector<double> V(3 * m.N + 4, 0.0);
    for (int c = 0; c < 4; ++c) V[3 * m.N + c] = 1.0;
    const int32_t F[3] = {1, 2, 3};
    // A new report for each member: the family test shows that a report names an element once
    // while its number repeats, and every member here uses element 3.
    TetDetReport rep;
    FaceOut o;
    // A value no member should return, so the zeros expected from a skipped point prove that they
    // were written.
    o.TX = o.TY = o.TZ = 9.0;
    m.eval(natural(m.order, face_points(FN[2])[0]), X.data(), V.data(), F, cord.data(), 1.0, 4, o,
           rep);
    // SHPTET4F and SHPTET5F report and go on; SHPTET10F skips the point;
    // SHPTET8F's threshold (1.0E-18) lets this element pass.
    const bool skipped = std::string(m.name) == "SHPTET10F";
    EXPECT_EQ(o.usable, !skipped);
    if (skipped) {
      EXPECT_EQ(o.DET, 0.0);
      for (double t : o.traction()) EXPECT_EQ(t, 0.0);
    } else {
      EXPECT_NEAR(o.traction()[2], m.sign * -1.0, 1e-12);  // p = 1 on the face z = 0, n = +z
    }
  }
  // The console points at a local stream, so it has to be detached before con goes out of scope.
  set_console(nullptr);
  // One line each from SHPTET4F, SHPTET5F and SHPTET10F. The padding before the 3 is part of the
  // comparison.
  EXPECT_EQ(con.str(),
            " determinante less then zero for element           3\n"
            " determinante less then zero for element           3\n"
            " determinante less then zero for element           3\n");

  // Three collinear face nodes have no normal: no traction rather than NaN.
  const auto X = element_x(corners(), skew_corners());
  std::vector<double> cord = cord_of(corners(), skew_corners());
  // The four corners fill nodes 1 to 4, so these become nodes 5, 6 and 7, all on the line x = y =
  // z.
  cord.insert(cord.end(), {0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 2.0, 2.0, 2.0});
  const int32_t line[3] = {5, 6, 7};
  // The pressure is nonzero, so any normal other than zero would give a traction.
  std::vector<double> V(16, 1.0);
  TetDetReport rep;
  FaceOut o;
  // The point still counts as usable because the element itself has volume; only the face is
  // degenerate.
  EXPECT_TRUE(SHPTET4F(0.2, 0.2, 0.0, X.data(), V.data(), 1, 4, 4, line, cord.data(), 1.0, o, rep));
  for (double t : o.traction()) EXPECT_EQ(t, 0.0);
}

}  // namespace
