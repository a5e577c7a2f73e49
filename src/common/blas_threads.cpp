#include "common/blas_threads.h"

#include <sched.h>

namespace zirf {
namespace {

cpu_set_t g_cpus;
bool g_narrowed = false;

void start_libraries_on_one_cpu(int, char**, char**) {
  if (sched_getaffinity(0, sizeof g_cpus, &g_cpus) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &g_cpus)) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(c, &one);
      g_narrowed = sched_setaffinity(0, sizeof one, &one) == 0;
      return;
    }
}

// The executable's pre-initialisers run before the initialisers of every
// shared library it loads; this file is part of the program only where main
// calls restore_cpus_after_library_start.
__attribute__((section(".preinit_array"),
               used)) void (*const kStartLibrariesOnOneCpu)(int, char**,
                                                            char**) = start_libraries_on_one_cpu;

}  // namespace

void restore_cpus_after_library_start() {
  if (g_narrowed) sched_setaffinity(0, sizeof g_cpus, &g_cpus);
  g_narrowed = false;
}

}  // namespace zirf
