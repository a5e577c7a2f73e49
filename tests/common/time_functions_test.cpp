#include "common/time_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "support/captured_output.h"

using namespace zirf;

namespace {

using zirf::testsupport::CapturedOutput;

// Counts the warnings of a time outside a function's table in TEXT: each
// is the two fixed lines and the line that names the function.
int warnings(const std::string& text) {
  int n = 0;
  for (size_t p = text.find("WRONG DATA INPUT FOR TIME FUNCTION"); p != std::string::npos;
       p = text.find("WRONG DATA INPUT FOR TIME FUNCTION", p + 1))
    ++n;
  EXPECT_EQ(n == 0, text.find("TIME STEP OVER SIZE OF TIME FUNCTION") == std::string::npos);
  return n;
}

// One function given as (t, f) pairs, stored as TABF with NTABFT = 1.
std::vector<double> table(std::initializer_list<std::pair<double, double>> pts) {
  std::vector<double> t;
  for (auto [x, f] : pts) {
    t.push_back(x);
    t.push_back(f);
  }
  return t;
}

int points(const std::vector<double>& tab) { return static_cast<int>(tab.size() / 2); }

using Timfun = CapturedOutput;

TEST_F(Timfun, InterpolatesInsideTheTableWhoseEndsBelongToIt) {
  struct Case {
    std::vector<double> tab;
    double T, expect;
  };
  double ten_steps = 0.0;  // 0.9999999999999999: a time summed from its steps
  for (int k = 0; k < 10; ++k) ten_steps += 0.1;
  const Case cases[] = {
      {table({{0, 0}, {1, 10}}), 0.5, 5.0},
      // A time on an inner point takes the interval to its right.
      {table({{0, 0}, {1, 10}, {2, 30}}), 1.0, 10.0},
      {table({{0, 0}, {1, 10}, {2, 30}}), 1.5, 20.0},
      // A time on the first point is found in the first interval.
      {table({{0.5, 4}, {1, 10}}), 0.5, 4.0},
      // The last point, reached exactly or within the rounding of summed steps.
      {table({{0, 0}, {1, 10}}), 1.0, 10.0},
      {table({{0, 0}, {1, 10}}), ten_steps, 10.0},
      {table({{0, 0}, {1, 10}}), 1.0 + 1.0E-13, 10.0},
      {table({{0, 0}, {1, 10}, {2, 30}}), 2.0, 30.0},
      // A single point is a table that holds its own time.
      {table({{3, 7}}), 3.0, 7.0},
  };
  for (const auto& c : cases) {
    double v = -1.0, T = c.T;
    TIMFUN(c.tab.data(), v, T, points(c.tab), 1, 1, kUnit);
    EXPECT_DOUBLE_EQ(v, c.expect) << "T=" << c.T;
    EXPECT_EQ(T, c.T);
  }
  EXPECT_EQ(warnings(listing.str()), 0) << listing.str();
  EXPECT_EQ(warnings(screen.str()), 0) << screen.str();
}

TEST_F(Timfun, RaisesTinyTimesInTheCallersVariable) {
  const auto tab = table({{0, 0}, {1, 10}});
  for (double t0 : {0.0, -3.0, 1.0E-30}) {
    double v = -1.0, T = t0;
    TIMFUN(tab.data(), v, T, 2, 1, 1, kUnit);
    EXPECT_EQ(T, 1.0E-20);
    EXPECT_DOUBLE_EQ(v, 1.0E-19);
  }
  // A table that ends at 0 holds the raised time too.
  const auto at_zero = table({{-1, 3}, {0, 5}});
  double v = -1.0, T = 0.0;
  TIMFUN(at_zero.data(), v, T, 2, 1, 1, kUnit);
  EXPECT_EQ(v, 5.0);
  EXPECT_EQ(warnings(listing.str()), 0) << listing.str();
}

// Outside its table a function keeps the value of its nearest end; the first
// such time warns on the console and the listing, the later ones do not.
TEST_F(Timfun, OutsideTheTableTakesTheNearestEndAndWarnsOncePerFunction) {
  struct Case {
    std::vector<double> tab;
    std::vector<double> times;  // all outside the table
    double expect;
    const char* named;  // the line that names the function
  };
  const Case cases[] = {
      {table({{0, 0}, {1, 10}}), {2.0, 3.0, 1.5}, 10.0, "TIME  2.0000E+00"},
      {table({{0.5, 4}, {1, 10}}), {0.2, 0.1}, 4.0, "( 5.0000E-01 TO  1.0000E+00)"},
      {table({{2, 6}}), {1.0, 5.0}, 6.0, "( 2.0000E+00 TO  2.0000E+00)"},
      // A segment whose times fall holds no time: the nearer end stands in.
      {table({{0, 1}, {2, 0}, {1, 5}}), {2.5}, 5.0, "TIME  2.5000E+00"},
      {{}, {1.0, 2.0}, 0.0, "HAS NO POINTS"},
  };
  for (const auto& c : cases) {
    reset_records();
    listing.str("");
    screen.str("");
    for (double t : c.times) {
      double v = 42.0, T = t;
      TIMFUN(c.tab.data(), v, T, points(c.tab), 1, 1, kUnit);
      EXPECT_EQ(v, c.expect) << "T=" << t;
    }
    for (const std::string& text : {listing.str(), screen.str()}) {
      EXPECT_EQ(warnings(text), 1) << text;
      EXPECT_NE(text.find(" TIME FUNCTION    1"), std::string::npos) << text;
      EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
  }
}

TEST_F(Timfun, EachFunctionOfEachTableWarnsOnceUntilTheRecordsAreReset) {
  // Two functions, three points each: TABF(2, 2, 3); function 2 is 100 x t.
  const std::vector<double> tab = {0, 0, 0, 0, 1, 1, 1, 100, 2, 4, 2, 200};
  const std::vector<double> other = tab;  // another table (the calcium functions)
  const int32_t itfmax[] = {3, 3};
  double v = 0.0, T = 1.5;
  TIMFUN(tab.data(), v, T, itfmax[1], 2, 2, kUnit);
  EXPECT_DOUBLE_EQ(v, 150.0);
  TIMFUN(tab.data(), v, T, itfmax[0], 1, 2, kUnit);
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_EQ(warnings(listing.str()), 0);
  for (int k = 0; k < 3; ++k) {
    for (int ifn : {1, 2}) {
      T = 5.0;
      TIMFUN(tab.data(), v, T, itfmax[ifn - 1], ifn, 2, kUnit);
      EXPECT_EQ(v, ifn == 1 ? 4.0 : 200.0);
    }
  }
  T = 5.0;
  TIMFUN(other.data(), v, T, itfmax[0], 1, 2, kUnit);
  EXPECT_EQ(warnings(listing.str()), 3) << listing.str();
  EXPECT_EQ(warnings(screen.str()), 3);
  reset_records();
  T = 5.0;
  TIMFUN(tab.data(), v, T, itfmax[0], 1, 2, kUnit);
  EXPECT_EQ(warnings(listing.str()), 4);
}

// Two nodes of 22 reals; current level of kind K of node I at GNODE(2, K, I).
double& current(std::vector<double>& g, int node, int kind) {
  return g[22 * (node - 1) + 2 * (kind - 1) + 1];
}

using Presval = CapturedOutput;

TEST_F(Presval, LaterEntryWinsAndOnlyCurrentLevelIsWritten) {
  // Function 1: f = 10 t; function 2: f = 2 constant on [0, 4].
  const std::vector<double> tab = {0, 0, 0, 2, 4, 40, 4, 2};
  const int32_t itfmax[] = {2, 2};
  const int32_t nzad[] = {1, 4, 1, 2, 1, 2, 1, 4, 2};
  const double zadvr[] = {3.0, 5.0, 0.5};
  std::vector<double> g(44, -9.0);
  double T = 1.0;
  PRESVAL(g.data(), zadvr, nzad, tab.data(), T, itfmax, 2, kUnit, 3);
  EXPECT_DOUBLE_EQ(current(g, 1, 4), 1.0);   // 0.5 x 2 from the third entry
  EXPECT_DOUBLE_EQ(current(g, 2, 1), 10.0);  // 5 x 2
  EXPECT_EQ(g[22 * 0 + 2 * 3], -9.0);        // previous level untouched
  EXPECT_EQ(warnings(listing.str()), 0);
}

TEST_F(Presval, AnEntryOutsideItsTableTakesItsOwnFunctionsEndValue) {
  // Function 1 covers [0, 1] and ends at 2; function 2 covers [0, 10] at 3.
  const std::vector<double> tab = {0, 0, 0, 3, 1, 2, 10, 3};
  const int32_t itfmax[] = {2, 2};
  // At T = 5: entries 1 and 3 lie past the end of function 1, entry 2 inside
  // function 2: neither takes the value of the entry before it.
  const int32_t nzad[] = {1, 1, 1, 1, 2, 2, 2, 3, 1};
  const double zadvr[] = {7.0, 1.0, 5.0};
  std::vector<double> g(44, -9.0);
  for (double T : {5.0, 6.0}) {
    PRESVAL(g.data(), zadvr, nzad, tab.data(), T, itfmax, 2, kUnit, 3);
    EXPECT_DOUBLE_EQ(current(g, 1, 1), 14.0);
    EXPECT_DOUBLE_EQ(current(g, 1, 2), 3.0);
    EXPECT_DOUBLE_EQ(current(g, 2, 3), 10.0);
  }
  EXPECT_EQ(warnings(listing.str()), 1) << listing.str();
  EXPECT_EQ(warnings(screen.str()), 1) << screen.str();
}

}  // namespace
