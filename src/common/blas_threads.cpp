#include "common/blas_threads.h"

#include <sched.h>

#include <cstring>
#include <initializer_list>

namespace zirf {
namespace {

cpu_set_t g_cpus;
bool g_narrowed = false;

bool names_thread_count(char** env) {
  for (char** e = env; e != nullptr && *e != nullptr; ++e)
    for (const char* name : {"OPENBLAS_NUM_THREADS=", "OMP_NUM_THREADS="})
      if (std::strncmp(*e, name, std::strlen(name)) == 0) return true;
  return false;
}

void start_libraries_on_one_cpu(int, char**, char** env) {
  if (names_thread_count(env) || sched_getaffinity(0, sizeof g_cpus, &g_cpus) != 0) return;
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
