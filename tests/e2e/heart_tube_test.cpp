// The heart-tube example run as a user runs it: the flexible tube whose wall
// is the heart material with calcium. Every step converges, the heart
// iterations run from the fifth step, and as the calcium rises over steps 6
// to 8 the middle of the tube narrows by what the active fibre stress does to
// a long ring of the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

// The example's wall and materials.
constexpr double kA = 0.5, kB = 0.6, kL = 3.0, kE = 1.0e4;
constexpr double kC50 = 0.2, kSigmax = 100.0, kN = 2.0;
constexpr double kEpstr = 1.0e-7;
// How far the points of a restart, which starts its wall from the input
// geometry, may lie from the uninterrupted run's (3.9e-8 measured at its
// first step, 1e-11 after; a heart step moves the wall by 3.2e-2).
constexpr double kWallTolerance = 1.0e-6;

double active_stress(double t) {
  const double c = t <= 5.0 ? 0.0 : (t - 5.0) / 5.0;  // the calcium function
  return kSigmax * std::pow(c, kN) / (kC50 + std::pow(c, kN));
}

// Radial displacement of a free ring a < r < b under plane strain whose hoop
// stress is E u/r + s (the fibres' passive and active stress) and radial
// stress E u' (no Poisson coupling): u = A r + B / r + C r ln r, C = s / (2E),
// with no radial stress at a and b.
double ring_displacement(double s, double r) {
  const double C = s / (2.0 * kE);
  const double B = -C * std::log(kB / kA) * kA * kA * kB * kB / (kB * kB - kA * kA);
  const double A = B / (kA * kA) - C * (std::log(kA) + 1.0);
  return A * r + B / r + C * r * std::log(r);
}

// The node cards of the deck (twelve values: number, eight codes, x, y, z).
std::map<int, std::array<double, 3>> node_positions(const std::string& deck) {
  std::map<int, std::array<double, 3>> x;
  std::istringstream in(deck);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::vector<std::string> w;
    for (std::string s; ls >> s;) w.push_back(s);
    if (w.size() == 12 && line[0] != 'C')
      x[std::stoi(w[0])] = {std::stod(w[9]), std::stod(w[10]), std::stod(w[11])};
  }
  return x;
}

// Per heart step the last line of its "VTOT " table in the listing: the
// norm, the first norm and their ratio.
std::map<int, std::array<double, 3>> heart_iterations(const std::string& lst) {
  std::map<int, std::array<double, 3>> last;
  std::istringstream in(lst);
  std::string line;
  int step = 0;
  while (std::getline(in, line)) {
    const size_t at = line.find(" VTOT ");
    if (at == std::string::npos) continue;
    std::istringstream head(line.substr(0, at)), values(line.substr(at + 6));
    std::vector<int> numbers;
    for (int n; head >> n;) numbers.push_back(n);
    if (numbers.size() == 2) step = numbers[0];
    std::string w[3];
    values >> w[0] >> w[1] >> w[2];
    last[step] = {result_value(w[0]), result_value(w[1]), result_value(w[2])};
  }
  return last;
}

TEST(HeartTubeExample, EveryStepConvergesAndCalciumNarrowsTheTube) {
  const std::string deck =
      read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "heart_tube" / "zirf.dat");
  const ProgramRun run = run_program("heart_tube", deck);
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_EQ(run.console().find("WITHOUT MAKING CONVERGENCE"), std::string::npos);
  const std::string lst = run.read("zirf.lst");
  for (int step = 1; step <= 8; ++step)
    EXPECT_TRUE(std::filesystem::exists(run.dir / ("ZIRF000" + std::to_string(step) + ".vtk")));

  // The heart iterations of each step end below the tolerance.
  const std::map<int, std::array<double, 3>> last = heart_iterations(lst);
  std::vector<int> heart_steps;
  for (const auto& [k, v] : last) {
    heart_steps.push_back(k);
    EXPECT_TRUE(v[2] <= kEpstr || (v[0] <= 1e-6 && v[1] <= 1e-6)) << "step " << k;
  }
  EXPECT_EQ(heart_steps, (std::vector<int>{5, 6, 7, 8}));

  // Mean radial displacement of the twelve nodes round each radius halfway
  // along: out under the pressure, then in as the calcium rises. Against the
  // long ring the narrowing is within 15 %: the ends are held, the polygon of
  // twelve sides is coarse, and the narrower tube raises the fluid pressure.
  const auto X = node_positions(deck);
  std::map<int, std::map<int, std::array<double, 3>>> listed;
  for (int k = 5; k <= 8; ++k) listed[k] = solid_translations(lst, k);
  for (const double r : {kA, kB}) {
    std::vector<int> ring;
    for (const auto& [n, x] : X)
      if (std::abs(x[2] - 0.5 * kL) < 1e-9 && std::abs(std::hypot(x[0], x[1]) - r) < 1e-9)
        ring.push_back(n);
    ASSERT_EQ(ring.size(), 12u) << r;
    auto mean_ur = [&](int k) {
      double sum = 0.0;
      for (int n : ring) {
        const auto t = listed[k].find(n);
        EXPECT_NE(t, listed[k].end()) << "node " << n << " step " << k;
        if (t == listed[k].end()) return 0.0;
        sum += (t->second[0] * X.at(n)[0] + t->second[1] * X.at(n)[1]) / r;
      }
      return sum / ring.size();
    };
    const double u5 = mean_ur(5);
    EXPECT_GT(u5, 0.0) << r;
    double previous = u5;
    for (int k = 6; k <= 8; ++k) {
      const double u = mean_ur(k), want = ring_displacement(active_stress(k * 1.0), r);
      SCOPED_TRACE("radius " + std::to_string(r) + ", step " + std::to_string(k));
      EXPECT_LT(u, previous);
      EXPECT_LT(want, 0.0);
      EXPECT_NEAR(u - u5, want, 0.15 * std::abs(want));
      previous = u;
    }
  }
}

