// Failure stops name their real cause on the console and in the listing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// A channel whose convection overflows (density 1e300, inflow 1e10): the
// first solution is not a number, long before MAXIT iterations.
TEST(StopMessages, DivergedIterationIsNamedAsSuch) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 1, d.LX = 2.0, d.LY = 1.0;
  d.DENS = 1.0E300, d.MAXIT = 20;
  d.build();
  auto fixed = [&](double x, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(x, 0); };
  d.fix(1, fixed, [](double, double y) { return 1.0E10 * y * (1.0 - y) + 1.0; });
  d.fix(2, fixed);
  ProgramRun r = run_program("diverged", d.text());
  EXPECT_EQ(r.status, 1) << r.console();
  const std::string why =
      " THE ITERATION DIVERGED (THE NORM OF THE SOLUTION IS NOT A NUMBER) AT ITERATION     0 OF "
      "STEP      1\n";
  EXPECT_EQ(occurrences(r.console(), why), 1) << r.console();
  EXPECT_EQ(occurrences(r.read("zirf.lst"), why), 1);
  EXPECT_EQ(occurrences(r.console() + r.read("zirf.lst"), "ITERATIONS WITHOUT MAKING CONVERGENCE"),
            0);
}

// Too few iterations allowed: the limit is the cause, on both.
TEST(StopMessages, IterationLimitIsOnTheConsoleToo) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 1, d.LX = 2.0, d.LY = 1.0;
  d.DENS = 100.0, d.MAXIT = 1, d.EPSTR = 1.0E-14;
  d.build();
  auto fixed = [&](double x, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(x, 0); };
  d.fix(1, fixed, [](double, double y) { return 4.0 * y * (1.0 - y) + 0.5; });
  d.fix(2, fixed);
  ProgramRun r = run_program("iteration_limit", d.text());
  EXPECT_EQ(r.status, 1) << r.console();
  const std::string line = "IT IS ACHIEVED MAXIMUM     1 ITERATIONS WITHOUT MAKING CONVERGENCE !!";
  EXPECT_EQ(occurrences(r.console(), line), 1) << r.console();
  EXPECT_EQ(occurrences(r.read("zirf.lst"), line), 1);
}

// Node-by-node numbering (MBAND 0) of 9-node rows puts the first free
// pressure before every velocity it couples to, so the skyline solver meets
// its zero pivot and the iterations fail. The stop names that equation's node
// and DOF kind (also when the node before it has every kind held: its words
// past the numbered kinds keep their input codes, and a code 1 there is no
// equation 1), and the advice names what a planar model can change: not the
// sparse solver, which its loops do not feed, nor centre or bubble nodes.
TEST(StopMessages, ZeroPivotAdviceNamesOnlyWhatAPlanarModelCanUse) {
  struct Case {
    bool hold_first_pressure;
    const char* equation;  // the first zero pivot with terms, as the message writes it
    const char* node;      // its node
  };
  for (const Case c :
       {Case{false, "        1", "        1"}, Case{true, "        1", "        3"}}) {
    SCOPED_TRACE(c.hold_first_pressure ? "pressure of node 1 held" : "every pressure free");
    PlanarDeck d;
    d.N = 9, d.NX = 4, d.NY = 2, d.LX = 2.0, d.LY = 1.0, d.MBAND = 0;
    d.build();
    auto fixed = [&](double x, double y) {
      return on_line(y, 0) || on_line(y, 1) || on_line(x, 0);
    };
    d.fix(1, fixed, [](double, double y) { return 4.0 * y * (1.0 - y); });
    d.fix(2, fixed);
    if (c.hold_first_pressure)
      d.fix(4, [](double x, double y) { return on_line(x, 0) && on_line(y, 0); });
    ProgramRun r = run_program("zero_pivot_planar", d.text());
    EXPECT_EQ(r.status, 1) << r.console();
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_EQ(occurrences(text, std::string(" THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION ") +
                                      c.equation + ", DOF KIND  4 OF NODE " + c.node + "\n"),
                1)
          << text;
      EXPECT_EQ(occurrences(text,
                            " THE SKYLINE SOLVERS DO NOT PIVOT: NUMBER EVERY PRESSURE "
                            "EQUATION AFTER THE VELOCITY EQUATIONS IT COUPLES TO (MBAND 1)\n"),
                1)
          << text;
      EXPECT_EQ(text.find("ISPARS"), std::string::npos);
      EXPECT_EQ(text.find("REYNOLDS"), std::string::npos);  // a slow flow
    }
  }
}

