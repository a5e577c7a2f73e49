#pragma once
// Files derived from a hexahedral mesh in memory: scaled node coordinates
// ("FLUX.DAT"), the side faces of the boundary ("3D.DAT") and a surface mesh
// of four-node shells on the wall of the fluid mesh ("SHELL.DAT").
#include <cstdint>

namespace zirf {

// 300 X, 300 Y, 600 Z of every node in exponent form; ends the run.
[[noreturn]] void FLUXCRD(const double* CORD, int NP);

// The side faces (1,5,6,2), (1,4,8,5), (4,8,7,3), (3,7,6,2) of the first
// min(NET, 2380) hexahedra whose four nodes each lie in fewer than 8
// elements. IWORK (NP integers) receives the element counts.
void FACE3D(const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK);

// Wall nodes (velocity words 1-3 of the numbered ID all 0, no prescribed
// value) and the hexahedron faces whose four nodes are wall nodes, as shell
// nodes and shell elements with their counts.
void SHELLOUT(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, const int32_t* ID,
              const int32_t* NZAD, int NUMZAD);

}  // namespace zirf
