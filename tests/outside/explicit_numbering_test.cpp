
#include "outside/tools/explicit_numbering.h"

#include <gtest/gtest.h>

#include <vector>

#include "solvers/skyline_heights.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

// A grid of 4 x 30 nodes (X = -1, 0, 1, 2 across) in 87 four-node elements;
// elements of the first ten rows are solid (domain 2), the rest fluid.
struct Grid {
  int np = 120, ne = 87, ndim = 4;
  std::vector<int32_t> ic, iw, nel, maxa, mht;
  std::vector<double> cord, gnode;
  int neq = -5, nwk = -5;
  Grid()
      : ic(11 * np),
        iw(11 * np, -5),
        maxa(11 * np + 1, -5),
        mht(11 * np + 1, -5),
        cord(3 * np),
        gnode(22 * np, 3.0) {
    for (int n = 1; n <= np; ++n) {
      cord[3 * (n - 1)] = (n - 1) % 4 - 1.0;
      cord[3 * (n - 1) + 1] = (n - 1) / 4;
      int32_t* c = &ic[11 * (n - 1)];
      c[0] = n % 2;
      c[1] = n % 3 == 0;
      c[2] = n % 5 == 0;
      c[3] = n % 4 == 0;
      for (int w = 4; w < 10; ++w) c[w] = (n + w) % 2;
    }
    for (int j = 0; j < 29; ++j)
      for (int i = 0; i < 3; ++i) {
        const int a = 4 * j + i + 1;
        nel.insert(nel.end(), {a, a + 1, a + 5, a + 4, j < 10 ? 2 : 1});
      }
  }
  NumexArgs args(int metod) {
    return NumexArgs{iw.data(),   ic.data(),  neq,        nwk, np,  metod,
                     maxa.data(), mht.data(), nel.data(), ne,  ndim};
  }
  // The working codes a variant should number: words 1..copied from the
  // input codes, the rest fixed.
  std::vector<int32_t> codes(int copied) const {
    std::vector<int32_t> w(11 * np, 1);
    for (int n = 0; n < np; ++n)
      for (int k = 0; k < copied; ++k) w[11 * n + k] = ic[11 * n + k];
    return w;
  }
};

// The table numbers the zero codes of CODES node by node and word by word,
// and MAXA is MAXATE's for it with NDOF kinds.
void expect_numbered(Grid& g, const std::vector<int32_t>& codes, int ndof) {
  int count = 0;
  for (size_t i = 0; i < codes.size(); ++i)
    ASSERT_EQ(g.iw[i], codes[i] == 0 ? ++count : 0) << "word " << i;
  EXPECT_EQ(g.neq, count);
  std::vector<int32_t> maxa(count + 1), mht(count + 1);
  int nwk = 0;
  MAXATE(maxa.data(), mht.data(), g.iw.data(), g.nel.data(), g.ne, g.ndim, count, nwk, ndof,
         g.ndim + 1);
  EXPECT_EQ(g.nwk, nwk);
  EXPECT_TRUE(std::equal(maxa.begin(), maxa.end(), g.maxa.begin()));
}

}  // namespace

TEST(ExplicitNumbering, OnlyTheFullExplicitMethodNumbers) {
  Grid g;
  const Grid untouched;
  double r = 2500.0, factor = -1.0;
  const int32_t pairs[] = {5, 2};
  NUMEX1(g.args(2), r);
  NUMEX2(g.args(2), g.cord.data(), 0.3);
  NUMEX3(g.args(1), 1, pairs);
  NUMEX4(g.args(4), 0.9, 1, pairs);
  NUMEX5(g.args(2));
  NUMEX6(g.args(2), untouched.cord.data(), g.cord.data(), g.gnode.data(), factor, 0.3, 1, 0.0);
  EXPECT_EQ(g.iw, untouched.iw);
  EXPECT_EQ(g.ic, untouched.ic);
  EXPECT_EQ(g.maxa, untouched.maxa);
  EXPECT_EQ(g.neq, -5);
  EXPECT_EQ(g.nwk, -5);
  EXPECT_EQ(r, 2500.0);
  EXPECT_EQ(factor, -1.0);
  EXPECT_EQ(g.cord, untouched.cord);
}

TEST(ExplicitNumbering, CopiedWordsAndPairs) {
  Grid g;
  NUMEX5(g.args(3));
  expect_numbered(g, g.codes(4), 3);

  // Pairs of kind 2 free velocities 1 and 2 of their node; kind 1 does nothing.
  const int32_t pairs[] = {6, 2, 9, 1, 12, 2};
  std::vector<int32_t> codes = g.codes(4);
  for (int n : {6, 12}) codes[11 * (n - 1)] = codes[11 * (n - 1) + 1] = 0;
  NUMEX3(g.args(3), 3, pairs);
  expect_numbered(g, codes, 3);

  // NUMEX4 runs from the phase 0.51 on.
  Grid h;
  NUMEX4(h.args(3), 0.50, 3, pairs);
  EXPECT_EQ(h.neq, -5);
  NUMEX4(h.args(3), 0.51, 3, pairs);
  expect_numbered(h, codes, 3);
}

TEST(ExplicitNumbering, PhaseHoldsOneSideOfTheFirstNodes) {
  struct Case {
    double phase;
    int held_side;  // +1 nodes with X > 0, -1 X < 0, 0 none
  };
  for (const Case c : {Case{0.3, 1}, Case{0.7, -1}, Case{0.51, 0}}) {
    SCOPED_TRACE(c.phase);
    Grid g;
    std::vector<int32_t> codes = g.codes(3);
    for (int n = 1; n <= 116; ++n) {
      const double x = g.cord[3 * (n - 1)];
      const int32_t* ic = &g.ic[11 * (n - 1)];
      const bool side = (c.held_side > 0 && x > 0) || (c.held_side < 0 && x < 0);
      if (side && ic[0] * ic[1] * ic[2] == 0)
        for (int k = 0; k < 3; ++k) codes[11 * (n - 1) + k] = 1;
    }
    NUMEX2(g.args(3), g.cord.data(), c.phase);
    expect_numbered(g, codes, 3);
  }
}

