#pragma once
// The edge update of the former planar wall-shear rule, which the analysis
// does not call: the planar wall pass (WALLSHR2D) gives each node of a wall
// side the shear nearest to it over its count of wall sides instead.
#include <cstdint>

namespace zirf {

// 0.5 C W / NCOUNT(n) off components 1 and 2 of SHEAR (3 reals per node) at
// the nodes n = NA and n = NB, W the two ELCTL wall words.
void WALLEDGE2D(double* SHEAR, double C, int NA, int NB, const int32_t* NCOUNT);

}  // namespace zirf
