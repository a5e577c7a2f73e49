#pragma once
// The element group card with its motion cards and element data card, and the
// connectivity cards of the group (only group 1 is read).
#include <cstdint>

namespace zirf {

// Group card (NETIP, NET, INDAX, MOTCODE), the motion cards of MOTCODE into
// MOVBND, and the element data card (MATMODEL, NP2DMX, PENALT); NP2DMX 0
// becomes 4. A planar group takes only 4 or 9 nodes per element. LINES, when
// given, receives the lines of the group card and of the element data card,
// for refusals of the model that these cards set. IPENAL 1 (every pressure
// fixed) with PENALT 0 in a flow model is refused at the element data card.
void GRPDAT(int IULAZ, int& NETIP, int& NET, int& INDAX, int& NP2DMX, double& PENALT, int IIZLAZ,
            int& MATMODEL, int* LINES = nullptr, int IPENAL = 0);

// Whether the rows of the group are cut into tetrahedra: rows of 6 words, and
// rows of 8 words in the segregated scheme (METOD 4).
bool split_rows(int NETIP, int NDIM);

// The NET connectivity cards into NEL, NDIM + 1 words per element (nodes, then
// the domain word). Element numbers must lie in 1..NET and node words in 0..NP.
void ELMCON(int32_t* NEL, int NET, int NETIP, int NDIM, int NP, int IULAZ, int IIZLAZ);

}  // namespace zirf
