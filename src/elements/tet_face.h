#pragma once
// Faces of the tetrahedron: the face table, the face points of the triangle
// rule as volume coordinates of the element, the unit normal and the area of a
// face.
#include <cstdint>

namespace zirf {

// Local nodes of face f = 1..4 (FN[f - 1][k - 1]); face 1 lies on r = 0, face 2
// on s = 0, face 3 on t = 0, face 4 on 1 - r - s - t = 0.
inline constexpr int FN[4][3] = {{1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {2, 3, 4}};
// The corner that is not on face f.
inline constexpr int FN_OPPOSITE[4] = {2, 3, 4, 1};

// Point K of the triangle rule on face IFACE = 1..4 of the element, as volume
// coordinates; W := 1/3. For K outside 1..3 the two coordinates along the face
// keep their values and only the one fixed by the face is set. Other IFACE
// values set nothing.
void TETFPT(double& R, double& S, double& T, double& W, int K, int IFACE);

// Area of the triangle of the global nodes NODES(1..3) (CORD: x, y, z per node).
double TRIAREA(const int32_t* NODES, const double* CORD);

// Unit normal (B - A) x (C - A) / |...| of the global nodes A, B, C; returns the
// length before the division. Three collinear nodes give the zero vector.
double tet_face_normal(int A, int B, int C, const double* CORD, double* n);

}  // namespace zirf
