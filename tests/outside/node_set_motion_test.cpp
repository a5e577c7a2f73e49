
/*
 * Checks PULSLAYERS, BULGELAYERS and SHIFTSECT, which move fixed ranges of node numbers, by
 * recomputing positions from an untouched copy of random coordinates. The first two work on ten
 * layers of 132 nodes from node 6415, each a set A of 66 nodes followed by a set B; SHIFTSECT
 * works on sections of 66 nodes from 6974. PULSLAYERS also reads the global MOVBND record, so a
 * case must run before the next one is built.
 */
#include "outside/tools/node_set_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/records.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

// The highest node that SHIFTSECT writes; with one node fewer all three routines stop.
constexpr int kNP = 7765;

std::vector<double> random_cord(int np, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  std::vector<double> x(3 * np);
  for (double& v : x) v = u(gen);
  return x;
}

double& X(std::vector<double>& c, int n, int j) { return c[3 * (n - 1) + j]; }

// One PULSLAYERS case. The member cord is copied from ref, so ref must be declared first; the
// constructor resets the records before it sets the period and amplitude.
struct Pulsing {
  std::vector<double> ref = random_cord(kNP, 1), cord = ref,
                      gnode = std::vector<double>(22 * kNP, 5.0);
  std::vector<int32_t> id = std::vector<int32_t>(11 * kNP, 0);
  Pulsing(double T, double A) {
    reset_records();
    MOVBND.MOTCODE = 1;
    MOVBND.MOTPER = T;
    MOVBND.MOTVOL = A;
    for (int j = 0; j < 3; ++j)
      id[11 * (6560 - 1) + j] = 7;  // node 6560 (set A, layer 1) has equations
  }
  void run(double t) { PULSLAYERS(gnode.data(), ref.data(), cord.data(), id.data(), t, kNP); }
  double vel(int n, int j) const { return gnode[22 * (n - 1) + 2 * j + 1]; }
};

}  // namespace

