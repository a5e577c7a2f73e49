#pragma once
// The monitored pressure index as a post-processor checks it from the
// figures the run prints: fort.777's lines (V1 V2 AREA; F1 F2; PMAX1 DP MEAN)
// and the index of "vFAI.txt".
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/result_files.h"

namespace zirf::testsupport {

// MEAN is the mean of p(F) = A F + B F^2 through (F1, PMAX1), with
// B = (2 PMAX1 - DP) / (F2 (F1 - F2)), over the 40,001 points F = 0, 0.1, ...,
// 4000: 2000 A + 5,333,400 B, to the five printed digits of PMAX1 and DP; the
// index is 1 - MEAN / S, S the first of 13332 x 10^k not below MEAN, to the
// five printed digits of MEAN.
inline void expect_pressure_index(const std::vector<std::vector<double>>& table,
                                  const std::string& vfai) {
  ASSERT_EQ(table.size(), 3u);
  ASSERT_EQ(table[1].size(), 2u);
  ASSERT_EQ(table[2].size(), 3u);
  const double F1 = table[1][0], F2 = table[1][1], PMAX1 = table[2][0], DP = table[2][1];
  ASSERT_GT(PMAX1, 0.0);
  const double B = (2.0 * PMAX1 - DP) / (F2 * (F1 - F2));
  const double A = PMAX1 / F1 - F1 * B;
  const double mean = 2000.0 * A + 5333400.0 * B;
  EXPECT_NEAR(table[2][2], mean, 2e-4 * (std::fabs(2000.0 * A) + std::fabs(5333400.0 * B)));
  double S = 13332.0;
  while (table[2][2] > S) S *= 10.0;
  const std::vector<double> index = line_numbers(vfai);
  ASSERT_EQ(index.size(), 1u) << vfai;
  EXPECT_NEAR(index[0], 1.0 - table[2][2] / S, 5e-5 * std::fabs(table[2][2] / S));
}

}  // namespace zirf::testsupport
