#pragma once
// The rules by which the sparse solver sizes its memory: the allowance on
// the solver's estimate of its working space and its steps on a retry, the
// BLAS threads whose buffers fit beside it, and the room its ordering needs.
// Each is a function of the figures it is given, so that the whole-program
// runs that reach them under a memory limit are not their only test.
#include <cstdint>

namespace zirf {

// Percent added to the estimated working space of the factorisation when the
// memory has room for it, and the most it grows to when delayed pivots need
// more.
constexpr int kWorkspaceAllowance = 250;
constexpr int kMostAllowance = 2000;

// What the factorisation allocates beside the estimate NEED MB of its
// working space, MB: 7 to 12 % of the estimate on the ducts measured; the
// rule keeps 16 MB and an eighth.
double solver_margin_mb(double need);

// The largest allowance in % up to MOST with which ESTIMATE MB fit in ROOM
// MB; MOST when the estimate is not positive; -1 when not even the estimate
// fits.
int allowance_that_fits(double estimate, double room, int most);

// The allowance of the next try when the system refused the working space
// of ALLOWANCE in one allocation: half of it, down to none.
int allowance_after_refusal(int allowance);

// The allowance of the next try when pivots delayed by a badly conditioned
// matrix needed more than ALLOWANCE: twice it (50 % more at least), up to
// MOST.
int allowance_after_delayed_pivots(int allowance, int most);

// The bytes that running BLAS on THREADS threads still needs mapped when
// WORKERS workers have started and the calling thread's buffer is mapped
// (CALLER_MAPPED) or not: a buffer and a stack for each worker not yet
// started, and the caller's buffer until it is mapped.
double blas_bytes_to_map(int threads, int workers, bool caller_mapped);

// The BLAS threads a factorisation runs on under a memory limit: of the
// USABLE threads (those asked for, at most one per CPU), the most whose
// buffers leave ROOM MB holding the estimate NEED MB with its full allowance
// and the solver's margin; one at least, and every usable thread whose
// worker has started.
int blas_threads_that_fit(int usable, double need, double room, int workers, bool caller_mapped);

// The memory in MB that the analysis of a matrix of N equations and NZ
// entries may need for its ordering, an upper bound: the ordering library
// does not survive an allocation it is refused, so a run under a limit
// checks the room before the analysis. Measured peaks of the ordering were
// 21 bytes an entry and 146 an equation (ducts and cubes of 21,660 to
// 61,236 equations); the bound takes half as much again, 32 and 224, and
// 16 MB.
double ordering_megabytes(int n, int64_t nz);

}  // namespace zirf