TEST(NodeSetMotion, PulsationScalesLayersAboutTheirCentres) {
  const double T = 0.8, A = 0.331;  // r = 1.1, k = 4 x 0.1 / 2.1
  // 1.331 is 1.1 cubed, so r is the cube root of 1 + A, and k = 4 (r - 1) / (r + 1), about 0.19.
  const double k = 0.4 / 2.1, w = 6.283185307179586 / T;
  struct Case {
    double t, s, rate;
  };
  // The scale follows 1 - k cos(w t) and the rate is its derivative k w sin(w t): smallest and at
  // rest at t = 0, passing 1 at full speed at T / 4.
  const Case cases[] = {{T / 4, 1.0, k * w}, {0.0, 1.0 - k, 0.0}, {T / 2, 1.0 + k, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Pulsing p(T, A);
    p.run(c.t);
    for (int n : {6547, 6560, 6600, 6679, 7720}) {  // sets A and B of layers 1 to 9
      // The centre lies in layer 0 whatever the node's layer: 7720 is in layer 9, but 1305 % 132 =
      // 117 puts it in set B, with centre 6486.
      const int centre = ((n - 6415) % 132) < 66 ? 6420 : 6486;
      for (int j = 0; j < 3; ++j) {
        const double r = X(p.ref, n, j) - X(p.ref, centre, j);
        EXPECT_NEAR(X(p.cord, n, j), X(p.ref, centre, j) + c.s * r, 1e-12);
        if (n != 6560) {
          EXPECT_NEAR(p.vel(n, j), c.rate * r, 1e-9 * std::fabs(w * r));
        }
      }
    }
    // Layer 0 and nodes before the sets stay; a node with equations keeps its velocity.
    EXPECT_EQ(X(p.cord, 6415, 0), X(p.ref, 6415, 0));
    EXPECT_EQ(X(p.cord, 6546, 2), X(p.ref, 6546, 2));
    EXPECT_EQ(p.vel(6546, 0), 5.0);
    EXPECT_EQ(p.vel(6560, 1), 5.0);
  }
}

TEST(NodeSetMotion, PulsationWithoutAmplitudeOrMotionCode) {
  // A = 0 gives r = 1 and k = 0: the nodes stay, but velocities are still written, 0 over the
  // initial 5.
  Pulsing still(0.8, 0.0);
  still.run(0.37);
  for (size_t i = 0; i < still.cord.size(); ++i) EXPECT_NEAR(still.cord[i], still.ref[i], 1e-14);
  EXPECT_EQ(still.vel(6600, 2), 0.0);

  Pulsing off(0.8, 0.5);
  MOVBND.MOTCODE = 0;
  off.cord[0] = 1e9;
  off.run(0.1);
  EXPECT_EQ(off.cord[0], 1e9);
  EXPECT_EQ(off.vel(6600, 2), 5.0);

  for (const auto& [T, A] : {std::pair{0.0, 0.5}, std::pair{0.8, -1.0}}) {
    Pulsing bad(T, A);
    expect_stop([&] { bad.run(0.1); });
    EXPECT_EQ(bad.cord, bad.ref);
  }
  Pulsing small(0.8, 0.5);
  expect_stop([&] {
    PULSLAYERS(small.gnode.data(), small.ref.data(), small.cord.data(), small.id.data(), 0.1,
               kNP - 1);
  });
  reset_records();
}

TEST(NodeSetMotion, BulgeFactorsAndAxialStretch) {
  const std::vector<double> before = random_cord(kNP, 2);
  std::vector<double> c = before;
  BULGELAYERS(c.data(), kNP);
  std::vector<double> b0 = before;
  // The factors are 1 + c L (9 - L), with c = 0.2 for set A and 0.1 for set B: L = 1 gives 2.6 and
  // 1.8.
  const double fa[] = {1, 2.6, 3.8, 4.6, 5, 5, 4.6, 3.8, 2.6, 1};
  const double fb[] = {1, 1.8, 2.4, 2.8, 3, 3, 2.8, 2.4, 1.8, 1};
  for (int L = 0; L <= 9; ++L)
    for (int m : {0, 7, 65}) {
      // Unlike in the pulsation, each layer is scaled about its own centre.
      const int a = 6415 + 132 * L + m, ca = 6420 + 132 * L, a0 = 6415 + m;
      const int b = 6481 + 132 * L + m, cb = 6486 + 132 * L;
      for (int j = 0; j < 3; ++j) {
        // Set A: bulge about its centre, then 1.5 times the distance from layer 0.
        const double bulged = fa[L] * X(b0, a, j) + (1 - fa[L]) * X(b0, ca, j);
        const double bulged0 = X(b0, a0, j);  // layer 0 has the factor 1
        const double expect_a = L == 0 ? bulged0 : 1.5 * bulged - 0.5 * bulged0;
        EXPECT_NEAR(X(c, a, j), expect_a, 1e-12) << "layer " << L << " node " << a;
        EXPECT_NEAR(X(c, b, j), fb[L] * X(b0, b, j) + (1 - fb[L]) * X(b0, cb, j), 1e-12);
      }
    }
  // Layer 0 and the centres of set B do not move.
  for (int n = 6415; n <= 6546; ++n) EXPECT_EQ(X(c, n, 1), X(b0, n, 1));
  EXPECT_EQ(X(c, 6486 + 132 * 4, 0), X(b0, 6486 + 132 * 4, 0));
  EXPECT_EQ(X(c, 6414, 0), X(b0, 6414, 0));
  EXPECT_EQ(X(c, 7735, 0), X(b0, 7735, 0));
}

TEST(NodeSetMotion, ShiftedCopiesOfOneSection) {
  const std::vector<double> before = random_cord(kNP, 3);
  std::vector<double> b0 = before, c = before;
  SHIFTSECT(c.data(), kNP);
  // The step comes from the old coordinates, since pass 1 moves node 7039 itself.
  const double d = (X(b0, 7039, 0) - X(b0, 6973, 0)) / 5;
  for (int i = 1; i <= 11; ++i)
    for (int m : {0, 30, 65}) {
      const int n = 6974 + 66 * (i - 1) + m, src = 6974 + m;
      // Pass 1 moves the section itself; later passes copy the moved section.
      EXPECT_NEAR(X(c, n, 0), X(b0, src, 0) + (i == 1 ? d : (i + 1) * d), 1e-12) << n;
      EXPECT_EQ(X(c, n, 1), X(b0, src, 1));
      EXPECT_EQ(X(c, n, 2), X(b0, src, 2));
    }
  // The last 66 nodes all take the x of the section's last node, 7039: d from pass 1 and 12 d
  // more.
  const double flat = X(b0, 6974 + 65, 0) + 13 * d;
  for (int n = 7700; n <= 7765; ++n) {
    EXPECT_NEAR(X(c, n, 0), flat, 1e-12);
    EXPECT_EQ(X(c, n, 2), X(b0, 6974 + n - 7700, 2));
  }
  EXPECT_EQ(X(c, 6973, 0), X(b0, 6973, 0));
  std::vector<double> small = before;
  expect_stop([&] { SHIFTSECT(small.data(), kNP - 1); });
  expect_stop([&] { BULGELAYERS(small.data(), kNP - 1); });
  EXPECT_EQ(small, before);
}
