// A restart (restart card INITST 1) of a fluid-solid run whose solid is the
// heart material, which is linear elastic over the run's first four steps and
// iterated from the fifth: the restart counts its steps on from the count its
// initial-state file gives after the time. The deck is the confined block of
// heart_block_test.cpp on 9-node rows, the fluid at rest under the pressure
// P(t) of a ramp, so that every step has an equilibrium of its own: a heart
// step raises the interface by 2.1E-5 P T / E, a linear one by
// 2.1E-5 P T / M (M the confined modulus of SOLYM). 8 steps of 1 against a
// run of t0 steps and a restart from its last step file, with t0 before, at
// and past the last linear step; every file of the runs read back.
//
// The state holds the temperatures alone: a heart step iterates from the
// solid translations the run holds, which a restart starts at 0 as the
// uninterrupted run starts its first heart step. The material keeps no
// history, so a restart past that step reaches the same equilibrium, to the
// tolerance of the iterations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_hex/hex_fsi_deck.h"
#include "heart_deck.h"
#include "solid/solid_system.h"
#include "support/pressure_index.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf;
using namespace zirf::hearttest;
using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

constexpr double kE = 10.0;
constexpr int kSteps = 8;
constexpr double kP0 = 1000.0, kRate = 125.0;  // P(t) = P0 + rate t
// One unit of the step files' last decimal.
constexpr double kDigits = 1.5e-8;

double pressure_at(double t) { return kP0 + kRate * t; }

HexFsiDeck block(int steps, int INITST) {
  HexFsiDeck d;
  d.NDIM = 9;
  d.periods = {{steps, 1.0}};
  d.INITST = INITST;
  d.functions = {{{0.0, kP0}, {1000.0, pressure_at(1000.0)}}};
  use_heart_material(d, heart_material_cards(linear_wall_curves(kE)), 1, 80, 1.0e-9);
  d.frames.assign(d.grid_nodes() + d.N * d.N * d.NZ(), {0, 0, 1, 1, 0, 0});  // fibres across
  return d;
}

std::string step_file(int k) { return printf_text("ZIRF%04d.vtk", k); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The time the listing's table of the solid's displacements gives for STEP
// (-1 when the listing has no such table).
double listed_time(const std::string& lst, int step) {
  const std::string head = printf_text(" DISPLACEMENTS OF SOLID: STEP, TIME =%7d", step);
  const size_t at = lst.find(head);
  if (at == std::string::npos) return -1.0;
  return result_value(lst.substr(at + head.size(), lst.find('\n', at) - at - head.size()));
}

TEST(HeartRestart, CountsItsStepsOnFromTheInitialStatesCount) {
  const HexFsiDeck d = block(kSteps, 0);
  const ProgramRun whole = run_program("heart_restart_whole", block(kSteps, 0).text());
  ASSERT_EQ(whole.status, 0) << whole.console();
  const std::string wl = whole.read("zirf.lst");
  const std::vector<std::string> w98 = lines(whole.read("fort.98"));
  ASSERT_EQ(w98.size(), static_cast<size_t>(kSteps));
  const std::vector<std::vector<double>> wpv = csv_rows(whole.read("pvDiagram.csv"));
  ASSERT_EQ(wpv.size(), static_cast<size_t>(kSteps + 3));

  for (const int H : {2, 4, 6}) {
    SCOPED_TRACE("initial state of step " + std::to_string(H));
    const int R = kSteps - H;  // the restart's steps
    const ProgramRun half = run_program("heart_restart_half", block(H, 0).text());
    ASSERT_EQ(half.status, 0) << half.console();
    const std::vector<std::string> half98 = lines(half.read("fort.98"));
    ASSERT_EQ(half98.size(), static_cast<size_t>(H));
    const double t0 = result_value(half98.back().substr(0, 13));
    ASSERT_EQ(t0, H);
    const VtkPointData state = read_vtk(half.read(step_file(H)));
    std::string initial = printf_text("%.17g %d\n", t0, H);
    for (int n = 1; n <= state.np; ++n)
      initial += printf_text("%10d\n%.17g\n", n, state.temperature()[n - 1]);
    const ProgramRun rest =
        run_program("heart_restart_rest", block(R, 1).text(), {{"INITIAL.UNV", initial}});
    ASSERT_EQ(rest.status, 0) << rest.console();
    const std::string rl = rest.read("zirf.lst");
    const std::vector<std::string> r98 = lines(rest.read("fort.98"));
    ASSERT_EQ(r98.size(), static_cast<size_t>(R));

    for (int k = 1; k <= R; ++k) {
      const int K = H + k;  // the step of the uninterrupted run
      const double t = K;
      SCOPED_TRACE("restart step " + std::to_string(k));
      // The heart steps alone list the solid, at the clock's time, each node
      // of the block at its share of the rise.
      const auto listed = solid_translations(rl, k);
      EXPECT_EQ(listed.empty(), K < 5);
      EXPECT_EQ(solid_translations(wl, K).empty(), K < 5);
      const double rise = kInterfaceLoadFactor * pressure_at(t) * d.T / kE;
      if (K >= 5 && !listed.empty()) {
        EXPECT_DOUBLE_EQ(listed_time(rl, k), t);
        for (int i = 0; i <= d.N; ++i)
          for (int j = 0; j <= d.N; ++j)
            for (int l = d.NZF; l < d.NZ(); ++l) {
              const auto at = listed.find(d.node(i, j, l));
              ASSERT_NE(at, listed.end()) << d.node(i, j, l);
              EXPECT_NEAR(at->second[2], rise * (1.0 - (d.z(l) - 1.0) / d.T), 1e-4 * rise);
            }
      }
      // The step files: the interface where the step's model puts it, and
      // every point and value as the uninterrupted run's.
      const std::string a = whole.read(step_file(K)), b = rest.read(step_file(k));
      const std::vector<double> xa = read_vtk_points(a), xb = read_vtk_points(b);
      ASSERT_EQ(xb.size(), xa.size());
      ASSERT_FALSE(xa.empty());
      const double lifted = K >= 5 ? rise : d.interface_rise() * pressure_at(t) / d.P;
      const int top = d.node(0, 0, d.NZF) - 1;
      EXPECT_NEAR(xb[3 * top + 2] - 1.0, lifted, 1e-4 * lifted);
      for (size_t i = 0; i < xa.size(); ++i) EXPECT_NEAR(xb[i], xa[i], 1e-12) << "point " << i;
      const VtkPointData va = read_vtk(a), vb = read_vtk(b);
      ASSERT_EQ(vb.arrays.size(), va.arrays.size());
      for (const auto& [name, values] : va.arrays) {
        ASSERT_EQ(vb[name].size(), values.size()) << name;
        for (size_t i = 0; i < values.size(); ++i)
          EXPECT_NEAR(vb[name][i], values[i], kDigits + 1e-9 * std::abs(values[i]))
              << name << " " << i;
      }
      EXPECT_EQ(r98[k - 1], w98[K - 1]);
    }

    // The monitors of the restart's own clock: fort.777 reads the loads at
    // its first and last steps' times, and pvDiagram.csv labels its rows from
    // t0 with the uninterrupted run's volumes and pressures.
    std::vector<std::vector<double>> r777;
    for (const std::string& l : lines(rest.read("fort.777"))) r777.push_back(line_numbers(l));
    ASSERT_EQ(r777.size(), 3u);
    ASSERT_EQ(r777[0].size(), 3u);
    EXPECT_NEAR(r777[0][0], pressure_at(t0 + 1), 1e-5 * pressure_at(t0 + 1));
    EXPECT_NEAR(r777[0][1], pressure_at(t0 + R), 1e-5 * pressure_at(t0 + R));
    expect_pressure_index(r777, rest.read("vFAI.txt"));
    const std::vector<std::vector<double>> rpv = csv_rows(rest.read("pvDiagram.csv"));
    ASSERT_EQ(rpv.size(), static_cast<size_t>(R + 3));
    for (int i = 0; i <= R + 1; ++i) {
      ASSERT_EQ(rpv[i].size(), 6u) << i;
      EXPECT_DOUBLE_EQ(rpv[i][0], t0 + i) << i;
      const int K = H + std::clamp(i, 1, R);
      for (int col = 1; col <= 4; ++col)
        EXPECT_NEAR(rpv[i][col], wpv[K][col], 1e-8 * std::abs(wpv[K][col]) + 1e-12) << i;
    }
  }
}

}  // namespace

