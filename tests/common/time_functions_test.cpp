#include "common/time_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"

using namespace zirf;

namespace {

constexpr int kWarnChan = 70;

// Counts the warning pairs written to the warning channel.
struct WarnCapture {
  std::ostringstream out;
  WarnCapture() { attach_output(kWarnChan, out); }
  ~WarnCapture() { close_chan(kWarnChan); }
  int pairs() const {
    const std::string s = out.str();
    int n = 0;
    for (size_t p = s.find("WRONG DATA INPUT FOR TIME FUNCTION"); p != std::string::npos;
         p = s.find("WRONG DATA INPUT FOR TIME FUNCTION", p + 1))
      ++n;
    EXPECT_EQ(n == 0, s.find("TIME STEP OVER SIZE OF TIME FUNCTION") == std::string::npos);
    return n;
  }
};

// One function given as (t, f) pairs, stored as TABF with NTABFT = 1.
std::vector<double> table(std::initializer_list<std::pair<double, double>> pts) {
  std::vector<double> t;
  for (auto [x, f] : pts) {
    t.push_back(x);
    t.push_back(f);
  }
  return t;
}

TEST(Timfun, InterpolatesInsideTheStrictIntervals) {
  struct Case {
    std::vector<double> tab;
    double T, expect;
  };
  const Case cases[] = {
      {table({{0, 0}, {1, 10}}), 0.5, 5.0},
      // A time on an inner point takes the interval to its right.
      {table({{0, 0}, {1, 10}, {2, 30}}), 1.0, 10.0},
      {table({{0, 0}, {1, 10}, {2, 30}}), 1.5, 20.0},
      // A time on the first point is found in the first interval.
      {table({{0.5, 4}, {1, 10}}), 0.5, 4.0},
  };
  for (const auto& c : cases) {
    WarnCapture w;
    double v = -1.0, T = c.T;
    TIMFUN(c.tab.data(), v, T, static_cast<int>(c.tab.size() / 2), 1, 1, kWarnChan);
    EXPECT_DOUBLE_EQ(v, c.expect) << "T=" << c.T;
    EXPECT_EQ(T, c.T);
    EXPECT_EQ(w.pairs(), 0);
  }
}

TEST(Timfun, RaisesTinyTimesInTheCallersVariable) {
  const auto tab = table({{0, 0}, {1, 10}});
  for (double t0 : {0.0, -3.0, 1.0E-30}) {
    WarnCapture w;
    double v = -1.0, T = t0;
    TIMFUN(tab.data(), v, T, 2, 1, 1, kWarnChan);
    EXPECT_EQ(T, 1.0E-20);
    EXPECT_DOUBLE_EQ(v, 1.0E-19);
  }
}

TEST(Timfun, OutsideTheTableWarnsAndKeepsTheValue) {
  struct Case {
    std::vector<double> tab;
    double T;
  };
  const Case cases[] = {
      {table({{0, 0}, {1, 10}}), 1.0},    // on the last point
      {table({{0, 0}, {1, 10}}), 2.0},    // beyond it
      {table({{0.5, 0}, {1, 10}}), 0.2},  // before the first point
      {table({{0, 7}}), 0.0},             // a single point never matches
      {table({{2, 0}, {1, 5}}), 1.5},     // a decreasing segment never matches
  };
  for (const auto& c : cases) {
    WarnCapture w;
    double v = 42.0, T = c.T;
    TIMFUN(c.tab.data(), v, T, static_cast<int>(c.tab.size() / 2), 1, 1, kWarnChan);
    EXPECT_EQ(v, 42.0) << "T=" << c.T;
    EXPECT_EQ(w.pairs(), 1) << "T=" << c.T;
  }
}

TEST(Timfun, ReadsTheInterleavedLayoutOfSeveralFunctions) {
  // Two functions, three points each: TABF(2, 2, 3); function 2 is 100 x t.
  const std::vector<double> tab = {0, 0, 0, 0, 1, 1, 1, 100, 2, 4, 2, 200};
  const int32_t itfmax[] = {3, 3};
  WarnCapture w;
  double v = 0.0, T = 1.5;
  TIMFUN(tab.data(), v, T, itfmax[1], 2, 2, kWarnChan);
  EXPECT_DOUBLE_EQ(v, 150.0);
  TIMFUN(tab.data(), v, T, itfmax[0], 1, 2, kWarnChan);
  EXPECT_DOUBLE_EQ(v, 2.5);
}

// Two nodes of 22 reals; current level of kind K of node I at GNODE(2, K, I).
double& current(std::vector<double>& g, int node, int kind) {
  return g[22 * (node - 1) + 2 * (kind - 1) + 1];
}

TEST(Presval, LaterEntryWinsAndOnlyCurrentLevelIsWritten) {
  reset_records();
  // Function 1: f = 10 t; function 2: f = 2 constant on [0, 4].
  const std::vector<double> tab = {0, 0, 0, 2, 4, 40, 4, 2};
  const int32_t itfmax[] = {2, 2};
  const int32_t nzad[] = {1, 4, 1, 2, 1, 2, 1, 4, 2};
  const double zadvr[] = {3.0, 5.0, 0.5};
  std::vector<double> g(44, -9.0);
  WarnCapture w;
  double T = 1.0;
  PRESVAL(g.data(), zadvr, nzad, tab.data(), T, itfmax, 2, kWarnChan, 3);
  EXPECT_DOUBLE_EQ(current(g, 1, 4), 1.0);   // 0.5 x 2 from the third entry
  EXPECT_DOUBLE_EQ(current(g, 2, 1), 10.0);  // 5 x 2
  EXPECT_EQ(g[22 * 0 + 2 * 3], -9.0);        // previous level untouched
  EXPECT_EQ(w.pairs(), 0);
}

TEST(Presval, FailingEntryTakesThePreviousValueAndTheFirstTakesZero) {
  reset_records();
  // Function 1 covers [0, 1]; function 2 covers [0, 10].
  const std::vector<double> tab = {0, 0, 0, 3, 1, 1, 10, 3};
  const int32_t itfmax[] = {2, 2};
  // At T = 5: entry 1 (function 1) fails first, entry 2 finds 3, entry 3 fails.
  const int32_t nzad[] = {1, 1, 1, 1, 2, 2, 2, 3, 1};
  const double zadvr[] = {7.0, 1.0, 2.0};
  std::vector<double> g(44, -9.0);
  WarnCapture w;
  double T = 5.0;
  PRESVAL(g.data(), zadvr, nzad, tab.data(), T, itfmax, 2, kWarnChan, 3);
  EXPECT_EQ(current(g, 1, 1), 0.0);
  EXPECT_DOUBLE_EQ(current(g, 1, 2), 3.0);
  EXPECT_DOUBLE_EQ(current(g, 2, 3), 6.0);
  EXPECT_EQ(w.pairs(), 2);
}

TEST(Timdrive, ZeroVolumeChangeGivesZeroAndAQuarterPeriodGivesZeroCosine) {
  reset_records();
  MOVBND.MOTPER = 2.0;
  MOVBND.MOTR = 1.5;
  MOVBND.MOTC = 0.25;
  MOVBND.MOTVOL = 0.0;
  EXPECT_EQ(TIMDRIVE(0.3), 0.0);
  MOVBND.MOTVOL = 0.5;
  EXPECT_NEAR(TIMDRIVE(0.5), 0.0, 1e-12);  // w T = pi / 2
  // At T = 0: g = 1, cos = 1.
  const double pi = 3.141592653589793, w = 6.283185307179586 / 2.0;
  const double q = std::cbrt(1.5), k = (q - 1) / (q + 1);
  const double expect = 3 * w *
                        (0.25 + (0.5 * 2500 * 1.7071085623775817 + 1.5 * 1.5 * 1.5 * pi * 0.5)) *
                        k / (1.5 * 1.5 * pi * 0.25);
  EXPECT_NEAR(TIMDRIVE(0.0), expect, 1e-9 * std::fabs(expect));
}

TEST(Timdrive, SquareOfTheScalingIsOneFactor) {
  // g squared enters the product as one factor; multiplying by g twice rounds
  // differently at this time.
  reset_records();
  MOVBND.MOTPER = 1.0;
  MOVBND.MOTR = 1.5;
  MOVBND.MOTC = 0.25;
  MOVBND.MOTVOL = 0.1;
  const double pi = 3.141592653589793, w = 6.283185307179586, T = 0.1;
  const double q = std::cbrt(1.1), k = (q - 1) / (q + 1), g = 1 + k * std::sin(w * T);
  const double lead =
      3 * w * (0.25 + (0.1 * 2500 * 1.7071085623775817 + 1.5 * 1.5 * 1.5 * pi * 0.5));
  EXPECT_EQ(TIMDRIVE(T), lead * k * (g * g) * std::cos(w * T) / (1.5 * 1.5 * pi * 0.25));
}

}  // namespace
