#pragma once
// A 2D mesh scaled periodically about a centre node, with fixed amplitudes.
#include <cstdint>

#include "solid/motion2d.h"

namespace zirf {

// Scaling about the centre node NP - (NEL(4,1) - NEL(1,1) - 1) with period 1:
// positions of every node, and the velocities of nodes with both components
// prescribed. Only the first row of NEL is read. No mesh velocity.
void CENSCALE2D(double* CCORD, const int32_t* NEL, int NP, double TIME, VelocityCodes codes,
                double* GNODE, const double* CORD);

}  // namespace zirf
