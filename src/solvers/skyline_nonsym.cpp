#include "solvers/skyline_nonsym.h"

#include <algorithm>
#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {
namespace {

// Divisions by a U diagonal term at or below this magnitude are skipped.
constexpr double kTinyPivot = kZeroPivot;

// Whether column J (terms JR + 1 .. JD - 1 of both triangles) holds a term.
bool has_terms(const double* AUPP, const double* ALOW, int JR, int JD) {
  for (int k = JR + 1; k < JD; ++k)
    if (AUPP[k - 1] != 0.0 || ALOW[k - 1] != 0.0) return true;
  return false;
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
  // 1-based views: au(k) = AUPP(k), al(k) = ALOW(k), b(k) = RHS(k) and
  // maxa(i) = MAXA(i) with MAXA(0) = 0.
  const auto au = [AUPP](int k) -> double& { return AUPP[k - 1]; };
  const auto al = [ALOW](int k) -> double& { return ALOW[k - 1]; };
  const auto b = [RHS](int k) -> double& { return RHS[k - 1]; };
  const auto maxa = [MAXA](int i) { return i == 0 ? 0 : MAXA[i - 1]; };

  if (KKK == 1) {
    clear_zero_pivot();
    for (int k = 1; k <= NEQ; ++k) al(maxa(k)) = 1.0;
    for (int J = 1; J <= NEQ; ++J) {
      const int JR = maxa(J - 1);
      const int JD = maxa(J);
      const int JH = JD - JR;
      if (JH <= 1) continue;
      const int IS = J - JH + 1;
      for (int I = IS; I <= J - 1; ++I) {
        const int K = JR + 1 + (I - IS);
        const int ID = maxa(I);
        const int IH = std::min(maxa(I) - maxa(I - 1) - 1, I - IS);
        if (IH > 0) {
          au(K) -= DOTPR(&au(K - IH), &al(ID - IH), IH);
          al(K) -= DOTPR(&al(K - IH), &au(ID - IH), IH);
        }
        if (std::fabs(au(ID)) > kTinyPivot) al(K) /= au(ID);
        else if (al(K) != 0.0 || au(K) != 0.0) note_zero_pivot(I, OWNERS);
      }
      au(JD) -= DOTPR(&au(JR + 1), &al(JR + 1), JH - 1);
    }
    // Checked once the columns are done: a zero pivot with terms of its own.
    for (int J = 1; J <= NEQ; ++J)
      if (std::fabs(au(maxa(J))) <= kTinyPivot && has_terms(AUPP, ALOW, maxa(J - 1), maxa(J)))
        note_zero_pivot(J, OWNERS);
    return;
  }

  if (KKK != 2) return;
  // Forward reduction with the unit lower factor.
  for (int J = 1; J <= NEQ; ++J) {
    const int JR = maxa(J - 1);
    const int JD = maxa(J);
    const int JH = JD - JR;
    if (JH > 1) b(J) -= DOTPR(&al(JR + 1), &b(J - JH + 1), JH - 1);
  }
  // Back-substitution, column by column.
  for (int J = NEQ; J >= 1; --J) {
    const int JR = maxa(J - 1);
    const int JD = maxa(J);
    const int JH = JD - JR;
    if (std::fabs(au(JD)) > kTinyPivot) b(J) /= au(JD);
    if (J > 1 && JH > 1) {
      const int IS = J - JH + 1;
      const double x = b(J);
      for (int r = IS; r <= J - 1; ++r) b(r) -= au(JR + 1 + (r - IS)) * x;
    }
  }
}

}  // namespace zirf
