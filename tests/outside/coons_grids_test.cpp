
#include "outside/tools/coons_grids.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "common/records.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

std::mt19937 gen(103);

double rnd() { return std::uniform_real_distribution<double>(-1.0, 1.0)(gen); }

std::vector<double> random_cord(int np) {
  std::vector<double> x(3 * np);
  for (double& v : x) v = rnd();
  return x;
}

// A random bilinear map of the unit square, one per component.
struct Bilinear {
  double c[3][4];
  Bilinear() {
    for (auto& comp : c)
      for (double& v : comp) v = 10 * rnd();
  }
  double operator()(int j, double u, double v) const {
    return c[j][0] + c[j][1] * u + c[j][2] * v + c[j][3] * u * v;
  }
};

// Puts the block of M + 1 rows of N + 1 nodes from node f on the map: edge
// nodes exactly, interior nodes (when `interior`) too.
void place_block(std::vector<double>& x, int f, int M, int N, const Bilinear& map, bool interior) {
  for (int r = 0; r <= M; ++r)
    for (int c = 1; c <= N + 1; ++c) {
      const bool edge = r == 0 || r == M || c == 1 || c == N + 1;
      if (!edge && !interior) continue;
      const int node = f + r * (N + 1) + c - 1;
      for (int j = 0; j < 3; ++j) x[3 * (node - 1) + j] = map(j, double(r) / M, double(c - 1) / N);
    }
}

// Nodes (1-based) whose component j differs between a and b.
std::set<int> changed(const std::vector<double>& a, const std::vector<double>& b, int j) {
  std::set<int> s;
  for (size_t n = 0; n < a.size() / 3; ++n)
    if (a[3 * n + j] != b[3 * n + j]) s.insert(static_cast<int>(n) + 1);
  return s;
}

}  // namespace

TEST(Coons, BlockOnABilinearMapIsReproduced) {
  for (int trial = 0; trial < 10; ++trial) {
    const int M = 2 + trial % 4, N = 2 + trial % 3, a = 3, np = a + (M + 1) * (N + 1) + 2;
    std::vector<double> x = random_cord(np);
    const Bilinear map;  // coefficients up to 10: coordinates up to 40
    place_block(x, a + 1, M, N, map, false);
    std::vector<double> exact = x;
    place_block(exact, a + 1, M, N, map, true);
    const std::vector<double> before = x;

    COONSBLK(x.data(), np, M, N, a, 3);
    for (int i = 0; i < 3 * np; ++i) EXPECT_NEAR(x[i], exact[i], 40 * 1e-14) << "word " << i;

    // Two components: every Z stays as it was.
    std::vector<double> xy = before;
    COONSBLK(xy.data(), np, M, N, a, 2);
    for (int n = 0; n < np; ++n) {
      EXPECT_NEAR(xy[3 * n + 1], exact[3 * n + 1], 40 * 1e-14);
      EXPECT_EQ(xy[3 * n + 2], before[3 * n + 2]);
    }
  }
}

TEST(Coons, SpacingRuleThenInterpolationChangeTheirNodeSets) {
  const int a = 10, np = a + 36 + 4;
  const std::vector<double> before = random_cord(np);
  std::vector<double> x = before;
  COONSSP(x.data(), np, 5, 5, a);
  std::set<int> interior;
  for (int r = 1; r <= 4; ++r)
    for (int c = 2; c <= 5; ++c) interior.insert(a + 6 * r + c);
  std::set<int> xs = interior, zs = interior;
  for (int k : {2, 3, 4, 5}) xs.insert(a + k);
  for (int k : {12, 18, 24, 30}) zs.insert(a + k);
  EXPECT_EQ(changed(before, x, 0), xs);
  EXPECT_EQ(changed(before, x, 1), interior);
  EXPECT_EQ(changed(before, x, 2), zs);
  // X falls from block node 1 to zero at node 6, Z rises from node 6 to node 36.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(x[3 * (a + 6 - k - 1)], before[3 * a] / 5.0 * k);
    EXPECT_EQ(x[3 * (a + 6 + 6 * k - 1) + 2], before[3 * (a + 36 - 1) + 2] / 5.0 * k);
  }
}

TEST(Coons, LayersAreBlocksOneAfterAnother) {
  // Three layers of 6 x 6 blocks: each behaves as COONSSP on its own.
  const int np = 3 * 36;
  const std::vector<double> before = random_cord(np);
  std::vector<double> layers = before, blocks = before;
  COONSLAY(layers.data(), np, 5, 5, 2);
  for (int l = 0; l <= 2; ++l) COONSSP(blocks.data(), np, 5, 5, 36 * l);
  EXPECT_EQ(layers, blocks);
  expect_stop([&] { COONSLAY(layers.data(), np, 5, 5, 3); });
}

