// Planar and axisymmetric flow through the whole program: each case writes a
// deck, runs zirf on it and compares the result files with the analytical flow.
#include <gtest/gtest.h>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

using PlanarFlow = PlanarRunTest;

// Fully developed channel flow on 9-node elements with an open outlet, driven
// by the inflow profile: velocity and the linear pressure exact (to the
// single-precision rule constants and the printed digits); the stream function
// falls across the channel by the flow rate.
TEST_F(PlanarFlow, PoiseuilleOnNineNodeElements) {
  const double L = 3.0, H = 1.0, mu = 0.1, umax = 1.0;
  PlanarDeck d;
  d.heading = "POISEUILLE FLOW, 9-NODE ELEMENTS";
  d.N = 9, d.NX = 6, d.NY = 2, d.LX = L, d.LY = H, d.AMI = mu;
  d.build();
  auto u_exact = [&](double, double y) { return 4.0 * umax * y * (H - y) / (H * H); };
  auto fixed = [&](double x, double y) { return on_line(y, 0) || on_line(y, H) || on_line(x, 0); };
  d.fix(1, fixed, u_exact);
  d.fix(2, fixed);
  ProgramRun r = run(d);
  auto vtk = read_vtk(r.read("ZIRF0001.vtk"));
  const std::vector<double>& vel = vtk.velocity();
  const std::vector<double>& p = vtk.pressure();
  ASSERT_EQ(vel.size(), 3u * d.NP());
  ASSERT_EQ(p.size(), 1u * d.NP());
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(vel[3 * (n - 1)], u_exact(d.x(n), d.y(n)), 1.0E-6) << "node " << n;
    EXPECT_NEAR(vel[3 * (n - 1) + 1], 0.0, 1.0E-6) << "node " << n;
    if (d.nodes[n - 1].codes[3] == 0) {
      EXPECT_NEAR(p[n - 1], 8.0 * mu * umax * (L - d.x(n)) / (H * H), 1.0E-5) << "node " << n;
    }
  }
  const auto psi = read_unv_dataset(r.read("zirf.unv"), "NODAL STREAMLINES");
  ASSERT_EQ(psi.size(), static_cast<size_t>(d.NP()));
  const double Q = 2.0 / 3.0 * umax * H;
  for (int i = 0; i < d.PX(); ++i)
    EXPECT_NEAR(psi[d.node(i, d.PY() - 1) - 1][0] - psi[d.node(i, 0) - 1][0], -Q, 1.0E-3 * Q)
        << "column " << i;
}

// The same channel on 4-node penalty elements: the nodal velocities are exact
// in this flow (the discrete problem reduces to the nodally exact 1D one), so
// the discretisation error shows in the flow rate of the bilinear field,
// which falls by 4 under one refinement; the Gauss-point pressures of the
// pressure table are linear along the channel.
TEST_F(PlanarFlow, PoiseuilleOnFourNodePenaltyElementsConvergesAtSecondOrder) {
  const double L = 4.0, H = 1.0, mu = 0.1, umax = 1.0;
  auto u_exact = [&](double, double y) { return 4.0 * umax * y * (H - y) / (H * H); };
  double error[2];
  for (int ref = 1; ref <= 2; ++ref) {
    SCOPED_TRACE(testing::Message() << "refinement " << ref);
    PlanarDeck d;
    d.heading = "POISEUILLE FLOW, 4-NODE PENALTY ELEMENTS";
    d.N = 4, d.NX = 4 * ref, d.NY = 2 * ref, d.LX = L, d.LY = H, d.AMI = mu;
    d.IPENAL = 1, d.PENALT = 1.0E6, d.MBAND = 0;
    d.build();
    auto fixed = [&](double x, double y) { return on_line(y, 0) || on_line(y, H) || on_line(x, 0); };
    d.fix(1, fixed, u_exact);
    d.fix(2, fixed);
    ProgramRun r = run(d);
    const std::vector<double> vel = read_vtk(r.read("ZIRF0001.vtk")).velocity();
    ASSERT_EQ(vel.size(), 3u * d.NP());
    for (int n = 1; n <= d.NP(); ++n)
      EXPECT_NEAR(vel[3 * (n - 1)], u_exact(d.x(n), d.y(n)), 1.0E-4) << "node " << n;
    double q = 0.0;  // flow rate of the bilinear field at the outlet
    for (int j = 0; j + 1 < d.PY(); ++j) {
      const int a = d.node(d.PX() - 1, j), b = d.node(d.PX() - 1, j + 1);
      q += 0.5 * (vel[3 * (a - 1)] + vel[3 * (b - 1)]) * (d.y(b) - d.y(a));
    }
    error[ref - 1] = std::abs(q - 2.0 / 3.0 * umax * H);

    const auto P =
        element_pressure_table(r.read("zirf.lst"), static_cast<int>(d.elements.size()));
    ASSERT_EQ(P.size(), d.elements.size());
    for (size_t e = 0; e < P.size(); ++e) {
      ASSERT_EQ(P[e].size(), 1u);
      double xc = 0.0;
      for (int a = 0; a < 4; ++a) xc += d.x(d.elements[e][a]) / 4.0;
      const double exact = 8.0 * mu * umax * (L - xc) / (H * H);
      EXPECT_NEAR(P[e][0], exact, 1.0E-3 * 8.0 * mu * umax * L) << "element " << e + 1;
    }
  }
  EXPECT_GT(error[1], 0.0);
  EXPECT_NEAR(error[0] / error[1], 4.0, 0.3);
}

