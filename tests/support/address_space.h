#pragma once
// The address space of the test process, for tests that run part of the
// program under an address-space limit (ulimit -v) in a child process of a
// death test: the limit stays there.
#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace zirf::testsupport {

// The address space the process maps now, from its status file.
inline size_t mapped_bytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  return 0;
}

// Limits the process to what it maps now and FREE_MB megabytes (MiB) more;
// false when the limit cannot be set.
inline bool limit_address_space(size_t free_mb) {
  struct rlimit r {};
  r.rlim_cur = r.rlim_max = mapped_bytes() + (free_mb << 20);
  return setrlimit(RLIMIT_AS, &r) == 0;
}

}  // namespace zirf::testsupport
