#pragma once
// The calcium time functions of the muscle model (solid material model 13):
// NCALCTF functions of at most NCALCTFMX (time, concentration) pairs, in the
// layout of the general time-function table.
#include <cstdint>

namespace zirf {

// Reads the functions from channel IIN into CALTAB (2, NCALCTF, NCALCTFMX) and
// their pair counts into NPTS (NCALCTF), echoing them to ILST. A function is
// filed under the number on its card; numbers outside 1..NCALCTF or given
// twice, pair counts outside 0..NCALCTFMX and negative concentrations are
// refused.
void CALCINPUT(double* CALTAB, int32_t* NPTS, int NCALCTF, int NCALCTFMX, int IIN, int ILST);

}  // namespace zirf
