#pragma once
// The motion of the fluid mesh in 3D fluid-solid problems, right after the
// solid step: the fluid elements, taken as a linear elastic pseudo-solid in
// the input geometry CORD, carry the positions of the held nodes into the
// mesh. A node of a fluid element whose three velocity codes (ID2 words 1-3)
// are all 1 (walls, inlets, the interface) is held by a penalty at its current
// position; one whose velocity codes are all non-zero otherwise is held where
// it is; every other component of a fluid node is free. The solution gives
// the new positions CCORD = CORD + u and the mesh velocity
// VMESH = (CCORD - CCOLD) / DT of every node with a mesh equation; nodes of
// solid elements only, and the ninth node of a fluid row, keep both. The
// fifth node of a row of five, the bubble, is put at the centroid of the
// row's four corners, so that the element stays the straight tetrahedron of
// its corners, and gets the mesh velocity of that move.
#include <cstdint>

namespace zirf {

struct MESHMOVEARGS {
  int32_t* ID2;         // words 1-3 the velocity codes; word 11 receives the node mark
  int32_t* IDSW;        // mesh equation numbers, 3 per node, refilled here
  const double* CORD;   // input coordinates
  double* CCORD;        // current coordinates: the targets of the held nodes, then the result
  const double* CCOLD;  // the positions at the start of the step's coupling
  const int32_t* NEL;   // element rows: NDIM node words and the domain word
  int32_t* MAXA;        // diagonal addresses of the mesh skyline, 3 NP + 1 integers
  int32_t* MHT;         // skyline heights, 3 NP + 1 integers
  int NP, NET;
  int NDIMS;  // NDIM with 9 taken as 8 and 5 as 4
  int NETIP, NDIM;
  int LMAX;       // top of A: the system lies above it
  int NTOT;       // reservation limit
  double* VMESH;  // mesh velocity, 3 per node
  double DT;
  int IUNIT;   // listing
  int ISPARS;  // 1 sparse solver, 0 skyline
};

// The penalty that holds a node: the diagonal and the factor of the target.
inline constexpr double kMeshPenalty = 1.0E35;

// Marks, mesh codes, numbering, the system and its solution, then the bubble
// nodes (see above). The mark in ID2 word 11 is 1 for a node of a fluid
// element and 0 otherwise, and stays so on return. Stops the run when no element pass serves NETIP
// and NDIMS (3 with 4, 5, 8 or 9 are served).
void MESHMOVE(const MESHMOVEARGS& a);

// The top after the system that a mesh motion reserves from TOP (TOP itself
// without a mesh equation), found from ID2 and the rows NEL without changing
// either; NWK receives its skyline terms (0 with the sparse solver, ISPARS 1).
int64_t mesh_motion_top(int64_t TOP, const int32_t* ID2, const int32_t* NEL, int NP, int NET,
                        int NDIM, int NDIMS, int ISPARS, int& NWK);

// The element passes of the fluid rows (domain word 1): hexahedra with
// E = 1.0E8 and tetrahedra with E = 1.0E6, nu = 0.49, into the skyline SK or
// the sparse assembler (ISPARS 1, SK nullptr); SK and RHS are cleared first.
void MESHHEX(const int32_t* IDSW, const double* CORD, const int32_t* NEL, const int32_t* MAXA,
             double* SK, double* RHS, int NET, int NDIMS, int NEQM, int NWK, int NDIM, int IUNIT,
             int ISPARS);
void MESHTET(const int32_t* IDSW, const double* CORD, const int32_t* NEL, const int32_t* MAXA,
             double* SK, double* RHS, int NET, int NDIMS, int NEQM, int NWK, int NDIM, int IUNIT,
             int ISPARS);

// Penalty rows of the held nodes (their assembled diagonal replaced), the
// solution and the update of CCORD and VMESH.
void MESHSOLVE(const int32_t* ID2, const int32_t* IDSW, const double* CORD, double* CCORD,
               const double* CCOLD, const int32_t* MAXA, double* SK, double* RHS, int NP, int NEQM,
               int NWK, double* VMESH, double DT, int ISPARS);

}  // namespace zirf
