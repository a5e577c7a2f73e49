#pragma once
// Planar quadrilaterals of 4 or 9 nodes at one point (r, s) of [-1, 1]^2.
//
// Local nodes: 1 (+1,+1), 2 (-1,+1), 3 (-1,-1), 4 (+1,-1) the corners,
// counter-clockwise; 5..8 the mid-sides of 1-2, 2-3, 3-4, 4-1; 9 the centre.
// Element value vector V of an N-node element: V(1..N) x-velocities,
// V(N+1..2N) y-velocities, V(2N+1..2N+4) the corner pressures,
// V(2N+5..3N+4) temperatures (and, with a further field, V(3N+5..4N+4) that field).
#include <cstdint>

namespace zirf {

// Everything SHP2D returns at a point. The caller keeps one instance: with
// KFIX = 0 the edge results (DL, FX, FY, FN, P) are not written and keep the
// values of the caller's last edge evaluation.
struct Shp2dPoint {
  double H[9] = {};       // shape (weighting) functions, upwinded when IUPW = 1
  double HP[4] = {};      // the four bilinear pressure functions
  double PX[9] = {};      // dH_i/dx
  double PY[9] = {};      // dH_i/dy
  double VX = 0, VY = 0;  // velocity at the point
  double TX = 0, TY = 0;  // dT/dx, dT/dy
  double DET = 0;         // Jacobian determinant
  double DVXDX = 0, DVYDY = 0, DVXDY = 0, DVYDX = 0;
  // Edge results (KFIX non-zero only).
  double DL = 0;          // edge length per unit of the local coordinate
  double FX = 0, FY = 0;  // viscous traction (KFIX 1), heat flux in FX (KFIX 2)
  double FN = 0;          // SHP2D: 0; with a further field and KFIX 2: -CONDUC dT/dn
  double P = 0;           // pressure at the point
  // With a further field only: its derivatives.
  double DPHIX = 0, DPHIY = 0;
};

// KFIX: 0 interior point; 1 edge point with traction and the wall-shear words
// ELCTL.WSH2D1/WSH2D2; 2 edge point with heat flux; other non-zero values edge
// length and normal only. A determinant of 0 or less prints the determinant
// lines on the console and on IUNIT and the call goes on (a zero determinant
// then gives zero global derivatives).
void SHP2D(double R, double S, int KFIX, const double* V, Shp2dPoint& PT, const double* X,
           const double* Y, int N, double AMI, double PENALT, int IAX, double CONDUC, double DENS,
           int IUPW, int IEL, int IUNIT);

// SHP2D with FIELD4 false; with FIELD4 set, the form of a value vector with a
// further nodal field (derivatives in DPHIX, DPHIY): for N = 4 the first
// pressure function is 1, the edge traction includes the pressure and KFIX 2
// puts -CONDUC dT/dn into FN.
void shp2d_point(bool FIELD4, double R, double S, int KFIX, const double* V, Shp2dPoint& PT,
                 const double* X, const double* Y, int N, double AMI, double PENALT, int IAX,
                 double CONDUC, double DENS, int IUPW, int IEL, int IUNIT);

// The local derivatives HR = dH/dr and HS = dH/ds of the N-node functions (4
// or 9 nodes) at (r, s): the Jacobian of an element at a point is formed from them.
void quad_local_derivatives(double R, double S, int N, double* HR, double* HS);

// Streamline-upwind change of H, with the velocity taken at r = 0, s = -1.
void UPWIND2D(const double* VXN, const double* VYN, double* H, const double* PX, const double* PY,
              int N, double DENS, double AMI);

// OUT(1, i) = TX (t . v_i), OUT(2, i) = TY (t . v_i) for the N nodal velocities
// of V (x block then y block).
void PROJDIR2D(const double* V, double TX, double TY, double* OUT, int N);

// The stream-function quadrilateral of 4, 8 or 9 nodes: H (9), DET, NX and NY
// (dH/dx, dH/dy), and the operators B2 (2 x 3N), B3 (3 x 3N) and B3T (B3
// transposed, leading dimension 27), all column by column. A determinant of 0
// or less prints two console lines and stops the run.
void QUADSHP2D(double R, double S, double& DET, const double* X, const double* Y, double* B3,
               double* B3T, int N, int IEL, double* NX, double* NY, double* H, double* B2);

}  // namespace zirf
