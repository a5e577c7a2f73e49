#pragma once
// Stiffness kernels of the heart-wall elements on a full square element
// matrix K (N x N, column-major): the upper triangle of the rows and columns
// whose LM entry is positive is accumulated and copied to the lower one, so a
// symmetric K stays symmetric; other entries are left as they are.
#include <cstdint>

namespace zirf {

// K += WT B^T diag(D) B; B is M x N with column stride M, W an M x N work array.
void INTEGKD(double* K, const double* B, const double* D, double* W, const int32_t* LM, double WT,
             int M, int N);

// The deviatoric form: as INTEGKD with B the M-row matrix BV, except that the
// first three rows of B^T's partner are column 3 of the 3 x 3 matrix DDEV times
// row 3 of the 9-row local matrix BL.
void INTEGKV(double* K, const double* B, const double* BL, const double* D, const double* DDEV,
             double* W, const int32_t* LM, double WT, int M, int N);

}  // namespace zirf
