#pragma once
// The faces of the rows of an element group, found by their corner nodes:
// the sides of quadrilaterals (their corner pairs), the faces of hexahedra
// and the triangles of tetrahedra (rows cut into tetrahedra by their pieces).
// Sorted by their corners, the faces that rows share lie side by side: a
// face met by one row lies on the boundary of the mesh, one met by two is
// inside it, and one met by more belongs to overlapping elements. The checks
// of the input that need the mesh's faces share this one sort.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zirf {

struct MeshFace {
  std::array<int32_t, 4> corners;  // ascending, 0 after the last of 2 or 3
  int32_t element;                 // the row, 1..NET
  int8_t piece;                    // the tetrahedron of a row cut into tetrahedra, else 0
  int8_t local;  // the side or face of the row; of a tetrahedron, its corner (0..3) off the face
};

// Whether velocity component C (1..3) crosses a face of normal N: the
// normal's share along it is above 1.0E-3 of its length (mesh coordinates
// written to a few digits leave shares of that order on faces meant to lie in
// a coordinate plane). A face without area is crossed by none.
bool crosses(const std::array<double, 3>& N, int C);

// The corners of a face given by its nodes in any order as the key of the
// sort: ascending, zeros (unused words) after them.
std::array<int32_t, 4> face_key(const int32_t* nodes, int count);

class MeshFaces {
 public:
  // Rows of NDIM node words and the domain word: quadrilaterals of 4 or 9
  // words (NETIP 2), hexahedra of 8 or 9 (NETIP 3) and tetrahedral rows
  // (fluid_tet/split_rows.h; SPLIT: rows cut into tetrahedra) have faces,
  // other rows none. The node words have been checked against 1..NP.
  MeshFaces(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT);

  // Sorted by corners, then by element and piece.
  const std::vector<MeshFace>& faces() const { return faces_; }

  // Calls F(first, last) for each run of the faces that share their corners.
  template <class F>
  void for_each_shared(F f) const {
    for (auto i = faces_.begin(); i != faces_.end();) {
      auto j = i + 1;
      while (j != faces_.end() && j->corners == i->corners) ++j;
      f(i, j);
      i = j;
    }
  }

  int corner_count() const { return corners_; }
  const int32_t* row(int E) const { return NEL_ + int64_t{NDIM_ + 1} * (E - 1); }

  // The corners of the tetrahedron a face of a tetrahedral row belongs to.
  std::array<int32_t, 4> tetrahedron(const MeshFace& face) const;

  // The node words on FACE into NODES: its corners in their order round it,
  // then the nodes in the middle of its edges (9-node quadrilaterals, 10- and
  // 11-node tetrahedra); returns their count.
  int nodes(const MeshFace& face, int32_t (&NODES)[6]) const;

  // A normal of FACE (CORD: x, y, z per node), of any length; in the plane
  // for sides. A face without area has the zero vector.
  std::array<double, 3> normal(const MeshFace& face, const double* CORD) const;

  // The first node of FACE (in the order of nodes) whose velocity across it
  // is free, and that velocity's axis (1..AXES); {0, 0} when the velocity
  // across the face is given at every node. ID: 11 words per node, 0 where
  // the DOF kind is fixed; CORD: x, y, z per node.
  std::pair<int32_t, int> free_crossing(const MeshFace& face, const double* CORD, const int32_t* ID,
                                        int AXES) const;

  // The row word of the node in the middle of the edge between corners I and
  // J (0..3) of a 10- or 11-node tetrahedron.
  static int tet_edge_word(int I, int J);

 private:
  const int32_t* NEL_;
  int NDIM_;
  bool split_;
  int corners_ = 0;  // per face: 2, 3 or 4
  std::vector<MeshFace> faces_;
};

}  // namespace zirf
