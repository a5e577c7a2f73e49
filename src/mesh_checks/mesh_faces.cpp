/*
 * Builds one sorted list of the faces of an element group, in which the faces that rows share
 * become neighbours. The constructor does this once: it takes the corners of each side or face
 * from the row's words, turns them into a key and sorts by key. The remaining methods go the other
 * way, from a listed face through its element, piece and local number back to the row's words, so
 * the array behind NEL must outlive the object. The order in which nodes gives a face's corners is
 * what normal builds on, and free_crossing uses both.
 */
#include "mesh_checks/mesh_faces.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/node_rows.h"
#include "elements/hex_face.h"
#include "fluid_tet/split_rows.h"

namespace zirf {

namespace {

// Corners of the sides of a quadrilateral (its mid-side words 5-8 follow in
// this order), each in the order round the element, as the hexahedral faces
// are, so that the diagonals give a face's normal.
constexpr int kQuadSides[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

bool quadrilaterals(int NETIP, int NDIM) { return NETIP == 2 && (NDIM == 4 || NDIM == 9); }
bool hexahedra(int NETIP, int NDIM) { return NETIP == 3 && (NDIM == 8 || NDIM == 9); }

}  // namespace

// The bound is relative, so the length of N does not matter: {0.002, 0, 1} crosses axis 1,
// {0.0005, 0, 1} does not.
bool crosses(const std::array<double, 3>& N, int C) {
  const double size = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
  return size > 0.0 && std::fabs(N[size_t(C - 1)]) > 1.0e-3 * size;
}

std::array<int32_t, 4> face_key(const int32_t* nodes, int count) {
  std::array<int32_t, 4> key{0, 0, 0, 0};
  int k = 0;
  // Zeros are dropped before the sort, or they would come first: {7, 0, 3} becomes {3, 7, 0, 0}.
  for (int i = 0; i < count; ++i)
    if (nodes[i] != 0) key[size_t(k++)] = nodes[i];
  // At most four: an insertion sort.
  for (int i = 1; i < k; ++i)
    for (int j = i; j > 0 && key[size_t(j - 1)] > key[size_t(j)]; --j)
      std::swap(key[size_t(j - 1)], key[size_t(j)]);
  return key;
}

int MeshFaces::tet_edge_word(int I, int J) {
  // Edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4 in words 5-10.
  static constexpr int kEdge[4][4] = {{-1, 4, 6, 7}, {4, -1, 5, 8}, {6, 5, -1, 9}, {7, 8, 9, -1}};
  return kEdge[I][J];
}

MeshFaces::MeshFaces(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT)
    : NEL_(NEL), NDIM_(NDIM), split_(SPLIT) {
  // With SPLIT an 8- or 9-word row is no hexahedron here and is left to the test of tetrahedral
  // rows.
  const bool quads = quadrilaterals(NETIP, NDIM), hexes = hexahedra(NETIP, NDIM) && !SPLIT;
  const bool tets = tetrahedral_rows(NETIP, NDIM, SPLIT);
  corners_ = quads ? 2 : hexes ? 4 : tets ? 3 : 0;
  if (corners_ == 0) return;
  // Four per row is only a first guess for tetrahedral rows: one cut into three pieces has twelve
  // faces, and the vector grows.
  faces_.reserve(size_t(NET) * (quads ? 4 : hexes ? 6 : 4));
  for (int E = 1; E <= NET; ++E) {
    const int32_t* w = row(E);
    int32_t n[4];
    if (quads || hexes) {
      for (int f = 0; f < (quads ? 4 : 6); ++f) {
        for (int k = 0; k < corners_; ++k)
          n[k] = w[(quads ? kQuadSides[f][k] : HEX_FACES[f][k]) - 1];
        faces_.push_back({face_key(n, corners_), E, 0, static_cast<int8_t>(f)});
      }
      continue;
    }
    int32_t pieces[3][4];
    const int count = row_tetrahedra(w, NDIM, SPLIT, pieces);
    for (int p = 0; p < count; ++p)
      for (int skip = 0; skip < 4; ++skip) {
        int k = 0;
        for (int i = 0; i < 4; ++i)
          if (i != skip) n[k++] = pieces[p][i];
        // The corner left out is kept as the local number, from which nodes finds the triangle
        // again. A triangle between two pieces of one row is listed twice under that element, so
        // it does not pass for a boundary face.
        faces_.push_back({face_key(n, 3), E, static_cast<int8_t>(p), static_cast<int8_t>(skip)});
      }
  }
  std::sort(faces_.begin(), faces_.end(), [](const MeshFace& a, const MeshFace& b) {
    if (a.corners != b.corners) return a.corners < b.corners;
    return a.element != b.element ? a.element < b.element : a.piece < b.piece;
  });
}

std::array<int32_t, 4> MeshFaces::tetrahedron(const MeshFace& face) const {
  int32_t pieces[3][4];
  // The cut is made again, not stored; it must use the constructor's NDIM and SPLIT, or piece
  // would name another tetrahedron.
  row_tetrahedra(row(face.element), NDIM_, split_, pieces);
  const int32_t* t = pieces[face.piece];
  return {t[0], t[1], t[2], t[3]};
}

int MeshFaces::nodes(const MeshFace& face, int32_t (&NODES)[6]) const {
  const int32_t* w = row(face.element);
  const int f = face.local;
  if (corners_ == 2) {
    NODES[0] = w[kQuadSides[f][0] - 1];
    NODES[1] = w[kQuadSides[f][1] - 1];
    if (NDIM_ != 9) return 2;
    // Side f has its middle node in word 5 + f: side 3, from corner 4 to corner 1, reads w[7].
    NODES[2] = w[4 + f];
    return 3;
  }
  if (corners_ == 4) {
    for (int k = 0; k < 4; ++k) NODES[k] = w[HEX_FACES[f][k] - 1];
    return 4;
  }
  const std::array<int32_t, 4> t = tetrahedron(face);
  int on[3], k = 0;
  for (int i = 0; i < 4; ++i)
    if (i != f) on[k++] = i;
  for (int i = 0; i < 3; ++i) NODES[i] = t[size_t(on[i])];
  if (split_ || NDIM_ < 10) return 3;
  // Edges in the order first-second, second-third, third-first: with corner 1 off the face the
  // corners are 0, 2, 3 and the words read are w[6], w[9], w[7].
  for (int i = 0; i < 3; ++i) NODES[3 + i] = w[tet_edge_word(on[i], on[(i + 1) % 3])];
  return 6;
}

std::array<double, 3> MeshFaces::normal(const MeshFace& face, const double* CORD) const {
  int32_t n[6];
  nodes(face, n);
  auto x = [&](int k, int c) { return XYZ(CORD, c, n[k]); };
  // The side turned a quarter clockwise: from (0, 0) to (1, 0) it gives (0, -1), outward for an
  // element numbered counterclockwise.
  if (corners_ == 2) return {x(1, 2) - x(0, 2), x(0, 1) - x(1, 1), 0.0};
  double d1[3], d2[3];
  for (int c = 1; c <= 3; ++c) {
    // The diagonals of a quadrilateral, two edges of a triangle.
    d1[c - 1] = x(2, c) - x(0, c);
    // Either product is twice the face's area. The sign for a triangle depends on which corner is
    // left out, so a caller that needs the outward normal must orient it, as find_mesh_hole does.
    d2[c - 1] = corners_ == 4 ? x(3, c) - x(1, c) : x(1, c) - x(0, c);
  }
  return {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
          d1[0] * d2[1] - d1[1] * d2[0]};
}

std::pair<int32_t, int> MeshFaces::free_crossing(const MeshFace& face, const double* CORD,
                                                 const int32_t* ID, int AXES) const {
  const std::array<double, 3> n = normal(face, CORD);
  int32_t on[6];
  const int count = nodes(face, on);
  for (int k = 0; k < count; ++k)
    for (int c = 1; c <= AXES; ++c)
      if (crosses(n, c) && IDROW(ID, c, on[k]) != 0) return {on[k], c};
  return {0, 0};
}

}  // namespace zirf
