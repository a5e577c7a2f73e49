#pragma once
// The calls into MUMPS that differ between the sequential program and the one
// built for MPI. Each program links one of the two units that define them:
// mumps_calls_sequential.cpp here (zirf and the tests), or src/mpi/ (zirf-mpi),
// where the first process runs the program and the others serve the solver.
#include <dmumps_c.h>

namespace zirf {

// Starts the processes of the run, before anything else of the program.
// Returns in the process that runs the program; in the MPI program the others
// serve the sparse solver from here on and end with the run's status.
void start_solver_processes(int* argc, char*** argv);

// Runs the job set in INST on every process of the run: JOB = -1 starts an
// instance, -2 ends it, the others work on the instance INST is.
void run_mumps(DMUMPS_STRUC_C& inst);

}  // namespace zirf
