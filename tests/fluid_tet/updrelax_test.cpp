#include "fluid_tet/updrelax.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"
#include "common/records.h"

using namespace zirf;

namespace {

// Two nodes: node 1 with kinds 1 (0 -> solution 1) and 2 (1 -> 1) numbered,
// node 2 with kind 4 (2 -> 4) numbered, kind 3 without an equation and kind 6
// holding an equation number that the update must not read. Every previous
// level holds -1.
struct Nodes {
  std::vector<double> GNODE = std::vector<double>(22 * 2, -1.0);
  std::vector<int32_t> ID = std::vector<int32_t>(kIdWords * 2, 0);
  const std::vector<double> X{1.0, 1.0, 4.0, 9.0};
  Nodes() {
    const double start[2][6] = {{0.0, 1.0, 0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 7.5, 2.0, 0.5, 3.0}};
    for (int n = 1; n <= 2; ++n)
      for (int k = 1; k <= 6; ++k) CURVAL(GNODE.data(), k, n) = start[n - 1][k - 1];
    IDROW(ID.data(), 1, 1) = 1;
    IDROW(ID.data(), 2, 1) = 2;
    IDROW(ID.data(), 4, 2) = 3;
    IDROW(ID.data(), 6, 2) = 4;
  }
  double cur(int k, int n) const { return CURVAL(GNODE.data(), k, n); }
};

struct Case {
  const char* name;
  void (*update)(double*, const double*, const int32_t*, int, int);
  int IPMASK;
  double RELAXF;      // the factor left in ELCTL
  double u1, u2, p2;  // node 1 kinds 1 and 2, node 2 kind 4 after the call
};

// The segregated update blends one thousandth of the way towards the solution
// with the weight 1 - 0.999 as rounded in double precision, in every pass;
// the older variant blends one hundredth in the pressure pass and takes the
// solution in the velocity passes. Neither touches a kind without an
// equation, kind 6, or the previous level.
TEST(Updrelax, BlendsNumberedKindsOfTheCurrentLevelOnly) {
  const double w = 0.0010000000000000009, wo = 0.010000000000000009;
  const Case cases[] = {
      {"UPDRELAX, pressure pass", UPDRELAX, 0, 0.999, w, 1.0, w * 4.0 + 0.999 * 2.0},
      {"UPDRELAX, velocity pass", UPDRELAX, 2, 0.999, w, 1.0, w * 4.0 + 0.999 * 2.0},
      {"UPDRELAXO, pressure pass", UPDRELAXO, 0, 0.99, wo, 1.0, wo * 4.0 + 0.99 * 2.0},
      {"UPDRELAXO, velocity pass", UPDRELAXO, 3, 0.99, 1.0, 1.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nodes m;
    ELCTL.RELAXF = 0.5;
    c.update(m.GNODE.data(), m.X.data(), m.ID.data(), 2, c.IPMASK);
    EXPECT_EQ(ELCTL.RELAXF, c.RELAXF);
    EXPECT_EQ(m.cur(1, 1), c.u1);
    EXPECT_EQ(m.cur(2, 1), c.u2);
    EXPECT_EQ(m.cur(4, 2), c.p2);
    EXPECT_EQ(m.cur(3, 2), 7.5);
    EXPECT_EQ(m.cur(6, 2), 3.0);
    for (int n = 1; n <= 2; ++n)
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(PREVVAL(m.GNODE.data(), k, n), -1.0) << n << " " << k;
  }
  // The exact numbers of the segregated update.
  Nodes m;
  UPDRELAX(m.GNODE.data(), m.X.data(), m.ID.data(), 2, 1);
  EXPECT_EQ(m.cur(1, 1), 0.0010000000000000009);
  EXPECT_NE(m.cur(1, 1), 0.001);
  EXPECT_NEAR(m.cur(4, 2), 2.002, 1e-15);
}

TEST(Updrelax, SetsTheFactorWithoutNodes) {
  ELCTL.RELAXF = 0.25;
  UPDRELAX(nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(ELCTL.RELAXF, 0.999);
  UPDRELAXO(nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(ELCTL.RELAXF, 0.99);
}

}  // namespace
