#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "common/double_pair.h"

using namespace zirf;

namespace {

// Every index is visited once: pairs from the start, a single value for the
// last index of an odd count, nothing for none.
TEST(DoublePair, EveryIndexOnceInPairsThenTheOddLast) {
  for (int n = 0; n <= 7; ++n) {
    std::vector<std::pair<int, int>> calls;  // (first index, lanes)
    for_pairs(n, [&](auto value, int j) {
      calls.emplace_back(j, static_cast<int>(sizeof(value) / sizeof(double)));
    });
    std::vector<std::pair<int, int>> expected;
    for (int j = 0; j + 1 < n; j += 2) expected.emplace_back(j, 2);
    if (n % 2 == 1) expected.emplace_back(n - 1, 1);
    EXPECT_EQ(calls, expected) << n;
  }
}

// A loop written over pairs gives the bits of the loop over single values,
// at an odd offset (unaligned), for roundings, signed zeros, subnormals, NaN.
TEST(DoublePair, PairsGiveTheBitsOfSingleValues) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double a[] = {0.1, -0.0, 3.0, tiny * 3, 1e308, std::nan(""), 1.0 / 3.0, 7.0};
  const double b[] = {0.7, 0.0, -1e-310, 0.5, 10.0, 2.0, 3.0, -0.1};
  double single[9] = {}, paired[9] = {};
  const double s = 1.1;
  for (int j = 0; j < 8; ++j) single[j + 1] = single[j + 1] + s * a[j] * b[j] - a[j];
  for_pairs(8, [&](auto value, int j) {
    using T = decltype(value);
    store_values(paired + 1 + j, load_values<T>(paired + 1 + j) +
                                     s * load_values<T>(a + j) * load_values<T>(b + j) -
                                     load_values<T>(a + j));
  });
  EXPECT_EQ(0, std::memcmp(single, paired, sizeof single));
}

}  // namespace
