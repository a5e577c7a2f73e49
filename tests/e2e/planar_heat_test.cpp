// Planar and axisymmetric heat conduction through the whole program.
#include <gtest/gtest.h>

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
