// Heat transfer on tetrahedral meshes run through the whole program (analysis
// kind 2, heat only, velocities prescribed): steady conduction through a slab
// and one-dimensional advection-diffusion against the exact exponential.
#include <gtest/gtest.h>

#include <cmath>

#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

// A slab 0 <= x <= L with T(0) = 0 and T(L) = 1, insulated elsewhere, the
// fluid moving with u along x: rho c u T' = k T'', so
// T = (exp(Pe x / L) - 1) / (exp(Pe) - 1), Pe = rho c u L / k (T = x / L at rest).
double slab_error(int N, int nx, double u, const std::string& name) {
  const double L = 1.0, rho = 1.0, c = 2.0, k = 0.5;
  TetDeck d = box_deck(N, nx, 1, 1, L, 0.2, 0.2);
  d.heading = "slab between two temperatures";
  d.INDFL = 2;
  d.DENS = rho;
  d.CONDUC = k;
  d.SPECH = c;
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.node(n).x[0];
    if (u != 0.0) d.prescribed.push_back({n, 1, 1, u});
    if (x < 1e-12 || x > L - 1e-12) d.prescribe(n, 5, x > 0.5 * L ? 1.0 : 0.0);
  }
  const ProgramRun run = run_program("tet_heat_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  EXPECT_EQ(r.np, d.NP());
  if (r.np != d.NP()) return 1e9;
  const double Pe = rho * c * u * L / k;
  double e = 0.0;
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.node(n).x[0];
    const double T = Pe == 0.0 ? x / L : std::expm1(Pe * x / L) / std::expm1(Pe);
    e = std::max(e, std::abs(r.temperature()[n - 1] - T));
  }
  return e;
}

TEST(TetHeat, ConductionThroughASlabIsLinearAndExact) {
  for (const int N : {4, 10}) {
    SCOPED_TRACE(N);
    EXPECT_LT(slab_error(N, 3, 0.0, "conduction_" + std::to_string(N)), 2e-8);
  }
}

TEST(TetHeat, AdvectionDiffusionConvergesToTheExponential) {
  // Pe = 4: the cell Peclet number stays below 2 on both meshes.
  const double coarse = slab_error(4, 4, 0.5, "advection_coarse");
  const double fine = slab_error(4, 8, 0.5, "advection_fine");
  EXPECT_LT(coarse, 0.02);
  EXPECT_LT(fine, 0.5 * coarse);
}

}  // namespace
