// A vertical slot open at both ends, its walls at different temperatures,
// run through the program on a fixed mesh and under both moving-mesh forms:
// every form takes the same body force, the fluid's weight with its
// buoyancy, so the flow is the same. On hexahedra, whose loops take the
// uniform force rho g (1 + BETA TETA0), the same slot, and a closed box of
// fluid at rest with its hydrostatic pressure and its nodal forces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::planar_test::PlanarRunTest;

namespace {

struct Case {
  const char* name;
  int IALE;
  double PENALT;  // 0 mixed, else the penalty form
  double BETA, TETA0;
};

class BuoyantSlot : public PlanarRunTest, public ::testing::WithParamInterface<Case> {};

// The slot 0 < x < W, 0 < y < H (4 x 6 nine-node elements), gravity g down
// y, rho 1, mu 1: the walls hold the fluid, T 0 at x = 0 and 1 at x = W, both
// ends open, at different heights, so that nothing holds a pressure: they
// carry zero traction. The body force along y is -rho g (1 + BETA TETA0 -
// BETA T), T = x / W, and p = 0 with the developed flow
// v = (rho g / mu) ((1 + BETA TETA0)(x^2 - W x) / 2 - BETA (x^3 - W^2 x) / (6 W)),
// whose nodal values quadratic elements hold. BETA 1 and TETA0 -1 make the
// weight's factor vanish, leaving the buoyancy alone (peak 0.032); BETA 0
// leaves the weight alone (peak 0.0625, downwards).
TEST_P(BuoyantSlot, IsTheDevelopedFlowOfItsBodyForceUnderEveryForm) {
  const Case& c = GetParam();
  const double W = 1.0, H = 3.0, g = 0.5, mu = 1.0;
  PlanarDeck d;
  d.heading = std::string("BUOYANT SLOT ") + c.name;
  d.N = 9, d.NX = 4, d.NY = 6, d.LX = W, d.LY = H;
  d.INDFL = 0, d.CONDUC = 1.0, d.SPECH = 1.0, d.AMI = mu;
  d.GY = -g, d.BETA = c.BETA, d.TETA0 = c.TETA0;
  d.IALE = c.IALE, d.MAXIT = 20, d.EPSTR = 1.0E-9;
  if (c.PENALT > 0.0) d.IPENAL = 1, d.PENALT = c.PENALT, d.MBAND = 0;
  d.build();
  auto wall = [&](double x, double) { return on_line(x, 0.0) || on_line(x, W); };
  d.fix(1, wall);
  d.fix(2, wall);
  d.fix(5, wall, [&](double x, double) { return x / W; });
  const ProgramRun r = run(d);
  const MeshioFile m = meshio_read(r.dir, "ZIRF0001.vtk");
  const size_t np = d.NP();
  const std::vector<double>&U = m["Velocities"], &p = m["Pressures"], &T = m["Temperatures"];
  ASSERT_TRUE(U.size() == 3 * np && p.size() == np && T.size() == np) << m.error;
  const double tol = 1.0E-6 * g * W * W / mu;
  auto v = [&](double x) {
    return g / mu *
           ((1.0 + c.BETA * c.TETA0) * (x * x - W * x) / 2.0 -
            c.BETA * (x * x * x - W * W * x) / (6.0 * W));
  };
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.x(n);
    EXPECT_NEAR(U[3 * (n - 1)], 0.0, tol) << "node " << n;
    EXPECT_NEAR(U[3 * (n - 1) + 1], v(x), tol) << "node " << n;
    EXPECT_NEAR(T[n - 1], x / W, 1.0E-8) << "node " << n;
    EXPECT_NEAR(p[n - 1], 0.0, 1.0E-6 * g * H) << "node " << n;
  }
}

