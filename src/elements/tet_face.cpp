/*
 * Places the points of the triangle rule on the faces of a tetrahedron and measures the faces
 * themselves. TETFPT takes two coordinates along the face from GAUSTRI3 and sets the third from
 * the equation of that face. The area and the normal work from 1-based global node numbers
 * instead.
 */
#include "elements/tet_face.h"

#include <cmath>

#include "elements/tet_rules.h"

namespace zirf {

void TETFPT(double& R, double& S, double& T, double& W, int K, int IFACE) {
  switch (IFACE) {
    case 1:
      GAUSTRI3(S, T, W, K);
      R = 0.0;
      break;
    case 2:
      GAUSTRI3(R, T, W, K);
      S = 0.0;
      break;
    case 3:
      GAUSTRI3(R, S, W, K);
      T = 0.0;
      break;
    case 4:
      GAUSTRI3(R, S, W, K);
      // Makes the fourth coordinate 1 - r - s - t zero: point 2 has r = 2/3, s = 1/6 and so t =
      // 1/6.
      T = 1.0 - R - S;
      break;
    default:
      break;
  }
}

double TRIAREA(const int32_t* NODES, const double* CORD) {
  const double* p1 = CORD + 3 * (NODES[0] - 1);
  const double* p2 = CORD + 3 * (NODES[1] - 1);
  const double* p3 = CORD + 3 * (NODES[2] - 1);
  auto dist = [](const double* u, const double* v) {
    const double dx = u[0] - v[0], dy = u[1] - v[1], dz = u[2] - v[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  const double a = dist(p1, p2);
  const double b = dist(p2, p3);
  const double c = dist(p1, p3);
  // Half the perimeter: sides 3, 4, 5 give h = 6 and the area sqrt(3 * 6 * 2 * 1) = 6.
  const double h = 0.5 * (a + b + c);
  // Heron's formula; the absolute value absorbs rounding of flat triangles.
  return std::sqrt(std::fabs((h - a) * h * (h - b) * (h - c)));
}

// Swapping two nodes reverses the normal; the returned length is twice the area of the triangle.
double tet_face_normal(int A, int B, int C, const double* CORD, double* n) {
  const double* pa = CORD + 3 * (A - 1);
  const double* pb = CORD + 3 * (B - 1);
  const double* pc = CORD + 3 * (C - 1);
  const double a[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
  const double b[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len > 0.0)
    for (int c = 0; c < 3; ++c) n[c] /= len;
  return len;
}

}  // namespace zirf
