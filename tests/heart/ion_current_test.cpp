#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"
#include "heart/ion_current.h"

using namespace zirf;

namespace {

constexpr double kRest = -0.08500000089406967;
constexpr double kThresholdPotential = -0.06940000181496142;
constexpr double kTop = 0.034999996423721313;

TEST(IonicCurrent, VanishesAtRestThresholdAndTopAndChangesSignBetween) {
  for (double u : {kRest, kThresholdPotential, kTop}) {
    SCOPED_TRACE(u);
    EXPECT_NEAR(ionic_current(u, 0.0), 0.0, 1e-12);
  }
  // Rest is a zero whatever the recovery variable.
  EXPECT_DOUBLE_EQ(ionic_current(kRest, 3.7), 0.0);
  // The subtracted current lowers the entry between rest and threshold and
  // raises it between threshold and top.
  EXPECT_GT(ionic_current(-0.08, 0.0), 0.0);
  EXPECT_LT(ionic_current(0.0, 0.0), 0.0);
  // Recovery term: 1000 w b.
  const double b = 0.02 + 0.08500000089406967;
  EXPECT_NEAR(ionic_current(0.02, 0.5) - ionic_current(0.02, 0.0), 1000.0 * 0.5 * b, 1e-12);
}

// Element rows of NDIM + 1 words; the kind-5 block starts after the three
// velocity blocks and the NP4 pressures.
struct ElementCase {
  int NDIM;
  int first;  // 1-based position of node 1's kind-5 entry
};

TEST(IonicCurrent, ElementFormActsOnTheKind5BlockOnly) {
  for (const ElementCase c :
       {ElementCase{4, 17}, ElementCase{5, 20}, ElementCase{10, 35}, ElementCase{11, 45}}) {
    SCOPED_TRACE(c.NDIM);
    const int length = 4 * c.NDIM + (c.NDIM == 11 ? 11 : 4);
    // Two elements; the second uses nodes 2k.
    std::vector<int32_t> NEL(2 * (c.NDIM + 1), 0);
    for (int i = 1; i <= c.NDIM; ++i) {
      NEL[i - 1] = i;
      NEL[c.NDIM + 1 + i - 1] = 2 * i;
    }
    std::vector<double> WREC(3 * 2 * c.NDIM, 0.0);
    for (int n = 1; n <= 2 * c.NDIM; ++n) WREC[3 * (n - 1)] = 0.1 * n;
    std::vector<double> U(92, 0.0), R(92, 0.0);
    for (int p = 1; p <= 92; ++p) U[p - 1] = 0.001 * p - 0.05;
    IONCURR(R.data(), U.data(), WREC.data(), NEL.data(), c.NDIM, 2);
    for (int p = 1; p <= 92; ++p) {
      if (p >= c.first && p < c.first + c.NDIM) {
        const int node = 2 * (p - c.first + 1);
        EXPECT_DOUBLE_EQ(R[p - 1], -ionic_current(U[p - 1], 0.1 * node)) << p;
      } else {
        EXPECT_EQ(R[p - 1], 0.0) << p;
      }
    }
    EXPECT_EQ(c.first + c.NDIM - 1, length);
    // Without a recovery array w is 0.
    std::vector<double> R0(92, 0.0);
    IONCURR(R0.data(), U.data(), nullptr, NEL.data(), c.NDIM, 1);
    EXPECT_DOUBLE_EQ(R0[c.first - 1], -ionic_current(U[c.first - 1], 0.0));
  }
}

}  // namespace
