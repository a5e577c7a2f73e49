#pragma once
// The memory a process may still take. A per-process limit (ulimit -v or -d,
// a batch queue's or a container's) refuses a mapping long before the
// machine runs out, so "not enough memory" has to say which of the two it was.
#include <cstddef>
#include <string>

namespace zirf {

// The bytes of the largest private writable mapping the process is granted
// now, at most MOST, found by asking for it (to the page): every limit
// counts so, the address-space and data limits and a strict overcommit
// policy alike.
size_t mappable_bytes(size_t MOST);

// The address space the process has mapped now, in MB.
double mapped_megabytes();

// True when the process runs under an address-space or data limit.
bool process_memory_limited();

// The cause of a stop for want of memory outside the work array: the limit
// when the process has one, otherwise the machine.
const char* no_memory_cause();

// Megabytes as the memory messages give them: one decimal, no blanks
// ("292.9").
std::string megabytes_text(double mb);

// The limits in force, in MB, as the memory messages give them:
// " (ulimit -v: 292.9 MB)"; empty without a limit.
std::string memory_limit_text();

// The limit that binds: the smaller of the address-space and data limits
// that are set, and the ulimit option that sets it ('v' or 'd'); 0 bytes
// without a limit.
struct ProcessLimit {
  size_t bytes = 0;
  char option = 'v';
};
ProcessLimit process_memory_limit();

// The limit that leaves MORE_MB megabytes more than LIMIT does, as a stop
// for want of memory names it: "A LIMIT OF AT LEAST 1512.3 MB (ulimit -v
// 1476856) WOULD SERVE", rounded up to the megabyte; empty without a limit.
// The limit named is at least the one the whole run was estimated to need.
std::string serving_limit_text(const ProcessLimit& limit, double more_mb);

// The limit in MB the whole run is estimated to need, once its size is
// known: a stop for want of memory names no smaller one, so that a run under
// the limit named does not stop again at a later, larger need.
void set_whole_run_limit_mb(double mb);

}  // namespace zirf
