#pragma once
// OpenBLAS starts its pool of threads when it is loaded, before main: one
// thread per CPU the process may run on, unless OPENBLAS_NUM_THREADS or
// OMP_NUM_THREADS names a count. Each thread reserves a buffer of 128 MB and
// a stack at once, so an idle pool on an 8-core machine holds about 1 GB of
// address space that a per-process memory limit then lacks for the work
// array, and under a tighter limit its threads retry their allocation for
// ever. The program runs BLAS on one thread unless the user names a count;
// when neither variable is set the libraries start on one CPU of the
// process's set (before any of them is initialised, the environment cannot
// be changed: the C library takes it up only when it starts), so that no
// pool is started at all.

namespace zirf {

// Gives the process back every CPU it may run on, once the libraries have
// started.
void restore_cpus_after_library_start();

}  // namespace zirf
