/*
 * Adds up seconds per phase in file-level totals and prints them as one line per solved system.
 * Ending PhaseScope objects feed the totals, the window calls record the assembly span and its
 * term count, and the report prints it all, then zeroes the times for the next system.
 */
#include "solvers/sparse_assembler/phase_times.h"

#include <sys/resource.h>

#include <array>
#include <cstdio>

namespace zirf {
namespace {

using Clock = std::chrono::steady_clock;

std::array<double, static_cast<int>(Phase::kCount)> seconds{};
Clock::time_point window_start;
double window = 0.0;
long terms = 0;
// The end of the previous report: the time from there to the next assembly
// is the driver's own work between two systems.
Clock::time_point last_report;
bool reported = false;
double between = 0.0;

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

}  // namespace

void PhaseScope::add_phase_time(Phase p, Clock::time_point start) {
  seconds[static_cast<int>(p)] += since(start);
}

void phase_window_open() {
  if constexpr (!kPhaseTimes) return;
  window_start = Clock::now();
  // The first window has no earlier report to measure from, so its gap is 0.
  between = reported ? std::chrono::duration<double>(window_start - last_report).count() : 0.0;
}

void phase_window_close(long nz) {
  if constexpr (!kPhaseTimes) return;
  // This is plain elapsed time, so phases timed inside the window count in both figures.
  window = since(window_start);
  terms = nz;
}

void phase_times_report(int N) {
  if constexpr (!kPhaseTimes) return;
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto s = [](Phase p) { return seconds[static_cast<int>(p)]; };
  std::fprintf(stderr,
               "phase-times window %.6f tree %.6f count %.6f write %.6f kill %.6f init %.6f "
               "read %.6f analysis %.6f factor %.6f solve %.6f end %.6f between %.6f "
               "neq %d nz %ld maxrss_kb %ld\n",
               window, s(Phase::TREE), s(Phase::COUNT), s(Phase::WRITE), s(Phase::KILL),
               s(Phase::INIT), s(Phase::READ), s(Phase::ANALYSIS), s(Phase::FACTOR),
               s(Phase::SOLVE), s(Phase::END), between, N, terms, use.ru_maxrss);
  seconds.fill(0.0);
  window = between = 0.0;
  // Taken after the printing, so the cost of the line itself stays out of the next gap.
  last_report = Clock::now();
  reported = true;
}

}  // namespace zirf
