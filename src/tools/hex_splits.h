#pragma once
// Hexahedra of eight corner words w1..w8 (w1-w4 one face in cyclic order,
// w5-w8 the opposite face, w(k+4) joined to wk) cut into tetrahedra by fixed
// corner lists, and the writers that put the tetrahedra into "MERGE.DAT"
// without computing a coordinate.
#include <array>
#include <cstdint>
#include <span>

#include "elements/hex_face.h"

namespace zirf {

// The tetrahedra of one split as corner positions 1..8, in numbering order.
using TetCorners = int[4];

// Four corner tetrahedra and the central (1, 3, 6, 8); with w1-w4 counter-
// clockwise seen from w5-w8 every triple product is negative.
inline constexpr int kFiveSplit[5][4] = {
    {1, 3, 8, 4}, {1, 2, 6, 3}, {1, 5, 8, 6}, {1, 3, 6, 8}, {3, 6, 8, 7}};
// Every tetrahedron holds corner 5; positive triple products.
inline constexpr int kSixSplit[6][4] = {{1, 2, 4, 5}, {2, 3, 4, 5}, {2, 5, 6, 7},
                                        {4, 5, 7, 8}, {2, 3, 5, 7}, {3, 4, 5, 7}};
// The six-split with the second and third corners exchanged: negative.
inline constexpr int kMirroredSixSplit[6][4] = {{1, 4, 2, 5}, {2, 4, 3, 5}, {2, 6, 5, 7},
                                                {4, 7, 5, 8}, {2, 5, 3, 7}, {3, 5, 4, 7}};

inline std::span<const TetCorners> five_split() { return kFiveSplit; }
inline std::span<const TetCorners> six_split() { return kSixSplit; }
inline std::span<const TetCorners> mirrored_six_split() { return kMirroredSixSplit; }

// The faces of a hexahedron as corner positions in cyclic order, in the order
// and from the corners the splits' messages name them.
inline constexpr std::array<int, 4> kHexFaces[6] = {hex_face(4),          hex_face(5, 0, true),
                                                    hex_face(2, 0, true), hex_face(1, 0, true),
                                                    hex_face(3, 1, true), hex_face(0, 1, true)};

// Word K of element E of NEL (NDIM node words and a domain word per row):
// corner K (1..8) of a hexahedron, the domain word at NDIM + 1.
inline int32_t hex_corner(const int32_t* NEL, int NDIM, int E, int K) {
  return NEL[int64_t{NDIM + 1} * (E - 1) + (K - 1)];
}

// Each writes "MERGE.DAT" and ends the run. Tetrahedron k of hexahedron e is
// element T (e - 1) + k (T = 5 or 6), of the list applied to the row of e or,
// where the neighbours need it, to the row turned (tools/split_turns.h), so
// that every shared face is cut along one diagonal on both sides. Where no
// such choice exists, each hexahedron is cut into six tetrahedra from its
// smallest corner (tools/hex_tetrahedra.h, T = 6, the coordinates CORD
// checked), or the mesh is refused before the file is opened.
// Five-split tetrahedra in brick form: a, b, c, c, d, d, d, d.
[[noreturn]] void HEX5BRICK(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET);
// Five-split tetrahedra as 4-node tetrahedron connectivity cards: number,
// four corners and the domain word of the hexahedron.
[[noreturn]] void HEX5TET4(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET);
// Six-split tetrahedra, the pressure of nodes 1-116 and the face triangles
// of face w5-w8 of the first 100 hexahedra.
[[noreturn]] void HEX6TETP(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET);
// Six- and five-split tetrahedra each with an extra node NP + its number.
[[noreturn]] void HEX6TET41(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET);
[[noreturn]] void HEX5TET41(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET);

}  // namespace zirf
