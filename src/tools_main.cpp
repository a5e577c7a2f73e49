// zirf-tools: the mesh writers and converters of zirf, one command per tool.
#include "tools/command_table.h"

int main(int argc, char** argv) { return zirf::run_tools(argc, argv); }
