/*
 * Checks how IFCNODMOVE carries solid displacements and velocities over to fluid nodes. Each item
 * names a node, and its row of the equation table picks the entries of the solid vectors. The
 * node's coordinates become X0 plus displacement and, in mode 0, its current values in GNODE take
 * the velocity. Input that does not fit the arrays must stop the call before X or GNODE changes.
 */
#include "outside/tools/interface_transfer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

// Three fluid nodes; solid vectors of four equations.
struct Transfer {
  std::vector<double> x0 = {0, 0, 0, 10, 10, 10, 20, 20, 20};
  // The fill values -1 here and 7 in GNODE show which words a call left alone.
  std::vector<double> x = std::vector<double>(9, -1.0);
  std::vector<double> gnode = std::vector<double>(66, 7.0);
  std::vector<double> disp = {0.1, 0.2, 0.3, 0.4}, vel = {1, 2, 3, 4};
  // GNODE has 22 words per node, two per kind, the second being the current value; node and kind
  // count from 1.
  double cur(int node, int kind) const { return gnode[22 * (node - 1) + 2 * (kind - 1) + 1]; }
};

}  // namespace

TEST(InterfaceTransfer, ItemsMoveTheirFluidNodes) {
  // Items name nodes 3, 2 and 3 again (the later one stands); the first word is never read.
  const std::vector<int32_t> list = {5, 3, 0, 2, 9, 3};
  // Equation table of 3 rows: item 1 (1, 2, 0), item 2 (3, 0, 4), item 3 (4, 4, 1).
  const std::vector<int32_t> jeq = {1, 3, 4, 2, 0, 4, 0, 4, 1};
  struct Case {
    const char* name;
    int ndof, mode;
    std::vector<double> x;        // coordinates after the move
    std::vector<double> current;  // current kinds 1-3 of nodes 2 and 3
  };
  const Case cases[] = {
      {"mode 0", 3, 0, {-1, -1, -1, 10.3, 10, 10.4, 20.4, 20.4, 20.1}, {3, 0, 4, 4, 4, 1}},
      {"mode 1 keeps GNODE",
       3,
       1,
       {-1, -1, -1, 10.3, 10, 10.4, 20.4, 20.4, 20.1},
       {7, 7, 7, 7, 7, 7}},
      {"mode 2", 3, 2, {-1, -1, -1, 10.3, 10, 10.4, 20.4, 20.4, 20.1}, {7, 7, 7, 7, 7, 7}},
      {"two components", 2, 0, {-1, -1, -1, 10.3, 10, -1, 20.4, 20.4, -1}, {3, 0, 7, 4, 4, 7}},
      {"no component", 0, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, {7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transfer t;
    IFCNODMOVE(list.data(), t.gnode.data(), jeq.data(), t.vel.data(), t.disp.data(), t.x.data(),
               t.x0.data(), 3, 3, c.ndof, c.mode, 3, 4);
    // Node 2 has equations 3, 0 and 4: 10 + 0.3, 10 + 0 and 10 + 0.4, equation 0 adding nothing.
    // Each move starts from X0, so item 3 puts node 3 at 20 + 0.4, not at 20.5 on top of item 1.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(t.x[i], c.x[i], 1e-14) << "word " << i;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(t.cur(2, k), c.current[k - 1]);
      EXPECT_EQ(t.cur(3, k), c.current[2 + k]);
      EXPECT_EQ(t.cur(1, k), 7.0);
    }
  }
  // No item: nothing changes.
  Transfer none;
  IFCNODMOVE(list.data(), none.gnode.data(), jeq.data(), none.vel.data(), none.disp.data(),
             none.x.data(), none.x0.data(), 0, 3, 3, 0, 3, 4);
  EXPECT_EQ(none.x, std::vector<double>(9, -1.0));
}

TEST(InterfaceTransfer, ItemsOutsideTheArraysStopBeforeAnyMove) {
  const std::vector<int32_t> jeq = {1, 3, 4, 2, 0, 4, 0, 4, 1};
  struct Case {
    const char* name;
    std::vector<int32_t> list;
    int nps, ndof, np, neqs;
  };
  const Case cases[] = {
      {"node past NP", {0, 2, 0, 4}, 3, 3, 3, 4},
      {"node 0", {0, 0}, 3, 3, 3, 4},
      {"equation past the vectors", {0, 1, 0, 2}, 3, 3, 3, 3},
      {"four components", {0, 1}, 3, 4, 3, 4},
      {"fewer rows than items", {0, 1, 0, 2, 0, 3}, 2, 1, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transfer t;
    const int nconn = static_cast<int>(c.list.size() / 2);
    expect_stop([&] {
      IFCNODMOVE(c.list.data(), t.gnode.data(), jeq.data(), t.vel.data(), t.disp.data(), t.x.data(),
                 t.x0.data(), nconn, c.nps, c.ndof, 0, c.np, c.neqs);
    });
    // The first item of "node past NP" is valid by itself, so an unchanged X shows that the whole
    // list is checked before the first move.
    EXPECT_EQ(t.x, std::vector<double>(9, -1.0));
    EXPECT_EQ(t.gnode, std::vector<double>(66, 7.0));
  }
}