// Poiseuille flow at Re 200 (mean velocity 1, height 1) on 9-node elements
// 0.5 long: started from rest in one step, the iterations run away on the
// convection of the coarse elements and stop at MAXIT; the stop names the
// largest element Reynolds number, its element and card, and what to change.
// The same deck with the inflow raised over four steps converges to the
// exact flow.
TEST(StopMessages, UnresolvedConvectionIsNamedAtTheIterationLimit) {
  auto deck = [](bool raised) {
    PlanarDeck d;
    d.N = 9, d.NX = 20, d.NY = 4, d.LX = 10.0, d.LY = 1.0;
    d.AMI = 1.0 / 200.0;
    if (raised) {
      d.functions = {{{0.0, 0.0}, {4.0, 1.0}}};
      d.periods = {{4, 1.0}};
    }
    d.build();
    auto held = [](double x, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(x, 0); };
    d.fix(1, held, [](double, double y) { return 6.0 * y * (1.0 - y); });
    d.fix(2, held);
    return d;
  };
  const PlanarDeck d = deck(false);
  const ProgramRun r = run_program("unresolved_convection", d.text());
  EXPECT_EQ(r.status, 1) << r.console();
  const std::string head =
      " AT THE LAST ITERATION THE LARGEST ELEMENT REYNOLDS NUMBER (DENSITY * "
      "SPEED * LENGTH ALONG THE FLOW / VISCOSITY) IS";
  for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
    const size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_GT(at, text.find("IT IS ACHIEVED MAXIMUM    10 ITERATIONS"));
    EXPECT_GT(result_value(text.substr(at + head.size(), 10)), 100.0);
    const size_t in = text.find("IN ELEMENT", at);
    ASSERT_NE(in, std::string::npos);
    const int element = std::stoi(text.substr(in + 10, 9));
    ASSERT_GE(element, 1);
    ASSERT_LE(element, d.NX * d.NY);
    // The element's card: the line of six ten-column fields that starts with its number.
    std::istringstream deck_lines(d.text());
    int line = 0, card = 0;
    for (std::string l; card == 0 && std::getline(deck_lines, l);) {
      ++line;
      if (l.size() == 60 && l.rfind(int_field(element, 10), 0) == 0) card = line;
    }
    EXPECT_NE(text.find(" ELEMENT " + std::to_string(element) +
                        " IS GIVEN IN FILE zirf.dat, LINE " + std::to_string(card) + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(" ABOVE 100 AN ELEMENT'S CONVECTION OUTWEIGHS ITS VISCOSITY SO FAR THAT THE "
                  "ITERATIONS MAY NOT CONVERGE: REFINE THE MESH THERE ALONG THE FLOW, OR RAISE "
                  "THE LOAD (THE PRESCRIBED VELOCITIES OR PRESSURES) OVER MORE STEPS"),
        std::string::npos);
  }

  const PlanarDeck raised = deck(true);
  const ProgramRun twin = run_program("raised_inflow", raised.text());
  ASSERT_EQ(twin.status, 0) << twin.console();
  const VtkPointData v = read_vtk(twin.read("ZIRF0004.vtk"));
  ASSERT_EQ(v.np, raised.NP());
  for (int n = 1; n <= raised.NP(); ++n) {
    const double y = raised.y(n);
    EXPECT_NEAR(v.velocity()[3 * (n - 1)], 6.0 * y * (1.0 - y), 1.0e-6) << n;
    EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], 0.0, 1.0e-6) << n;
  }
  EXPECT_EQ(twin.console().find("REYNOLDS"), std::string::npos);
}

const std::string kFreeLevel =
    " NO PRESSURE IS HELD AND THE VELOCITY ACROSS EVERY BOUNDARY IS GIVEN: THE PRESSURE LEVEL IS "
    "FREE, WHICH LEAVES THE SYSTEM SINGULAR; HOLD THE PRESSURE OF ONE NODE, AND GIVE VELOCITIES "
    "THAT CARRY AS MUCH FLUID OUT AS IN\n";
const std::string kOnlyPressures =
    " ONLY THE PRESSURES (DOF KIND 4) DID NOT CONVERGE: THEIR LEVEL IS FREE IF NO VELOCITY CAN "
    "LEAVE THE FLUID; HOLD THE PRESSURE OF ONE NODE\n";

// Which of the two lines on a free pressure level a stopped run gives, on the
// console and in the listing alike, and that it comes after the iteration
// limit and before the element Reynolds number.
void expect_level_line(const ProgramRun& r, const std::string& expected) {
  for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
    for (const std::string* line : {&kFreeLevel, &kOnlyPressures})
      EXPECT_EQ(occurrences(text, *line), *line == expected ? 1 : 0) << text;
    if (expected.empty()) continue;
    const size_t at = text.find(expected);
    EXPECT_GT(at, text.find("ITERATIONS WITHOUT MAKING CONVERGENCE"));
    EXPECT_LT(at, text.find(" AT THE LAST ITERATION THE LARGEST ELEMENT REYNOLDS"));
  }
}

