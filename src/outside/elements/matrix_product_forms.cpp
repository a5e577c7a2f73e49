/*
 * Offers a forwarding name for MULTIPABC and a product with the first factor transposed, on
 * matrices stored column by column.
 */
#include "outside/elements/matrix_product_forms.h"

#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "elements/matrix_products.h"

namespace zirf {

void MULTIPABC2(const double* A, const double* B, double* C, int I1, int J1, int I2, int J2,
                int IUNIT) {
  MULTIPABC(A, B, C, I1, J1, I2, J2, IUNIT);
}

void MULTIPATBC(const double* A, const double* B, double* C, int I1, int J1, int I2, int J2,
                int IUNIT) {
  if (I1 != I2) {
    fwrite(IUNIT,
           "(/,\" WRONG DIMENSIONS FOR MATRIX MULTIPLICATION\",/,"
           "\" I1 SHOULD BE EQ. TO I2, I1,I2=\",2I5,/,\" STOP IN SUBROUTINE MULTIPATBC\")",
           {I1, I2});
    stop_run(kStopFailure);
  }
  for (int j = 0; j < J2; ++j)
    for (int i = 0; i < J1; ++i) {
      // Each term is the dot product of column i of A and column j of B. C is written while both
      // are still being read, so it must not overlap them.
      double sum = 0.0;
      for (int k = 0; k < I1; ++k) sum += A[i * I1 + k] * B[j * I2 + k];
      C[j * J1 + i] = sum;
    }
}

}  // namespace zirf
