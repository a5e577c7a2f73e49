/*
 * Reads the rows of an element group as corners, face nodes, faces and centres. The shape follows
 * from NETIP, NDIM and SPLIT alone, so it is one for the whole group, and the row functions branch
 * on it. Rows to be cut go through the helpers of fluid_tet; the others are read straight from
 * their words. Results go into arrays of the caller, of which only the entries up to the returned
 * count are set.
 */
#include "mesh_checks/mesh_group.h"

#include <algorithm>

#include "common/node_rows.h"
#include "elements/hex_face.h"
#include "elements/wall_face_counts.h"
#include "fluid_tet/split_rows.h"

namespace zirf {

RowShape MeshGroup::shape() const {
  if (NETIP == 2 && (NDIM == 4 || NDIM == 9)) return RowShape::QUADRILATERAL;
  // SPLIT has to be asked here: a row of 8 or 9 words that is to be cut would otherwise be taken
  // for a hexahedron.
  if (NETIP == 3 && !SPLIT && (NDIM == 8 || NDIM == 9)) return RowShape::HEXAHEDRON;
  if (tetrahedral_rows(NETIP, NDIM, SPLIT)) return RowShape::TETRAHEDRAL;
  return RowShape::NONE;
}

MeshPoint MeshGroup::point(int32_t N) const {
  return {XYZ(CORD, 1, N), XYZ(CORD, 2, N), NETIP == 2 ? 0.0 : XYZ(CORD, 3, N)};
}

std::string MeshGroup::row_text(int E) const {
  std::string s;
  // Stops before the domain word, which follows the NDIM node words.
  for (int k = 0; k < NDIM; ++k) s += (k ? " " : "") + std::to_string(row(E)[k]);
  return s;
}

int row_corners(const MeshGroup& M, int E, int32_t (&C)[8]) {
  const int32_t* w = M.row(E);
  int n = 0;
  switch (M.shape()) {
    case RowShape::QUADRILATERAL:
      std::copy_n(w, 4, C);
      n = 4;
      break;
    case RowShape::TETRAHEDRAL:
      if (M.SPLIT) {
        split_row_corners(w, M.NDIM, C);
        // A tetrahedron fills only four of the eight words; the rest must stay out of the sort, or
        // zero would count as a corner.
        n = split_row_is_prism(C) ? 8 : 4;
      } else {
        std::copy_n(w, 4, C);
        n = 4;
      }
      break;
    case RowShape::HEXAHEDRON:
      std::copy_n(w, 8, C);
      n = 8;
      break;
    case RowShape::NONE:
      return 0;
  }
  // The sort lets rows be compared whatever node they start from, and unique needs it. Repeated
  // nodes fall together: 1 2 3 3 5 6 7 7 leaves six corners.
  std::sort(C, C + n);
  return int(std::unique(C, C + n) - C);
}

int row_face_nodes(const MeshGroup& M, int E, int32_t (&W)[10]) {
  const int32_t* w = M.row(E);
  int n = 0;
  switch (M.shape()) {
    case RowShape::QUADRILATERAL:
      // The ninth word is the centre node, which lies on no side.
      n = M.NDIM == 9 ? 8 : 4;
      break;
    case RowShape::HEXAHEDRON:
      n = 8;
      break;
    case RowShape::TETRAHEDRAL:
      if (M.SPLIT) {
        int32_t W8[8];
        split_row_corners(w, M.NDIM, W8);
        std::copy_n(W8, 8, W);
        return 8;
      }
      // Leaves out the bubble node of 5- and 11-word rows.
      n = M.NDIM >= 10 ? 10 : 4;
      break;
    case RowShape::NONE:
      return 0;
  }
  std::copy_n(w, n, W);
  return n;
}

int row_faces(const MeshGroup& M, int E, std::array<int32_t, 4> (&F)[12]) {
  const int32_t* w = M.row(E);
  switch (M.shape()) {
    case RowShape::QUADRILATERAL:
      for (int s = 0; s < 4; ++s) F[s] = {w[QUAD_SIDES[s].a - 1], w[QUAD_SIDES[s].b - 1], 0, 0};
      return 4;
    case RowShape::HEXAHEDRON:
      for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) F[f][size_t(k)] = w[HEX_FACES[f][k] - 1];
      return 6;
    case RowShape::TETRAHEDRAL: {
      int32_t pieces[3][4];
      const int count = row_tetrahedra(w, M.NDIM, M.SPLIT, pieces);
      for (int p = 0; p < count; ++p)
        for (int skip = 0; skip < 4; ++skip) {
          // Piece p has the entries from 4p on, so three pieces fill F to its last entry, 11. The
          // entry within a piece is the corner left out, the same numbering as MeshFace::local.
          std::array<int32_t, 4>& f = F[4 * p + skip];
          f = {0, 0, 0, 0};
          for (int i = 0, k = 0; i < 4; ++i)
            if (i != skip) f[size_t(k++)] = pieces[p][i];
        }
      return 4 * count;
    }
    case RowShape::NONE:
      break;
  }
  return 0;
}

MeshPoint row_centre(const MeshGroup& M, int E, int PIECE) {
  int32_t corners[8];
  int n = 0;
  if (M.shape() == RowShape::TETRAHEDRAL) {
    int32_t pieces[3][4];
    // PIECE is not checked against the number of pieces, so it must come from a cut of this same
    // row, as MeshFace::piece does.
    row_tetrahedra(M.row(E), M.NDIM, M.SPLIT, pieces);
    std::copy_n(pieces[PIECE], 4, corners);
    n = 4;
  } else {
    n = M.shape() == RowShape::HEXAHEDRON ? 8 : 4;
    std::copy_n(M.row(E), n, corners);
  }
  MeshPoint c{0.0, 0.0, 0.0};
  for (int k = 0; k < n; ++k) {
    const MeshPoint p = M.point(corners[k]);
    for (int j = 0; j < 3; ++j) c[size_t(j)] += p[size_t(j)] / n;
  }
  return c;
}

}  // namespace zirf
