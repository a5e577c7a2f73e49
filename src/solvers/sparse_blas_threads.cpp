#include "solvers/sparse_blas_threads.h"

#include <cblas.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "solvers/sparse_memory_rules.h"

namespace zirf {
namespace {

// Workers started so far (OpenBLAS keeps them, and their buffers, to the end)
// and whether the caller's buffer is in the pool.
int workers_started = 0;
bool caller_buffer_mapped = false;

// A product large enough for the library's blocked kernels, which take their
// buffer from the pool and give it back there.
void map_caller_buffer() {
  constexpr int n = 256;
  std::vector<double> a(n * n, 1.0), c(n * n, 0.0);
  cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1.0, a.data(), n, a.data(), n,
              0.0, c.data(), n);
  caller_buffer_mapped = true;
}

}  // namespace

int blas_cpus() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

int blas_threads_asked() {
  bool set = false;
  for (const char* name : {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS"}) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') continue;
    set = true;
    if (const int n = std::atoi(v); n > 0) return n;
  }
  return set ? blas_cpus() : 1;
}

double blas_bytes_to_map(int threads) {
  return blas_bytes_to_map(threads, workers_started, caller_buffer_mapped);
}

int blas_threads_for(int usable, double need, double room) {
  return blas_threads_that_fit(usable, need, room, workers_started, caller_buffer_mapped);
}

void use_blas_threads(int threads) {
  openblas_set_num_threads(threads);
  workers_started = std::max(workers_started, threads - 1);
  if (!caller_buffer_mapped) map_caller_buffer();
}

}  // namespace zirf
