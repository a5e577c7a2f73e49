/*
 * Provides the arithmetic that builds solid element matrices and the profile that stores their
 * sum. For an element, the material matrix and the strain matrix go into INTEGK, which adds one
 * weighted product to the packed triangle, and unpack_symmetric spreads such a triangle into a
 * square. SOLSKYH works apart from these, on node and equation numbers alone.
 */
#include "solid/solid_kernels.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

void ELASTMAT(double* D, double E, double NU) {
  // With E 1 and NU 0.25, a is 0.75 and b is 0.5, so D11 is 1.2 and D12 and D44 are both 0.4.
  const double a = 1.0 - NU;
  const double b = 1.0 - 2.0 * NU;
  const double D11 = E * a / ((1.0 + NU) * b);
  const double D12 = NU * D11 / a;
  const double D44 = D11 * b / (2.0 * a);
  std::fill(D, D + 36, 0.0);
  auto d = [D](int i, int j) -> double& { return D[(j - 1) * 6 + (i - 1)]; };
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) d(i, j) = i == j ? D11 : D12;
  for (int i = 4; i <= 6; ++i) d(i, i) = D44;
}

void INTEGK(double* SKP, const double* B, const double* D, const int32_t* LM, double W, int ND,
            int NR, int LDB) {
  if (IDEBUG > 0) fline(console(), {" INTEGK"});
  assert(NR <= kIntegkMaxRows && NR <= LDB);
  double DB[kIntegkMaxRows];
  int64_t pos = 0;  // start of row i in SKP
  for (int i = 1; i <= ND; ++i) {
    const int64_t row_len = ND - i + 1;
    if (LM[i - 1] != 0) {
      const double* Bi = B + static_cast<int64_t>(i - 1) * LDB;
      // D^T B(:, i), once per row.
      for (int k = 0; k < NR; ++k) {
        double s = 0.0;
        for (int l = 0; l < NR; ++l) s += Bi[l] * D[static_cast<int64_t>(k) * LDB + l];
        DB[k] = s;
      }
      // Only j >= i is stored, which relies on D being symmetric.
      for (int j = i; j <= ND; ++j) {
        if (LM[j - 1] == 0) continue;
        const double* Bj = B + static_cast<int64_t>(j - 1) * LDB;
        double s = 0.0;
        for (int k = 0; k < NR; ++k) s += DB[k] * Bj[k];
        SKP[pos + (j - i)] += W * s;
      }
    }
    // A skipped row still takes its room: with ND 3 the rows start at 0, 3 and 5 whatever LM
    // holds.
    pos += row_len;
  }
}

void SOLSKYH(int32_t* MAXA, int32_t* MHT, const int32_t* LEQ, const int32_t* NEL, int NET, int NDIM,
             int NEQ, int& NWK, int NDOF) {
  // MAXA[1] is set even when NEQ is 0, so two entries are needed.
  const int n = std::max(NEQ + 1, 2);
  std::fill(MAXA, MAXA + n, 0);
  std::fill(MHT, MHT + n, 0);
  const int64_t NROW = NDIM + 1;
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + NROW * (e - 1);
    // The smallest equation of the element, then every equation's height.
    int lowest = 0;
    for (int j = 0; j < NDIM; ++j) {
      if (row[j] == 0) continue;
      const int32_t* eq = LEQ + static_cast<int64_t>(row[j] - 1) * NDOF;
      for (int k = 0; k < NDOF; ++k)
        if (eq[k] > 0 && (lowest == 0 || eq[k] < lowest)) lowest = eq[k];
    }
    if (lowest == 0) continue;
    for (int j = 0; j < NDIM; ++j) {
      if (row[j] == 0) continue;
      const int32_t* eq = LEQ + static_cast<int64_t>(row[j] - 1) * NDOF;
      // An element with equations 2, 5 and 7 asks for heights 0, 3 and 5; the largest height over
      // the elements stays.
      for (int k = 0; k < NDOF; ++k)
        if (eq[k] > 0) MHT[eq[k] - 1] = std::max(MHT[eq[k] - 1], eq[k] - lowest);
    }
  }
  MAXA[0] = 1;
  MAXA[1] = 2;
  // Heights 0, 1 and 2 give the addresses 1, 2, 4 and 7, and NWK 6. The sum runs in 64 bits so
  // that it can be tested before it is narrowed.
  int64_t address = 2;
  constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
  for (int i = 2; i <= NEQ; ++i) {
    address += MHT[i - 1] + 1;
    if (address > kLargest) {
      NWK = static_cast<int>(kLargest);
      return;
    }
    MAXA[i] = static_cast<int32_t>(address);
  }
  NWK = MAXA[NEQ] - 1;
  std::copy(MAXA, MAXA + NEQ + 1, MHT);
}

void solid_strain_matrix(double* B, const double* PJ, int N) {
  std::fill(B, B + 18 * static_cast<int64_t>(N), 0.0);
  for (int n = 0; n < N; ++n) {
    const double Nx = PJ[3 * n], Ny = PJ[3 * n + 1], Nz = PJ[3 * n + 2];
    double* u = B + 18 * n;  // column 3n-2
    double* v = u + 6;
    double* w = v + 6;
    u[0] = Nx;
    u[3] = Ny;
    u[5] = Nz;
    v[1] = Ny;
    v[3] = Nx;
    v[4] = Nz;
    w[2] = Nz;
    w[4] = Ny;
    w[5] = Nx;
  }
}

void unpack_symmetric(const double* SKP, double* SKE, int ND) {
  int64_t pos = 0;
  for (int i = 0; i < ND; ++i)
    for (int j = i; j < ND; ++j) {
      // Either triangle may be read afterwards; a diagonal term is written twice with the same
      // value.
      SKE[static_cast<int64_t>(j) * ND + i] = SKP[pos];
      SKE[static_cast<int64_t>(i) * ND + j] = SKP[pos];
      ++pos;
    }
}

}  // namespace zirf
