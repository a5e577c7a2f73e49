#pragma once
// The stop of a skyline factorisation at a pivot it cannot use: zero (of
// magnitude 1.0E-20 or less) while a term of its row or column must be divided
// by it, or not a number. The skyline solvers do not pivot, so a zero pivot
// there means the numbering reaches an equation before anything that fixes it
// (a pressure before the velocities it couples to); going on would return
// values that mean nothing, and the iterations would run to their limit.
#include <cstdint>

namespace zirf {

// A pivot of magnitude at or below this is zero.
inline constexpr double kZeroPivot = 1.0E-20;

// The equation words of the numbering (ID rows of kIdWords words, NP nodes),
// so that the stop can name the node and DOF kind of an equation.
struct EquationOwners {
  const int32_t* ID = nullptr;
  int NP = 0;
};

// Writes the cause, the equation and, when OWNERS knows it, its node and DOF
// kind on the console and the listing, then stops the run as a failure.
[[noreturn]] void stop_at_pivot(int equation, double pivot, const EquationOwners* owners);

}  // namespace zirf
