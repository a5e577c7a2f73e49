#pragma once
// The merge of coincident nodes that the converters and nodmerge share, its
// candidates found by cells (common/near_points.h).
#include <cstdint>

namespace zirf {

// Coincident nodes merged into the first of them: NEW(J) for J = 1..N in
// order, where a node not yet marked becomes the next survivor and marks every
// later node within TOLERANCE of it in X, Y and Z (strict) with minus its
// number; a marked node marks nothing, and a node within reach of two
// survivors keeps the mark of the later one. The last node, when unmarked,
// takes the next number. XYZ: 3 per node; NEW: N words. Returns the number of
// survivors.
int merge_coincident_nodes(const double* XYZ, int N, double tolerance, int32_t* NEW);

}  // namespace zirf
