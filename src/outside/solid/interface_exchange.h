#pragma once
// The exchange of solid/interface_files.h with the steps no run takes: the
// forces of "ZFLUID" averaged with the last exchange, and an interface list
// found by position.
#include <vector>

#include "solid/interface_files.h"

namespace zirf {

// "ZFLUID" rewritten with the mean of each pair's forces and the forces the
// file held before: the old file is read whole first; a missing file, or one
// that holds fewer than NIFC pairs, stops the run naming it.
void AVZFLUID(const IfcPair* LIST, int NIFC, const double* NDVEC, int NETIP);

// Pairs (n, n) of every point j = 1..M (coordinates in three columns of M)
// and node n = 1..NN (3 coordinates per node) closer than 1.0E-10 in each
// coordinate, points in order and nodes in order within a point.
std::vector<IfcPair> IFCMATCH(const double* POINTS, const double* XYZ, int M, int NN);

}  // namespace zirf
