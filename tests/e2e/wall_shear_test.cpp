// The wall shear of the result files ("ShearStress" of the VTK files, the
// dataset " SHEAR STRESSES" of the universal files) on plane Poiseuille flow,
// u = 4 U q (W - q) / W^2 across walls q = 0 and q = W: at a wall node, the
// shear the fluid exerts on the wall, mu du/dn along the flow with n the
// normal into the fluid (4 mu U / W on both walls, the same sign), as the
// elements at the node give it: exact on 9-node quadrilaterals, whose
// velocities are quadratic; the slope u(h) / h of the wall layer of height h
// on 4-node quadrilaterals and on hexahedra, whose velocities are linear
// across it. Where a wall meets the held inlet, a node shows the mean over
// both (the inlet's own shear is 0). Nodes off the walls show 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

// A channel and where its nodes lie: along the flow (s) and across it (q).
struct Channel {
  std::string deck_vtk, deck_unv;
  double mu = 0, U = 0, W = 0, h = 0;  // viscosity, centre speed, width, height of the wall layer
  bool exact = false;                  // quadratic velocities: mu du/dn itself
  double tolerance = 0;                // relative: a slight compressibility or diffusion
  int axis = 0;                        // 0 x, 1 y: the direction of the flow
  std::vector<double> s, q;

  double wall_shear() const { return exact ? 4.0 * mu * U / W : mu * 4.0 * U * (W - h) / (W * W); }
};

// Planar channel of N-node elements (9: mixed, 4: penalty) with walls y = Y0
// and Y0 + W, flow along x, or walls x = 0 and W with the flow along y; IALE 2
// runs the moving-mesh loop on the mesh at rest.
Channel planar(int N, bool along_y, double mu, double U, double W, double Y0, int across,
               int IALE = 0) {
  using namespace zirf::planar_test;
  PlanarDeck d;
  d.heading = "wall shear of plane Poiseuille flow";
  d.N = N, d.AMI = mu, d.EPSTR = 1.0E-9, d.IALE = IALE, d.MAXIT = 20;
  d.NX = along_y ? across : 3, d.NY = along_y ? 3 : across;
  d.LX = along_y ? W : 2.0, d.LY = along_y ? 2.0 : W, d.Y0 = along_y ? 0.0 : Y0;
  if (N == 4) d.IPENAL = 1, d.PENALT = 1.0E6, d.MBAND = 0;
  d.build();
  const double q0 = along_y ? 0.0 : Y0;
  auto q_of = [&](double x, double y) { return (along_y ? x : y) - q0; };
  auto s_of = [&](double x, double y) { return along_y ? y : x; };
  auto held = [&](double x, double y) {
    return on_line(q_of(x, y), 0) || on_line(q_of(x, y), W) || on_line(s_of(x, y), 0);
  };
  d.fix(along_y ? 2 : 1, held, [&](double x, double y) {
    const double q = q_of(x, y);
    return 4.0 * U * q * (W - q) / (W * W);
  });
  d.fix(along_y ? 1 : 2, held);
  Channel c;
  c.mu = mu, c.U = U, c.W = W, c.h = W / across, c.exact = N == 9, c.axis = along_y ? 1 : 0;
  c.tolerance = N == 9 ? 1e-6 : 2e-5;
  for (int n = 1; n <= d.NP(); ++n) {
    c.s.push_back(s_of(d.x(n), d.y(n)));
    c.q.push_back(q_of(d.x(n), d.y(n)));
  }
  d.INDVTK = 1;
  c.deck_vtk = d.text();
  d.INDVTK = 0;
  c.deck_unv = d.text();
  return c;
}

// Hexahedral channel between walls 0 and W across the box's z, the flow along
// the box's x turned onto AXIS, the box's y sides slip walls.
Channel hexahedra(int NDIM, int AXIS, double mu, double U, double W, int across) {
  zirf::hextest::HexDeck d;
  d.heading = "wall shear of plane Poiseuille flow, hexahedra";
  d.NDIM = NDIM, d.AXIS = AXIS, d.AMI = mu;
  d.NX = 3, d.NY = 2, d.NZ = across;
  d.LX = 1.5, d.LY = 1.0, d.LZ = W;
  if (NDIM == 9) d.IPENAL = 0, d.PENALT = 0.0;
  const int one = d.constant_function(1.0);
  d.codes = [&d](int i, int j, int k) {
    const int held = (i == 0 || k == 0 || k == d.NZ) ? 1 : 0;
    return std::array<int, 5>{held, (held || j == 0 || j == d.NY) ? 1 : 0, held, 0, 1};
  };
  Channel c;
  c.mu = mu, c.U = U, c.W = W, c.h = W / across, c.exact = false, c.axis = AXIS;
  c.tolerance = 2e-5;
  d.for_each_node([&](int i, int, int k, int n) {
    const double q = d.z(k);
    if (i == 0 && k > 0 && k < d.NZ)
      d.prescribed.push_back({n, 1 + AXIS, one, 4.0 * U * q * (W - q) / (W * W)});
  });
  std::vector<double> s(d.NP()), q(d.NP());
  d.for_each_node([&](int i, int, int k, int n) { s[n - 1] = d.x(i), q[n - 1] = d.z(k); });
  c.s = s, c.q = q;  // 9-node rows: the centre nodes follow, off the walls
  c.s.resize(d.NP() + (NDIM == 9 ? d.NET() : 0), 0.5);
  c.q.resize(c.s.size(), 0.5 * W);
  d.INDVTK = 1;
  c.deck_vtk = d.text();
  d.INDVTK = 0;
  c.deck_unv = d.text();
  return c;
}

