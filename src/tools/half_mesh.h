#pragma once
// The part of a hexahedral mesh at or above the plane Z = 0 written to
// "OGRANIC.DAT": cut elements with five to seven nodes above are flattened
// onto the plane, kept nodes renumbered, nodes, elements and prescribed
// values each closed by a count card; nodes on the plane hold the Z velocity.
#include <cstdint>

namespace zirf {

// The codes written for the previous node: a negative ID word repeats its
// code. Zero at the start of a run; HALFMESH carries it from node to node and
// from one call to the next.
struct HalfMeshCodes {
  int OUT[5] = {0, 0, 0, 0, 0};
};

// CORD (flattened nodes move), NEL (NET rows of exactly 8 node words and a
// domain word), ID (numbered, 11 words per node; words 1 and 2 of flattened
// nodes become 1), W (2 per node: keep state 0 dropped, 1 kept, 2 flattened;
// new number), the prescribed values.
void HALFMESH(double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* ID, int32_t* W,
              const int32_t* NZAD, const double* ZADVR, int NUMZAD, HalfMeshCodes& codes);

}  // namespace zirf
