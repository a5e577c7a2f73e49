#include "fluid_tet/tetsplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/records.h"
#include "fluid_tet/split_rows.h"
#include "split_box.h"

using namespace zirf;
using namespace zirf::tettest;
using zirf::testsupport::number_pass;
using zirf::testsupport::PassSystem;

namespace {

double corner_det(const double (*P)[3], const int32_t* t) {
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 3; ++a) e[k][a] = P[t[k + 1] - 1][a] - P[t[0] - 1][a];
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// The three tetrahedra of a skewed prism (nodes 1, 2, 3 below 5, 6, 7) all
// have the orientation of the first and fill it: their volumes add up to the
// prism's, computed from its faces by the divergence theorem.
TEST(SplitRows, PrismCutFillsThePrismWithOneSign) {
  const double P[8][3] = {{0.1, 0.0, 0.0}, {1.2, 0.1, 0.05}, {0.3, 0.9, -0.1}, {0, 0, 0},
                          {0.0, 0.1, 1.1}, {1.0, 0.2, 0.9},  {0.4, 1.1, 1.2},  {0, 0, 0}};
  const int32_t W8[8] = {1, 2, 3, 3, 5, 6, 7, 7};
  int32_t tets[3][4];
  prism_tetrahedra(W8, tets);
  double sum = 0.0;
  for (const auto& t : tets) {
    const double d = corner_det(P, t);
    EXPECT_GT(d, 0.0);
    sum += d / 6.0;
  }
  // Volume = (1/3) sum over faces of (centroid . area vector), outward; the
  // side faces are not plane, so they are split along the cut's diagonals.
  auto cross = [](const double* a, const double* b, double* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
  };
  auto flux = [&](std::initializer_list<int> face) {
    // Fan of triangles from the first node; the face turns outward.
    std::vector<int> f(face);
    double v = 0.0;
    for (size_t k = 1; k + 1 < f.size(); ++k) {
      const double* a = P[f[0] - 1];
      const double* b = P[f[k] - 1];
      const double* c = P[f[k + 1] - 1];
      double u[3], w[3], n[3];
      for (int x = 0; x < 3; ++x) {
        u[x] = b[x] - a[x];
        w[x] = c[x] - a[x];
      }
      cross(u, w, n);
      for (int x = 0; x < 3; ++x) v += n[x] * (a[x] + b[x] + c[x]) / 3.0 / 2.0;
    }
    return v / 3.0;
  };
  const double volume = flux({1, 3, 2}) + flux({5, 6, 7}) + flux({1, 2, 6, 5}) +
                        flux({2, 3, 7, 6}) + flux({1, 5, 7, 3});
  EXPECT_NEAR(sum, volume, 1e-14);
}

TEST(SplitRows, RowsThatCannotBeCutAreNamed) {
  struct Case {
    std::vector<int32_t> w8;
    bool ok;
  };
  const Case cases[] = {{{1, 2, 3, 4, 0, 0, 0, 0}, true},  {{1, 2, 3, 3, 0, 0, 0, 0}, false},
                        {{1, 2, 0, 4, 0, 0, 0, 0}, false}, {{1, 2, 3, 3, 5, 6, 7, 7}, true},
                        {{1, 2, 3, 9, 5, 6, 7, 8}, true},  {{1, 2, 3, 3, 5, 6, 2, 2}, false},
                        {{1, 2, 3, 0, 5, 6, 7, 7}, false}, {{1, 2, 3, 3, 5, 6, 7, 10}, false}};
  for (const Case& c : cases) EXPECT_EQ(split_row_fault(c.w8.data(), 9) == nullptr, c.ok);
  // A six-word prism is its eight-word form.
  const int32_t six[6] = {1, 2, 3, 5, 6, 7};
  int32_t W8[8];
  split_row_corners(six, 6, W8);
  EXPECT_EQ(std::vector<int32_t>(W8, W8 + 8), (std::vector<int32_t>{1, 2, 3, 3, 5, 6, 7, 7}));
  const int32_t tet6[6] = {1, 2, 3, 4, 0, 0};
  split_row_corners(tet6, 6, W8);
  EXPECT_EQ(std::vector<int32_t>(W8, W8 + 8), (std::vector<int32_t>{1, 2, 3, 4, 0, 0, 0, 0}));
}

// One pass of a split-row loop on a box, the velocities stirred.
struct Pass {
  PassSystem P;
  std::vector<double> wall;  // VNOD3
  std::vector<int32_t> counts;
};

Pass run_pass(SplitBox& b, int mask, double PENALT) {
  Pass out;
  out.P = number_pass(b.ID, b.ID2.data(), b.NP, b.NEL, b.NDIM, b.NET, mask);
  std::fill(b.VNOD3, b.VNOD3 + 3 * b.NP, 0.0);
  const LOOPARGSTET L = b.args(out.P, PENALT);
  if (b.NDIM == 8) TETSPLIT8(L, 1, 4, 4);
  else TETSPLIT6(L, 1, 4, 4);
  out.wall.assign(b.VNOD3, b.VNOD3 + 3 * b.NP);
  out.counts.assign(b.INDEL, b.INDEL + b.NP);
  return out;
}

void stir(SplitBox& b) {
  for (int n = 1; n <= b.NP; ++n) {
    const double x = b.x(n, 1), y = b.x(n, 2), z = b.x(n, 3);
    CURVAL(b.GNODE, 1, n) = y * (1.0 - y) + 0.2 * z;
    CURVAL(b.GNODE, 2, n) = 0.1 * x * z;
    CURVAL(b.GNODE, 3, n) = 0.3 * x - 0.1 * y;
  }
}

// A prism given in six words assembles the same system, wall-face counts and
// wall shear as its eight-word form, in every pass.
TEST(SplitRows, SixWordPrismsAssembleAsTheirEightWordForm) {
  reset_records();
  SplitBox eight(8, 2, 2, 1, 1.0, 1.0, 1.0, 1), six(6, 2, 2, 1, 1.0, 1.0, 1.0, 1);
  for (SplitBox* b : {&eight, &six}) {
    b->GUSM = 1.0;
    b->AMI = 0.2;
    stir(*b);
    for (int n = 1; n <= b->NP; ++n) {
      b->fix(n, 4);
      if (b->x(n, 2) < 1e-12) b->prescribe(n, 1, 0.0);
    }
  }
  for (int mask = 0; mask <= 3; ++mask) {
    SCOPED_TRACE(mask);
    const Pass a = run_pass(eight, mask, 2.0), b = run_pass(six, mask, 2.0);
    EXPECT_EQ(a.P.SKYA, b.P.SKYA);
    EXPECT_EQ(a.P.SKYL, b.P.SKYL);
    EXPECT_EQ(a.P.RHS, b.P.RHS);
    EXPECT_EQ(a.counts, b.counts);
    EXPECT_EQ(a.wall, b.wall);
    // Passes 1 and 2 have wall nodes: all nodes, and those of y = 0.
    if (mask <= 1) {
      EXPECT_GT(*std::max_element(a.counts.begin(), a.counts.end()), 0);
    }
  }
}

// Wall-face counts of one prism whose six nodes are all wall nodes (the
// pressure pass numbers no velocity): the collapsed face 4 still counts twice
// at w3 and w7, each triangle counts its repeated corner twice. Tetrahedron
// rows count nothing and make no wall pass.
TEST(SplitRows, WallFaceCountsOfAPrism) {
  reset_records();
  SplitBox b(8, 1, 1, 1, 1.0, 1.0, 1.0, 1);
  b.GUSM = 1.0;
  b.AMI = 0.2;
  stir(b);
  const Pass p = run_pass(b, 0, 2.0);
  const int32_t* w = b.row(1);  // the prism row
  ASSERT_NE(w[4], 0);
  const int expect[8] = {3, 3, 6, 6, 3, 3, 6, 6};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(p.counts[w[c] - 1], expect[c]) << "corner " << c + 1;
  // Node (0, 1, 0) belongs to tetrahedra only.
  EXPECT_EQ(p.counts[b.vertex(0, 1, 0) - 1], 0);

  SplitBox t(8, 1, 1, 1, 1.0, 1.0, 1.0, 0);
  stir(t);
  const Pass q = run_pass(t, 0, 2.0);
  for (int n = 0; n < t.NP; ++n) EXPECT_EQ(q.counts[n], 0);
  for (double v : q.wall) EXPECT_EQ(v, 0.0);
}

// Plane Couette flow u = (U y / H, 0, 0) over a wall y = 0 whose prism face
// is the only wall face: the wall pass gives every node of that face the
// shear the fluid exerts on the wall, mu U / H along +x, with either
// orientation of the prism's corner numbering.
TEST(SplitRows, WallPassGivesTheShearOnTheWall) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "top triangle first" : "bottom triangle first");
    reset_records();
    SplitBox b(8, 1, 1, 1, 1.0, 2.0, 1.0, 1);
    b.GUSM = 1.0;
    b.AMI = 0.3;
    int32_t* w = b.row(1);
    if (flipped)
      for (int c = 0; c < 4; ++c) std::swap(w[c], w[c + 4]);
    for (int n = 1; n <= b.NP; ++n) {
      CURVAL(b.GNODE, 1, n) = 1.5 * b.x(n, 2) / 2.0;
      b.fix(n, 4);
      if (b.x(n, 2) < 1e-12)
        for (int k = 1; k <= 3; ++k) b.prescribe(n, k, 0.0);
    }
    // Velocity pass X: the nodes on y = 0 are the wall nodes.
    const Pass p = run_pass(b, 1, 2.0);
    int on_wall = 0;
    for (int c : {0, 1, 4, 5}) {  // corners 1, 2, 5, 6: the face s = +1 on y = 0
      const int n = w[c];
      ASSERT_LT(b.x(n, 2), 1e-12);
      ++on_wall;
      EXPECT_NEAR(p.wall[3 * (n - 1)], 0.3 * 1.5 / 2.0, 1e-12) << n;
      EXPECT_NEAR(p.wall[3 * (n - 1) + 1], 0.0, 1e-12);
      EXPECT_NEAR(p.wall[3 * (n - 1) + 2], 0.0, 1e-12);
    }
    EXPECT_EQ(on_wall, 4);
  }
}

}  // namespace