// The example's deck with the periods PERIODS (steps, DT) and INITST on its
// restart card.
std::string with_periods(const std::string& deck,
                         const std::vector<std::pair<int, double>>& periods, int INITST) {
  std::string text = deck;
  const std::string basic = "      2457    1    1    1    1    1    3";
  const std::string restart_and_period = "\n    1    0\n    8        1.\n";
  const size_t b = text.find(basic), r = text.find(restart_and_period);
  EXPECT_NE(b, std::string::npos);
  EXPECT_NE(r, std::string::npos);
  if (b == std::string::npos || r == std::string::npos) return "";
  std::string cards = printf_text("\n    1%5d\n", INITST);
  for (const auto& [steps, DT] : periods) cards += printf_text("%5d%10.4f\n", steps, DT);
  text.replace(r, restart_and_period.size(), cards);
  text.replace(b + 25, 5, printf_text("%5d", static_cast<int>(periods.size())));
  return text;
}

// The heart material counts its steps from the run's start: linear elastic
// over four, iterated from the fifth. The example with 1 step of 1.0 and 6
// of 0.5 iterates from t = 3; its restart at t0 = 1.5, after 2 steps, with 5
// steps of 0.5 takes the count its file gives and iterates from its own
// third step, at the same time, with the run's wall to within what its
// start from the input geometry leaves. Counted as t0 over its DT (3 steps)
// it iterated a step early, its wall 3.2e-2 off the run's.
TEST(HeartTubeExample, ARestartAcrossAChangeOfStepIteratesAtTheRunsSteps) {
  const std::string deck =
      read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "heart_tube" / "zirf.dat");
  const ProgramRun whole =
      run_program("heart_tube_whole", with_periods(deck, {{1, 1.0}, {6, 0.5}}, 0));
  ASSERT_EQ(whole.status, 0) << whole.console();
  const ProgramRun half =
      run_program("heart_tube_half", with_periods(deck, {{1, 1.0}, {1, 0.5}}, 0));
  ASSERT_EQ(half.status, 0) << half.console();
  const VtkPointData state = read_vtk(half.read("ZIRF0002.vtk"));
  ASSERT_GT(state.np, 0);
  std::string initial = "1.5 2\n";
  for (int n = 1; n <= state.np; ++n)
    initial += printf_text("%10d\n%.17g\n", n, state.temperature()[n - 1]);
  const ProgramRun rest =
      run_program("heart_tube_rest", with_periods(deck, {{5, 0.5}}, 1), {{"INITIAL.UNV", initial}});
  ASSERT_EQ(rest.status, 0) << rest.console();

  const std::string wl = whole.read("zirf.lst"), rl = rest.read("zirf.lst");
  std::vector<int> whole_steps, rest_steps;
  for (const auto& [k, v] : heart_iterations(wl)) whole_steps.push_back(k);
  for (const auto& [k, v] : heart_iterations(rl)) rest_steps.push_back(k);
  EXPECT_EQ(whole_steps, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(rest_steps, (std::vector<int>{3, 4, 5}));
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("restart step " + std::to_string(k));
    const std::vector<double> a = read_vtk_points(whole.read(printf_text("ZIRF%04d.vtk", k + 2)));
    const std::vector<double> b = read_vtk_points(rest.read(printf_text("ZIRF%04d.vtk", k)));
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    double off = 0.0;
    for (size_t i = 0; i < a.size(); ++i) off = std::max(off, std::abs(b[i] - a[i]));
    EXPECT_LT(off, kWallTolerance);
  }
}

}  // namespace
