#pragma once
// The planar counterpart of the hexahedral nodal results: 4-node
// quadrilaterals, the fibre and the in-plane sheet, two shear components, and
// the kinematics of 4- to 9-node quadrilaterals in two configurations.
#include "outside/heart/hex_nodal_results.h"

namespace zirf {

// The image of the plane material vector v under the 2 x 2 deformation
// gradient array FF2 (by columns, FF2(a, b) = dx_b/dX_a): w_i = sum over a of
// FF2(a, i) v_a.
inline void map_with_F2(const double* FF2, const double* v, double* w) {
  w[0] = FF2[0] * v[0] + FF2[1] * v[1];
  w[1] = FF2[2] * v[0] + FF2[3] * v[1];
}

struct QuadKin {
  double H[9];            // shape functions
  double DHX[9], DHY[9];  // global derivatives
  double DHR[9], DHS[9];  // natural derivatives
  double DET;             // det J of the current configuration
  double B[4 * 18];       // strain rows xx, yy, xy, hoop by 2N columns (x, y of each node)
  double BT[8 * 4];       // transpose of B, leading dimension 8
  double RADIUS;          // axisymmetric: the H-weighted current y
};

// Quadrilateral of N = 4..9 nodes at (R, S): current coordinates XC, YC and
// reference coordinates X0, Y0 (9 each). Corners 1 (+1, +1), 2 (-1, +1),
// 3 (-1, -1), 4 (+1, -1), mid-sides 5 (s = +1) to 8 (r = +1), centre 9; N = 8
// has no centre function. A negative determinant writes its two console lines
// and the results go on with it. With NFIB of SOLPTR positive or the model-18
// switch, FF2 = J0^-1 J goes to HEARTD.HWORK(1..4). IAXI 1 takes the hoop row
// of the axisymmetric element about the x axis.
void QUADKIN(double R, double S, const double* XC, const double* YC, const double* X0,
             const double* Y0, int N, int IAXI, int IEL, QuadKin& Q);

// Fibre at a point of a 4-node element: FV rows of four values, the x
// components in row IROW (1-based) and the y components IOFF rows further.
void FIBSTRETCH2(const double* FV, const double* FF2, const double* H, double& AX, double& AY,
                 double& STRETCH, int IROW, int IOFF);

// |d(u . e_2)/d e_1| when ISW is 1, otherwise |d(u . e_1)/d e_2|: DH the
// global derivatives of 4 nodes (x, y per node), UX, UY the nodal
// displacements, Q2 (2 x 2 by columns) the rotation whose rows are e_1, e_2.
void LOCSHEAR2(const double* DH, const double* UX, const double* UY, const double* Q2,
               double& RESULT, int ISW);

// Nodal sums of 4-node quadrilaterals at the 2 x 2 rule (point i takes node 3,
// 2, 4, 1): FACSUM[0], FACSUM[1] the fibre and sheet factors, SHFSUM (2, NP, 2);
// NORMH, FACSUM[2] and ILST are not used. Writes the fibre stretch to
// HEARTD.HWORK(5) and the fibre direction to MUSCWRK.
void HRTNOD4(const HrtNodArgs& a);

}  // namespace zirf
