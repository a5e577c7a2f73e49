#pragma once
// The tetrahedra a split cuts each hexahedron of a mesh into, every shared
// face cut along one diagonal on both sides. A corner list cuts each
// hexahedron by its row or its row turned (tools/split_turns.h). Where no
// choice of turns serves (a ring of an odd number of hexahedra around a
// hole), each face is cut instead along the diagonal through its smallest
// node number, which both hexahedra of a shared face see alike, and each
// hexahedron into six tetrahedra from its smallest corner: the cones from it
// over the two triangles of each of the three faces that do not hold it.
// That fills any hexahedron whose faces that corner sees from inside, with no
// new node; its tetrahedra are oriented as the corner list orients its own.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/hex_splits.h"

namespace zirf {

class HexTetrahedra {
 public:
  // Cuts the NET hexahedra of NEL (NDIM node words, at least 8, and a domain
  // word each) by LIST. Where no choice of turns serves and every hexahedron
  // admits the split from its smallest corner (eight nodes of 1..NP, every
  // tetrahedron of a volume of the list's sign at the coordinates CORD), the
  // console says so, naming ROUTINE; where one does not, the run stops
  // (input status) naming it and the face that left no choice.
  HexTetrahedra(std::string_view routine, const double* CORD, const int32_t* NEL, int NDIM, int NP,
                int NET, std::span<const TetCorners> LIST);

  // Tetrahedra per hexahedron: the list's, or six.
  int per_hexahedron() const;
  // True when the split is from the smallest corners.
  bool from_smallest_corners() const { return smallest_; }
  // The four corner nodes of tetrahedron K (0-based) of hexahedron E.
  std::array<int32_t, 4> tetrahedron(int E, int K) const;
  // Word K (1..NDIM + 1) of the row of hexahedron E that is cut: turned
  // where the list needed it.
  int32_t word(int E, int K) const;
  // The two triangles of face Q (corner positions in cyclic order) of
  // hexahedron E as the split cuts it, each from the corner after the first
  // of its diagonal backwards (for the face w5-w8 cut along w5-w7: w6, w5, w7
  // and w7, w5, w8), with the tetrahedron (0-based) whose face it is.
  struct Triangle {
    std::array<int32_t, 3> nodes;
    int tetrahedron;
  };
  std::array<Triangle, 2> face_triangles(int E, const int (&Q)[4]) const;

 private:
  std::vector<int32_t> rows_;
  int NDIM_;
  std::span<const TetCorners> list_;
  int sign_;  // of the list's tetrahedra on a hexahedron in the card's corner order
  bool smallest_ = false;
};

}  // namespace zirf
