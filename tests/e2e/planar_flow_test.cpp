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
    auto fixed = [&](double x, double y) {
      return on_line(y, 0) || on_line(y, H) || on_line(x, 0);
    };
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

    const auto P = element_pressure_table(r.read("zirf.lst"), static_cast<int>(d.elements.size()));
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
TEST_F(PlanarFlow, AxisymmetricHagenPoiseuilleOnNineNodeElements) {
  const double R = 1.0, L = 2.0, mu = 1.0, vmax = 0.01, pi = 3.141592653589793;
  PlanarDeck d;
  d.heading = "HAGEN-POISEUILLE FLOW, AXISYMMETRIC";
  d.N = 9, d.NX = 2, d.NY = 4, d.LX = R, d.LY = L, d.AMI = mu, d.DENS = 1.0, d.INDAX = 1;
  d.build();
  auto v_exact = [&](double r, double) { return vmax * (1.0 - r * r / (R * R)); };
  auto ends = [&](double, double z) { return on_line(z, 0) || on_line(z, L); };
  d.fix(1, [&](double r, double z) { return on_line(r, 0) || on_line(r, R) || ends(r, z); });
  d.fix(
      2, [&](double r, double z) { return on_line(r, R) || ends(r, z); }, v_exact);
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
                  1.0E-5)
          << "node " << n;
    }
  }
}

// Uniform flow between slip walls on 4-node penalty elements: the stream
// function is -U y, zero at the last node (a corner of the top wall).
TEST_F(PlanarFlow, StreamFunctionOfUniformFlow) {
  const double L = 2.0, H = 1.0, U = 0.7;
  PlanarDeck d;
  d.heading = "UNIFORM FLOW";
  d.N = 4, d.NX = 4, d.NY = 2, d.LX = L, d.LY = H, d.PENALT = 1.0E6, d.IPENAL = 1;
  d.build();
  d.fix(
      1, [&](double x, double) { return on_line(x, 0); }, [&](double, double) { return U; });
  d.fix(2, [&](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, H); });
  ProgramRun r = run(d);
  const auto psi = read_unv_dataset(r.read("zirf.unv"), "NODAL STREAMLINES");
  ASSERT_EQ(psi.size(), static_cast<size_t>(d.NP()));
  for (int n = 1; n <= d.NP(); ++n)
    EXPECT_NEAR(psi[n - 1][0], U * (H - d.y(n)), 1.0E-5) << "node " << n;
}

}  // namespace

