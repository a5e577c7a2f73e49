#include "solvers/skyline_heights.h"

#include <algorithm>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {
namespace {

// Raises the heights of the columns of one element: every positive equation of
// the element needs the rows from the element's smallest equation up. Two
// sweeps over the element's equations replace a work list, so no element is
// too large for it. `eq(k, j)` gives the j-th counted equation of node word k.
template <class EquationOf>
void raise_heights(int32_t* MHT, const int32_t* row, int NN, int nkinds, EquationOf eq) {
  int m = 0;
  for (int k = 0; k < NN; ++k) {
    if (row[k] == 0) continue;
    for (int j = 0; j < nkinds; ++j) {
      const int e = eq(row[k], j);
      if (e > 0 && (m == 0 || e < m)) m = e;
    }
  }
  if (m == 0) return;
  for (int k = 0; k < NN; ++k) {
    if (row[k] == 0) continue;
    for (int j = 0; j < nkinds; ++j) {
      const int e = eq(row[k], j);
      if (e > 0) MHT[e - 1] = std::max(MHT[e - 1], e - m);
    }
  }
}

// Diagonal-last addresses from the heights; MAXA(NEQ+1) is one past the last term.
// The sum runs in 64 bits: past 32-bit addresses it stops at the marker.
void diagonal_last_addresses(int32_t* MAXA, const int32_t* MHT, int NEQ, int& NWK) {
  MAXA[0] = 1;
  int64_t address = 1;
  for (int i = 2; i <= NEQ; ++i) {
    address += int64_t{MHT[i - 1]} + 1;
    if (address >= kSkylineTooLarge) {
      NWK = kSkylineTooLarge;
      return;
    }
    MAXA[i - 1] = static_cast<int32_t>(address);
  }
  NWK = NEQ >= 1 ? MAXA[NEQ - 1] : 0;
  MAXA[NEQ] = NWK + 1;
}

void trace_maxate() {
  if (IDEBUG > 0) fline(console(), {"MAXATE"});
}

}  // namespace

void MAXATE(int32_t* MAXA, int32_t* MHT, const int32_t* ID, const int32_t* NEL, int NE, int NN,
            int NEQ, int& NWK, int NDOF, int NROW, int /*IUNIT*/) {
  trace_maxate();
  std::fill(MAXA, MAXA + std::max(NEQ, 0), 0);
  std::fill(MHT, MHT + std::max(NEQ, 0), 0);
  const auto eq = [ID](int node, int j) { return ID[(node - 1) * kIdRowWords + j]; };
  for (int e = 0; e < NE; ++e)
    raise_heights(MHT, NEL + static_cast<int64_t>(e) * NROW, NN, NDOF, eq);
  diagonal_last_addresses(MAXA, MHT, NEQ, NWK);
}

int64_t skyline_terms(const int32_t* ID, const int32_t* NEL, int NE, int NN, int NEQ, int NDOF) {
  std::vector<int32_t> maxa(size_t(std::max(NEQ, 0)) + 1), mht(size_t(std::max(NEQ, 0)) + 1);
  int nwk = 0;
  MAXATE(maxa.data(), mht.data(), ID, NEL, NE, NN, NEQ, nwk, NDOF, NN + 1);
  return nwk;
}

void MAXATE2(int32_t* MAXA, int32_t* MHT, const int32_t* ID, const int32_t* NEL, int NE, int NN,
             int NEQ, int& NWK, int /*NDOF*/, int NROW, int KIND) {
  trace_maxate();
  std::fill(MAXA, MAXA + std::max(NEQ, 0), 0);
  std::fill(MHT, MHT + std::max(NEQ, 0), 0);
  const auto eq = [ID, KIND](int node, int) { return ID[(node - 1) * kIdRowWords + KIND - 1]; };
  for (int e = 0; e < NE; ++e) raise_heights(MHT, NEL + static_cast<int64_t>(e) * NROW, NN, 1, eq);
  diagonal_last_addresses(MAXA, MHT, NEQ, NWK);
}

void SKYHGT(int32_t* MAXA, int32_t* MHT, const int32_t* ID, const int32_t* NEL, int NE, int NN,
            int NEQ, int& NWK, int NDOF) {
  const int n1 = std::max(NEQ, 0) + 1;
  std::fill(MAXA, MAXA + n1, 0);
  std::fill(MHT, MHT + n1, 0);
  const auto eq = [ID, NDOF](int node, int j) { return ID[(node - 1) * NDOF + j]; };
  for (int e = 0; e < NE; ++e)
    raise_heights(MHT, NEL + static_cast<int64_t>(e) * (NN + 1), NN, NDOF, eq);
  MAXA[0] = 1;
  int64_t address = 1;
  for (int i = 1; i <= NEQ; ++i) {
    address += int64_t{MHT[i - 1]} + 1;
    if (address > kSkylineTooLarge) {
      NWK = kSkylineTooLarge;
      return;
    }
    MAXA[i] = static_cast<int32_t>(address);
  }
  NWK = MAXA[n1 - 1] - 1;
  std::copy(MAXA, MAXA + n1, MHT);
}

}  // namespace zirf
