#pragma once
// Wall shear of tetrahedral elements: the viscous shear on every wall face of
// an element (a face whose three nodes are wall nodes of the code test), shared
// out to the face's nodes by their wall-face counts (TETFCLR).
#include <cstdint>

#include "elements/tet_shape_family.h"

namespace zirf {

// Adds the wall faces of element IEL to VNOD3 (3 x NP): each node of a wall
// face gets -AMI g / WCOUNT(node), g the derivative of the tangential velocity
// along the face normal. Every face normal is oriented away from the corner
// opposite the face (outward), so faces of every orientation add with the same
// sign: VNOD3 is AMI times the derivative of the tangential velocity along the
// inward normal, the shear that the fluid exerts on the wall.
// NEL rows have N + 1 words; X is 21 x 3 (element coordinates), V the element
// value vector, CODES the input codes (11 per node), CORD the model coordinates.
// H (N + 1), HP (4) and PJ (3 x N) hold the linear tetrahedron at the last face
// point processed; an element without a wall face leaves them unchanged.
// A degenerate element adds nothing (reported once through REP).
void WALLSHRTET(const int32_t* NEL, int N, const int32_t* CODES, const double* X, double* PJ,
                double* H, double* HP, const double* V, double AMI, double* VNOD3,
                const int32_t* WCOUNT, int IEL, const double* CORD, TetDetReport& REP);

// The linear tetrahedron (corner order A) of WALLSHRTET at a point, N
// functions: H, HP and, through the Jacobian of X, the global derivatives PJ
// (only the four corners carry any). Returns det J, 0 for a singular Jacobian.
double wall_linear_point(double R, double S, double T, const double* X, int N, int NP, double* H,
                         double* HP, double* PJ);

// G(c) = sum_d n(d) sum_j PJ(d, j) VT(c, j): the derivative along the unit
// normal n of the tangential part of the nodal velocities of V.
void wall_normal_derivative(const double* n, const double* PJ, const double* V, int N, double* G);

}  // namespace zirf
