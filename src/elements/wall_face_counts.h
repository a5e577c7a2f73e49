#pragma once
// Wall faces per node: for every node, the number of element faces touching it
// whose nodes all have prescribed velocities. The wall-shear routines divide by
// these counts so that a wall node receives the mean over its wall faces.
#include <cstdint>

namespace zirf {

// Hexahedral rows (NEL: NDIM + 1 words per row): a wall node has IDROW words
// 1, 2 and 3 all 0 in ID (11 words per node, after the equation numbering).
// Rows whose fifth word is 0 (tetrahedra in 8-word rows) are skipped; node
// words beyond NDIM count as non-wall. WCOUNT(1..NP) is rebuilt from zero.
void LOCVEC(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM, const int32_t* ID);

// Tetrahedral rows: a wall node has codes 1 for DOF kinds 1, 2 and 3 in CODES
// (11 input codes per node); the faces are those of FN on words 1-4.
void TETFCLR(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM,
             const int32_t* CODES);

// True when node I (1-based) is a wall node of the tetrahedral code test.
inline bool tet_wall_node(const int32_t* CODES, int I) {
  const int32_t* c = CODES + 11 * (I - 1);
  return c[0] == 1 && c[1] == 1 && c[2] == 1;
}

}  // namespace zirf
