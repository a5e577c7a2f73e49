#pragma once
// Checks of the nodal data of the heart material.
#include <cstdint>

namespace zirf {

// Every node of a solid element (domain word 2 after the NDIM node words of
// its row) needs a fibre (first direction of FIBDIR, NFIB per node) and a
// fibre normal (NORMH) that span a plane: the material frame of the points
// around it is built from them. A zero or a parallel pair stops the run with
// a message naming the node, the element and the node's fibre card.
void check_heart_frames(const int32_t* NEL, int NET, int NDIM, int NP, int NFIB,
                        const double* FIBDIR, const double* NORMH);

}  // namespace zirf
