/*
 * PULSWALL scales the X and Y of a mesh with a sine in time and gives the prescribed wall
 * velocities the matching rate; PROFLIST lists velocities at fixed heights. Neither keeps any
 * state between calls.
 */
#include "outside/output/wall_motion_helpers.h"

#include <cmath>

#include "common/fortran_format.h"
#include "output/result_io.h"

namespace zirf {

void PULSWALL(double* CCORD, const double* CORD, double TIME, int NPT, const double* VIN,
              double* VOUT, int NUMZAD, const int32_t* NZAD) {
  constexpr double kOmega = 2.0943951023931953;
  constexpr double kAmplitude = 0.03717345476688636;
  constexpr double kRate = 0.07785590160280177;  // amplitude times omega
  // The wall is told to move with the rate of the scaling, so that nodes on it
  // follow the moved coordinates.
  const double rate = kRate * std::cos(kOmega * TIME);
  for (int i = 0; i < NUMZAD; ++i) {
    const int32_t node = NZAD[3 * i], kind = NZAD[3 * i + 1];
    double value = VIN[i];
    // DOF kind 1 picks X and kind 2 picks Y, hence the index kind - 1.
    if (node >= 1 && node <= NPT && (kind == 1 || kind == 2))
      value = node_xyz(CORD, node)[kind - 1] * rate;
    VOUT[i] = value;
  }
  // The factor applies to the unmoved CORD, so repeated calls do not accumulate. At TIME 0.75 the
  // sine is 1: f is 1.03717 and the wall rate passes through zero.
  const double f = 1.0 + kAmplitude * std::sin(kOmega * TIME);
  for (int n = 0; n < NPT; ++n) {
    CCORD[3 * n] = CORD[3 * n] * f;
    CCORD[3 * n + 1] = CORD[3 * n + 1] * f;
  }
}

void PROFLIST(const double* CORD, const double* V, int NPT, const int32_t* ID, int IUNIT,
              double TIME) {
  static constexpr double kHeights[3] = {0.0, 0.0019305000314489007, 0.0037124999798834324};
  fline(IUNIT, {"TIME(S)= ", TIME});
  // Equation numbers are 1-based; a DOF without one prints as 0.0.
  auto value = [&](int32_t equation) { return equation > 0 ? V[equation - 1] : 0.0; };
  for (int i = 1; i <= 3; ++i) {
    fline(IUNIT, {"X/XLM= ", i});
    for (int j = 1; j <= NPT; ++j) {
      const double* x = node_xyz(CORD, j);
      if (std::abs(x[1] - kHeights[i - 1]) > 1.0e-7) continue;
      const int32_t* idrow = ID + 11 * static_cast<int64_t>(j - 1);
      fwrite(IUNIT, "(I5,4(1PE13.5))", {j, value(idrow[1]), x[0], value(idrow[0]), x[0]});
    }
  }
}

}  // namespace zirf
