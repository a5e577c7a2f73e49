#pragma once
// Compact node cards (node number, three constraint codes, X, Y, Z in the
// fixed layout I5, 1X, 3I2, 2X, 3F10.6) read through the card reader and
// numbered while they are read.
#include <cstdint>

namespace zirf {

// Reads NP cards from IUNIT into ID (NDOF codes per node) and CORD, turning
// each free code (0) into the next equation number and each prescribed one
// into 0, in card order; NEQ receives the count. Then echoes the numbered
// table on LUNIT. A node number outside 1..NP stops the run at its card;
// NDOF other than 3 (the layout has three code fields) stops before any read.
void NODCRD(int32_t* ID, double* CORD, int NP, int IUNIT, int LUNIT, int NDOF, int& NEQ);

}  // namespace zirf
