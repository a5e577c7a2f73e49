#pragma once
// Fluid equation numberings that treat the words of ID as input codes.
#include <cstdint>

namespace zirf {

// The words of ID as input codes (0 or less free), numbered
// node by node (EQNUMN) or by the column groups of EQNUMC and EQNUMC2, which
// differ in the word a positive PENALT fixes for planar nodes.
void EQNUMN(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);
void EQNUMC(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);
void EQNUMC2(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);

}  // namespace zirf
