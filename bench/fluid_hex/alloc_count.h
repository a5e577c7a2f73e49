#pragma once
// Heap allocations through operator new since the program started, counted by
// the program's own replacement of the global allocation functions, and the
// quiet runner of the benchmarks that count them.
namespace zirf::bench {

long heap_allocations();

// Heap allocations during f().
template <class F>
long allocations_of(F f) {
  const long before = heap_allocations();
  f();
  return heap_allocations() - before;
}

// Runs the registered benchmarks with the console and the listing (channel
// 56) kept out of the report.
void run_quiet_benchmarks(int& argc, char** argv);

}  // namespace zirf::bench
