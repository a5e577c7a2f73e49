#pragma once
// Kinematics of a hexahedral heart-wall element at one point (r, s, t) of
// [-1, 1]^3: shape functions, the deformed Jacobian and global derivatives,
// the strain-displacement and interpolation matrices and, in fibre problems,
// the deformation gradient to the reference configuration with the reference
// derivatives. Node order as the other hexahedra (elements/hex_shape.h).
#include <cstdint>

namespace zirf {

struct HexKinArgs {
  double R = 0.0, S = 0.0, T = 0.0;
  const double* X = nullptr;     // deformed coordinates (21 x 3), X(k, i) at k - 1 + 21 (i - 1)
  const double* X0 = nullptr;    // reference coordinates (8 x 3), leading dimension 8
  int KFIX = 0;                  // face: 0 none, 2 s = +-1, 3 t = +-1, other positive r = +-1
  int IEL = 0;                   // element number, for messages
  int N = 8;                     // node count: 8, or 9 to 21 with the higher functions
  int IUNIT = 56;                // listing channel of the messages
  const int32_t* NEL = nullptr;  // element rows of NROW words, for the determinant message
  int NROW = 9;
  int NFIB = 0;                   // positive: reference terms (deformation gradient, DHDX0, B0)
  int ISTOP = 1;                  // 1: a determinant below 1.0E-15 stops the run after its message
  const double* PFACE = nullptr;  // four nodal pressures of the face
  int ICORN = 0, ICSEL = 0;       // HCORN(1) = 1.0 when ICORN is 1, ICSEL 3 and N 8
};

// The results, which also serve as the routine's work arrays.
struct HexKin {
  double H[21];         // shape functions, 0 beyond N
  double HCORN[8];      // trilinear corner functions
  double P[3][21];      // natural derivatives P[j][k] = dH_k/d(r, s, t)_j
  double HD[21 * 4];    // H, then the three rows of P, for nodes 1..N
  double XJ[9];         // Jacobian XJ(j, i) = dx_i/dr_j, inverted on return
  double DET;           // det XJ; with a face, the face area factor
  double DHDX[3 * 21];  // DHDX(i, k) = dH_k/dx_i
  double DHDX24[24];    // the corner part of DHDX
  double B[6 * 63];     // strain rows xx, yy, zz, xy, yz, zx by 3N columns (node by node)
  double HN[3 * 63];    // interpolation matrix 3 x 3N
  double HT[63 * 3];    // its transpose, leading dimension 3N
  double TX, TY, TZ;    // face traction p n
};

// Fills K at the point. Writes into ELKIN the deformation gradient FF(a, b) =
// dx_b/dX_a and, with the model-18 switch, C = FF FF^T; into SOLKIN the
// reference derivatives and the reference strain rows (NFIB positive only).
// With 9 to 20 nodes the element takes the first N functions of the 21-node
// set, each with its centre-node correction, so they sum to one only with all
// 21. Node counts outside 8..21, and reference terms with more than 8 nodes,
// stop the run with a message: the reference arrays hold 8 nodes.
void HEXKIN(const HexKinArgs& in, HexKin& K);

}  // namespace zirf