const Case kCases[] = {
    {"BuoyancyOnAFixedMesh", 0, 0.0, 1.0, -1.0}, {"BuoyancyUnderIale1", 1, 0.0, 1.0, -1.0},
    {"BuoyancyUnderIale2", 2, 0.0, 1.0, -1.0},   {"BuoyancyUnderIale2Penalty", 2, 1.0E6, 1.0, -1.0},
    {"WeightOnAFixedMesh", 0, 0.0, 0.0, 0.0},    {"WeightUnderIale2", 2, 0.0, 0.0, 0.0},
};
auto case_name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Forms, BuoyantSlot, ::testing::ValuesIn(kCases), case_name);

using zirf::hextest::HexDeck;

struct HexCase {
  const char* name;
  int IALE;
  double BETA, TETA0;
};

class HexBuoyantSlot : public ::testing::TestWithParam<HexCase> {};

// The slot 0 < x < W, 0 < y < H, 0 < z < S (4 x 6 x 1 hexahedra in the
// penalty form), gravity g down y (the first value of the gravity card),
// rho 1, mu 1: the walls x = 0 and W hold the fluid, the span planes its
// velocity along z, both ends are open at different heights. The developed
// flow of the force -rho g (1 + BETA TETA0) along y is
// v = (rho g / mu) (1 + BETA TETA0) (x^2 - W x) / 2 with p = 0, whose nodal
// values trilinear elements hold.
TEST_P(HexBuoyantSlot, IsTheDevelopedFlowOfTheCoupledLoopsForceUnderEveryForm) {
  const HexCase& c = GetParam();
  const double W = 1.0, H = 3.0, g = 0.5, mu = 1.0;
  HexDeck d;
  d.heading = std::string("BUOYANT SLOT OF HEXAHEDRA ") + c.name;
  d.NX = 4, d.NY = 6, d.NZ = 1, d.LX = W, d.LY = H, d.LZ = 0.5;
  d.AMI = mu, d.gravity_card = {-g, 0.0, 0.0}, d.BETA = c.BETA, d.TETA0 = c.TETA0;
  d.IALE = c.IALE, d.PENALT = 1.0E7, d.EPSTR = 1.0E-9;
  d.codes = [&d](int i, int, int) {
    const int wall = i == 0 || i == d.NX;
    return std::array<int, 5>{wall, wall, 1, 0, 1};
  };
  const ProgramRun r = run_program("hex_slot", d.text());
  ASSERT_EQ(r.status, 0) << r.console().substr(0, 3000);
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.np, d.NP());
  const double f = g * (1.0 + c.BETA * c.TETA0) / mu, peak = f * W * W / 8.0;
  d.for_each_node([&](int i, int, int, int n) {
    const double x = d.x(i);
    EXPECT_NEAR(v.velocity()[3 * (n - 1)], 0.0, 1.0E-5 * peak) << "node " << n;
    EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], f * (x * x - W * x) / 2.0, 1.0E-5 * peak)
        << "node " << n;
    EXPECT_NEAR(v.pressure()[n - 1], 0.0, 1.0E-5 * g * H) << "node " << n;
  });
}

const HexCase kHexCases[] = {
    {"WeightOnAFixedMesh", 0, 0.0, 0.0}, {"WeightUnderIale1", 1, 0.0, 0.0},
    {"WeightUnderIale2", 2, 0.0, 0.0},   {"BuoyancyOnAFixedMesh", 0, 0.5, 1.0},
    {"BuoyancyUnderIale1", 1, 0.5, 1.0}, {"BuoyancyUnderIale2", 2, 0.5, 1.0},
};
INSTANTIATE_TEST_SUITE_P(Forms, HexBuoyantSlot, ::testing::ValuesIn(kHexCases), case_name);

