#pragma once
// Wall shear of tetrahedral elements: the viscous shear on every wall face of
// an element (a face whose three nodes are wall nodes of the code test), shared
// out to the face's nodes by their wall-face counts (TETFCLR), and the
// face-pressure helper of the triangle rule.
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

// The linear tetrahedron of WALLSHRTET at a given point (N functions, only the
// four corners carry derivatives), DET := det J x kSixthSingle, HP(1) := 1 when
// NP = 1, and G(1..3) := the derivatives of the tangential velocity along the
// normal of the global face nodes IFACE(1..3), taken in the order given.
// Returns false (DET, PJ, G zero) for a singular Jacobian.
bool WALLPTTET(double R, double S, double T, const double* X, double* H, const double* V, int N,
               double& DET, double* G, const int32_t* IFACE, double* PJ, double* HP, int NP,
               const double* CORD, int IEL, TetDetReport& REP);

// Pressure load of a triangle-rule point (R, S) of the face nodes NODES(1..3):
// H := (1 - R - S, R, S), p := sum H(k) x current pressure of node NODES(k)
// in GNODE; TX := 0, TY := 0, TZ := -p.
void FACEPRES(double R, double S, const int32_t* NODES, double* H, const double* GNODE, double& TX,
              double& TY, double& TZ);

}  // namespace zirf
