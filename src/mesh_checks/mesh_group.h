#pragma once
// An element group as the checks of its mesh read it: the rows, the nodes'
// coordinates, and for each row its corners, the nodes on its faces and its
// faces. Quadrilaterals of 4 or 9 nodes, hexahedra of 8 or 9 and the
// tetrahedral rows (fluid_tet/split_rows.h) have faces; other rows none.
#include <array>
#include <cstdint>
#include <string>

namespace zirf {

using MeshPoint = std::array<double, 3>;

enum class RowShape { NONE, QUADRILATERAL, HEXAHEDRON, TETRAHEDRAL };

struct MeshGroup {
  const int32_t* NEL;  // NET rows of NDIM node words and the domain word
  int NET, NETIP, NDIM;
  bool SPLIT;          // rows cut into tetrahedra
  const double* CORD;  // x, y, z per node; the node words name nodes 1..NP

  RowShape shape() const;
  const int32_t* row(int E) const { return NEL + int64_t{NDIM + 1} * (E - 1); }
  // Node N's place; in the plane of planar rows (NETIP 2) its z is 0.
  MeshPoint point(int32_t N) const;
  // Row E's node words, as the messages give them.
  std::string row_text(int E) const;
};

// The distinct corners of row E, ascending, into C; returns their count (a
// row of another shape has none). A split row's are those of its prism or
// tetrahedron.
int row_corners(const MeshGroup& M, int E, int32_t (&C)[8]);

// The words of row E that lie on its faces (corners, mid-side and mid-edge
// nodes; not a centre or bubble node, inside the element), into W; returns
// their count. A split row gives its eight corner words, zeros included.
int row_face_nodes(const MeshGroup& M, int E, int32_t (&W)[10]);

// The faces of row E, each by its corners in their order round it (sides of
// quadrilaterals 2, triangles of tetrahedra 3, hexahedral faces 4, zeros
// after them), into F; returns their count: 4, 6, or 4 per tetrahedron.
int row_faces(const MeshGroup& M, int E, std::array<int32_t, 4> (&F)[12]);

// The mean of row E's corners (of a split row, of its tetrahedron PIECE).
MeshPoint row_centre(const MeshGroup& M, int E, int PIECE = 0);

}  // namespace zirf
