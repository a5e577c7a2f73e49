// The merge of coincident nodes that the converters and nodmerge share, its
// candidates found by cells: against the rule applied to every pair, on
// clouds whose near pairs straddle cell boundaries, chains of nodes each
// within reach of the next, negative and huge coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tools/coincident_merge.h"

using namespace zirf;

namespace {

// The rule as it reads, every pair compared.
std::vector<int32_t> merged_pairwise(const std::vector<double>& xyz, double t) {
  const int N = static_cast<int>(xyz.size() / 3);
  std::vector<int32_t> NEW(static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) NEW[size_t(i)] = i + 1;
  int C = 0;
  for (int J = 0; J < N - 1; ++J) {
    if (NEW[size_t(J)] <= 0) continue;
    NEW[size_t(J)] = ++C;
    for (int K = J + 1; K < N; ++K) {
      bool near = true;
      for (int c = 0; c < 3; ++c)
        near = near && std::fabs(xyz[3 * size_t(J) + c] - xyz[3 * size_t(K) + c]) < t;
      if (near) NEW[size_t(K)] = -NEW[size_t(J)];
    }
  }
  if (N >= 1 && NEW[size_t(N - 1)] > 0) NEW[size_t(N - 1)] = C + 1;
  return NEW;
}

std::vector<int32_t> merged(const std::vector<double>& xyz, double t, int* survivors = nullptr) {
  std::vector<int32_t> NEW(xyz.size() / 3, 0);
  const int C = merge_coincident_nodes(xyz.data(), static_cast<int>(NEW.size()), t, NEW.data());
  if (survivors) *survivors = C;
  return NEW;
}

TEST(MergeCoincidentNodes, ChainsAndEndsByHand) {
  const double t = 1.0e-3;
  struct Case {
    std::string name;
    std::vector<double> xyz;
    std::vector<int32_t> NEW;
  };
  const Case cases[] = {
      // 0, 0.6 t, 1.2 t, 1.8 t, 2.4 t along X: the second is marked by the
      // first and marks nothing, so the third survives and marks the fourth.
      {"a chain along X",
       {0, 0, 0, 0.6e-3, 0, 0, 1.2e-3, 0, 0, 1.8e-3, 0, 0, 2.4e-3, 0, 0},
       {1, -1, 2, -2, 3}},
      // The third lies within reach of both survivors and keeps the later.
      {"two survivors reach one node", {0, 5, 5, 1.8e-3, 5, 5, 0.9e-3, 5, 5}, {1, 2, -2}},
      // Exactly the tolerance apart is not near; far in one coordinate only.
      {"the tolerance itself", {-1, -1, -1, -1, -1 + 1.0e-3, -1, 7, 7, 7, 7, 7, 8}, {1, 2, 3, 4}},
      // Coordinates beyond the cells' range share a cell and still compare.
      {"huge coordinates",
       {1e300, -1e300, 0, 1e300, -1e300, 0, 2e300, -1e300, 0, -1e300, 1e300, 1e-4},
       {1, -1, 2, 3}},
      {"one node", {3, 4, 5}, {1}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    int C = -1;
    EXPECT_EQ(merged(c.xyz, t, &C), c.NEW) << c.name;
    int survivors = 0;
    for (int32_t n : c.NEW) survivors += n > 0;
    EXPECT_EQ(C, survivors) << c.name;
  }
}

// Nodes on a lattice of the tolerance's spacing, moved at random by up to a
// tolerance (many pairs just inside and just outside it, across every cell
// boundary), around the origin and far from it.
TEST(MergeCoincidentNodes, RandomCloudsAsEveryPairGives) {
  struct Cloud {
    double t, origin;
    int side;
    double jitter;  // in tolerances
  };
  const Cloud clouds[] = {{1.5e-5, 0.0, 6, 1.0},
                          {2.5e-5, -3.7, 5, 0.7},
                          {1.0e-3, 1234.5, 7, 1.3},
                          {1.0e-6, 1.0e6, 4, 0.5}};
  std::mt19937 gen(20261217);
  for (const Cloud& c : clouds) {
    std::uniform_real_distribution<double> move(-c.jitter * c.t, c.jitter * c.t);
    std::uniform_int_distribution<int> at(0, c.side - 1);
    std::vector<double> xyz;
    for (int n = 0; n < 3 * c.side * c.side * c.side; ++n)
      for (int k = 0; k < 3; ++k) xyz.push_back(c.origin + at(gen) * c.t + move(gen));
    const std::vector<int32_t> want = merged_pairwise(xyz, c.t);
    int marked = 0;
    for (int32_t n : want) marked += n < 0;
    ASSERT_GT(marked, 0) << "a cloud that merges nothing tests nothing";
    EXPECT_EQ(merged(xyz, c.t), want) << "tolerance " << c.t << " at " << c.origin;
  }
}

}  // namespace
