// A restart (restart card INITST 1) of a fluid-solid run: the ring of
// ring_deck.h, its inner face loaded by the pressure 2e4 t that time function
// 1 gives, 6 steps of 1 against 3 steps and a restart at t = 3 from the third
// step's file. The monitors of the restart are its own: the index of fort.777
// and vFAI.txt reads the loads at its own first and last steps (t = 4 and
// 6) and the pressures of its own step files, and pvDiagram.csv labels its
// rows with its own times. The initial state holds no wall: the restart's
// first step solves the fluid on the input geometry, and its steps come to
// the uninterrupted run's as the wall settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ring_deck.h"
#include "support/pressure_index.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf;
using namespace zirf::testsupport;

namespace {

constexpr double kRate = 2.0e4;  // the load's growth per unit time

std::string ring(int steps, int INITST) {
  ringtest::RingDeck d;
  d.periods = {{steps, 1.0}};
  d.INITST = INITST;
  d.functions = {{{0.0, 0.0}, {1000.0, 1000.0 * kRate}}};
  return d.text();
}

// The numbers of each line of a file.
std::vector<std::vector<double>> rows(const std::string& text) {
  std::vector<std::vector<double>> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line_numbers(line));
  return out;
}

std::string step_file(int k) { return printf_text("ZIRF%04d.vtk", k); }

TEST(FluidSolidRestart, MonitorsTakeTheRestartsOwnTimesAndLoads) {
  const ProgramRun whole = run_program("fsi_restart_whole", ring(6, 0));
  ASSERT_EQ(whole.status, 0) << whole.console();
  const ProgramRun half = run_program("fsi_restart_half", ring(3, 0));
  ASSERT_EQ(half.status, 0) << half.console();
  const auto half98 = rows(half.read("fort.98"));
  ASSERT_EQ(half98.size(), 3u);
  const double t0 = half98.back().at(0);
  ASSERT_EQ(t0, 3.0);
  const VtkPointData state = read_vtk(half.read(step_file(3)));
  std::string initial = printf_text("%.17g\n", t0);
  for (int n = 1; n <= state.np; ++n)
    initial += printf_text("%10d\n%.17g\n", n, state.temperature()[n - 1]);
  const ProgramRun rest = run_program("fsi_restart_rest", ring(3, 1), {{"INITIAL.UNV", initial}});
  ASSERT_EQ(rest.status, 0) << rest.console();

  // The step files come to the uninterrupted run's: the first after the
  // fluid's step on the input geometry (measured: the wall 0.22 % of its
  // displacement off, the velocities 0.74 % of the largest, the pressures
  // 2.5e-10 of theirs), the second to 3e-5 of the largest value, the last to
  // the digits of the files.
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("restart step " + std::to_string(k));
    const VtkPointData a = read_vtk(whole.read(step_file(3 + k)));
    const VtkPointData b = read_vtk(rest.read(step_file(k)));
    ASSERT_EQ(a.arrays.size(), b.arrays.size());
    for (const auto& [name, values] : a.arrays) {
      ASSERT_EQ(b[name].size(), values.size()) << name;
      double largest = 0.0;
      for (double v : values) largest = std::max(largest, std::abs(v));
      const double tol = (k == 1 ? 1e-2 : k == 2 ? 5e-5 : 0.0) * largest + 1.5e-8;
      for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(b[name][i], values[i], tol) << name << " " << i;
    }
  }

  // fort.777: function 1 at the restart's own first and last steps, t = 4
  // and 6, on the area of the loaded faces; the largest pressure of its first
  // step and the largest rise of a pressure over its last, as its step files
  // show them.
  const auto w777 = rows(whole.read("fort.777")), r777 = rows(rest.read("fort.777"));
  ASSERT_EQ(r777.size(), 3u) << rest.read("fort.777");
  ASSERT_EQ(w777.size(), 3u) << whole.read("fort.777");
  ASSERT_EQ(r777[0].size(), 3u);
  ASSERT_EQ(r777[1].size(), 2u);
  ASSERT_EQ(r777[2].size(), 3u);
  EXPECT_DOUBLE_EQ(r777[0][0], kRate * 4.0);
  EXPECT_DOUBLE_EQ(r777[0][1], kRate * 6.0);
  const double area = r777[0][2];
  EXPECT_EQ(area, w777[0][2]);
  // The products of the unrounded area: five printed digits of it.
  EXPECT_NEAR(r777[1][0], kRate * 4.0 * area, 5e-5 * kRate * 4.0 * area);
  EXPECT_NEAR(r777[1][1], kRate * 6.0 * area, 5e-5 * kRate * 6.0 * area);
  const std::vector<double> p1 = read_vtk(rest.read(step_file(1))).pressure();
  const std::vector<double> p2 = read_vtk(rest.read(step_file(2))).pressure();
  const std::vector<double> p3 = read_vtk(rest.read(step_file(3))).pressure();
  ASSERT_EQ(p1.size(), static_cast<size_t>(state.np));
  double pmax = 0.0, rise = -1e10;
  for (size_t i = 0; i < p1.size(); ++i) {
    pmax = std::max(pmax, std::abs(p1[i]));
    rise = std::max(rise, std::abs(p3[i]) - std::abs(p2[i]));
  }
  EXPECT_NEAR(r777[2][0], pmax, 5e-6 * pmax);
  EXPECT_NEAR(r777[2][1], rise, 5e-6 * std::abs(rise));
  expect_pressure_index(r777, rest.read("vFAI.txt"));

  // pvDiagram.csv: row i at t0 + i, row 0 repeating step 1 and row 4 step 3;
  // the restart's last step is the uninterrupted run's sixth (its change of
  // the mesh's extent, a difference of positions, to 1e-7 of itself).
  const auto wpv = csv_rows(whole.read("pvDiagram.csv")),
             rpv = csv_rows(rest.read("pvDiagram.csv"));
  ASSERT_EQ(rpv.size(), 6u);
  ASSERT_EQ(wpv.size(), 9u);
  for (int i = 0; i <= 4; ++i) {
    ASSERT_EQ(rpv[i].size(), 6u) << i;
    EXPECT_DOUBLE_EQ(rpv[i][0], t0 + i) << i;
  }
  for (int col = 1; col <= 4; ++col) {
    EXPECT_EQ(rpv[0][col], rpv[1][col]) << col;
    EXPECT_EQ(rpv[4][col], rpv[3][col]) << col;
    EXPECT_NEAR(rpv[3][col], wpv[6][col], 1e-7 * std::abs(wpv[6][col])) << col;
  }
  EXPECT_EQ(rpv[5].size(), 1u);
}

}  // namespace
