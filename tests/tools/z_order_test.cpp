// The order of the converters' node cards: the exchange sort by Z, whose
// nodes of equal Z leave in an order of their own, found without comparing
// all pairs. Judged against the exchange sort itself.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tools/z_order.h"

using namespace zirf;

namespace {

// CORDW for the Z values (X and Y 0).
std::vector<double> with_z(const std::vector<double>& z) {
  std::vector<double> c;
  for (double v : z) c.insert(c.end(), {0.0, 0.0, v});
  return c;
}

// The exchange sort as it reads.
std::vector<int32_t> exchange_sorted(const std::vector<double>& z) {
  const size_t N = z.size();
  std::vector<int32_t> o(N);
  for (size_t i = 0; i < N; ++i) o[i] = int32_t(i + 1);
  for (size_t I = 0; I + 1 < N; ++I)
    for (size_t J = I + 1; J < N; ++J)
      if (z[size_t(o[I] - 1)] > z[size_t(o[J] - 1)]) std::swap(o[I], o[J]);
  return o;
}

TEST(ZOrder, EqualZLeaveInTheExchangeSortsOrder) {
  struct Case {
    std::string name;
    std::vector<double> z;
    std::vector<int32_t> order;
  };
  const Case cases[] = {
      // Node 1 takes the place of node 3, behind node 2; node 2 then takes
      // the place of node 5, behind nodes 1 and 4: not their index order.
      {"by hand", {1, 1, 0, 1, 0}, {3, 5, 1, 4, 2}},
      {"descending", {5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
      {"all equal", {2, 2, 2, 2}, {1, 2, 3, 4}},
      {"minus and plus zero are equal", {0.0, -0.0, -1.0, 0.0}, {3, 2, 1, 4}},
      {"one node", {7}, {1}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exchange_sorted(c.z), c.order) << c.name << ": the case itself";
    EXPECT_EQ(z_order(with_z(c.z), int(c.z.size())), c.order) << c.name;
  }
}

// Many nodes of few Z values in every arrangement the converters meet and
// worse: shuffled, in ascending and descending runs, blocks of equal Z.
TEST(ZOrder, AsTheExchangeSortOnManyTies) {
  std::mt19937 gen(56);
  for (int trial = 0; trial < 400; ++trial) {
    const int N = 1 + int(gen() % 60), levels = 1 + int(gen() % 6);
    std::vector<double> z(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
      switch (trial % 4) {
        case 0:
          z[size_t(i)] = double(gen() % levels);
          break;
        case 1:
          z[size_t(i)] = double(i * levels / N) - (gen() % 3 == 0);
          break;
        case 2:
          z[size_t(i)] = double(levels - i * levels / N) + 0.5 * (gen() % 2);
          break;
        default:
          z[size_t(i)] = double((i / 4) % levels);
          break;
      }
    }
    ASSERT_EQ(z_order(with_z(z), N), exchange_sorted(z)) << "trial " << trial;
  }
}

}  // namespace
