#pragma once
// Small dense products of the solid and heart-wall element routines. Matrices
// are stored column by column with the number of rows as leading dimension.
#include <cstdint>

namespace zirf {

// C (I1 x J2) := A (I1 x J1) B (I2 x J2). J1 different from I2 writes the
// dimension message to channel IUNIT and stops the run with a failure status.
void MULTIPABC(const double* A, const double* B, double* C, int I1, int J1, int I2, int J2,
               int IUNIT);

// F(i) += FAC (sum over k of B(k, i) V(k)) for every row i = 1..NROW with
// IFLAG(i) non-zero; B holds NCOL values per row, row i contiguous.
void INTEGF(double* F, const double* B, const double* V, const int32_t* IFLAG, double FAC, int NROW,
            int NCOL);

}  // namespace zirf