TEST(ExplicitNumbering, ChainOfTheLargeMeshFixesItsLastPressures) {
  const int np = 20816;
  std::vector<int32_t> ic(11 * np, 0), iw(11 * np), nel, maxa(11 * np + 1), mht(11 * np + 1);
  for (int n = 1; n < np; ++n) nel.insert(nel.end(), {n, n + 1, 1});
  int neq = 0, nwk = 0;
  double r = 2500.0;
  NUMEX1(NumexArgs{iw.data(), ic.data(), neq, nwk, np, 3, maxa.data(), mht.data(), nel.data(),
                   np - 1, 2},
         r);
  EXPECT_EQ(r, 2.5);
  EXPECT_EQ(neq, 4 * np - 100);
  // Node n < 20717 has equations 4n - 3 .. 4n; the last hundred have three.
  EXPECT_EQ(iw[11 * 20715 + 3], 4 * 20716);
  EXPECT_EQ(iw[11 * 20716 + 3], 0);
  EXPECT_EQ(iw[11 * 20716 + 2], 4 * 20716 + 3);
  // Six kinds of two neighbouring nodes: each column reaches back to the
  // first equation of the previous node.
  EXPECT_EQ(mht[4 * 2 - 1], 7);
  EXPECT_EQ(nwk, maxa[neq - 1]);

  // The large set must exist.
  std::vector<int32_t> small(11 * 116);
  expect_stop([&] {
    NUMEX1(NumexArgs{small.data(), small.data(), neq, nwk, 116, 3, maxa.data(), mht.data(),
                     nel.data(), 0, 2},
           r);
  });
  EXPECT_EQ(r, 2.5);
}

TEST(ExplicitNumbering, StageFactorsCompoundAndMoveTheWall) {
  Grid g;
  // Nodes past 116 with all velocities fixed; those of a solid element get the mark 2.
  for (int n = 117; n <= 120; ++n)
    for (int k = 0; k < 3; ++k) g.ic[11 * (n - 1) + k] = 1;
  g.nel[5 * 86 + 4] = 2;  // the last element (nodes 115, 116, 120, 119) solid
  const std::vector<double> ref = g.cord;
  double factor = 0.0;
  const double dt = 0.5;
  NUMEX6(g.args(3), ref.data(), g.cord.data(), g.gnode.data(), factor, 0.3, 1, dt);
  EXPECT_EQ(factor, 1.005);
  NUMEX6(g.args(3), ref.data(), g.cord.data(), g.gnode.data(), factor, 0.3, 2, dt);
  NUMEX6(g.args(3), ref.data(), g.cord.data(), g.gnode.data(), factor, 0.3, 2, dt);
  EXPECT_EQ(factor, 1.01);
  const int n = 119;
  EXPECT_DOUBLE_EQ(g.cord[3 * (n - 1)], ref[3 * (n - 1)] * 1.005 * 1.01 * 1.01);
  // Wall velocity of the last move; node 117 is in no solid element.
  EXPECT_NEAR(g.gnode[22 * (n - 1) + 1], ref[3 * (n - 1)] * 1.005 * 1.01 * 0.01 / dt, 1e-15);
  EXPECT_EQ(g.gnode[22 * 116 + 1], 3.0);
  EXPECT_EQ(g.ic[11 * (n - 1) + 10], 2);
  EXPECT_EQ(g.ic[11 * 116 + 10], 0);
  // Selector 1 starts again from the reference.
  NUMEX6(g.args(3), ref.data(), g.cord.data(), g.gnode.data(), factor, 0.3, 1, dt);
  EXPECT_DOUBLE_EQ(g.cord[3 * (n - 1)], ref[3 * (n - 1)] * 1.005);
  for (int s : {3, 4, 5, 6, 0}) {
    NUMEX6(g.args(3), ref.data(), g.cord.data(), g.gnode.data(), factor, 0.3, s, dt);
    EXPECT_EQ(factor, s <= 5 && s >= 3 ? 1.015 : 0.982);
  }
  // Held nodes (X > 0 among the first 116) lose their velocities at both levels.
  EXPECT_EQ(g.gnode[22 * 2], 0.0);  // node 3, X = 1
  EXPECT_EQ(g.gnode[22 * 2 + 5], 0.0);
  EXPECT_EQ(g.gnode[22 * 1], 3.0);  // node 2, X = 0
  std::vector<int32_t> codes = g.codes(4);
  for (int m = 1; m <= 116; ++m)
    if (ref[3 * (m - 1)] > 0)
      for (int k = 0; k < 3; ++k) codes[11 * (m - 1) + k] = 1;
  expect_numbered(g, codes, 3);

  std::vector<double> before = g.cord;
  expect_stop(
      [&] { NUMEX6(g.args(3), ref.data(), g.cord.data(), g.gnode.data(), factor, 0.3, 2, 0.0); });
  EXPECT_EQ(g.cord, before);
}

TEST(ExplicitNumbering, MeshesWithoutTheFixedSetsStop) {
  Grid g;
  g.np = 115;
  expect_stop([&] { NUMEX5(g.args(3)); });
  g.np = 120;
  const int32_t pairs[] = {121, 2};
  expect_stop([&] { NUMEX3(g.args(3), 1, pairs); });
  EXPECT_EQ(g.neq, -5);
}
