#include "alloc_count.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include "common/channels.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Kept apart from the code that allocates, so that the compiler does not pair
// an inlined new with this free.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zirf::bench {

long heap_allocations() { return g_allocations.load(std::memory_order_relaxed); }

void run_quiet_benchmarks(int& argc, char** argv) {
  std::ostringstream quiet;
  set_console(&quiet);
  attach_output(56, quiet);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  close_chan(56);
  set_console(nullptr);
}

}  // namespace zirf::bench
