#pragma once
// Difference of two nodal vector fields interpolated at a point: the velocity
// relative to the moving mesh (node velocity minus mesh velocity).

namespace zirf {

// OX, OY := sum H_i (A - B) of the x and y blocks of N values; 0 when N <= 0.
void RELVEL2D(const double* A, const double* B, double& OX, double& OY, int N, const double* H);

// The same with three blocks.
void RELVEL3D(const double* A, const double* B, double& OX, double& OY, double& OZ, int N,
              const double* H);

}  // namespace zirf
