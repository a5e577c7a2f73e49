// Pressures of tetrahedra in the penalty form, run through the whole program:
// a linear velocity field held on the boundary of a cube is the exact
// discrete solution, so every element pressure is -PENALT div u at every
// step, in the VTK files, the listing's element table and its point lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

struct StretchCase {
  const char* name;
  int N;     // functions per element
  int axis;  // 1..3: u_axis = a x_axis, the other components 0
  double AMI;
  int ISPARS;
};

TEST(TetPenaltyPressure, EveryStepHoldsMinusPenaltyTimesTheDivergence) {
  const double a = 0.01, PENALT = 1.0e4, expected = -PENALT * a;
  const int steps = 3;
  for (const StretchCase c :
       {StretchCase{"linear_x_skyline", 4, 1, 1.0, 0}, StretchCase{"linear_z_sparse", 4, 3, 0.1, 1},
        StretchCase{"quadratic_y_skyline", 10, 2, 0.1, 0},
        StretchCase{"quadratic_x_sparse", 10, 1, 1.0, 1}}) {
    SCOPED_TRACE(c.name);
    TetDeck d = box_deck(c.N, 2, 2, 2, 1.0, 1.0, 1.0);
    d.heading = "linear stretch on penalty tetrahedra";
    d.IPENAL = 1;
    d.PENALT = PENALT;
    d.DENS = 0.0;  // Stokes flow: the stretch is exact without convection
    d.AMI = c.AMI;
    d.ISPARS = c.ISPARS;
    d.periods = {{steps, 1.0}};
    for (int n = 1; n <= d.NP(); ++n) {
      const auto& x = d.node(n).x;
      bool boundary = false;
      for (int k = 0; k < 3; ++k) boundary = boundary || x[k] < 1e-12 || x[k] > 1.0 - 1e-12;
      if (!boundary) continue;
      for (int k = 1; k <= 3; ++k) d.prescribe(n, k, k == c.axis ? a * x[c.axis - 1] : 0.0);
    }
    const ProgramRun run = run_program(std::string("tet_penalty_pressure_") + c.name, d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const int NET = static_cast<int>(d.elements.size());
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE(step);
      const VtkPointData r = read_vtk(run.read("ZIRF000" + std::to_string(step) + ".vtk"));
      ASSERT_EQ(r.np, d.NP());
      for (int n = 1; n <= d.NP(); ++n) {
        ASSERT_NEAR(r.pressure()[n - 1], expected, 1e-6) << n;
        const auto& x = d.node(n).x;
        for (int k = 1; k <= 3; ++k)
          ASSERT_NEAR(r.velocity()[3 * (n - 1) + k - 1], k == c.axis ? a * x[c.axis - 1] : 0.0,
                      1e-9)
              << n;
      }
    }
    const std::string lst = run.read("zirf.lst");
    const auto table = element_pressure_table(lst, NET);
    ASSERT_EQ(static_cast<int>(table.size()), NET);
    for (int e = 1; e <= NET; ++e) EXPECT_NEAR(table[e - 1].at(0), expected, 1e-3) << e;
    // Every step lists the value of each of the four points of every element.
    for (int e = 1; e <= NET; ++e)
      for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(occurrences(lst, zirf::fformat("(2I10,E13.5)", {e, k, expected})), steps)
            << e << " " << k;
  }
}

}  // namespace
