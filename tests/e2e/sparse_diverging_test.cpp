// Newton's iterations that do not settle, on the sparse solver: a channel of
// bubble tetrahedra at a Reynolds number its mesh does not resolve. The
// wandering iterates make matrices whose pivots the solver delays past its
// estimate of the working space; the run factorised once and stopped as if
// memory had run out, on a machine with gigabytes free. It factorises again
// with a larger allowance, and ends as the skyline run of the same deck ends:
// at the iteration limit, naming the largest element Reynolds number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluid_tet/tet_deck.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

// The plane channel 4 x 1 x 0.5 of 8 x 8 x 2 cells, six tetrahedra each:
// plates at y = 0 and y = 1, the exact profile u = 4 y (1 - y) given at the
// inlet x = 0, the faces z = 0 and z = 0.5 slip walls, the outlet open; mu
// 0.002 (Re 500 on the width and the peak), steady.
TetDeck channel(int ISPARS) {
  TetDeck d = box_deck(5, 8, 8, 2, 4.0, 1.0, 0.5);
  d.heading = "plane channel at Re 500 on bubble tetrahedra";
  d.ISPARS = ISPARS;
  d.AMI = 0.002;
  d.MAXIT = 30;
  auto on = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    if (!d.node(n).vertex) continue;
    if (on(x[2], 0.0) || on(x[2], 0.5)) d.prescribe(n, 3, 0.0);
    if (on(x[1], 0.0) || on(x[1], 1.0)) {
      d.prescribe(n, 1, 0.0), d.prescribe(n, 2, 0.0), d.prescribe(n, 3, 0.0);
    } else if (on(x[0], 0.0)) {
      d.prescribe(n, 1, 4.0 * x[1] * (1.0 - x[1])), d.prescribe(n, 2, 0.0);
    }
  }
  return d;
}

TEST(SparseDiverging, IterationsThatDoNotSettleEndAtTheIterationLimit) {
  const TetDeck d = channel(1);
  const ProgramRun run = run_program("sparse_diverging", d.text());
  const std::string console = run.console();
  EXPECT_EQ(run.status, 1) << console;
  EXPECT_EQ(console.find("OUT OF MEMORY"), std::string::npos) << console;
  EXPECT_EQ(console.find("ERROR IN SOLVER EXECUTION"), std::string::npos) << console;
  // The factorisations that needed more than the allowance were done again.
  EXPECT_NE(
      console.find(" THE SPARSE FACTORISATION NEEDED MORE WORKING SPACE THAN ITS ESTIMATE AND "
                   "AN ALLOWANCE OF 250 %: FACTORISING AGAIN WITH 500 %"),
      std::string::npos)
      << console;
  for (const std::string& text : {console, run.read("zirf.lst")}) {
    EXPECT_NE(text.find("IT IS ACHIEVED MAXIMUM    30 ITERATIONS WITHOUT MAKING CONVERGENCE"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" AT THE LAST ITERATION THE LARGEST ELEMENT REYNOLDS NUMBER"),
              std::string::npos)
        << text;
  }
}

}  // namespace
