#pragma once
// Two helpers of planar channel runs: a wall that pulsates with a sine of
// period 3 time units, and velocity profiles across the channel at three
// fixed heights.
#include <cstdint>

namespace zirf {

// Scales X and Y of every node by f(t) = 1 + a sin(w t) into CCORD (Z is not
// written), w = 2 pi / 3, a = 0.03717345476688636, and gives the prescribed
// entries of NZAD (node, DOF kind, time function) the velocity of that
// motion: kind 1 X a w cos(w t), kind 2 Y a w cos(w t); entries of other
// kinds, and of nodes outside 1..NPT, keep their input value.
void PULSWALL(double* CCORD, const double* CORD, double TIME, int NPT, const double* VIN,
              double* VOUT, int NUMZAD, const int32_t* NZAD);

// On IUNIT: the time, then per height of the table (0, 0.0019305, 0.0037125
// as single-precision values) its number and one line per node whose Y lies
// within 1.0E-7 of it: node, V of the equation of IDROW word 2 (0.0 without
// one), X, V of the equation of word 1, X.
void PROFLIST(const double* CORD, const double* V, int NPT, const int32_t* ID, int IUNIT,
              double TIME);

}  // namespace zirf
