#pragma once
// The skyline system of a model set up by hand for the element loops: its
// profile sized from the equation numbers, its solution, the update of the
// node values and the terms of the assembled matrix.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/node_rows.h"
#include "solvers/skyline_heights.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"

namespace zirf::testsupport {

// Sizes the profile (MAXA, MHT, NWK) from the equations of DOF kinds
// 1..KINDS in the 11-word ID rows; NEL rows are NDIM node words and the
// domain word. The symmetric sizing reads rows of KINDS words per node.
inline void size_skyline(int32_t* MAXA, int32_t* MHT, const int32_t* ID, int NP, const int32_t* NEL,
                         int NET, int NDIM, int NEQ, int& NWK, int KINDS, bool symmetric) {
  if (symmetric) {
    std::vector<int32_t> rows(static_cast<size_t>(KINDS) * NP);
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= KINDS; ++k)
        rows[static_cast<size_t>(KINDS) * (n - 1) + (k - 1)] = IDROW(ID, k, n);
    SKYHGT(MAXA, MHT, rows.data(), NEL, NET, NDIM, NEQ, NWK, KINDS);
  } else {
    MAXATE(MAXA, MHT, ID, NEL, NET, NDIM, NEQ, NWK, KINDS, NDIM + 1);
  }
}

// Factors and solves the assembled system; RHS becomes the solution.
inline void solve_skyline(double* SKYA, double* SKYL, double* RHS, const int32_t* MAXA, int NEQ,
                          int NWK, bool symmetric) {
  if (symmetric) {
    SKYLDL(SKYA, RHS, MAXA, NEQ, NWK, 1);
    SKYLDL(SKYA, RHS, MAXA, NEQ, NWK, 2);
  } else {
    UACTCL(SKYA, SKYL, RHS, MAXA, NEQ, 1);
    UACTCL(SKYA, SKYL, RHS, MAXA, NEQ, 2);
  }
}

// Adds the solved increments to the current values of DOF kinds 1-5.
inline void add_increments(double* GNODE, const int32_t* ID, int NP, const double* RHS) {
  for (int n = 1; n <= NP; ++n)
    for (int k = 1; k <= 5; ++k)
      if (IDROW(ID, k, n) > 0) CURVAL(GNODE, k, n) += RHS[IDROW(ID, k, n) - 1];
}

// Term (r, c) of the assembled matrix, 0 outside the profile. The symmetric
// skyline holds each column from its diagonal up; the nonsymmetric one holds
// column (and row) e up to its height, the diagonal at its end.
inline double skyline_term(const double* SKYA, const double* SKYL, const int32_t* MAXA, int r,
                           int c, bool symmetric) {
  if (symmetric) {
    if (r > c) std::swap(r, c);
    const int h = MAXA[c] - MAXA[c - 1] - 1;
    return (c - r <= h) ? SKYA[MAXA[c - 1] + (c - r) - 1] : 0.0;
  }
  auto height = [&](int e) { return e == 1 ? 0 : MAXA[e - 1] - MAXA[e - 2] - 1; };
  if (r <= c) return (c - r <= height(c)) ? SKYA[MAXA[c - 1] - (c - r) - 1] : 0.0;
  return (r - c <= height(r)) ? SKYL[MAXA[r - 1] - (r - c) - 1] : 0.0;
}

}  // namespace zirf::testsupport
