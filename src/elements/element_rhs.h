#pragma once
// Element location vectors and the node values that solved systems give back.
// The element loops add their vectors with assemble_element
// (solvers/element_assembly.h).
//
// ELEMLM lists the equation numbers of an element's degrees of freedom in this
// block order: x velocity (IDROW word 1) of nodes 1..N, y velocity (word 2),
// z velocity (word 3, 3D only), NPP pressure entries (word 4), temperature
// (word 5) of nodes 1..N. NPP is 4 (the corners) for planar quadrilaterals and
// tetrahedra of 4 to 10 functions, 8 for 8-node hexahedra and the moving-mesh
// and split-step hexahedra, 1 (the centre node) for FLUHEX9, 11 for 11-function
// tetrahedra. Entries are equation numbers or 0; the element matrix, vector and
// value vector use the same order.
#include <cstdint>

namespace zirf {

// Current value of every DOF kind 1..5 of node i (GNODE, 22 reals per node)
// with a non-zero IDROW word k := X(word k).
void SOLNODE(double* GNODE, const double* X, const int32_t* ID, int NP);

// Current values of kinds 1..3 of node NODES(j) := VEC(1..3, j), j = 1..N.
void SETVNOD(double* GNODE, const int32_t* NODES, const double* VEC, int N);

}  // namespace zirf
