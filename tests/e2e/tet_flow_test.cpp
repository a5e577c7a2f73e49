// Flows on tetrahedral meshes run through the whole program and compared with
// their analytical solutions: plane Couette flow on bubble elements on every
// solver path, Poiseuille flow in a circular pipe with one refinement (bubble
// elements, and 10-function penalty elements), and a
// fluid at rest under gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

// Plates y = 0 (at rest) and y = 1 (moving with U along x) in a box of
// 3 x 1 x 1; the other faces are open (zero traction). u = U y, p = 0 lies in
// the element space of the bubble element, every node included.
TetDeck couette(double U) {
  TetDeck d = box_deck(5, 3, 2, 2, 3.0, 1.0, 1.0);
  d.heading = "plane Couette flow on bubble tetrahedra";
  d.AMI = 0.5;
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (d.node(n).vertex && (y < 1e-12 || y > 1.0 - 1e-12)) {
      d.prescribe(n, 1, y > 0.5 ? U : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  return d;
}

struct SolverCase {
  const char* name;
  int ISYMSK, ISPARS;
  double DENS;  // the symmetric solver takes Stokes flow
};

TEST(TetFlow, PlaneCouetteIsExactOnEverySolverPath) {
  for (const SolverCase c : {SolverCase{"nonsymmetric", 0, 0, 1.0},
                             SolverCase{"symmetric", 1, 0, 0.0}, SolverCase{"sparse", 0, 1, 1.0}}) {
    SCOPED_TRACE(c.name);
    TetDeck d = couette(2.0);
    d.ISYMSK = c.ISYMSK;
    d.ISPARS = c.ISPARS;
    d.DENS = c.DENS;
    const ProgramRun run = run_program(std::string("tet_flow_couette_") + c.name, d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP());
    for (int n = 1; n <= d.NP(); ++n) {
      EXPECT_NEAR(r.velocity()[3 * (n - 1)], 2.0 * d.node(n).x[1], 2e-8) << n;
      EXPECT_NEAR(r.velocity()[3 * (n - 1) + 1], 0.0, 2e-8) << n;
      EXPECT_NEAR(r.velocity()[3 * (n - 1) + 2], 0.0, 2e-8) << n;
      if (d.node(n).vertex) {
        EXPECT_NEAR(r.pressure()[n - 1], 0.0, 2e-8) << n;
      }
    }
  }
}

// Poiseuille flow in a pipe of radius R and length L: parabolic inflow
// w = W (1 - r^2 / R^2) at z = 0, no slip at the wall, an open outlet.
// Exact: the same profile everywhere and p = G (L - z), G = 4 mu W / R^2.
struct PipeErrors {
  double velocity;  // largest error of w at the vertices of the middle section, / W
  double gradient;  // error of the inlet pressure, / (G L)
};

// N functions per element; the mixed form, or the penalty form with PENALT
// the given multiple of the viscosity.
PipeErrors pipe(int n, int m, const std::string& name, int N = 5, double penalty_over_mu = 0.0) {
  const double R = 0.5, L = 2.0, W = 1.0, mu = 0.1;
  TetDeck d = pipe_deck(N, n, m, R, L);
  d.heading = "Poiseuille flow in a pipe of tetrahedra";
  d.DENS = 1.0;
  d.AMI = mu;
  d.ISPARS = 1;
  if (penalty_over_mu > 0.0) d.IPENAL = 1, d.PENALT = penalty_over_mu * mu;
  // The wall: surface triangles that do not lie on an end.
  const std::vector<bool> wall = d.surface_nodes([&](const std::array<int, 3>& f) {
    bool end = true;
    for (int v : f) end = end && (d.node(v).x[2] < 1e-12 || d.node(v).x[2] > L - 1e-12);
    return !end;
  });
  for (int v = 1; v <= d.NP(); ++v) {
    const auto& x = d.node(v).x;
    if (wall[v]) {
      for (int k = 1; k <= 3; ++k) d.prescribe(v, k, 0.0);
    } else if (x[2] < 1e-12) {  // every inlet node, the edge nodes of 10 functions too
      d.prescribe(v, 1, 0.0);
      d.prescribe(v, 2, 0.0);
      d.prescribe(v, 3, W * (1.0 - (x[0] * x[0] + x[1] * x[1]) / (R * R)));
    }
  }
  const ProgramRun run = run_program("tet_flow_pipe_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  EXPECT_EQ(r.np, d.NP());
  if (r.np != d.NP()) return {1e9, 1e9};
  const double G = 4.0 * mu * W / (R * R);
  PipeErrors e{0.0, 0.0};
  double inlet = 0.0;
  int inlet_count = 0;
  for (int v = 1; v <= d.NP(); ++v) {
    if (!d.node(v).vertex) continue;
    const auto& x = d.node(v).x;
    if (std::abs(x[2] - 0.5 * L) < 1e-12) {
      const double w = W * (1.0 - (x[0] * x[0] + x[1] * x[1]) / (R * R));
      e.velocity = std::max(e.velocity, std::abs(r.velocity()[3 * (v - 1) + 2] - w) / W);
    }
    if (x[2] < 1e-12) {
      inlet += r.pressure()[v - 1];
      ++inlet_count;
    }
  }
  e.gradient = std::abs(inlet / inlet_count - G * L) / (G * L);
  return e;
}

TEST(TetFlow, PoiseuilleFlowInAPipeConvergesToTheParabola) {
  const PipeErrors coarse = pipe(4, 4, "coarse");
  const PipeErrors fine = pipe(8, 8, "fine");
  EXPECT_LT(coarse.velocity, 0.02);  // 1.86 % measured
  EXPECT_LT(coarse.gradient, 0.02);
  EXPECT_LT(fine.velocity, 0.5 * coarse.velocity);
  EXPECT_LT(fine.gradient, 0.5 * coarse.gradient);
  EXPECT_LT(fine.velocity, 0.0065);  // 0.60 %
  EXPECT_LT(fine.gradient, 0.002);
}

// The same pipe on 10-function penalty elements: the velocities come within
// about 1 % at PENALT 1e4 mu on both meshes (the polygonal section and the
// penalty, more than the mesh, set the error), a hundred times that penalty
// changes them little, and a penalty as small as 100 mu leaves the flow far
// from incompressible. The pressures are not checked: they do not settle
// (docs/tetrahedral-meshes.md).
TEST(TetFlow, TenFunctionPenaltyVelocitiesInAPipe) {
  const double coarse = pipe(4, 4, "ten_coarse", 10, 1.0E4).velocity;
  const double fine = pipe(8, 8, "ten_fine", 10, 1.0E4).velocity;
  const double weak = pipe(4, 4, "ten_weak", 10, 100.0).velocity;
  const double strong = pipe(4, 4, "ten_strong", 10, 1.0E6).velocity;
  EXPECT_LT(coarse, 0.015);  // 1.42 % measured
  EXPECT_LT(fine, 0.011);    // 1.02 %
  EXPECT_LT(fine, coarse);
  EXPECT_GT(weak, 10.0 * coarse);  // 28 %
  EXPECT_NEAR(strong, 0.013, 0.0005);
}

// A box at rest, held on its bottom and sides, pressure 0 on its top. The
// fluid card's first two gravity values act along y and z (the tetrahedral
// loops have no body force along x, and the third value is not used).
struct GravityCase {
  const char* name;
  std::array<double, 3> card;
  int axis;  // 0: no body force acts
};

TEST(TetFlow, HydrostaticPressureUnderGravity) {
  const double rho = 1.2, g = -9.81;
  for (const GravityCase c :
       {GravityCase{"y", {g, 0.0, 0.0}, 2}, GravityCase{"z", {0.0, g, 0.0}, 3},
        GravityCase{"third", {0.0, 0.0, g}, 0}}) {
    SCOPED_TRACE(c.name);
    const int up = c.axis == 0 ? 2 : c.axis;  // the face with the pressure held
    TetDeck d = box_deck(5, 2, 2, 2, 1.0, 1.0, 1.0);
    d.heading = "fluid at rest under gravity";
    d.DENS = rho;
    d.AMI = 1.0;
    d.gravity_card = c.card;
    for (int v = 1; v <= d.NP(); ++v) {
      if (!d.node(v).vertex) continue;
      const auto& x = d.node(v).x;
      bool wall = false;
      for (int a = 1; a <= 3; ++a)
        wall = wall || x[a - 1] < 1e-12 || (a != up && x[a - 1] > 1.0 - 1e-12);
      if (wall)
        for (int k = 1; k <= 3; ++k) d.prescribe(v, k, 0.0);
      if (x[up - 1] > 1.0 - 1e-12) d.prescribe(v, 4, 0.0);
    }
    const ProgramRun run = run_program(std::string("tet_flow_hydrostatic_") + c.name, d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP());
    // The bubble's body force (5-point rule) and pressure gradient (4-point
    // rule) balance only as the mesh is refined: on two cells per side the
    // pressure is within 5 % of rho g H. The file shows a bubble node, which
    // has no pressure of its own, with the mean of its element's vertices.
    for (int v = 1; v <= d.NP(); ++v) {
      const double h = d.node(v).x[up - 1];
      const double want = c.axis == 0 ? 0.0 : rho * g * (h - 1.0);
      EXPECT_NEAR(r.pressure()[v - 1], want, 0.05 * rho * std::abs(g)) << v;
      if (!d.node(v).vertex) continue;
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(r.velocity()[3 * (v - 1) + a], 0.0, 1e-2) << v;
    }
  }
}

}  // namespace
