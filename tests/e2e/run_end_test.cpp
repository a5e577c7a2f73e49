// Every run ends with one line, the last of the console and of the listing,
// that says how it ended: where (the input phase, or the step, period and
// time) and why, with the exit status.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// The deck text with line N (0 the first) replaced.
std::string with_line(const std::string& text, int n, const std::string& line) {
  std::istringstream in(text);
  std::string out, l;
  for (int k = 0; std::getline(in, l); ++k) out += (k == n ? line : l) + "\n";
  return out;
}

// A channel of two 9-node elements, walls y = 0 and y = 1, the inflow
// u = a y (1 - y) + b at x = 0, open at x = 2.
PlanarDeck channel(double a, double b) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 1, d.LX = 2.0, d.LY = 1.0;
  d.build();
  auto fixed = [](double x, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(x, 0); };
  d.fix(1, fixed, [a, b](double, double y) { return a * y * (1.0 - y) + b; });
  d.fix(2, fixed);
  return d;
}

// The line of the restart card (IREST, INITST) in the deck text.
constexpr int kRestartLine = 5;

TEST(RunEnd, EveryEndingSaysWhereAndWhyOnTheLastLineOfConsoleAndListing) {
  struct Case {
    const char* name;
    std::function<std::string()> deck;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {"last step of the last period",
       [] {
         PlanarDeck d = channel(4.0, 0.0);
         d.NSTAC = 0;
         d.periods = {{2, 0.1}, {1, 0.5}};
         return d.text();
       },
       0,
       " THE RUN ENDED AT STEP 3 OF PERIOD 2 (TIME 7.000E-01): THE LAST STEP WAS REACHED. "
       "EXIT STATUS 0"},
      {"segregated run out of steps",
       [] {
         PlanarDeck d = channel(0.0, 1.0e-3);
         d.METOD = 4, d.IPENAL = 1, d.MBAND = 0, d.PENALT = 1.0;
         d.DENS = 1.0e4, d.AMI = 10.0, d.EPSTR = 1.0e-8;
         d.periods = {{20, 0.001}};
         d.NPRINT = 10;
         return d.text();
       },
       0,
       " THE RUN ENDED AT STEP 20 OF PERIOD 1 (TIME 2.000E-02): THE LAST STEP WAS REACHED; THE "
       "SEGREGATED PASSES HAD NOT CONVERGED AT AN OUTPUT STEP. EXIT STATUS 0"},
      {"iteration limit",
       [] {
         PlanarDeck d = channel(4.0, 0.5);
         d.DENS = 100.0, d.MAXIT = 1, d.EPSTR = 1.0E-14;
         return d.text();
       },
       1,
       " THE RUN STOPPED AT STEP 1 OF PERIOD 1 (TIME 1.000E+00): THE ITERATIONS DID NOT CONVERGE "
       "WITHIN MAXIT ITERATIONS. EXIT STATUS 1"},
      {"diverged",
       [] {
         PlanarDeck d = channel(1.0E10, 1.0);
         d.DENS = 1.0E300, d.MAXIT = 20;
         return d.text();
       },
       1,
       " THE RUN STOPPED AT STEP 1 OF PERIOD 1 (TIME 1.000E+00): THE ITERATION DIVERGED (A NORM "
       "THAT IS NOT A NUMBER). EXIT STATUS 1"},
      {"check only", [] { return with_line(channel(4.0, 0.0).text(), kRestartLine, "    0    0"); },
       0,
       " THE RUN ENDED IN THE INPUT PHASE: THE INPUT WAS READ AND CHECKED WITHOUT AN ERROR (A "
       "CHECK-ONLY RUN, IREST 0; IREST 1 RUNS THE ANALYSIS). EXIT STATUS 0"},
      {"bad card", [] { return with_line(channel(4.0, 0.0).text(), kRestartLine, "    1   x0"); },
       2,
       " THE RUN STOPPED IN THE INPUT PHASE: BAD INPUT OR A REFUSED START, NAMED ABOVE. EXIT "
       "STATUS 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = run_program("run_end", c.deck());
    EXPECT_EQ(r.status, c.status) << r.console();
    EXPECT_EQ(last_line(r.console()), c.line) << r.console();
    EXPECT_EQ(last_line(r.read("zirf.lst")), c.line);
    EXPECT_EQ(occurrences(r.console(), " THE RUN "), 1) << r.console();
  }
}

}  // namespace