// The wall shear of every node from the VTK file (through meshio) and from
// the universal step file of the same deck.
void expect_wall_shear(const Channel& c, const std::string& name) {
  const ProgramRun vtk_run = run_program(name + "_vtk", c.deck_vtk);
  const ProgramRun unv_run = run_program(name + "_unv", c.deck_unv);
  ASSERT_EQ(vtk_run.status, 0) << vtk_run.console();
  ASSERT_EQ(unv_run.status, 0) << unv_run.console();
  const MeshioFile f = meshio_read(vtk_run.dir, "ZIRF0001.vtk");
  ASSERT_EQ(f.error, "");
  const std::vector<std::vector<double>> vtk = f.rows("ShearStress");
  ASSERT_EQ(vtk.size(), c.s.size());
  std::vector<std::vector<double>> unv;
  for (const UnvDataset& d : unv_datasets(unv_run.read("ZIRF0001.UNV")))
    if (d.number == 55 && d.lines.at(1) == " SHEAR STRESSES")
      for (const auto& [node, values] : unv_nodal_results(d).nodes) unv.push_back(values);
  ASSERT_EQ(unv.size(), c.s.size());
  const double tau = c.wall_shear();
  for (size_t i = 0; i < c.s.size(); ++i) {
    const bool wall = std::abs(c.q[i]) < 1e-9 || std::abs(c.q[i] - c.W) < 1e-9;
    // A wall node at the inlet shares its mean with the inlet's own, 0.
    const double want = !wall ? 0.0 : c.s[i] < 1e-9 ? tau / 2 : tau;
    for (int a = 0; a < 3; ++a) {
      const double w = a == c.axis ? want : 0.0;
      EXPECT_NEAR(vtk[i][a], w, c.tolerance * tau) << "VTK, node " << i + 1 << ", " << a + 1;
      EXPECT_NEAR(unv[i][a], w, (c.tolerance + 5e-6) * tau)
          << "UNV, node " << i + 1 << ", " << a + 1;
    }
  }
}

TEST(WallShear, PlanarPoiseuilleFlowOnNineNodeQuadrilaterals) {
  // The channel of the report: u = 1.5 (1 - y^2) between y = -1 and 1, mu 0.05:
  // mu du/dn = 0.15 on both walls.
  expect_wall_shear(planar(9, false, 0.05, 1.5, 2.0, -1.0, 2), "shear_quad9_x");
  expect_wall_shear(planar(9, true, 0.4, 2.0, 1.0, 0.0, 3), "shear_quad9_y");
}

TEST(WallShear, PlanarPoiseuilleFlowOnFourNodeQuadrilaterals) {
  expect_wall_shear(planar(4, false, 0.05, 1.5, 2.0, -1.0, 4), "shear_quad4_x");
  expect_wall_shear(planar(4, true, 0.4, 2.0, 1.0, 0.0, 8), "shear_quad4_y");
}

// The moving-mesh loop fills the field as the coupled loop does.
TEST(WallShear, PlanarPoiseuilleFlowUnderTheMovingMeshLoop) {
  expect_wall_shear(planar(9, false, 0.05, 1.5, 2.0, -1.0, 2, 2), "shear_ale_quad9_x");
  expect_wall_shear(planar(4, true, 0.4, 2.0, 1.0, 0.0, 8, 2), "shear_ale_quad4_y");
}

TEST(WallShear, PlaneChannelOnHexahedra) {
  expect_wall_shear(hexahedra(8, 0, 0.1, 1.0, 1.0, 4), "shear_hex8_x");
  expect_wall_shear(hexahedra(8, 2, 2.0, 0.5, 2.0, 6), "shear_hex8_z");
  expect_wall_shear(hexahedra(9, 1, 1.0, 1.0, 1.0, 4), "shear_hex9_y");
}

}  // namespace