// A closed box 1 x 1.5 x 1 of 3 x 3 x 4 hexahedra, every wall velocity held,
// gravity g down z (the second value of the gravity card), rho 1.3: the
// fluid stays at rest under the moving-mesh loop as under the coupled loop,
// with the same hydrostatic pressures. The nodal forces of the moving-mesh
// loop are the elements' internal force, as the wall-force passes give
// them: the weight is a load, as the face loads are, and stays out, so that
// every node whose velocity is free carries minus its share of the weight,
// rho g times the volume its shape function integrates to (the force that
// holds it up), and the forces of all nodes sum to zero.
TEST(HexMovingMeshGravity, FluidAtRestKeepsTheHydrostaticPressureOfTheCoupledLoop) {
  const double rho = 1.3, g = 2.0;
  auto box = [&](int IALE) {
    HexDeck d;
    d.heading = "CLOSED BOX AT REST UNDER GRAVITY, IALE " + std::to_string(IALE);
    d.NX = 3, d.NY = 3, d.NZ = 4, d.LY = 1.5, d.DENS = rho;
    d.gravity_card = {0.0, -g, 0.0}, d.IALE = IALE, d.INDVTK = 0, d.EPSTR = 1.0E-9;
    d.codes = [&d](int i, int j, int k) {
      const int wall = i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ;
      return std::array<int, 5>{wall, wall, wall, 0, 1};
    };
    return d;
  };
  const HexDeck d = box(2);
  const ProgramRun moving = run_program("box_iale2", d.text());
  ASSERT_EQ(moving.status, 0) << moving.console().substr(0, 3000);
  const ProgramRun twin = run_program("box_iale0", box(0).text());
  ASSERT_EQ(twin.status, 0) << twin.console().substr(0, 3000);
  const std::string file = moving.read("ZIRF0001.UNV"), twin_file = twin.read("ZIRF0001.UNV");
  const std::string listing = moving.read("zirf.lst");
  std::array<std::vector<double>, 3> U;
  for (int a = 0; a < 3; ++a) U[a] = listing_nodal_values(listing, a + 1, d.NP());
  const auto P = read_unv_dataset(file, "PRESSURES AT NODES");
  const auto Pt = read_unv_dataset(twin_file, "PRESSURES AT NODES");
  const auto F = read_unv_dataset(file, "WALL FORCES AT NODES");
  const size_t np = d.NP();
  ASSERT_TRUE(U[0].size() == np && U[1].size() == np && U[2].size() == np && P.size() == np &&
              Pt.size() == np && F.size() == np)
      << file;
  const double h = 0.25, share = rho * g * (1.0 / 3.0) * 0.5 * h;
  std::array<double, 3> total{0.0, 0.0, 0.0};
  d.for_each_node([&](int i, int j, int k, int n) {
    ASSERT_EQ(F[n - 1].size(), 3u);
    for (int a = 0; a < 3; ++a) {
      // The penalty form leaves velocities of about rho g / PENALT.
      EXPECT_NEAR(U[a][n - 1], 0.0, rho * g / d.PENALT) << "node " << n;
      total[a] += F[n - 1][a];
    }
    // The files give six digits.
    EXPECT_NEAR(P[n - 1][0], Pt[n - 1][0], 1.0E-5) << "node " << n;
    const bool inside = i > 0 && i < d.NX && j > 0 && j < d.NY && k > 0 && k < d.NZ;
    // The pressure rises downwards by rho g a unit of depth, at the nodes
    // inside (a node takes the mean of its elements' pressures).
    if (inside && k >= 2) {
      EXPECT_NEAR(Pt[n - 1][0] - Pt[d.node(i, j, k - 1) - 1][0], -rho * g * h, 2.0E-5)
          << "node " << n;
    }
    if (inside) {
      EXPECT_NEAR(F[n - 1][0], 0.0, 1.0E-5 * share) << "node " << n;
      EXPECT_NEAR(F[n - 1][1], 0.0, 1.0E-5 * share) << "node " << n;
      EXPECT_NEAR(F[n - 1][2], share, 1.0E-5 * share) << "node " << n;
    }
  });
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(total[a], 0.0, 1.0E-4 * share) << "component " << a;
}

}  // namespace
