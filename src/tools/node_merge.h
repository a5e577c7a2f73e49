#pragma once
// Coincident nodes (within 0.001 in X, Y and Z) merged into the lowest-
// numbered one, the survivors renumbered in order, and the merged mesh
// written to "MERGE.DAT" as node, element and prescribed-value sections.
#include <cstdint>

namespace zirf {

// CORD and the prescribed values (NZAD, ZADVR, NUMZAD) are read; the NDIM
// node words of the NET rows of NEL are rewritten with the new numbers (an
// empty word stays 0); NEW (NP integers) receives each node's new number, or
// minus the number of the node it was merged into; NP becomes the number of
// surviving nodes. A node within reach of two survivors takes the later one.
void NODMERGE(const double* CORD, int32_t* NEL, int NDIM, int& NP, int NET, int32_t* NEW,
              const int32_t* NZAD, const double* ZADVR, int NUMZAD);

}  // namespace zirf
