#pragma once
// Hexahedron converters: an 8-node hexahedral mesh rewritten in "MERGE.DAT" as
// quadratic tetrahedra, tetrahedra with centroid or face-centroid nodes, or
// 21-node hexahedra, with prescribed pressures at the first node layer and
// the loaded faces of the first (and last) element layer. The meshes they
// serve are numbered layer by layer, 116 nodes and 100 hexahedra a layer.
// The splitting converters cut each hexahedron by its list or, where its
// neighbours need it, by the list of its turned row (tools/split_turns.h):
// its corners, new nodes and face cards are then those of the turned row.
//
// Each ends the run; before that NP is set to the node count before the
// merge (input nodes plus the new nodes of every hexahedron). ID is the
// numbered table (0: the degree of freedom has no equation).
#include <cstdint>

namespace zirf {

[[noreturn]] void HEX5TET10(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                            const int32_t* ID);
[[noreturn]] void HEX21GEN(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                           const int32_t* ID);
[[noreturn]] void HEX6TET10(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                            const int32_t* ID);
[[noreturn]] void HEX6TET5(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                           const int32_t* ID);
[[noreturn]] void HEX5TET5(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                           const int32_t* ID);
[[noreturn]] void HEX6TET8(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                           const int32_t* ID);
[[noreturn]] void HEX6TET11(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                            const int32_t* ID);

}  // namespace zirf
