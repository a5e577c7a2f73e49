#pragma once
// Faces of the 8-node hexahedron and tangential projection of nodal
// velocities against a face normal.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zirf {

// The six faces of the hexahedron, the one list of them that every part of
// the program reads: 1 r = +1, 2 r = -1, 3 s = +1, 4 s = -1, 5 t = +1,
// 6 t = -1, each by its corners in their order round the face seen from
// outside the element, so that the cross product of its diagonals (corner 3
// minus corner 1 by corner 4 minus corner 2) points out of an element of
// positive Jacobian.
inline constexpr int HEX_FACES[6][4] = {{1, 4, 8, 5}, {2, 6, 7, 3}, {1, 5, 6, 2},
                                        {4, 3, 7, 8}, {1, 2, 3, 4}, {5, 8, 7, 6}};

// The corners of face F (0..5) read round it from its corner FROM (0..3 in
// HEX_FACES), seen from outside or, with INWARD, from inside the element:
// the orders in which the files and listings of the program give faces.
constexpr std::array<int, 4> hex_face(int F, int FROM = 0, bool INWARD = false) {
  std::array<int, 4> c{};
  for (int k = 0; k < 4; ++k) c[size_t(k)] = HEX_FACES[F][(FROM + (INWARD ? 4 - k : k)) % 4];
  return c;
}

// Face F read from its corner of the lowest free coordinates, along the later
// of its two free axes (of r, s, t) first: the order of the face lists that
// the tools write and read.
constexpr std::array<int, 4> hex_face_from_low(int F) {
  return hex_face(F, 2, F == 0 || F == 3 || F == 4);
}

// Face F as hex_face_from_low reads it with its last two corners exchanged:
// the lowest corner, the far ends of its two edges, then the corner opposite
// it (the order in which the tools' face keys and wall sums add them).
constexpr std::array<int, 4> hex_face_by_edges(int F) {
  std::array<int, 4> c = hex_face_from_low(F);
  return {c[0], c[1], c[3], c[2]};
}

// Face of element IFACE(1) (rows of NEL have NDIM + 1 words) whose four corner
// nodes are IFACE(2..5) in any order; the last matching face wins. KFACE is
// left unchanged when no face matches.
void HEXFACE(const int32_t* NEL, int NDIM, const int32_t* IFACE, int& KFACE);

// VT(1..3, i) := tangential part of the velocity of node i against the unit
// normal NRM; V holds the x, y and z blocks of N values. N <= 0 does nothing.
void TANGPROJ(const double* NRM, const double* V, double* VT, int N);

}  // namespace zirf
