#pragma once
// The row-wise planar flow-heat family: the Newton matrix of planar flow with
// heat transfer and buoyancy on 4- or 9-node quadrilaterals, built one
// equation row at a time as (value, row, column) triplets, and the element
// matrix of that family by itself. Nothing in the analysis calls them.
//
// The family numbers every unknown, prescribed ones included, in its own DOF
// table: 11-word rows per node (the IDROW layout) whose words 1-4 hold the
// equations of u, v, p and T (0: the node has no such unknown; words 5-11 are
// not read); ROWNUM2D builds it. Its prescribed values NZAD (node, kind,
// time function per entry) use the kinds 1 u, 2 v, 3 p, 4 T; a prescribed
// unknown is pinned by a diagonal of 1.0E35.
//
// Element unknowns (NDES = 3N + 4): u of the N nodes, v of the N nodes, p of
// the 4 corners, T of the N nodes. The weighting functions are the shape
// functions, as in the coupled loop; there are no axisymmetric terms, no edge integrals and no
// time-integration factor.
//
// Constants come from the records: N, NEQ, NUMZAD, the listing channel, the
// viscosity and the Casson switch from VISC2D; NDES, NTABFT, density,
// specific heat, conductivity, penalty factor, steady switch, expansion and
// gravity from FLU2DCOM. N other than 4 or 9, or NDES other than 3N + 4,
// stops the run with a message, as does a prescribed entry that names no node
// of the table, a kind outside 1-4 or a time function outside the table.
#include <cstdint>

namespace zirf {

constexpr double kRowPin = 1.0E35;       // diagonal of a prescribed unknown
constexpr double kRowDropTol = 1.0E-12;  // entries of this magnitude or less are not stored

struct SPROW2DARGS {
  const int32_t* LIST;  // (9, NEQ): per row its element count (at most 8), then the elements
  double* SKE;          // work: NDES x NDES element matrix
  double* R;            // work: NEQ reals
  const double* U;      // current solution by equation number
  const int32_t* NEL;   // element rows of N + 1 words
  const int32_t* ID;    // the family's DOF table, 11 words per node
  int NP;               // nodes of ID
  const int32_t* NZAD;  // prescribed values (node, kind, time function)
  const double* ZADVR;  // their factors
  const double* CORD;   // coordinates, 3 per node
  const double* U2;     // second solution, read by the Casson law only
  double TIME;
  const double* TABF;     // time functions
  const int32_t* ITFMAX;  // their point counts
  int NBREL = 0;          // out: the element being formed (last one on return)
  double DT = 1.0;
  double* VAL;         // out: values of the stored entries
  int32_t* IJ;         // out: (2, *) row and column of each entry
  int64_t MAXNNZ = 0;  // room of VAL and IJ; more entries stop the run
  int NNZ = 0;         // out: entries stored
  int32_t* IDIAG;      // out: per row the position of its diagonal entry (set when stored)
};

// Every row i = 1 .. NEQ: the element matrices of the elements of LIST(., i)
// scattered at row i, the 1.0E35 pin when an entry of NZAD names equation i,
// then the entries of magnitude above 1.0E-12 in ascending column order.
// IDIAG(i) is written only when the diagonal is stored.
void SPROW2D(SPROW2DARGS& a);

// R(IEQ) := 1.0E35 when a prescribed entry's unknown has equation IEQ in ID.
void PENDIAG(int IEQ, double* R, const int32_t* NZAD, const int32_t* ID);

struct SPELEM2DARGS {
  const double* U;
  const int32_t* NEL;
  const int32_t* ID;
  int NP;
  const int32_t* NZAD;
  const double* ZADVR;
  const double* CORD;
  double* SKE;  // out: NDES x NDES
  const double* U2;
  const double* TABF;
  const int32_t* ITFMAX;
  int IEL;  // the element
  double DT;
  double TIME;
};

// The element matrix of element IEL as SPROW2D forms it; FLU2DCOM.VE holds
// the element's values on return. Every prescribed entry's time function is
// evaluated, whether or not its node is in the element.
void SPELEM2D(const SPELEM2DARGS& a);
inline void SPELEM2D2(const SPELEM2DARGS& a) { SPELEM2D(a); }

}  // namespace zirf
