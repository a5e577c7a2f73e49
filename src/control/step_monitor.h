#pragma once
// Outputs of a step after its iterations: the element pressure table of the
// listing and the per-step monitor of output steps.
#include <cstdint>

namespace zirf {

// Prints the element pressures P (IDPRIT values per element) of a penalty
// formulation: NETIP 2 the first (NGAUS - 1)^2 values of each element, NETIP 3
// the first one. Nothing when a prescribed motion is active or PENALT <= 0.
void PRESTAB(const double* P, int NET, int NETIP, int IUNIT, int NGAUS, int IDPRIT, double PENALT);

// At step 1 records the largest absolute nodal pressure in PMAX1 of PVTAB; at
// the last step of the first period (KOR = NTABF(1)) derives the index from
// time function 1 (at T0 + 1.0 and at T0 + NTABF(1), read as TIMFUN reads it,
// without its warning), the area of the traction surfaces of NGPSIL and two
// pressure measures, writes its parts on channel 777 and the index to
// "vFAI.txt". T0 is the time the run's clock starts at (a restart's initial
// state; 0 otherwise). Without a time function it does nothing. IUNIT is not
// used.
void STEPMON(const double* TABF, const int32_t* ITFMAX, int NTABFT, int IUNIT, const double* GNODE,
             int NP, int KOR, const int32_t* NGPSIL, const double* CORD, int MAXSIL,
             const int32_t* NTABF, double T0 = 0.0);

}  // namespace zirf
