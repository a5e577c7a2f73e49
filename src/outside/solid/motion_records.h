#pragma once
// The nodal values of the motion listing (solid/motion_listing.h) as records
// of a direct-access file.
namespace zirf {

// Writes the six values of PRTMOTION's node lines of output K (1 at the first
// call, which opens "BDIR" on channel 51 afresh) as records (K - 1) NP + i of
// six little-endian doubles (48 bytes) each; the file stays open.
void BDIRWRITE(const double* GNODE, int NP, const double* CCORD, const double* CORD, int K);

}  // namespace zirf
