// The null space of sparse semidefinite matrices whose null vectors and pins
// are known: graph Laplacians (the constants of every connected part, pinned
// at the part's last unknown), and the size of an elimination too large to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fluid_hex/semidefinite_null_space.h"

using namespace zirf;

namespace {

// Unknowns at points, coupled where an edge joins them; A is the Laplacian of
// the edges, weighted W(a, b) (positive), so A x = 0 for x constant on every
// connected part.
struct Graph {
  std::vector<std::array<double, 3>> point;
  std::vector<std::vector<std::pair<int, double>>> edges;

  int add(std::array<double, 3> x) {
    point.push_back(x);
    edges.emplace_back();
    return static_cast<int>(point.size()) - 1;
  }
  void join(int a, int b, double w) {
    edges[a].push_back({b, w});
    edges[b].push_back({a, w});
  }
  SemidefiniteMatrix matrix() const {
    SemidefiniteMatrix A;
    A.N = static_cast<int>(point.size());
    A.point = point;
    A.start.push_back(0);
    for (const auto& list : edges) {
      for (const auto& [b, w] : list) A.neighbour.push_back(b);
      A.start.push_back(static_cast<int64_t>(A.neighbour.size()));
    }
    A.column = [this](int c, std::vector<std::pair<int, double>>& terms) {
      for (const auto& [b, w] : edges[c]) {
        terms.emplace_back(c, w);
        terms.emplace_back(b, -w);
      }
    };
    return A;
  }
};

// An n x n x n grid of unknowns, neighbours along the axes and the diagonals
// of every cell (as the elements of a brick mesh couple), at ORIGIN + (i, j, k),
// numbered by NUMBER(i, j, k).
template <class Number>
void grid(Graph& g, int n, std::array<double, 3> origin, Number number) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        const int u = number(i, j, k);
        g.point[u] = {origin[0] + i, origin[1] + j, origin[2] + k};
        for (int di = 0; di <= 1; ++di)
          for (int dj = -1; dj <= 1; ++dj)
            for (int dk = -1; dk <= 1; ++dk) {
              if (di == 0 && (dj < 0 || (dj == 0 && dk <= 0))) continue;
              const int a = i + di, b = j + dj, c = k + dk;
              if (a < n && b >= 0 && b < n && c >= 0 && c < n)
                g.join(u, number(a, b, c), 1.0 + 0.1 * ((i + 2 * b + 3 * c) % 5));
            }
      }
}

// Null vector K of NS over all N unknowns.
std::vector<double> vector_of(const NullSpace& NS, int k, int N) {
  std::vector<double> v(N, 0.0);
  for (int b = 0; b < NS.Z.blocks(); ++b) {
    const int j = k - NS.Z.column_start[b];
    if (j < 0 || j >= NS.Z.width(b)) continue;
    for (int i = 0; i < NS.Z.size(b); ++i) v[NS.Z.members(b)[i]] = NS.Z.column(b, j)[i];
  }
  return v;
}