namespace {

using PlanarClosedForm = PlanarRunTest;

// The values of the first step's VTK file of a run of NP nodes; false, with a
// failure, when the file does not hold them all.
bool first_step_values(const ProgramRun& r, int NP, VtkPointData& out) {
  out = read_vtk(r.read("ZIRF0001.vtk"));
  if (out.velocity().size() == 3u * NP && out.pressure().size() == 1u * NP) return true;
  ADD_FAILURE() << "ZIRF0001.vtk holds " << out.velocity().size() / 3 << " velocities and "
                << out.pressure().size() << " pressures of " << NP << " nodes in " << r.dir;
  return false;
}

// Plane Poiseuille flow in a channel 1 wide and 3 long, 4 x 6 nine-node
// elements, the parabolic profile (peak 1) given at the inlet, no slip on the
// walls, the outlet open: the velocities are exact at every node and the
// pressure falls linearly, 8 mu (L - s) along the flow. The same along x and
// along y, in both forms, with heat, and for a viscosity 50 times smaller.
TEST_F(PlanarClosedForm, PoiseuilleFlowAlongEitherAxis) {
  struct Case {
    const char* name;
    bool along_y;
    double mu;
    bool penalty;
    int INDFL;
  };
  const Case cases[] = {
      {"along x", false, 1.0, false, 1},          {"along y", true, 1.0, false, 1},
      {"along y, mu 0.02", true, 0.02, false, 1}, {"along x, mu 0.02", false, 0.02, false, 1},
      {"along y, penalty", true, 1.0, true, 1},   {"along y, with heat", true, 1.0, false, 0},
  };
  const double W = 1.0, L = 3.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // s along the flow, q across it.
    auto s_of = [&](double x, double y) { return c.along_y ? y : x; };
    auto q_of = [&](double x, double y) { return c.along_y ? x : y; };
    auto profile = [&](double x, double y) { return 4.0 * q_of(x, y) * (W - q_of(x, y)); };
    auto p_exact = [&](double x, double y) { return 8.0 * c.mu * (L - s_of(x, y)); };
    PlanarDeck d;
    d.heading = std::string("POISEUILLE FLOW ") + c.name;
    d.N = 9, d.NX = c.along_y ? 4 : 6, d.NY = c.along_y ? 6 : 4;
    d.LX = c.along_y ? W : L, d.LY = c.along_y ? L : W, d.AMI = c.mu, d.INDFL = c.INDFL;
    d.MAXIT = 10, d.EPSTR = 1.0E-8;
    if (c.penalty) d.IPENAL = 1, d.PENALT = 1.0E8, d.MBAND = 0;
    d.build();
    auto held = [&](double x, double y) {
      return on_line(q_of(x, y), 0) || on_line(q_of(x, y), W) || on_line(s_of(x, y), 0);
    };
    d.fix(c.along_y ? 1 : 2, held);
    d.fix(c.along_y ? 2 : 1, held, profile);
    if (c.INDFL == 0) d.fix(5, [](double, double) { return true; });
    const ProgramRun r = run(d);
    VtkPointData vtk;
    if (!first_step_values(r, d.NP(), vtk)) continue;
    const std::vector<double>& vel = vtk.velocity();
    const std::vector<double>& p = vtk.pressure();
    for (int n = 1; n <= d.NP(); ++n) {
      const double along = vel[3 * (n - 1) + (c.along_y ? 1 : 0)];
      const double across = vel[3 * (n - 1) + (c.along_y ? 0 : 1)];
      EXPECT_NEAR(along, profile(d.x(n), d.y(n)), 1.0E-6) << "node " << n;
      EXPECT_NEAR(across, 0.0, 1.0E-6) << "node " << n;
      if (!c.penalty && d.nodes[n - 1].codes[3] == 0) {
        EXPECT_NEAR(p[n - 1], p_exact(d.x(n), d.y(n)), 1.0E-5 * 8.0 * c.mu * L) << "node " << n;
      }
    }
    if (!c.penalty) continue;
    // The penalty pressures of the 2 x 2 points of each element: their mean
    // is the value at the element's centre.
    const auto P = element_pressure_table(r.read("zirf.lst"), static_cast<int>(d.elements.size()));
    ASSERT_EQ(P.size(), d.elements.size());
    for (size_t e = 0; e < P.size(); ++e) {
      ASSERT_EQ(P[e].size(), 4u);
      const int centre = d.elements[e][8];
      const double mean = (P[e][0] + P[e][1] + P[e][2] + P[e][3]) / 4.0;
      EXPECT_NEAR(mean, p_exact(d.x(centre), d.y(centre)), 1.0E-4 * 8.0 * c.mu * L)
          << "element " << e + 1;
    }
  }
}

