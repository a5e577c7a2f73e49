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
#include <string>
#include <string_view>
#include <vector>

namespace zirf {

// A shared face that no choice of turns cuts along one diagonal on both
// sides, as the walk met it: "face w1-w2-w6-w5 of hexahedron 4 (nodes 17,
// 18, 8, 7), shared with hexahedron 3"; empty when the walk found a choice.
struct TurnConflict {
  std::string face;
};

// The rows of NEL (NDIM node words, at least 8, and a domain word each) with
// the hexahedra turned that need it, so that one corner list cuts every
// shared face along one diagonal on both sides. The first hexahedron of each
// part of the mesh that shares no face with the rest keeps its row. Two
// hexahedra that list a shared face in different cyclic orders stop the run
// (input status) naming ROUTINE, a hexahedron and the face. Where no choice
// serves (a ring of an odd number of hexahedra around a hole) the face is
// put in CONFLICT, and the rows are empty; without CONFLICT that stops the
// run too (refuse_turns).
std::vector<int32_t> rows_for_matching_splits(std::string_view routine, const int32_t* NEL,
                                              int NDIM, int NET, TurnConflict* CONFLICT = nullptr);

// Stops the run (input status) for the face of CONFLICT, naming ROUTINE and
// what serves instead; BESIDES, when not empty, tells what else was tried.
[[noreturn]] void refuse_turns(std::string_view routine, const TurnConflict& CONFLICT,
                               const std::string& BESIDES = {});

}  // namespace zirf
