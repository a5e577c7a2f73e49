/*
 * Arithmetic on megabytes and percentages that keeps no state; the solver's margin also enters the
 * thread rule, which lowers the count while allowance, margin and unmapped buffers together pass
 * the room.
 */
#include "solvers/sparse_memory_rules.h"

#include <algorithm>

#include "common/blas_threads.h"

namespace zirf {

double solver_margin_mb(double need) { return 16.0 + std::max(need, 0.0) / 8.0; }

int allowance_that_fits(double estimate, double room, int most) {
  if (estimate <= 0.0) return most;
  if (estimate > room) return -1;
  const double fits = 100.0 * (room / estimate - 1.0);
  // The cast rounds down, so the allowance never passes the room: 300 MB of room for an estimate
  // of 110 gives 172 %. Comparing before the cast keeps a huge ratio out of the int.
  return fits >= most ? most : static_cast<int>(fits);
}

// From 250 the retries go 125, 62, 31, 15, 7, 3, 0.
int allowance_after_refusal(int allowance) { return allowance < 4 ? 0 : allowance / 2; }

int allowance_after_delayed_pivots(int allowance, int most) {
  return std::min(most, std::max(2 * allowance, allowance + 50));
}

double blas_bytes_to_map(int threads, int workers, bool caller_mapped) {
  const int new_workers = std::max(0, threads - 1 - workers);
  return static_cast<double>(kBlasThreadBytes) * (new_workers + (caller_mapped ? 0 : 1));
}

int blas_threads_that_fit(int usable, double need, double room, int workers, bool caller_mapped) {
  const double wanted = need * (1.0 + kWorkspaceAllowance / 100.0) + solver_margin_mb(need);
  int threads = std::max(usable, 1);
  // A worker already started keeps its buffer whatever the count: dropping
  // it would take the factorisation's threads and give back no memory.
  while (threads > workers + 1 &&
         wanted > room - blas_bytes_to_map(threads, workers, caller_mapped) / 1.0E6)
    --threads;
  return threads;
}

double ordering_megabytes(int n, int64_t nz) {
  return (32.0 * static_cast<double>(nz) + 224.0 * n) / 1.0E6 + 16.0;
}

}  // namespace zirf
