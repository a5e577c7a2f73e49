#pragma once
// What the first process of an MPI run tells the others, which serve the
// sparse solver: which instance to start, work on or end, and when the run
// ends. Every command is followed by the call of MUMPS that it names, made by
// every process together.
#include <dmumps_c.h>

namespace zirf {

enum class SolverOrder : int {
  START = 1,   // start an instance in SLOT with SYM and PAR (VALUE, PAR)
  JOB = 2,     // run job VALUE on the instance of SLOT, with its controls
  FINISH = 3,  // the run ends with status VALUE
};

struct SolverCommand {
  SolverOrder order = SolverOrder::FINISH;
  int slot = 0;
  int value = 0;
  int par = 0;
  // The BLAS threads of the first process's factorisation.
  int blas_threads = 1;
  // The first process's controls: they rule the job in every process.
  MUMPS_INT icntl[60] = {};
  double cntl[15] = {};
};

// Sends COMMAND from the first process to each of the others.
void send_solver_command(const SolverCommand& command);

// Waits for the next command from the first process. The wait sleeps between
// looks, so that a process waiting through the program's assembly leaves its
// CPU to the others.
SolverCommand receive_solver_command();

}  // namespace zirf
