#pragma once
// One layered tube mesh (101 node layers of 116 nodes, 100 element layers of
// 100 hexahedra, a fluid core inside a solid wall, fixed in its numbering)
// rewritten as the node and element sections of a fluid-solid main input,
// to "INPUT.DAT": cross-section coordinates rescaled, the axial coordinate
// from the layer, eight codes per node and a domain word per element from
// the node's or element's place in the pattern. Each ends the run.
//
// ID is the numbered table (0: no equation); NEL has M node words and a
// domain word per row. NP and NET are checked against the pattern.
#include <cstdint>

namespace zirf {

// Eight-node hexahedra; X, Y times 20, Z = 0.0004 per layer.
[[noreturn]] void TUBELAY8(const double* CORD, const int32_t* ID, const int32_t* NEL, int M, int NP,
                           int NET);
// Nine-node rows with a centre node NP + the element number; X, Y times
// 20000, Z = 0.4 per layer.
[[noreturn]] void TUBELAY9(const double* CORD, int NP, const int32_t* ID, const int32_t* NEL, int M,
                           int NET);

}  // namespace zirf
