#include "mpi/solver_commands.h"

#include <mpi.h>

#include <chrono>
#include <thread>

namespace zirf {
namespace {

constexpr int kCommandTag = 72;

// A command waited for is looked for this often: a wait costs the solve less
// than this, and the process takes no CPU to speak of while it waits.
constexpr std::chrono::microseconds kLookInterval{500};

}  // namespace

void send_solver_command(const SolverCommand& command) {
  int size = 1;
  MPI_Comm_size(MPI_COMM_WORLD, &size);
  for (int rank = 1; rank < size; ++rank)
    MPI_Send(&command, sizeof command, MPI_BYTE, rank, kCommandTag, MPI_COMM_WORLD);
}

SolverCommand receive_solver_command() {
  SolverCommand command;
  MPI_Request request;
  MPI_Irecv(&command, sizeof command, MPI_BYTE, 0, kCommandTag, MPI_COMM_WORLD, &request);
  for (int done = 0;;) {
    MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    if (done) return command;
    std::this_thread::sleep_for(kLookInterval);
  }
}

}  // namespace zirf
