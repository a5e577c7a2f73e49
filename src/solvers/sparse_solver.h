#pragma once
// Interface to the MUMPS sparse direct solver through the program's single
// solver instance MUMPSID. Every system goes through one full cycle:
//   SPSINIT(N, NZ); SPSREAD(NZ) or sparse_export(NZ, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
//   SPSFACT(MUMPSID); SPSSOLVE(RHS) (repeatable); SPSKILL().
#include <dmumps_c.h>

#include <string>

namespace zirf {

// The solver instance, alive from SPSINIT to SPSKILL.
extern DMUMPS_STRUC_C MUMPSID;

// Starts the instance for N equations and NZ entries and allocates its
// entry arrays (irn, jcn, a: NZ items) and its right-hand side (N items).
void SPSINIT(int N, int NZ);

// Reads NZ triplets from "sparse.bin" into the instance's entry arrays.
void SPSREAD(int NZ);

// Analyses and factorises the matrix held in INST.
void SPSFACT(DMUMPS_STRUC_C& INST);

// Solves for RHS (N items), which receives the solution.
void SPSSOLVE(double* RHS);

// Ends the instance and frees its arrays.
void SPSKILL();

// The console line that follows the solver's error line when a job stopped
// for lack of memory (status INFO(1) -9: its factors' work array, -13: an
// allocation), with the size INFO(2) it asked for; empty for other statuses.
std::string sparse_memory_line(int info1, int info2);

}  // namespace zirf
