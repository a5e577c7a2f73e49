// Fluid-solid runs on hexahedra through the whole program: a fluid at rest
// under the pressure P compresses an elastic block that closes its box, which
// rises as a confined layer (exact for trilinear hexahedra), on 8-node rows
// (penalty form, wall forces of the element residuals) and on 9-node rows
// (mixed form, wall forces of the element pressure on the wall faces).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "fluid_hex/hex_fsi_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

// On the skyline path (ISPARS 0) the block's system is solved in the place of
// the fluid's, which every step assembles anew.
TEST(HexFsi, FluidPressureCompressesAConfinedBlockOnEveryRowKindAndSolverPath) {
  for (const auto& [ndim, ispars] : {std::pair{8, 1}, std::pair{9, 1}, std::pair{8, 0}}) {
    SCOPED_TRACE(testing::Message() << "NDIM " << ndim << ", ISPARS " << ispars);
    HexFsiDeck d;
    d.NDIM = ndim;
    d.ISPARS = ispars;
    d.periods = {{3, 1.0}};
    const ProgramRun run = run_program("hex_fsi_" + std::to_string(ndim), d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const double rise = d.interface_rise();
    EXPECT_EQ(occurrences(run.read("zirf.lst"), "total force Fz= "), 3);
    EXPECT_EQ(occurrences(run.read("zirf.lst"), "total SHEAR force Fz= "), 3);
    for (int step = 1; step <= 3; ++step) {
      SCOPED_TRACE(step);
      // From step 2 on the fluid mesh has followed the block: the open face
      // bulges by a fraction of the rise. The mixed form keeps the fluid at
      // rest and its pressure at P exactly; the penalty form holds a slight
      // inflow (div v = -P / PENALT), whose discrete pressure on the bulged
      // elements is P only to about the relative bulge.
      const double tolerance = (ndim == 8 && step > 1) ? 5e-3 : 1e-4;
      const VtkPointData r = read_vtk(run.read("ZIRF000" + std::to_string(step) + ".vtk"));
      const std::vector<double>& u = r["Displacements"];
      ASSERT_EQ(u.size(), 3u * (d.grid_nodes() + (ndim == 9 ? d.N * d.N * d.NZ() : 0)));
      // The block: z displacement falling linearly from the interface to
      // the clamped top, nothing across.
      for (int i = 0; i <= d.N; ++i)
        for (int j = 0; j <= d.N; ++j)
          for (int k = d.NZF; k <= d.NZ(); ++k) {
            const int n = d.node(i, j, k);
            const double want = rise * (1.0 - (d.z(k) - 1.0) / d.T);
            EXPECT_NEAR(u[3 * (n - 1) + 2], want, tolerance * rise) << n;
            EXPECT_EQ(u[3 * (n - 1)], 0.0) << n;
            EXPECT_EQ(u[3 * (n - 1) + 1], 0.0) << n;
          }
    }
  }
}

}  // namespace
