// The columns of the gravity card in 3D models, through the program: the
// element loops take GX as the gravity along y and GY as the gravity along z,
// and nothing takes GZ. A closed box of fluid at rest shows where each column
// pulls; the listing says the mapping under the gravity echo, and a nonzero GZ
// gets one note on the console and in the listing. Planar models (GX along x,
// GY along y) get neither.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;
using zirf::hextest::HexDeck;

namespace {

const std::string kMapping =
    "\n           IN THIS 3D MODEL GX ACTS ALONG Y AND GY ALONG Z; GZ IS NOT USED\n\n"
    "           DYNAMIC VISCOSITY";
const std::string kNote = " *** NOTE: the gravity card of fluid material 1 gives GZ =";

TEST(GravityColumns, ThreeDimensionalLoopsTakeGxAlongYAndGyAlongZAndNothingTakesGz) {
  struct Case {
    std::array<double, 3> card;  // GX, GY, GZ
    int axis;                    // along which the pressure rises downwards; -1 none
  };
  const double g = 9.81, rho = 1.3;
  for (const Case c :
       {Case{{-g, 0.0, 0.0}, 1}, Case{{0.0, -g, 0.0}, 2}, Case{{0.0, 0.0, -g}, -1}}) {
    SCOPED_TRACE(c.axis);
    // A closed box 1 x 1.5 x 2 of 2 x 3 x 2 elements by the split-step
    // scheme, pressure 0 at its corner (1, 1.5, 2).
    HexDeck d;
    d.METOD = 2, d.IALE = 1, d.IPENAL = 0, d.PENALT = 0.0, d.NSTAC = 0, d.NPRINT = 3;
    d.periods = {{3, 0.01}};
    d.NX = 2, d.NY = 3, d.NZ = 2, d.LY = 1.5, d.LZ = 2.0, d.DENS = rho;
    d.gravity_card = c.card;
    d.codes = [&d](int i, int j, int k) {
      const int wall = i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ;
      const int p = i == d.NX && j == d.NY && k == d.NZ;
      return std::array<int, 5>{wall, wall, wall, p, 1};
    };
    const ProgramRun r = run_program("gravity_columns", d.text());
    ASSERT_EQ(r.status, 0) << r.console().substr(0, 3000);
    const std::string listing = r.read("zirf.lst");
    EXPECT_EQ(occurrences(listing, kMapping), 1) << listing.substr(0, 20000);
    EXPECT_EQ(occurrences(r.console(), kNote), c.axis < 0 ? 1 : 0) << r.console();
    EXPECT_EQ(occurrences(listing, kNote), c.axis < 0 ? 1 : 0);
    if (c.axis < 0) {
      EXPECT_NE(r.console().find(kNote + "-9.8100E+00, which no 3D element loop uses"),
                std::string::npos)
          << r.console();
    }

    const VtkPointData v = read_vtk(r.read("ZIRF0003.vtk"));
    ASSERT_EQ(v.np, d.NP());
    const std::array<double, 3> top{d.LX, d.LY, d.LZ};
    d.for_each_node([&](int i, int j, int k, int n) {
      const std::array<double, 3> x{d.x(i), d.y(j), d.z(k)};
      const double p = c.axis < 0 ? 0.0 : rho * g * (top[c.axis] - x[c.axis]);
      EXPECT_NEAR(v.pressure()[n - 1], p, 1.0e-5) << n;
      for (int comp = 0; comp < 3; ++comp)
        EXPECT_NEAR(v.velocity()[3 * (n - 1) + comp], 0.0, 1.0e-7) << n;
    });
  }
}

TEST(GravityColumns, PlanarModelsGetNeitherTheMappingLineNorTheNote) {
  // A planar tank by the split-step scheme, its top held at pressure 0.
  using zirf::planar_test::on_line;
  zirf::planar_test::PlanarDeck d;
  d.N = 4, d.NX = 2, d.NY = 2, d.GY = -9.81, d.GZ = -9.81;
  d.IALE = 1, d.METOD = 2, d.NSTAC = 0, d.periods = {{2, 0.05}};
  d.build();
  auto walls = [](double x, double y) { return on_line(x, 0) || on_line(x, 1) || on_line(y, 0); };
  d.fix(1, walls);
  d.fix(2, walls);
  d.fix(4, [](double, double y) { return on_line(y, 1); });
  d.fix(5, [](double, double) { return true; });
  const ProgramRun r = run_program("gravity_planar", d.text());
  ASSERT_EQ(r.status, 0) << r.console().substr(0, 3000);
  const std::string listing = r.read("zirf.lst");
  EXPECT_NE(listing.find("GRAVITY ACCELERATION IN Z DIRECTION ......... GZ = -0.98D+01"),
            std::string::npos);
  EXPECT_EQ(listing.find("GX ACTS ALONG Y"), std::string::npos);
  EXPECT_EQ(occurrences(r.console() + listing, "NOTE"), 0);
}

}  // namespace
