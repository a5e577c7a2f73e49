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

// The triplet file of the file route, in the working folder.
constexpr const char* kTripletFile = "sparse.bin";

// Removes the triplet file: a failed run leaves none behind (it can be large,
// and it holds the system that failed).
void discard_triplet_file();

// The memory the machine has available for the run, in MB: the line
// "MemAvailable:" of /proc/meminfo and the memory the program's heap holds
// free (the solver's arrays of earlier cycles stay there); -1 when the line
// is not known. Tests fake a small machine with the variable
// ZIRF_TEST_MEMAVAILABLE_MB, which this reads in place of both.
double available_memory_mb();

// The MemAvailable figure of a /proc/meminfo text in MB; -1 without one.
double mem_available_mb(const std::string& meminfo);

// The console line announcing a factorisation long enough to leave the
// console silent for a while (about 4 s or more on one core): its
// equations, operations and memory as the analysis estimated them; empty for
// a shorter one.
std::string long_factorisation_line(int neq, double operations, double megabytes);

// The console line that follows the solver's error line when a job stopped
// for lack of memory (status INFO(1) -9: its factors' work array, -13: an
// allocation), with the size INFO(2) it asked for; empty for other statuses.
std::string sparse_memory_line(int info1, int info2);

}  // namespace zirf
