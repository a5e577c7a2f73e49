#pragma once
// Interface to the MUMPS sparse direct solver through the program's single
// solver instance MUMPSID. Every system goes through one full cycle:
//   SPSINIT(N, NZ); SPSREAD(NZ) or sparse_export(NZ, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
//   SPSFACT(MUMPSID); SPSSOLVE(RHS) (repeatable); SPSKILL().
// The instance and its analysis outlive the cycle: a later system with the
// same pattern (the same rows and columns, term by term) is factorised
// without a new analysis; any other system ends the instance and starts anew.
#include <dmumps_c.h>

#include <string>

#include "solvers/pivot_stop.h"

namespace zirf {

// The solver instance, alive from SPSINIT to SPSKILL, and beyond while it
// keeps an analysis.
extern DMUMPS_STRUC_C MUMPSID;

// Starts the instance for N equations and NZ entries and allocates its
// entry arrays (irn, jcn, a: NZ items) and its right-hand side (N items).
void SPSINIT(int N, int NZ);

// Reads NZ triplets from "sparse.bin" into the instance's entry arrays.
void SPSREAD(int NZ);

// Analyses (unless the kept analysis has its pattern) and factorises the
// matrix held in INST. OWNERS, when given, names
// the node and DOF kind of an equation that a singular matrix leaves free.
// The working space, the BLAS threads and a failure's message follow the
// memory the run may still take (memory_room.h).
void SPSFACT(DMUMPS_STRUC_C& INST, const EquationOwners* OWNERS = nullptr);

// Solves for RHS (N items), which receives the solution.
void SPSSOLVE(double* RHS);

// Frees the instance's arrays and ends it, unless it keeps the analysis of a
// system just factorised.
void SPSKILL();

// The analyses and the factorisations (every try of one) the run has made.
struct SparseTally {
  int analyses = 0;
  int factorisations = 0;
};
SparseTally sparse_tally();

// The closing line of a run that used the sparse solver, with its tally;
// empty for a run that did not.
std::string sparse_tally_line();

// The triplet file of the file route, in the working folder.
constexpr const char* kTripletFile = "sparse.bin";

// Removes the triplet file: a failed run leaves none behind (it can be large,
// and it holds the system that failed).
void discard_triplet_file();

// The console line announcing a factorisation long enough to leave the
// console silent for a while (about 4 s or more on one core): its
// equations, operations and memory as the analysis estimated them; empty for
// a shorter one.
std::string long_factorisation_line(int neq, double operations, double megabytes);

}  // namespace zirf