// Hagen-Poiseuille flow in a pipe (x the radius): inflow and outflow profiles
// given, the velocity inside and the axial pressure gradient -4 mu Vmax come
// out exactly; the flow rate through the middle section is pi Vmax R^2 / 2,
// and the Stokes stream function rises from the axis to the wall by Q / 2 pi.
// The upwinded shape values enter the radius and the hoop terms, with a
// weight 2 mu / rho that does not shrink with the element: the kinematic
// viscosity is kept small against the element size (and the Reynolds number
// at 1) so that the iterations from rest converge.
TEST_F(PlanarFlow, AxisymmetricHagenPoiseuilleOnNineNodeElements) {
  const double R = 1.0, L = 2.0, mu = 1.0, vmax = 0.01, pi = 3.141592653589793;
  PlanarDeck d;
  d.heading = "HAGEN-POISEUILLE FLOW, AXISYMMETRIC";
  d.N = 9, d.NX = 2, d.NY = 4, d.LX = R, d.LY = L, d.AMI = mu, d.DENS = 100.0, d.INDAX = 1;
  d.build();
  auto v_exact = [&](double r, double) { return vmax * (1.0 - r * r / (R * R)); };
  auto ends = [&](double, double z) { return on_line(z, 0) || on_line(z, L); };
  d.fix(1, [&](double r, double z) { return on_line(r, 0) || on_line(r, R) || ends(r, z); });
  d.fix(2, [&](double r, double z) { return on_line(r, R) || ends(r, z); }, v_exact);
  d.fix(4, [&](double r, double z) { return on_line(r, 0) && on_line(z, L); });
  ProgramRun r = run(d);
  auto vtk = read_vtk(r.read("ZIRF0001.vtk"));
  const std::vector<double>& vel = vtk.velocity();
  const std::vector<double>& p = vtk.pressure();
  ASSERT_EQ(vel.size(), 3u * d.NP());
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(vel[3 * (n - 1)], 0.0, 5.0E-8) << "node " << n;
    EXPECT_NEAR(vel[3 * (n - 1) + 1], v_exact(d.x(n), d.y(n)), 5.0E-8) << "node " << n;
    if (d.nodes[n - 1].codes[3] == 0) {
      EXPECT_NEAR(p[n - 1], 4.0 * mu * vmax * (L - d.y(n)), 1.0E-6) << "node " << n;
    }
  }
  // Simpson's rule on each element's three radii integrates r v(r) exactly.
  const int j = d.PY() / 2;
  double Q = 0.0;
  for (int i = 0; i + 2 < d.PX(); i += 2) {
    const int a = d.node(i, j), b = d.node(i + 1, j), c = d.node(i + 2, j);
    auto f = [&](int n) { return 2.0 * pi * d.x(n) * vel[3 * (n - 1) + 1]; };
    Q += (d.x(c) - d.x(a)) / 6.0 * (f(a) + 4.0 * f(b) + f(c));
  }
  EXPECT_NEAR(Q, pi * vmax * R * R / 2.0, 1.0E-6 * Q);
  const auto psi = read_unv_dataset(r.read("zirf.unv"), "NODAL STREAMLINES");
  ASSERT_EQ(psi.size(), static_cast<size_t>(d.NP()));
  EXPECT_NEAR(psi[d.node(d.PX() - 1, j) - 1][0] - psi[d.node(0, j) - 1][0], Q / (2.0 * pi),
              1.0E-3 * Q);
}

