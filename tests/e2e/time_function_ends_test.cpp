// Prescribed values at the ends of their time functions, through the program:
// a channel whose inflow follows function 1, a ramp that ends at t = 1, and
// whose upper wall slides with function 2, which starts at t = 2. The steps
// reach t = 1 by ten steps of 0.1 (a sum that misses 1 by a rounding), then
// t = 2 and 3. Every prescribed node must show its own function's value, the
// value of the nearer end outside the table, and each function must warn
// once, on the console and in the listing, at its first time outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;

namespace {

const TimeFunctions kFunctions = {{{0.0, 0.0}, {1.0, 1.0}}, {{2.0, 3.0}, {4.0, 5.0}}};
const std::vector<std::pair<int, double>> kPeriods = {{10, 0.1}, {2, 1.0}};

// The functions as they are meant: linear between the points, the nearer
// end's value outside.
double f1(double t) { return std::clamp(t, 0.0, 1.0); }
double f2(double t) { return 3.0 + std::clamp(t - 2.0, 0.0, 2.0); }

// A prescribed x velocity: node, function and factor.
struct Inflow {
  int node, fn;
  double factor;
};

// Runs DECK and checks the x velocity of every prescribed node in the files
// of the steps that stand at the ends of the functions.
void expect_values_at_the_ends(const std::string& label, const std::string& deck, int NP,
                               const std::vector<Inflow>& prescribed) {
  const ProgramRun run = run_program(label, deck);
  ASSERT_EQ(run.status, 0) << run.console();
  struct Step {
    int number;
    double t;
  };
  // Step 1 lies before function 2, step 10 on the end of function 1 (the
  // sum of ten steps of 0.1), step 11 past it and on the start of function
  // 2, step 12 past function 1 and inside function 2.
  for (const Step& s : {Step{1, 0.1}, Step{10, 1.0}, Step{11, 2.0}, Step{12, 3.0}}) {
    SCOPED_TRACE("step " + std::to_string(s.number));
    const VtkPointData v = read_vtk(run.read(printf_text("ZIRF%04d.vtk", s.number)));
    ASSERT_EQ(v.np, NP);
    for (const Inflow& p : prescribed)
      EXPECT_NEAR(v.velocity()[3 * (p.node - 1)], p.factor * (p.fn == 1 ? f1(s.t) : f2(s.t)),
                  1.0e-12 * std::fabs(p.factor) * 5.0)
          << "node " << p.node << ", function " << p.fn;
  }
  for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
    EXPECT_EQ(occurrences(text, "WRONG DATA INPUT FOR TIME FUNCTION"), 2) << text;
    EXPECT_EQ(occurrences(text, "TIME STEP OVER SIZE OF TIME FUNCTION"), 2);
    // Function 2 at step 1 (before its first point), function 1 at step 11.
    const size_t second = text.find(
        " TIME FUNCTION    2: NO INTERVAL OF ITS POINTS ( 2.0000E+00 TO  4.0000E+00) HOLDS TIME  "
        "1.0000E-01; IT TAKES THE VALUE  3.0000E+00 OF ITS NEAREST END THERE");
    const size_t first = text.find(
        " TIME FUNCTION    1: NO INTERVAL OF ITS POINTS ( 0.0000E+00 TO  1.0000E+00) HOLDS TIME  "
        "2.0000E+00; IT TAKES THE VALUE  1.0000E+00 OF ITS NEAREST END THERE");
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_LT(second, first);
  }
}

// A planar channel of 9-node elements on [0, 2] x [0, 1]: inflow profile
// 4 y (1 - y) times function 1 at x = 0, the wall y = 1 sliding at 0.5 times
// function 2, the wall y = 0 at rest, the outlet open.
TEST(TimeFunctionEnds, PlanarChannelSteadyAndInTime) {
  using zirf::planar_test::on_line;
  using zirf::planar_test::PlanarDeck;
  for (const int NSTAC : {1, 0}) {
    SCOPED_TRACE(NSTAC == 1 ? "steady" : "in time");
    PlanarDeck d;
    d.heading = "TIME FUNCTION ENDS, PLANAR";
    d.N = 9, d.NX = 2, d.NY = 2, d.LX = 2.0, d.LY = 1.0, d.AMI = 1.0;
    d.NSTAC = NSTAC;
    d.periods = kPeriods;
    d.functions = kFunctions;
    d.build();
    d.fix(1, [](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, 1); });
    d.fix(2, [](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, 1); });
    std::vector<Inflow> prescribed;
    for (int n = 1; n <= d.NP(); ++n) {
      const double x = d.x(n), y = d.y(n);
      if (on_line(y, 1)) prescribed.push_back({n, 2, 0.5});
      else if (on_line(x, 0) && !on_line(y, 0)) prescribed.push_back({n, 1, 4.0 * y * (1.0 - y)});
    }
    for (const Inflow& p : prescribed) d.prescribed.push_back({p.node, 1, p.fn, p.factor});
    expect_values_at_the_ends("time_function_ends_planar", d.text(), d.NP(), prescribed);
  }
}

// The same channel on 8-node hexahedra, one element across z with the z
// velocity held, in the penalty form, by the skyline and the sparse solver.
TEST(TimeFunctionEnds, HexahedralChannelByBothSolvers) {
  using zirf::hextest::HexDeck;
  for (const int ISPARS : {0, 1}) {
    SCOPED_TRACE(ISPARS == 1 ? "sparse solver" : "skyline solver");
    HexDeck d;
    d.heading = "time function ends, hexahedra";
    d.NX = 2, d.NY = 2, d.NZ = 1;
    d.LX = 2.0, d.LY = 1.0, d.LZ = 0.5;
    d.AMI = 1.0;
    d.ISPARS = ISPARS;
    d.periods = kPeriods;
    d.functions = kFunctions;
    d.codes = [&d](int i, int j, int) {
      const int held = (i == 0 || j == 0 || j == d.NY) ? 1 : 0;
      return std::array<int, 5>{held, held, 1, 0, 0};
    };
    std::vector<Inflow> prescribed;
    d.for_each_node([&](int i, int j, int, int n) {
      const double y = d.y(j);
      if (j == d.NY) prescribed.push_back({n, 2, 0.5});
      else if (i == 0 && j > 0) prescribed.push_back({n, 1, 4.0 * y * (1.0 - y)});
    });
    for (const Inflow& p : prescribed) d.prescribed.push_back({p.node, 1, p.fn, p.factor});
    expect_values_at_the_ends("time_function_ends_hex", d.text(), d.NP(), prescribed);
  }
}

}  // namespace
