#pragma once
// Runs of the program under a per-process memory limit (ulimit -v), as a
// batch queue or a container sets one: the work array then takes what the
// limit leaves, which the listing's memory report gives.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/work_array_size.h"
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
// ENV (assignments such as "OPENBLAS_NUM_THREADS=4") in its environment,
// ended by the guard against a hang.
inline ProgramRun run_limited(const std::string& label, const std::string& deck, long limit_kb,
                              const std::string& env = "") {
  const std::filesystem::path dir = run_folder(label);
  std::ofstream(dir / "zirf.dat", std::ios::binary) << deck;
  const std::string command =
      "ulimit -v " + std::to_string(limit_kb) + " && exec env " + env + " " + ZIRF_BINARY;
  return run_binary_in_folder(
      dir, "timeout", {std::to_string(kHangGuardSeconds), "/bin/sh", "-c", command}, "\n\n\n");
}

// The limit in kB a memory stop names as the one that would serve; -1
// without one.
inline long named_limit_kb(const std::string& console) {
  const std::string head = "(ulimit -v ";
  const size_t serve = console.rfind(") WOULD SERVE");
  const size_t at = serve == std::string::npos ? serve : console.rfind(head, serve);
  if (at == std::string::npos) return -1;
  return std::stol(console.substr(at + head.size()));
}

// The number of megabytes the listing's memory report gives the work array;
// -1 without a report.
inline double held_megabytes(const std::string& listing) {
  const std::string head = " THIS VERSION OF THE PROGRAM ZIR-F HAS MAXIMUM";
  const size_t at = listing.find(head);
  if (at == std::string::npos) return -1.0;
  return std::stod(listing.substr(at + head.size(), 15));
}

// The megabytes the work array held under a limit before the first step
// kept what the model needs and gave the rest back; -1 when it kept all.
inline double megabytes_held_at_start(const std::string& console) {
  const std::string head = " UNDER THE MEMORY LIMIT THE WORK ARRAY KEEPS ";
  const size_t at = console.find(head);
  if (at == std::string::npos) return -1.0;
  const size_t of = console.find(" MB OF THE ", at);
  return of == std::string::npos ? -1.0 : std::stod(console.substr(of + 11));
}

// The limit in kB under which the work array holds about MB megabytes on
// this machine until the first step, or -1 when that cannot be found. Under
// a limit the array takes what the process may still map less its room
// (common/work_array_size.h); a run of DECK (any small deck that reaches its
// first step) under a limit of 400 MB measures what the process maps besides.
inline long limit_for_work_array(double mb, const std::string& deck) {
  constexpr long kProbeKb = 400000;
  const ProgramRun probe = run_limited("limit_probe", deck, kProbeKb);
  const double held = megabytes_held_at_start(probe.console());
  if (held <= 0.0) return -1;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const auto mappable = [page](double megabytes) {
    return static_cast<double>(
        mappable_bytes_for(static_cast<int64_t>(megabytes * 1.0E6 / 4.0), page));
  };
  const double mapped = kProbeKb * 1024.0 - mappable(held);
  return std::lround((mapped + mappable(mb)) / 1024.0);
}

}  // namespace zirf::testsupport
