#pragma once
// The small routines that every solid and pseudo-solid element of the program
// shares: the isotropic elastic matrix, the accumulation of B^T D B into a
// packed element stiffness, the symmetric skyline layout of a system with a
// fixed number of unknowns per node, and the strain-displacement matrix.
//
// Conventions of the solid elements:
//   unknowns node by node as (u, v, w): node n owns columns 3n-2, 3n-1, 3n;
//   strains (exx, eyy, ezz, gxy, gyz, gzx) with engineering shears;
//   D 6 x 6 column-major; B NR x ND column-major with leading dimension LDB;
//   the packed stiffness holds the upper triangle by rows: row i is
//   (i, i), (i, i+1), ..., (i, ND) and starts at 1 + (i-1) ND - (i-1)(i-2)/2,
//   the form ADDSKY assembles.
#include <cstdint>

namespace zirf {

// D of an isotropic body of Young modulus E and Poisson ratio NU (NU must not
// be 0.5, 1 or -1).
void ELASTMAT(double* D, double E, double NU);

// SKP(i, j) += W B(:, i)^T D B(:, j) for i <= j, skipping every row and
// column i whose LM(i) is 0. D has the leading dimension LDB too; NR is at
// most kIntegkMaxRows.
inline constexpr int kIntegkMaxRows = 9;
void INTEGK(double* SKP, const double* B, const double* D, const int32_t* LM, double W, int ND,
            int NR, int LDB);

// Symmetric skyline (diagonal first) of the NEQ equations that LEQ numbers,
// NDOF per node, over the element rows NEL (NDIM node words and one more word
// each; node words of 0 are skipped): MAXA and MHT receive the diagonal
// addresses (NEQ + 1 entries, at least 2) and NWK the number of terms. A
// profile whose addresses do not fit 4-byte words gives NWK = INT32_MAX, which
// no work array holds, so the caller's reservation stops the run.
void SOLSKYH(int32_t* MAXA, int32_t* MHT, const int32_t* LEQ, const int32_t* NEL, int NET, int NDIM,
             int NEQ, int& NWK, int NDOF);

// B (6 x 3N, leading dimension 6) of N nodes from their global derivatives
// PJ (3 x N: dN/dx, dN/dy, dN/dz per node); every other entry is set to 0.
void solid_strain_matrix(double* B, const double* PJ, int N);

// The full symmetric ND x ND matrix SKE of the packed upper triangle SKP.
void unpack_symmetric(const double* SKP, double* SKE, int ND);

}  // namespace zirf
