#pragma once
// Peak memory of a call, two ways: the heap that operator new hands out
// (exact, but blind to mmap and to the solver's own allocations) and the
// resident size of the process (everything, but only what was not resident
// already: memory freed to the allocator and reused is not seen again).
#include <cstdint>

namespace zirf::bench {

// Bytes handed out by operator new and not yet freed.
int64_t live_heap_bytes();

struct PeakMemory {
  int64_t heap = 0;      // largest growth of the live heap, bytes
  int64_t resident = 0;  // largest growth of the resident size, bytes
};

void start_peak_memory();
PeakMemory peak_memory_since_start();

template <class F>
PeakMemory peak_memory_of(F f) {
  start_peak_memory();
  f();
  return peak_memory_since_start();
}

}  // namespace zirf::bench
