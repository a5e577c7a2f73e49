#pragma once
// What a failed job of the sparse solver tells the user: the solver's status
// words translated into the cause and what to change.
#include <string>
#include <vector>

#include "common/memory_room.h"

namespace zirf {

// The status of a failed job and what the program knows around it.
struct SparseFailure {
  int info1 = 0, info2 = 0;  // the solver's INFO(1) and INFO(2)
  int allowance = 0;         // the working-space allowance of the last try, in %
  MemoryRoom room;           // the memory the job had when it started
  // A zero pivot: its equation (0: not found) and, where the caller named
  // the equations' owners, its node and DOF kind.
  int equation = 0, node = 0, kind = 0;
  // What the failed job needs in MB as far as the program knows it: the
  // working space of the factorisation's last try, the bound of the
  // analysis's ordering; 0 when not known.
  double need_mb = 0.0;
};

// The lines (each with its leading blank) that follow "ERROR IN SOLVER
// EXECUTION - STOPPING CALCULATION" for a failure F.
std::vector<std::string> sparse_failure_lines(const SparseFailure& F);

// The megabytes of a size the solver gives in INFO(2): entries of 8 bytes,
// a negative count in millions.
double sparse_size_megabytes(int info2);

}  // namespace zirf
