#pragma once
// The sparse solver's factors out of core. ZIRF_OUT_OF_CORE=<folder> has the
// solver write its factors to files in that folder and read them back for
// every solution, for a model whose factors do not fit in memory: the
// factorisation then holds about its largest fronts in memory, not every
// factor. Each process names its files after the program, its machine and
// its process id, so that runs (and the processes of one run) sharing a
// folder keep apart. The files go when the process ends, a stop included
// (end_process); a process killed by a signal leaves them, and a later run
// that uses the folder names them.
#include <dmumps_c.h>

#include <string>
#include <vector>

namespace zirf {

inline constexpr const char* kOutOfCoreVariable = "ZIRF_OUT_OF_CORE";

// The folder ZIRF_OUT_OF_CORE names, absolute; empty when the variable is
// not set. A value that names no folder this process can write files in (an
// empty value, a folder that does not exist, a file, a folder that refuses a
// file, a path longer than the solver takes) stops the run as a refused
// start, naming the variable and the folder.
std::string out_of_core_folder();

// The start of this process's factor file names: zirf_<machine>_<process id>.
std::string out_of_core_prefix();

// Sets INST, before its analysis, to keep its factors in the folder of the
// setting, with this process's prefix, or in memory without a setting. Every
// process that runs the solver applies it to each of its instances.
void apply_out_of_core(DMUMPS_STRUC_C& INST);

// Once a run, for the first instance put out of core: the line that says
// where the factors go, and one for every earlier run whose files are left
// in the folder, on the console and in the listing.
void announce_out_of_core();

// The solver's estimate of the memory of the factorisation of INST in MB,
// its allowance included, for the process that needs most (the room is a
// process's): out of core when INST is set so.
double factorisation_estimate_mb(const DMUMPS_STRUC_C& INST);

// The factor files in FOLDER of processes of this machine that no longer
// run, by prefix (in the order of the prefixes). Files of other machines are
// not named: whether their process runs cannot be told from here.
struct LeftoverFactors {
  std::string prefix;
  int files = 0;
  double megabytes = 0.0;
};
std::vector<LeftoverFactors> leftover_factor_files(const std::string& FOLDER);

}  // namespace zirf
