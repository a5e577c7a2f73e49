#pragma once
// Wall pass of the split-row loops: the wall shear of a prism row, from the
// faces of the row read as an 8-corner hexahedron.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

// For the corner words W8 of prism row IEL (split_rows.h): a corner is a wall
// node when its IDROW words 1 to 3 are all 0 in LA.ID; each of the six
// hexahedral faces whose four corners are wall nodes (face 4, s = -1, skipped
// when it collapses, w3 = w4 and w7 = w8) is visited at the 2 x 2
// Gauss-Legendre points of its two free coordinates, and at each point the
// node m of the nearest corner gets VNOD3(1..3, m) -= AMI d / WCOUNT(m), d the
// derivative along the outward face normal of the tangential part of the
// nodal velocities (HEXSHP). No weight or face measure enters: a node receives
// the mean of its wall-face corners. A face point whose face measure is not
// above 1.0E-15 stops the run (HEXSHP's message).
void PRISMWALL(const LOOPARGSTET& LA, int IEL, const int32_t* W8, const int32_t* WCOUNT);

}  // namespace zirf
