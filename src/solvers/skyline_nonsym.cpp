#include "solvers/skyline_nonsym.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "solvers/skyline_blocks.h"

namespace zirf {
namespace {

// Divisions by a U diagonal term at or below this magnitude are skipped.
constexpr double kTinyPivot = kZeroPivot;

// Whether column J (terms JR + 1 .. JD - 1 of both triangles) holds a term.
bool has_terms(const double* AUPP, const double* ALOW, int64_t JR, int64_t JD) {
  for (int64_t k = JR + 1; k < JD; ++k)
    if (AUPP[k - 1] != 0.0 || ALOW[k - 1] != 0.0) return true;
  return false;
}

// The terms U(I, J) and L(J, I) of the block of columns J0..J1 in the rows
// I above J0. The sums of the two triangles do not depend on each other, and
// each takes a pass of its own: the block's columns of one triangle stay in
// the cache better than those of both. A zero pivot that one of these terms
// meets goes to FIRST_ZERO (per column of the block, its first row), to be
// noted in the order of the column-by-column factorisation.
void update_block(double* AUPP, double* ALOW, const DiagonalLastProfile& P, int J0, int J1,
                  std::vector<double>& WORK, int* FIRST_ZERO) {
  skyline_rows_above(ALOW, AUPP, P, J0, J1, WORK,
                     [](int, int, double& u, double sum) { u -= sum; });
  skyline_rows_above(AUPP, ALOW, P, J0, J1, WORK, [&](int I, int J, double& l, double sum) {
    l -= sum;
    const double pivot = AUPP[P.at(I, I)];
    if (std::fabs(pivot) > kTinyPivot) l /= pivot;
    else if ((l != 0.0 || AUPP[P.at(J, I)] != 0.0) && FIRST_ZERO[J - J0] == 0)
      FIRST_ZERO[J - J0] = I;
  });
}

// The rest of column J of the block that starts at J0: its terms in the
// rows J0..J-1, then its diagonal.
void finish_column(double* AUPP, double* ALOW, const DiagonalLastProfile& P, int J0, int J,
                   const EquationOwners* OWNERS) {
  const int fJ = P.first(J);
  for (int I = std::max(J0, fJ); I < J; ++I) {
    const int lo = std::max(P.first(I), fJ);
    double& u = AUPP[P.at(J, I)];
    double& l = ALOW[P.at(J, I)];
    u -= skyline_dot(ALOW + P.at(I, lo), AUPP + P.at(J, lo), I - lo);
    l -= skyline_dot(ALOW + P.at(J, lo), AUPP + P.at(I, lo), I - lo);
    const double pivot = AUPP[P.at(I, I)];
    if (std::fabs(pivot) > kTinyPivot) l /= pivot;
    else if (l != 0.0 || u != 0.0) note_zero_pivot(I, OWNERS);
  }
  AUPP[P.at(J, J)] -= skyline_dot(AUPP + P.at(J, fJ), ALOW + P.at(J, fJ), J - fJ);
}

}  // namespace

void ADDSTF(double* AUPP, double* RHS, double* ALOW, const double* SKE, const double* FE,
            const int32_t* MAXA, const int32_t* LM, int N, int KMATR) {
  if (IDEBUG > 0) fline(console(), {" ADDSTF"});
  if (N < 1) return;
  const auto ske = [SKE, N](int j, int i) {
    return SKE[static_cast<int64_t>(i - 1) * N + (j - 1)];
  };
  for (int i = 1; i <= N; ++i) {
    const int II = LM[i - 1];
    if (II == 0) continue;
    RHS[II - 1] += FE[i - 1];
    if (KMATR == 0) continue;
    for (int j = 1; j <= N; ++j) {
      const int JJ = LM[j - 1];
      if (JJ == 0 || JJ > II) continue;
      const int k = MAXA[II - 1] - (II - JJ);
      AUPP[k - 1] += ske(j, i);  // row JJ, column II of U
      ALOW[k - 1] += ske(i, j);  // row II, column JJ of L
    }
  }
}

void UACTCL(double* AUPP, double* ALOW, double* RHS, const int32_t* MAXA, int NEQ, int KKK,
            const EquationOwners* OWNERS) {
  if (IDEBUG > 0) fline(console(), {" UACTCL"});
  if (NEQ < 1) return;
  const DiagonalLastProfile P{MAXA};

  if (KKK == 1) {
    clear_zero_pivot();
    for (int k = 1; k <= NEQ; ++k) ALOW[P.at(k, k)] = 1.0;
    std::vector<double> work;
    for (int J0 = 1; J0 <= NEQ; J0 += kSkylineBlock) {
      const int J1 = std::min(NEQ, J0 + kSkylineBlock - 1);
      int first_zero[kSkylineBlock] = {};
      update_block(AUPP, ALOW, P, J0, J1, work, first_zero);
      for (int J = J0; J <= J1; ++J) {
        if (first_zero[J - J0] != 0) note_zero_pivot(first_zero[J - J0], OWNERS);
        finish_column(AUPP, ALOW, P, J0, J, OWNERS);
      }
    }
    // Checked once the columns are done: a zero pivot with terms of its own.
    for (int J = 1; J <= NEQ; ++J)
      if (std::fabs(AUPP[P.at(J, J)]) <= kTinyPivot &&
          has_terms(AUPP, ALOW, P.diagonal(J - 1), P.diagonal(J)))
        note_zero_pivot(J, OWNERS);
    return;
  }

  if (KKK != 2) return;
  // Forward reduction with the unit lower factor.
  for (int J = 1; J <= NEQ; ++J) {
    const int fJ = P.first(J);
    RHS[J - 1] -= skyline_dot(ALOW + P.at(J, fJ), RHS + (fJ - 1), J - fJ);
  }
  // Back-substitution, column by column.
  for (int J = NEQ; J >= 1; --J) {
    const double pivot = AUPP[P.at(J, J)];
    if (std::fabs(pivot) > kTinyPivot) RHS[J - 1] /= pivot;
    const double x = RHS[J - 1];
    const int fJ = P.first(J);
    const double* u = AUPP + P.at(J, fJ);  // U(fJ..J-1, J)
    double* b = RHS + (fJ - 1);
    for (int t = 0; t < J - fJ; ++t) b[t] -= u[t] * x;
  }
}

}  // namespace zirf
