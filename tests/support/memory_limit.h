#pragma once
// Runs of the program under a per-process memory limit (ulimit -v), as a
// batch queue or a container sets one: the work array then takes what the
// limit leaves, which the listing's memory report gives.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"

namespace zirf::testsupport {

// A sanitizer reserves terabytes of address space for its shadow memory: no
// address-space limit lets such a program start.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitsWork = false;
#else
constexpr bool kAddressSpaceLimitsWork = true;
#endif

// Runs the program on DECK under an address-space limit of LIMIT_KB, with
// ENV (assignments such as "OPENBLAS_NUM_THREADS=4") in its environment, for
// at most a minute.
inline ProgramRun run_limited(const std::string& label, const std::string& deck, long limit_kb,
                              const std::string& env = "") {
  const std::filesystem::path dir = run_folder(label);
  std::ofstream(dir / "zirf.dat", std::ios::binary) << deck;
  const std::string command =
      "ulimit -v " + std::to_string(limit_kb) + " && exec env " + env + " " + ZIRF_BINARY;
  return run_binary_in_folder(dir, "timeout", {"60", "/bin/sh", "-c", command}, "\n\n\n");
}

// The number of megabytes the listing's memory report gives the work array;
// -1 without a report.
inline double held_megabytes(const std::string& listing) {
  const std::string head = " THIS VERSION OF THE PROGRAM ZIR-F HAS MAXIMUM";
  const size_t at = listing.find(head);
  if (at == std::string::npos) return -1.0;
  return std::stod(listing.substr(at + head.size(), 15));
}

// The limit in kB under which the work array holds about MB megabytes on
// this machine, or -1 when that cannot be found. Under a limit the array
// takes three quarters of what the process may still map, less a BLAS
// buffer of 136 MiB; a run of DECK (any deck that reaches the memory report)
// under a limit of 400 MB measures what the process maps besides.
inline long limit_for_work_array(double mb, const std::string& deck) {
  constexpr double kBlasBuffer = 136.0 * 1048576.0;
  constexpr long kProbeKb = 400000;
  const ProgramRun probe = run_limited("limit_probe", deck, kProbeKb);
  const double held = held_megabytes(probe.read("zirf.lst"));
  if (held <= 0.0) return -1;
  const double mapped = kProbeKb * 1024.0 - (held * 1.0E6 + kBlasBuffer) / 0.75;
  return std::lround((mapped + (mb * 1.0E6 + kBlasBuffer) / 0.75) / 1024.0);
}

}  // namespace zirf::testsupport
