#pragma once
// Areas and normals of boundary faces from node coordinates: a four-node face
// as the sum of two Heron triangles, and the (unnormalised) normal of a
// triangle.
#include <cstdint>

namespace zirf {

// T(N1, N2, N3) + T(N2, N3, N4) of the nodes' coordinates (CORD: x, y, z per
// node). The corners are read in the order given: a face passed in tensor
// order (N1-N2 and N3-N4 opposite edges) gives its area exactly when it is a
// parallelogram, and so does a parallelogram passed in cyclic order.
double QUADAREA(const double* CORD, int N1, int N2, int N3, int N4);

// (X_B - X_A) x (X_C - X_A) of the nodes' coordinates into X, Y, Z: twice the
// triangle's area along its normal, turning by the right hand from A over B
// to C.
void TRINORM(int A, int B, int C, const double* CORD, double& X, double& Y, double& Z);

}  // namespace zirf
