#pragma once
// Area of a four-node face as the sum of two Heron triangles.
#include <cstdint>

namespace zirf {

// T(N1, N2, N3) + T(N2, N3, N4) of the nodes' coordinates (CORD: x, y, z per
// node). The corners are read in the order given: a face passed in tensor
// order (N1-N2 and N3-N4 opposite edges) gives its area exactly when it is a
// parallelogram, and so does a parallelogram passed in cyclic order.
double QUADAREA(const double* CORD, int N1, int N2, int N3, int N4);

}  // namespace zirf
