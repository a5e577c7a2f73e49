#pragma once
// Node-line Bezier smoothing of a structured tube mesh of 8-node hexahedra.
// A line is a run of consecutive node numbers; each node of a line that takes
// part is placed on the Bezier curve whose control points are the line's own
// nodes (CORD, only read), the new positions going to CORD2. A log of every
// line goes to the channel IUNIT in free-format records.
//
// Arrays: GNODE 22 reals per node (current velocities at kinds 1-3), CORD and
// CORD2 3 reals per node, NEL rows of NDIM + 1 words.
#include <cstdint>

namespace zirf {

// One line NODES(1..N) with parameters from DU1 to 1: DU1 = 0.004 (IL - NL + 8)^2
// in the layers past the middle (IL > NL/2 in single precision), else 0. OUT is
// set to 0.0. A line in which fewer than two nodes take part is left alone.
void BEZLINE(const int32_t* NODES, const int32_t* NEL, const double* GNODE, const double* CORD,
             double* CORD2, int N, double& OUT, int IUNIT, int NDIM, int NET, int IL, int NL);

// The threshold variant: nodes at or above the speed VT take part, and the
// parameter interval follows the first and last of them, interpolated to where
// the speed crosses VT (no interpolation where the neighbours' speeds are equal).
void BEZLINE2(const int32_t* NODES, const int32_t* NEL, const double* GNODE, const double* CORD,
              double* CORD2, int N, double VT, int IUNIT, int NDIM, int NET);

// Every line of the three patches of every layer through BEZLINE, logged on
// "ANG3D.TXT" (channel 51). The layout comes from element 1: NEL(1,1) - NEL(5,1)
// nodes per layer, NEL(8,1) - NEL(5,1) nodes per line.
void BEZLAYERS(const double* GNODE, const double* CORD, double* CORD2, int NP, const int32_t* NEL,
               int NDIM, int NET);

// The same through BEZLINE2 with the threshold 2 % of the way from the
// smallest to the largest node speed; nothing is done when C12 is 1 or C15 is
// positive.
void BEZLAYERS2(const double* GNODE, const double* CORD, double* CORD2, int NP, int C12,
                const int32_t* NEL, int NDIM, int C15, int NET);

}  // namespace zirf
