#pragma once
// Checks of element geometry: which side of a line two points lie on, and the
// corner angles of the quadrilateral node groups of 8-word rows.
#include <cstdint>

namespace zirf {

// True when P and Q (2-vectors) lie strictly on the same side of the line AB.
bool SAMESIDE(const double* A, const double* B, const double* P, const double* Q);

// For NETIP 3 and ISW non-zero: writes to channel IUNIT the interior corner
// angles of the quadrilaterals of words 1-4 and 5-8 of every element row (rows
// of NDIM + 1 words), marks angles above 3.13, and stops the run after the last
// element (a zero edge stops it at once). Otherwise it does nothing.
void QUADANG(const double* CORD, const int32_t* NEL, int NETIP, int NET, int NDIM, int ISW,
             int IUNIT);

}  // namespace zirf
