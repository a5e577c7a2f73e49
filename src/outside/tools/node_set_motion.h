#pragma once
// Motions of fixed node sets of one layered mesh: from node 6415 on, layers of
// 132 nodes, each two sets of 66 (set A from 6415 + 132 L, set B from
// 6481 + 132 L, L = 0..9), with centre nodes 6420 + 132 L and 6486 + 132 L.
// The routines need a mesh of at least 7765 nodes and stop the run before they
// change anything on a smaller one.
//
// Arrays: CORD and CORD0 3 reals per node, GNODE 22 reals per node, ID 11 words per node.
#include <cstdint>

namespace zirf {

// Pulsation of layers 1-9 about the reference centres of layer 0, with the
// period MOTPER and amplitude MOTVOL of MOVBND: every node of the sets goes to
// C + s (X0 - C), s = 1 + k sin(w (t - T/4)), k = 4 (r - 1)/(r + 1), r the cube
// root of 1 + A; the nodes without velocity equations get the rate
// k w cos(...) (X0 - C) as their current velocity. Nothing when MOTCODE is 0;
// a period of 0 or below or 1 + A of 0 or below stops.
void PULSLAYERS(double* GNODE, const double* CORD0, double* CORD, const int32_t* ID, double t,
                int NP);

// A fixed bulge of both sets of layers 0-9 about their own centres (factors
// 1 + L (9 - L)/5 for set A, 1 + L (9 - L)/10 for set B) and an axial stretch
// of set A by 1.5 from layer 0.
void BULGELAYERS(double* CORD, int NP);

// Twelve copies of the section of nodes 6974-7039 shifted along X in steps of
// (X(7039) - X(6973))/5, the last copy (7700-7765) flattened to one X.
void SHIFTSECT(double* CORD, int NP);

}  // namespace zirf