// The heart material counts its steps from the run's start: the time of a
// state past the start does not give the count once a run has changed its
// step, so a file that gives the time alone leaves it without the step its
// model goes by. Refused at input, naming the file's line, on the console and
// in the listing; no step runs. A linear elastic solid counts no steps and
// restarts from such a state.
TEST(HeartRestart, RefusesAStateWithoutItsStepCount) {
  struct Case {
    const char* t0;
    bool heart;
    const char* why;  // nullptr: the run goes on
  };
  for (const Case& c :
       {Case{"4.5", true,
             "the initial state at t0 = 4.5 gives no step count after its time; the heart "
             "material (MATMODEL 16) counts its steps from there, linear elastic over the first 4 "
             "and iterated from the next, and would not know which its steps are: line 1 gives t0 "
             "and then the steps the run that wrote the state had made by t0 (4.5 for a run of "
             "this deck's first DT = 1 alone"},
        Case{"-2", true, "the initial state at t0 = -2 gives no step count after its time"},
        Case{"4.5", false, nullptr}}) {
    SCOPED_TRACE(std::string(c.t0) + (c.heart ? ", heart material" : ", linear elastic"));
    HexFsiDeck d = block(2, 1);
    if (!c.heart) {
      d = HexFsiDeck{};
      d.NDIM = 9, d.periods = {{2, 1.0}}, d.INITST = 1;
    }
    std::string state = std::string(c.t0) + "\n";
    for (int n = 1; n <= d.grid_nodes() + d.N * d.N * d.NZ(); ++n)
      state += printf_text("%10d\n0.0\n", n);
    const ProgramRun r = run_program("heart_restart_refused", d.text(), {{"INITIAL.UNV", state}});
    if (c.why == nullptr) {
      EXPECT_EQ(r.status, 0) << r.console();
      EXPECT_FALSE(r.read(step_file(2)).empty());
      continue;
    }
    EXPECT_EQ(r.status, 2) << r.console();
    const std::string said = " *** INPUT ERROR in file INITIAL.UNV, line 1: ";
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_NE(text.find(said), std::string::npos) << text;
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
    }
    EXPECT_EQ(r.read(step_file(1)), "");
  }
}
