#include "solvers/skyline_sym.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "solvers/skyline_blocks.h"

namespace zirf {
namespace {

// A divisor at or below this magnitude is replaced by it in the stored factor.
constexpr double kTinyDivisor = 1.0E-15;

void report_nonpositive_pivot(int N, double pivot) {
  const char* fmt = "(//1X,A//1X,A,I4//1X,A,D20.12)";
  if (ILANG == 1)
    fwrite(console(), fmt,
           {"MATRIX OF SYSTEM IS NOT POSITIVE DEFINITION",
            "PIVOT IS NOT POSITIVE FOR EQUATION NUM.", N, "PIVOT=", pivot});
  else if (ILANG == 0)
    fwrite(console(), fmt,
           {"MATRICA SISTEMA NIJE POZITIVNO DEFINITNA", "PIVOT NIJE POZITIVAN ZA JEDNACINU BR.", N,
            "PIVOT=", pivot});
}

}  // namespace

void PACKUT(const double* SKE, double* PACKED, int N) {
  int64_t p = 0;
  for (int i = 0; i < N; ++i)
    for (int j = i; j < N; ++j) PACKED[p++] = SKE[static_cast<int64_t>(j) * N + i];
}

void ADDSKY(double* A, const int32_t* MAXA, double* RHS, const double* PACKED, const double* FE,
            const int32_t* LM, int N, int KMATR) {
  int64_t p = 0;  // position of the term (i, i) of the packed row i
  for (int i = 1; i <= N; ++i) {
    const int II = LM[i - 1];
    if (KMATR != 0 && II > 0) {
      for (int j = i; j <= N; ++j) {
        const int JJ = LM[j - 1];
        if (JJ <= 0) continue;
        const int col = JJ < II ? II : JJ;
        const int row = JJ < II ? JJ : II;
        // Two local DOFs on one equation (a collapsed element) put both the
        // term (i, j) and its mirror (j, i) on that diagonal.
        const double term = PACKED[p + (j - i)];
        A[MAXA[col - 1] + (col - row) - 1] += (JJ == II && j != i) ? term + term : term;
      }
    }
    if (II > 0) RHS[II - 1] += FE[i - 1];
    p += N - i + 1;
  }
}

void SKYLDL(double* A, double* RHS, const int32_t* MAXA, int NEQ, int /*NWK*/, int KKK,
            const EquationOwners* OWNERS) {
  // 1-based views: a(k) = A(k), b(k) = RHS(k), maxa(i) = MAXA(i).
  const auto a = [A](int k) -> double& { return A[k - 1]; };
  const auto b = [RHS](int k) -> double& { return RHS[k - 1]; };
  const auto maxa = [MAXA](int i) { return MAXA[i - 1]; };

  if (KKK < 2) {
    const DiagonalFirstProfile P{MAXA};
    // Equations whose pivot was zero: no term may be divided by it.
    std::vector<char> zero(NEQ + 1, 0);
    std::vector<double> work;
    clear_zero_pivot();
    for (int N0 = 1; N0 <= NEQ; N0 += kSkylineBlock) {
      const int N1 = std::min(NEQ, N0 + kSkylineBlock - 1);
      // The terms of the block's columns in the rows above it.
      skyline_rows_above(A, A, P, N0, N1, work, [](int, int, double& g, double sum) { g -= sum; });
      for (int N = N0; N <= N1; ++N) {
        const int KN = maxa(N);
        const int KL = KN + 1;
        const int KU = maxa(N + 1) - 1;
        const int KH = KU - KL;
        // The terms in the rows of the block above N.
        for (int K = std::max(N0, P.first(N)); K < N; ++K) {
          const int lo = std::max(P.first(K), P.first(N));
          A[P.at(N, K)] -= skyline_dot(A + P.run(K, lo, K), A + P.run(N, lo, K), K - lo);
        }
        if (KH >= 0) {
          double B = 0.0;
          int K = N;
          for (int KK = KL; KK <= KU; ++KK) {
            --K;
            const int KI = maxa(K);
            if (zero[K] && a(KK) != 0.0) note_zero_pivot(K, OWNERS);
            if (std::fabs(a(KI)) <= kTinyDivisor) a(KI) = kTinyDivisor;
            const double C = a(KK) / a(KI);
            B += C * a(KK);
            a(KK) = C;
          }
          a(KN) -= B;
        }
        if (a(KN) <= 0.0) report_nonpositive_pivot(N, a(KN));
        if (std::fabs(a(KN)) <= kZeroPivot) {
          zero[N] = 1;
          for (int KK = KL; KK <= KU; ++KK)
            if (a(KK) != 0.0) note_zero_pivot(N, OWNERS);
        }
      }
    }
    return;
  }

  // Reduction of the right-hand side.
  for (int N = 1; N <= NEQ; ++N) {
    const int KL = maxa(N) + 1;
    const int KU = maxa(N + 1) - 1;
    if (KU < KL) continue;
    int K = N;
    double C = 0.0;
    for (int KK = KL; KK <= KU; ++KK) C += a(KK) * b(--K);
    b(N) -= C;
  }
  for (int N = 1; N <= NEQ; ++N) b(N) /= a(maxa(N));
  // Back-substitution.
  for (int N = NEQ; N >= 2; --N) {
    const int KL = maxa(N) + 1;
    const int KU = maxa(N + 1) - 1;
    if (KU < KL) continue;
    int K = N;
    for (int KK = KL; KK <= KU; ++KK) b(--K) -= a(KK) * b(N);
  }
}

}  // namespace zirf
