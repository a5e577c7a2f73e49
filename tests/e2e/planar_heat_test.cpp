// Planar and axisymmetric heat conduction through the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

class PlanarHeat : public PlanarRunTest {
 protected:
  // Runs a heat-only deck and returns the temperatures of its step file.
  std::vector<double> temperatures(const PlanarDeck& d) {
    const ProgramRun r = run(d);
    std::vector<double> T = read_vtk(r.read("ZIRF0001.vtk")).temperature();
    EXPECT_EQ(T.size(), static_cast<size_t>(d.NP()));
    return T;
  }
};

// A slab held at T = 0 on x = 0 and heated through the edge x = 2 by the flux
// q of a time function on the boundary-edge cards: T = q x / k.
TEST_F(PlanarHeat, SlabWithPrescribedEdgeFlux) {
  const double q = 3.0, k = 1.5;
  PlanarDeck d;
  d.heading = "SLAB WITH EDGE FLUX";
  d.INDFL = 2, d.N = 4, d.NX = 4, d.NY = 1, d.LX = 2.0, d.LY = 0.5, d.CONDUC = k, d.SPECH = 1.0;
  d.build();
  d.fix(5, [](double x, double) { return on_line(x, 0); });
  d.functions.push_back({{0.0, q}, {100.0, q}});
  const int last = d.NX;  // the element at x = 2: its side 1-4 is r = +1
  d.edges.push_back({last, d.elements[last - 1][0], d.elements[last - 1][3], 2});
  const std::vector<double> T = temperatures(d);
  if (T.size() != static_cast<size_t>(d.NP())) return;
  for (int n = 1; n <= d.NP(); ++n) EXPECT_NEAR(T[n - 1], q * d.x(n) / k, 1.0E-6) << "node " << n;
}

// A slab 0 < x < 1 held at T = 0 and T = 1 on its ends, its left half of
// fluid material 2 (k = 0.25) and its right half of material 1 (k = 1), as
// the elements' material words say: the same flux q = 0.4 crosses both, so
// T = x / 0.625 on the left and 0.8 + 0.4 (x - 0.5) on the right. A 9-node
// row gives its material after its nodes on the second card; such rows took
// material 1 whatever the card said (T(0.5) = 0.5).
TEST_F(PlanarHeat, SlabOfTwoMaterialsTakesEachElementsOwn) {
  for (const int N : {4, 9}) {
    SCOPED_TRACE(std::to_string(N) + "-node rows");
    PlanarDeck d;
    d.heading = "SLAB OF TWO MATERIALS";
    d.INDFL = 2, d.N = N, d.NX = 8, d.NY = 2, d.LX = 1.0, d.LY = 0.25;
    d.CONDUC = 1.0, d.SPECH = 1.0;
    d.more_materials = {{1.0, 0.25, 1.0, 0.0}};
    d.build();
    for (int ey = 0; ey < d.NY; ++ey)
      for (int ex = 0; ex < d.NX; ++ex) d.material.push_back(ex < d.NX / 2 ? 2 : 1);
    d.fix(
        5, [](double x, double) { return on_line(x, 0) || on_line(x, 1); },
        [](double x, double) { return x; });
    const std::vector<double> T = temperatures(d);
    if (T.size() != static_cast<size_t>(d.NP())) return;
    for (int n = 1; n <= d.NP(); ++n) {
      const double x = d.x(n), exact = x < 0.5 ? 1.6 * x : 0.8 + 0.4 * (x - 0.5);
      EXPECT_NEAR(T[n - 1], exact, 1.0E-6) << "node " << n;
    }

    // A material the deck does not have is refused at the card that gives it.
    d.material[3] = 3;
    const std::string text = d.text();
    const ProgramRun r = run_program("planar_material_refused", text);
    EXPECT_EQ(r.status, 2) << r.console();
    const std::string what =
        "domain word (fluid material) = 3 a fluid element's material must lie in 1..NMATT = 2";
    EXPECT_NE(r.console().find(what), std::string::npos) << r.console();
    const std::string card = N == 9 ? "second connectivity card 4 of 16" : "connectivity card 4";
    EXPECT_NE(r.console().find(card), std::string::npos) << r.console();
    EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
  }
}

