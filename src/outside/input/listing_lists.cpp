/*
 * Writes arrays to a numbered channel through Fortran formats, one record per node, value or table
 * row.
 */
#include "outside/input/listing_lists.h"

#include <span>
#include <vector>

#include "common/fortran_format.h"

namespace zirf {

void FORCEPRT(const double* F, int NP, int IIZLAZ) {
  fline(IIZLAZ, {"INTERACTIVE FORCES FROM FLUID CALCULATION"});
  fline(IIZLAZ, {"CVOR         Fx         Fy"});
  // The pairs are packed node by node, so node 3 reads F[4] and F[5].
  for (int j = 1; j <= NP; ++j)
    fwrite(IIZLAZ, "(I5,2(D13.5))", {j, F[2 * (j - 1)], F[2 * (j - 1) + 1]});
}

void ILISTPRT(const int32_t* IA, int N, int IUNIT) {
  for (int i = 0; i < N; ++i) fwrite(IUNIT, "(I10)", {IA[i]});
}

void RLISTPRT(const double* A, int N, int IUNIT) {
  for (int i = 0; i < N; ++i) fwrite(IUNIT, "(D13.5)", {A[i]});
}

void FORCETAB(const double* T, int N, int NC, int IUNIT) {
  fwrite(
      IUNIT,
      R"f((6X,"F O R C E S  F R O M  F L U I D  C A L C U L A T I O N",/,6X,53("-"),/,6X,"NODE    FORCES (FX,FY,FZ)"))f");
  for (int i = 1; i <= N; ++i) {
    std::vector<FArg> items{i};
    // Columns lie N values apart: with N = 10, row 2 of the third column is T[21]. The 64-bit
    // product keeps large tables from overflowing the index.
    for (int c = 0; c < NC; ++c) items.emplace_back(T[(i - 1) + static_cast<int64_t>(N) * c]);
    fwrite(IUNIT, "(I5,3(D13.5))", std::span<const FArg>(items));
  }
}

}  // namespace zirf
