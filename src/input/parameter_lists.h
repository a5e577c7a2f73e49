#pragma once
// Routines over the parameter lists IPAR and RPAR (slot names in
// common/parameter_slots.h).
#include <cstdint>

#include "common/parameter_slots.h"

namespace zirf {

// The period tables of the main program from IPAR: NPER, the step counts
// and the time steps.
void PERCOPY(const int32_t* IPAR, int32_t* NTABF, double* VREME, int& NPER);

// Pressure points per element from PENALT, NETIP and NDIM: 2 without a
// penalty; with one, 1, 4 or 8 by the element kind, 0 for an element type
// that has none, and IDPRIT unchanged where no rule applies.
void IDPRULE(int& IDPRIT, double PENALT, int NETIP, int NDIM);

// NDIM = NP2DMX and the element vector length NDES (3 x NDIM + 4 planar, 45
// spatial, unchanged otherwise).
void NDESSET(int& NDIM, int& NDES, int NP2DMX, int NETIP);

}  // namespace zirf
