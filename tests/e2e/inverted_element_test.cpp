// An element that the mesh motion turns inside out stops the run at that
// step with a failure status: a channel of 9-node elements whose mesh scales
// in y by f(t) = 1 + a sin(2 pi (t - T/4) / T) (motion code 1, mode 2). With
// the amplitude parameter V = -1.125, a = (c - 1)/(c + 1) for c = cbrt(1 + V)
// is -3, and f falls through 0 in the first period: the mesh is mirrored.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/run_program.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;

namespace {

PlanarDeck scaled_channel(double V, double T, double DT, int steps, int IALE) {
  PlanarDeck d;
  d.heading = "CHANNEL ON A SCALED MESH";
  d.N = 9, d.NX = 3, d.NY = 2, d.LX = 3.0, d.LY = 1.0, d.AMI = 1.0, d.DENS = 1.0;
  d.NSTAC = 0, d.IALE = IALE, d.MOTCODE = 1;
  d.motion_cards = real10(T) + real10(V) + std::string(50, ' ') + int_field(2, 5) + "\n    0\n";
  d.periods = {{steps, DT}};
  d.build();
  d.fix(1, [](double, double) { return true; });
  d.fix(2, [](double, double) { return true; });
  return d;
}

TEST(InvertedElement, MeshTurnedInsideOutStopsTheRunAtThatStep) {
  const double T = 1.0, DT = 0.05;
  const int steps = 10;
  for (const int IALE : {1, 2}) {
    SCOPED_TRACE("IALE " + std::to_string(IALE));
    // The same channel swinging by a third of its height runs to its end.
    const ProgramRun whole =
        run_program("scaled_channel", scaled_channel(0.331, T, DT, steps, IALE).text());
    EXPECT_EQ(whole.status, 0) << whole.console();
    EXPECT_EQ(whole.console().find("INSIDE OUT"), std::string::npos);

    const double V = -1.125, c = std::cbrt(1.0 + V), a = (c - 1.0) / (c + 1.0);
    ASSERT_DOUBLE_EQ(a, -3.0);
    int first = 0;
    for (int k = 1; k <= steps && first == 0; ++k)
      if (1.0 + a * std::sin(2 * std::numbers::pi * (k * DT - T / 4) / T) <= 0.0) first = k;
    ASSERT_EQ(first, 7);
    const PlanarDeck d = scaled_channel(V, T, DT, steps, IALE);
    const ProgramRun r = run_program("scaled_channel", d.text());
    EXPECT_EQ(r.status, 1) << r.console();
    const std::string con = r.console();
    // The shape routine's own lines stay; the stop names the element, its
    // nodes, its card and the step.
    EXPECT_NE(con.find("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER"), std::string::npos);
    const std::string stop =
        " THE MOVING MESH HAS TURNED ELEMENT        1 INSIDE OUT AT STEP      " +
        std::to_string(first) + " (ITERATION   0)";
    EXPECT_NE(con.find(stop), std::string::npos) << con;
    std::string nodes;
    for (int n : d.elements[0]) nodes += " " + std::to_string(n);
    EXPECT_NE(con.find(" ITS NODES:" + nodes + "\n"), std::string::npos) << con;
    EXPECT_NE(con.find(" ELEMENT 1 IS GIVEN IN FILE zirf.dat, LINE"), std::string::npos);
    EXPECT_NE(r.read("zirf.lst").find(stop), std::string::npos);
    // Step 6 ran, on the mesh squeezed to f = 0.073 of its height.
    EXPECT_NE(con.find(" STEP=            6\n"), std::string::npos);
    EXPECT_EQ(con.find("END OF CALCULATION"), std::string::npos);
  }
}

}  // namespace