// A side card whose time function the deck lacks carried no flux (the step
// file equal byte for byte to that of IND1 0): it is refused at its card,
// under IALE 0 and 1 (the coupled loop, which reads IND1 as the function),
// beside the twin whose side takes function 2 of the deck's three.
TEST_F(PlanarHeat, SideCardNamingNoFunctionIsRefused) {
  const double q = 3.0, k = 1.5;
  for (const int IALE : {0, 1}) {
    PlanarDeck d;
    d.heading = "SLAB WITH EDGE FLUX";
    d.INDFL = 2, d.N = 4, d.NX = 4, d.NY = 1, d.LX = 2.0, d.LY = 0.5, d.CONDUC = k;
    d.SPECH = 1.0, d.IALE = IALE;
    d.build();
    d.fix(5, [](double x, double) { return on_line(x, 0); });
    d.functions.push_back({{0.0, q}, {100.0, q}});
    d.functions.push_back({{0.0, 2 * q}, {100.0, 2 * q}});
    const int last = d.NX;
    d.edges.push_back({last, d.elements[last - 1][0], d.elements[last - 1][3], 2});
    const std::vector<double> T = temperatures(d);
    ASSERT_EQ(T.size(), static_cast<size_t>(d.NP()));
    for (int n = 1; n <= d.NP(); ++n) EXPECT_NEAR(T[n - 1], q * d.x(n) / k, 1.0E-6) << n;
    for (const int fn : {4, 56, 99999, -1}) {
      SCOPED_TRACE("IALE " + std::to_string(IALE) + ", IND1 " + std::to_string(fn));
      PlanarDeck bad = d;
      bad.edges[0][3] = fn;
      const std::string text = bad.text();
      const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
      const ProgramRun r = run_program("planar_side_refused", text);
      EXPECT_EQ(r.status, 2) << r.console();
      const std::string what =
          "in file zirf.dat, line " + std::to_string(line) +
          ": time function IND1 of the heat flux through the side = " + std::to_string(fn) +
          " names no function of the deck: the deck has the time functions 1..3";
      EXPECT_NE(r.console().find(what), std::string::npos) << r.console();
      EXPECT_NE(r.read("zirf.lst").find(what), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
    }
  }
}

// Radial conduction between two cylinders r = 1 (T = 1) and r = 2 (T = 0):
// T = 1 - ln r / ln 2, within the error of four 9-node elements.
TEST_F(PlanarHeat, RadialConductionBetweenTwoCylinders) {
  PlanarDeck d;
  d.heading = "RADIAL CONDUCTION";
  d.INDFL = 2, d.INDAX = 1, d.N = 9, d.NX = 4, d.NY = 1;
  d.X0 = 1.0, d.LX = 1.0, d.LY = 0.5, d.CONDUC = 2.0, d.SPECH = 1.0;
  d.build();
  d.fix(
      5, [](double r, double) { return on_line(r, 1.0) || on_line(r, 2.0); },
      [](double r, double) { return on_line(r, 1.0) ? 1.0 : 0.0; });
  const std::vector<double> T = temperatures(d);
  if (T.size() != static_cast<size_t>(d.NP())) return;
  for (int n = 1; n <= d.NP(); ++n)
    EXPECT_NEAR(T[n - 1], 1.0 - std::log(d.x(n)) / std::log(2.0), 1.0E-4) << "node " << n;
}

// The annulus 1 < r < 2 held at T = 0 on r = 1 and heated through r = 2 by
// the flux q: T = (q b / k) ln(r / a), so that the heat through every
// cylinder, 2 pi r k dT/dr, is the 2 pi b q entering at b = 2.
TEST_F(PlanarHeat, AxisymmetricEdgeFluxEntersOnce) {
  const double q = 3.0, k = 1.5, a = 1.0, b = 2.0;
  PlanarDeck d;
  d.heading = "ANNULUS WITH EDGE FLUX";
  d.INDFL = 2, d.INDAX = 1, d.N = 9, d.NX = 8, d.NY = 1;
  d.X0 = a, d.LX = b - a, d.LY = 0.5, d.CONDUC = k, d.SPECH = 1.0;
  d.build();
  d.fix(5, [a](double r, double) { return on_line(r, a); });
  d.functions.push_back({{0.0, q}, {100.0, q}});
  const int last = d.NX;  // the element at r = b: its side 1-4 is r = +1
  d.edges.push_back({last, d.elements[last - 1][0], d.elements[last - 1][3], 2});
  const std::vector<double> T = temperatures(d);
  if (T.size() != static_cast<size_t>(d.NP())) return;
  for (int n = 1; n <= d.NP(); ++n)
    EXPECT_NEAR(T[n - 1], q * b / k * std::log(d.x(n) / a), 1.0E-4) << "node " << n;
}

}  // namespace
