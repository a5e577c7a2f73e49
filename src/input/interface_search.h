#pragma once
// The fluid-solid interface: nodes shared by fluid elements (domain word 1)
// and any other element, the flags of the nodes of non-fluid elements, and the
// numbering of the solid equations from the solid codes of ID2.
#include <cstdint>

namespace zirf {

// Search and interface listing on arrays the caller gives: S holds 3 x NP
// integers of scratch, FLAGS NP node flags, LIST at least NP integers; on
// return LIST(1..NCONN) holds the interface nodes in the order the fluid
// elements meet them. Node words of 0 are skipped.
void IFCLIST(const int32_t* NEL, int NP, int NET, int NDIM, int32_t* S, int32_t* FLAGS,
             int32_t* LIST, int& NCONN, int IIZLAZ);

// Reserves the interface arrays and the solid arrays from LMAX upward (the
// solid equation numbers and node flags must already be reserved, at
// SOLPTR.LSOLEQ and SOLPTR.LNODFLG), numbers the solid equations and prints
// the interface list and the table of fluid and solid equation numbers.
void IFCSRCH(int& LMAX, int NTOT, int NP, int NET, int NDIM, const int32_t* NEL, int32_t* ID2,
             const int32_t* ID, int IIZLAZ);

}  // namespace zirf
