#pragma once
// Nodal wall shear of hexahedral faces and planar sides. A face (side) is a
// wall when none of its corners has an equation for any velocity component;
// each of its nodes gets the viscosity times the normal derivative of the
// tangential velocity at the face points nearest to it, divided by the node's
// count NCOUNT of wall faces, off SHEAR (three reals per node): a wall node
// ends with the mean over its wall faces of the shear the fluid exerts on the
// wall, along the flow.
#include <cstdint>

#include "elements/hex_shape.h"
#include "elements/quad_shape.h"

namespace zirf {

// One hexahedron IEL (rows of NEL have N + 1 words; ID has 11 words per node).
// Each point of the NGAUSS x NGAUSS face rule (points XG, offsets NOFF of
// GAUSPACK) gives its value to the nearest face corner; a point equally near
// several corners shares it among them, and each corner takes the mean of what
// it receives, so every order gives a corner one point value's worth (with
// order 2, exactly the value of its own point). PT is the caller's work point.
void WALLSHR3D(const int32_t* NEL, int N, const int32_t* ID, const double* X, HexPoint& PT,
               const double* V, double AMI, int IUNIT, int IUPW, const double* XG,
               const int32_t* NOFF, int NGAUSS, double* SHEAR, const int32_t* NCOUNT, int IEL);

// One planar quadrilateral IEL (rows of NEL have N + 1 words, N 4 or 9). Side
// rule of order NGAUSS when PENALT <= 1, NGAUSS - 1 otherwise, points XR, XS
// of GAUSTAB2D. On every wall side (both corners wall nodes, IDROW words 1
// and 2 both 0) each node of the side (its corners, and its mid-side node on
// 9-node rows) takes the mean of the ELCTL wall words at the side points
// nearest to it, and AMI times that, divided by its NCOUNT (the wall sides at
// the node, count_quad_wall_sides), comes off components 1 and 2 of SHEAR.
// KFIX is set to 1; PT is the caller's SHP2D work point.
void WALLSHR2D(const int32_t* NEL, const int32_t* ID, int& KFIX, const double* V, Shp2dPoint& PT,
               const double* X, const double* Y, const double* XR, const double* XS, double* SHEAR,
               const int32_t* NCOUNT, int N, double AMI, double PENALT, int IAX, double CONDUC,
               double DENS, int IUPW, int IEL, int IUNIT, int NGAUSS);

}  // namespace zirf
