// Failure stops name their real cause on the console and in the listing.
#include <gtest/gtest.h>

#include "fluid_planar/planar_deck.h"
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

// Node-by-node numbering (MBAND 0) puts the pressure of node 1 before every
// velocity it couples to, so the skyline solver meets its zero pivot and the
// iterations fail. The advice names what a planar model can change: not the
// sparse solver, which its loops do not feed, nor centre or bubble nodes.
TEST(StopMessages, ZeroPivotAdviceNamesOnlyWhatAPlanarModelCanUse) {
  for (const int N : {9, 4}) {
    SCOPED_TRACE(std::to_string(N) + "-node elements");
    PlanarDeck d;
    d.N = N, d.NX = 4, d.NY = 2, d.LX = 2.0, d.LY = 1.0, d.MBAND = 0;
    d.build();
    auto fixed = [&](double x, double y) {
      return on_line(y, 0) || on_line(y, 1) || on_line(x, 0);
    };
    d.fix(1, fixed, [](double, double y) { return 4.0 * y * (1.0 - y); });
    d.fix(2, fixed);
    ProgramRun r = run_program("zero_pivot_planar", d.text());
    EXPECT_EQ(r.status, 1) << r.console();
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_EQ(occurrences(text,
                            " THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION         1, DOF "
                            "KIND  4 OF NODE         1\n"),
                1)
          << text;
      EXPECT_EQ(occurrences(text,
                            " THE SKYLINE SOLVERS DO NOT PIVOT: NUMBER EVERY PRESSURE "
                            "EQUATION AFTER THE VELOCITY EQUATIONS IT COUPLES TO (MBAND 1)\n"),
                1)
          << text;
      EXPECT_EQ(text.find("ISPARS"), std::string::npos);
    }
  }
}

}  // namespace
