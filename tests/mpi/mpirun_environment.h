#pragma once
// The environment of every mpirun the tests start: root may run it (as the
// test machines do), and in the sanitizer tree the leak check leaves out what
// OpenMPI keeps to the end of a process (openmpi.lsan), which it can name
// only with full stacks and with the layer's components kept loaded.
#include <cstdlib>
#include <string>
#include <vector>

namespace zirf::testsupport {

inline bool mpirun_present() { return std::system("command -v mpirun > /dev/null 2>&1") == 0; }

// NAME=VALUE words, as env(1) takes them.
inline std::vector<std::string> mpirun_environment() {
  return {"OMPI_ALLOW_RUN_AS_ROOT=1", "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1",
          "OMPI_MCA_mca_base_component_disable_dlclose=1",
          std::string("LSAN_OPTIONS=fast_unwind_on_malloc=0:print_suppressions=0:suppressions=") +
              ZIRF_SOURCE_DIR + "/tests/mpi/openmpi.lsan"};
}

// Sets the same in this process, for a child that starts mpirun itself.
inline void set_mpirun_environment() {
  for (const std::string& word : mpirun_environment()) {
    const size_t eq = word.find('=');
    setenv(word.substr(0, eq).c_str(), word.substr(eq + 1).c_str(), 1);
  }
}

}  // namespace zirf::testsupport