// Plane Couette flow u = U y / H with open ends: the fluid drags the moving
// top wall back and the fixed bottom wall forward, each with mu U L / H; the
// stream function -U y^2 / 2H is quadratic and so exact. The same under the
// moving-mesh loop on a mesh at rest (IALE 2), whose own nodal vector of the
// iterations the wall forces replace instead of adding to.
TEST_F(PlanarFlow, CouetteWallForcesOfBothWalls) {
  for (const int IALE : {0, 2}) {
    SCOPED_TRACE("IALE " + std::to_string(IALE));
    const double L = 2.0, H = 0.5, U = 1.5, mu = 0.2;
    PlanarDeck d;
    d.heading = "PLANE COUETTE FLOW";
    d.N = 9, d.NX = 4, d.NY = 2, d.LX = L, d.LY = H, d.AMI = mu, d.INDVTK = 0, d.IALE = IALE;
    d.EPSTR = 1.0E-9, d.MAXIT = 20;
    d.build();
    auto walls = [&](double, double y) { return on_line(y, 0) || on_line(y, H); };
    d.fix(1, walls, [&](double, double y) { return on_line(y, H) ? U : 0.0; });
    d.fix(2, walls);
    ProgramRun r = run(d);
    const auto F = read_unv_dataset(r.read("ZIRF0001.UNV"), "WALL FORCES AT NODES");
    ASSERT_EQ(F.size(), static_cast<size_t>(d.NP()));
    double top = 0.0, bottom = 0.0;
    for (int i = 0; i < d.PX(); ++i) {
      top += F[d.node(i, d.PY() - 1) - 1][0];
      bottom += F[d.node(i, 0) - 1][0];
    }
    const double force = mu * U * L / H;
    EXPECT_NEAR(top, -force, 1.0E-4 * force);
    EXPECT_NEAR(bottom, force, 1.0E-4 * force);
    const auto psi = read_unv_dataset(r.read("zirf.unv"), "NODAL STREAMLINES");
    ASSERT_EQ(psi.size(), static_cast<size_t>(d.NP()));
    for (int n = 1; n <= d.NP(); ++n) {
      const int column_bottom = d.node((n - 1) % d.PX(), 0);
      EXPECT_NEAR(psi[n - 1][0] - psi[column_bottom - 1][0], -U * d.y(n) * d.y(n) / (2.0 * H),
                  1.0E-5) << "node " << n;
    }
  }
}

// Uniform flow between slip walls: the stream function is -U y, zero at the
// last node (a corner of the top wall).
TEST_F(PlanarFlow, StreamFunctionOfUniformFlow) {
  const double L = 2.0, H = 1.0, U = 0.7;
  PlanarDeck d;
  d.heading = "UNIFORM FLOW";
  d.N = 4, d.NX = 4, d.NY = 2, d.LX = L, d.LY = H;
  d.build();
  d.fix(1, [&](double x, double) { return on_line(x, 0); }, [&](double, double) { return U; });
  d.fix(2, [&](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, H); });
  ProgramRun r = run(d);
  const auto psi = read_unv_dataset(r.read("zirf.unv"), "NODAL STREAMLINES");
  ASSERT_EQ(psi.size(), static_cast<size_t>(d.NP()));
  for (int n = 1; n <= d.NP(); ++n)
    EXPECT_NEAR(psi[n - 1][0], U * (H - d.y(n)), 1.0E-5) << "node " << n;
}

}  // namespace
