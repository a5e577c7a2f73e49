#pragma once
// The output count of the prescribed-motion block, from the restart card.
namespace zirf {

// Turns the restart card's output words into the prescribed-motion words of
// the output count: B6 (MOVBND.MOTI3) becomes the number of output steps from
// RSTDAT.NOUTF to NOUTL every NOUTIV, B7 (MOVBND.MOTC) is scaled by NOUTIV.
// An interval of 0 or less changes nothing.
void MOTOUTCNT();

}  // namespace zirf
