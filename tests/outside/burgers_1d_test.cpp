
/*
 * Tests the one-dimensional model problem piece by piece: reference solutions, starting profiles,
 * mesh motion, listing and equation numbering. The reference solutions are checked first against
 * their differential equations, and the Burgers one then serves as the expected starting profile.
 * The other tests build a small line of nodes and call one routine on its arrays, where equation
 * numbers in the id rows link a node to its place in the solution vector.
 */
#include "outside/tools/burgers_1d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

using Solution = std::function<double(double, double)>;

// Largest central-difference residual of u_t + c(u) u_x - u_xx at interior
// points of [0, 1] x [0.05, 0.2] with steps h in x and t; c(u) = u for Burgers, 1 for advection.
double residual(const Solution& u, bool burgers, double h) {
  // The loop limits 0.95 and 0.21 lie past the last points 0.9 and 0.2, so rounding in the
  // repeated additions cannot drop them. The earliest time used is 0.05 - h, which stays positive
  // for the steps tried here.
  double worst = 0.0;
  for (double x = 0.1; x < 0.95; x += 0.1)
    for (double t = 0.05; t < 0.21; t += 0.05) {
      const double ut = (u(x, t + h) - u(x, t - h)) / (2 * h);
      const double ux = (u(x + h, t) - u(x - h, t)) / (2 * h);
      const double uxx = (u(x + h, t) - 2 * u(x, t) + u(x - h, t)) / (h * h);
      worst = std::max(worst, std::fabs(ut + (burgers ? u(x, t) : 1.0) * ux - uxx));
    }
  return worst;
}

// Node arrays for a line along X, with 11 id words, 3 coordinates and 22 values per node. Only X
// is filled; the rest starts at zero. The tests read and write the current kind-1 value at
// gnode[22 * n + 1], n counted from 0.
struct Line {
  std::vector<int32_t> id;
  std::vector<double> cord, gnode, u;
  explicit Line(const std::vector<double>& x)
      : id(11 * x.size()), cord(3 * x.size()), gnode(22 * x.size()) {
    for (size_t n = 0; n < x.size(); ++n) cord[3 * n] = x[n];
  }
  int np() const { return static_cast<int>(cord.size() / 3); }
};

}  // namespace

