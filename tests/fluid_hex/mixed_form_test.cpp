// What the mixed form of the 8-node hexahedral loop (PENALT below 1.0) does to
// the pressure system. Every pressure unknown of an element is interpolated by
// the constant 1, so an element sees only the sum of its eight nodal
// pressures: any nodal pressure field whose element sums all vanish (the
// checkerboard +1/-1 is one) is a null vector of the assembled matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fluid_hex/hex_mesh_fixture.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

struct Outcome {
  double null_residual;   // max |K q| for the checkerboard pressure q
  double velocity_error;  // max error of the computed Couette velocities
};

// Stokes flow u = y between the planes y = 0 and y = 1 of an N x N x N mesh of
// the unit cube: velocities prescribed on the boundary, every pressure free.
// The exact solution has a constant pressure and lies in the element space.
Outcome couette(int N, bool moving = false) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  FLUMTAB.NMATT = 1;
  FLUMTAB.AMI[1] = 1.0;
  HexMesh m(N, N, N, 1, 1, 1);
  m.iupw = 0;
  m.moving = moving;
  m.number([&](int n, int k) { return k == 5 || (k <= 3 && m.on_boundary(n)); });
  for (int n = 1; n <= m.NP; ++n)
    if (m.on_boundary(n)) CURVAL(m.GNODE, 1, n) = m.x(n, 2);
  m.assemble(0.0);

  std::vector<double> q(m.NEQ, 0.0);
  for (int k = 0; k <= N; ++k)
    for (int j = 0; j <= N; ++j)
      for (int i = 0; i <= N; ++i)
        q[IDROW(m.ID, 4, m.node(i, j, k)) - 1] = ((i + j + k) % 2) ? 1.0 : -1.0;
  Outcome out{0.0, 0.0};
  for (int r = 1; r <= m.NEQ; ++r) {
    double s = 0.0;
    for (int c = 1; c <= m.NEQ; ++c) s += m.nonsym(r, c) * q[c - 1];
    out.null_residual = std::max(out.null_residual, std::fabs(s));
  }

  m.solve_and_update();
  for (int n = 1; n <= m.NP; ++n) {
    out.velocity_error = std::max(out.velocity_error, std::fabs(CURVAL(m.GNODE, 1, n) - m.x(n, 2)));
    for (int k = 2; k <= 3; ++k)
      out.velocity_error = std::max(out.velocity_error, std::fabs(CURVAL(m.GNODE, k, n)));
  }
  return out;
}

TEST(MixedForm, PressureSystemIsSingularAndVelocitiesGoWrong) {
  // One interior node: the pressure rows only say that the element sums of
  // the velocity divergence vanish, and the velocities come out right.
  const Outcome one = couette(2);
  EXPECT_LT(one.null_residual, 1e-14);
  EXPECT_LT(one.velocity_error, 1e-12);
  // More interior nodes: still singular, and the solver's divisions by
  // rounding-level pivots spoil the velocities of even this exact field.
  for (int N : {3, 4}) {
    const Outcome o = couette(N);
    EXPECT_LT(o.null_residual, 1e-14) << N;
    EXPECT_GT(o.velocity_error, 1e-3) << N;
  }
}

TEST(MixedForm, MovingMeshLoopHasTheCheckerboardToo) {
  // The moving-mesh loop interpolates each nodal pressure by its own trilinear
  // function: over every element the checkerboard is odd in each coordinate
  // and the velocity derivatives even in one of them, so it meets no velocity.
  for (int N : {2, 3}) {
    const Outcome o = couette(N, true);
    EXPECT_LT(o.null_residual, 1e-14) << N;
  }
}

}  // namespace
