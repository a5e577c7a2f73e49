#pragma once
// The opening of an output step as a routine of its own, for a caller that
// writes the step's results itself.
#include <cstdint>

namespace zirf {

// With NPRINT positive opens the step file of KKORAK as STAGP1 does, ".vtk"
// when CTLOUT.INDVTK is non-zero and ".UNV" otherwise: the file of the previous
// output step is closed and the mesh written. IUNIT receives the channel the
// file sits on, for the caller's result lines; with NPRINT 0 nothing happens.
// IGRP is not read.
void STAGOPEN(int& IUNIT, int KKORAK, const double* CORD, const int32_t* ID, int NP,
              const int32_t* NEL, int NDIM, int NET, int IGRP, int NETIP, const double* CCORD);

}  // namespace zirf
