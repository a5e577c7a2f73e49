#pragma once
// The BLAS threads of the sparse factorisation. OpenBLAS gives every thread of
// a call a buffer of 128 MB: a worker maps its own when it starts, the calling
// thread takes one from a pool that keeps it once mapped. A mapping that a
// memory limit refuses is retried for ever, and a factorisation that waits
// for that thread never ends. So the threads start here, at a factorisation,
// as many as the user asked for and the room leaves buffers for, and the
// caller's buffer is mapped before the solver takes its working space.

namespace zirf {

// The threads the user asked for: the first positive count of
// OPENBLAS_NUM_THREADS, GOTO_NUM_THREADS and OMP_NUM_THREADS (as OpenBLAS
// reads them); one per CPU the process may run on when a variable is set
// without a positive count; 1 when none is set.
int blas_threads_asked();

// The CPUs the process may run on: the most threads that serve.
int blas_cpus();

// The bytes that running BLAS on THREADS threads still needs mapped, with
// the workers started so far and the caller's buffer mapped or not.
double blas_bytes_to_map(int threads);

// Of the USABLE threads, the most whose buffers, beside those already
// mapped, leave ROOM MB holding the solver's estimate NEED MB with its full
// allowance (sparse_memory_rules.h); one at least.
int blas_threads_for(int usable, double need, double room);

// Runs the solver's BLAS on THREADS threads from now on, starting the
// workers that have not started yet and mapping the caller's buffer.
void use_blas_threads(int threads);

}  // namespace zirf
