// The sequential program's calls into MUMPS: one process, and the library's
// stand-in for MPI.
#include <mpi.h>

#include "solvers/mumps_calls.h"

namespace zirf {
namespace {

// Instances alive: the stand-in starts with the first and ends with the last.
int live_instances = 0;

}  // namespace

void start_solver_processes(int*, char***) {}

void run_mumps(DMUMPS_STRUC_C& inst) {
  const int job = inst.job;
  if (job == -1 && live_instances++ == 0) MPI_Init(nullptr, nullptr);
  dmumps_c(&inst);
  if (job == -2 && --live_instances == 0) MPI_Finalize();
}

}  // namespace zirf