// A closed box 1 wide and 2 high of 2 x 4 nine-node elements, full of fluid
// at rest under gravity, the pressure held at 0 at one top corner (X0, Y0):
// the velocities stay 0 and the pressure is hydrostatic, rho f (g . (X -
// X0)), f = 1 - BETA (T - TETA0) the buoyancy factor of the fluid's
// temperature. Gravity down y or along x, two densities and viscosities, flow
// alone and with heat at a temperature above the reference; the moving-mesh
// loop (IALE 2, the mesh at rest) takes the coupled loop's body force.
TEST_F(PlanarClosedForm, FluidAtRestUnderGravityIsHydrostatic) {
  struct Case {
    const char* name;
    double gx, gy, rho, mu;
    int INDFL;
    double T;  // temperature of the fluid (INDFL 0), TETA0 = 1, BETA = 0.1
    int IALE = 0;
  };
  const Case cases[] = {
      {"down y", 0.0, -9.81, 1.0, 1.0, 1, 0.0},
      {"along -x, rho 2, mu 0.01", -9.81, 0.0, 2.0, 0.01, 1, 0.0},
      {"down y, with heat", 0.0, -9.81, 1.0, 1.0, 0, 3.0},
      {"down y, moving-mesh loop", 0.0, -9.81, 1.0, 1.0, 1, 0.0, 2},
      {"along -x, with heat, moving-mesh loop", -9.81, 0.0, 1.0, 1.0, 0, 3.0, 2},
  };
  const double W = 1.0, H = 2.0, X0 = 0.0, Y0 = H;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d;
    d.heading = std::string("FLUID AT REST ") + c.name;
    d.N = 9, d.NX = 2, d.NY = 4, d.LX = W, d.LY = H, d.DENS = c.rho, d.AMI = c.mu;
    d.GX = c.gx, d.GY = c.gy, d.INDFL = c.INDFL, d.IALE = c.IALE;
    double f = 1.0;
    if (c.INDFL == 0)
      d.BETA = 0.1, d.TETA0 = 1.0, d.CONDUC = 1.0, d.SPECH = 1.0,
      f = 1.0 - d.BETA * (c.T - d.TETA0);
    d.MAXIT = 10, d.EPSTR = 1.0E-8;
    d.build();
    auto wall = [&](double x, double y) {
      return on_line(x, 0) || on_line(x, W) || on_line(y, 0) || on_line(y, H);
    };
    d.fix(1, wall);
    d.fix(2, wall);
    d.fix(4, [&](double x, double y) { return on_line(x, X0) && on_line(y, Y0); });
    if (c.INDFL == 0)
      d.fix(
          5, [](double, double) { return true; }, [&](double, double) { return c.T; });
    VtkPointData vtk;
    if (!first_step_values(run(d), d.NP(), vtk)) continue;
    const std::vector<double>& vel = vtk.velocity();
    const std::vector<double>& p = vtk.pressure();
    // The rule constants are single-precision values: the weight and the
    // pressure balance to about 1e-8 of rho g, which moves the fluid by that
    // part of the velocity scale rho g H^2 / mu.
    const double scale = c.rho * 9.81 * H, speed = 1.0E-8 * scale * H / c.mu;
    for (int n = 1; n <= d.NP(); ++n) {
      EXPECT_NEAR(vel[3 * (n - 1)], 0.0, speed) << "node " << n;
      EXPECT_NEAR(vel[3 * (n - 1) + 1], 0.0, speed) << "node " << n;
      if (d.nodes[n - 1].codes[3] == 0) {
        const double exact = c.rho * f * (c.gx * (d.x(n) - X0) + c.gy * (d.y(n) - Y0));
        EXPECT_NEAR(p[n - 1], exact, 1.0E-6 * scale) << "node " << n;
      }
    }
  }
}

// Axial Couette flow in an annulus (axisymmetric, r = 1..2, z = 0..2): the
// outer wall slides along the axis at U = 1, the inner one is at rest, the
// profile w = U ln r / ln 2 is given at the inlet z = 0 and the outlet is
// open. The nodal error of the log profile falls by more than 6 each time the
// radial elements double (4, 8, 16; measured 2.2-2.3e-5, 1.98-2.02e-6 and
// 1.51e-7 of U), the radial velocity stays near 0; two viscosities.
TEST_F(PlanarClosedForm, AxialCouetteFlowInAnAnnulusFollowsTheLogProfile) {
  const double U = 1.0;
  auto w_exact = [&](double r) { return U * std::log(r) / std::log(2.0); };
  const double bound[3] = {2.4E-5, 2.1E-6, 1.6E-7};
  for (const double mu : {1.0, 0.01}) {
    double error[3], radial[3];
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(testing::Message() << "mu " << mu << ", " << (4 << level) << " radial elements");
      PlanarDeck d;
      d.heading = "AXIAL COUETTE FLOW IN AN ANNULUS";
      d.N = 9, d.NX = 4 << level, d.NY = 2, d.X0 = 1.0, d.LX = 1.0, d.LY = 2.0;
      d.INDAX = 1, d.AMI = mu, d.MAXIT = 10, d.EPSTR = 1.0E-8;
      d.build();
      auto held = [](double r, double z) {
        return on_line(r, 1) || on_line(r, 2) || on_line(z, 0);
      };
      d.fix(1, held);
      d.fix(2, held, [&](double r, double) { return w_exact(r); });
      VtkPointData vtk;
      if (!first_step_values(run(d), d.NP(), vtk)) return;
      const std::vector<double>& vel = vtk.velocity();
      error[level] = radial[level] = 0.0;
      for (int n = 1; n <= d.NP(); ++n) {
        error[level] = std::max(error[level], std::abs(vel[3 * (n - 1) + 1] - w_exact(d.x(n))));
        radial[level] = std::max(radial[level], std::abs(vel[3 * (n - 1)]));
      }
      EXPECT_LT(error[level], bound[level] * U);
      EXPECT_LT(radial[level], 1.0E-5 * U);
    }
    for (int level = 1; level < 3; ++level) {
      EXPECT_LT(error[level], error[level - 1] / 6.0) << "mu " << mu << ", level " << level;
      EXPECT_LT(radial[level], radial[level - 1] / 4.0) << "mu " << mu << ", level " << level;
    }
  }
}

}  // namespace