// A channel 10 long and 1 high on 20 x 4 nine-node rows (mu 0.1), the
// parabola u = 4 y (1 - y) given at the inlet and, in most cases, at the
// outlet too, where a deck written to six digits gives it 1e-6 too large.
// With nothing that holds the pressure level the system is singular: with
// the flows in and out equal the velocities settle and the pressures drift;
// 1e-6 apart, no flow fits and the velocities fail too. Either way the stop
// names the free level; held once, the exact flow comes out. The line must
// not come where a pressure is held, the outlet is open or the top wall lets
// fluid out (v free there), even when those runs stop at their iteration
// limit (MAXIT 1, EPSTR 1e-14); a top wall that slides along x (only v held)
// holds nothing.
TEST(StopMessages, FreePressureLevelIsNamedBeforeTheConvection) {
  enum Outlet { OPEN, GIVEN, LARGER };
  enum Top { WALL, SLIDES, LEAKS };
  struct Case {
    const char* name;
    Outlet outlet;
    Top top;
    bool hold;
    int MAXIT;
    int status;
    const std::string& line;  // empty: neither line
  };
  const std::string none;
  const Case cases[] = {
      {"outlet 1e-6 larger, nothing held", LARGER, WALL, false, 10, 1, kFreeLevel},
      {"outlet 1e-6 larger, top wall sliding", LARGER, SLIDES, false, 10, 1, kFreeLevel},
      {"outlet given, nothing held", GIVEN, WALL, false, 10, 1, kOnlyPressures},
      {"outlet given, one pressure held", GIVEN, WALL, true, 10, 0, none},
      {"outlet 1e-6 larger, one pressure held, MAXIT 1", LARGER, WALL, true, 1, 1, none},
      {"outlet open, nothing held, MAXIT 1", OPEN, WALL, false, 1, 1, none},
      {"outlet 1e-6 larger, top wall open, MAXIT 1", LARGER, LEAKS, false, 1, 1, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d;
    d.N = 9, d.NX = 20, d.NY = 4, d.LX = 10.0, d.LY = 1.0, d.MAXIT = c.MAXIT;
    if (c.MAXIT == 1) d.EPSTR = 1.0e-14;
    d.build();
    auto parabola = [](double, double y) { return 4.0 * y * (1.0 - y); };
    auto end = [&](double x, double) {
      return on_line(x, 0) || (c.outlet != OPEN && on_line(x, 10));
    };
    auto u_held = [&](double x, double y) {
      return end(x, y) || on_line(y, 0) || (on_line(y, 1) && c.top != SLIDES);
    };
    auto v_held = [&](double x, double y) {
      return end(x, y) || on_line(y, 0) || (on_line(y, 1) && c.top != LEAKS);
    };
    d.fix(1, u_held, [&](double x, double y) {
      return parabola(x, y) * (c.outlet == LARGER && on_line(x, 10) ? 1.000001 : 1.0);
    });
    d.fix(2, v_held);
    if (c.hold) d.fix(4, [](double x, double y) { return on_line(x, 10) && on_line(y, 0); });
    const ProgramRun r = run_program("free_level", d.text());
    EXPECT_EQ(r.status, c.status) << r.console();
    expect_level_line(r, c.line);
    if (c.status != 0) continue;
    const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.np, d.NP());
    for (int n = 1; n <= d.NP(); ++n) {
      EXPECT_NEAR(v.velocity()[3 * (n - 1)], parabola(0, d.y(n)), 1e-7) << n;
      EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], 0.0, 1e-7) << n;
    }
  }
}

// The tetrahedra of the mixed form (5 functions) stop through the same
// lines: a channel 2 long, 1 high and 0.25 deep (w held everywhere),
// u = 4 y (1 - y) given at x = 0 and 0.1 % larger at x = 2, with the skyline
// and the sparse solver. The outlet left open, the same runs stopped at
// MAXIT 1 name nothing. (9-node hexahedra run such a deck to its end: their
// loop's centre pressures leave no stop to name it at.)
TEST(StopMessages, FreePressureLevelIsNamedOnTetrahedra) {
  const double L = 2.0;
  for (const int ispars : {0, 1})
    for (const bool open : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << (open ? "outlet open" : "outlet given") << ", ISPARS " << ispars);
      zirf::tettest::TetDeck d = zirf::tettest::box_deck(5, 4, 2, 1, L, 1.0, 0.25);
      d.ISPARS = ispars, d.AMI = 0.1;
      if (open) d.MAXIT = 1, d.EPSTR = 1e-14;
      for (int n = 1; n <= d.NP(); ++n) {
        const auto& x = d.node(n).x;
        d.node(n).codes[2] = 1, d.node(n).codes[4] = 1;
        const bool outlet = std::fabs(x[0] - L) < 1e-12;
        const bool end = std::fabs(x[0]) < 1e-12 || (outlet && !open);
        if (!(end || x[1] < 1e-12 || x[1] > 1.0 - 1e-12)) continue;
        d.prescribe(n, 1, end ? 4.0 * x[1] * (1.0 - x[1]) * (outlet ? 1.001 : 1.0) : 0.0);
        d.prescribe(n, 2, 0.0);
      }
      const ProgramRun r = run_program("free_level_tet", d.text());
      EXPECT_EQ(r.status, 1) << r.console();
      expect_level_line(r, open ? std::string() : kFreeLevel);
    }
}

}  // namespace
