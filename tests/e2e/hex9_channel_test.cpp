// Plane Poiseuille flow on 9-node hexahedra (trilinear velocities, one
// constant pressure per element on its centre node) through the whole
// program, against the analytical solution.
#include <gtest/gtest.h>

#include <cmath>

#include "fluid_hex/hex_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

TEST(Hex9Channel, SteadyPressureDrivesPoiseuilleFlowOnEverySolverPath) {
  // Plates y = 0 and y = H at rest, pressure PIN on the faces x = 0 (a time
  // function constant in time), 0 at x = L; w = 0 everywhere. Exact:
  // u = G y (H - y) / (2 mu), G = PIN / L, p = PIN (1 - x / L). Trilinear
  // velocities are exact at the nodes of this flow and the element pressure
  // at the element centre; the balancing diffusion of the loop adds
  // 2.5E-5 h |v| (below 4E-6 of mu here) to the viscosity.
  const double L = 4.0, H = 1.0, W = 0.25, mu = 1.0, pin = 8.0;
  const double G = pin / L, umax = G * H * H / (8 * mu);
  struct Case {
    const char* name;
    int ispars;
  };
  for (const Case c : {Case{"skyline", 0}, Case{"sparse", 1}}) {
    SCOPED_TRACE(c.name);
    HexDeck d;
    d.heading = "plane Poiseuille flow, 9-node hexahedra";
    d.NDIM = 9;
    d.NX = 8, d.NY = 4, d.NZ = 1;
    d.LX = L, d.LY = H, d.LZ = W;
    d.IPENAL = 0;
    d.PENALT = 0.0;
    d.ISPARS = c.ispars;
    d.AMI = mu;
    d.codes = [&d](int, int j, int) {
      const int plate = (j == 0 || j == d.NY) ? 1 : 0;
      return std::array<int, 5>{plate, plate, 1, 1, 1};
    };
    d.pressure_on_x_face(false, pin);
    const ProgramRun run = run_program(std::string("hex9_channel_") + c.name, d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP() + d.NET());
    d.for_each_node([&](int, int j, int, int n) {
      const double y = d.y(j);
      EXPECT_NEAR(r.velocity()[3 * (n - 1)], G * y * (H - y) / (2 * mu), 4e-6 * umax) << n;
      EXPECT_NEAR(r.velocity()[3 * (n - 1) + 1], 0.0, 4e-6 * umax) << n;
    });
    for (int i = 0; i < d.NX; ++i)
      for (int j = 0; j < d.NY; ++j) {
        const int n = d.centre_node(d.element(i, j, 0));
        const double xc = 0.5 * (d.x(i) + d.x(i + 1));
        EXPECT_NEAR(r.pressure()[n - 1], pin * (1 - xc / L), 1e-5 * pin) << n;
      }
  }
}

}  // namespace
