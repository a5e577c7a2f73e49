#pragma once
// The memory a run may still take before a large allocation: what the machine
// has available, or, when the process runs under a memory limit that leaves
// less, what the limit leaves. A stop for want of memory names the smaller of
// the two and which it is, so that the user raises the right one.
#include <string>

namespace zirf {

// The memory the machine has available for the run, in MB: the line
// "MemAvailable:" of /proc/meminfo and the memory the program's heap holds
// free (the solver's arrays of earlier cycles stay there); -1 when the line
// is not known. Tests fake a small machine with the variable
// ZIRF_TEST_MEMAVAILABLE_MB, which this reads in place of both.
double available_memory_mb();

// The MemAvailable figure of a /proc/meminfo text in MB; -1 without one.
double mem_available_mb(const std::string& meminfo);

// The room of a run and what bounds it.
struct MemoryRoom {
  double mb = -1.0;            // -1: not known
  bool process_limit = false;  // the process's memory limit, not the machine
};

// The smaller of the machine's available memory and, under a process memory
// limit, what the process may still map (with what its heap holds free).
MemoryRoom memory_room();

// The room as the memory messages end: "THIS MACHINE HAS 9090.6 MB AVAILABLE"
// or "THE PROCESS'S MEMORY LIMIT LEAVES IT 5859.0 MB (ulimit -v: 6000.0 MB)".
std::string memory_room_text(const MemoryRoom& room);

// The room as a stop for want of NEED_MB megabytes ends it: the room and,
// when the process's limit is what leaves too little, the limit that would
// serve ("...; A LIMIT OF AT LEAST 560.0 MB (ulimit -v 546875) WOULD
// SERVE"), so that the user raises it once, by enough.
std::string memory_shortfall_text(double need_mb, const MemoryRoom& room);

}  // namespace zirf
