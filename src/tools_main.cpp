// zirf-tools: the mesh writers and converters of zirf, one command per tool.
#include <csignal>

#include "tools/command_table.h"
#include "tools/hidden_files.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails and is reported with the file's name.
  std::signal(SIGXFSZ, SIG_IGN);
  zirf::remove_hidden_files_on_interrupt();
  return zirf::run_tools(argc, argv);
}
