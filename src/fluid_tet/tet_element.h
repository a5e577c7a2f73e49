#pragma once
// What the tetrahedral fluid loops share about one element: the element kinds
// (4, 5, 8, 10 or 11 functions), the order of the unknowns in the element
// vector, the gathering of an element row, the shape routine of the kind and
// the integration rule of each volume pass.
//
// Element vector (1-based positions; matrix, right-hand side, value vectors and
// the location vector use the same order):
//   1 .. N            velocity component 1 of nodes 1..N
//   N+1 .. 2N         component 2;   2N+1 .. 3N   component 3
//   3N+1 .. 3N+NP4    pressure of nodes 1..NP4
//   3N+NP4+1 .. 4N+NP4   DOF kind 5 of nodes 1..N
// NP4 is 11 for 11 functions and 4 otherwise. Kinds of 4 and 5 functions put
// vertex 1 at 1 - r - s - t (corner order A); kinds of 8, 10 and 11 put vertex 4
// there (corner order B), so the same vertices give volume factors of opposite
// sign in the two groups.
#include <cstdint>

#include "elements/tet_shape_family.h"

namespace zirf {

inline constexpr int kTetMaxUnknowns = 4 * 11 + 11;
inline constexpr int kTetVectorRoom = 92;

inline bool tet_kind_known(int N) { return N == 4 || N == 5 || N == 8 || N == 10 || N == 11; }
inline int tet_pressure_nodes(int N) { return N == 11 ? 11 : 4; }
inline int tet_unknowns(int N) { return 4 * N + tet_pressure_nodes(N); }
inline bool tet_corner_order_b(int N) { return N >= 8; }

// 1-based positions of velocity component a of node i, pressure q, kind 5 of node i.
inline int tet_u(int N, int a, int i) { return (a - 1) * N + i; }
inline int tet_p(int N, int q) { return 3 * N + q; }
inline int tet_theta(int N, int i) { return 3 * N + tet_pressure_nodes(N) + i; }

// One gathered element.
struct TetElement {
  int N = 0;       // functions (node words of the row)
  int NP4 = 0;     // pressure nodes
  int NE = 0;      // unknowns, 4N + NP4
  int IEL = 0;     // element number
  int DOMAIN = 0;  // the row's word after its nodes
  int32_t nodes[kTetMaxFunctions] = {};
  double X[21 * 3] = {};            // coordinates, tet_x(X, i, c)
  double U[kTetVectorRoom] = {};    // current values
  double U0[kTetVectorRoom] = {};   // previous-step values
  int32_t LM[kTetVectorRoom] = {};  // equation numbers, 0 for no equation
};

// Fills E from row IEL of NEL (rows of N + 1 words): nodes, domain word,
// coordinates from CCORD, both value levels from GNODE and, when ID is not
// null, the location vector. Every position past NE is 0.
void tet_gather(TetElement& E, int IEL, int N, const int32_t* NEL, const double* CCORD,
                const double* GNODE, const int32_t* ID);

// The same from the N node numbers NODES of an element that is no row of NEL
// (a tetrahedron cut from a split row); the domain word is left 0.
void tet_gather_nodes(TetElement& E, int IEL, int N, const int32_t* NODES, const double* CCORD,
                      const double* GNODE, const int32_t* ID);

// Evaluates the volume routine of E's kind at (r, s, t) from E.X and E.U.
// False for a point the routine refuses (its outputs are then zero).
bool tet_volume_point(const TetElement& E, double r, double s, double t, TetPoint& P,
                      TetDetReport& REP);

// Points of volume pass 1 or 2 of a kind, and point k of it:
//   N = 4, 10: 4-point rule in both passes; N = 5: 5-point, then 4-point;
//   N = 8: 4-point, then the centroid with weight 1; N = 11: 4-point, then 5-point.
int tet_rule_size(int N, int pass);
void tet_rule_point(int N, int pass, int k, double& r, double& s, double& t, double& w);

// (r, s, t) of the point with vertex coordinates L(1..4) in the kind's corner order.
void tet_local_coords(int N, const double* L, double& r, double& s, double& t);

// The three momentum row blocks of K (NE x NE, column-major) applied to the
// velocities and pressures of E.U, added to FORCE(a, node) (NETIP reals per
// node): the element's nodal forces.
void tet_add_nodal_forces(const TetElement& E, const double* K, double* FORCE, int NETIP);

}  // namespace zirf
