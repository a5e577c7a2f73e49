// Failure stops name their real cause on the console and in the listing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fluid_planar/planar_deck.h"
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

}  // namespace
