// zirf-mpi's calls into MUMPS: the first process runs the program and hands
// every job of the solver to all the processes of the run, which take part in
// it together; the others only serve the solver, each instance of the first
// process having its twin in each of them.
#include <cblas.h>
#include <mpi.h>

#include <algorithm>
#include <map>
#include <ostream>

#include "common/channels.h"
#include "common/process_end.h"
#include "common/run_stop.h"
#include "mpi/solver_commands.h"
#include "solvers/mumps_calls.h"
#include "solvers/sparse_blas_threads.h"
#include "solvers/sparse_out_of_core.h"

namespace zirf {
namespace {

// The C interface's value for "use the world communicator".
constexpr int USE_COMM_WORLD = -987654;

int world_rank = 0;

// In the first process: the slot of each live instance, by the number the
// solver gave it; a slot names the instance's twins in the other processes.
std::map<MUMPS_INT, int> slot_of;
int next_slot = 0;

// The ordering is SCOTCH's on the first process (ICNTL(28) = 1), not
// PT-SCOTCH's over all the processes (2): on the duct of 24 x 24 x 24 8-node
// hexahedra (38,000 equations) it measured faster at 2 and 4 processes, with
// less memory in every process; and PT-SCOTCH's own threads, unless
// SCOTCH_PTHREAD_NUMBER is 1, left 4 processes waiting for ever in the analysis.
void order_on_first_process(DMUMPS_STRUC_C& inst) { inst.icntl[28 - 1] = 1; }

// Ends the other processes with the run's status, then the message layer.
void finish_processes(int status) {
  int started = 0, ended = 0;
  MPI_Initialized(&started);
  MPI_Finalized(&ended);
  if (!started || ended) return;
  if (world_rank == 0) {
    SolverCommand finish;
    finish.order = SolverOrder::FINISH;
    finish.value = status;
    send_solver_command(finish);
  }
  MPI_Finalize();
}

// A process other than the first: the twins of the first process's instances
// take part in its jobs until the run ends.
[[noreturn]] void serve_solver() {
  std::map<int, DMUMPS_STRUC_C> twins;
  int blas_threads = 0;
  for (;;) {
    const SolverCommand command = receive_solver_command();
    if (command.order == SolverOrder::FINISH) end_process(command.value);
    if (command.order == SolverOrder::START) {
      DMUMPS_STRUC_C twin{};
      twin.comm_fortran = USE_COMM_WORLD;
      twin.job = -1;
      twin.sym = command.value;
      twin.par = command.par;
      dmumps_c(&twin);
      twins[command.slot] = twin;
      continue;
    }
    DMUMPS_STRUC_C& twin = twins.at(command.slot);
    std::copy(std::begin(command.icntl), std::end(command.icntl), twin.icntl);
    std::copy(std::begin(command.cntl), std::end(command.cntl), twin.cntl);
    // Nothing of the solver's own output: the first process speaks for the run.
    twin.icntl[0] = twin.icntl[1] = twin.icntl[2] = -1;
    twin.icntl[3] = 0;
    // Out of core, each process writes its own factor files, in the folder
    // its own setting names. One that cannot, or has no setting (its files
    // would go where MUMPS puts them by default, and stay there), ends the
    // run: the first process checked its own folder as the run started.
    if (command.value == 1 && twin.icntl[21] != 0) {
      try {
        apply_out_of_core(twin);
      } catch (const RunStop& stop) {
        MPI_Abort(MPI_COMM_WORLD, stop.status);
      }
      if (twin.icntl[21] == 0) {
        console() << " " << kOutOfCoreVariable << " DOES NOT REACH PROCESS " << world_rank
                  << " OF THE RUN, WHICH CANNOT PUT ITS FACTORS OUT OF CORE: PASS IT TO EVERY "
                     "PROCESS WITH mpirun -x "
                  << kOutOfCoreVariable << std::endl;
        MPI_Abort(MPI_COMM_WORLD, kStopInput);
      }
    }
    const int threads = std::min(command.blas_threads, blas_cpus());
    if (threads != blas_threads) use_blas_threads(blas_threads = threads);
    twin.job = command.value;
    dmumps_c(&twin);
    if (command.value == -2) twins.erase(command.slot);
  }
}

}  // namespace

void start_solver_processes(int* argc, char*** argv) {
  MPI_Init(argc, argv);
  MPI_Comm_rank(MPI_COMM_WORLD, &world_rank);
  at_process_end(finish_processes);
  if (world_rank != 0) serve_solver();
}

void run_mumps(DMUMPS_STRUC_C& inst) {
  const int job = inst.job;
  SolverCommand command;
  if (job == -1) {
    command.order = SolverOrder::START;
    command.slot = next_slot++;
    command.value = inst.sym;
    command.par = inst.par;
  } else {
    if (job == 1) order_on_first_process(inst);
    command.order = SolverOrder::JOB;
    command.slot = slot_of.at(inst.instance_number);
    command.value = job;
    command.blas_threads = openblas_get_num_threads();
    std::copy(std::begin(inst.icntl), std::end(inst.icntl), command.icntl);
    std::copy(std::begin(inst.cntl), std::end(inst.cntl), command.cntl);
  }
  // A process of the run that dies ends this one by a signal in the job:
  // what the files have been told is on disk by then, in whole lines.
  flush_all_channels();
  send_solver_command(command);
  dmumps_c(&inst);
  if (job == -1) slot_of[inst.instance_number] = command.slot;
  if (job == -2) slot_of.erase(inst.instance_number);
}

}  // namespace zirf
