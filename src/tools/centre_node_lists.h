#pragma once
// Node and element lists of a mesh in memory with one node added per element
// (a bubble velocity or an element pressure node). Each ends the run.
//
// NEL: NET rows of M node words and a domain word (1 fluid, 2 solid).
#include <cstdint>

namespace zirf {

// Six tetrahedra of every hexahedron, all around w1 of its row or, where
// the neighbours need it, of its turned row (tools/split_turns.h), or where
// no choice of turns serves, from its smallest corner
// (tools/hex_tetrahedra.h), each with a centroid node NP + its number, to
// "NODES.TXT" and "ELEMENTS.TXT";
// pressure cards for the fluid nodes among 1-116. ID holds codes; word 11
// receives the fluid flag.
[[noreturn]] void HEXTET5(const double* CORD, int NP, int32_t* ID, const int32_t* NEL, int M,
                          int NET);

// The 101 x 116 nodes of a layered mesh, with 100 pressure centre nodes after
// each of the first 100 layers, and the hexahedra with their centre node
// NP + J, to unit U (opening "INPUT.DAT" only when U is its unit 45). ID is
// the numbered table.
[[noreturn]] void CVORLIST(const double* CORD, int NP, const int32_t* ID, const int32_t* NEL, int M,
                           int NET, int U);

// Four-node tetrahedra with a centroid node NP + J as fifth node, and the
// centroid nodes, to unit U (opened by the caller).
[[noreturn]] void TETBUBBLE(const double* CORD, int NP, const int32_t* NEL, int M, int NET, int U);

}  // namespace zirf
