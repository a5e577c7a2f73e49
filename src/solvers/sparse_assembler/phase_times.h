#pragma once
// Wall-clock times of the phases of the sparse path, for the lid-driven cube
// benchmark (bench/lid_cube). A build configured with -DZIRF_PHASE_TIMES=ON
// prints one line per solved system on standard error; in every other build
// the timers are empty and compile away, and the program prints nothing new.
#include <chrono>

namespace zirf {

#ifdef ZIRF_PHASE_TIMES
inline constexpr bool kPhaseTimes = true;
#else
inline constexpr bool kPhaseTimes = false;
#endif

enum class Phase {
  TREE,      // sparse_add and sparse_set
  COUNT,     // sparse_count
  WRITE,     // sparse_write
  KILL,      // sparse_kill
  INIT,      // SPSINIT: the solver's initialisation job and the entry arrays
  READ,      // SPSREAD
  ANALYSIS,  // the analysis job
  FACTOR,    // the factorisation job
  SOLVE,     // SPSSOLVE
  END,       // SPSKILL: the end job and the release of the arrays
  kCount
};

// Adds the time from its construction to its end to one phase.
class PhaseScope {
 public:
  explicit PhaseScope(Phase p) : phase_(p) {
    if constexpr (kPhaseTimes) start_ = std::chrono::steady_clock::now();
  }
  ~PhaseScope() {
    if constexpr (kPhaseTimes) add_phase_time(phase_, start_);
  }
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

 private:
  static void add_phase_time(Phase p, std::chrono::steady_clock::time_point start);
  Phase phase_;
  std::chrono::steady_clock::time_point start_;
};

// The assembly window opens at sparse_init and closes at sparse_count: the
// element loop runs inside it, between the tree's own times. NZ is the
// number of terms assembled.
void phase_window_open();
void phase_window_close(long NZ);

// Prints the line of the system of N equations just solved and starts the
// next one.
void phase_times_report(int N);

}  // namespace zirf
