// A run restarted from an initial-state file ("INITIAL.UNV", restart card
// INITST 1) goes on from the file's time: its steps, its time-dependent
// boundary values, its monitor line and its closing line all run on the clock
// that starts there. The judge is the uninterrupted twin: heat conduction in
// a slab of 8-node hexahedra (INDFL 2), a sine mode at t = 0 decaying while
// the face x = 0 is heated by the ramp T = 100 t, so that a restart whose
// clock started at 0 would heat it too little. The restart reads the
// temperatures of the twin's step file at t = 0.1, written out as a user
// does, in the file's layout: the time, then per node its number (I10) and,
// on the next line, its temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

constexpr double kPi = 3.141592653589793;

// The first number of every line of fort.98: the time of each step.
std::vector<double> monitor_times(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> t;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string word;
    if (ls >> word) t.push_back(result_value(word));
  }
  return t;
}

// Slab 0 < x < 1 of 8 x 2 x 1 cells, unit diffusivity; x = 0 held at the
// ramp 100 t, x = 1 at 0; `steps` steps of 0.01 with a step file every 10th.
HexDeck slab(int steps, int INITST) {
  HexDeck d;
  d.heading = "restarted conduction";
  d.NX = 8, d.NY = 2, d.NZ = 1;
  d.LX = 1.0, d.LY = 0.5, d.LZ = 0.25;
  d.INDFL = 2, d.IPENAL = 0, d.PENALT = 0.0;
  d.NSTAC = 0;
  d.CONDUC = 1.0, d.SPECH = 1.0, d.DENS = 1.0;
  d.INITST = INITST;
  d.periods = {{steps, 0.01}};
  d.NPRINT = 10;
  d.codes = [nx = d.NX](int i, int, int) {
    return std::array<int, 5>{0, 0, 0, 0, (i == 0 || i == nx) ? 1 : 0};
  };
  d.functions.push_back({{0.0, 0.0}, {1000.0, 1000.0}});
  for (int j = 0; j <= d.NY; ++j)
    for (int k = 0; k <= d.NZ; ++k) d.prescribed.push_back({d.node(0, j, k), 5, 1, 100.0});
  return d;
}

// The initial-state text at time t of temperature T(i, n) of every node n,
// i its place along x.
template <class F>
std::string initial_state(const HexDeck& d, double t, F T) {
  char b[64];
  std::snprintf(b, sizeof b, "%.17g\n", t);
  std::string text = b;
  d.for_each_node([&](int i, int, int, int n) {
    std::snprintf(b, sizeof b, "%10d\n%.17g\n", n, T(i, n));
    text += b;
  });
  return text;
}

TEST(RestartClock, ARestartGoesOnFromTheFilesTimeToTheEndOfTheUninterruptedRun) {
  const HexDeck whole = slab(20, 1);
  const std::string sine =
      initial_state(whole, 0.0, [&](int i, int) { return std::sin(kPi * whole.x(i)); });
  const ProgramRun w = run_program("restart_clock_whole", whole.text(), {{"INITIAL.UNV", sine}});
  ASSERT_EQ(w.status, 0) << w.console();
  const VtkPointData half = read_vtk(w.read("ZIRF0010.vtk"));
  const VtkPointData end = read_vtk(w.read("ZIRF0020.vtk"));
  ASSERT_EQ(half.np, whole.NP());
  ASSERT_EQ(end.np, whole.NP());

  const HexDeck rest = slab(10, 1);
  const ProgramRun r = run_program("restart_clock_rest", rest.text(),
                                   {{"INITIAL.UNV", initial_state(rest, 0.1, [&](int, int n) {
                                       return half.temperature()[n - 1];
                                     })}});
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData last = read_vtk(r.read("ZIRF0010.vtk"));
  ASSERT_EQ(last.np, rest.NP());
  // The heated face shows the ramp at t = 0.2, and inside the slab the
  // restart is the uninterrupted run (to the step files' digits).
  EXPECT_NEAR(last.temperature()[rest.node(0, 1, 1) - 1], 20.0, 1e-9);
  for (int n = 1; n <= rest.NP(); ++n)
    EXPECT_NEAR(last.temperature()[n - 1], end.temperature()[n - 1], 1e-6) << n;

  // The monitor line of each step carries the step's time, 0.11 to 0.20.
  const std::vector<double> t = monitor_times(r.read("fort.98"));
  ASSERT_EQ(t.size(), 10u) << r.read("fort.98");
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(t[k - 1], 0.1 + 0.01 * k, 1e-9) << k;

  // The closing line gives the time of the last step, as the uninterrupted
  // run's does.
  const std::string closing =
      " THE RUN ENDED AT STEP 10 OF PERIOD 1 (TIME 2.000E-01): THE LAST STEP WAS REACHED. EXIT "
      "STATUS 0";
  EXPECT_EQ(last_line(r.console()), closing) << r.console();
  EXPECT_EQ(last_line(r.read("zirf.lst")), closing);
  EXPECT_NE(last_line(w.console()).find("AT STEP 20 OF PERIOD 1 (TIME 2.000E-01)"),
            std::string::npos)
      << w.console();
}

// A file that does not give every node of the mesh once is refused at the
// line that shows it, on the console and in the listing, and no step runs:
// one node given twice (another then left at 0), and a file written for a
// larger mesh (its records past this mesh's nodes dropped). Its twin, the
// same file with the node it lacked, restarts.
TEST(RestartClock, AFileThatDoesNotFitTheMeshIsRefused) {
  const HexDeck d = slab(2, 1);
  const int NP = d.NP();
  auto file = [&](const std::vector<int>& nodes) {
    std::string text = "0.1\n";
    for (int n : nodes) text += printf_text("%10d\n%.17g\n", n, 0.5 + 0.01 * n);
    return text;
  };
  std::vector<int> every;
  for (int n = 1; n <= NP; ++n) every.push_back(n);
  std::vector<int> twice = every, larger = every;
  twice[5] = 5;  // node 6 missing
  for (int n = NP + 1; n <= NP + 9; ++n) larger.push_back(n);
  struct Bad {
    std::vector<int> nodes;
    std::string said;
  };
  for (const Bad& b :
       {Bad{twice, "line 12: node 5 is given again (first on line 10), so node 6 is missing"},
        Bad{larger, "line " + std::to_string(2 * NP + 2) +
                        ": a record past the pairs of the mesh's " + std::to_string(NP) +
                        " nodes: the file gives more nodes than the mesh has"}}) {
    SCOPED_TRACE(b.said);
    const ProgramRun r = run_program("restart_unfit", d.text(), {{"INITIAL.UNV", file(b.nodes)}});
    EXPECT_EQ(r.status, 2) << r.console();
    for (const std::string& text : {r.console(), r.read("zirf.lst")})
      EXPECT_NE(text.find(" *** INPUT ERROR in file INITIAL.UNV, " + b.said), std::string::npos)
          << text;
    EXPECT_EQ(r.read("ZIRF0002.vtk"), "");
    EXPECT_EQ(r.read("fort.98"), "");
  }
  const ProgramRun r = run_program("restart_fit", d.text(), {{"INITIAL.UNV", file(every)}});
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData v = read_vtk(r.read("ZIRF0002.vtk"));
  ASSERT_EQ(v.np, NP);
  EXPECT_EQ(monitor_times(r.read("fort.98")).size(), 2u);
}

}  // namespace
