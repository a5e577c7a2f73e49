/*
 * Turns node coordinates into face measures: the four-node face is cut along N2-N3, the line both
 * index triples share, and the triangle's normal is the cross product of its two edges leaving A.
 */
#include "outside/elements/quad_area.h"

#include "common/node_rows.h"
#include "elements/tet_face.h"

namespace zirf {

double QUADAREA(const double* CORD, int N1, int N2, int N3, int N4) {
  const int32_t first[3] = {N1, N2, N3};
  const int32_t second[3] = {N2, N3, N4};
  return TRIAREA(first, CORD) + TRIAREA(second, CORD);
}

void TRINORM(int A, int B, int C, const double* CORD, double& X, double& Y, double& Z) {
  double u[3], v[3];
  for (int c = 1; c <= 3; ++c) {
    u[c - 1] = XYZ(CORD, c, B) - XYZ(CORD, c, A);
    v[c - 1] = XYZ(CORD, c, C) - XYZ(CORD, c, A);
  }
  X = u[1] * v[2] - u[2] * v[1];
  Y = u[2] * v[0] - u[0] * v[2];
  Z = u[0] * v[1] - u[1] * v[0];
}

}  // namespace zirf
