#pragma once
// OpenBLAS starts its pool of threads when it is loaded, before main: one
// thread per CPU the process may run on, or the count OPENBLAS_NUM_THREADS or
// OMP_NUM_THREADS names, at most one per CPU. Each thread maps a buffer of
// 128 MB at its start and retries for ever when the mapping fails, and a
// factorisation that hands it work waits for it for ever. So the libraries
// start on one CPU of the process's set, which starts no pool at all (before
// any of them is initialised the environment cannot be changed: the C
// library takes it up only when it starts), and the sparse solver starts the
// threads the user asked for when it knows that their buffers fit
// (solvers/sparse_blas_threads.h).
#include <cstddef>

namespace zirf {

// The address space one BLAS thread takes: OpenBLAS's buffer of 128 MB with
// the thread's stack and guard pages.
constexpr size_t kBlasThreadBytes = size_t{136} << 20;

// Gives the process back every CPU it may run on, once the libraries have
// started.
void restore_cpus_after_library_start();

}  // namespace zirf