TEST(Burgers1D, ReferenceSolutionsSolveTheirEquations) {
  struct Case {
    const char* name;
    Solution u;
    bool burgers;
  };
  const Case cases[] = {{"advection-diffusion", EXACTAD, false}, {"Burgers", EXACTBURG, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double r1 = residual(c.u, c.burgers, 0.004), r2 = residual(c.u, c.burgers, 0.002),
                 r3 = residual(c.u, c.burgers, 0.001);
    // Second-order differences of an exact solution: a quarter per halving.
    EXPECT_NEAR(r1 / r2, 4.0, 0.2);
    // A function that did not solve its equation would leave a residual that does not shrink with
    // h, and these ratios would be near 1 instead of 4.
    EXPECT_NEAR(r2 / r3, 4.0, 0.2);
    // The Burgers solution must also vanish at both ends of the line, at the start as well as
    // later.
    for (double t : {0.0, 0.03, 0.5}) {
      EXPECT_NEAR(EXACTBURG(0.0, t), 0.0, 1e-14);
      EXPECT_NEAR(EXACTBURG(1.0, t), 0.0, 1e-13);
    }
  }
  EXPECT_EQ(EXACTAD(0.3, 0.0), std::sin(0.6));
}

TEST(Burgers1D, InitialProfilesGoToEquationsAndCurrentValues) {
  Line line({0.0, 0.1, 0.28, 0.2800001, 0.7, 1.0});
  // Node 5 has no kind-1 equation; equations in reverse node order.
  const int eq[] = {5, 4, 3, 2, 0, 1};
  // Node 1 gets equation 5, node 4 equation 2 and node 6 equation 1, so code that used the node
  // number as the index into u would fail.
  for (int n = 0; n < 6; ++n) line.id[11 * n] = eq[n];
  // A marker for the node without an equation: both starting routines must leave its value alone.
  line.gnode[22 * 4 + 1] = -7.0;
  line.u.assign(5, -1.0);

  INITBURG(line.u.data(), line.id.data(), 6, line.cord.data(), line.gnode.data());
  for (int n = 0; n < 6; ++n) {
    if (eq[n] == 0) continue;
    EXPECT_NEAR(line.u[eq[n] - 1], EXACTBURG(line.cord[3 * n], 0.0), 1e-14);
    EXPECT_EQ(line.gnode[22 * n + 1], line.u[eq[n] - 1]);
  }
  EXPECT_EQ(line.gnode[22 * 4 + 1], -7.0);

  INITSTEP(line.u.data(), line.id.data(), 6, line.cord.data(), line.gnode.data());
  // Node 4 lies just past the step at 0.2800001 and gets 0. Node 5 still holds its marker -7.
  const double step[] = {1, 1, 1, 0, -7, 0};  // 1.0 up to x = 0.28 inclusive
  for (int n = 0; n < 6; ++n) EXPECT_EQ(line.gnode[22 * n + 1], step[n]) << "node " << n + 1;
  // Equation 3 belongs to node 3, at the step itself, and equation 2 to node 4, just past it.
  EXPECT_EQ(line.u[2], 1.0);
  EXPECT_EQ(line.u[1], 0.0);
}

TEST(Burgers1D, MotionIsOneExcursionOutAndBack) {
  Line line({0.0, 0.25, 0.5, 0.75, 1.0});
  std::vector<double> vmesh(15, 0.0);
  const double A = 0.2, DT = 0.01, d = 0.75 * A / 50;
  // Step 50 is the last one outwards. With these numbers d = 0.75 * 0.2 / 50 = 0.003, so node 2
  // goes from 0.25 to 0.253 at a mesh velocity of 0.3, while the end nodes stay.
  MOVE1D(5, line.cord.data(), DT, 50, vmesh.data(), A, 1);
  EXPECT_EQ(line.cord[3], 0.25 + d);
  EXPECT_EQ(vmesh[3], d / DT);
  EXPECT_EQ(line.cord[0], 0.0);
  EXPECT_EQ(line.cord[12], 1.0);
  // Step 51 is the first one back. It has the same length as step 50 although the node now starts
  // from 0.253, so the two cancel.
  MOVE1D(5, line.cord.data(), DT, 51, vmesh.data(), A, 1);
  EXPECT_NEAR(line.cord[3], 0.25, 1e-16);
  EXPECT_EQ(vmesh[3], -d / DT);

  Line trip({0.0, 0.5, 1.0});
  // Fifty steps out and fifty back must bring the middle node home, up to the rounding of 100
  // additions.
  for (int k = 1; k <= 100; ++k) MOVE1D(3, trip.cord.data(), DT, k, vmesh.data(), A, 1);
  EXPECT_NEAR(trip.cord[3], 0.5, 1e-14);

  // NP - NB <= NB: nothing moves, whatever DT is.
  const double kept = trip.cord[3];
  MOVE1D(2, trip.cord.data(), 0.0, 1, vmesh.data(), A, 1);
  EXPECT_EQ(trip.cord[3], kept);
  // With three nodes, 3 - 1 > 1 leaves the middle node to move, so a zero DT must stop the call,
  // and before the coordinate is changed.
  expect_stop([&] { MOVE1D(3, trip.cord.data(), 0.0, 1, vmesh.data(), A, 1); });
  EXPECT_NEAR(trip.cord[3], 0.5, 1e-14);
}

TEST(Burgers1D, ProfileListingTakesEveryThirdNode) {
  Line line({0.5, 1, 2, 3, 4, 5, 6.25});
  for (int n = 0; n < 7; ++n) line.gnode[22 * n + 1] = -10.0 * n + 0.0;  // +0.0 turns -0 into 0
  std::ostringstream out;
  attach_output(71, out);
  PRT1D(line.cord.data(), line.gnode.data(), 7, 71);
  // A line of two nodes lists only its first; the seven nodes above give nodes 1, 4 and 7.
  PRT1D(line.cord.data(), line.gnode.data(), 2, 71);
  close_chan(71);
  EXPECT_EQ(out.str(),
            "  5.00000E-01  0.00000E+00\n"
            "  3.00000E+00 -3.00000E+01\n"
            "  6.25000E+00 -6.00000E+01\n"
            "  5.00000E-01  0.00000E+00\n");
}

TEST(Burgers1D, SortedNumberingFollowsDecreasingCoordinate) {
  // X of nodes 1-5; node 4 has no kind-1 equation; word 6 holds kind-6 numbers.
  Line line({0.3, 0.9, 0.1, 0.7, 0.5});
  // A nonzero word 1 marks a node that is to be numbered; zero must stay zero.
  for (int n = 0; n < 5; ++n) {
    line.id[11 * n] = n == 3 ? 0 : 1;
    line.id[11 * n + 5] = 40 + n;
  }
  const std::vector<double> saved = line.cord;
  line.cord[6] = 0.05;  // node 3's X moved since it was saved: restored afterwards
  NUMSORT(line.id.data(), saved.data(), 5, 1, line.cord.data());
  // Decreasing X: node 2 (0.9), 4 (no equation), 5, 1, 3 (0.05).
  const int expect[] = {3, 1, 4, 0, 2};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(line.id[11 * n], expect[n]) << "node " << n + 1;
    EXPECT_EQ(line.id[11 * n + 5], 40 + n);
  }
  EXPECT_EQ(line.cord, saved);

  // Already decreasing: numbers follow the nodes.
  Line falling({4, 3, 3, 1});
  for (int n = 0; n < 4; ++n) falling.id[11 * n] = 9;
  // Nodes 2 and 3 share X = 3 and must keep their node order. The same array serves here as saved
  // and as current coordinates, and the old codes 9 are all replaced.
  NUMSORT(falling.id.data(), falling.cord.data(), 4, 1, falling.cord.data());
  for (int n = 0; n < 4; ++n) EXPECT_EQ(falling.id[11 * n], n + 1);
}

TEST(Burgers1D, LineNumberingLeavesTheLastNodeFixed) {
  struct Case {
    int np, neq;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{4, 3}}) {
    // One word more than the three per node guards the end, and neq starts at -1 so that a result
    // of 0 must really have been written.
    std::vector<int32_t> codes(3 * c.np + 1, 77);
    int neq = -1;
    NUM1D(codes.data(), c.np, neq);
    EXPECT_EQ(neq, c.neq) << "NP " << c.np;
    for (int n = 0; n < c.np; ++n) {
      EXPECT_EQ(codes[3 * n], n + 1 < c.np ? n + 1 : 0);
      EXPECT_EQ(codes[3 * n + 1], 0);
      EXPECT_EQ(codes[3 * n + 2], 0);
    }
    EXPECT_EQ(codes[3 * c.np], 77);  // nothing past the last node
  }
}
