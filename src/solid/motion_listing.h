#pragma once
// Nodal results of a moving-mesh run: a text block appended to the graphics
// file on the output steps of its own schedule.
#include <cstdint>

namespace zirf {

// When KKORAK lies in RSTDAT.NOUTF .. NOUTL and on the schedule of every
// NOUTIV-th step from NOUTF, appends to channel IUNIT: a line (2I6) with -1 and
// KKORAK, per node a line (8(1PE13.5)) with the displacement CCORD - CORD (x,
// y), the current VX, VY, pressure and DOF kind 6 and, with motion code 4, the
// magnitude of the node's wall-shear components 1 and 2 (WSHEAR, 3 per node),
// and a closing line (I6) with -1.
void PRTMOTION(const double* GNODE, int NP, const double* CCORD, const double* CORD, int KKORAK,
               int IUNIT, const double* WSHEAR);

// The six values of node i in PRTMOTION's node lines: the displacement CCORD
// - CORD (x, y), the current VX, VY, pressure and DOF kind 6.
void motion_node_values(const double* GNODE, const double* CCORD, const double* CORD, int i,
                        double v[6]);

}  // namespace zirf
