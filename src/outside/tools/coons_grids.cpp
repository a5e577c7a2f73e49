/*
 * Refills the inside of rectangular node blocks from their four edges, writing straight into X.
 * One template does the blending and receives the node numbering as a function, so plain, wrapped
 * and five-wide blocks share it. Apart from COLSTRCH, which derives its row count from NP, the
 * exported routines first have the highest node they touch checked against NP. The spacing rule,
 * where used, runs before the interpolation because it rewrites edge nodes that the blend reads.
 */
#include "outside/tools/coons_grids.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/records.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

// Nodes and components count from 1: component 2 of node 3 is X[7].
double& at(double* X, int64_t node, int comp) { return X[3 * (node - 1) + (comp - 1)]; }

// Interpolates components 1..ncomp of the interior nodes of the block whose
// node (r, c), r = 0..M, c = 1..N + 1, is node(r, c).
template <typename NodeOf>
void interpolate(double* X, int M, int N, int ncomp, NodeOf node) {
  // Leaving here also keeps a zero M or N out of the divisions below.
  if (M < 2 || N < 2) return;
  const double du = 1.0 / M, dv = 1.0 / N;
  for (int j = 1; j <= ncomp; ++j) {
    const double P00 = at(X, node(0, 1), j), P0N = at(X, node(0, N + 1), j);
    const double PM0 = at(X, node(M, 1), j), PMN = at(X, node(M, N + 1), j);
    for (int r = 1; r <= M - 1; ++r) {
      const double u = r * du;
      const double L = at(X, node(r, 1), j), R = at(X, node(r, N + 1), j);
      for (int c = 2; c <= N; ++c) {
        const double v = (c - 1) * dv;
        const double B = at(X, node(0, c), j), T = at(X, node(M, c), j);
        // The first two terms carry how far rows 0 and M depart from the straight line between
        // their corners; the last two blend the end columns linearly. For M = N = 2 and a
        // coordinate equal to r, the centre gets 0 + 0 + 0.5 + 0.5 = 1, so a linear field is
        // reproduced.
        at(X, node(r, c), j) = (B - (1.0 - v) * P00 - v * P0N) * (1.0 - u) +
                               (T - v * PMN - (1.0 - v) * PM0) * u + (1.0 - v) * L + v * R;
      }
    }
  }
}

// The block of M + 1 rows of N + 1 nodes from node f.
void interpolate_block(double* X, int64_t f, int M, int N, int ncomp) {
  interpolate(X, M, N, ncomp,
              [=](int r, int c) { return f + static_cast<int64_t>(r) * (N + 1) + c - 1; });
}

// Block node k (1..36) of the 6 x 6 block from node f.
void spacing_rule(double* X, int64_t f) {
  auto node = [f](int k) { return f + k - 1; };
  // Node 6 is not written. With X = 10 at node 1, nodes 5, 4, 3 and 2 get 2, 4, 6 and 8.
  for (int k = 1; k <= 4; ++k) at(X, node(6 - k), 1) = at(X, node(1), 1) / 5.0 * k;
  for (int k = 1; k <= 4; ++k) at(X, node(6 + 6 * k), 3) = at(X, node(36), 3) / 5.0 * k;
}

// Highest node of a block of M + 1 rows of N + 1 nodes from node f; at least
// the 36 nodes of the spacing rule when it applies.
int64_t block_end(int64_t f, int M, int N, bool spacing) {
  // A negative M counts as 0 here. For f = 1 and M = N = 5 the end is 1 + 30 + 5 = 36.
  const int64_t end = f + static_cast<int64_t>(std::max(M, 0)) * (N + 1) + N;
  return spacing ? std::max(end, f + 35) : end;
}

void needs_nodes(const char* routine, int64_t last, int NP) {
  tool_needs(routine, "nodes", last, NP);
}

void wrap_block(double* X, int M, int N, int64_t b) {
  interpolate(X, M, N, 3, [=](int r, int c) -> int64_t {
    // Row 0 owns only N nodes and borrows its last one, so row 1 starts at b + N + 1. With b = 696
    // and N = 5, row 0 is 697..701 and then 666, and row 1 starts at 702.
    if (r == 0) return c <= N ? b + c : b - 30;
    return b + N + static_cast<int64_t>(r - 1) * (N + 1) + c;
  });
}

int64_t wrap_end(int M, int N, int64_t b) {
  return b + N + static_cast<int64_t>(std::max(M, 0)) * (N + 1);
}

}  // namespace

void COONSBLK(double* X, int NP, int M, int N, int a, int NC) {
  needs_nodes("COONSBLK", block_end(a + 1, M, N, false), NP);
  // X stores three values per node, so a larger NC must not reach the next node.
  interpolate_block(X, a + 1, M, N, std::min(NC, 3));
}

