#pragma once

namespace zirf {

// Every stop of the run throws this; only main (and tests) catch it. The
// status becomes the exit status of the program; WHY, when the stop gives it,
// is the cause that the run's last line names (a literal that lives as long
// as the program).
struct RunStop {
  int status;
  const char* why = nullptr;
};

constexpr int kStopNormal = 0;   // end of run, check-only input, converged segregated run
constexpr int kStopFailure = 1;  // no convergence, solver failure, exhausted work array
constexpr int kStopInput = 2;    // bad input: unreadable card, value out of range

[[noreturn]] inline void stop_run(int status, const char* why = nullptr) {
  throw RunStop{status, why};
}

}  // namespace zirf
