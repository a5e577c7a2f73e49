#pragma once
// The forms of the dense product MULTIPABC (elements/matrix_products.h) that
// no element routine calls.
namespace zirf {

// MULTIPABC under another name, for the routines written against it.
void MULTIPABC2(const double* A, const double* B, double* C, int I1, int J1, int I2, int J2,
                int IUNIT);

// C (J1 x J2) := A^T B, A I1 x J1, B I2 x J2; I1 different from I2 stops the
// run after its dimension message on IUNIT.
void MULTIPATBC(const double* A, const double* B, double* C, int I1, int J1, int I2, int J2,
                int IUNIT);

}  // namespace zirf
