#pragma once
// Small helpers of the heart-wall element routines: a 3 x 3 matrix from nine
// scalars and the strain transformation to the material axes. Matrices are
// stored by columns.

namespace zirf {

// M(1,1) = a, M(1,2) = b, M(1,3) = c, M(2,1) = d, ..., M(3,3) = k: the scalars
// come row by row.
void PACK33(double* M, double a, double b, double c, double d, double e, double f, double g,
            double h, double k);

// TM (6 x 6) turns a strain vector of the global axes (xx, yy, zz, xy, yz, zx,
// engineering shears) into that of the material axes f, s, n (ff, ss, nn, fs,
// sn, fn); its transpose turns local stresses into global ones.
void STRUCTEN(double* TM, const double* F, const double* S, const double* N);

}  // namespace zirf