void COONSSP(double* X, int NP, int M, int N, int a) {
  needs_nodes("COONSSP", block_end(a + 1, M, N, true), NP);
  spacing_rule(X, a + 1);
  interpolate_block(X, a + 1, M, N, 3);
}

void COONSLAY(double* X, int NP, int M, int N, int NL) {
  // A block of fewer than 36 nodes lets its spacing rule reach into the following blocks, so the
  // order of the blocks affects the result. With M = N = 2 the size is 9 and block 0 writes up to
  // node 30.
  const int64_t size = static_cast<int64_t>(M + 1) * (N + 1);
  if (NL >= 0) needs_nodes("COONSLAY", block_end(NL * size + 1, M, N, true), NP);
  for (int l = 0; l <= NL; ++l) {
    spacing_rule(X, l * size + 1);
    interpolate_block(X, l * size + 1, M, N, 3);
  }
}

void COONS51(double* X, int NP) {
  needs_nodes("COONS51", 1836, NP);
  for (int l = 0; l <= 50; ++l) interpolate_block(X, 36 * l + 1, 5, 5, 3);
}

void COONSWRAP(double* X, int NP, int M, int N, int b) {
  // The node check covers only the highest node; the borrowed node b - 30 needs its own lower
  // limit.
  if (b - 30 < 1)
    tool_refuse("COONSWRAP", "node b - 30 = " + std::to_string(b - 30) + " does not exist");
  needs_nodes("COONSWRAP", wrap_end(M, N, b), NP);
  wrap_block(X, M, N, b);
}

void BLKLAYOUT(double* X, int NP, int P, int Q) {
  // Blocks sit where they sit for P = Q = 5; other P and Q reach further.
  int64_t last = 1523;
  // Stages start 66 nodes apart, 36 for the first block and 30 for the second, and the highest end
  // over all pieces decides. For P = Q = 5 the last block starts at 732 + 756 = 1488 and ends at
  // 1523.
  for (int s = 0; s <= 10; ++s) last = std::max(last, block_end(66 * s + 1, P, Q, true));
  for (int s = 0; s <= 9; ++s)
    last = std::max(last, 66 * s + 37 + 5 * static_cast<int64_t>(std::max(P, 0)) + Q - 1);
  last = std::max({last, wrap_end(P, Q, 696), block_end(732 + 36 * 21, P, Q, true)});
  needs_nodes("BLKLAYOUT", last, NP);

  for (int s = 0; s <= 9; ++s) {
    const int64_t o = 66 * s;
    spacing_rule(X, o + 1);
    interpolate_block(X, o + 1, P, Q, 3);
    // The 6 x 5 block beside it: rows of five nodes from node o + 37.
    for (int k = 1; k <= 4; ++k) at(X, o + 42 - k, 1) = at(X, o + 37, 1) / 5.0 * k;
    // Node o + 66 is the last of the 6 x 5 block and o + 72 is node 6 of the block that follows.
    at(X, o + 66, 3) = at(X, o + 72, 3) / 5.0 * 4;
    interpolate(X, P, Q - 1, 3,
                [=](int r, int c) { return o + 37 + 5 * static_cast<int64_t>(r) + c - 1; });
  }
  spacing_rule(X, 661);
  interpolate_block(X, 661, P, Q, 3);
  wrap_block(X, P, Q, 696);
  for (int m = 0; m <= 21; ++m) {
    spacing_rule(X, 732 + 36 * m);
    interpolate_block(X, 732 + 36 * m, P, Q, 3);
  }
}

void COLSTRCH(double* X, const double* X0, int NP) {
  const int N = MOVBND.MOTI4;
  // Refusing a negative count also keeps N + 1 = 0 out of the row division.
  if (N < 0) tool_refuse("COLSTRCH", "column-interval count " + std::to_string(N) + " is negative");
  if (NP < 1) return;
  const int M = NP / (N + 1);
  if (M >= 3) {
    const int64_t top = NP - N;
    const double Y0 = X0[3 * (top - 1) + 1];
    if (Y0 != 0.0) {
      // Stretch of the top row's first node, present Y over reference Y. For NP = 12 and N = 2
      // there are 4 rows, top is node 10, and nodes 4 and 7 are rescaled.
      const double rho = at(X, top, 2) / Y0;
      for (int r = 2; r <= M - 1; ++r) {
        const int64_t first = static_cast<int64_t>(r - 1) * (N + 1) + 1;
        at(X, first, 2) = rho * X0[3 * (first - 1) + 1];
      }
    }
  }
  // M counts rows here, hence M - 1 intervals. The rescaled first nodes are an edge of this block,
  // so they must be set before it is interpolated.
  interpolate_block(X, 1, M - 1, N, 2);
}

}  // namespace zirf
