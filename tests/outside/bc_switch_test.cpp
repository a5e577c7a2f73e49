#include "outside/control/bc_switch.h"

#include <gtest/gtest.h>

#include <vector>

#include "solvers/skyline_heights.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

// Two rows of three 4-node elements over a grid of 4 x 3 nodes numbered row
// by row: element words 4 - 1 = 4 nodes per row, so columns of three
// elements. Flags: elements 1, 3, 4, 5 flow (1), 2 and 6 valves (2).
// Velocities: node n has the current Y velocity vy[n]; kinds 1 and 2 of
// every node hold an equation, except node 1 (fixed).
struct Columns {
  int np = 12, net = 6, ndim = 4;
  std::vector<int32_t> nel, id = std::vector<int32_t>(11 * 12, 0);
  std::vector<double> gnode = std::vector<double>(22 * 12, 0.0);
  std::vector<int32_t> mht = std::vector<int32_t>(40, -1), maxa = std::vector<int32_t>(40, -1);
  int neq = 0, nwk = 0;
  Columns(double vy, const std::vector<int>& flags = {1, 2, 1, 1, 1, 2}) {
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        const int a = 4 * j + i + 1;
        nel.insert(nel.end(), {a, a + 1, a + 5, a + 4, flags[3 * j + i]});
      }
    int e = 0;
    for (int n = 2; n <= np; ++n) id[11 * (n - 1)] = ++e, id[11 * (n - 1) + 1] = ++e;
    for (int n = 1; n <= np; ++n) {
      for (int k = 0; k < 2; ++k)
        gnode[22 * (n - 1) + 2 * k] = gnode[22 * (n - 1) + 2 * k + 1] = 5.0;
      gnode[22 * (n - 1) + 3] = vy;
    }
  }
  void run(int neqmax = 30) {
    BCSWITCH(gnode.data(), id.data(), nel.data(), net, np, ndim, neq, nwk, mht.data(), maxa.data(),
             56, neqmax);
  }
  int word(int w, int n) const { return id[11 * (n - 1) + w - 1]; }
};

}  // namespace

TEST(BcSwitch, ValvesOpenAndCloseByTheFlowBelowThem) {
  struct Case {
    double vy;
    int valve;  // words 1 and 2 of the nodes of element 2 (2, 3, 7, 6)
  };
  for (const Case c : {Case{0.5, 1}, Case{-0.5, 0}}) {
    SCOPED_TRACE(c.vy);
    Columns m(c.vy);
    m.run();
    // Every node of element 2 takes the valve's state; the others keep an
    // equation (node 1 stays fixed); the numbers run node by node.
    int expect_eq = 0;
    for (int n = 1; n <= m.np; ++n)
      for (int k = 1; k <= 2; ++k) {
        const bool valve_node = n == 2 || n == 3 || n == 6 || n == 7;
        const bool open = valve_node ? c.valve == 1 : n != 1;
        EXPECT_EQ(m.word(k, n), open ? ++expect_eq : 0) << "node " << n << " kind " << k;
        const double* g = &m.gnode[22 * (n - 1) + 2 * (k - 1)];
        if (!open) {
          EXPECT_EQ(g[0], 0.0);
          EXPECT_EQ(g[1], 0.0);
        }
      }
    EXPECT_EQ(m.neq, expect_eq);
    std::vector<int32_t> maxa(expect_eq + 1), mht(expect_eq + 1);
    int nwk = 0;
    MAXATE(maxa.data(), mht.data(), m.id.data(), m.nel.data(), m.net, m.ndim, expect_eq, nwk, 6, 5);
    EXPECT_EQ(m.nwk, nwk);
    EXPECT_TRUE(std::equal(maxa.begin(), maxa.end(), m.maxa.begin()));
  }
}

TEST(BcSwitch, WithoutFlowElementsTheLastColumnDecidesEveryThirdNode) {
  // All elements are valves: the flow of element NET - EPC + 1 = 4 decides
  // word 2 of node words 1 and 4 of every element (nodes 1-3, 5-7, 9-11);
  // word 1 and nodes 4, 8 and 12 keep their equations.
  for (const double vy : {-1.0, 1.0}) {
    SCOPED_TRACE(vy);
    Columns m(vy, {2, 2, 2, 2, 2, 2});
    m.run();
    for (int n = 1; n <= m.np; ++n) {
      const bool decided = n % 4 != 0;
      EXPECT_EQ(m.word(2, n) != 0, decided ? vy > 0 : true) << "node " << n;
      EXPECT_EQ(m.word(1, n) != 0, n != 1) << "node " << n;
    }
  }
}

TEST(BcSwitch, LayoutsItCannotSwitchStopWithNothingChanged) {
  Columns flat(1.0);
  flat.nel[3] = flat.nel[0] + 1;  // columns of two nodes: one element each, no valve row
  const std::vector<int32_t> id = flat.id;
  expect_stop([&] { flat.run(); });
  Columns pressure(1.0);
  pressure.id[11 * 4 + 3] = 99;  // node 5 has a pressure equation
  expect_stop([&] { pressure.run(); });
  Columns small(1.0);
  expect_stop([&] { small.run(10); });
  EXPECT_EQ(flat.id, id);
  EXPECT_EQ(small.id, id);
  EXPECT_EQ(small.gnode[22 * 0], 5.0);
}
