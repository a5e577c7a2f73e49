#pragma once
// A header of a step in the listing.
namespace zirf {

// The three header lines of a step (ILANG 1 English, 0 Serbian, other silent).
void STEPHEAD(int NNPER, int NSTEP, double TIME, int IUNIT);

}  // namespace zirf
