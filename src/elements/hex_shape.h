#pragma once
// Isoparametric hexahedra of 8, 9 or 21 nodes at one point (r, s, t) of
// [-1, 1]^3, with streamline-upwind weighting and face quantities.
//
// Local nodes: corners 1 (+1,+1,+1), 2 (-1,+1,+1), 3 (-1,-1,+1), 4 (+1,-1,+1),
// 5..8 the same at t = -1; 9..12 mid-points of the edges 1-2, 2-3, 3-4, 4-1;
// 13..16 of 5-6, 6-7, 7-8, 8-5; 17..20 of 1-5, 2-6, 3-7, 4-8; 21 the centre.
// X is 21 x 3, X(i, j) = X[(j-1)*21 + (i-1)].
// Element value vector V of an element of N' nodes: V(1..N'), V(N'+1..2N'),
// V(2N'+1..3N') the x-, y-, z-velocities, V(3N'+1..3N'+8) pressure values,
// V(3N'+9..4N'+8) temperatures.
#include <cstdint>

namespace zirf {

inline constexpr int HEX_CORNER[3][8] = {{+1, -1, -1, +1, +1, -1, -1, +1},
                                         {+1, +1, -1, -1, +1, +1, -1, -1},
                                         {+1, +1, +1, +1, -1, -1, -1, -1}};

// Local derivatives D[k][i] = dH_i / d(r, s, t)_k of the 21 functions.
using HexLocalDerivatives = double[3][21];

// The eight trilinear corner functions at x = (r, s, t) into H(1..8), D(., 1..8).
void hex_corner_functions(const double x[3], double* H, HexLocalDerivatives& D);

// Turns the corner functions into the 21-node set: edge functions, the centre
// function, and the corrections that make each function vanish at the other
// twenty nodes.
void hex_quadratic_functions(const double x[3], double* H, HexLocalDerivatives& D);

// The face area test of the hexahedral face points: DA at most 1.0E-15 writes
// the message of language ILANG (1 English, 0 Serbian, other none) to IUNIT and
// to the console, then stops the run with a failure status.
void stop_on_face_area(double R, double S, double T, double DA, int KFIX, int IEL, int IUNIT);

// Everything the hexahedral shape routines return at a point. The caller keeps
// one instance: HEXSHPUP returns early on a degenerate element and then leaves
// PJ, the gradients and the face results as the previous call left them.
struct HexPoint {
  double DET = 0;
  double PJ[3 * 21] = {};  // PJ(a, i) = dH_i/dx_a at pj(a, i)
  double VX = 0, VY = 0, VZ = 0;
  double H[21] = {};              // shape functions (0 beyond the node count)
  double W[21] = {};              // weighting functions: trilinear 1..8, plus the upwind term
  double DA = 0;                  // face area factor (face points)
  double FX = 0, FY = 0, FZ = 0;  // face: outward unit normal (HEXSHPUP), traction (HEXSHP)
  double DV[9] = {};              // dvx/dx, dvx/dy, dvx/dz, dvy/dx, ..., dvz/dz
  double SH[3] = {};              // wall shear: normal derivative of the tangential velocity
  double DT[3] = {};              // dT/dx, dT/dy, dT/dz
  double DTN = 0;                 // normal temperature gradient of a face point

  double& pj(int a, int i) { return PJ[(i - 1) * 3 + (a - 1)]; }
  double pj(int a, int i) const { return PJ[(i - 1) * 3 + (a - 1)]; }
};

// KFIX: 0 or negative an interior point; 1 (or 4 and more) the face r = R;
// 2 the face s = S; 3 the face t = T. N is the node count of the element row
// (a 9-node row is evaluated as its 8 corners; every count other than 8 and 9
// with the 21-node set). NEL holds rows of N + 1 words and names the nodes in
// the determinant message. ILANG selects the language of the face message
// (1 English, 0 Serbian, other values none).
// DET < 1.0E-15: message on the console and IUNIT, return after the shape
// functions, W, the point velocity and DET. Face area <= 1.0E-15: message on
// IUNIT and the console, then the run stops with a failure status. A face
// point gets the outward unit normal in FX, FY, FZ, whatever the analysis kind.
void HEXSHPUP(double R, double S, double T, const double* X, int KFIX, const double* V, int IEL,
              double AMI, int N, int IUNIT, int IUPW, const int32_t* NEL, HexPoint& PT);

// The variant of the tetrahedral wall passes: N functions of the 21-node set
// for every N other than 8 (9 included), NPRES pressure values (W(1) = 1 when
// NPRES is 1), no determinant check, a plain upwind term (v . grad H_i)/|v|,
// the traction only when ELCTL.INDFL is 1. IUNIT receives the face message.
void HEXSHP(double R, double S, double T, const double* X, int KFIX, const double* V, int IEL,
            double AMI, int N, int IUNIT, int IUPW, HexPoint& PT, int NPRES);

// HEXSHP with the nodal velocities given node by node (u, v, w of node j at
// V3(3j - 2 .. 3j); no pressure or temperature values: the face traction and
// the temperature gradient see zeros) and a determinant check that goes on:
// a determinant below 1.0E-17 writes "DETERMINANTE LESS THEN ZERO FOR ELEMENT"
// with IEL on the console and IUNIT, then on IUNIT the determinant and, for
// each node k = 1..N, NODES(k) and its coordinates, and the point is computed
// as usual. The macro-element's sub-cells use it, NODES being their
// macro-element node numbers.
void HEXSHPDET(double R, double S, double T, const double* X, int KFIX, const double* V3, int IEL,
               double AMI, int N, int IUNIT, int IUPW, const int32_t* NODES, HexPoint& PT,
               int NPRES);

// The same routine for the second tetrahedral splitting loop; the work data of
// both live in the call, so they are one computation.
inline void HEXSHP2(double R, double S, double T, const double* X, int KFIX, const double* V,
                    int IEL, double AMI, int N, int IUNIT, int IUPW, HexPoint& PT, int NPRES) {
  HEXSHP(R, S, T, X, KFIX, V, IEL, AMI, N, IUNIT, IUPW, PT, NPRES);
}

}  // namespace zirf
