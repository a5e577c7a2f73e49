// A fluid layer at rest inside a solid ring, run through the whole program
// on 8-node hexahedra and 4-node tetrahedra (penalty form) and 9-node
// hexahedra (mixed form): every fluid node shows the fluid's pressure, the
// nodes it shares with the ring included, in the listing and in every step
// file; the hexahedral ring's interface against Lame's thick cylinder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ring_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::ringtest;
using namespace zirf::testsupport;

namespace {

constexpr int kSteps = 2;

RingDeck ring(int ndim) {
  RingDeck d;
  d.NDIM = ndim;
  d.periods = {{kSteps, 1.0}};
  return d;
}

// The nodes of the fluid rows.
std::set<int> fluid_nodes(const RingDeck& d) {
  std::set<int> out;
  for (const RingDeck::Row& r : d.rows())
    if (r.domain == 1) out.insert(r.nodes.begin(), r.nodes.end());
  return out;
}

TEST(FsiRing, FluidAtRestShowsItsPressureAtEveryFluidNodeTheInterfaceIncluded) {
  for (int ndim : {8, 9, 4}) {
    SCOPED_TRACE(testing::Message() << "NDIM " << ndim);
    RingDeck d = ring(ndim);
    const std::string deck = d.text();
    const ProgramRun run = run_program("fsi_ring_p_" + std::to_string(ndim), deck);
    ASSERT_EQ(run.status, 0) << run.console();
    const int NP = static_cast<int>(d.points().size());
    const std::set<int> fluid = fluid_nodes(d);
    const std::vector<double> listed = listing_nodal_values(run.read("zirf.lst"), 4, NP);
    ASSERT_EQ(static_cast<int>(listed.size()), NP);
    // On the mesh the ring has moved, the penalty form holds P to about 1e-6.
    for (int n : fluid) EXPECT_NEAR(listed[n - 1], d.P, 1e-5 * d.P) << "listing, node " << n;
    for (int n = 1; n <= d.grid_nodes(); ++n)
      if (d.layer(n) > d.NRF) {
        EXPECT_EQ(listed[n - 1], 0.0) << "solid node " << n;
      }
    for (int step = 1; step <= kSteps; ++step) {
      const VtkPointData r = read_vtk(run.read("ZIRF000" + std::to_string(step) + ".vtk"));
      const std::vector<double>& p = r.pressure();
      ASSERT_EQ(static_cast<int>(p.size()), NP) << step;
      for (int n : fluid)
        EXPECT_NEAR(p[n - 1], d.P, 1e-5 * d.P) << "step " << step << ", node " << n;
    }
  }
}

// The radial displacement of the interface nodes at step 1 against Lame's:
// the largest relative shortfall over them.
double interface_shortfall(int ndim, int NRS, int NT) {
  RingDeck d = ring(ndim);
  d.NRS = NRS;
  d.NT = NT;
  d.periods = {{1, 1.0}};
  const ProgramRun run = run_program("fsi_ring_lame", d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const VtkPointData data = read_vtk(run.read("ZIRF0001.vtk"));
  const std::vector<double>& u = data["Displacements"];
  if (static_cast<int>(u.size()) < 3 * d.grid_nodes()) return 1e9;
  double worst = 0.0;
  for (int i = 0; i <= d.NT; ++i)
    for (int k = 0; k <= 1; ++k) {
      const int n = d.node(i, d.NRF, k);
      const std::array<double, 3> x = d.position(i, d.NRF, k);
      const double ur = (u[3 * (n - 1)] * x[0] + u[3 * (n - 1) + 1] * x[1]) / d.A;
      worst = std::max(worst, 1.0 - ur / d.lame(d.A));
    }
  return worst;
}

// Trilinear hexahedra at nu = 0.49 are stiff on coarse rings: the interface
// moves 14.1 % too little with 4 cells across the ring and 8 around the
// quarter, 4.0 % with 8 x 16, 1.0 % with 16 x 32, at second order; both row
// kinds give the one solid.
TEST(FsiRing, HexahedralInterfaceApproachesLameAtSecondOrderOnBothRowKinds) {
  double coarse[2], fine[2];
  for (int k = 0; k < 2; ++k) {
    coarse[k] = interface_shortfall(8 + k, 4, 8);
    fine[k] = interface_shortfall(8 + k, 8, 16);
  }
  RecordProperty("shortfall_4x8", std::to_string(coarse[0]));
  RecordProperty("shortfall_8x16", std::to_string(fine[0]));
  EXPECT_NEAR(coarse[0], 0.141, 0.001);
  EXPECT_NEAR(fine[0], 0.040, 0.001);
  EXPECT_GT(coarse[0] / fine[0], 3.4);
  // 1.0 % with 16 x 32; the cells across count most: 8 across with only 8
  // around is nearly the 8 x 16 figure.
  EXPECT_NEAR(interface_shortfall(8, 16, 32), 0.010, 0.001);
  EXPECT_NEAR(interface_shortfall(8, 8, 8), 0.042, 0.001);
  EXPECT_NEAR(coarse[1], coarse[0], 1e-4 * coarse[0]);
  EXPECT_NEAR(fine[1], fine[0], 1e-4 * fine[0]);
}

}  // namespace
