#pragma once
// Which hexahedra a split turns. A fixed corner list cuts every face of a
// hexahedron along the diagonal through two fixed corners of its own row (the
// five- and six-tetrahedron lists alike), so two neighbours whose rows list
// their shared face from different corners cut it along crossing diagonals:
// both halves of the face are left without a partner and a flow leaks through
// the slit. Turning a hexahedron, reading its row from the next corner of
// each face (w2, w3, w4, w1, w6, w7, w8, w5), keeps its corners, its faces,
// its layers and its orientation and moves every cut to the other diagonal;
// the hexahedra to turn are a colouring across shared faces, which on a
// structured box alternates like a chess board.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zirf {

// The rows of NEL (NDIM node words, at least 8, and a domain word each) with
// the hexahedra turned that need it, so that one corner list cuts every
// shared face along one diagonal on both sides. The first hexahedron of each
// part of the mesh that shares no face with the rest keeps its row. Where no
// choice serves (a ring of an odd number of hexahedra around a hole, or two
// hexahedra that list a shared face in different cyclic orders), stops the
// run (input status) naming ROUTINE, a hexahedron and the face.
std::vector<int32_t> rows_for_matching_splits(std::string_view routine, const int32_t* NEL,
                                              int NDIM, int NET);

}  // namespace zirf
