#pragma once
// Open ends under the split-step scheme (METOD 2). Its pressure equation takes
// no condition of its own at a boundary (a zero normal derivative there),
// while its explicit velocity update lets the pressure push on every free
// velocity component across a boundary. Where a boundary node has both that
// velocity and its pressure free, the two disagree: each step's pressure
// correction overshoots the last (about fourfold on a channel end), so
// rounding grows until the values stop being numbers, whatever the time step.
// Holding either the velocity across the boundary or the pressure there
// makes them agree.
#include <cstdint>

namespace zirf {

// NEL: NET rows of NDIM node words and the domain word, read as 8-node
// hexahedra (NETIP 3, NDIM 8) or 4-node quadrilaterals (NETIP 2, NDIM 4);
// other rows are not checked. CORD: x, y, z per node; ID: 11 words per node,
// 0 where the DOF kind is fixed. A boundary face (one no other row shares)
// makes its nodes open where their pressure is free and so is a velocity
// component along which the face's normal has a share. Open nodes stop the
// run with a message that names them, the file and lines of their cards (as
// noted when they were read) and what to fix, on the console and on channel
// IIZLAZ.
void check_split_open_ends(const int32_t* NEL, int NET, int NDIM, int NETIP, const double* CORD,
                           const int32_t* ID, int NP, int IIZLAZ);

}  // namespace zirf
