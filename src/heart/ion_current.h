#pragma once
// Ionic (membrane) current of the two-variable excitable-tissue model. The
// potential of the tissue is solved in DOF kind 5 of the coupled tetrahedral
// flow loop; the current enters that equation as a source, evaluated at the
// previous-step potential and the recovery variable w:
//   b = u + 0.085 (shift to the resting potential)
//   I(b, w) = 2600 b (0.13 - b / 0.12) (1 - b / 0.12) + 1000 w b
// (single-precision model constants widened to double), and every routine
// subtracts I from its entry. The recovery array WREC holds three reals per
// node, w being the first.
#include <cstdint>

namespace zirf {

// The shift of the potential to its resting value, and the potential range
// of the model (0.085 and 0.12 in single precision).
inline constexpr double kIonRestShift = 0.08500000089406967;
inline constexpr double kIonRange = 0.11999999731779099;

// The current of one node.
double ionic_current(double u, double w);

// Element right-hand side R: the kind-5 entry of each element node i = 1..NDIM
// (position 3 NDIM + NP4 + i, NP4 = 11 for 11 functions, else 4) loses the
// current at the element value U of the same position and w of the node
// NEL(i, NLM). Element rows hold NDIM + 1 words. A null WREC stands for a
// recovery variable at its start value 0 everywhere.
void IONCURR(double* R, const double* U, const double* WREC, const int32_t* NEL, int NDIM, int NLM);

}  // namespace zirf