TEST(SemidefiniteNullSpace, ConnectedPartsGiveTheirConstantsPinnedAtTheirLastUnknown) {
  // Parts of a few thousand unknowns, so that the dissection cuts them many
  // times; numbered apart, interleaved, and with a part split in two.
  struct Case {
    const char* name;
    int parts;  // grids of 12^3 unknowns, side by side along x
    bool interleave;
  };
  for (const Case c : {Case{"one grid", 1, false}, Case{"two grids numbered apart", 2, false},
                       Case{"three grids numbered in turn", 3, true}}) {
    SCOPED_TRACE(c.name);
    const int n = 12, per = n * n * n;
    Graph g;
    for (int u = 0; u < c.parts * per; ++u) g.add({0, 0, 0});
    for (int p = 0; p < c.parts; ++p)
      grid(g, n, {20.0 * p, 0, 0}, [&](int i, int j, int k) {
        const int local = (i * n + j) * n + k;
        return c.interleave ? local * c.parts + p : p * per + local;
      });
    NullSpace NS;
    ASSERT_TRUE(find_null_space(g.matrix(), 1e-9, INT64_MAX, NS));
    ASSERT_EQ(NS.pin.size(), static_cast<size_t>(c.parts));
    const int N = c.parts * per;
    for (int p = 0; p < c.parts; ++p) {
      // The columns of a connected Laplacian but its last are independent.
      const int last = c.interleave ? (per - 1) * c.parts + p : (p + 1) * per - 1;
      EXPECT_EQ(NS.pin[p], last);
      const std::vector<double> z = vector_of(NS, p, N);
      for (int u = 0; u < N; ++u) {
        const bool in_part = c.interleave ? u % c.parts == p : u / per == p;
        ASSERT_NEAR(z[u], in_part ? 1.0 : 0.0, 1e-10) << u;
      }
    }
    EXPECT_LT(NS.null_ratio, 1e-12);
    EXPECT_GT(NS.kept_ratio, 1e-4);
  }
}

TEST(SemidefiniteNullSpace, SolutionsOfASingularSystemDifferByItsNullVectors) {
  // Two grids of 9^3 unknowns apart, each Laplacian singular once: for B in
  // the range of A (B = A Y), the elimination's solution X solves A X = B, so
  // X - Y is constant on each part, and X is 0 at a null pivot of each.
  const int n = 9, per = n * n * n;
  Graph g;
  for (int u = 0; u < 2 * per; ++u) g.add({0, 0, 0});
  for (int p = 0; p < 2; ++p)
    grid(g, n, {20.0 * p, 0, 0},
         [&](int i, int j, int k) { return p * per + (i * n + j) * n + k; });
  const SemidefiniteMatrix A = g.matrix();
  SemidefiniteFactor factor;
  ASSERT_TRUE(factor.eliminate(A, 1e-9, INT64_MAX));
  std::vector<double> y(2 * per), b(2 * per, 0.0);
  for (int u = 0; u < 2 * per; ++u) y[u] = std::sin(0.37 * u) + 0.01 * u;
  std::vector<std::pair<int, double>> terms;
  for (int c = 0; c < 2 * per; ++c) {
    terms.clear();
    A.column(c, terms);
    for (const auto& [r, v] : terms) b[r] += v * y[c];
  }
  std::vector<double> x = b;
  factor.solve(x);
  for (int p = 0; p < 2; ++p) {
    const int first = p * per;
    const double shift = x[first] - y[first];
    int zeros = 0;
    for (int u = first; u < first + per; ++u) {
      ASSERT_NEAR(x[u] - y[u], shift, 1e-9) << u;
      zeros += x[u] == 0.0;
    }
    EXPECT_GE(zeros, 1);
  }
}

TEST(SemidefiniteNullSpace, TooLargeAnEliminationIsRefusedWithItsWholeSize) {
  // Two rows of M unknowns along x = 0 and x = 1, each coupled to its partner
  // only: the cut across x leaves one row whole as the separator, a front of
  // M pivots held whole (about M^2 / 2 reals) beside its factors (M (M - 1) / 2
  // terms): each past 2^31 for M = 66,000.
  const int M = 66000;
  Graph g;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < M; ++i) g.add({static_cast<double>(side), 1e-7 * i, 0.0});
  for (int i = 0; i < M; ++i) g.join(i, M + i, 1.0);
  NullSpace NS;
  EXPECT_FALSE(find_null_space(g.matrix(), 1e-9, int64_t{1} << 30, NS));
  const double terms = 0.5 * M * (M - 1.0);
  EXPECT_GE(static_cast<double>(NS.bytes), 2 * 8.0 * terms);
  EXPECT_LT(static_cast<double>(NS.bytes), 2.1 * 8.0 * terms);
  EXPECT_TRUE(NS.pin.empty());
}

}  // namespace
