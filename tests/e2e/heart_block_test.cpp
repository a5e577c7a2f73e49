// The confined block of the hexahedral fluid-solid runs made of the heart
// material, through the whole program: the fluid at rest under the pressure P
// pushes the block up against its clamped top while its sides slide, so only
// the stretch across the block changes. Whether that direction is the fibre
// (curve E (lambda - 1)) or the normal (reading the sheet curve
// (E / 0.3)(lambda - 1) at its stretch reduced by 0.3), the block answers
// with E and no cross terms: the interface rises by 2.1E-5 P T / E from the
// fifth step on, exactly for any mesh, and every node of the block by its
// share of that.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluid_hex/hex_fsi_deck.h"
#include "heart_deck.h"
#include "solid/solid_system.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf;
using namespace zirf::hearttest;
using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

constexpr double kE = 10.0;

struct BlockCase {
  const char* name;
  std::array<double, 6> frame;  // fibre, normal
  int NDIM;
};

TEST(HeartBlock, ConfinedBlockRisesByTheCurveModulusAcrossIt) {
  const BlockCase cases[] = {{"fibres across, 8-node rows", {0, 0, 1, 1, 0, 0}, 8},
                             {"normals across, 8-node rows", {1, 0, 0, 0, 0, 1}, 8},
                             {"fibres across, 9-node rows", {0, 0, 1, 0, 1, 0}, 9},
                             {"normals across, 9-node rows", {0, 1, 0, 0, 0, 1}, 9}};
  for (int ci = 0; ci < 4; ++ci) {
    const BlockCase& c = cases[ci];
    SCOPED_TRACE(c.name);
    HexFsiDeck d;
    d.NDIM = c.NDIM;
    d.periods = {{6, 1.0}};
    use_heart_material(d, heart_material_cards(linear_wall_curves(kE)), 1, 80, 1.0e-9);
    const int NP = d.grid_nodes() + (c.NDIM == 9 ? d.N * d.N * d.NZ() : 0);
    d.frames.assign(NP, c.frame);
    const std::string deck = d.text();
    const ProgramRun run = run_program("heart_block_" + std::to_string(ci), deck);
    ASSERT_EQ(run.status, 0) << run.console();
    const std::string lst = run.read("zirf.lst");
    EXPECT_EQ(lst.find("\n             4      0 VTOT "), std::string::npos);
    const double rise = kInterfaceLoadFactor * d.P * d.T / kE;
    // The penalty form's wall forces carry the pressure only to about the
    // relative bulge of the fluid mesh; the mixed form's exactly.
    const double tolerance = c.NDIM == 8 ? 5e-3 : 1e-4;
    for (int step = 5; step <= 6; ++step) {
      SCOPED_TRACE(step);
      EXPECT_NE(lst.find(printf_text("\n%14d      0 VTOT ", step)), std::string::npos);
      const auto listed = solid_translations(lst, step);
      for (int i = 0; i <= d.N; ++i)
        for (int j = 0; j <= d.N; ++j)
          for (int k = d.NZF; k < d.NZ(); ++k) {
            const int n = d.node(i, j, k);
            const auto t = listed.find(n);
            ASSERT_NE(t, listed.end()) << n;
            const double want = rise * (1.0 - (d.z(k) - 1.0) / d.T);
            EXPECT_NEAR(t->second[2], want, tolerance * rise) << n;
            EXPECT_EQ(t->second[0], 0.0) << n;
            EXPECT_EQ(t->second[1], 0.0) << n;
          }
    }
  }
}

}  // namespace