TEST(Coons, RingClosingBlockTakesNodeBMinus30) {
  const int np = 59;
  std::vector<double> x = random_cord(np);
  const std::vector<double> before = x;
  COONSWRAP(x.data(), np, 4, 3, 40);
  const std::set<int> inner = {45, 46, 49, 50, 53, 54};
  for (int j = 0; j < 3; ++j) EXPECT_EQ(changed(before, x, j), inner);
  // Node 45 = (r 1, c 2): u = 1/4, v = 1/3, with node 10 as the right end of row 0.
  auto X = [&](int n) { return before[3 * (n - 1)]; };
  const double u = 0.25, v = 1.0 / 3.0;
  const double expect = (X(42) - (1 - v) * X(41) - v * X(10)) * (1 - u) +
                        (X(57) - v * X(59) - (1 - v) * X(56)) * u + (1 - v) * X(44) + v * X(47);
  EXPECT_NEAR(x[3 * 44], expect, 1e-15);
  expect_stop([&] { COONSWRAP(x.data(), 58, 4, 3, 40); });
  expect_stop([&] { COONSWRAP(x.data(), np, 1, 3, 20); });
}

TEST(Coons, FixedLayoutsNeedTheirNodes) {
  std::vector<double> x = random_cord(1836);
  const std::vector<double> before = x;
  expect_stop([&] { COONS51(x.data(), 1835); });
  expect_stop([&] { BLKLAYOUT(x.data(), 1522, 5, 5); });
  EXPECT_EQ(x, before);

  // 51 blocks on maps of their own are reproduced.
  std::vector<double> exact = x;
  for (int l = 0; l <= 50; ++l) {
    const Bilinear map;
    place_block(x, 36 * l + 1, 5, 5, map, false);
    place_block(exact, 36 * l + 1, 5, 5, map, true);
  }
  COONS51(x.data(), 1836);
  for (int i = 0; i < 3 * 1836; ++i) EXPECT_NEAR(x[i], exact[i], 40 * 1e-14) << "word " << i;
}

TEST(Coons, BlockLayoutClosesTheRingAndSpacesItsLastBlock) {
  const int np = 1523;
  std::vector<double> x = random_cord(np);
  // The ring-closing block: row 0 is nodes 697-701 and node 666, rows 1-5 are 702-731.
  auto ring = [](int r, int c) {
    return r == 0 ? (c <= 5 ? 696 + c : 666) : 701 + 6 * (r - 1) + c;
  };
  const Bilinear map;
  for (int r = 0; r <= 5; ++r)
    for (int c = 1; c <= 6; ++c)
      for (int j = 0; j < 3; ++j) x[3 * (ring(r, c) - 1) + j] = map(j, r / 5.0, (c - 1) / 5.0);
  const std::vector<double> before = x;
  BLKLAYOUT(x.data(), np, 5, 5);
  for (int r = 1; r <= 4; ++r)
    for (int c = 2; c <= 5; ++c)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(x[3 * (ring(r, c) - 1) + j], map(j, r / 5.0, (c - 1) / 5.0), 40 * 1e-14);
  // Last block from node 1488: X of its nodes 2-5 by the spacing rule.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(x[3 * (1488 + 5 - k - 1)], before[3 * 1487] / 5.0 * k);
  // Stage blocks of five-node rows: X of nodes 38-41 from node 37, Z of node 66 from node 72.
  EXPECT_EQ(x[3 * 37], before[3 * 36] / 5.0 * 4);
  EXPECT_EQ(x[3 * 65 + 2], before[3 * 71 + 2] / 5.0 * 4);
}

TEST(Coons, ColumnStretchFollowsTheTopCorner) {
  reset_records();
  MOVBND.MOTI4 = 2;   // rows of three nodes
  const int np = 12;  // four rows
  // Reference grid x = c - 1, y = r - 1; the current grid is the bilinear
  // image y' = y (2 - x / 2): the left edge doubled, the right edge kept.
  std::vector<double> ref(3 * np), x(3 * np), exact(3 * np);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) {
      const int n = 3 * (r - 1) + c - 1;
      ref[3 * n] = x[3 * n] = exact[3 * n] = c - 1;
      ref[3 * n + 1] = x[3 * n + 1] = r - 1;
      exact[3 * n + 1] = (r - 1) * (2.0 - (c - 1) / 2.0);
      ref[3 * n + 2] = x[3 * n + 2] = exact[3 * n + 2] = 5.0;
    }
  for (int n : {9, 10, 11}) x[3 * n + 1] = exact[3 * n + 1];  // top row
  for (int n : {2, 5, 8}) x[3 * n + 1] = exact[3 * n + 1];    // right edge
  for (int n : {4, 7}) x[3 * n] = x[3 * n + 1] = 99.0;        // interior
  std::vector<double> zero_ref = ref, kept = x;
  COLSTRCH(x.data(), ref.data(), np);
  for (int i = 0; i < 3 * np; ++i) EXPECT_NEAR(x[i], exact[i], 1e-14) << "word " << i;

  // A top corner whose reference Y is 0 stretches nothing.
  zero_ref[3 * 9 + 1] = 0.0;
  COLSTRCH(kept.data(), zero_ref.data(), np);
  EXPECT_EQ(kept[3 * 3 + 1], 1.0);
  EXPECT_EQ(kept[3 * 6 + 1], 2.0);

  // Two rows: nothing to stretch, no interior row.
  MOVBND.MOTI4 = 4;
  std::vector<double> two = random_cord(10), two_before = two;
  COLSTRCH(two.data(), random_cord(10).data(), 10);
  EXPECT_EQ(two, two_before);
  reset_records();
}
