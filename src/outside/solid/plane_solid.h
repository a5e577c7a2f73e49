#pragma once
// A stand-alone solver of a plane structure of 4-, 8- or 9-node
// quadrilaterals: constraint codes from "SOLID.DAT" (channel 31), a symmetric
// skyline in the work array A, prescribed displacements by a 1.0E35 diagonal,
// one L D L^T solution, the displaced positions into "SOLID.OUT" (channel 32).
// Nothing in the analysis calls it.
//
// The element is plane strain with two unknowns (u, v) per node: strains
// exx, eyy, gxy and ezz = 0. Every node has three components in the node
// table, the files and the prescribed list; the third one has no stiffness
// and gets a unit diagonal, so it comes out 0 unless it is prescribed.
//
// "SOLID.DAT": a first record (I5) with the number NNOD of node records, then
// NNOD records (I5,1X,3I2) of a node number and its three codes (0 free,
// otherwise fixed). Free components are numbered in record order. Nodes that
// have no record have no unknowns.
// "SOLID.OUT": the line "RESULTS ", then (I5,3(D13.5)) node and position for
// nodes 1 .. NNOD.
#include <cstdint>

namespace zirf {

struct SOLPLANEARGS {
  double* X;           // node positions, 3 per node; the displacements are added
  int NP = 0;          // nodes of X and IDS
  int32_t* IPRES;      // (3, NPRES): node, component 1..3, flag
  double* VPRES;       // prescribed displacements
  const int32_t* NEL;  // element rows: NDIM node words (0: none) and one more word
  int32_t* IDS;        // out: 3 per node, the equation of each component (0: none)
  int NDIM = 4;        // 4, 8 or 9
  int NPRES = 0;
  int NE = 0;
  int LMAX = 0;      // in/out: top of A; the solver's arrays stay reserved above it
  int NNOD = 0;      // out: the node records of "SOLID.DAT"
  double E = 0.0;    // Young modulus
  double PNU = 0.0;  // Poisson ratio
  int NTOT = 0;      // limit of A
};

// Reads the codes, numbers, reserves, assembles, solves and writes. A
// negative Jacobian determinant stops the run with two console lines; an
// unreadable "SOLID.DAT", a node outside 1 .. NP, NDIM other than 4, 8 or 9,
// or a prescribed entry outside the nodes and components stops it with a
// message naming it.
void SOLPLANE(SOLPLANEARGS& a);

struct SOLPLANEIFARGS {
  SOLPLANEARGS plane;    // the solver's list; IPRES and VPRES (room for NCOMP x NPAIR
                         // entries) and NPRES are written here, E and PNU set
  const int32_t* PAIRS;  // (2, NPAIR): node v that is prescribed, node w whose motion gives it
  const int32_t* T;      // (LDT, NCOMP): row u + 50 holds the equations of pair u
  int LDT = 0;
  const double* S;  // solution by those equations
  const double* R;  // reference positions, 3 per node
  int NCOMP = 2;    // components per pair, 1..3
  int NPAIR = 0;
};

// For each pair u and component k, with e = T(u + 50, k): the value
// S(e) (0 when e is 0) minus the displacement X(k, w) - R(k, w) of node w is
// prescribed at node v; then SOLPLANE with E = 2000000.0 and PNU = 0.3. A row
// u + 50 beyond LDT, or a node w outside 1 .. NP, stops the run with a
// message.
void SOLPLANEIF(SOLPLANEIFARGS& a);

struct PLANESOLVEARGS {
  const double* X;     // node positions, 3 per node
  const int32_t* IDS;  // 3 equations per node
  const int32_t* NEL;
  const int32_t* MAXA;  // diagonal-first addresses, NEQ + 1
  double* U;            // accumulated displacements (NEQ): the solution is added
  double* SK;           // skyline (NWK), assembled and factorised
  double* RHS;          // right-hand side (NEQ), becomes the solution
  const int32_t* IPRES;
  const double* VPRES;
  double* SKE;  // work: ND x ND
  double* SKP;  // work: ND (ND + 1) / 2
  int NP = 0;
  int NE = 0;
  int NDIM = 4;
  int NEQ = 0;
  int NPRES = 0;
  double E = 0.0, PNU = 0.0;
  int NWK = 0;
};

// Element loop (2 x 2 points for 4 nodes, 3 x 3 otherwise), assembly, unit
// diagonals of the third components, prescribed displacements, factorisation
// and solution; U += solution.
void PLANESOLVE(const PLANESOLVEARGS& a);

// For nodes 1 .. NNOD: X(k, i) += U(IDS(k, i)) where the equation is not 0;
// writes "RESULTS " and the lines of the positions to channel IUNIT.
void PRTPLANE(double* X, const double* U, const int32_t* IDS, int NNOD, int IUNIT);

}  // namespace zirf
