#pragma once
// Heap allocations through operator new since the program started, counted by
// the program's own replacement of the global allocation functions.
namespace zirf::bench {

long heap_allocations();

}  // namespace zirf::bench
