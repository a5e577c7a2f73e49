/*
 * Measures how much the process can still map by asking the kernel for mappings and handing them
 * straight back, and reads the soft address-space and data limits to word the stops for want of
 * memory. A limit of 0 bytes stands for no limit, and the messages about limits are then empty.
 * The whole-run estimate is shared state: it raises the limit that serving_limit_text names once
 * it has been set, so it has to be set first. A megabyte here is 1.0E6 bytes, while the ulimit
 * figure counts units of 1024 bytes.
 */
#include "common/memory_limits.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "common/fortran_format.h"

namespace zirf {
namespace {

double g_whole_run_limit_mb = 0.0;

bool maps(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  munmap(p, bytes);
  return true;
}

// The soft limit of RESOURCE in bytes; 0 when there is none.
rlim_t limit_of(int resource) {
  struct rlimit r {};
  if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 0;
  return r.rlim_cur;
}

std::string megabytes(rlim_t bytes) {
  return megabytes_text(static_cast<double>(bytes) / 1.0E6) + " MB";
}

}  // namespace

std::string megabytes_text(double mb) {
  std::string t = fformat("(F20.1)", {mb});
  t.pop_back();
  return t.substr(t.find_first_not_of(' '));
}

size_t mappable_bytes(size_t MOST) {
  if (maps(MOST)) return MOST;
  // Searched in whole pages, as a limit counts them: found to within a
  // megabyte, the room came out up to a megabyte short, and the limit a stop
  // named from it refused the run again.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Bisection in pages: FITS was granted (or is 0) and FAILS refused. Rounding up keeps FAILS a
  // refused size: MOST = 10000 with pages of 4096 gives 3, so at most 8192 is returned.
  size_t fits = 0, fails = (MOST + page - 1) / page;
  while (fails - fits > 1) {
    const size_t mid = fits + (fails - fits) / 2;
    (maps(mid * page) ? fits : fails) = mid;
  }
  return fits * page;
}

double mapped_megabytes() {
  std::ifstream in("/proc/self/statm");
  double pages = 0.0;
  if (!(in >> pages)) return 0.0;
  return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1.0E6;
}

bool process_memory_limited() { return limit_of(RLIMIT_AS) != 0 || limit_of(RLIMIT_DATA) != 0; }

const char* no_memory_cause() {
  return process_memory_limited()
             ? "NOT ENOUGH MEMORY WITHIN THE PROCESS'S MEMORY LIMIT (ulimit -v OR -d, A BATCH "
               "QUEUE, A CONTAINER)"
             : "NOT ENOUGH MEMORY ON THIS MACHINE";
}

std::string memory_limit_text() {
  std::string text;
  if (const rlim_t as = limit_of(RLIMIT_AS)) text += "ulimit -v: " + megabytes(as);
  if (const rlim_t data = limit_of(RLIMIT_DATA))
    text += (text.empty() ? "" : ", ") + std::string("ulimit -d: ") + megabytes(data);
  return text.empty() ? text : " (" + text + ")";
}

ProcessLimit process_memory_limit() {
  const rlim_t as = limit_of(RLIMIT_AS), data = limit_of(RLIMIT_DATA);
  // Equal limits are reported as 'v'; with neither set this falls through to 0 bytes.
  if (data != 0 && (as == 0 || data < as)) return {static_cast<size_t>(data), 'd'};
  return {static_cast<size_t>(as), 'v'};
}

void set_whole_run_limit_mb(double mb) { g_whole_run_limit_mb = mb; }

std::string serving_limit_text(const ProcessLimit& limit, double more_mb) {
  if (limit.bytes == 0) return {};
  const double at_least =
      std::max(static_cast<double>(limit.bytes) / 1.0E6 + more_mb, g_whole_run_limit_mb);
  // The small subtraction keeps rounding noise above a whole number from costing another megabyte:
  // 1512.3 gives 1513, and then 1477540 for ulimit.
  const double mb = std::ceil(at_least - 1.0E-9);
  const long long kb = static_cast<long long>(std::ceil(mb * 1.0E6 / 1024.0));
  return "A LIMIT OF AT LEAST " + megabytes_text(mb) + " MB (ulimit -" + limit.option + " " +
         std::to_string(kb) + ") WOULD SERVE";
}

}  // namespace zirf
