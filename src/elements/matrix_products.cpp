/*
 * Dense products on column-by-column arrays: one overwrites its result, the other adds into it for
 * flagged rows only.
 */
#include "elements/matrix_products.h"

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {

void MULTIPABC(const double* A, const double* B, double* C, int I1, int J1, int I2, int J2,
               int IUNIT) {
  if (J1 != I2) {
    fwrite(IUNIT,
           "(/,\" WRONG DIMENSIONS FOR MATRIX MULTIPLICATION\",/,"
           "\" J1 SHOULD BE EQ. TO I2,  J1,J2=\",2I5,/,\" STOP IN SUBROUTINE MULTIPABC\")",
           {J1, I2});
    stop_run(kStopFailure);
  }
  for (int j = 0; j < J2; ++j)
    for (int i = 0; i < I1; ++i) {
      // C is written while A and B are still being read, so it must not overlap either of them.
      double sum = 0.0;
      for (int k = 0; k < J1; ++k) sum += A[k * I1 + i] * B[j * I2 + k];
      C[j * I1 + i] = sum;
    }
}

void INTEGF(double* F, const double* B, const double* V, const int32_t* IFLAG, double FAC, int NROW,
            int NCOL) {
  if (IDEBUG > 0) fline(console(), {" INTEGF"});
  for (int i = 0; i < NROW; ++i) {
    if (IFLAG[i] == 0) continue;
    double sum = 0.0;
    // The NCOL values of row i lie together, so with B stored as NCOL x NROW columns this is the
    // transpose of B times V.
    for (int k = 0; k < NCOL; ++k) sum += B[i * NCOL + k] * V[k];
    F[i] += FAC * sum;
  }
}

}  // namespace zirf
